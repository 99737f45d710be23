# The web edition's files in ${TOYPHONE_WEB_OUT}: the game (toyphone.js,
# its .wasm and its assets' packages), the page (packaging/web/),
# the icons and the service worker, whose list of files and version are
# written in once everything else is there (cmake/web_service_worker.cmake).
set(TOYPHONE_WEB_OUT ${CMAKE_BINARY_DIR}/web)
file(MAKE_DIRECTORY ${TOYPHONE_WEB_OUT})
set(_native_assets ${TOYPHONE_NATIVE_BUILD}/assets)
file(GLOB_RECURSE _asset_files CONFIGURE_DEPENDS ${_native_assets}/*)
# The assets come in packages (scripts/web/stage-assets.sh sorts them),
# each at its place in /assets of the game's file system. Before the game
# starts the page loads what its first screen needs: the game's own
# (toyphone.data: fonts, texts and the sounds the first screen plays at
# once), the first screen's pictures of one size (pictures-1x or
# pictures-2x, the one the screen needs) and those of the browser's
# language (toyphone-LANG-1x or -2x; without them the game shows the
# English ones). Behind the first frame it loads the rest, one package after
# the other: near-1x or near-2x (the pictures the first taps bring up),
# later-sounds, later-1x or later-2x, and toyphone-LANG-later-1x or -2x.
file(GLOB _language_dirs LIST_DIRECTORIES true ${_native_assets}/sprites/*)
set(TOYPHONE_WEB_LANGUAGES)
foreach(_dir IN LISTS _language_dirs)
  get_filename_component(_code ${_dir} NAME)
  if(IS_DIRECTORY ${_dir} AND _code MATCHES "^[a-z][a-z][a-z]?$")
    list(APPEND TOYPHONE_WEB_LANGUAGES ${_code})
  endif()
endforeach()

# The first screen's pictures and those its first taps bring up, found by
# running the native game on assets without any (scripts/web/first-screen.sh).
set(_first_screen ${CMAKE_BINARY_DIR}/first-screen.txt)
set(_near_screens ${CMAKE_BINARY_DIR}/near-screens.txt)
add_custom_command(OUTPUT ${_first_screen} ${_near_screens}
  COMMAND ${CMAKE_SOURCE_DIR}/scripts/web/first-screen.sh ${TOYPHONE_NATIVE_BUILD}/toyphone ${_native_assets}
    ${_first_screen} ${_near_screens}
  DEPENDS ${_asset_files} ${TOYPHONE_NATIVE_BUILD}/toyphone ${CMAKE_SOURCE_DIR}/scripts/web/first-screen.sh
  COMMENT "Finding the pictures of the game's first screen"
  VERBATIM)

set(_stage ${CMAKE_BINARY_DIR}/web-assets)
add_custom_command(OUTPUT ${_stage}.stamp
  COMMAND ${CMAKE_SOURCE_DIR}/scripts/web/stage-assets.sh ${_native_assets} ${_first_screen} ${_near_screens} ${_stage}
  COMMAND ${CMAKE_COMMAND} -E touch ${_stage}.stamp
  DEPENDS ${_asset_files} ${_first_screen} ${_near_screens} ${CMAKE_SOURCE_DIR}/scripts/web/stage-assets.sh
  COMMENT "Sorting the assets into the web edition's packages"
  VERBATIM)

set(_packager ${EMSCRIPTEN_ROOT_PATH}/tools/file_packager.py)
if(NOT EXISTS ${_packager})
  set(_packager /usr/share/emscripten/tools/file_packager.py)
endif()
find_package(Python3 REQUIRED COMPONENTS Interpreter)
# Each entry: the package's name, its folder in the stage, where it goes.
set(_packages "toyphone.data|game|/assets" "pictures-1x|1x|/assets/sprites/1x" "pictures-2x|2x|/assets/sprites"
  "near-1x|near-1x|/assets/sprites/1x" "near-2x|near-2x|/assets/sprites"
  "later-sounds|later-sounds|/assets" "later-1x|later-1x|/assets/sprites/1x" "later-2x|later-2x|/assets/sprites")
foreach(_code IN LISTS TOYPHONE_WEB_LANGUAGES)
  list(APPEND _packages "toyphone-${_code}-1x|${_code}-1x|/assets/sprites/${_code}/1x"
    "toyphone-${_code}-2x|${_code}-2x|/assets/sprites/${_code}"
    "toyphone-${_code}-later-1x|${_code}-later-1x|/assets/sprites/${_code}/1x"
    "toyphone-${_code}-later-2x|${_code}-later-2x|/assets/sprites/${_code}")
endforeach()
set(_package_outputs)
foreach(_entry IN LISTS _packages)
  string(REPLACE "|" ";" _entry "${_entry}")
  list(GET _entry 0 _name)
  list(GET _entry 1 _from)
  list(GET _entry 2 _to)
  # toyphone.data is the game's own, its script toyphone.data.js.
  string(REGEX REPLACE "\\.data$" "" _base ${_name})
  set(_data ${TOYPHONE_WEB_OUT}/${_base}.data)
  set(_js ${TOYPHONE_WEB_OUT}/${_name}.js)
  add_custom_command(OUTPUT ${_data} ${_js}
    COMMAND ${Python3_EXECUTABLE} ${_packager} ${_data} --preload ${_stage}/${_from}@${_to}
      --js-output=${_js} --no-node
    DEPENDS ${_stage}.stamp
    COMMENT "Packing ${_name}"
    VERBATIM)
  list(APPEND _package_outputs ${_data} ${_js})
endforeach()
add_custom_target(toyphone_web_packages ALL DEPENDS ${_package_outputs})

add_executable(toyphone ${CMAKE_SOURCE_DIR}/src/app/web_main.cpp)
target_link_libraries(toyphone PRIVATE toyphone_game toyphone_web)
set_target_properties(toyphone PROPERTIES OUTPUT_NAME toyphone SUFFIX .js
  RUNTIME_OUTPUT_DIRECTORY ${TOYPHONE_WEB_OUT})
set(_library ${CMAKE_SOURCE_DIR}/src/platform/web/browser.js)
set_property(TARGET toyphone APPEND PROPERTY LINK_DEPENDS ${_library})
target_link_options(toyphone PRIVATE
  --js-library ${_library}
  -lidbfs.js
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=67108864
  -sENVIRONMENT=web
  -sFORCE_FILESYSTEM=1
  "-sEXPORTED_RUNTIME_METHODS=['FS']"
  "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free','_toyphone_fetch_done','_toyphone_press_back','_toyphone_assets_arrived']")

# page.js learns which languages have a package.
string(REPLACE ";" "', '" _languages "${TOYPHONE_WEB_LANGUAGES}")
if(_languages)
  set(_languages "'${_languages}'")
endif()
set(TOYPHONE_WEB_LANGUAGE_LIST "${_languages}")
configure_file(${CMAKE_SOURCE_DIR}/packaging/web/page.js.in ${CMAKE_BINARY_DIR}/page.js @ONLY)
add_custom_command(OUTPUT ${TOYPHONE_WEB_OUT}/page.js
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_BINARY_DIR}/page.js ${TOYPHONE_WEB_OUT}/page.js
  DEPENDS ${CMAKE_BINARY_DIR}/page.js
  VERBATIM)

set(_page_files index.html page.css manifest.webmanifest)
set(_page_outputs)
foreach(_f IN LISTS _page_files)
  add_custom_command(OUTPUT ${TOYPHONE_WEB_OUT}/${_f}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/packaging/web/${_f} ${TOYPHONE_WEB_OUT}/${_f}
    DEPENDS ${CMAKE_SOURCE_DIR}/packaging/web/${_f}
    VERBATIM)
  list(APPEND _page_outputs ${TOYPHONE_WEB_OUT}/${_f})
endforeach()
set(_icons ${TOYPHONE_NATIVE_BUILD}/icons)
foreach(_entry "128x128.png;icon-128.png" "256x256.png;icon-256.png" "512x512.png;icon-512.png" "scalable.svg;icon.svg")
  list(GET _entry 0 _from)
  list(GET _entry 1 _to)
  add_custom_command(OUTPUT ${TOYPHONE_WEB_OUT}/icons/${_to}
    COMMAND ${CMAKE_COMMAND} -E copy ${_icons}/${_from} ${TOYPHONE_WEB_OUT}/icons/${_to}
    DEPENDS ${_icons}/${_from}
    VERBATIM)
  list(APPEND _page_outputs ${TOYPHONE_WEB_OUT}/icons/${_to})
endforeach()
list(APPEND _page_outputs ${TOYPHONE_WEB_OUT}/page.js)
add_custom_target(toyphone_web_page ALL DEPENDS ${_page_outputs})

add_custom_command(OUTPUT ${TOYPHONE_WEB_OUT}/sw.js
  COMMAND ${CMAKE_COMMAND} -DWEB=${TOYPHONE_WEB_OUT} -DTEMPLATE=${CMAKE_SOURCE_DIR}/packaging/web/sw.js.in
    -P ${CMAKE_SOURCE_DIR}/cmake/web_service_worker.cmake
  DEPENDS toyphone toyphone_web_page toyphone_web_packages ${_page_outputs} ${_package_outputs}
    ${CMAKE_SOURCE_DIR}/packaging/web/sw.js.in
    ${CMAKE_SOURCE_DIR}/cmake/web_service_worker.cmake $<TARGET_FILE:toyphone>
  COMMENT "Writing the service worker's list of files"
  VERBATIM)
add_custom_target(toyphone_web_service_worker ALL DEPENDS ${TOYPHONE_WEB_OUT}/sw.js)
