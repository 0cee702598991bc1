# Installing the game in the GNUInstallDirs places (the binary, its assets with the font, the desktop entry,
# the icon and the AppStream metainfo) and packing that as a .deb with CPack (`cpack -G DEB` or the
# `package` target). Included after the targets are defined.
include(GNUInstallDirs)

set(TOVANIX_APP_ID "com.tovanix.bakery")
set(TOVANIX_INSTALL_ASSETSDIR "${CMAKE_INSTALL_DATADIR}/tovanix/assets")

# The installed program finds its assets from its own folder, so a prefix chosen at install time
# (cmake --install --prefix, the package's /usr) works without rebuilding.
file(RELATIVE_PATH _tovanix_assets_from_bin "${CMAKE_INSTALL_FULL_BINDIR}"
     "${CMAKE_INSTALL_FULL_DATADIR}/tovanix/assets")
set_property(SOURCE "${CMAKE_SOURCE_DIR}/runtime/options.cpp" APPEND PROPERTY COMPILE_DEFINITIONS
             "TOVANIX_ASSETS_FROM_BIN=\"${_tovanix_assets_from_bin}\"")

if(TARGET tovanix)
    install(TARGETS tovanix RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
endif()
# The build's copy, which holds the game font and its licence beside the repository's assets.
install(DIRECTORY "${CMAKE_BINARY_DIR}/assets/" DESTINATION "${TOVANIX_INSTALL_ASSETSDIR}"
        PATTERN "README.md" EXCLUDE)
set(_tovanix_dist "${CMAKE_SOURCE_DIR}/dist/linux")
install(FILES "${_tovanix_dist}/${TOVANIX_APP_ID}.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${_tovanix_dist}/${TOVANIX_APP_ID}.svg"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")
install(FILES "${_tovanix_dist}/${TOVANIX_APP_ID}.metainfo.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")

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
                     "-DBINDIR=${CMAKE_INSTALL_BINDIR}"
                     "-DDATADIR=${CMAKE_INSTALL_DATADIR}"
                     "-DDESKTOP_FILE_VALIDATE=${TOVANIX_DESKTOP_FILE_VALIDATE}"
                     "-DAPPSTREAMCLI=${TOVANIX_APPSTREAMCLI}"
                     -P "${CMAKE_SOURCE_DIR}/tests/install/installed_tree.cmake")
    set_tests_properties(install.installed_tree_runs PROPERTIES LABELS install TIMEOUT 120)
endif()
