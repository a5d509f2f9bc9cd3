# The parts of the test suite, one ctest label each, so that one part runs alone
# (ctest --preset dev -L window) or is left out (-LE slow):
#   unit     no display and quick: the day count, the layout, the Qt window offscreen
#   window   the real program on a virtual X display with a window manager
#   wayland  the real program in a Wayland compositor
#   wine     a Windows program of this build run under Wine
#   package  the .deb, lintian, the install, the release made twice, the installer
#   slow     beside its part, on a test that takes more than about 20 seconds
set(HARUSEM_TEST_LABELS unit window wayland wine package slow)

# A label that is not one of the parts would make a part of its own that no one runs.
function(harusem_check_test_labels)
  if(ARGC EQUAL 0)
    message(FATAL_ERROR "A test needs at least one of the labels ${HARUSEM_TEST_LABELS}")
  endif()
  foreach(label IN LISTS ARGN)
    if(NOT label IN_LIST HARUSEM_TEST_LABELS)
      message(FATAL_ERROR "'${label}' is not a test label; they are ${HARUSEM_TEST_LABELS}")
    endif()
  endforeach()
endfunction()

# harusem_test_labels(<test> <label>...) puts a test made by add_test into those parts:
#   harusem_test_labels(harusem_soak window slow)
function(harusem_test_labels test)
  harusem_check_test_labels(${ARGN})
  set_property(TEST ${test} APPEND PROPERTY LABELS ${ARGN})
endfunction()

# harusem_gtest_labels(<target> <label>...) does the same for every test that
# gtest_discover_tests(<target>) finds, called after it:
#   gtest_discover_tests(daycount_tests)
#   harusem_gtest_labels(daycount_tests unit)
# A test program of a Windows build runs under Wine, so its tests are in that part too.
# The tests are only known once ctest reads the list that discovery wrote; a script that ctest
# reads after that list labels each of them.
function(harusem_gtest_labels target)
  harusem_check_test_labels(${ARGN})
  set(labels ${ARGN})
  if(CMAKE_CROSSCOMPILING_EMULATOR)
    list(APPEND labels wine)
  endif()
  set(script "${CMAKE_CURRENT_BINARY_DIR}/${target}_labels.cmake")
  file(GENERATE OUTPUT "${script}" CONTENT "foreach(test IN LISTS ${target}_TESTS)
  set_tests_properties(\"\${test}\" PROPERTIES LABELS \"${labels}\")
endforeach()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${script}")
endfunction()

# Every test of the build, those that others add included, must be in a part.
if(BUILD_TESTING)
  add_test(NAME every_test_is_in_a_part
    COMMAND "${CMAKE_COMMAND}" "-DCTEST=${CMAKE_CTEST_COMMAND}" "-DBUILD_DIR=${PROJECT_BINARY_DIR}"
            -P "${PROJECT_SOURCE_DIR}/tests/every_test_in_a_part.cmake")
  harusem_test_labels(every_test_is_in_a_part unit)
endif()
