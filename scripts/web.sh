#!/usr/bin/env bash
# The browser build: the same game as WebAssembly with WebGL2.
#   bash scripts/web.sh configure      tools from Debian, the libraries from Debian's sources (built once
#                                      into the user's cache folder), then configures build/web/ (the
#                                      compile commands clang-tidy reads: scripts/lint.sh)
#   bash scripts/web.sh build          configures, then builds the game into build/web/ and the site a
#                                      host publishes into build/web/site/
#   bash scripts/web.sh serve [PORT]   builds if needed and serves build/web/site/ on 127.0.0.1:PORT (8080)
#   bash scripts/web.sh test           builds if needed and runs the browser tests
#   bash scripts/web.sh measure        builds if needed and prints the page's figures (docs/performance.md)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
cache=${XDG_CACHE_HOME:-$HOME/.cache}/supermarket-web
out=$root/build/web
jobs=${WEB_JOBS:-6}
# The browser tests drive the installed chromium; this package never downloads a browser.
puppeteer=puppeteer-core@22.15.0

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

install_tools() {
    # Checked by command: the machine's node and npm need not be Debian's.
    local missing=()
    command -v emcc >/dev/null || missing+=(emscripten)
    command -v tclsh >/dev/null || missing+=(tcl)
    command -v chromium >/dev/null || missing+=(chromium)
    command -v npm >/dev/null || missing+=(npm)
    command -v brotli >/dev/null || missing+=(brotli)
    command -v cmake >/dev/null || missing+=(cmake)
    command -v ninja >/dev/null || missing+=(ninja-build)
    dpkg-query -W -f='${Status}' node-acorn 2>/dev/null | grep -q "install ok installed" || missing+=(node-acorn)
    [ ${#missing[@]} -eq 0 ] && return
    echo "web: installing ${missing[*]}"
    as_root apt-get update -qq
    DEBIAN_FRONTEND=noninteractive as_root apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# emcc's JavaScript optimizer needs acorn, which this machine's node may not find by itself.
node_modules() {
    local acorn
    acorn=$(dpkg -L node-acorn | grep -m1 '/acorn/package.json$')
    dirname "$(dirname "$acorn")"
}

# Source packages need a deb-src entry: the machine's own Debian entry, copied with that type.
enable_sources() {
    if grep -qsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/*; then
        apt-cache showsrc libsdl2 2>/dev/null | grep -q '^Version:' && return
    else
        local entry
        entry=$(grep -lsE '^Types: *deb *$' /etc/apt/sources.list.d/*.sources | head -1 || true)
        if [ -n "$entry" ]; then
            sed -E 's/^Types: *deb *$/Types: deb-src/' "$entry" |
                as_root tee /etc/apt/sources.list.d/supermarket-deb-src.sources >/dev/null
        else
            grep -sE '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' |
                as_root tee /etc/apt/sources.list.d/supermarket-deb-src.list >/dev/null
        fi
    fi
    as_root apt-get update -qq
}

source_version() {
    apt-cache showsrc --only-source "$1" | awk '/^Version:/ {print $2}' | sort -V | tail -1
}

# Unpacks the upstream tree of a Debian source package (without Debian's packaging) into $2.
fetch_source() {
    local package=$1 tree=$2 download=$cache/downloads/$1
    rm -rf "$download" "$tree"
    mkdir -p "$download" "$tree"
    (cd "$download" && apt-get source --download-only -qq -o APT::Sandbox::User=root "$package=$3" >/dev/null)
    local tarball
    tarball=$(ls "$download"/*.orig.tar.* | head -1)
    tar -xf "$tarball" -C "$tree" --strip-components=1
}

# --- recipes: each builds the tree in $1 and installs include/ and lib/ into $2 ---

build_libsdl2() {
    emcmake cmake -S "$1" -B "$1/out" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$2" \
        -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF >/dev/null
    cmake --build "$1/out" -j "$jobs" >/dev/null
    cmake --install "$1/out" >/dev/null
}

build_bullet() {
    emcmake cmake -S "$1" -B "$1/out" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$2" \
        -DBUILD_BULLET2_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_CPU_DEMOS=OFF \
        -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_PYBULLET=OFF -DBUILD_SHARED_LIBS=OFF -DBUILD_BULLET3=OFF \
        -DINSTALL_LIBS=ON >/dev/null
    cmake --build "$1/out" -j "$jobs" --target BulletCollision BulletDynamics LinearMath >/dev/null
    mkdir -p "$2/lib" "$2/include/bullet"
    cp "$1"/out/src/*/lib*.a "$2/lib/"
    (cd "$1/src" && find . -name '*.h' -exec cp --parents {} "$2/include/bullet/" \;)
}

build_sqlite3() {
    # The amalgamation is made by the source tree's own tools (they need tclsh). No WAL: the
    # browser's file system has no shared memory; one thread: the browser build has no threads.
    mkdir -p "$1/out" "$2/lib" "$2/include"
    (cd "$1/out" && ../configure --disable-tcl >/dev/null && make sqlite3.c >/dev/null)
    emcc -O2 -c "$1/out/sqlite3.c" -o "$1/out/sqlite3.o" -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=0 \
        -DSQLITE_OMIT_WAL
    emar rcs "$2/lib/libsqlite3.a" "$1/out/sqlite3.o"
    cp "$1/out/sqlite3.h" "$2/include/"
}

build_libsdl2_mixer() {
    # Only what the game plays: sound it makes itself (no music codecs).
    mkdir -p "$1/out" "$2/lib" "$2/include/SDL2"
    local objects=()
    for source in "$1"/src/*.c "$1"/src/codecs/load_*.c; do
        local object
        object="$1/out/$(basename "$source" .c).o"
        emcc -O2 -c "$source" -o "$object" -I"$1/include" -I"$1/src" -I"$1/src/codecs" -I"$sdl_prefix/include/SDL2"
        objects+=("$object")
    done
    emar rcs "$2/lib/libSDL2_mixer.a" "${objects[@]}"
    cp "$1/include/SDL_mixer.h" "$2/include/SDL2/"
}

build_imgui() {
    mkdir -p "$1/out" "$2/lib" "$2/include/imgui"
    local objects=()
    for name in imgui imgui_draw imgui_tables imgui_widgets; do
        em++ -O2 -std=c++17 -c "$1/$name.cpp" -o "$1/out/$name.o" -I"$1"
        objects+=("$1/out/$name.o")
    done
    emar rcs "$2/lib/libimgui.a" "${objects[@]}"
    cp "$1"/*.h "$2/include/imgui/"
}

build_libstb() {
    # The same three libraries Debian's libstb carries compiled, for the headers the game includes.
    mkdir -p "$1/out" "$2/lib" "$2/include/stb"
    cp "$1/stb_image.h" "$1/stb_image_write.h" "$1/stb_truetype.h" "$2/include/stb/"
    printf '%s\n' '#define STB_IMAGE_IMPLEMENTATION' '#include "stb_image.h"' \
        '#define STB_IMAGE_WRITE_IMPLEMENTATION' '#include "stb_image_write.h"' \
        '#define STB_TRUETYPE_IMPLEMENTATION' '#include "stb_truetype.h"' >"$1/out/stb.c"
    emcc -O2 -c "$1/out/stb.c" -o "$1/out/stb.o" -I"$1"
    emar rcs "$2/lib/libstb.a" "$1/out/stb.o"
}

build_glm() {
    mkdir -p "$2/include"
    cp -r "$1/glm" "$2/include/"
}

build_fmtlib() {
    mkdir -p "$1/out" "$2/lib" "$2/include"
    em++ -O2 -std=c++17 -c "$1/src/format.cc" -o "$1/out/format.o" -I"$1/include"
    emar rcs "$2/lib/libfmt.a" "$1/out/format.o"
    cp -r "$1/include/fmt" "$2/include/"
}

# Builds one package once: its folder is named by the source version and a hash of the compiler and
# the recipe, so a new version or a changed recipe builds anew and the old folder stays unused.
dependency() {
    local package=$1 version hash prefix
    version=$(source_version "$package")
    [ -n "$version" ] || { echo "web: no source package $package" >&2; exit 1; }
    # sed reads emcc's banner to its end: head would close the pipe, and emcc's failed write
    # then fails the whole script under pipefail, now and then.
    hash=$( (emcc --version | sed -n 1p; declare -f "build_${package//-/_}"; echo "$sdl_prefix") | sha256sum | cut -c1-12)
    prefix=$cache/$package-$version-$hash
    if [ ! -f "$prefix/.built" ]; then
        echo "web: building $package $version (once, into $prefix)" >&2
        local tree=$cache/sources/$package-$version
        fetch_source "$package" "$tree" "$version"
        rm -rf "$prefix"
        "build_${package//-/_}" "$tree" "$prefix"
        touch "$prefix/.built"
        rm -rf "$tree"
    fi
    echo "$prefix"
}

# The test tools, once per machine, into the cache (tests/web/harness.mjs looks for them there).
install_test_tools() {
    local folder=$cache/npm-$puppeteer
    [ -d "$folder/node_modules/puppeteer-core" ] && return
    echo "web: installing $puppeteer (once, into $folder)"
    mkdir -p "$folder"
    PUPPETEER_SKIP_DOWNLOAD=1 npm install --prefix "$folder" --no-audit --no-fund --silent "$puppeteer"
}

configure() {
    install_tools
    enable_sources
    export NODE_PATH
    NODE_PATH=$(node_modules)
    sdl_prefix=""
    sdl_prefix=$(dependency libsdl2)
    local prefixes=$sdl_prefix
    for package in libsdl2-mixer bullet sqlite3 imgui libstb glm fmtlib; do
        prefixes+=";$(dependency "$package")"
    done
    cmake --preset web -DSUPERMARKET_WEB_DEPS="$prefixes" >/dev/null
}

build() {
    install_test_tools
    configure
    cmake --build --preset web -j "$jobs"
}

built() {
    [ -f "$out/site/index.html" ] && [ -f "$out/site/sw.js" ]
}

# Only the published site, never the build tree, with the headers a host should send (web/serve.mjs).
serve() {
    built || build
    local port=${1:-8080}
    echo "web: serving $out/site on http://127.0.0.1:$port/"
    exec node web/serve.mjs "$out/site" "$port"
}

case "${1:-}" in
configure) configure ;;
build) build ;;
serve) serve "${2:-}" ;;
test)
    built || build
    exec node tests/web/run.mjs
    ;;
measure)
    built || build
    exec node tests/web/measure.mjs
    ;;
*)
    echo "usage: bash scripts/web.sh configure | build | serve [PORT] | test | measure" >&2
    exit 2
    ;;
esac
