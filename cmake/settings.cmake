# Build settings. Each is a cache variable (-DNAME=value at configure time)
# and is baked into a generated header; several can also be overridden at
# run time for development (see src/app/main.cpp).
set(TOYPHONE_BUILD_CONFIG "Default" CACHE STRING "Build configuration name (\"Amazon\" or \"Amazon_ads\" mark Amazon builds)")
configure_file(${CMAKE_SOURCE_DIR}/cmake/build_settings.h.in ${CMAKE_BINARY_DIR}/generated/build_settings.h @ONLY)
