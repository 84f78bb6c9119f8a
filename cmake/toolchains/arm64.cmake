# 64-bit ARM (aarch64), as on today's phones: `make cross ARCH=arm64`.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(GRITMARCH_TRIPLET aarch64-linux-gnu)
set(GRITMARCH_QEMU qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/cross-common.cmake)
