# The browser build (emcmake): the C libraries come from TOVANIX_WEB_PREFIX, where
# tools/web/build_libraries.sh built them from Debian's sources; the game links to tovanix.js/.wasm/.data
# in TOVANIX_WEB_SITE beside a copy of web/ (the page, its manifest and service worker).
set(TOVANIX_WEB_PREFIX "" CACHE PATH "the prefix tools/web/build_libraries.sh installed the web libraries into")
set(TOVANIX_WEB_SITE "${CMAKE_BINARY_DIR}/site" CACHE PATH "where the servable site is written")
if(NOT IS_DIRECTORY "${TOVANIX_WEB_PREFIX}/include/SDL2")
    message(FATAL_ERROR "TOVANIX_WEB_PREFIX (${TOVANIX_WEB_PREFIX}) holds no web libraries: run "
                        "tools/web/build_libraries.sh first (./dev.sh web does)")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH "${TOVANIX_WEB_PREFIX}")
list(APPEND CMAKE_PREFIX_PATH "${TOVANIX_WEB_PREFIX}")

# Static libraries by file: their CMake configs chase dependencies a static install does not describe.
function(tovanix_web_library target)
    set(paths "")
    foreach(lib IN LISTS ARGN)
        set(path "${TOVANIX_WEB_PREFIX}/lib/lib${lib}.a")
        if(NOT EXISTS "${path}")
            message(FATAL_ERROR "the web library ${path} is missing: run tools/web/build_libraries.sh again")
        endif()
        list(APPEND paths "${path}")
    endforeach()
    add_library(${target} INTERFACE IMPORTED)
    target_include_directories(${target} INTERFACE "${TOVANIX_WEB_PREFIX}/include" "${TOVANIX_WEB_PREFIX}/include/SDL2")
    target_link_libraries(${target} INTERFACE ${paths})
endfunction()
tovanix_web_library(tovanix_web_sdl SDL2_ttf SDL2_image SDL2 freetype png16 z)
tovanix_web_library(tovanix_web_vorbis vorbisfile vorbis ogg)
tovanix_web_library(tovanix_web_pugixml pugixml)
add_library(SDL2::SDL2 ALIAS tovanix_web_sdl)

# nlohmann's JSON is header-only; Debian's copy is used from a folder of its own, so that the rest of
# /usr/include (glibc's headers) stays out of the browser build.
set(_tovanix_json_src "/usr/include/nlohmann")
if(NOT IS_DIRECTORY "${_tovanix_json_src}")
    message(FATAL_ERROR "nlohmann's JSON headers are missing: apt-get install nlohmann-json3-dev")
endif()
file(COPY "${_tovanix_json_src}" DESTINATION "${CMAKE_BINARY_DIR}/web-include")
add_library(tovanix_web_json INTERFACE)
target_include_directories(tovanix_web_json INTERFACE "${CMAKE_BINARY_DIR}/web-include")

set(TOVANIX_PLATFORM_LIBS tovanix_web_sdl tovanix_web_pugixml tovanix_web_json tovanix_web_vorbis)

# A throw must reach its catch in the browser too (the layout's errors, the store's refusals).
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# Link flags of the game: the browser drives the frame loop, the assets are preloaded into /assets, the saves
# live in IndexedDB, fetches go through the browser. Without threads, so that any static host serves it.
set(TOVANIX_WEB_LINK_FLAGS
    -sENVIRONMENT=web
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=64MB
    -sFETCH=1
    -lidbfs.js
    -sFORCE_FILESYSTEM=1
    "-sEXPORTED_FUNCTIONS=['_main','_tovanix_request','_tovanix_back','_malloc','_free']"
    "-sEXPORTED_RUNTIME_METHODS=['ccall','UTF8ToString']"
    "--pre-js=${CMAKE_SOURCE_DIR}/runtime/web/page_glue.js"
    "--js-library=${CMAKE_SOURCE_DIR}/runtime/web/page_library.js"
    "--preload-file=${CMAKE_BINARY_DIR}/assets@/assets"
    "--exclude-file=*README.md")

# The game as tovanix.js/.wasm/.data in the site folder, then the page's files copied beside it with the
# service worker's cache named for this build (a new build's files replace the old ones in the browser).
function(tovanix_web_site target)
    file(GLOB_RECURSE _page_files CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/web/*")
    set_target_properties(${target} PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${TOVANIX_WEB_SITE}")
    target_link_options(${target} PRIVATE ${TOVANIX_WEB_LINK_FLAGS})
    # The link reads these besides the objects: the preloaded assets and the glue.
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
                 "${CMAKE_SOURCE_DIR}/runtime/web/page_glue.js"
                 "${CMAKE_SOURCE_DIR}/runtime/web/page_library.js" "${CMAKE_BINARY_DIR}/tovanix_assets.stamp")
    add_custom_target(tovanix_web_page ALL
        COMMAND "${CMAKE_COMMAND}" "-DPAGE=${CMAKE_SOURCE_DIR}/web" "-DSITE=${TOVANIX_WEB_SITE}"
                -P "${CMAKE_SOURCE_DIR}/cmake/web_site.cmake"
        DEPENDS ${_page_files} ${target}
        VERBATIM)
endfunction()

# The first-frame figure's baseline (bench/web/): a bare SDL2 page drawing one texture, with the game's
# libraries and flags, in the site's bench/ folder.
function(tovanix_web_bare_page)
    add_executable(tovanix_bare_page "${CMAKE_SOURCE_DIR}/bench/web/bare_page.c")
    target_link_libraries(tovanix_bare_page PRIVATE tovanix_web_sdl)
    set_target_properties(tovanix_bare_page PROPERTIES OUTPUT_NAME bare SUFFIX ".js"
                          RUNTIME_OUTPUT_DIRECTORY "${TOVANIX_WEB_SITE}/bench")
    target_link_options(tovanix_bare_page PRIVATE -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1)
    configure_file("${CMAKE_SOURCE_DIR}/bench/web/bare.html" "${TOVANIX_WEB_SITE}/bench/bare.html" COPYONLY)
endfunction()
tovanix_web_bare_page()
