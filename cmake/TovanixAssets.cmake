# Build-time copy of assets/ into ${CMAKE_BINARY_DIR}/assets, plus the game font from a Debian fonts package.
# Defines the target tovanix_assets; everything that reads assets at run time depends on it.

# First installed family wins: a typeface made for beginning readers, then rounded ones.
# Each entry: package|regular face|bold face.
set(_tovanix_font_candidates
    "fonts-sil-andika|/usr/share/fonts/truetype/andika/Andika-Regular.ttf|/usr/share/fonts/truetype/andika/Andika-Bold.ttf"
    "fonts-quicksand|/usr/share/fonts/truetype/quicksand/Quicksand-Regular.ttf|/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf"
    "fonts-comic-neue|/usr/share/fonts/opentype/comic-neue/ComicNeue-Regular.otf|/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf"
)

set(TOVANIX_FONT_REGULAR "")
set(TOVANIX_FONT_BOLD "")
set(TOVANIX_FONT_LICENSE "")
foreach(entry IN LISTS _tovanix_font_candidates)
    string(REPLACE "|" ";" parts "${entry}")
    list(GET parts 0 pkg)
    list(GET parts 1 regular)
    list(GET parts 2 bold)
    if(EXISTS "${regular}" OR EXISTS "${bold}")
        if(EXISTS "${regular}")
            set(TOVANIX_FONT_REGULAR "${regular}")
        else()
            set(TOVANIX_FONT_REGULAR "${bold}")
        endif()
        if(EXISTS "${bold}")
            set(TOVANIX_FONT_BOLD "${bold}")
        else()
            set(TOVANIX_FONT_BOLD "${regular}")
        endif()
        # The fonts' licence asks that it travel with the font.
        if(EXISTS "/usr/share/doc/${pkg}/copyright")
            set(TOVANIX_FONT_LICENSE "/usr/share/doc/${pkg}/copyright")
        endif()
        message(STATUS "Tovanix font: ${TOVANIX_FONT_REGULAR} (bold: ${TOVANIX_FONT_BOLD})")
        break()
    endif()
endforeach()
if(TOVANIX_FONT_REGULAR STREQUAL "")
    message(FATAL_ERROR
        "No game font found. Install one of the Debian packages fonts-sil-andika (preferred), "
        "fonts-quicksand or fonts-comic-neue, e.g.: sudo apt-get install fonts-sil-andika")
endif()

set(_tovanix_asset_src "${CMAKE_SOURCE_DIR}/assets")
set(_tovanix_asset_dst "${CMAKE_BINARY_DIR}/assets")
set(_tovanix_asset_stamp "${CMAKE_BINARY_DIR}/tovanix_assets.stamp")
set(_tovanix_asset_list "${CMAKE_BINARY_DIR}/tovanix_assets.list")

# CONFIGURE_DEPENDS makes every build re-check the folder, so new and removed files are noticed.
# Editor leftovers and hidden files are skipped here and in sync_assets.cmake alike.
file(GLOB_RECURSE _tovanix_asset_rel LIST_DIRECTORIES false RELATIVE "${_tovanix_asset_src}" CONFIGURE_DEPENDS
     "${_tovanix_asset_src}/*")
list(FILTER _tovanix_asset_rel EXCLUDE REGEX "(^|/)\\.|~$|\\.swp$")
list(SORT _tovanix_asset_rel)
list(TRANSFORM _tovanix_asset_rel PREPEND "${_tovanix_asset_src}/" OUTPUT_VARIABLE _tovanix_asset_files)

# The list is rewritten only when it changes; depending on it makes a removal re-run the copy,
# which a shorter dependency list alone would not.
string(REPLACE ";" "\n" _tovanix_asset_text "${_tovanix_asset_files};font:${TOVANIX_FONT_REGULAR};font:${TOVANIX_FONT_BOLD}")
set(_tovanix_asset_old "")
if(EXISTS "${_tovanix_asset_list}")
    file(READ "${_tovanix_asset_list}" _tovanix_asset_old)
endif()
if(NOT _tovanix_asset_old STREQUAL _tovanix_asset_text)
    file(WRITE "${_tovanix_asset_list}" "${_tovanix_asset_text}")
endif()

add_custom_command(
    OUTPUT "${_tovanix_asset_stamp}"
    COMMAND "${CMAKE_COMMAND}"
            "-DSRC=${_tovanix_asset_src}"
            "-DDST=${_tovanix_asset_dst}"
            "-DFONT_REGULAR=${TOVANIX_FONT_REGULAR}"
            "-DFONT_BOLD=${TOVANIX_FONT_BOLD}"
            "-DFONT_LICENSE=${TOVANIX_FONT_LICENSE}"
            "-DSTAMP=${_tovanix_asset_stamp}"
            -P "${CMAKE_CURRENT_LIST_DIR}/sync_assets.cmake"
    DEPENDS ${_tovanix_asset_files}
            "${_tovanix_asset_list}"
            "${TOVANIX_FONT_REGULAR}"
            "${TOVANIX_FONT_BOLD}"
            "${CMAKE_CURRENT_LIST_DIR}/sync_assets.cmake"
    COMMENT "Copying assets to ${_tovanix_asset_dst}"
    VERBATIM
)
add_custom_target(tovanix_assets ALL DEPENDS "${_tovanix_asset_stamp}")
