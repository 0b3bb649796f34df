# The choice of protocol and language before the single header is included, as a table: each
# row's macros, and the protocols' own files the preprocessed text keeps, joined by "+" (with
# "validator" for the validators' support/validator.cpp, and the language's line), or the
# compiler's error.
#   cmake -DHEADER=<checksupport.h> -DCOMPILER=<c++ compiler> -DWORK=<scratch folder>
#         -P choice_test.cmake
cmake_policy(VERSION 3.25)

# Row: "<macros, comma-separated>|<protocol and language, or error: <text>>"
set(rows
  "|original russian"
  "CHECKSUPPORT_PROTOCOL_ORIGINAL|original russian"
  "CHECKSUPPORT_PROTOCOL_ORIGINAL,CHECKSUPPORT_RUSSIAN|original russian"
  "CHECKSUPPORT_PROTOCOL_KATTIS|kattis english"
  "CHECKSUPPORT_PROTOCOL_POLYGON|polygon english"
  "CHECKSUPPORT_PROTOCOL_EJUDGE|ejudge english"
  "CHECKSUPPORT_PROTOCOL_CMS|cms english"
  "CHECKSUPPORT_PROTOCOL=cms,CHECKSUPPORT_ENGLISH|cms english"
  "CHECKSUPPORT_PROTOCOL_KATTIS,CHECKSUPPORT_ENGLISH|kattis english"
  "CHECKSUPPORT_PROTOCOL_KATTIS,CHECKSUPPORT_RUSSIAN|kattis russian"
  "CHECKSUPPORT_RUSSIAN,CHECKSUPPORT_PROTOCOL_EJUDGE|ejudge russian"
  "CHECKSUPPORT_PROTOCOL=kattis|kattis english"
  "CHECKSUPPORT_PROTOCOL=polygon,CHECKSUPPORT_RUSSIAN|polygon russian"
  "CHECKSUPPORT_PROTOCOL=original|original russian"
  "CHECKSUPPORT_PROTOCOL=codeforces|error: CHECKSUPPORT_PROTOCOL names no protocol"
  "CHECKSUPPORT_PROTOCOL=Kattis|error: CHECKSUPPORT_PROTOCOL names no protocol"
  "CHECKSUPPORT_PROTOCOL|error: CHECKSUPPORT_PROTOCOL names no protocol"
  "CHECKSUPPORT_PROTOCOL_KATTIS,CHECKSUPPORT_PROTOCOL_POLYGON|error: more than one protocol"
  "CHECKSUPPORT_PROTOCOL_ORIGINAL,CHECKSUPPORT_PROTOCOL_EJUDGE|error: more than one protocol"
  "CHECKSUPPORT_PROTOCOL=kattis,CHECKSUPPORT_PROTOCOL_KATTIS|error: more than one protocol"
  "CHECKSUPPORT_ENGLISH|error: the original protocol does not speak english"
  "CHECKSUPPORT_PROTOCOL_ORIGINAL,CHECKSUPPORT_ENGLISH|error: the original protocol does not speak english"
  "CHECKSUPPORT_PROTOCOL_CMS,CHECKSUPPORT_RUSSIAN|error: the cms protocol does not speak russian"
  "CHECKSUPPORT_PROTOCOL_POLYGON,CHECKSUPPORT_ENGLISH,CHECKSUPPORT_RUSSIAN|error: CHECKSUPPORT_ENGLISH and CHECKSUPPORT_RUSSIAN are both defined"
  "CHECKSUPPORT_PROTOCOL_VALIDATOR_KATTIS|kattis+validator+validator_kattis english"
  "CHECKSUPPORT_PROTOCOL_VALIDATOR_KATTIS_ANSWER|kattis+validator+validator_kattis_answer english"
  "CHECKSUPPORT_PROTOCOL=validator_kattis_answer|kattis+validator+validator_kattis_answer english"
  "CHECKSUPPORT_PROTOCOL_VALIDATOR_POLYGON|polygon+validator+validator_polygon english"
  "CHECKSUPPORT_PROTOCOL_VALIDATOR_EJUDGE,CHECKSUPPORT_ENGLISH|ejudge+validator+validator_ejudge english"
  "CHECKSUPPORT_PROTOCOL=validator|error: CHECKSUPPORT_PROTOCOL names no protocol"
  "CHECKSUPPORT_PROTOCOL_VALIDATOR_POLYGON,CHECKSUPPORT_RUSSIAN|error: the validator_polygon protocol does not speak russian"
  "CHECKSUPPORT_PROTOCOL_VALIDATOR_KATTIS,CHECKSUPPORT_PROTOCOL_KATTIS|error: more than one protocol"
  "CHECKSUPPORT_PROTOCOL_VALIDATOR_KATTIS,CHECKSUPPORT_PROTOCOL_VALIDATOR_KATTIS_ANSWER|error: more than one protocol")

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(COPY ${HEADER} DESTINATION ${WORK})
file(WRITE ${WORK}/check.cpp "#include \"checksupport.h\"\n")
set(failures)
foreach(row IN LISTS rows)
  string(REPLACE "|" ";" fields "${row}")
  list(GET fields 0 macros)
  list(GET fields 1 expected)
  string(REPLACE "," ";" macros "${macros}")
  set(flags)
  foreach(macro IN LISTS macros)
    list(APPEND flags -D${macro})
  endforeach()
  execute_process(COMMAND ${COMPILER} -std=gnu++20 -E -C ${flags} check.cpp
                  WORKING_DIRECTORY ${WORK} RESULT_VARIABLE status OUTPUT_VARIABLE text
                  ERROR_VARIABLE errors)
  if(expected MATCHES "^error: (.*)$")
    set(message "${CMAKE_MATCH_1}")
    string(FIND "${errors}" "#error \"checksupport.h: ${message}" found)
    if(status EQUAL 0 OR found EQUAL -1)
      list(APPEND failures "[${row}]: exit status ${status}, expected the error \"${message}\"")
    endif()
    continue()
  endif()
  if(NOT status EQUAL 0)
    list(APPEND failures "[${row}]: exit status ${status}: ${errors}")
    continue()
  endif()
  # The protocols' own files the text keeps, and the language it speaks.
  string(REGEX MATCHALL "// ---- support/(protocols/)?[a-z0-9_]+\\.cpp ----" kept "${text}")
  set(protocols)
  foreach(marker IN LISTS kept)
    string(REGEX REPLACE ".*support/(protocols/)?([a-z0-9_]+)\\.cpp.*" "\\2" protocol "${marker}")
    # (not the files all share)
    if(protocol MATCHES "^(original|kattis|polygon|ejudge|cms|validator|validator_[a-z_]+)$")
      list(APPEND protocols ${protocol})
    endif()
  endforeach()
  list(JOIN protocols "+" protocols)
  set(languages)
  if(text MATCHES "MessageLanguage = lgRussian")
    list(APPEND languages russian)
  endif()
  if(text MATCHES "MessageLanguage = lgEnglish")
    list(APPEND languages english)
  endif()
  set(got "${protocols} ${languages}")
  if(NOT got STREQUAL expected)
    list(APPEND failures "[${row}]: ${got}, expected ${expected}")
  endif()
endforeach()
if(failures)
  list(JOIN failures "\n  " failures)
  message(FATAL_ERROR "choice_test:\n  ${failures}")
endif()
