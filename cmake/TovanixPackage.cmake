# Installing the game in the GNUInstallDirs places (the program in games/, its assets with the font, the
# desktop entry, the icon, the AppStream metainfo, the manual page and the copyright and changelog) and
# packing that as a .deb with CPack (`cpack -G DEB` or the `package` target). Included after the targets are
# defined.
include(GNUInstallDirs)

set(TOVANIX_INSTALL_ASSETSDIR "${CMAKE_INSTALL_DATADIR}/tovanix/assets")
# Debian keeps games in /usr/games (on the PATH of ordinary users, not of root) and lintian holds a games
# package to that.
set(TOVANIX_INSTALL_BINDIR "games" CACHE STRING "Folder the program is installed in: relative to the prefix, or absolute")
set(TOVANIX_INSTALL_DOCDIR "${CMAKE_INSTALL_DATADIR}/doc/tovanix")

# The installed program finds its assets from its own folder, so a prefix chosen at install time
# (cmake --install --prefix, the package's /usr) works without rebuilding.
if(IS_ABSOLUTE "${TOVANIX_INSTALL_BINDIR}")
    set(_tovanix_full_bindir "${TOVANIX_INSTALL_BINDIR}")
else()
    set(_tovanix_full_bindir "${CMAKE_INSTALL_PREFIX}/${TOVANIX_INSTALL_BINDIR}")
endif()
file(RELATIVE_PATH _tovanix_assets_from_bin "${_tovanix_full_bindir}"
     "${CMAKE_INSTALL_FULL_DATADIR}/tovanix/assets")
set_property(SOURCE "${CMAKE_SOURCE_DIR}/runtime/options.cpp" APPEND PROPERTY COMPILE_DEFINITIONS
             "TOVANIX_ASSETS_FROM_BIN=\"${_tovanix_assets_from_bin}\"")

if(TARGET tovanix)
    install(TARGETS tovanix RUNTIME DESTINATION "${TOVANIX_INSTALL_BINDIR}")
    # A release install is what gets shipped: strip it on every install, not only with --strip or through
    # CPack. The .comment and .note sections say nothing at run time either.
    if(CMAKE_STRIP)
        install(CODE "set(_tovanix_strip \"${CMAKE_STRIP}\")\nset(_tovanix_bindir \"${TOVANIX_INSTALL_BINDIR}\")")
        install(CODE [[
            if(CMAKE_INSTALL_CONFIG_NAME MATCHES "^(Release|MinSizeRel)$")
                set(_tovanix_program "${_tovanix_bindir}/$<TARGET_FILE_NAME:tovanix>")
                if(NOT IS_ABSOLUTE "${_tovanix_program}")
                    set(_tovanix_program "${CMAKE_INSTALL_PREFIX}/${_tovanix_program}")
                endif()
                set(_tovanix_program "$ENV{DESTDIR}${_tovanix_program}")
                execute_process(COMMAND "${_tovanix_strip}" --remove-section=.comment --remove-section=.note
                                        "${_tovanix_program}" RESULT_VARIABLE _tovanix_rc)
                if(NOT _tovanix_rc EQUAL 0)
                    message(FATAL_ERROR "could not strip ${_tovanix_program}")
                endif()
            endif()
        ]])
    endif()
endif()
# The build's copy, which holds the game font and its licence beside the repository's assets.
install(DIRECTORY "${CMAKE_BINARY_DIR}/assets/" DESTINATION "${TOVANIX_INSTALL_ASSETSDIR}"
        PATTERN "README.md" EXCLUDE)
set(_tovanix_dist "${CMAKE_SOURCE_DIR}/dist/linux")
install(FILES "${_tovanix_dist}/${TOVANIX_APP_ID}.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${_tovanix_dist}/${TOVANIX_APP_ID}.svg"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")
install(FILES "${_tovanix_dist}/${TOVANIX_APP_ID}.metainfo.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")

# The copyright file names Andika's holder and licence; another font would make it wrong.
if(NOT TOVANIX_FONT_REGULAR MATCHES "/andika/")
    message(WARNING "The game font is not Andika (fonts-sil-andika): dist/linux/copyright does not describe "
                    "${TOVANIX_FONT_REGULAR}, so do not ship this build")
endif()
install(FILES "${_tovanix_dist}/copyright" DESTINATION "${TOVANIX_INSTALL_DOCDIR}")

# The changelog and manual page are installed compressed, as Debian has them. gzip -n leaves out the name and
# time, so the same sources give the same bytes.
find_program(TOVANIX_GZIP gzip REQUIRED)
set(_tovanix_gz_dir "${CMAKE_BINARY_DIR}/dist")
set(_tovanix_gz_outputs "")
foreach(pair "changelog|changelog" "tovanix.6|tovanix.6")
    string(REPLACE "|" ";" pair "${pair}")
    list(GET pair 0 src)
    list(GET pair 1 name)
    add_custom_command(
        OUTPUT "${_tovanix_gz_dir}/${name}.gz"
        COMMAND "${CMAKE_COMMAND}" -E make_directory "${_tovanix_gz_dir}"
        COMMAND "${CMAKE_COMMAND}" -E copy "${_tovanix_dist}/${src}" "${_tovanix_gz_dir}/${name}"
        COMMAND "${TOVANIX_GZIP}" -9nf "${_tovanix_gz_dir}/${name}"
        DEPENDS "${_tovanix_dist}/${src}"
        COMMENT "Compressing ${src}"
        VERBATIM)
    list(APPEND _tovanix_gz_outputs "${_tovanix_gz_dir}/${name}.gz")
endforeach()
add_custom_target(tovanix_docs ALL DEPENDS ${_tovanix_gz_outputs})
install(FILES "${_tovanix_gz_dir}/changelog.gz" DESTINATION "${TOVANIX_INSTALL_DOCDIR}")
install(FILES "${_tovanix_gz_dir}/tovanix.6.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")

set(TOVANIX_PACKAGE_CONTACT "Tovanix maintainers <maintainers@tovanix.example>"
    CACHE STRING "Maintainer named in the .deb")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tovanix)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_CONTACT "${TOVANIX_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "bakery game for young children")
# Lines under 80 columns, as the package tools show them.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Customers show the cake, donut or cupcake they wish for; the child takes\n"
    "the ingredients, mixes, bakes or fries, decorates and boxes the treat.\n"
    "Made for children of 3 to 7: played with one finger or the mouse, no\n"
    "reading needed.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the binary links come from dpkg-shlibdeps (dpkg-dev). OpenGL is opened at run time: without
# it the game still draws, with SDL's slower software renderer.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# libcurl is opened at run time (at the first request), so dpkg-shlibdeps does not see it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libcurl4")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1, libgl1-mesa-dri")
set(CPACK_PACKAGE_DIRECTORY "${CMAKE_BINARY_DIR}/package")
include(CPack)

# The installed tree on its own: installed into a folder of the build, its program run headless with no
# TOVANIX_ASSETS, so it must find what it installed.
if(TOVANIX_TESTS AND TARGET tovanix)
    find_program(TOVANIX_DESKTOP_FILE_VALIDATE desktop-file-validate)
    find_program(TOVANIX_APPSTREAMCLI appstreamcli)
    add_test(NAME install.installed_tree_runs
             COMMAND "${CMAKE_COMMAND}"
                     "-DBUILD=${CMAKE_BINARY_DIR}"
                     "-DPREFIX=${CMAKE_BINARY_DIR}/install-test"
                     "-DAPP_ID=${TOVANIX_APP_ID}"
                     "-DASSETSDIR=${TOVANIX_INSTALL_ASSETSDIR}"
                     "-DBINDIR=${TOVANIX_INSTALL_BINDIR}"
                     "-DDOCDIR=${TOVANIX_INSTALL_DOCDIR}"
                     "-DMANDIR=${CMAKE_INSTALL_MANDIR}"
                     "-DBUILD_TYPE=${CMAKE_BUILD_TYPE}"
                     "-DREADELF=${CMAKE_READELF}"
                     "-DGZIP=${TOVANIX_GZIP}"
                     "-DVERSION=${PROJECT_VERSION}"
                     "-DDATADIR=${CMAKE_INSTALL_DATADIR}"
                     "-DDESKTOP_FILE_VALIDATE=${TOVANIX_DESKTOP_FILE_VALIDATE}"
                     "-DAPPSTREAMCLI=${TOVANIX_APPSTREAMCLI}"
                     -P "${CMAKE_SOURCE_DIR}/tests/install/installed_tree.cmake")
    set_tests_properties(install.installed_tree_runs PROPERTIES LABELS install TIMEOUT 120)
endif()
