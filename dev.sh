#!/usr/bin/env bash
# Set-up and everyday commands for Tovanix on Debian 12:
#   ./dev.sh play [game options...]   install what is missing, build, run the game in a window
#   ./dev.sh test [ctest options...]  install what is missing, build with tests, run them headless
#   ./dev.sh bench [benchmark options...]  same, with the benchmarks (--web: the browser version's figures)
#   ./dev.sh package                  install what is missing, make a release build, pack it as a .deb (checked
#                                     with lintian when it is installed)
#   ./dev.sh format [files...]        format the C++ sources (or the files given) with .clang-format
#   ./dev.sh web [--serve [PORT]]     install what is missing, build the browser version into build-web/site
#                                     (its libraries once, from Debian's sources); --serve then serves it locally
# Everything builds into build/ (the package into build-release/); a second run only rebuilds what changed.
# TOVANIX_SANITIZE=ON (or OFF) in the environment switches the sanitizer build on (or off) for build/.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
BUILD="$ROOT/build"
CACHE="$BUILD/CMakeCache.txt"

# What building, testing and running headless need. Mesa's DRI and EGL packages let SDL's offscreen driver draw
# with OpenGL on machines without a GPU; sox and flite are for the sound generators in tools/. dpkg-dev
# reads the .deb's dependencies; desktop-file-utils and appstream check the desktop entry and metainfo.
PACKAGES=(
    build-essential cmake pkg-config dpkg-dev
    libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev
    libcurl4-openssl-dev libpugixml-dev nlohmann-json3-dev libvorbis-dev
    googletest libgtest-dev libbenchmark-dev
    fonts-sil-andika
    libgl1-mesa-dri libegl1 libegl-mesa0
    sox flite
    desktop-file-utils appstream
)

# What the browser version needs besides: Debian's emscripten, the source tools that unpack the libraries'
# Debian sources, node and npm for the browser tests, Chromium to run them in, the game's font and JSON headers.
WEB_PACKAGES=(
    emscripten chromium python3 dpkg-dev cmake
    nlohmann-json3-dev fonts-sil-andika
)

usage() {
    sed -n '2,12s/^# \{0,1\}//p' "${BASH_SOURCE[0]}"
}

jobs_count() {
    nproc 2>/dev/null || echo 2
}

ensure_packages() {
    local wanted=("$@")
    ((${#wanted[@]})) || wanted=("${PACKAGES[@]}")
    if ! command -v dpkg-query >/dev/null 2>&1; then
        echo "dev.sh: dpkg-query not found; this script sets up Debian 12. Install by hand: ${wanted[*]}" >&2
        return 0
    fi
    local -A installed=()
    local pkg status
    # One query for the whole list keeps the second run fast; unknown names just print nothing.
    while IFS=$'\t' read -r pkg status; do
        if [[ $status == "install ok installed" ]]; then
            installed[${pkg%%:*}]=1
        fi
    done < <(dpkg-query -W -f='${Package}\t${Status}\n' "${wanted[@]}" 2>/dev/null || true)

    local missing=()
    for pkg in "${wanted[@]}"; do
        [[ -n ${installed[$pkg]:-} ]] || missing+=("$pkg")
    done
    ((${#missing[@]} == 0)) && return 0

    echo "dev.sh: missing Debian packages: ${missing[*]}"
    if [[ $(id -u) -eq 0 ]]; then
        export DEBIAN_FRONTEND=noninteractive
        apt-get update
        apt-get install -y --no-install-recommends "${missing[@]}"
    else
        echo "Install them with:" >&2
        echo "  sudo apt-get install -y --no-install-recommends ${missing[*]}" >&2
        exit 1
    fi
}

# Prints the value of a cache entry, or nothing.
cache_value() {
    [[ -f $CACHE ]] || return 0
    sed -n "s/^$1:[A-Za-z]*=//p" "$CACHE" | head -n 1
}

is_on() {
    case "${1^^}" in
        ON | 1 | TRUE | YES | Y) return 0 ;;
        *) return 1 ;;
    esac
}

# configure [OPTION...]: each named option must be ON; options already ON stay ON, so play after test keeps
# the tests configured. CMake itself re-runs on build when CMakeLists or the globbed folders change.
configure() {
    if [[ -f $CACHE && $(cache_value CMAKE_HOME_DIRECTORY) != "$ROOT" ]]; then
        echo "dev.sh: build/ belongs to another checkout; configuring it afresh"
        rm -rf "$CACHE" "$BUILD/CMakeFiles"
    fi

    local need=0 args=() opt
    [[ -f $CACHE ]] || need=1
    for opt in "$@"; do
        is_on "$(cache_value "$opt")" || need=1
        args+=("-D$opt=ON")
    done
    if [[ -n ${TOVANIX_SANITIZE:-} ]]; then
        local want=OFF
        is_on "$TOVANIX_SANITIZE" && want=ON
        local have=OFF
        is_on "$(cache_value TOVANIX_SANITIZE)" && have=ON
        [[ $want == "$have" ]] || need=1
        args+=("-DTOVANIX_SANITIZE=$want")
    fi

    if ((need)); then
        cmake -S "$ROOT" -B "$BUILD" "${args[@]}"
    fi
}

build() {
    cmake --build "$BUILD" -j "$(jobs_count)" "$@"
}

# Builds one target. The asset copy goes first: it always exists, and building it lets CMake notice new
# sources before the target is looked up (e.g. the executable right after program/main.cpp appeared).
build_target() {
    build --target tovanix_assets
    build --target "$1"
}

WEB="$ROOT/build-web"

# The browser version: the libraries into build-web/libraries (once), the game into build-web/game, the
# servable site into build-web/site.
web_build() {
    # A node from elsewhere (with its own npm) conflicts with Debian's npm package: only what is missing.
    local wanted=("${WEB_PACKAGES[@]}")
    command -v node >/dev/null 2>&1 || wanted+=(nodejs)
    command -v npm >/dev/null 2>&1 || wanted+=(npm)
    ensure_packages "${wanted[@]}"
    # Debian's emscripten finds acorn (for its optimiser) only in Debian's node folder.
    export NODE_PATH=/usr/share/nodejs
    "$ROOT/tools/web/build_libraries.sh" "$WEB/libraries"
    local game="$WEB/game"
    if [[ -f $game/CMakeCache.txt ]] &&
        [[ $(sed -n 's/^CMAKE_HOME_DIRECTORY:[A-Za-z]*=//p' "$game/CMakeCache.txt") != "$ROOT" ]]; then
        rm -rf "$game/CMakeCache.txt" "$game/CMakeFiles"
    fi
    if [[ ! -f $game/CMakeCache.txt ]]; then
        emcmake cmake -S "$ROOT" -B "$game" -DCMAKE_BUILD_TYPE=Release \
            -DTOVANIX_WEB_PREFIX="$WEB/libraries/prefix" -DTOVANIX_WEB_SITE="$WEB/site"
    fi
    cmake --build "$game" -j "$(jobs_count)"
}

# The browser tests' node modules (playwright-core, from the npm registry), installed again only when the
# lock file changes.
web_npm() {
    local npm="$WEB/npm"
    mkdir -p "$npm"
    if ! cmp -s "$ROOT/tests/web/package-lock.json" "$npm/package-lock.json" || [[ ! -d $npm/node_modules ]]; then
        cp "$ROOT/tests/web/package.json" "$ROOT/tests/web/package-lock.json" "$npm/"
        npm ci --prefix "$npm" --no-audit --no-fund
    fi
}

cmd="${1:-}"
[[ $# -gt 0 ]] && shift

case "$cmd" in
    play)
        ensure_packages
        configure
        if [[ ! -f $ROOT/program/main.cpp ]]; then
            echo "dev.sh: program/main.cpp does not exist yet, so there is no game to run" >&2
            exit 1
        fi
        build_target tovanix
        exec "$BUILD/tovanix" "$@"
        ;;
    test)
        ensure_packages
        # The browser version is built and tested too; TOVANIX_SKIP_WEB=1 leaves it out of a quick local loop.
        skip_web=()
        if [[ ${TOVANIX_SKIP_WEB:-} == 1 ]]; then
            skip_web=(yes)
            configure TOVANIX_TESTS
        else
            web_build
            web_npm
            configure TOVANIX_TESTS TOVANIX_WEB_TESTS
        fi
        build
        export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
        # A run that finds no tests is a broken build, not a pass. The browser tests come after the others, so
        # that their Chromiums do not crowd the tests that watch frames keep their pace.
        status=0
        ctest --test-dir "$BUILD" --output-on-failure --no-tests=error -j "$(jobs_count)" -LE web "$@" || status=$?
        if ((${#skip_web[@]} == 0)); then
            ctest --test-dir "$BUILD" --output-on-failure -j 4 -L web "$@" || status=$?
        fi
        exit "$status"
        ;;
    bench)
        ensure_packages
        if [[ ${1:-} == --web ]]; then
            # The browser's figures: the site and the desktop binary (its frame time is the comparison) first.
            shift
            web_build
            web_npm
            configure
            build_target tovanix
            exec node "$ROOT/bench/web/web_bench.mjs" "$@"
        fi
        configure TOVANIX_BENCH
        if ! compgen -G "$ROOT/bench/*.cpp" >/dev/null; then
            echo "dev.sh: bench/ has no benchmarks yet" >&2
            exit 1
        fi
        # The whole-game figures start build/tovanix and read build/assets: on a fresh clone neither exists
        # until built, so both come first.
        build_target tovanix
        build --target tovanix_bench
        export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
        exec "$BUILD/tovanix_bench" "$@"
        ;;
    package)
        ensure_packages
        # A build folder of its own: build/ keeps its build type, tests and sanitizer switch.
        release="$ROOT/build-release"
        if [[ -f $release/CMakeCache.txt ]] &&
            [[ $(sed -n 's/^CMAKE_HOME_DIRECTORY:[A-Za-z]*=//p' "$release/CMakeCache.txt") != "$ROOT" ]]; then
            echo "dev.sh: build-release/ belongs to another checkout; configuring it afresh"
            rm -rf "$release/CMakeCache.txt" "$release/CMakeFiles"
        fi
        cmake -S "$ROOT" -B "$release" -DCMAKE_BUILD_TYPE=Release \
            -DTOVANIX_TESTS=OFF -DTOVANIX_BENCH=OFF -DTOVANIX_SANITIZE=OFF -DTOVANIX_FUZZ=OFF
        cmake --build "$release" -j "$(jobs_count)"
        # An older version's .deb left in the folder would be checked (and shipped) by mistake.
        rm -f "$release"/package/*.deb
        cpack --config "$release/CPackConfig.cmake" -G DEB
        # lintian is large and only the packager needs it, so it is not in PACKAGES; without it the .deb is
        # made but not checked. With it, any error or warning fails the command.
        if command -v lintian >/dev/null 2>&1; then
            lintian --fail-on error,warning "$release"/package/*.deb
        else
            echo "dev.sh: lintian is not installed, so the .deb was not checked (apt-get install lintian)" >&2
        fi
        ;;
    format)
        if ! command -v clang-format >/dev/null 2>&1; then
            echo "dev.sh: clang-format is not installed (apt-get install clang-format)" >&2
            exit 1
        fi
        cd "$ROOT"
        if (($# == 0)); then
            git ls-files -z '*.h' '*.cpp' '*.c' | xargs -0 clang-format -i
        else
            clang-format -i "$@"
        fi
        ;;
    web)
        web_build
        web_npm
        echo "dev.sh: the browser version is in build-web/site; serve that folder from any static web host,"
        echo "        or here with: ./dev.sh web --serve   (then open the address it prints)"
        if [[ ${1:-} == --serve ]]; then
            exec python3 "$ROOT/tools/web/serve.py" "$WEB/site" "${2:-8080}"
        fi
        ;;
    help | -h | --help)
        usage
        ;;
    *)
        usage >&2
        exit 2
        ;;
esac
