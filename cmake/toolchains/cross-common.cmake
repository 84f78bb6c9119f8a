# What the ARM toolchain files share: Debian's cross compiler for GRITMARCH_TRIPLET, the libraries
# from Debian's multiarch packages (installed beside the build machine's own, under
# /usr/lib/<triplet>), and qemu-user to run the built programs (the tests, and artgen for the icons).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${GRITMARCH_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${GRITMARCH_TRIPLET}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${GRITMARCH_TRIPLET})
set(PKG_CONFIG_EXECUTABLE /usr/bin/${GRITMARCH_TRIPLET}-pkg-config CACHE FILEPATH "pkg-config for the target")

# The target's libraries live in the build machine's own root: only their multiarch folders may be
# searched, never the build machine's /usr/lib/x86_64-linux-gnu.
set(CMAKE_FIND_ROOT_PATH /)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_IGNORE_PREFIX_PATH /usr/lib/x86_64-linux-gnu)
set(CMAKE_IGNORE_PATH /usr/lib/x86_64-linux-gnu /usr/lib/x86_64-linux-gnu/cmake)

# The target's loader and libraries are in the multiarch root, so qemu looks there (-L /).
set(CMAKE_CROSSCOMPILING_EMULATOR ${GRITMARCH_QEMU};-L;/)
