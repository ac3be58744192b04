# Dependencies of the web build that differ from the desktop's; included by the top-level
# CMakeLists.txt after its find_package calls.

# EM_ASM's JavaScript names its arguments $0, $1, ...
add_compile_options(-Wno-dollar-in-identifier-extension)
# libc++ 13 has coroutines only as std::experimental, which clang 14 marks as going away.
add_compile_options(-Wno-deprecated-experimental-coroutine)

# WebGL2 comes with emscripten: the GL target the backend links is empty here.
add_library(PkgConfig::EPOXY INTERFACE IMPORTED)

# The static installs of SDL2 and its companions define only their "-static" targets.
foreach(lib SDL2 SDL2_image SDL2_ttf SDL2_mixer)
  if(NOT TARGET ${lib}::${lib} AND TARGET ${lib}::${lib}-static)
    add_library(${lib}::${lib} INTERFACE IMPORTED)
    target_link_libraries(${lib}::${lib} INTERFACE ${lib}::${lib}-static)
  endif()
endforeach()
