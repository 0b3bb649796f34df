# The single header, build/checksupport.h (the target checksupport-single-header, part of every
# build): the library's sources, as support/CMakeLists.txt lists them, written into one header by
# checksupportWriteHeader.cmake at build time. Included from support/CMakeLists.txt once its lists
# are set, and the protocols' table (checksupportProtocols.cmake); a source or protocol added to
# the library reaches the header with no change here.
# Left in CHECKSUPPORT_SINGLE_HEADER (the header's path).
#
# The header's builds, each chosen by its macro CHECKSUPPORT_PROTOCOL_<NAME>: each judging
# protocol's (a check or an interactor: its own file protocols/<protocol>.cpp), then each
# validator protocol's (validator_<protocol>: the validator's sources, its own file
# protocols/validator_<protocol>.cpp, and the file of the judging protocol of the same judge,
# which the rest of the library is linked against and which a validator never starts).

# The protocols, their own files (protocols/<protocol>.cpp) and languages: the protocols' table.
include(${PROJECT_SOURCE_DIR}/cmake/checksupportProtocols.cmake)
# A file a build takes beside protocols/<protocol>.cpp is one line here:
#   list(APPEND single_header_files_<protocol> protocols/<file>.cpp)
# The judge whose judging protocol each validator protocol's build takes.
set(single_header_judge_of_kattis kattis)
set(single_header_judge_of_kattis_answer kattis)
set(single_header_judge_of_polygon polygon)
set(single_header_judge_of_ejudge ejudge)

# What each judging protocol's build makes, for the header's opening comment ("a check or an
# interactor" unless single_header_role_<protocol> says otherwise).

set(single_header_builds ${CHECKSUPPORT_PROTOCOLS})
set(single_header_languages "")
foreach(protocol IN LISTS CHECKSUPPORT_PROTOCOLS)
  if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/protocols/${protocol}.cpp)
    message(FATAL_ERROR "The protocol ${protocol} has no file support/protocols/${protocol}.cpp")
  endif()
  list(PREPEND single_header_files_${protocol} protocols/${protocol}.cpp)
  if(NOT DEFINED single_header_role_${protocol})
    set(single_header_role_${protocol} "a check or an interactor")
  endif()
  string(APPEND single_header_languages
         "set(CHECKSUPPORT_LANGUAGES_${protocol} \"${CHECKSUPPORT_${protocol}_LANGUAGES}\")\n"
         "set(CHECKSUPPORT_ROLE_${protocol} \"${single_header_role_${protocol}}\")\n")
endforeach()
foreach(protocol IN LISTS checksupport_validator_protocols)
  set(judge ${single_header_judge_of_${protocol}})
  if(NOT judge IN_LIST CHECKSUPPORT_PROTOCOLS)
    message(FATAL_ERROR "The validator protocol ${protocol} has no judging protocol for the "
                        "single header (single_header_judge_of_${protocol})")
  endif()
  set(build validator_${protocol})
  list(APPEND single_header_builds ${build})
  set(single_header_files_${build} ${checksupport_validator_sources}
                                   protocols/validator_${protocol}.cpp
                                   ${single_header_files_${judge}})
  string(APPEND single_header_languages
         "set(CHECKSUPPORT_LANGUAGES_${build} english)\n"
         "set(CHECKSUPPORT_ROLE_${build} \"a validator\")\n")
endforeach()
foreach(build IN LISTS single_header_builds)
  string(APPEND single_header_languages
         "set(CHECKSUPPORT_FILES_${build} \"${single_header_files_${build}}\")\n")
endforeach()

set(single_header_sources ${checksupport_common_sources} ${checksupport_language_sources})
list(REMOVE_ITEM single_header_sources ${checksupport_windows_sources}
                                       ${checksupport_posix_sources})
file(GLOB single_header_public CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}
     ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
list(SORT single_header_public)
set(single_header_lists ${CMAKE_CURRENT_BINARY_DIR}/single-header-lists.cmake)
file(CONFIGURE OUTPUT ${single_header_lists} @ONLY CONTENT
"set(CHECKSUPPORT_ROOT \"${PROJECT_SOURCE_DIR}\")
set(CHECKSUPPORT_VERSION \"${PROJECT_VERSION}\")
set(CHECKSUPPORT_PUBLIC_HEADERS \"${single_header_public}\")
set(CHECKSUPPORT_SOURCES \"${single_header_sources}\")
set(CHECKSUPPORT_POSIX_SOURCES \"${checksupport_posix_sources}\")
set(CHECKSUPPORT_WINDOWS_SOURCES \"${checksupport_windows_sources}\")
set(CHECKSUPPORT_PROTOCOLS \"${single_header_builds}\")
${single_header_languages}")

file(GLOB_RECURSE single_header_inputs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h
     ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.inc)
set(CHECKSUPPORT_SINGLE_HEADER ${PROJECT_BINARY_DIR}/checksupport.h)
add_custom_command(
  OUTPUT ${CHECKSUPPORT_SINGLE_HEADER}
  COMMAND ${CMAKE_COMMAND} -DLISTS=${single_header_lists} -DOUTPUT=${CHECKSUPPORT_SINGLE_HEADER}
          -P ${PROJECT_SOURCE_DIR}/cmake/checksupportWriteHeader.cmake
  DEPENDS ${single_header_inputs} ${single_header_lists}
          ${PROJECT_SOURCE_DIR}/cmake/checksupportWriteHeader.cmake
          ${PROJECT_SOURCE_DIR}/cmake/checksupportInline.cmake
  COMMENT "Writing the single header checksupport.h"
  VERBATIM)
add_custom_target(checksupport-single-header ALL DEPENDS ${CHECKSUPPORT_SINGLE_HEADER})
set(CHECKSUPPORT_SINGLE_HEADER ${CHECKSUPPORT_SINGLE_HEADER} PARENT_SCOPE)
