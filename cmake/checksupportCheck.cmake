# checksupport_add_check: builds one check's sources as one executable per judging protocol.
#
#   checksupport_add_check(<name> SOURCES <file>...
#                          [PROTOCOLS original kattis polygon ejudge] [LANGUAGE russian|english]
#                          [STATIC])
#
# Makes the executables <name> (the original protocol), <name>-kattis (the problem-package
# protocol), <name>-polygon and <name>-ejudge, each linked to the library built for its protocol
# (checksupport::checksupport, checksupport::checksupport-<protocol>[-en]). PROTOCOLS chooses
# which (default: all four). LANGUAGE chooses the messages of every protocol but the original,
# which speaks Russian only (default: russian). STATIC links each executable statically, so that
# the one file runs on a judging machine without libraries. The list of targets made is left in
# <name>_CHECK_TARGETS.
function(checksupport_add_check name)
  cmake_parse_arguments(PARSE_ARGV 1 check "STATIC" "LANGUAGE" "SOURCES;PROTOCOLS")
  if(NOT check_SOURCES)
    message(FATAL_ERROR "checksupport_add_check(${name}): no SOURCES")
  endif()
  if(NOT check_PROTOCOLS)
    set(check_PROTOCOLS original kattis polygon ejudge)
  endif()
  if(NOT check_LANGUAGE)
    set(check_LANGUAGE russian)
  endif()
  if(check_LANGUAGE STREQUAL "english")
    set(suffix -en)
  elseif(check_LANGUAGE STREQUAL "russian")
    set(suffix "")
  else()
    message(FATAL_ERROR "checksupport_add_check(${name}): LANGUAGE is russian or english")
  endif()
  set(targets)
  foreach(protocol IN LISTS check_PROTOCOLS)
    if(protocol STREQUAL "original")
      set(target ${name})
      set(library checksupport::checksupport)
    elseif(protocol MATCHES "^(kattis|polygon|ejudge)$")
      set(target ${name}-${protocol})
      set(library checksupport::checksupport-${protocol}${suffix})
    else()
      message(FATAL_ERROR "checksupport_add_check(${name}): no protocol '${protocol}'")
    endif()
    add_executable(${target} ${check_SOURCES})
    target_link_libraries(${target} PRIVATE ${library})
    if(check_STATIC)
      target_link_options(${target} PRIVATE -static)
    endif()
    list(APPEND targets ${target})
  endforeach()
  set(${name}_CHECK_TARGETS ${targets} PARENT_SCOPE)
endfunction()
