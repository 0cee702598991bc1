# The browser tests (label web): node scripts in tests/web/ driving Debian's Chromium over the site that
# ./dev.sh web builds, plus the desktop's whole-level test played in the browser through a bridge that speaks
# the automation protocol on pipes, and the download's size. Included from TovanixTests.cmake when
# TOVANIX_WEB_TESTS is on; ./dev.sh test builds the site and the npm modules first.
set(TOVANIX_WEB_SITE_DIR "${CMAKE_SOURCE_DIR}/build-web/site" CACHE PATH "the built web site the browser tests open")
set(TOVANIX_WEB_NPM_DIR "${CMAKE_SOURCE_DIR}/build-web/npm" CACHE PATH "where npm ci put the browser tests' modules")

find_program(TOVANIX_NODE node REQUIRED)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(_web_env "TOVANIX_WEB_SITE=${TOVANIX_WEB_SITE_DIR}" "TOVANIX_WEB_NPM=${TOVANIX_WEB_NPM_DIR}")

file(GLOB _web_tests CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/web/*_test.mjs")
list(SORT _web_tests)
foreach(script IN LISTS _web_tests)
    get_filename_component(stem "${script}" NAME_WE)
    string(REGEX REPLACE "_test$" "" stem "${stem}")
    add_test(NAME "web.${stem}" COMMAND "${TOVANIX_NODE}" "${script}")
    # Each test runs its own Chromium: two cores' worth of SwiftShader.
    set_tests_properties("web.${stem}" PROPERTIES LABELS web TIMEOUT 600 PROCESSORS 2 ENVIRONMENT "${_web_env}")
endforeach()

add_test(NAME web.site_size COMMAND "${Python3_EXECUTABLE}" "${CMAKE_SOURCE_DIR}/tests/web/site_size.py"
                                    "${TOVANIX_WEB_SITE_DIR}")
set_tests_properties(web.site_size PROPERTIES LABELS web)

# The desktop's whole-level test, played in the browser: its game binary is the bridge, one recipe.
add_test(NAME web.whole_level COMMAND test_e2e --gtest_filter=WholeLevel.*)
set_tests_properties(web.whole_level PROPERTIES LABELS web TIMEOUT 900 PROCESSORS 2 ENVIRONMENT
    "${_web_env};TOVANIX_BIN=${CMAKE_SOURCE_DIR}/tests/web/browser_game.mjs;TOVANIX_E2E_RECIPES=1;TOVANIX_ASSETS=${CMAKE_BINARY_DIR}/assets")
