# Installs the build into PREFIX and runs the installed program from there, headless and without
# TOVANIX_ASSETS, so it has to find the assets it installed from its own folder. Checks that the desktop
# entry, icon and metainfo are in their places and, when the validators are installed, valid.
# Run by ctest: cmake -DBUILD=... -DPREFIX=... -DAPP_ID=... -DASSETSDIR=... -DBINDIR=... -DDATADIR=...
#                     [-DDESKTOP_FILE_VALIDATE=...] [-DAPPSTREAMCLI=...] -P installed_tree.cmake
cmake_minimum_required(VERSION 3.25)

foreach(var BUILD PREFIX APP_ID ASSETSDIR BINDIR DATADIR)
    if(NOT DEFINED ${var} OR "${${var}}" STREQUAL "")
        message(FATAL_ERROR "installed_tree.cmake: ${var} is not set")
    endif()
endforeach()

file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${PREFIX}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cmake --install failed (${rc}):\n${out}\n${err}")
endif()

set(program "${PREFIX}/${BINDIR}/tovanix")
set(desktop "${PREFIX}/${DATADIR}/applications/${APP_ID}.desktop")
set(metainfo "${PREFIX}/${DATADIR}/metainfo/${APP_ID}.metainfo.xml")
foreach(file "${program}" "${PREFIX}/${ASSETSDIR}/layout/main.json" "${PREFIX}/${ASSETSDIR}/fonts/main.ttf"
             "${PREFIX}/${ASSETSDIR}/fonts/main-bold.ttf" "${desktop}" "${metainfo}"
             "${PREFIX}/${DATADIR}/icons/hicolor/scalable/apps/${APP_ID}.svg")
    if(NOT EXISTS "${file}")
        message(FATAL_ERROR "not installed: ${file}")
    endif()
endforeach()
if(EXISTS "${PREFIX}/${BINDIR}/assets")
    message(FATAL_ERROR "assets were installed beside the program, so the installed layout is not what runs")
endif()

# A working folder away from the build, so nothing is found by accident relative to it.
file(MAKE_DIRECTORY "${PREFIX}/data")
execute_process(COMMAND "${CMAKE_COMMAND}" -E env --unset=TOVANIX_ASSETS
                        SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
                        "${program}" --headless --frames 30 --mute --data-dir "${PREFIX}/data"
                WORKING_DIRECTORY "${PREFIX}/data"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the installed program failed (${rc}):\n${out}\n${err}")
endif()

if(DESKTOP_FILE_VALIDATE)
    execute_process(COMMAND "${DESKTOP_FILE_VALIDATE}" "${desktop}" RESULT_VARIABLE rc OUTPUT_VARIABLE out
                    ERROR_VARIABLE err)
    # It prints warnings and errors alike and exits 0 on warnings: any line is a fault.
    if(NOT rc EQUAL 0 OR NOT "${out}${err}" STREQUAL "")
        message(FATAL_ERROR "desktop-file-validate: ${out}${err}")
    endif()
else()
    message(STATUS "desktop-file-validate is not installed: the desktop entry is not validated")
endif()
if(APPSTREAMCLI)
    execute_process(COMMAND "${APPSTREAMCLI}" validate --no-net "${metainfo}" RESULT_VARIABLE rc
                    OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "appstreamcli validate:\n${out}${err}")
    endif()
else()
    message(STATUS "appstreamcli is not installed: the metainfo is not validated")
endif()
