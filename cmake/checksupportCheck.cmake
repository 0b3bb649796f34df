# checksupport_add_check: builds one check's sources as one executable per judging protocol.
#
#   checksupport_add_check(<name> SOURCES <file>...
#                          [PROTOCOLS original kattis polygon ejudge cms]
#                          [LANGUAGE russian|english]
#                          [STATIC])
#
# Makes the executables <name> (the original protocol), <name>-kattis (the problem-package
# protocol), <name>-polygon, <name>-ejudge and <name>-cms, each linked to the library built for
# its protocol and language (checksupport::checksupport, checksupport::checksupport-<protocol>[-en],
# checksupport::checksupport-cms).
# PROTOCOLS chooses which (default: every protocol of checksupportProtocols.cmake).
#
# LANGUAGE: without it each protocol speaks its own default, which is English for every protocol
# but the original, whose texts are Russian only (CMS's are English only). LANGUAGE russian makes
# every executable speak Russian, and is a configure error while CMS is among PROTOCOLS;
# LANGUAGE english every one English, and is a configure error while the original protocol is
# among PROTOCOLS, since it cannot speak English (rather than leave it Russian unsaid). STATIC links each executable statically, so that the one file runs on a judging
# machine without libraries (unless CHECKSUPPORT_DYNAMIC is set, as a sanitizer build sets it:
# its runtimes do not link statically). The list of targets made is left in <name>_CHECK_TARGETS;
# each target has the properties CHECKSUPPORT_PROTOCOL and CHECKSUPPORT_LANGUAGE, which
# checksupport_add_cases reads to run it.
#
# The sources are compiled once for each language the executables speak, into the object
# libraries <name>-objects (Russian) and <name>-objects-en (English), whose names are left in
# <name>_CHECK_OBJECTS: a setting for compiling the check's sources goes on those. A source given
# as $<TARGET_OBJECTS:...> is objects already, linked into every executable as it is.
# The table here too, for the checker's own CMakeLists files that read it.
include(${CMAKE_CURRENT_LIST_DIR}/checksupportProtocols.cmake)

function(checksupport_add_check name)
  include(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/checksupportProtocols.cmake)
  cmake_parse_arguments(PARSE_ARGV 1 check "STATIC" "LANGUAGE" "SOURCES;PROTOCOLS")
  if(NOT check_SOURCES)
    message(FATAL_ERROR "checksupport_add_check(${name}): no SOURCES")
  endif()
  if(NOT check_PROTOCOLS)
    set(check_PROTOCOLS ${CHECKSUPPORT_PROTOCOLS})
  endif()
  if(DEFINED check_LANGUAGE AND NOT check_LANGUAGE MATCHES "^(russian|english)$")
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
    if(NOT protocol IN_LIST CHECKSUPPORT_PROTOCOLS)
      message(FATAL_ERROR "checksupport_add_check(${name}): no protocol '${protocol}' "
                          "(the protocols: ${CHECKSUPPORT_PROTOCOLS})")
    endif()
    set(languages ${CHECKSUPPORT_${protocol}_LANGUAGES})
    if(DEFINED check_LANGUAGE)
      if(NOT check_LANGUAGE IN_LIST languages)
        list(JOIN languages " or " spoken)
        message(FATAL_ERROR "checksupport_add_check(${name}): LANGUAGE ${check_LANGUAGE} cannot "
                            "be honoured: the ${protocol} protocol speaks ${spoken} only (leave "
                            "${protocol} out of PROTOCOLS, or LANGUAGE out for each protocol's "
                            "default)")
      endif()
      set(language ${check_LANGUAGE})
    else()
      list(GET languages 0 language)
    endif()
    set(target ${name}${CHECKSUPPORT_${protocol}_SUFFIX})
    set(library checksupport::${CHECKSUPPORT_${protocol}_LIBRARY})
    set(language_suffix "")
    if(language STREQUAL "english")
      set(language_suffix -en)
      # A library of one language has no language in its name.
      if(protocol IN_LIST CHECKSUPPORT_BILINGUAL_PROTOCOLS)
        string(APPEND library -en)
      endif()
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
    set_target_properties(${target} PROPERTIES LINKER_LANGUAGE CXX
                                               CHECKSUPPORT_PROTOCOL ${protocol}
                                               CHECKSUPPORT_LANGUAGE ${language})
    target_link_libraries(${target} PRIVATE ${library})
    if(check_STATIC AND NOT CHECKSUPPORT_DYNAMIC)
      target_link_options(${target} PRIVATE -static)
    endif()
    list(APPEND targets ${target})
  endforeach()
  # For checksupport_add_cases(<name> …): every build of <name>, from each call.
  set_property(GLOBAL APPEND PROPERTY CHECKSUPPORT_CHECK_${name} ${targets})
  # Every check of the build, for the single header's tests (tests/single_header/).
  set_property(GLOBAL APPEND PROPERTY CHECKSUPPORT_CHECK_TARGETS ${targets})
  set(${name}_CHECK_TARGETS ${targets} PARENT_SCOPE)
  set(${name}_CHECK_OBJECTS ${object_libraries} PARENT_SCOPE)
endfunction()
