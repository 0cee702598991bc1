# Test executables: one per folder under tests/ (tests/runtime -> test_runtime, tests/end-to-end -> test_e2e,
# tests/<dir> -> test_<dir>). tests/support/ holds shared helpers, linked into every test executable.
# tests/fuzz/ holds fuzz targets, which ctest does not run.

find_package(GTest REQUIRED)
include(GoogleTest)

file(GLOB_RECURSE _tovanix_test_sources RELATIVE "${CMAKE_SOURCE_DIR}/tests" CONFIGURE_DEPENDS
     "${CMAKE_SOURCE_DIR}/tests/*.cpp")
list(SORT _tovanix_test_sources)

set(_tovanix_test_dirs "")
set(_tovanix_support_sources "")
foreach(rel IN LISTS _tovanix_test_sources)
    if(NOT rel MATCHES "/")
        message(WARNING "tests/${rel} is outside any test folder and is not built; move it to tests/<folder>/")
        continue()
    endif()
    string(REGEX REPLACE "/.*$" "" dir "${rel}")
    if(dir STREQUAL "support")
        list(APPEND _tovanix_support_sources "${CMAKE_SOURCE_DIR}/tests/${rel}")
    elseif(NOT dir STREQUAL "fuzz")
        list(APPEND _tovanix_test_dirs "${dir}")
        list(APPEND _tovanix_sources_${dir} "${CMAKE_SOURCE_DIR}/tests/${rel}")
    endif()
endforeach()
list(REMOVE_DUPLICATES _tovanix_test_dirs)

if(_tovanix_support_sources)
    add_library(tovanix_test_support STATIC ${_tovanix_support_sources})
    target_link_libraries(tovanix_test_support PUBLIC tovanix_game tovanix_runtime GTest::gtest)
    target_compile_definitions(tovanix_test_support PUBLIC
        TOVANIX_SOURCE_DIR="${CMAKE_SOURCE_DIR}" TOVANIX_BINARY_DIR="${CMAKE_BINARY_DIR}")
endif()

# What every test sees in its environment. gtest_discover_tests splits a list given in its PROPERTIES into
# separate arguments, so a multi-variable ENVIRONMENT cannot go through it; instead a small ctest script,
# read right after the discovered tests, sets it on each of them.
set(_tovanix_test_env
    "SDL_VIDEODRIVER=offscreen"
    "SDL_AUDIODRIVER=dummy"
    "TOVANIX_ASSETS=${CMAKE_BINARY_DIR}/assets")
if(TARGET tovanix)
    list(APPEND _tovanix_test_env "TOVANIX_BIN=$<TARGET_FILE:tovanix>")
endif()
# Sanitizer builds: tests/sanitizer/keep_libraries_loaded.c keeps the OpenGL driver loaded to the end, so
# LeakSanitizer does not take what it held for leaks. The shim itself is built without the sanitizers, and
# coming before the sanitizer runtime in the load order is then allowed. Child processes inherit both.
if(TOVANIX_SANITIZE)
    add_library(tovanix_keep_loaded SHARED "${CMAKE_SOURCE_DIR}/tests/sanitizer/keep_libraries_loaded.c")
    set_target_properties(tovanix_keep_loaded PROPERTIES COMPILE_OPTIONS "" LINK_OPTIONS "")
    list(APPEND _tovanix_test_env "LD_PRELOAD=$<TARGET_FILE:tovanix_keep_loaded>" "ASAN_OPTIONS=verify_asan_link_order=0")
    # glibc places the thread-local storage of a library opened later (the OpenGL driver's) in the spare room of
    # the static block when it fits; the leak checker of g++ 12 then reads a wrong range for it in the main
    # thread and crashes at exit ("Tracer caught signal 11") after a test that passed. Without that spare room
    # such storage is allocated the ordinary way, which the checker follows.
    list(APPEND _tovanix_test_env "GLIBC_TUNABLES=glibc.rtld.optional_static_tls=0")
endif()

foreach(dir IN LISTS _tovanix_test_dirs)
    if(dir STREQUAL "end-to-end")
        set(name test_e2e)
    else()
        string(MAKE_C_IDENTIFIER "test_${dir}" name)
    endif()
    add_executable(${name} ${_tovanix_sources_${dir}})
    target_link_libraries(${name} PRIVATE tovanix_game tovanix_runtime GTest::gtest_main)
    if(TARGET GTest::gmock)
        target_link_libraries(${name} PRIVATE GTest::gmock)
    endif()
    if(TARGET tovanix_test_support)
        target_link_libraries(${name} PRIVATE tovanix_test_support)
    endif()
    target_compile_definitions(${name} PRIVATE
        TOVANIX_SOURCE_DIR="${CMAKE_SOURCE_DIR}" TOVANIX_BINARY_DIR="${CMAKE_BINARY_DIR}")
    add_dependencies(${name} tovanix_assets)
    if(TARGET tovanix)
        add_dependencies(${name} tovanix)
    endif()

    gtest_discover_tests(${name}
        TEST_PREFIX "${dir}."
        TEST_LIST ${name}_TESTS
        DISCOVERY_TIMEOUT 60
        DISCOVERY_MODE PRE_TEST
        WORKING_DIRECTORY "${CMAKE_BINARY_DIR}"
        PROPERTIES
            LABELS "${dir}"
            TIMEOUT 300)
    set(_env_script "${CMAKE_BINARY_DIR}/${name}_environment.cmake")
    file(GENERATE OUTPUT "${_env_script}" CONTENT
        "if(${name}_TESTS)\n  set_tests_properties(\${${name}_TESTS} PROPERTIES ENVIRONMENT [==[${_tovanix_test_env}]==])\nendif()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${_env_script}")
endforeach()

# The single-threaded path a browser build takes: the worker pools run inline with TOVANIX_THREADS=0. The
# parts of the suite that lean on them run again that way (art and pictures, sounds, layout loading, the
# web, start-up and a whole level in the real binary, which inherits the variable).
set(_tovanix_no_threads
    "test_runtime|ArtFrames.*:ArtStrips.*:AtlasPages.*:AtlasPageAhead.*:ArtBuckets.*:RenderTest.*:OpeningArt.*:BigPicture.*:PictureBounds.*:PictureTest.*:WebTest.*:AnalyticsCollector.*:DeferredSound.*:LayoutLoader.*:InlineWorkers.*:WindowRun.*"
    "test_sound|*"
    "test_app|HostTest.*:StartupTest.*:StartupRestart.*"
    "test_e2e|WholeLevel.*:NoDisplay.*:DemoAutomation.*")
foreach(entry IN LISTS _tovanix_no_threads)
    string(REPLACE "|" ";" entry "${entry}")
    list(GET entry 0 exe)
    list(GET entry 1 filter)
    if(NOT TARGET ${exe})
        continue()
    endif()
    add_test(NAME "no-threads.${exe}" COMMAND ${exe} "--gtest_filter=${filter}" WORKING_DIRECTORY "${CMAKE_BINARY_DIR}")
    set_tests_properties("no-threads.${exe}" PROPERTIES
        ENVIRONMENT "${_tovanix_test_env};TOVANIX_THREADS=0" LABELS no-threads TIMEOUT 300)
endforeach()

if(NOT _tovanix_test_dirs)
    message(WARNING "TOVANIX_TESTS is ON but tests/ has no test sources yet")
endif()

option(TOVANIX_WEB_TESTS "also run the browser tests over build-web/site (./dev.sh test builds it)" OFF)
if(TOVANIX_WEB_TESTS)
    include(TovanixWebTests)
endif()
