# Fails, naming them, when tests of the build in BUILD_DIR belong to no part of the suite: a
# test without a label runs in the whole suite but in no run of one part (ctest -L), where it
# would be missed unseen. slow alone names no part.
# Usage: cmake -DCTEST=ctest -DBUILD_DIR=<build folder> -P every_test_in_a_part.cmake
execute_process(COMMAND "${CTEST}" --show-only=json-v1 WORKING_DIRECTORY "${BUILD_DIR}"
  OUTPUT_VARIABLE listing RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "ctest could not list the tests (status ${status}): ${errors}")
endif()

string(JSON test_count LENGTH "${listing}" tests)
set(without_part)
math(EXPR last "${test_count} - 1")
foreach(index RANGE ${last})
  string(JSON name GET "${listing}" tests ${index} name)
  set(labels)
  string(JSON property_count ERROR_VARIABLE no_properties
    LENGTH "${listing}" tests ${index} properties)
  if(no_properties STREQUAL "NOTFOUND" AND property_count GREATER 0)
    math(EXPR last_property "${property_count} - 1")
    foreach(property RANGE ${last_property})
      string(JSON property_name GET "${listing}" tests ${index} properties ${property} name)
      if(property_name STREQUAL "LABELS")
        string(JSON label_count LENGTH "${listing}" tests ${index} properties ${property} value)
        math(EXPR last_label "${label_count} - 1")
        foreach(label RANGE ${last_label})
          string(JSON label GET "${listing}" tests ${index} properties ${property} value ${label})
          list(APPEND labels "${label}")
        endforeach()
      endif()
    endforeach()
  endif()
  list(REMOVE_ITEM labels slow)
  if(NOT labels)
    list(APPEND without_part "${name}")
  endif()
endforeach()

list(LENGTH without_part missing)
if(missing GREATER 0)
  list(JOIN without_part "\n  " names)
  message(FATAL_ERROR "Expected every test to have a label of its part (harusem_test_labels "
    "or harusem_gtest_labels in cmake/test-labels.cmake); ${missing} of ${test_count} have "
    "none:\n  ${names}")
endif()
message(STATUS "Each of the ${test_count} tests is in a part of the suite")
