# Thin wrapper over CMake: `make run` builds and starts the editor in charts/,
# `make check` runs the unit tests in the sanitized test build, `make test`
# builds that and the optimised build and runs every test, `make
# install` and `make uninstall` put the program in PREFIX (under DESTDIR)
# and take it away, `make deb` makes a Debian package. Each first installs
# what it needs when that is missing (tools/setup-deps).
BUILD      ?= build
TEST_BUILD ?= build-test
OPT_BUILD  ?= build-optimised
DEB_BUILD  ?= $(OPT_BUILD)
PREFIX     ?= /usr/local
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)
MAKEFLAGS  += --no-print-directory

.PHONY: all build run check test install uninstall deb bench property differential random-keys clean

all: build

# The program alone: no test framework is needed.
build:
	@tools/setup-deps run
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMARVELUX_TESTS=OFF -DCMAKE_INSTALL_PREFIX=$(PREFIX) >/dev/null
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

# The tests run in the sanitized build, labelled unit, program or long
# (tests/labels.cmake). The log keeps failures, the summary and the tests
# GoogleTest skipped; every line is in ctest.log.
TEST_CONFIG = -DCMAKE_BUILD_TYPE=Debug -DMARVELUX_SANITIZE=ON -DMARVELUX_WERROR=ON -DMARVELUX_TESTS=ON
run_ctest = cd $(TEST_BUILD) && { ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j $(JOBS) $(1) > ctest.log 2>&1; status=$$?; \
	  grep -v -E '^ *(Start +[0-9]+: |[0-9]+/[0-9]+ Test +\#[0-9]+: .* Passed +[0-9.]+ sec$$)' ctest.log; \
	  $(CURDIR)/tools/skipped-tests .; exit $$status; }

# The quick lane of the edit loop: the unit tests alone, in the same
# sanitized build as make test; only the test program and what it needs are
# built (no optimised build, no benchmarks).
check:
	@tools/setup-deps check
	cmake -S . -B $(TEST_BUILD) $(TEST_CONFIG) >/dev/null
	cmake --build $(TEST_BUILD) -j $(JOBS) --target marvelux_tests
	@$(call run_ctest,-L unit)

# Every test; the optimised build of everything (the benchmarks too, built
# but not run, so that none falls behind the code) is made too, with
# warnings as errors, since some warnings need the optimiser.
test:
	@tools/setup-deps test
	cmake -S . -B $(TEST_BUILD) $(TEST_CONFIG) >/dev/null
	cmake --build $(TEST_BUILD) -j $(JOBS)
	cmake -S . -B $(OPT_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMARVELUX_WERROR=ON -DMARVELUX_TESTS=ON -DMARVELUX_BENCH=ON >/dev/null
	cmake --build $(OPT_BUILD) -j $(JOBS)
	@$(call run_ctest,)

# The program, its shipped files, the manual page, the bash completion and
# the sample charts (as examples) into $(DESTDIR)$(PREFIX).
install: build
	DESTDIR=$(DESTDIR) cmake --install $(BUILD) --prefix $(PREFIX)

# What the last `make install` put in place (its manifest in $(BUILD)),
# with the index files the program made beside its shipped files.
uninstall:
	DESTDIR=$(DESTDIR) cmake -DMANIFEST=$(CURDIR)/$(BUILD)/install_manifest.txt -P packaging/uninstall.cmake

# A Debian package of the optimised program, installed under /usr, in
# $(DEB_BUILD)/: marvelux_VERSION_ARCH.deb, then checked (packaging/check-deb).
deb:
	@tools/setup-deps deb
	cmake -S . -B $(DEB_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMARVELUX_WERROR=ON -DCMAKE_INSTALL_PREFIX=/usr >/dev/null
	cmake --build $(DEB_BUILD) -j $(JOBS) --target marvelux
	@deb=$$(packaging/make-deb $(DEB_BUILD)) && packaging/check-deb "$$deb" $(DEB_BUILD) && echo "$$deb"

bench:
	@tools/setup-deps bench
	cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DMARVELUX_BENCH=ON >/dev/null
	cmake --build build-bench -j $(JOBS) --target marvelux_bench
	./build-bench/marvelux_bench

# The long property runs of Make Pretty, of the tree layout, of laying
# out afresh and of the move that keeps the lines joined: PROPERTY_CHARTS
# generated charts of every size (for the tree layout as many random
# forests and as many orgs; for laying out afresh as many tree layout
# drawings and as many generated charts; for the move as many charts, each
# with three random walks of four steps), optimised, in parallel shards.
PROPERTY_CHARTS ?= 10000
property:
	cmake -S . -B build-property -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMARVELUX_TESTS=ON >/dev/null
	cmake --build build-property -j $(JOBS) --target marvelux_tests
	cd build-property && MARVELUX_PROPERTY_CHARTS=$(PROPERTY_CHARTS) ctest -R 'MakePrettyProperty|TreeLayoutProperty|AfreshProperty|JoinedMoveProperty' --output-on-failure -j $(JOBS)

# The long differential run of the layout's quick ways (the box scan, the
# step check and its shape model) against their references:
# DIFFERENTIAL_CHARTS generated charts, optimised, in parallel.
DIFFERENTIAL_CHARTS ?= 10000
differential:
	cmake -S . -B build-property -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMARVELUX_TESTS=ON >/dev/null
	cmake --build build-property -j $(JOBS) --target marvelux_tests
	cd build-property && MARVELUX_DIFFERENTIAL_CHARTS=$(DIFFERENTIAL_CHARTS) ctest -R 'BoxTableDifferential|ShapeModel' --output-on-failure -j $(JOBS)

# The long random-key run of the whole program, under the sanitizers.
RANDOM_KEYS ?= 10000000
random-keys:
	cmake -S . -B $(TEST_BUILD) $(TEST_CONFIG) >/dev/null
	cmake --build $(TEST_BUILD) -j $(JOBS) --target marvelux_tests
	MARVELUX_RANDOM_KEYS=$(RANDOM_KEYS) UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  $(TEST_BUILD)/marvelux_tests --gtest_filter='RandomKeys.*'

clean:
	rm -rf $(BUILD) $(TEST_BUILD) $(OPT_BUILD) $(DEB_BUILD) build-bench build-property
