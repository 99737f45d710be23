# The AppStream screenshots (packaging/metainfo.xml.in), made by the game
# itself from a headless, offline run along packaging/screenshots.txt: the
# main screen, the contact book and a call, at the room's own size. They
# land in build/packaging/screenshots/, for the release to put at the
# addresses the metadata names. Made again when the game or its assets
# change.
set(TOYPHONE_SCREENSHOTS main:29 book:75 call:180)
set(_shots_dir ${CMAKE_BINARY_DIR}/packaging/screenshots)
set(_shot_args "")
set(_shot_files "")
foreach(_shot IN LISTS TOYPHONE_SCREENSHOTS)
  string(REPLACE ":" ";" _shot ${_shot})
  list(GET _shot 0 _name)
  list(GET _shot 1 _frame)
  list(APPEND _shot_args --screenshot ${_frame}:${_shots_dir}/${_name}.png)
  list(APPEND _shot_files ${_shots_dir}/${_name}.png)
endforeach()
add_custom_command(OUTPUT ${_shot_files}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${_shots_dir}
  COMMAND $<TARGET_FILE:toyphone> --headless --offline --seed 15 --frames 200
    --script ${CMAKE_SOURCE_DIR}/packaging/screenshots.txt ${_shot_args}
  DEPENDS toyphone toyphone_assets ${CMAKE_SOURCE_DIR}/packaging/screenshots.txt
  COMMENT "Making the AppStream screenshots"
  VERBATIM)
add_custom_target(toyphone_screenshots ALL DEPENDS ${_shot_files})
