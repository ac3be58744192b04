#!/bin/bash
# Builds the libraries the web version links (zlib, libpng, freetype, SDL2, SDL2_image,
# SDL2_ttf, SDL2_mixer, Box2D, nlohmann-json) as static WebAssembly libraries from their
# Debian source packages, with Debian's emscripten, into a cached prefix.
#
#   platform/web/build-libs.sh      # builds what is missing; prints the prefix
#   NAILSPA_WEB_CACHE=DIR ...       # cache folder (default ~/.cache/nailspa-web)
#
# Sources come through a private apt configuration with its own state and cache folders, so
# the system's own package lists are never touched. A library is rebuilt only when its stamp
# is missing or its flags changed (the stamp holds a hash of the flags it was built with).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
cache=${NAILSPA_WEB_CACHE:-$HOME/.cache/nailspa-web}
prefix=$cache/prefix
src=$cache/src
aptdir=$cache/apt
jobs=$(nproc)
# emscripten's own JavaScript modules live in Debian's shared Node folder; a Node from
# elsewhere does not look there, and configure checks then fail without saying why.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
# Threads are on (see tools/web/README.md), so every object must be built with -pthread.
export CFLAGS="-O2 -pthread"
export CXXFLAGS="-O2 -pthread -fexceptions"
export LDFLAGS="-pthread"
# Bump when a change below must rebuild every library.
recipe=1

need() { command -v "$1" >/dev/null || { echo "build-libs: $1 missing (apt-get install $2)" >&2; exit 3; }; }
need emcc emscripten; need dpkg-source dpkg-dev; need cmake cmake; need make make

mkdir -p "$prefix" "$src" "$aptdir"/{lists/partial,cache/archives/partial,etc/preferences.d,etc/trusted.gpg.d}

# One build at a time per cache: a second one waits for the first, then finds its work done.
exec 9>"$cache/.lock"
if ! flock -n 9; then
    echo "build-libs: another build is using $cache; waiting for it" >&2
    flock 9
fi

apt_private() {
    apt-get -o Dir::Etc::SourceList="$aptdir/etc/sources.list" -o Dir::Etc::SourceParts=/dev/null \
            -o Dir::State::Lists="$aptdir/lists" -o Dir::Cache="$aptdir/cache" \
            -o Dir::Etc::PreferencesParts="$aptdir/etc/preferences.d" \
            -o Debug::NoLocking=1 -o APT::Sandbox::User=root "$@"
}

fetch() {  # fetch SOURCE-PACKAGE: unpacks it under $src once, prints its folder
    local pkg=$1
    local dir
    dir=$(find "$src" -maxdepth 1 -mindepth 1 -type d -name "$pkg-[0-9]*" | head -1)
    if [[ -z $dir ]]; then
        if [[ ! -f $aptdir/lists/.updated ]]; then
            cat > "$aptdir/etc/sources.list" <<SRC
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main
SRC
            apt_private -qq update >&2
            touch "$aptdir/lists/.updated"
        fi
        (cd "$src" && apt_private -qq source "$pkg" >&2)
        dir=$(find "$src" -maxdepth 1 -mindepth 1 -type d -name "$pkg-[0-9]*" | head -1)
    fi
    [[ -n $dir ]] || { echo "build-libs: could not fetch the source of $pkg" >&2; return 1; }
    echo "$dir"
}

stamp_of() { echo "$recipe $CFLAGS $CXXFLAGS $* $(emcc --version 2>/dev/null | sed -n 1p)" | sha256sum | cut -c1-16; }
done_already() { local name=$1; shift; [[ -f $prefix/.stamp-$name && $(cat "$prefix/.stamp-$name") == "$(stamp_of "$@")" ]]; }
mark_done() { local name=$1; shift; stamp_of "$@" > "$prefix/.stamp-$name"; }

# While a step runs (its output goes to a log), a line every 20 s says it is still going
# and what it is at: SDL2's configure checks alone take minutes.
progress() {  # progress NAME LOG COMMAND...: runs COMMAND, appending to LOG
    local name=$1 log=$2; shift 2
    "$@" >>"$log" 2>&1 &
    local pid=$! t0=$SECONDS
    while kill -0 "$pid" 2>/dev/null; do
        sleep 1
        if (( (SECONDS - t0) % 20 == 0 )); then
            echo "build-libs: $name: $((SECONDS - t0)) s, at: $(tail -1 "$log" | cut -c1-80)" >&2
        fi
    done
    wait "$pid"
}

cmake_lib() {  # cmake_lib NAME SOURCE-DIR [cmake options...]
    local name=$1 dir=$2; shift 2
    rm -rf "$cache/build/$name"
    : >"$cache/build/$name.log"
    progress "$name" "$cache/build/$name.log" emcmake cmake -S "$dir" -B "$cache/build/$name" -G "Unix Makefiles" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
        -DBUILD_SHARED_LIBS=OFF "$@" \
        || { tail -30 "$cache/build/$name.log" >&2; exit 1; }
    progress "$name" "$cache/build/$name.log" cmake --build "$cache/build/$name" -j"$jobs" \
        && progress "$name" "$cache/build/$name.log" cmake --install "$cache/build/$name" \
        || { tail -30 "$cache/build/$name.log" >&2; exit 1; }
}

lib() {  # lib NAME SOURCE-PACKAGE [cmake options...]
    local name=$1 pkg=$2; shift 2
    if done_already "$name" "$@"; then return; fi
    local t0=$SECONDS dir
    echo "build-libs: building $name (log: $cache/build/$name.log)" >&2
    dir=$(fetch "$pkg") || exit 1
    cmake_lib "$name" "$dir" "$@"
    mark_done "$name" "$@"
    echo "build-libs: $name built in $((SECONDS - t0)) s" >&2
}

start=$SECONDS
mkdir -p "$cache/build"
# Debian's zlib source drops the files its CMake project lists for Windows: use configure.
if ! done_already zlib; then
    t0=$SECONDS
    dir=$(fetch zlib) || exit 1
    rm -rf "$cache/build/zlib" && cp -r "$dir" "$cache/build/zlib"
    (cd "$cache/build/zlib" && emconfigure ./configure --static --prefix="$prefix" && emmake make -j"$jobs" install) \
        >"$cache/build/zlib.log" 2>&1 || { tail -30 "$cache/build/zlib.log" >&2; exit 1; }
    mark_done zlib
    echo "build-libs: zlib built in $((SECONDS - t0)) s" >&2
fi
lib libpng libpng1.6 -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DPNG_TOOLS=OFF
lib freetype freetype -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_HARFBUZZ=ON \
    -DFT_DISABLE_PNG=ON -DFT_REQUIRE_ZLIB=ON
lib sdl2 libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=ON -DSDL_PTHREADS=ON
lib sdl2_image libsdl2-image -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_VENDORED=OFF \
    -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_TIF=OFF \
    -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_BMP=OFF \
    -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_TGA=OFF \
    -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
lib sdl2_ttf libsdl2-ttf -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
lib sdl2_mixer libsdl2-mixer -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VENDORED=OFF \
    -DSDL2MIXER_WAVE=ON -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF \
    -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_CMD=OFF
lib box2d box2d -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
lib json nlohmann-json3 -DJSON_BuildTests=OFF -DJSON_Install=ON
echo "build-libs: done in $((SECONDS - start)) s" >&2
echo "$prefix"
