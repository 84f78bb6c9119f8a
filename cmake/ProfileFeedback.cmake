# Profile feedback for the game's own code, driven by scripts/profiled-build.sh (`make profiled`).
# GRITMARCH_PROFILE=generate builds it with counters that each run adds to GRITMARCH_PROFILE_DIR;
# =use builds it with what they counted. The counters are named by each object's path below its
# build folder, so a build in another folder finds them.
set(GRITMARCH_PROFILE "" CACHE STRING "Profile feedback for the game's code: generate, use, or empty for none")
set(GRITMARCH_PROFILE_DIR "${CMAKE_BINARY_DIR}/profile-data" CACHE PATH "Where the counters are written and read")
if(NOT GRITMARCH_PROFILE MATCHES "^(generate|use|)$")
  message(FATAL_ERROR "GRITMARCH_PROFILE is generate, use or empty, not '${GRITMARCH_PROFILE}'")
endif()

# A library linked into the game program.
function(gritmarch_profile_library target)
  set(where -fprofile-dir=${GRITMARCH_PROFILE_DIR} -fprofile-prefix-path=${CMAKE_BINARY_DIR})
  if(GRITMARCH_PROFILE STREQUAL "generate")
    target_compile_options(${target} PRIVATE -fprofile-generate -fprofile-update=single ${where})
    target_link_options(${target} INTERFACE -fprofile-generate)
  elseif(GRITMARCH_PROFILE STREQUAL "use")
    # Code the training never ran is built as it would be without a profile, not for size. A file
    # the game program never links (only tests and tools use it) has no counters: no warning.
    target_compile_options(${target} PRIVATE -fprofile-use -fprofile-partial-training -Wno-missing-profile ${where})
  endif()
endfunction()
