# 32-bit ARM with hardware floating point (ARMv7), as on older phones: `make cross ARCH=armhf`.
set(CMAKE_SYSTEM_PROCESSOR arm)
set(GRITMARCH_TRIPLET arm-linux-gnueabihf)
set(GRITMARCH_QEMU qemu-arm)
include(${CMAKE_CURRENT_LIST_DIR}/cross-common.cmake)
