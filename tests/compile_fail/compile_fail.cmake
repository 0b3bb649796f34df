# Compiles SOURCE with -fsyntax-only, FAULT and DEFINITION (unless "-") defined. Without PATTERN
# the compilation must succeed; with it, it must fail and its errors must match PATTERN.
set(arguments -std=c++20 -Wall -Wextra -Wpedantic -fsyntax-only -I${INCLUDE} -DFAULT=${FAULT})
if(DEFINITION AND NOT DEFINITION STREQUAL "-")
  list(APPEND arguments -D${DEFINITION})
endif()
# The C locale: plain quotes in g++'s messages.
execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C LANG=C ${COMPILER} ${arguments} ${SOURCE}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT DEFINED PATTERN)
  if(NOT status EQUAL 0 OR NOT err STREQUAL "")
    message(FATAL_ERROR "FAULT=${FAULT} should compile cleanly (${status}):\n${out}${err}")
  endif()
  return()
endif()
if(status EQUAL 0)
  message(FATAL_ERROR "FAULT=${FAULT} compiled, but it must not")
endif()
string(REGEX MATCH "${PATTERN}" found "${err}")
if(found STREQUAL "")
  message(FATAL_ERROR "FAULT=${FAULT}: no \"${PATTERN}\" in the errors:\n${err}")
endif()
