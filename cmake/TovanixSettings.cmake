# Deployment settings: cache variables compiled into ${CMAKE_BINARY_DIR}/generated/tovanix_settings_defaults.h.
# At run time each can still be overridden with the environment variable TOVANIX_<NAME>.

set(ANALYTICSID "UA-00000000-0" CACHE STRING "Analytics property id")
set(PUSHAPPID "00000000-0000-0000-0000-000000000000" CACHE STRING "Push service application id")
set(PUSHSENDERID "000000000000" CACHE STRING "Push service sender id")
set(PACKAGEID "com.tovanix.bakery" CACHE STRING "Application package id")
set(PROMOHOST "" CACHE STRING "Base address of the promotion feeds (https; empty: none)")
set(SITEHOST "" CACHE STRING "Base address of the game's web site (https; empty: none)")
set(ID "tovanix" CACHE STRING "Game id used by the services")
set(BANNERAD "test-banner" CACHE STRING "Banner advert unit id")
set(INTERSTITIALAD "test-interstitial" CACHE STRING "Full-screen advert unit id")
# A desktop has no store app to take a store-scheme address: rating opens this web page instead, and
# without one the game does not ask for a rating at all.
set(STOREPAGE "" CACHE STRING "Web address of the game's page in a store (empty: no rate button)")

# Build trees configured before the server settings defaulted to empty still hold the old built-in addresses
# in their cache; those were never a deployment's choice.
if(PROMOHOST STREQUAL "http://127.0.0.1:8765")
    set(PROMOHOST "" CACHE STRING "Base address of the promotion feeds (https; empty: none)" FORCE)
endif()
if(SITEHOST STREQUAL "https://tovanix.example")
    set(SITEHOST "" CACHE STRING "Base address of the game's web site (https; empty: none)" FORCE)
endif()

set(TOVANIX_SETTING_NAMES ANALYTICSID PUSHAPPID PUSHSENDERID PACKAGEID PROMOHOST SITEHOST ID BANNERAD INTERSTITIALAD STOREPAGE)

# Values land inside C string literals: escape them so a quote or backslash in a cache value
# can neither break the build nor smuggle code into the header.
function(tovanix_c_escape out value)
    string(REPLACE "\\" "\\\\" value "${value}")
    string(REPLACE "\"" "\\\"" value "${value}")
    string(REPLACE "\n" "\\n" value "${value}")
    string(REPLACE "\r" "\\r" value "${value}")
    string(REPLACE "\t" "\\t" value "${value}")
    # Keeps "??x" from being read as a trigraph by older dialects.
    string(REPLACE "?" "\\?" value "${value}")
    set(${out} "${value}" PARENT_SCOPE)
endfunction()

foreach(name IN LISTS TOVANIX_SETTING_NAMES)
    tovanix_c_escape(${name}_ESC "${${name}}")
endforeach()
tovanix_c_escape(TOVANIX_VERSION_ESC "${PROJECT_VERSION}")

set(TOVANIX_GENERATED_DIR "${CMAKE_BINARY_DIR}/generated")
configure_file("${CMAKE_CURRENT_LIST_DIR}/settings_defaults.h.in"
               "${TOVANIX_GENERATED_DIR}/tovanix_settings_defaults.h" @ONLY)
