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
#
# The sources are compiled once for each language the executables speak, into the object
# libraries <name>-objects (Russian) and <name>-objects-en (English), whose names are left in
# <name>_CHECK_OBJECTS: a setting for compiling the check's sources goes on those. A source given
# as $<TARGET_OBJECTS:...> is objects already, linked into every executable as it is.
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
  set(sources)
  set(objects)
  foreach(source IN LISTS check_SOURCES)
    if(source MATCHES "^\\$<TARGET_OBJECTS:")
      list(APPEND objects ${source})
    else()
      list(APPEND sources ${source})
    endif()
  endforeach()
  set(targets)
  set(object_libraries)
  foreach(protocol IN LISTS check_PROTOCOLS)
    if(protocol STREQUAL "original")
      set(target ${name})
      set(library checksupport::checksupport)
      set(language_suffix "")
    elseif(protocol MATCHES "^(kattis|polygon|ejudge)$")
      set(target ${name}-${protocol})
      set(library checksupport::checksupport-${protocol}${suffix})
      set(language_suffix ${suffix})
    else()
      message(FATAL_ERROR "checksupport_add_check(${name}): no protocol '${protocol}'")
    endif()
    set(target_objects ${objects})
    if(sources)
      set(object_library ${name}-objects${language_suffix})
      if(NOT object_library IN_LIST object_libraries)
        if(TARGET ${object_library})
          message(FATAL_ERROR "checksupport_add_check(${name}): ${object_library} exists already")
        endif()
        add_library(${object_library} OBJECT ${sources})
        # The library's headers, its C++ standard and its language: those of this protocol's
        # build, the same for every build of one language.
        target_link_libraries(${object_library} PRIVATE ${library})
        list(APPEND object_libraries ${object_library})
      endif()
      list(APPEND target_objects $<TARGET_OBJECTS:${object_library}>)
    endif()
    add_executable(${target} ${target_objects})
    set_target_properties(${target} PROPERTIES LINKER_LANGUAGE CXX)
    target_link_libraries(${target} PRIVATE ${library})
    if(check_STATIC)
      target_link_options(${target} PRIVATE -static)
    endif()
    list(APPEND targets ${target})
  endforeach()
  # Every check of the build, for the single header's tests (tests/single_header/).
  set_property(GLOBAL APPEND PROPERTY CHECKSUPPORT_CHECK_TARGETS ${targets})
  set(${name}_CHECK_TARGETS ${targets} PARENT_SCOPE)
  set(${name}_CHECK_OBJECTS ${object_libraries} PARENT_SCOPE)
endfunction()
