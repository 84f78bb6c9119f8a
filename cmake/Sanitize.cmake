# GRITMARCH_SANITIZE builds everything with AddressSanitizer and UndefinedBehaviorSanitizer
# (`make check-sanitize`). GCC's `undefined` group leaves out float-cast-overflow, which is how an
# out-of-range number in a content file would become a garbage integer unseen, so it is added.
# Every report is fatal: the first one stops the program, so a test cannot pass over it.
option(GRITMARCH_SANITIZE "Build with ASan and UBSan" OFF)
if(GRITMARCH_SANITIZE)
  set(sanitize_flags -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all
    -fno-omit-frame-pointer)
  add_compile_options(${sanitize_flags})
  add_link_options(${sanitize_flags})
endif()
