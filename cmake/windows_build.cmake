# What a Windows build, cross-compiled here with cmake/mingw-w64.cmake,
# takes from this machine instead of building it (`make windows` sets all
# of it up; see scripts/windows/build.sh):
#   - nlohmann-json and CLI11, which are headers: the Debian packages'
#     folders, through a folder of links that holds only them (the whole
#     of /usr/include would put glibc's headers before mingw's);
#   - the asset folder, built by the native build, whose tools run only
#     here: TOYPHONE_NATIVE_BUILD names that build folder;
#   - the tests' local HTTP server, cpp-httplib, as a header only (without
#     OpenSSL, zlib or Brotli), from TOYPHONE_WINDOWS_PREFIX/include;
#   - Wine, which runs the test program for CTest and for the test
#     discovery (scripts/windows/wine-run.sh, with its prefix in the build).
set(TOYPHONE_NATIVE_BUILD "" CACHE PATH "The native build folder whose assets and icons the Windows build takes")
if(NOT EXISTS "${TOYPHONE_NATIVE_BUILD}/assets/manifest.json")
  message(FATAL_ERROR "A Windows build takes its assets from a native build: configure with "
                      "-DTOYPHONE_NATIVE_BUILD=<native build folder> holding assets/manifest.json (`make windows` does)")
endif()

set(_headers ${CMAKE_BINARY_DIR}/header_packages)
file(MAKE_DIRECTORY ${_headers})
foreach(_entry "nlohmann;nlohmann-json3-dev;nlohmann_json::nlohmann_json" "CLI;libcli11-dev;CLI11::CLI11")
  list(GET _entry 0 _dir)
  list(GET _entry 1 _package)
  list(GET _entry 2 _target)
  if(NOT IS_DIRECTORY /usr/include/${_dir})
    message(FATAL_ERROR "/usr/include/${_dir} is missing: install the Debian package ${_package}")
  endif()
  if(NOT EXISTS ${_headers}/${_dir})
    file(CREATE_LINK /usr/include/${_dir} ${_headers}/${_dir} SYMBOLIC)
  endif()
  add_library(${_target} INTERFACE IMPORTED)
  set_target_properties(${_target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${_headers})
endforeach()

# The asset folder, copied whole from the native build each time the game
# is built (the copy is cheap; a stale one would be worse).
set(TOYPHONE_ASSETS_OUT ${CMAKE_BINARY_DIR}/assets)
set(TOYPHONE_ICONS_OUT ${TOYPHONE_NATIVE_BUILD}/icons)
set(TOYPHONE_ASSET_WORK ${TOYPHONE_NATIVE_BUILD}/asset-pipeline)
add_custom_target(toyphone_assets ALL
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${TOYPHONE_ASSETS_OUT}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${TOYPHONE_NATIVE_BUILD}/assets ${TOYPHONE_ASSETS_OUT}
  COMMENT "Copying the assets of the native build"
  VERBATIM)

find_file(TOYPHONE_HTTPLIB_HEADER httplib.h REQUIRED)
get_filename_component(_httplib_dir ${TOYPHONE_HTTPLIB_HEADER} DIRECTORY)
add_library(toyphone_httplib INTERFACE)
target_include_directories(toyphone_httplib SYSTEM INTERFACE ${_httplib_dir})
target_link_libraries(toyphone_httplib INTERFACE ws2_32)

set(TOYPHONE_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_SOURCE_DIR}/scripts/windows/wine-run.sh ${TOYPHONE_WINE_PREFIX})
