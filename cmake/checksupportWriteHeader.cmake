# Writes the single header, checksupport.h: the whole library in one file, for judges that
# compile a check's, a validator's or an interactor's one source (checksupportSingleHeader.cmake
# runs this at build time).
#
#   cmake -DLISTS=<lists file> -DOUTPUT=<header> -P checksupportWriteHeader.cmake
#
# The lists file sets CHECKSUPPORT_ROOT (the checker's source tree), CHECKSUPPORT_VERSION,
# CHECKSUPPORT_PUBLIC_HEADERS (support/*.h, from the root), and, from support/,
# CHECKSUPPORT_SOURCES (the sources every build of the header takes, but the platforms'),
# CHECKSUPPORT_POSIX_SOURCES, CHECKSUPPORT_WINDOWS_SOURCES, CHECKSUPPORT_PROTOCOLS (the names of
# the header's builds, each chosen by its macro, the default one first), and for each build
# CHECKSUPPORT_FILES_<name> (the sources it takes beside the shared ones; protocols/<name>.cpp
# when not set), CHECKSUPPORT_LANGUAGES_<name> (the languages it speaks, its default first) and,
# optionally, CHECKSUPPORT_ROLE_<name> (what it builds, for the header's opening comment).
#
# The header holds every header of the library once, in the order of their first inclusion,
# then every shared source, then each build's own sources once, inside #if for the builds that
# take it, then the platforms' files inside #ifdef _WIN32 and its #else. Two files' names of
# internal linkage (in an unnamed namespace, or static) would meet in the one translation unit:
# such a name given twice within any one build of the header stops the script, naming both files.
cmake_policy(VERSION 3.25)

foreach(variable LISTS OUTPUT)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "checksupportWriteHeader: -D${variable}=... is missing")
  endif()
endforeach()
include(${LISTS})
include(${CMAKE_CURRENT_LIST_DIR}/checksupportInline.cmake)

# The names a source gives internal linkage: the declarations at the start of a line within
# `namespace {` … `}  // namespace`, and those at the start of a line beginning with `static`.
# Left in names_<source>. (The text's semicolons and brackets, which CMake lists would split
# at, are replaced first: a name has neither.)
function(internal_names source)
  file(READ ${CHECKSUPPORT_ROOT}/support/${source} code)
  string(REGEX REPLACE "[][;]" "@" code "\n${code}")
  set(lines)
  set(rest "${code}")
  while(TRUE)
    string(FIND "${rest}" "\nnamespace {\n" open)
    if(open EQUAL -1)
      break()
    endif()
    string(SUBSTRING "${rest}" ${open} -1 rest)
    string(FIND "${rest}" "\n}  // namespace\n" close)
    if(close EQUAL -1)
      message(FATAL_ERROR "support/${source}: an unnamed namespace without its `}  // namespace`")
    endif()
    string(SUBSTRING "${rest}" 0 ${close} block)
    string(SUBSTRING "${rest}" ${close} -1 rest)
    string(REGEX MATCHALL "\n[A-Za-z_@][^\n]*" found "${block}")
    list(APPEND lines ${found})
  endwhile()
  string(REGEX MATCHALL "\nstatic [^\n]*" found "${code}")
  list(APPEND lines ${found})
  set(names)
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^\n(@@[^@]*@@ *)?(static |inline |constexpr |const )*" "" line "${line}")
    if(line MATCHES "^(template|namespace|using namespace|extern|friend|public|private)[ :<]")
      continue()
    elseif(line MATCHES "^(struct|class|union|enum|enum class|enum struct) ([A-Za-z_][A-Za-z0-9_]*)")
      list(APPEND names ${CMAKE_MATCH_2})
    elseif(line MATCHES "^using ([A-Za-z_][A-Za-z0-9_]*) =")
      list(APPEND names ${CMAKE_MATCH_1})
    elseif(line MATCHES "\\(\\*([A-Za-z_][A-Za-z0-9_]*)\\)")
      list(APPEND names ${CMAKE_MATCH_1})  # a pointer to a function
    elseif(line MATCHES "^[^(={@]*[^A-Za-z0-9_(={@]([A-Za-z_][A-Za-z0-9_]*) *[(={@]")
      if(NOT CMAKE_MATCH_1 STREQUAL "operator")  # operators overload by their operands' types
        list(APPEND names ${CMAKE_MATCH_1})
      endif()
    endif()
  endforeach()
  list(REMOVE_DUPLICATES names)
  set(names_${source} ${names} PARENT_SCOPE)
endfunction()

# Each build's own sources; a build's source that every build takes already is an error, and so
# is a build that takes one source twice.
set(own_sources)
foreach(protocol IN LISTS CHECKSUPPORT_PROTOCOLS)
  if(NOT DEFINED CHECKSUPPORT_FILES_${protocol})
    set(CHECKSUPPORT_FILES_${protocol} protocols/${protocol}.cpp)
  endif()
  set(files ${CHECKSUPPORT_FILES_${protocol}})
  list(REMOVE_DUPLICATES files)
  if(NOT files STREQUAL CHECKSUPPORT_FILES_${protocol})
    message(FATAL_ERROR "checksupportWriteHeader: the build ${protocol} takes a source twice")
  endif()
  foreach(source IN LISTS files)
    if(source IN_LIST CHECKSUPPORT_SOURCES)
      message(FATAL_ERROR "checksupportWriteHeader: support/${source}, which every build takes, "
                          "is listed for the build ${protocol} too")
    endif()
    if(NOT source IN_LIST own_sources)
      list(APPEND own_sources ${source})
    endif()
  endforeach()
endforeach()
set(all_sources ${CHECKSUPPORT_SOURCES} ${CHECKSUPPORT_POSIX_SOURCES}
                ${CHECKSUPPORT_WINDOWS_SOURCES} ${own_sources})
foreach(source IN LISTS all_sources)
  internal_names(${source})
endforeach()
# Every build of the header: each platform with each protocol's build.
set(clashes)
foreach(platform POSIX WINDOWS)
  foreach(protocol IN LISTS CHECKSUPPORT_PROTOCOLS)
    set(owner_of)
    foreach(source IN LISTS CHECKSUPPORT_SOURCES CHECKSUPPORT_${platform}_SOURCES
                            CHECKSUPPORT_FILES_${protocol})
      foreach(name IN LISTS names_${source})
        if(DEFINED owner_${name} AND NOT owner_${name} STREQUAL source)
          list(APPEND clashes "support/${owner_${name}} and support/${source}: ${name}")
        endif()
        set(owner_${name} ${source})
        list(APPEND owner_of ${name})
      endforeach()
    endforeach()
    foreach(name IN LISTS owner_of)
      unset(owner_${name})
    endforeach()
  endforeach()
endforeach()
if(clashes)
  list(REMOVE_DUPLICATES clashes)
  list(JOIN clashes "\n  " clashes)
  message(FATAL_ERROR "Names that two files of the library give internal linkage would meet in "
                      "the single header; rename one of each:\n  ${clashes}")
endif()

# The texts: the headers' and the sources', gathered apart and joined at the end.
set(INLINE_ROOT ${CHECKSUPPORT_ROOT})
set(INLINE_PATTERN "^support/")
set(INLINE_HEADERS ${OUTPUT}.headers)
set(sources_text ${OUTPUT}.sources)
file(WRITE ${INLINE_HEADERS} "")
file(WRITE ${sources_text} "")
foreach(header IN LISTS CHECKSUPPORT_PUBLIC_HEADERS)
  get_property(inlined GLOBAL PROPERTY CHECKSUPPORT_INLINED)
  if(NOT header IN_LIST inlined)
    set_property(GLOBAL APPEND PROPERTY CHECKSUPPORT_INLINED ${header})
    checksupport_inline(${header} ${INLINE_HEADERS})
  endif()
endforeach()
foreach(source IN LISTS CHECKSUPPORT_SOURCES)
  checksupport_inline(support/${source} ${sources_text})
endforeach()
set(number 0)
set(protocol_macros)
set(protocol_names)
set(protocol_ids)
foreach(protocol IN LISTS CHECKSUPPORT_PROTOCOLS)
  math(EXPR number "${number} + 1")
  string(TOUPPER ${protocol} upper)
  list(APPEND protocol_macros CHECKSUPPORT_PROTOCOL_${upper})
  list(APPEND protocol_names ${protocol})
  string(APPEND protocol_ids "#define CHECKSUPPORT_PROTOCOL_ID_${protocol} ${number}\n")
  foreach(source IN LISTS CHECKSUPPORT_FILES_${protocol})
    list(APPEND builds_of_${source} "CHECKSUPPORT_CHOSEN_PROTOCOL == ${number}")
  endforeach()
endforeach()
# Each build's own source once, for the builds that take it.
foreach(source IN LISTS own_sources)
  list(JOIN builds_of_${source} " || " condition)
  file(APPEND ${sources_text} "#if ${condition}\n")
  checksupport_inline(support/${source} ${sources_text})
  file(APPEND ${sources_text} "#endif  // support/${source}\n")
endforeach()
file(APPEND ${sources_text} "#ifdef _WIN32\n")
foreach(source IN LISTS CHECKSUPPORT_WINDOWS_SOURCES)
  checksupport_inline(support/${source} ${sources_text})
endforeach()
file(APPEND ${sources_text} "#else  // POSIX\n")
foreach(source IN LISTS CHECKSUPPORT_POSIX_SOURCES)
  checksupport_inline(support/${source} ${sources_text})
endforeach()
file(APPEND ${sources_text} "#endif  // _WIN32\n")

# The choice of the protocol: one macro, or none for the first (the original protocol).
list(GET protocol_macros 0 default_macro)
list(JOIN protocol_names ", " name_list)
set(count "defined(CHECKSUPPORT_PROTOCOL)")
set(choice "")
set(table "")
set(language_choice "")
set(number 0)
foreach(macro IN LISTS protocol_macros)
  list(GET protocol_names ${number} name)
  math(EXPR number "${number} + 1")
  string(APPEND count " + \\\n    defined(${macro})")
  string(APPEND choice "#elif defined(${macro})\n#define CHECKSUPPORT_CHOSEN_PROTOCOL ${number}\n")
  # The protocol's language: its default unless one is asked for; one it lacks is an error.
  set(languages ${CHECKSUPPORT_LANGUAGES_${name}})
  list(GET languages 0 default_language)
  list(JOIN languages ", or " spoken)
  set(role "")
  if(DEFINED CHECKSUPPORT_ROLE_${name})
    set(role "${CHECKSUPPORT_ROLE_${name}}; ")
  endif()
  string(APPEND table "//   ${macro}  (${name}: ${role}speaks ${spoken})\n")
  string(APPEND language_choice "#if CHECKSUPPORT_CHOSEN_PROTOCOL == ${number}\n")
  if(default_language STREQUAL "english")
    string(APPEND language_choice
           "#if !defined(CHECKSUPPORT_RUSSIAN) && !defined(CHECKSUPPORT_ENGLISH)\n"
           "#define CHECKSUPPORT_ENGLISH\n#endif\n")
  endif()
  foreach(language english russian)
    if(NOT language IN_LIST languages)
      string(TOUPPER ${language} upper)
      string(APPEND language_choice "#ifdef CHECKSUPPORT_${upper}\n#error \"checksupport.h: the "
             "${name} protocol does not speak ${language} (CHECKSUPPORT_${upper})\"\n#endif\n")
    endif()
  endforeach()
  string(APPEND language_choice "#endif\n")
endforeach()
file(WRITE ${OUTPUT}.tmp
"// checksupport.h: the checker-support library ${CHECKSUPPORT_VERSION} in one header, written by its
// build from its sources (do not edit it; rebuild). For a judge that compiles one source, a
// check's, an interactor's or a validator's:
//
//   #define CHECKSUPPORT_PROTOCOL_KATTIS  // the protocol (none: the original one)
//   #include \"checksupport.h\"            // instead of every \"support/...\" header
//
//   g++ -O2 -std=gnu++20 -static check.cpp   (the header beside check.cpp, nothing installed)
//
// It holds the definitions of the whole library: exactly one translation unit of a program
// includes it (a check of several files includes the library's own headers in the others and
// links the library instead). Its internal names are visible to the check's code, which has to
// give its own names other spellings where a compiler finds them meeting.
//
// The protocol is chosen by one of these macros, defined before the include: a judging
// protocol for a check or an interactor (StartCheck or StartInteractor), a validator protocol
// (CHECKSUPPORT_PROTOCOL_VALIDATOR_...) for a validator (StartValidator):
${table}// or by CHECKSUPPORT_PROTOCOL defined as the protocol's name, the one form in which a misspelt
// name is an error too; none chosen is the first. Two chosen are an error. Each protocol speaks the
// first language named unless CHECKSUPPORT_ENGLISH or CHECKSUPPORT_RUSSIAN is defined; one that
// it does not speak is an error. Builds on POSIX, and on Windows (where the check links shell32).
#pragma once

${protocol_ids}#define CHECKSUPPORT_PROTOCOL_PASTE(prefix, name) prefix##name
#define CHECKSUPPORT_PROTOCOL_ID(name) CHECKSUPPORT_PROTOCOL_PASTE(CHECKSUPPORT_PROTOCOL_ID_, name)
#if ${count} > 1
#error \"checksupport.h: more than one protocol is chosen\"
#endif
#if defined(CHECKSUPPORT_PROTOCOL)
#if CHECKSUPPORT_PROTOCOL_ID(CHECKSUPPORT_PROTOCOL) == 0
#error \"checksupport.h: CHECKSUPPORT_PROTOCOL names no protocol (${name_list})\"
#endif
#define CHECKSUPPORT_CHOSEN_PROTOCOL CHECKSUPPORT_PROTOCOL_ID(CHECKSUPPORT_PROTOCOL)
${choice}#else
#define CHECKSUPPORT_CHOSEN_PROTOCOL 1  // ${default_macro}
#endif
#if defined(CHECKSUPPORT_ENGLISH) && defined(CHECKSUPPORT_RUSSIAN)
#error \"checksupport.h: CHECKSUPPORT_ENGLISH and CHECKSUPPORT_RUSSIAN are both defined\"
#endif
${language_choice}
")
file(READ ${INLINE_HEADERS} text)
file(APPEND ${OUTPUT}.tmp "${text}")
file(READ ${sources_text} text)
file(APPEND ${OUTPUT}.tmp "${text}")
file(REMOVE ${INLINE_HEADERS} ${sources_text})
file(RENAME ${OUTPUT}.tmp ${OUTPUT})
