#!/usr/bin/env bash
# Builds the C libraries the web version links (SDL2, SDL2_image, SDL2_ttf, freetype, zlib, libpng, libogg,
# libvorbis, pugixml) from Debian's own source packages with Debian's emscripten, into a cache that later runs
# reuse. Nothing is downloaded from anywhere but Debian's archive.
#   tools/web/build_libraries.sh CACHE_DIR
# CACHE_DIR gets src/ (the unpacked sources), build/<lib>/ and prefix/ (headers and static libraries); each
# library leaves prefix/.stamps/<lib> when it is done, so a second run skips it.
set -euo pipefail

CACHE="${1:?usage: build_libraries.sh CACHE_DIR}"
mkdir -p "$CACHE"
CACHE="$(cd "$CACHE" && pwd)"
SRC="$CACHE/src"
PREFIX="$CACHE/prefix"
STAMPS="$PREFIX/.stamps"
mkdir -p "$SRC" "$PREFIX" "$STAMPS"
JOBS="$(nproc 2>/dev/null || echo 2)"

# Debian's emscripten 3.1.6 runs configure tests under node with an option node 20 refuses, and its loader uses
# node's fetch; acorn lives in Debian's node folder.
export NODE_PATH=/usr/share/nodejs
EMULATOR="/usr/bin/node;--no-experimental-fetch"
export EM_CACHE="${EM_CACHE:-}"

# The source packages, by Debian source name, and the folder each unpacks into (a glob).
SOURCES=(libsdl2 libsdl2-image libsdl2-ttf freetype libogg libvorbis zlib libpng1.6 pugixml)

have_deb_src() {
    grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/ 2>/dev/null
}

# A deb-src entry mirroring the binary one (same archive and keyring), added only where none exists.
ensure_deb_src() {
    have_deb_src && return 0
    if [[ $(id -u) -ne 0 ]]; then
        echo "build_libraries: apt has no source entries; add a deb-src line for bookworm main (as root) and run again" >&2
        exit 1
    fi
    cat > /etc/apt/sources.list.d/tovanix-debian-src.sources <<'SRC'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
    apt-get update
}

fetch_sources() {
    local missing=()
    for pkg in "${SOURCES[@]}"; do
        [[ -f $SRC/.fetched-$pkg ]] || missing+=("$pkg")
    done
    ((${#missing[@]} == 0)) && return 0
    ensure_deb_src
    (cd "$SRC" && apt-get source --download-only "${missing[@]}")
    for pkg in "${missing[@]}"; do
        local dsc
        dsc=$(ls "$SRC"/"${pkg}"_*.dsc | head -n 1)
        (cd "$SRC" && dpkg-source --no-check -x "$dsc" >/dev/null)
        touch "$SRC/.fetched-$pkg"
    done
}

srcdir() {  # srcdir DEBIAN_SOURCE_NAME: the unpacked folder
    local d
    for d in "$SRC"/"$1"-[0-9]*/; do
        [[ -d $d ]] && { echo "${d%/}"; return 0; }
    done
    echo "build_libraries: no unpacked source for $1 in $SRC" >&2
    exit 1
}

emcmake_build() {  # emcmake_build NAME SOURCE_DIR [cmake options...]
    local name=$1 dir=$2
    shift 2
    [[ -f $STAMPS/$name ]] && return 0
    echo "build_libraries: $name"
    local b="$CACHE/build/$name"
    rm -rf "$b"
    mkdir -p "$CACHE/build"
    emcmake cmake -S "$dir" -B "$b" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PREFIX" \
        -DCMAKE_PREFIX_PATH="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX" -DBUILD_SHARED_LIBS=OFF \
        -DCMAKE_CROSSCOMPILING_EMULATOR="$EMULATOR" -DCMAKE_C_FLAGS="-O2" -DCMAKE_CXX_FLAGS="-O2" "$@" \
        > "$b.log" 2>&1 || { tail -30 "$b.log"; exit 1; }
    cmake --build "$b" -j "$JOBS" >> "$b.log" 2>&1 || { tail -30 "$b.log"; exit 1; }
    cmake --install "$b" >> "$b.log" 2>&1 || { tail -30 "$b.log"; exit 1; }
    touch "$STAMPS/$name"
}

configure_build() {  # configure_build NAME SOURCE_DIR [configure options...]
    local name=$1 dir=$2
    shift 2
    [[ -f $STAMPS/$name ]] && return 0
    echo "build_libraries: $name"
    local b="$CACHE/build/$name"
    rm -rf "$b"
    mkdir -p "$CACHE/build"
    cp -r "$dir" "$b"
    (
        cd "$b"
        export CFLAGS="-O2 -I$PREFIX/include" LDFLAGS="-L$PREFIX/lib" PKG_CONFIG_PATH="$PREFIX/lib/pkgconfig"
        emconfigure ./configure --prefix="$PREFIX" --host=wasm32-unknown-emscripten --disable-shared \
            --enable-static "$@" > "$b.log" 2>&1 || { tail -30 "$b.log"; exit 1; }
        emmake make -j "$JOBS" >> "$b.log" 2>&1 || { tail -30 "$b.log"; exit 1; }
        emmake make install >> "$b.log" 2>&1 || { tail -30 "$b.log"; exit 1; }
    )
    touch "$STAMPS/$name"
}

fetch_sources

# zlib's own configure (Debian's source has no win32/ folder, which its CMake file lists).
if [[ ! -f $STAMPS/zlib ]]; then
    echo "build_libraries: zlib"
    mkdir -p "$CACHE/build"
    rm -rf "$CACHE/build/zlib"
    cp -r "$(srcdir zlib)" "$CACHE/build/zlib"
    (
        cd "$CACHE/build/zlib"
        CFLAGS="-O2" emconfigure ./configure --static --prefix="$PREFIX" > ../zlib.log 2>&1
        emmake make -j "$JOBS" libz.a >> ../zlib.log 2>&1
        emmake make install >> ../zlib.log 2>&1
    ) || { tail -30 "$CACHE/build/zlib.log"; exit 1; }
    touch "$STAMPS/zlib"
fi
emcmake_build libpng "$(srcdir libpng1.6)" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DZLIB_ROOT="$PREFIX" -DM_LIBRARY=
emcmake_build libogg "$(srcdir libogg)" -DINSTALL_DOCS=OFF
emcmake_build libvorbis "$(srcdir libvorbis)" -DOGG_ROOT="$PREFIX"
emcmake_build pugixml "$(srcdir pugixml)" -DPUGIXML_BUILD_TESTS=OFF
emcmake_build freetype "$(srcdir freetype)" -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON -DZLIB_ROOT="$PREFIX"
emcmake_build sdl2 "$(srcdir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
emcmake_build sdl2_image "$(srcdir libsdl2-image)" -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON \
    -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_JXL=OFF \
    -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF \
    -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF \
    -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF -DBUILD_SHARED_LIBS=OFF
emcmake_build sdl2_ttf "$(srcdir libsdl2-ttf)" -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF \
    -DBUILD_SHARED_LIBS=OFF

echo "build_libraries: all libraries are in $PREFIX"
