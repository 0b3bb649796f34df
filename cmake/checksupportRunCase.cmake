# Runs one case of checksupport_add_cases (checksupportCases.cmake tells the format):
#   cmake -DCHECK=<check> -DCASE=<case folder> -DWORK=<scratch folder> -P checksupportRunCase.cmake
# and -DEMULATOR=<command prefix, split at spaces> to run the check through an emulator.
# Fails, saying what differs, unless the check's exit code and console bytes are the expected ones.
cmake_policy(VERSION 3.25)

foreach(variable CHECK CASE WORK)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "checksupportRunCase: -D${variable}=... is missing")
  endif()
endforeach()

# The expectation, line by line; a semicolon, which would split a CMake list, stands in as byte 2
# meanwhile.
file(READ ${CASE}/expected.txt content)
string(ASCII 2 semicolon)
string(REPLACE ";" "${semicolon}" content "${content}")
string(REPLACE "\n" ";" lines "${content}")
set(comment "")
foreach(line IN LISTS lines)
  string(REPLACE "${semicolon}" ";" line "${line}")
  string(REGEX REPLACE "\r$" "" line "${line}")
  if(line MATCHES "^[ \t]*(#|$)")
    continue()
  endif()
  if(NOT line MATCHES "^([a-z]+): ?(.*)$")
    message(FATAL_ERROR "${CASE}/expected.txt: not a \"key: value\" line: ${line}")
  endif()
  set(key ${CMAKE_MATCH_1})
  set(value "${CMAKE_MATCH_2}")
  if(key STREQUAL "exit")
    set(exit "${value}")
  elseif(key STREQUAL "verdict")
    set(verdict "${value}")
  elseif(key STREQUAL "comment")
    set(comment "${value}")
  else()
    message(FATAL_ERROR "${CASE}/expected.txt: unknown key \"${key}\"")
  endif()
endforeach()
if(NOT DEFINED exit OR NOT DEFINED verdict)
  message(FATAL_ERROR "${CASE}/expected.txt: \"exit:\" and \"verdict:\" are required")
endif()

# The run, in a fresh copy of the case.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(GLOB files ${CASE}/*)
list(REMOVE_ITEM files ${CASE}/expected.txt)
if(files)
  file(COPY ${files} DESTINATION ${WORK})
endif()
separate_arguments(emulator UNIX_COMMAND "${EMULATOR}")
execute_process(COMMAND ${emulator} ${CHECK} input.txt output.txt answer.txt
                WORKING_DIRECTORY ${WORK}
                RESULT_VARIABLE code
                OUTPUT_QUIET
                ERROR_FILE ${WORK}/console.866)

find_program(ICONV iconv)
if(NOT ICONV)
  message(FATAL_ERROR "checksupportRunCase: iconv is needed for the code page 866 texts")
endif()

# Converts the UTF-8 `text` to code page 866 and sets `variable` to its bytes in hexadecimal.
function(cp866_hex variable text)
  file(WRITE ${WORK}/text.utf8 "${text}")
  execute_process(COMMAND ${ICONV} -f UTF-8 -t CP866 ${WORK}/text.utf8
                  OUTPUT_FILE ${WORK}/text.866 RESULT_VARIABLE converted)
  if(NOT converted EQUAL 0)
    message(FATAL_ERROR "${CASE}/expected.txt: not code page 866 text: ${text}")
  endif()
  file(READ ${WORK}/text.866 hex HEX)
  set(${variable} ${hex} PARENT_SCOPE)
endfunction()

# The console bytes expected: the verdict, then a blank, the comment, a blank and CR LF, that
# last piece cut at 255 bytes as the check cuts it.
cp866_hex(verdict_hex "${verdict}")
cp866_hex(grey_hex " ${comment} \r\n")
string(SUBSTRING "${grey_hex}" 0 510 grey_hex)
set(wanted "${verdict_hex}${grey_hex}")
file(READ ${WORK}/console.866 got HEX)

if(NOT code STREQUAL exit OR NOT got STREQUAL wanted)
  execute_process(COMMAND ${ICONV} -f CP866 -t UTF-8 ${WORK}/console.866
                  OUTPUT_VARIABLE shown)
  message(FATAL_ERROR "${CASE}:\n"
                      "  expected exit ${exit}, console: ${verdict} ${comment}\n"
                      "  got      exit ${code}, console: ${shown}\n"
                      "  expected bytes ${wanted}\n"
                      "  got bytes      ${got}")
endif()
message(STATUS "exit ${code}: ${verdict} ${comment}")
