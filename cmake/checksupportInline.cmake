# Inlining a source's quoted includes, the way the preprocessor would but into one text: for the
# single header (checksupportWriteHeader.cmake) and for the one-source checks its tests build.
#
#   checksupport_inline(<file> <text file>)
#
# appends <file> (relative to INLINE_ROOT) to <text file>, each line `#include "<path>"` replaced:
#   - a path matching DROP_PATTERN (when set) by nothing: its text is elsewhere;
#   - one matching KEEP_PATTERN (when set) by itself: a file found beside the text;
#   - one matching INLINE_PATTERN ending in ".inc" by that file's text, each time it appears
#     (such a file is written into the code around it, as in a variant's namespace);
#   - one matching INLINE_PATTERN ending in ".h" by nothing: the header's text is appended to the
#     file INLINE_HEADERS instead, whole, the first time any file includes it, after the headers
#     it includes (the headers in the order of their first inclusion, each once);
#   - any other quoted include stops the script: nothing would give it.
# A header's `#pragma once` goes; angle-bracket includes stay where they are. The headers taken
# so far are the global property CHECKSUPPORT_INLINED. Each file's text is preceded by a line
# `// ---- <path> ----`.
cmake_policy(VERSION 3.25)

function(checksupport_inline path text_file)
  if(NOT EXISTS ${INLINE_ROOT}/${path})
    message(FATAL_ERROR "checksupport_inline: no file ${INLINE_ROOT}/${path}")
  endif()
  file(READ ${INLINE_ROOT}/${path} rest)
  string(REGEX REPLACE "^#pragma once\n" "" rest "${rest}")
  string(REPLACE "\n#pragma once\n" "\n" rest "${rest}")
  # The headers it includes first, so that each header's text is whole.
  string(REGEX MATCHALL "\n#include \"[^\"\n]+\\.h\"" headers "\n${rest}")
  foreach(header IN LISTS headers)
    string(REGEX REPLACE "^\n#include \"(.*)\"$" "\\1" header "${header}")
    if(DROP_PATTERN AND header MATCHES "${DROP_PATTERN}")
    elseif(KEEP_PATTERN AND header MATCHES "${KEEP_PATTERN}")
    elseif(header MATCHES "${INLINE_PATTERN}")
      get_property(inlined GLOBAL PROPERTY CHECKSUPPORT_INLINED)
      if(NOT header IN_LIST inlined)
        set_property(GLOBAL APPEND PROPERTY CHECKSUPPORT_INLINED ${header})
        checksupport_inline(${header} ${INLINE_HEADERS})
      endif()
    endif()
  endforeach()
  file(APPEND ${text_file} "// ---- ${path} ----\n")
  # `rest` always starts a line: a directive is found where "#include \"" starts one.
  while(TRUE)
    string(FIND "${rest}" "#include \"" at)
    if(at EQUAL -1)
      file(APPEND ${text_file} "${rest}")
      break()
    endif()
    if(at GREATER 0)
      math(EXPR before "${at} - 1")
      string(SUBSTRING "${rest}" ${before} 1 previous)
      string(SUBSTRING "${rest}" 0 ${at} head)
      file(APPEND ${text_file} "${head}")
      string(SUBSTRING "${rest}" ${at} -1 rest)
      if(NOT previous STREQUAL "\n")
        # Inside a line (a comment, a string): copied as it is.
        string(SUBSTRING "${rest}" 0 1 first)
        file(APPEND ${text_file} "${first}")
        string(SUBSTRING "${rest}" 1 -1 rest)
        continue()
      endif()
    endif()
    string(FIND "${rest}" "\n" end)
    if(end EQUAL -1)
      string(LENGTH "${rest}" end)
    endif()
    string(SUBSTRING "${rest}" 0 ${end} directive)
    math(EXPR end "${end} + 1")
    string(LENGTH "${rest}" length)
    if(end GREATER length)
      set(end ${length})
    endif()
    string(SUBSTRING "${rest}" ${end} -1 rest)
    if(NOT directive MATCHES "^#include \"([^\"]+)\"")
      message(FATAL_ERROR "${path}: cannot read the include `${directive}`")
    endif()
    set(included ${CMAKE_MATCH_1})
    if(DROP_PATTERN AND included MATCHES "${DROP_PATTERN}")
    elseif(KEEP_PATTERN AND included MATCHES "${KEEP_PATTERN}")
      file(APPEND ${text_file} "${directive}\n")
    elseif(included MATCHES "${INLINE_PATTERN}" AND included MATCHES "\\.inc$")
      checksupport_inline(${included} ${text_file})
    elseif(included MATCHES "${INLINE_PATTERN}" AND included MATCHES "\\.h$")
      get_property(inlined GLOBAL PROPERTY CHECKSUPPORT_INLINED)
      if(NOT included IN_LIST inlined)
        set_property(GLOBAL APPEND PROPERTY CHECKSUPPORT_INLINED ${included})
        checksupport_inline(${included} ${INLINE_HEADERS})
      endif()
    else()
      message(FATAL_ERROR "${path}: `${directive}` is not part of the single text")
    endif()
  endwhile()
endfunction()
