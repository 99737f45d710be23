# Build settings. Each is a cache variable (-DNAME=value at configure time)
# and is baked into a generated header; several can also be overridden at
# run time for development (see src/platform/run_facts.cpp).
set(TOYPHONE_BUILD_CONFIG "Default" CACHE STRING "Build configuration name (\"Amazon\" or \"Amazon_ads\" mark Amazon builds)")
# The maker's store identifiers, for the grown-ups' "our apps" links. The
# defaults are placeholders; release builds set the real ones.
set(TOYPHONE_GOOGLE_PLAY_DEV_ID "0000000000000000000" CACHE STRING "The maker's developer id on Google Play (digits)")
set(TOYPHONE_APP_STORE_DEV_NAME "toy-maker" CACHE STRING "The maker's developer name as App Store developer links write it")
set(TOYPHONE_APP_STORE_DEV_ID "0000000000" CACHE STRING "The maker's developer id on the App Store (digits)")
# The maker's promotion server: the address every promotion request starts
# with, ending in "/". Empty by default: a build without the real address
# sends no request at all (not even a name lookup), as if it had no network.
set(TOYPHONE_PROMO_SERVER "" CACHE STRING "Base address of the promotion server, ending in /; empty: none")
# Build folders configured before keep the old placeholder in their cache, a
# name under the reserved .invalid domain that every start looked up.
if(TOYPHONE_PROMO_SERVER STREQUAL "http://promo.toyphone.invalid/")
  set_property(CACHE TOYPHONE_PROMO_SERVER PROPERTY VALUE "")
endif()
# The application id: the desktop entry's, metadata's and icon's names on
# Linux, and the game's package name in the phone stores.
set(TOYPHONE_APP_ID "com.zav.wobbertan" CACHE STRING "The application id: desktop entry, metadata and icon names")
configure_file(${CMAKE_SOURCE_DIR}/cmake/build_settings.h.in ${CMAKE_BINARY_DIR}/generated/build_settings.h @ONLY)
