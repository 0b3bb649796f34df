# What cmake --install puts under the prefix:
#   bin/twopart-check                      the two-part checker, statically linked on Linux
#   share/man/man1/twopart-check.1         its manual page
#   lib/libchecksupport.a                  the checker-support library
#   include/support/*.h, platform/*.h      its headers, included as "support/stream.h"
#   lib/cmake/checksupport/                the package: find_package(checksupport) gives the
#                                          target checksupport::checksupport
include(CMakePackageConfigHelpers)

install(TARGETS twopart-check RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/docs/twopart-check.1
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

install(TARGETS checksupport EXPORT checksupportTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/support/
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/support
        FILES_MATCHING PATTERN "*.h")

set(package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/checksupport)
install(EXPORT checksupportTargets NAMESPACE checksupport:: DESTINATION ${package_dir})
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/checksupportConfig.cmake.in
                              ${PROJECT_BINARY_DIR}/checksupportConfig.cmake
                              INSTALL_DESTINATION ${package_dir})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/checksupportConfigVersion.cmake
                                 COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/checksupportConfig.cmake
              ${PROJECT_BINARY_DIR}/checksupportConfigVersion.cmake
        DESTINATION ${package_dir})
