# Toolchain for the web build: Debian's emscripten, with the libraries tools/web builds
# into NAILSPA_WEB_PREFIX (platform/web/build-libs.sh).
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

set(NAILSPA_WEB_PREFIX "$ENV{HOME}/.cache/nailspa-web/prefix" CACHE PATH "Prefix of the web libraries")
# First, so that our SDL2 wins over the configuration emscripten keeps for its own port.
list(PREPEND CMAKE_FIND_ROOT_PATH "${NAILSPA_WEB_PREFIX}")
list(PREPEND CMAKE_PREFIX_PATH "${NAILSPA_WEB_PREFIX}")
set(SDL2_DIR "${NAILSPA_WEB_PREFIX}/lib/cmake/SDL2" CACHE PATH "SDL2 built for the web" FORCE)

# The game's threads need shared memory, and it throws and catches exceptions.
set(CMAKE_C_FLAGS_INIT "-pthread")
set(CMAKE_CXX_FLAGS_INIT "-pthread -fexceptions")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-pthread -fexceptions")
