# Debian packages from the install rules (cpack -G DEB in the build directory, .ci/packages.sh):
#   checker               every check and its manual page: what the install rules put into the
#                         component "checks", which is where a rule without a component goes
#                         (the original protocol's builds in Russian, the others' in English)
#   libchecksupport-dev   the library, its headers, its CMake package, the guide and the jury's
#                         tools (checksupport-constraints, checksupport-interact) with their
#                         manual pages: the component "dev"
# Named <package>_<version>_<architecture>.deb, the version the project's, the architecture the
# one the build is for (amd64, or arm64 with cmake/aarch64-linux-gnu.cmake). Everything is linked
# statically, so neither package depends on another; neither has maintainer scripts.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME checker)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "the checker's maintainers")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/packages)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "")
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(aarch64|arm64)$")
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE arm64)
elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$")
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE amd64)
endif()

set(CPACK_DEBIAN_CHECKS_PACKAGE_NAME checker)
set(CPACK_COMPONENT_CHECKS_DESCRIPTION "Checks for programming-contest judging
Statically linked checks that judge a contestant's output against the jury's
answer, with their manual pages: one build per judging protocol, in English
for the problem-package, Polygon and ejudge protocols.")
set(CPACK_DEBIAN_DEV_PACKAGE_NAME libchecksupport-dev)
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
set(CPACK_COMPONENT_DEV_DESCRIPTION "Library for writing contest checks
The checker-support library: its static library, headers, CMake package
(find_package(checksupport)) and the guide to writing a check on it, with
the jury's tools: checksupport-constraints, the table of the bounds a
problem's tests reach, and checksupport-interact, the local runner of
interactive problems.")

include(CPack)
