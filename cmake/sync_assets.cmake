# Mirrors the source asset folder into the build's asset folder and puts the game font beside it.
# Run as a script: cmake -DSRC=... -DDST=... -DFONT_REGULAR=... -DFONT_BOLD=... [-DFONT_LICENSE=...] -DSTAMP=... -P
# Copies only what changed (so timestamps of untouched files stay put) and removes files that left the source,
# so the build folder never serves a stale picture or sound that the repository no longer has.
cmake_minimum_required(VERSION 3.25)

foreach(var SRC DST FONT_REGULAR FONT_BOLD STAMP)
    if(NOT DEFINED ${var} OR "${${var}}" STREQUAL "")
        message(FATAL_ERROR "sync_assets.cmake: ${var} is not set")
    endif()
endforeach()

set(wanted "")
if(IS_DIRECTORY "${SRC}")
    file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${SRC}" "${SRC}/*")
    foreach(rel IN LISTS files)
        # Editor leftovers and hidden files are not assets.
        if(rel MATCHES "(^|/)\\." OR rel MATCHES "(~|\\.swp)$")
            continue()
        endif()
        get_filename_component(dir "${DST}/${rel}" DIRECTORY)
        file(MAKE_DIRECTORY "${dir}")
        file(COPY_FILE "${SRC}/${rel}" "${DST}/${rel}" ONLY_IF_DIFFERENT)
        list(APPEND wanted "${rel}")
    endforeach()
endif()

# The font comes from a system package under a fixed name, so code never depends on which one was found.
file(MAKE_DIRECTORY "${DST}/fonts")
file(COPY_FILE "${FONT_REGULAR}" "${DST}/fonts/main.ttf" ONLY_IF_DIFFERENT)
file(COPY_FILE "${FONT_BOLD}" "${DST}/fonts/main-bold.ttf" ONLY_IF_DIFFERENT)
list(APPEND wanted "fonts/main.ttf" "fonts/main-bold.ttf")
if(DEFINED FONT_LICENSE AND EXISTS "${FONT_LICENSE}")
    file(COPY_FILE "${FONT_LICENSE}" "${DST}/fonts/main-LICENSE.txt" ONLY_IF_DIFFERENT)
    list(APPEND wanted "fonts/main-LICENSE.txt")
endif()

file(GLOB_RECURSE present LIST_DIRECTORIES false RELATIVE "${DST}" "${DST}/*")
foreach(rel IN LISTS present)
    if(NOT rel IN_LIST wanted)
        file(REMOVE "${DST}/${rel}")
    endif()
endforeach()

file(TOUCH "${STAMP}")
