# The web edition's files in ${TOYPHONE_WEB_OUT}: the game (toyphone.js,
# its .wasm and its assets in toyphone.data), the page (packaging/web/),
# the icons and the service worker, whose list of files and version are
# written in once everything else is there (cmake/web_service_worker.cmake).
set(TOYPHONE_WEB_OUT ${CMAKE_BINARY_DIR}/web)
file(MAKE_DIRECTORY ${TOYPHONE_WEB_OUT})
set(_native_assets ${TOYPHONE_NATIVE_BUILD}/assets)
file(GLOB_RECURSE _asset_files CONFIGURE_DEPENDS ${_native_assets}/*)

add_executable(toyphone ${CMAKE_SOURCE_DIR}/src/app/web_main.cpp)
target_link_libraries(toyphone PRIVATE toyphone_game toyphone_web)
set_target_properties(toyphone PROPERTIES OUTPUT_NAME toyphone SUFFIX .js
  RUNTIME_OUTPUT_DIRECTORY ${TOYPHONE_WEB_OUT})
set(_library ${CMAKE_SOURCE_DIR}/src/platform/web/browser.js)
set_property(TARGET toyphone APPEND PROPERTY LINK_DEPENDS ${_library} ${_asset_files})
target_link_options(toyphone PRIVATE
  --js-library ${_library}
  -lidbfs.js
  # The assets are one package the page loads before the game starts, at
  # /assets of the game's file system.
  "SHELL:--preload-file ${_native_assets}@/assets"
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=67108864
  -sENVIRONMENT=web
  -sFORCE_FILESYSTEM=1
  "-sEXPORTED_RUNTIME_METHODS=['FS']"
  "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free','_toyphone_fetch_done','_toyphone_press_back']")

set(_page_files index.html page.js page.css manifest.webmanifest)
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
add_custom_target(toyphone_web_page ALL DEPENDS ${_page_outputs})

add_custom_command(OUTPUT ${TOYPHONE_WEB_OUT}/sw.js
  COMMAND ${CMAKE_COMMAND} -DWEB=${TOYPHONE_WEB_OUT} -DTEMPLATE=${CMAKE_SOURCE_DIR}/packaging/web/sw.js.in
    -P ${CMAKE_SOURCE_DIR}/cmake/web_service_worker.cmake
  DEPENDS toyphone toyphone_web_page ${_page_outputs} ${CMAKE_SOURCE_DIR}/packaging/web/sw.js.in
    ${CMAKE_SOURCE_DIR}/cmake/web_service_worker.cmake $<TARGET_FILE:toyphone>
  COMMENT "Writing the service worker's list of files"
  VERBATIM)
add_custom_target(toyphone_web_service_worker ALL DEPENDS ${TOYPHONE_WEB_OUT}/sw.js)
