# Installs the build into PREFIX and runs the installed program from there, headless and without
# TOVANIX_ASSETS, so it has to find the assets it installed from its own folder. Checks that the desktop
# entry, icon, metainfo, copyright, changelog and manual page are in their places, that the compressed ones
# are reproducible, that the manual page and changelog keep up with the program, that a release install is
# stripped and, when the validators are installed, that the desktop entry and metainfo are valid.
# Run by ctest: cmake -DBUILD=... -DPREFIX=... -DAPP_ID=... -DASSETSDIR=... -DBINDIR=... -DDATADIR=...
#                     -DDOCDIR=... -DMANDIR=... -DVERSION=... -DGZIP=... [-DBUILD_TYPE=...] [-DREADELF=...]
#                     [-DDESKTOP_FILE_VALIDATE=...] [-DAPPSTREAMCLI=...] -P installed_tree.cmake
cmake_minimum_required(VERSION 3.25)

foreach(var BUILD PREFIX APP_ID ASSETSDIR BINDIR DATADIR DOCDIR MANDIR VERSION GZIP)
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
set(changelog "${PREFIX}/${DOCDIR}/changelog.gz")
set(manpage "${PREFIX}/${MANDIR}/man6/tovanix.6.gz")
foreach(file "${program}" "${PREFIX}/${ASSETSDIR}/layout/main.json" "${PREFIX}/${ASSETSDIR}/fonts/main.ttf"
             "${PREFIX}/${ASSETSDIR}/fonts/main-bold.ttf" "${PREFIX}/${ASSETSDIR}/fonts/main-LICENSE.txt"
             "${desktop}" "${metainfo}" "${PREFIX}/${DATADIR}/icons/hicolor/scalable/apps/${APP_ID}.svg"
             "${PREFIX}/${DOCDIR}/copyright" "${changelog}" "${manpage}")
    if(NOT EXISTS "${file}")
        message(FATAL_ERROR "not installed: ${file}")
    endif()
endforeach()
if(EXISTS "${PREFIX}/${BINDIR}/assets")
    message(FATAL_ERROR "assets were installed beside the program, so the installed layout is not what runs")
endif()

# gzip -n: no name and a zero time in the header (flags byte 00, then four zero bytes), so two builds of the
# same sources give the same package.
foreach(file "${changelog}" "${manpage}")
    file(READ "${file}" header LIMIT 8 HEX)
    if(NOT header STREQUAL "1f8b080000000000")
        message(FATAL_ERROR "${file} is not gzip -n output (header ${header}): it records a name or a time")
    endif()
endforeach()
execute_process(COMMAND "${GZIP}" -dc "${changelog}" RESULT_VARIABLE rc OUTPUT_VARIABLE changes ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT changes MATCHES "^tovanix \\(${VERSION}\\) ")
    string(REGEX REPLACE "\n.*" "" first "${changes}")
    message(FATAL_ERROR "the changelog's newest entry is not version ${VERSION}: '${first}' ${err}")
endif()
file(READ "${metainfo}" meta)
if(NOT meta MATCHES "<release version=\"${VERSION}\" date=\"[0-9]+-[0-9]+-[0-9]+\"")
    message(FATAL_ERROR "the metainfo has no dated release ${VERSION}")
endif()

# Every option the program lists is in the manual page, where troff writes each - as \-.
execute_process(COMMAND "${program}" --help RESULT_VARIABLE rc OUTPUT_VARIABLE help ERROR_VARIABLE err)
execute_process(COMMAND "${GZIP}" -dc "${manpage}" OUTPUT_VARIABLE man)
string(REGEX MATCHALL "  --[a-z-]+" options "${help}")
if(NOT rc EQUAL 0 OR options STREQUAL "")
    message(FATAL_ERROR "the installed program's --help failed (${rc}): ${help}${err}")
endif()
foreach(option IN LISTS options)
    string(STRIP "${option}" option)
    string(REPLACE "-" "\\-" troff "${option}")
    string(FIND "${man}" "${troff}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "the manual page does not describe ${option}")
    endif()
endforeach()

# A release install is stripped: no symbol table left.
if(BUILD_TYPE MATCHES "^(Release|MinSizeRel)$" AND READELF)
    execute_process(COMMAND "${READELF}" -S --wide "${program}" RESULT_VARIABLE rc OUTPUT_VARIABLE sections)
    if(NOT rc EQUAL 0 OR sections MATCHES "[ \t]\\.symtab[ \t]")
        message(FATAL_ERROR "the installed ${BUILD_TYPE} program is not stripped (readelf ${rc})")
    endif()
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
    # Pedantic hints and infos leave the exit status at 0, so the output is read too. --no-net: the site's
    # addresses are placeholders that do not resolve.
    execute_process(COMMAND "${APPSTREAMCLI}" validate --pedantic --no-net "${metainfo}" RESULT_VARIABLE rc
                    OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT rc EQUAL 0 OR "${out}${err}" MATCHES "(^|\n)[EWIP]: ")
        message(FATAL_ERROR "appstreamcli validate:\n${out}${err}")
    endif()
else()
    message(STATUS "appstreamcli is not installed: the metainfo is not validated")
endif()
