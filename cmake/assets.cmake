# Builds the game's asset folder next to the executable.
# For now only the manifest is copied; pictures the manifest has no file for
# are drawn as placeholders at run time.
set(TOYPHONE_ASSETS_OUT ${CMAKE_BINARY_DIR}/assets)
add_custom_command(
  OUTPUT ${TOYPHONE_ASSETS_OUT}/manifest.json
  COMMAND ${CMAKE_COMMAND} -E make_directory ${TOYPHONE_ASSETS_OUT}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/assets/manifest.json ${TOYPHONE_ASSETS_OUT}/manifest.json
  DEPENDS ${CMAKE_SOURCE_DIR}/assets/manifest.json
  COMMENT "Copying the asset manifest")
add_custom_target(toyphone_assets ALL DEPENDS ${TOYPHONE_ASSETS_OUT}/manifest.json)
