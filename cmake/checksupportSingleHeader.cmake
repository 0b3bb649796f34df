# The single header, build/checksupport.h (the target checksupport-single-header, part of every
# build): the library's sources, as support/CMakeLists.txt lists them, written into one header by
# checksupportWriteHeader.cmake at build time. Included from support/CMakeLists.txt once its lists
# are set, and the protocols' table (checksupportProtocols.cmake); a source or protocol added to
# the library reaches the header with no change here.
# Left in CHECKSUPPORT_SINGLE_HEADER (the header's path).

# The protocols, their own files (protocols/<protocol>.cpp) and languages: the protocols' table.
include(${PROJECT_SOURCE_DIR}/cmake/checksupportProtocols.cmake)
set(single_header_languages "")
foreach(protocol IN LISTS CHECKSUPPORT_PROTOCOLS)
  if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/protocols/${protocol}.cpp)
    message(FATAL_ERROR "The protocol ${protocol} has no file support/protocols/${protocol}.cpp")
  endif()
  string(APPEND single_header_languages
         "set(CHECKSUPPORT_LANGUAGES_${protocol} \"${CHECKSUPPORT_${protocol}_LANGUAGES}\")\n")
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
set(CHECKSUPPORT_PROTOCOLS \"${CHECKSUPPORT_PROTOCOLS}\")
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
