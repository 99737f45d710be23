# The game's icon for desktops, drawn from the same composed SVG as the
# window icon (the sprite spr_icon): a PNG for each of the usual hicolor
# sizes and the SVG itself for the scalable one. They are kept out of the
# runtime asset folder, under ${TOYPHONE_ICONS_OUT}, since only an install
# uses them; cmake/install.cmake names them after the application id.

set(TOYPHONE_ICONS_OUT ${CMAKE_BINARY_DIR}/icons)
set(TOYPHONE_ICON_SIZES 16 24 32 48 64 128 256 512)
set(_icon_svg ${_work}/svg/spr_icon.svg)
file(MAKE_DIRECTORY ${TOYPHONE_ICONS_OUT})

foreach(_size IN LISTS TOYPHONE_ICON_SIZES)
  set(_png ${TOYPHONE_ICONS_OUT}/${_size}x${_size}.png)
  add_custom_command(OUTPUT ${_png}
    COMMAND ${_rsvg} --width=${_size} --height=${_size} --output=${_png} ${_icon_svg}
    DEPENDS ${_icon_svg}
    COMMENT "Drawing the ${_size}x${_size} desktop icon"
    VERBATIM)
  list(APPEND _outputs ${_png})
endforeach()

add_custom_command(OUTPUT ${TOYPHONE_ICONS_OUT}/scalable.svg
  COMMAND ${CMAKE_COMMAND} -E copy ${_icon_svg} ${TOYPHONE_ICONS_OUT}/scalable.svg
  DEPENDS ${_icon_svg}
  COMMENT "Copying the scalable desktop icon"
  VERBATIM)
list(APPEND _outputs ${TOYPHONE_ICONS_OUT}/scalable.svg)
