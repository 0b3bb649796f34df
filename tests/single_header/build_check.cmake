# Builds one check from the single header, as a judge that compiles one source would:
#   cmake -DCHECK_LIST=<list file> -DHEADER=<checksupport.h> -DCOMPILER=<c++ compiler>
#         -DWORK=<scratch folder> -DOUTPUT=<executable> [-DINSTRUCTIONS=<scan_instructions_test.sh>
#         -DOBJDUMP=<objdump>] -P build_check.cmake
# The list file (tests/single_header/CMakeLists.txt writes it) gives the check's sources, each
# with its definitions, and its protocol and language. They become one source, <name>.cpp: the
# protocol's macro, the language's, `#include "checksupport.h"` in place of every "support/…"
# header, then the check's own headers and its sources, each between its definitions. WORK then
# holds only that source and the header, and the compiler runs there; INSTRUCTIONS, when given,
# then looks at the object.
cmake_policy(VERSION 3.25)

foreach(variable CHECK_LIST HEADER COMPILER WORK OUTPUT)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "build_check: -D${variable}=... is missing")
  endif()
endforeach()
include(${CHECK_LIST})
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/checksupportInline.cmake)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/text)
set(source ${WORK}/${CHECK_NAME}.cpp)
set(INLINE_ROOT ${CHECK_ROOT})
set(INLINE_PATTERN ".")
set(DROP_PATTERN "^support/")
set(INLINE_HEADERS ${WORK}/text/headers)
set(body ${WORK}/text/body)
file(WRITE ${INLINE_HEADERS} "")
file(WRITE ${body} "")
set(index 0)
foreach(file IN LISTS CHECK_SOURCES)
  list(GET CHECK_DEFINES ${index} definitions)
  math(EXPR index "${index} + 1")
  set(names)
  if(NOT definitions STREQUAL "-")
    string(REPLACE "|" ";" definitions "${definitions}")
    foreach(definition IN LISTS definitions)
      if(definition STREQUAL "CHECKSUPPORT_ENGLISH")
        continue()  # the language is the whole source's, chosen before the header
      elseif(definition MATCHES "^([A-Za-z_][A-Za-z0-9_]*)=(.*)$")
        file(APPEND ${body} "#define ${CMAKE_MATCH_1} ${CMAKE_MATCH_2}\n")
        list(APPEND names ${CMAKE_MATCH_1})
      else()
        file(APPEND ${body} "#define ${definition}\n")
        list(APPEND names ${definition})
      endif()
    endforeach()
  endif()
  checksupport_inline(${file} ${body})
  foreach(name IN LISTS names)
    file(APPEND ${body} "#undef ${name}\n")
  endforeach()
endforeach()

string(REPLACE ";" ", " shown "${CHECK_SOURCES}")
# The protocol's macro but for the default protocol, the language's but for its default.
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/checksupportProtocols.cmake)
set(choice "")
list(GET CHECKSUPPORT_PROTOCOLS 0 default_protocol)
if(NOT CHECK_PROTOCOL STREQUAL default_protocol)
  string(TOUPPER ${CHECK_PROTOCOL} upper)
  set(choice "#define CHECKSUPPORT_PROTOCOL_${upper}\n")
endif()
# (A validator's build names no language: it speaks its only one.)
if(CHECK_LANGUAGE)
  list(GET CHECKSUPPORT_${CHECK_PROTOCOL}_LANGUAGES 0 default_language)
  if(NOT CHECK_LANGUAGE STREQUAL default_language)
    string(TOUPPER ${CHECK_LANGUAGE} upper)
    string(APPEND choice "#define CHECKSUPPORT_${upper}\n")
  endif()
endif()
file(WRITE ${source} "// ${CHECK_NAME}: ${shown}, as one source on the single header.\n"
                     "${choice}#include \"checksupport.h\"\n")
file(READ ${INLINE_HEADERS} text)
file(APPEND ${source} "${text}")
file(READ ${body} text)
file(APPEND ${source} "${text}")
file(REMOVE_RECURSE ${WORK}/text)
file(COPY ${HEADER} DESTINATION ${WORK})

# The judge's command, its compilation and its link apart.
set(flags -O2 -std=gnu++20)
execute_process(COMMAND ${COMPILER} ${flags} -Wall -Wextra -Wpedantic -Werror -c ${CHECK_NAME}.cpp
                        -o ${CHECK_NAME}.o
                WORKING_DIRECTORY ${WORK} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${CHECK_NAME}: ${COMPILER} failed on ${source} (${status})")
endif()
execute_process(COMMAND ${COMPILER} ${flags} -static ${CHECK_NAME}.o -o ${CHECK_NAME}
                WORKING_DIRECTORY ${WORK} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${CHECK_NAME}: ${COMPILER} failed to link (${status})")
endif()
if(INSTRUCTIONS)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env OBJDUMP=${OBJDUMP}
                          bash ${INSTRUCTIONS} ${CHECK_NAME}.o
                  WORKING_DIRECTORY ${WORK} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${CHECK_NAME}: AVX2 instructions outside the AVX2 functions")
  endif()
endif()
file(COPY_FILE ${WORK}/${CHECK_NAME} ${OUTPUT})
