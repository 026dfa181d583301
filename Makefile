# Thin wrapper over CMake: `make run` builds and starts the editor in charts/,
# `make test` builds the sanitized test build and runs every test.
BUILD      ?= build
TEST_BUILD ?= build-test
OPT_BUILD  ?= build-optimised
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)
MAKEFLAGS  += --no-print-directory

.PHONY: all build run test bench property differential random-keys clean

all: build

build:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build $(BUILD) -j $(JOBS) --target marvelux tidy_chart

# The chart folder gets the sample charts; the program reads its help,
# tutorial and printer files from the build tree (a copy in charts/, as an
# earlier `make run` left, is taken for the user's own and read instead).
run: build
	@mkdir -p charts
	@for f in data/*.CHT; do \
	  [ -e "charts/$$(basename "$$f")" ] || cp "$$f" charts/; \
	done
	@for f in M!HELP.TXT M!TUTOR.TXT M!PRTR.TXT MARVELUX.PTR; do \
	  [ ! -e "charts/$$f" ] || cmp -s "charts/$$f" "data/$$f" || \
	    echo "note: charts/$$f is read instead of the shipped $$f (remove it to read the shipped one)"; \
	done
	cd charts && ../$(BUILD)/marvelux

# The tests run in the sanitized build; the optimised build of everything is
# made too, with warnings as errors, since some warnings need the optimiser.
# The log keeps failures and the summary; every line is in ctest.log.
test:
	cmake -S . -B $(TEST_BUILD) -DCMAKE_BUILD_TYPE=Debug -DMARVELUX_SANITIZE=ON -DMARVELUX_WERROR=ON >/dev/null
	cmake --build $(TEST_BUILD) -j $(JOBS)
	cmake -S . -B $(OPT_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMARVELUX_WERROR=ON >/dev/null
	cmake --build $(OPT_BUILD) -j $(JOBS)
	@cd $(TEST_BUILD) && { ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j $(JOBS) > ctest.log 2>&1; status=$$?; \
	  grep -v -E '^ *(Start +[0-9]+: |[0-9]+/[0-9]+ Test +#[0-9]+: .* Passed +[0-9.]+ sec$$)' ctest.log; exit $$status; }

bench:
	cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DMARVELUX_BENCH=ON >/dev/null
	cmake --build build-bench -j $(JOBS) --target marvelux_bench
	./build-bench/marvelux_bench

# The long property run of Make Pretty: PROPERTY_CHARTS generated charts of
# every size, optimised, in parallel shards.
PROPERTY_CHARTS ?= 10000
property:
	cmake -S . -B build-property -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build build-property -j $(JOBS) --target marvelux_tests
	cd build-property && MARVELUX_PROPERTY_CHARTS=$(PROPERTY_CHARTS) ctest -R MakePrettyProperty --output-on-failure -j $(JOBS)

# The long differential run of the layout's quick ways (the box scan, the
# step check and its shape model) against their references:
# DIFFERENTIAL_CHARTS generated charts, optimised, in parallel.
DIFFERENTIAL_CHARTS ?= 10000
differential:
	cmake -S . -B build-property -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build build-property -j $(JOBS) --target marvelux_tests
	cd build-property && MARVELUX_DIFFERENTIAL_CHARTS=$(DIFFERENTIAL_CHARTS) ctest -R 'BoxTableDifferential|ShapeModel' --output-on-failure -j $(JOBS)

# The long random-key run of the whole program, under the sanitizers.
RANDOM_KEYS ?= 10000000
random-keys:
	cmake -S . -B $(TEST_BUILD) -DCMAKE_BUILD_TYPE=Debug -DMARVELUX_SANITIZE=ON -DMARVELUX_WERROR=ON >/dev/null
	cmake --build $(TEST_BUILD) -j $(JOBS) --target marvelux_tests
	MARVELUX_RANDOM_KEYS=$(RANDOM_KEYS) UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  $(TEST_BUILD)/marvelux_tests --gtest_filter='RandomKeys.*'

clean:
	rm -rf $(BUILD) $(TEST_BUILD) $(OPT_BUILD) build-bench build-property
