# Runs one case of checksupport_add_validator_cases (checksupportValidator.cmake tells the
# format):
#   cmake -DVALIDATOR=<validator> -DPROTOCOL=<protocol> -DCASE=<case folder> -DWORK=<scratch>
#         [-DEMULATOR=<command prefix>] -P checksupportRunValidatorCase.cmake
# Fails, saying what differs, unless the exit code and both console streams are the expected ones.
cmake_policy(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/checksupportExpected.cmake)

foreach(variable VALIDATOR PROTOCOL CASE WORK)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "checksupportRunValidatorCase: -D${variable}=... is missing")
  endif()
endforeach()

checksupport_read_expected(${CASE} "verdict|message")
set(verdict "${given_verdict}")
set(message "")
if(DEFINED given_message)
  set(message "${given_message}\n")
endif()
if(NOT verdict MATCHES "^(valid|invalid)$")
  message(FATAL_ERROR "${CASE}/expected.txt: \"verdict: valid\" or \"verdict: invalid\" is required")
endif()

# The protocol's exit codes.
if(PROTOCOL MATCHES "^kattis")
  set(valid 42)
  set(invalid 43)
else()
  set(valid 0)
  set(invalid 1)
endif()
set(exit ${${verdict}})

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(GLOB files ${CASE}/*)
list(REMOVE_ITEM files ${CASE}/expected.txt)
file(COPY ${files} DESTINATION ${WORK})
separate_arguments(emulator UNIX_COMMAND "${EMULATOR}")
if(PROTOCOL STREQUAL "kattis-answer")
  set(arguments input.txt)
  set(validated answer.txt)
else()
  set(arguments)
  set(validated input.txt)
endif()
execute_process(COMMAND ${emulator} ${VALIDATOR} ${arguments}
                WORKING_DIRECTORY ${WORK}
                INPUT_FILE ${WORK}/${validated}
                RESULT_VARIABLE code
                OUTPUT_VARIABLE out
                ERROR_VARIABLE err)
if(NOT code STREQUAL exit OR NOT err STREQUAL message OR NOT out STREQUAL "")
  message(FATAL_ERROR "${CASE} (${PROTOCOL}):\n"
                      "  expected exit ${exit}, standard error: ${message}"
                      "  got      exit ${code}, standard error: ${err}"
                      "  standard output: ${out}")
endif()
message(STATUS "exit ${code}: ${err}")
