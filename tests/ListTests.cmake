# Turns the test program's own list into ctest's tests, each time the program is newer than the list made from it.
# A journey runs alone, one process each, so that the slowest spread over every job. Unit tests run by the suite,
# a few suites one after another in one process, as they come in the program: most take milliseconds, and a process
# of their own cost more in starting than in testing. Such a test is named after its suites, joined by "+", so that a
# regular expression that names a suite still picks it.
# ctest starts the tests that took longest last time first; on a fresh build, with no times measured yet, it keeps
# this order, journeys first, so that the longest are not left to the end. (A COST set here would override the
# measured times.)
#
# Reads TEST_EXECUTABLE, TEST_WORKING_DIR, TEST_TIMEOUT and CTEST_FILE.

execute_process(
    COMMAND "${TEST_EXECUTABLE}" --gtest_list_tests
    WORKING_DIRECTORY "${TEST_WORKING_DIR}"
    OUTPUT_VARIABLE listing
    RESULT_VARIABLE status
    TIMEOUT 60)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${TEST_EXECUTABLE} --gtest_list_tests failed (${status}):\n${listing}")
endif()

set(journeys "")
set(suites "")
string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
foreach(line IN LISTS lines)
    if(line MATCHES "^([^ #][^ ]*)\\.")
        set(suite "${CMAKE_MATCH_1}")
        if(suite MATCHES "Journey")
            set(journey_suite TRUE)
        else()
            set(journey_suite FALSE)
            list(APPEND suites "${suite}")
        endif()
    elseif(line MATCHES "^  ([^ #]+)" AND journey_suite)
        list(APPEND journeys "${suite}.${CMAKE_MATCH_1}")
    endif()
endforeach()

set(script "")
# A journey that skips itself says so; several suites in one process pass or fail together, so none is told skipped.
macro(add_one name filter skips)
    set(properties "WORKING_DIRECTORY [==[${TEST_WORKING_DIR}]==] TIMEOUT ${TEST_TIMEOUT}")
    if("${skips}" STREQUAL "TRUE")
        string(APPEND properties " SKIP_REGULAR_EXPRESSION [==[\\[  SKIPPED \\]]==]")
    endif()
    string(APPEND script
        "add_test([=[${name}]=] [==[${TEST_EXECUTABLE}]==] [==[--gtest_filter=${filter}]==])\n"
        "set_tests_properties([=[${name}]=] PROPERTIES ${properties})\n")
endmacro()
foreach(journey IN LISTS journeys)
    add_one("${journey}" "${journey}" TRUE)
endforeach()
set(per_process 4)
list(LENGTH suites count)
set(first 0)
while(first LESS count)
    list(SUBLIST suites ${first} ${per_process} batch)
    list(JOIN batch "+" name)
    list(TRANSFORM batch APPEND ".*")
    list(JOIN batch ":" filter)
    add_one("${name}" "${filter}" FALSE)
    math(EXPR first "${first} + ${per_process}")
endwhile()
file(WRITE "${CTEST_FILE}" "${script}")
