# Cross-building for ARM64 Linux with clang and lld against a Debian ARM64 root
# (scripts/check-arm64 makes one): cmake -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake
# -DSTUNT_ARM64_ROOT=<root>. Target programs (the tests' discovery) run under qemu-aarch64.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

if(NOT STUNT_ARM64_ROOT)
  set(STUNT_ARM64_ROOT "$ENV{STUNT_ARM64_ROOT}")
endif()
if(NOT STUNT_ARM64_ROOT OR NOT EXISTS "${STUNT_ARM64_ROOT}/usr/include")
  message(FATAL_ERROR "STUNT_ARM64_ROOT: give an ARM64 Debian root (scripts/check-arm64 makes one)")
endif()
# Passed on to the try_compile projects, which read this file again.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES STUNT_ARM64_ROOT)

set(triple aarch64-linux-gnu)
set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_C_COMPILER_TARGET ${triple})
set(CMAKE_CXX_COMPILER_TARGET ${triple})
set(CMAKE_SYSROOT "${STUNT_ARM64_ROOT}")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fuse-ld=lld")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-fuse-ld=lld")
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L "${STUNT_ARM64_ROOT}")

# Libraries, headers and CMake packages from the root only; programs (python, the packer) from
# the host.
set(CMAKE_FIND_ROOT_PATH "${STUNT_ARM64_ROOT}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config reads the root's .pc files and prefixes their paths with the root.
set(ENV{PKG_CONFIG_DIR} "")
set(ENV{PKG_CONFIG_LIBDIR}
    "${STUNT_ARM64_ROOT}/usr/lib/${triple}/pkgconfig:${STUNT_ARM64_ROOT}/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "${STUNT_ARM64_ROOT}")
