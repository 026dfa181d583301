# marvelux_test_lanes(TARGET LABELS_FILE TESTS_DIR): the tests of the
# GoogleTest program TARGET, whose sources are in TESTS_DIR, for ctest, with
# the labels of LABELS_FILE. Each link of the program lists its tests into
# TARGET_lanes.cmake (cmake/write_test_lanes.cmake), which ctest reads; a
# change of the labels file links the program again.
set(MARVELUX_TEST_LANES_WRITER ${CMAKE_CURRENT_LIST_DIR}/write_test_lanes.cmake)
function(marvelux_test_lanes target labels_file tests_dir)
  set(lanes ${CMAKE_CURRENT_BINARY_DIR}/${target}_lanes.cmake)
  set(writer ${MARVELUX_TEST_LANES_WRITER})
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DTEST_EXECUTABLE=$<TARGET_FILE:${target}> -DLABELS=${labels_file} -DTESTS_DIR=${tests_dir}
            -DOUTPUT=${lanes} -DWORKING_DIRECTORY=${CMAKE_CURRENT_BINARY_DIR} -DTIMEOUT=60 -P ${writer}
    BYPRODUCTS ${lanes}
    COMMENT "Listing the tests of ${target} for ctest, with their labels" VERBATIM)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${labels_file} ${writer})
  # Until the list is made, ctest has one test that says so.
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_lanes_include.cmake)
  file(WRITE ${include_file}
    "if(EXISTS [==[${lanes}]==])\n"
    "  include([==[${lanes}]==])\n"
    "else()\n"
    "  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()
