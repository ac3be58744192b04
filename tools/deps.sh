# Shared by tools/play and tools/test: the Debian packages the game needs to build and
# run, installed when missing (as root) or named with the exact command to run.
NAILSPA_PACKAGES="cmake ninja-build g++ pkg-config libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev
libsdl2-mixer-dev libepoxy-dev libgles-dev libbox2d-dev nlohmann-json3-dev libpng-dev libgtest-dev
libgmock-dev libbenchmark-dev fonts-comfortaa xvfb xauth libgl1-mesa-dri libegl-mesa0"
# gettext's msgfmt writes the translated names into the desktop entry and the AppStream data.
NAILSPA_PACKAGES="$NAILSPA_PACKAGES gettext"
# Only for building and checking the Debian package (CI): CPack's dependency scan, lintian,
# the desktop entry and AppStream validators, and xprop for the installed game's window.
NAILSPA_PACKAGE_TOOLS="dpkg-dev file lintian appstream desktop-file-utils x11-utils"
# ccache lets tools/mutants in CI rebuild only what each breakage touches.
NAILSPA_PACKAGE_TOOLS="$NAILSPA_PACKAGE_TOOLS ccache"
# Only for the web build and its check in headless Chromium (CI; tools/web-check skips
# without them): the compiler, the browser, sox for the OGG sounds, brotli and zopfli for the
# compressed copies, python3 for the check.
NAILSPA_WEB_TOOLS="emscripten chromium sox brotli zopfli python3"

nailspa_install_deps() {
    local missing=()
    for p in $NAILSPA_PACKAGES; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -eq 0 ]; then
        echo "Installing: ${missing[*]}"
        DEBIAN_FRONTEND=noninteractive apt-get update -qq &&
        DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
    else
        echo "Missing Debian packages. Install them with:"
        echo "  sudo apt-get install -y --no-install-recommends ${missing[*]}"
        return 1
    fi
}

# nailspa_build DIR [cmake options...] [-- build targets...]: configures and builds DIR
# (every target unless some are named).
nailspa_build() {
    local dir="$1"; shift
    local configure=() targets=()
    while [ $# -gt 0 ] && [ "$1" != "--" ]; do configure+=("$1"); shift; done
    [ $# -gt 0 ] && shift
    for t in "$@"; do targets+=(--target "$t"); done
    cmake -S "$NAILSPA_ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${configure[@]}" >/dev/null &&
    cmake --build "$dir" "${targets[@]}"
}
