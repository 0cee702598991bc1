# The window's class and icon, compiled in from the desktop entry's files (dist/linux), so that the
# running window and the menu entry name the same application and show the same picture.
# Needs TOVANIX_APP_ID (TovanixPackage.cmake) and TOVANIX_GENERATED_DIR (TovanixSettings.cmake).

set(_tovanix_icon_svg "${CMAKE_SOURCE_DIR}/dist/linux/${TOVANIX_APP_ID}.svg")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${_tovanix_icon_svg}")
file(READ "${_tovanix_icon_svg}" TOVANIX_ICON_SVG)
# The picture goes in a raw string literal: its closing delimiter must not occur in it.
if(TOVANIX_ICON_SVG MATCHES "\\)tvxsvg\"")
    message(FATAL_ERROR "${_tovanix_icon_svg} holds the text )tvxsvg\" and cannot be compiled in")
endif()
configure_file("${CMAKE_CURRENT_LIST_DIR}/window_identity.h.in"
               "${TOVANIX_GENERATED_DIR}/tovanix_window_identity.h" @ONLY)
