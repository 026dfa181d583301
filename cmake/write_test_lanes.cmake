# The ctest tests of a GoogleTest program, with their labels: asks the
# program for its tests (--gtest_list_tests, as JSON, which names each
# test's source file) and writes the add_test and set_tests_properties
# lines for ctest. Each label from the labels file (tests/labels.cmake,
# which says how); the tests are grouped so that few processes start, the
# sanitized program taking a tenth of a second to start:
#
#   unit/FOLDER   the unit tests of tests/FOLDER/, in one process
#   Suite.*       a program or long suite, in one process
#   Suite.Test    a suite of one test, each shard of a suite instantiated as
#                 Shards (so that ctest runs them side by side), and each
#                 test the labels file names on its own
#
# Run after every link of the program (cmake/test_lanes.cmake sets it up):
#
#   cmake -DTEST_EXECUTABLE=... -DLABELS=tests/labels.cmake -DTESTS_DIR=tests
#         -DOUTPUT=... -DWORKING_DIRECTORY=... [-DTIMEOUT=60] -P write_test_lanes.cmake
#
# A name in the labels file that no test has, or that both lists hold,
# stops it with a message saying which.
cmake_minimum_required(VERSION 3.16)
foreach(needed TEST_EXECUTABLE LABELS TESTS_DIR OUTPUT WORKING_DIRECTORY)
  if(NOT ${needed})
    message(FATAL_ERROR "write_test_lanes.cmake needs -D${needed}=...")
  endif()
endforeach()
if(NOT TIMEOUT)
  set(TIMEOUT 60)
endif()

include(${LABELS})
foreach(entry IN LISTS MARVELUX_PROGRAM_TESTS)
  if(entry IN_LIST MARVELUX_LONG_TESTS)
    message(FATAL_ERROR "${LABELS}: ${entry} is in both lists; give it one label")
  endif()
endforeach()
set(named_entries ${MARVELUX_PROGRAM_TESTS} ${MARVELUX_LONG_TESTS})
set(used_entries "")

set(listing_file ${OUTPUT}.json)
file(REMOVE ${listing_file})
execute_process(COMMAND ${TEST_EXECUTABLE} --gtest_list_tests --gtest_output=json:${listing_file}
  WORKING_DIRECTORY ${WORKING_DIRECTORY} TIMEOUT ${TIMEOUT}
  OUTPUT_VARIABLE listing ERROR_VARIABLE listing_errors RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT EXISTS ${listing_file})
  message(FATAL_ERROR "${TEST_EXECUTABLE} --gtest_list_tests failed (${status}):\n${listing}${listing_errors}")
endif()
file(READ ${listing_file} listing)

# The label of a suite (its name without an instantiation prefix) or of one
# of its tests (without its parameters); "" when the lists do not name it.
function(listed_label name out)
  set(label "")
  if(name IN_LIST MARVELUX_PROGRAM_TESTS)
    set(label program)
  elseif(name IN_LIST MARVELUX_LONG_TESTS)
    set(label long)
  endif()
  if(label)
    set(used ${used_entries})
    list(APPEND used ${name})
    set(used_entries ${used} PARENT_SCOPE)
  endif()
  set(${out} ${label} PARENT_SCOPE)
endfunction()

set(script "")
set(runner "[==[${TEST_EXECUTABLE}]==]")
set(where "[==[${WORKING_DIRECTORY}]==]")

# One ctest test running the tests that `filter` picks, with `label`. A
# test alone is reported as skipped when GoogleTest skipped it; a group is
# not (ctest would call a group skipped that had a test failing), and the
# tests skipped in it are listed from the log (tools/skipped-tests).
macro(add_lane_test name filter label alone)
  string(APPEND script "add_test([==[${name}]==] ${runner} [==[--gtest_filter=${filter}]==])\n")
  if(${alone})
    string(APPEND script "set_tests_properties([==[${name}]==] PROPERTIES WORKING_DIRECTORY ${where} "
                         "LABELS ${label} SKIP_REGULAR_EXPRESSION [==[\\[  SKIPPED \\]]==])\n")
  else()
    string(APPEND script "set_tests_properties([==[${name}]==] PROPERTIES WORKING_DIRECTORY ${where} LABELS ${label})\n")
  endif()
endmacro()

# The ctest tests of the suite read last; its unit tests join their folder's.
macro(end_suite)
  if(suite AND group_tests GREATER 0)
    if(suite_label STREQUAL "unit")
      if(NOT suite_folder IN_LIST unit_folders)
        list(APPEND unit_folders ${suite_folder})
      endif()
      list(APPEND "unit_in_${suite_folder}" "${suite}.*")
      list(APPEND "unit_out_${suite_folder}" ${excluded})
    elseif(group_tests EQUAL 1 AND NOT excluded)
      add_lane_test("${suite}.${group_first}" "${suite}.${group_first}" ${suite_label} TRUE)
    elseif(excluded)
      string(REPLACE ";" ":" excluded "${excluded}")
      add_lane_test("${suite}.*" "${suite}.*-${excluded}" ${suite_label} FALSE)
    else()
      add_lane_test("${suite}.*" "${suite}.*" ${suite_label} FALSE)
    endif()
  endif()
endmacro()

# The listing's names and files in order: a suite's name, then each test's
# name and file.
string(REPLACE "\\/" "/" listing "${listing}")
string(REGEX MATCHALL "\"(name|file)\": \"[^\"]*\"" fields "${listing}")
list(LENGTH fields field_count)
set(suite "")
set(unit_folders "")
set(count 0)
set(index 0)
while(index LESS field_count)
  list(GET fields ${index} field)
  math(EXPR index "${index} + 1")
  string(REGEX REPLACE "^\"name\": \"(.*)\"$" "\\1" name "${field}")
  set(file "")
  if(index LESS field_count)
    list(GET fields ${index} next)
    if(next MATCHES "^\"file\": \"(.*)\"$")
      set(file "${CMAKE_MATCH_1}")
      math(EXPR index "${index} + 1")
    endif()
  endif()
  if(file STREQUAL "")
    # A suite (or the listing's own name, which has no tests).
    end_suite()
    set(suite "${name}")
    # Shards/MakePrettyProperty is MakePrettyProperty; Suite/0 (typed) is Suite.
    string(REGEX REPLACE "/[0-9]+$" "" bare "${suite}")
    string(REGEX REPLACE "^.*/" "" bare "${bare}")
    listed_label(${bare} suite_label)
    if(NOT suite_label)
      set(suite_label unit)
    endif()
    set(sharded FALSE)
    if(suite MATCHES "^Shards/")
      set(sharded TRUE)
    endif()
    set(suite_folder "")
    set(group_tests 0)
    set(group_first "")
    set(excluded "")
    continue()
  endif()
  set(test "${name}")
  math(EXPR count "${count} + 1")
  if(suite_folder STREQUAL "")
    file(RELATIVE_PATH relative ${TESTS_DIR} ${file})
    string(REGEX REPLACE "/.*" "" suite_folder "${relative}")
    if(suite_folder STREQUAL relative OR suite_folder STREQUAL "..")
      set(suite_folder top)
    endif()
  endif()
  if(suite MATCHES "^DISABLED_|/DISABLED_" OR test MATCHES "^DISABLED_")
    string(APPEND script "add_test([==[${suite}.${test}]==] ${runner} [==[--gtest_filter=${suite}.${test}]==] --gtest_also_run_disabled_tests)\n"
                         "set_tests_properties([==[${suite}.${test}]==] PROPERTIES DISABLED TRUE)\n")
    continue()
  endif()
  string(REGEX REPLACE "/.*" "" test_base "${test}")
  listed_label("${bare}.${test_base}" test_label)
  if(test_label OR sharded)
    if(NOT test_label)
      set(test_label ${suite_label})
    endif()
    add_lane_test("${suite}.${test}" "${suite}.${test}" ${test_label} TRUE)
    list(APPEND excluded "${suite}.${test}")
  else()
    if(group_tests EQUAL 0)
      set(group_first "${test}")
    endif()
    math(EXPR group_tests "${group_tests} + 1")
  endif()
endwhile()
end_suite()

foreach(folder IN LISTS unit_folders)
  string(REPLACE ";" ":" filter "${unit_in_${folder}}")
  if(unit_out_${folder})
    string(REPLACE ";" ":" out "${unit_out_${folder}}")
    string(APPEND filter "-${out}")
  endif()
  add_lane_test("unit/${folder}" "${filter}" unit FALSE)
endforeach()

if(count EQUAL 0)
  message(FATAL_ERROR "${TEST_EXECUTABLE} lists no tests:\n${listing}")
endif()
foreach(entry IN LISTS named_entries)
  if(NOT entry IN_LIST used_entries)
    message(FATAL_ERROR "${LABELS} names ${entry}, which no test of ${TEST_EXECUTABLE} has: "
                        "take it out or give its new name")
  endif()
endforeach()

# Written whole and then put in place, for a ctest that reads it meanwhile.
file(WRITE ${OUTPUT}.new "${script}")
file(RENAME ${OUTPUT}.new ${OUTPUT})
