# 32-bit ARM with hardware floating point (ARMv7), as on older phones: `make cross ARCH=armhf`.
set(CMAKE_SYSTEM_PROCESSOR arm)
set(GRITMARCH_TRIPLET arm-linux-gnueabihf)
set(GRITMARCH_QEMU qemu-arm)
include(${CMAKE_CURRENT_LIST_DIR}/cross-common.cmake)
# GCC notes, on every file using the standard containers, that 32-bit ARM passed some arguments
# otherwise before GCC 7.1: everything here is built by one compiler, so it is only noise.
set(CMAKE_CXX_FLAGS_INIT "-Wno-psabi")
