# Box2D, the physics: Debian's build by default. GRITMARCH_BOX2D_SOURCE names a folder of Box2D's
# source (Debian's source package, unpacked by `scripts/install-deps.sh --box2d-source`), built
# here with the game's own flags instead. Debian's 64-bit ARM build lets the compiler fuse
# multiply-adds, which x86-64 has not, so its physics parts from x86-64's by a rounding within the
# first seconds of play; built with -ffp-contract=off it computes what x86-64 computes.
set(GRITMARCH_BOX2D_SOURCE "" CACHE PATH "Build Box2D from this source folder with the game's flags")
if(GRITMARCH_BOX2D_SOURCE)
  if(NOT EXISTS ${GRITMARCH_BOX2D_SOURCE}/include/box2d/box2d.h)
    message(FATAL_ERROR "GRITMARCH_BOX2D_SOURCE: no Box2D source in ${GRITMARCH_BOX2D_SOURCE}")
  endif()
  file(GLOB_RECURSE BOX2D_SOURCES ${GRITMARCH_BOX2D_SOURCE}/src/*.cpp)
  add_library(box2d_source STATIC ${BOX2D_SOURCES})
  target_include_directories(box2d_source SYSTEM PUBLIC ${GRITMARCH_BOX2D_SOURCE}/include)
  target_include_directories(box2d_source PRIVATE ${GRITMARCH_BOX2D_SOURCE}/src)
  # The library's own warnings are its authors' to mend; the game's stay on.
  target_compile_options(box2d_source PRIVATE -w)
  set_target_properties(box2d_source PROPERTIES CXX_STANDARD 11 POSITION_INDEPENDENT_CODE ON)
  add_library(box2d::box2d ALIAS box2d_source)
  message(STATUS "Box2D: built from ${GRITMARCH_BOX2D_SOURCE}")
else()
  find_package(box2d REQUIRED)
endif()
