# Cross-compiles everything for 64-bit ARM Linux with Debian's g++-aarch64-linux-gnu, linked
# statically, so that each executable runs on any arm64 Linux machine, and under qemu-user on this
# one without an arm64 system beside it.
#   cmake -S . -B build-arm64 -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake
# The tests need GoogleTest built for arm64: -DGTest_DIR=<its prefix>/lib/cmake/GTest
# (.ci/arm64.sh builds it from Debian's googletest sources). When qemu-aarch64 is installed,
# CMake runs the arm64 test executables through it to list their tests.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

find_program(CHECKER_QEMU_AARCH64 NAMES qemu-aarch64-static qemu-aarch64)
if(CHECKER_QEMU_AARCH64)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CHECKER_QEMU_AARCH64})
endif()
