# The game's own program is linked with link-time optimisation. The engine and the game are many
# small functions spread over many files, called a few hundred times a frame; inlining across files
# makes a frame's simulation some 7 % cheaper and changes nothing it computes (dumps stay byte for
# byte the same). The libraries keep ordinary machine code beside the optimiser's intermediate code
# (fat objects), so the tests, benchmarks and tools link them as usual: one whole-program pass for
# the game, not one per test program.
option(GRITMARCH_LTO "Link the game with link-time optimisation (Release builds with GCC)" ON)
set(GRITMARCH_LTO_ACTIVE OFF)
if(GRITMARCH_LTO AND CMAKE_BUILD_TYPE STREQUAL "Release" AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU"
   AND NOT GRITMARCH_SANITIZE)
  set(GRITMARCH_LTO_ACTIVE ON)
endif()

# A library whose code the game's link may optimise as a whole.
function(gritmarch_lto_library target)
  if(GRITMARCH_LTO_ACTIVE)
    target_compile_options(${target} PRIVATE -flto=auto -ffat-lto-objects)
  endif()
endfunction()

# The game's program: linked as a whole. Anything else: linked from the ordinary code.
function(gritmarch_link target mode)
  if(GRITMARCH_LTO_ACTIVE)
    if(mode STREQUAL "WHOLE")
      target_link_options(${target} PRIVATE -flto=auto)
    else()
      target_link_options(${target} PRIVATE -fno-lto)
    endif()
  endif()
endfunction()
