# checksupport_add_validator: builds one validator's sources as one executable per validator
# protocol.
#
#   checksupport_add_validator(<name> SOURCES <file>...
#                              [PROTOCOLS kattis kattis-answer polygon ejudge] [STATIC])
#
# Makes <name>-<protocol> for each protocol of PROTOCOLS (default: kattis polygon ejudge, the
# input validators), each linked to checksupport::checksupport-validator-<protocol>, and <name>
# itself for the first of them. kattis is the problem package's input validator (exit 42 valid,
# 43 invalid), kattis-answer its answer validator (the test's input as the first argument, the
# answer on standard input), polygon the Polygon family's (exit 0 valid), ejudge ejudge's test
# validator (exit 0 valid). STATIC links each executable statically (unless CHECKSUPPORT_DYNAMIC
# is set, as for checksupport_add_check). The sources are compiled
# once, into <name>-validator-objects; the targets made are left in <name>_VALIDATOR_TARGETS.
function(checksupport_add_validator name)
  cmake_parse_arguments(PARSE_ARGV 1 validator "STATIC" "" "SOURCES;PROTOCOLS")
  if(NOT validator_SOURCES)
    message(FATAL_ERROR "checksupport_add_validator(${name}): no SOURCES")
  endif()
  if(NOT validator_PROTOCOLS)
    set(validator_PROTOCOLS kattis polygon ejudge)
  endif()
  foreach(protocol IN LISTS validator_PROTOCOLS)
    if(NOT protocol MATCHES "^(kattis|kattis-answer|polygon|ejudge)$")
      message(FATAL_ERROR "checksupport_add_validator(${name}): no protocol '${protocol}'")
    endif()
  endforeach()
  list(GET validator_PROTOCOLS 0 first)
  add_library(${name}-validator-objects OBJECT ${validator_SOURCES})
  # Every validator library has the same headers and standard.
  target_link_libraries(${name}-validator-objects PRIVATE
                        checksupport::checksupport-validator-${first})
  set(targets)
  foreach(protocol IN LISTS validator_PROTOCOLS)
    set(executables ${name}-${protocol})
    if(protocol STREQUAL first)
      list(APPEND executables ${name})
    endif()
    foreach(target IN LISTS executables)
      add_executable(${target} $<TARGET_OBJECTS:${name}-validator-objects>)
      set_target_properties(${target} PROPERTIES LINKER_LANGUAGE CXX)
      target_link_libraries(${target} PRIVATE checksupport::checksupport-validator-${protocol})
      if(validator_STATIC AND NOT CHECKSUPPORT_DYNAMIC)
        target_link_options(${target} PRIVATE -static)
      endif()
      list(APPEND targets ${target})
    endforeach()
  endforeach()
  set(${name}_VALIDATOR_TARGETS ${targets} PARENT_SCOPE)
  set_property(GLOBAL PROPERTY CHECKSUPPORT_VALIDATOR_${name} ${validator_PROTOCOLS})
  set_property(GLOBAL APPEND PROPERTY CHECKSUPPORT_VALIDATORS ${name})
endfunction()

# checksupport_add_validator_cases: a validator's tests as folders of files, added to CTest.
#
#   checksupport_add_validator_cases(<name> <cases folder>)
#
# <name> is a validator made by checksupport_add_validator. Every folder directly inside <cases
# folder> that holds an expected.txt is one case, run in a copy of its folder once for each of
# the validator's protocols, as the test <name>-<protocol>.<folder>: the input validators as
#   <name>-<protocol> < input.txt
# and the answer validator as
#   <name>-kattis-answer input.txt < answer.txt
# It passes when the exit code is the protocol's for the verdict, standard output is empty and
# standard error is the message and a line end (nothing for a valid file). expected.txt holds
# "key: value" lines (blank lines and "#" lines ignored): "verdict: valid" or "verdict: invalid",
# and for an invalid file "message: <the line on standard error>". Any other key is an error.
# CHECKSUPPORT_CASES_SUITE prefixes every test's name, as for checksupport_add_cases.
function(checksupport_add_validator_cases name folder)
  get_property(protocols GLOBAL PROPERTY CHECKSUPPORT_VALIDATOR_${name})
  if(NOT protocols)
    message(FATAL_ERROR "checksupport_add_validator_cases(${name}): no such validator")
  endif()
  get_filename_component(folder ${folder} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  file(GLOB expectations CONFIGURE_DEPENDS ${folder}/*/expected.txt)
  if(NOT expectations)
    message(FATAL_ERROR "checksupport_add_validator_cases(${name}): no case in ${folder}")
  endif()
  set_property(GLOBAL APPEND PROPERTY CHECKSUPPORT_VALIDATOR_CASES_OF_${name} ${folder})
  list(JOIN CMAKE_CROSSCOMPILING_EMULATOR " " emulator)
  foreach(protocol IN LISTS protocols)
    foreach(expected IN LISTS expectations)
      get_filename_component(case ${expected} DIRECTORY)
      get_filename_component(case_name ${case} NAME)
      set(test ${name}-${protocol}.${case_name})
      add_test(NAME ${CHECKSUPPORT_CASES_SUITE}${test}
               COMMAND ${CMAKE_COMMAND} -DVALIDATOR=$<TARGET_FILE:${name}-${protocol}>
                       -DPROTOCOL=${protocol} -DCASE=${case} "-DEMULATOR=${emulator}"
                       -DWORK=${CMAKE_CURRENT_BINARY_DIR}/validator-cases/${test}
                       -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/checksupportRunValidatorCase.cmake)
    endforeach()
  endforeach()
endfunction()
