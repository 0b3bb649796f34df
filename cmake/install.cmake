# What cmake --install puts under the prefix:
#   bin/twopart-check, twopart-check-kattis, twopart-check-polygon, twopart-check-ejudge,
#       twopart-check-cms                  the two-part checker for each judging protocol,
#                                          statically linked on Linux
#   share/man/man1/twopart-check*.1        its manual page, under each executable's name
#   lib/libchecksupport*.a                 the checker-support library, one per protocol and
#                                          language
#   include/support/*.h                    its public headers, included as "support/stream.h":
#                                          exactly those at the top of support/ (its folders
#                                          internal/, scan/, values/, protocols/ and platform/
#                                          stay inside)
#   include/checksupport.h                 the whole library as one header, for a judge that
#                                          compiles a check's one source
#   lib/cmake/checksupport/                the package: find_package(checksupport) gives the
#                                          targets checksupport::checksupport(-<protocol>[-en])
#                                          and the functions checksupport_add_check,
#                                          checksupport_add_cases and
#                                          checksupport_add_interaction_cases
#   share/doc/checksupport/docs/, examples/ the guide to writing a check, the reference, and the
#                                          examples the guide shows
#   bin/checksupport-constraints,          the jury's tools (tools/CMakeLists.txt installs them):
#       checksupport-interact              the validators' constraints table and the local runner
#                                          of interactive problems (POSIX only), statically
#                                          linked on Linux, with their manual pages
# Each rule names its component, which decides the Debian package (cmake/packages.cmake): the
# checks and their manual pages "checks" (also every rule without a component), the library,
# everything to build against it and the jury's tools "dev".
include(CMakePackageConfigHelpers)

install(TARGETS twopart-check twopart-check-kattis twopart-check-polygon twopart-check-ejudge
                twopart-check-cms RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT checks)
install(FILES ${PROJECT_SOURCE_DIR}/docs/twopart-check.1
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT checks)
# The one page, under each protocol's name too.
foreach(protocol kattis polygon ejudge cms)
  install(FILES ${PROJECT_SOURCE_DIR}/docs/twopart-check.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
          RENAME twopart-check-${protocol}.1 COMPONENT checks)
endforeach()

get_property(checksupport_libraries GLOBAL PROPERTY CHECKSUPPORT_LIBRARIES)
install(TARGETS ${checksupport_libraries} EXPORT checksupportTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT dev)
# The public headers are exactly those at the top of support/; the folders below it are internal.
file(GLOB checksupport_public_headers ${PROJECT_SOURCE_DIR}/support/*.h)
install(FILES ${checksupport_public_headers}
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/support COMPONENT dev)
install(FILES ${CHECKSUPPORT_SINGLE_HEADER} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
        COMPONENT dev)

set(package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/checksupport)
install(EXPORT checksupportTargets NAMESPACE checksupport:: DESTINATION ${package_dir}
        COMPONENT dev)
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/checksupportConfig.cmake.in
                              ${PROJECT_BINARY_DIR}/checksupportConfig.cmake
                              INSTALL_DESTINATION ${package_dir})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/checksupportConfigVersion.cmake
                                 COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_SOURCE_DIR}/cmake/checksupportProtocols.cmake
              ${PROJECT_SOURCE_DIR}/cmake/checksupportCheck.cmake
              ${PROJECT_SOURCE_DIR}/cmake/checksupportCases.cmake
              ${PROJECT_SOURCE_DIR}/cmake/checksupportValidator.cmake
              ${PROJECT_SOURCE_DIR}/cmake/checksupportRunValidatorCase.cmake
              ${PROJECT_SOURCE_DIR}/cmake/checksupportRunCase.cmake
              ${PROJECT_SOURCE_DIR}/cmake/checksupportExpected.cmake
              ${PROJECT_SOURCE_DIR}/cmake/checksupportInteractionCases.cmake
              ${PROJECT_SOURCE_DIR}/cmake/checksupportRunInteractionCase.cmake
              ${PROJECT_BINARY_DIR}/checksupportConfig.cmake
              ${PROJECT_BINARY_DIR}/checksupportConfigVersion.cmake
        DESTINATION ${package_dir} COMPONENT dev)

# The guide and the examples it shows, in the tree's layout, so that its links work there too.
set(doc_dir ${CMAKE_INSTALL_DATAROOTDIR}/doc/checksupport)
install(FILES ${PROJECT_SOURCE_DIR}/docs/writing-a-check.md ${PROJECT_SOURCE_DIR}/docs/reference.md
              ${PROJECT_SOURCE_DIR}/docs/writing-a-validator.md
              ${PROJECT_SOURCE_DIR}/docs/writing-an-interactor.md
              ${PROJECT_SOURCE_DIR}/docs/protocols.md ${PROJECT_SOURCE_DIR}/docs/platforms.md
              ${PROJECT_SOURCE_DIR}/docs/judges.md
        DESTINATION ${doc_dir}/docs COMPONENT dev)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/single_integer
                  ${PROJECT_SOURCE_DIR}/examples/sequence
                  ${PROJECT_SOURCE_DIR}/examples/shortest_path
                  ${PROJECT_SOURCE_DIR}/examples/derangement
                  ${PROJECT_SOURCE_DIR}/examples/reals_partial
        DESTINATION ${doc_dir}/examples COMPONENT dev)
