# The web edition, built with Debian's emscripten (`make web`; see
# scripts/web/build.sh): the game as WebAssembly, with the page, its
# script, the web app manifest, the icons and the service worker, all in
# the build folder's web/ (what a static server serves).
#
# What it takes from elsewhere:
#   - SDL2, SDL2_image, SDL2_mixer, FreeType and SDL2_ttf, built from
#     Debian's sources as static libraries into TOYPHONE_WEB_PREFIX
#     (scripts/web/build-deps.sh). They are linked by path: naming them as
#     -lSDL2 would make emscripten reach for its own ports;
#   - nlohmann-json and CLI11, which are headers, from this machine's
#     packages;
#   - the asset folder and icons of a native build (TOYPHONE_NATIVE_BUILD),
#     whose tools run only here.
set(TOYPHONE_WEB_PREFIX "" CACHE PATH "Where scripts/web/build-deps.sh built the web libraries")
set(TOYPHONE_NATIVE_BUILD "" CACHE PATH "The native build folder whose assets and icons the web build takes")
if(NOT EXISTS "${TOYPHONE_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "The web build links the libraries of scripts/web/build-deps.sh: configure with "
                      "-DTOYPHONE_WEB_PREFIX=<deps>/prefix (`make web` does)")
endif()
if(NOT EXISTS "${TOYPHONE_NATIVE_BUILD}/assets/manifest.json")
  message(FATAL_ERROR "A web build takes its assets from a native build: configure with "
                      "-DTOYPHONE_NATIVE_BUILD=<native build folder> holding assets/manifest.json (`make web` does)")
endif()

# Header packages through a folder of links that holds only them (the whole
# of /usr/include would put glibc's headers before emscripten's).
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

# The libraries, each an imported target of its .a file. SDL2_ttf needs
# FreeType after it.
set(_lib ${TOYPHONE_WEB_PREFIX}/lib)
foreach(_entry "SDL2::SDL2;libSDL2.a" "SDL2_image::SDL2_image;libSDL2_image.a" "SDL2_mixer::SDL2_mixer;libSDL2_mixer.a"
               "toyphone_freetype;libfreetype.a" "SDL2_ttf::SDL2_ttf;libSDL2_ttf.a")
  list(GET _entry 0 _target)
  list(GET _entry 1 _file)
  add_library(${_target} STATIC IMPORTED)
  set_target_properties(${_target} PROPERTIES IMPORTED_LOCATION ${_lib}/${_file}
    INTERFACE_INCLUDE_DIRECTORIES "${TOYPHONE_WEB_PREFIX}/include/SDL2;${TOYPHONE_WEB_PREFIX}/include")
endforeach()
set_target_properties(SDL2_ttf::SDL2_ttf PROPERTIES INTERFACE_LINK_LIBRARIES toyphone_freetype)
foreach(_target SDL2_image::SDL2_image SDL2_mixer::SDL2_mixer SDL2_ttf::SDL2_ttf)
  set_property(TARGET ${_target} APPEND PROPERTY INTERFACE_LINK_LIBRARIES SDL2::SDL2)
endforeach()

# C++ exceptions are caught (the game's JSON reading and its trace rely on
# it); emscripten leaves them off unless told.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

include(cmake/settings.cmake)
include(cmake/folder_targets.cmake)
include(cmake/game_libraries.cmake)

# The platform's adapters, all but libcurl's client and the desktop's
# services built on it: the browser has its own network.
set(_platform ${CMAKE_SOURCE_DIR}/src/platform)
file(GLOB _platform_sources CONFIGURE_DEPENDS ${_platform}/*.cpp)
list(REMOVE_ITEM _platform_sources ${_platform}/curl_http.cpp ${_platform}/curl_library.cpp
  ${_platform}/desktop_services.cpp ${_platform}/sdl_system_services.cpp)
# Linux's own: the headless program's libpng decoding and its opening of
# the part that draws.
list(REMOVE_ITEM _platform_sources ${_platform}/png_library.cpp ${_platform}/png_picture_decoding.cpp
  ${_platform}/display_program.cpp)
add_library(toyphone_platform STATIC ${_platform_sources})
set(_root ${CMAKE_BINARY_DIR}/include_roots/platform)
file(MAKE_DIRECTORY ${_root})
if(NOT EXISTS ${_root}/platform)
  file(CREATE_LINK ${_platform} ${_root}/platform SYMBOLIC)
endif()
target_include_directories(toyphone_platform PUBLIC ${_root})
target_link_libraries(toyphone_platform PUBLIC toyphone_engine
  SDL2::SDL2 SDL2_image::SDL2_image SDL2_mixer::SDL2_mixer SDL2_ttf::SDL2_ttf CLI11::CLI11)

# The browser's own adapters: its network (fetch), its storage (IndexedDB),
# its services for the game and the frame loop on its animation frames.
toyphone_folder_library(platform/web NAME web DEPENDS toyphone_platform)

include(cmake/web_page.cmake)

include(CTest)
if(BUILD_TESTING)
  include(cmake/web_tests.cmake)
endif()
