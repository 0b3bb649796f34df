# The expectation of a case folder: its expected.txt, a "key: value" line each (blank lines and
# lines starting with # are skipped, a CR before a line's end dropped, values kept byte for byte,
# semicolons too).
#
# checksupport_read_expected(<case folder> <keys, a regex alternation such as "verdict|comment">)
# sets given_<key> in the caller for each key given, a key's dashes made underscores; an unknown
# key or a line of another form is a fatal error that names the file.
function(checksupport_read_expected case keys)
  file(READ ${case}/expected.txt content)
  # A semicolon, which would split a CMake list, stands in as byte 2 meanwhile.
  string(ASCII 2 semicolon)
  string(REPLACE ";" "${semicolon}" content "${content}")
  string(REPLACE "\n" ";" lines "${content}")
  foreach(line IN LISTS lines)
    string(REPLACE "${semicolon}" ";" line "${line}")
    string(REGEX REPLACE "\r$" "" line "${line}")
    if(line MATCHES "^[ \t]*(#|$)")
      continue()
    endif()
    if(NOT line MATCHES "^([a-z-]+): ?(.*)$")
      message(FATAL_ERROR "${case}/expected.txt: not a \"key: value\" line: ${line}")
    endif()
    set(key ${CMAKE_MATCH_1})
    set(value "${CMAKE_MATCH_2}")
    if(NOT key MATCHES "^(${keys})$")
      message(FATAL_ERROR "${case}/expected.txt: unknown key \"${key}\"")
    endif()
    string(REPLACE "-" "_" key "${key}")
    set(given_${key} "${value}" PARENT_SCOPE)
  endforeach()
endfunction()

# checksupport_expected_comment(<russian|english>) sets `comment` in the caller to the comment in
# that language (given_comment or given_comment_en) and `comment_known` to whether it is known:
# the folder gives it, or gives neither (then the comment is empty).
function(checksupport_expected_comment language)
  set(comment_known TRUE)
  set(comment "")
  if(language STREQUAL "english" AND DEFINED given_comment_en)
    set(comment "${given_comment_en}")
  elseif(language STREQUAL "russian" AND DEFINED given_comment)
    set(comment "${given_comment}")
  elseif(DEFINED given_comment OR DEFINED given_comment_en)
    set(comment_known FALSE)
  endif()
  set(comment "${comment}" PARENT_SCOPE)
  set(comment_known ${comment_known} PARENT_SCOPE)
endfunction()
