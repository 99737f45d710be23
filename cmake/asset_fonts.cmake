# Fonts are copied as they are from the Debian package. Comic Neue ships as
# OpenType (CFF outlines); SDL2_ttf reads it through FreeType, which goes by
# the file's contents, so it is stored under the .ttf name the game looks for.

file(MAKE_DIRECTORY ${TOYPHONE_ASSETS_OUT}/fonts)
string(JSON _count LENGTH "${_json}" fonts)
math(EXPR _last_font "${_count} - 1")
foreach(_s RANGE ${_last_font})
  string(JSON _name MEMBER "${_json}" fonts ${_s})
  string(JSON _file GET "${_json}" fonts ${_name} source file)
  string(JSON _package GET "${_json}" fonts ${_name} source package)
  if(NOT EXISTS ${_file})
    _asset_missing(${_name} "the font ${_file}" "the Debian package ${_package}")
  endif()
  set_property(GLOBAL APPEND PROPERTY TOYPHONE_CREDIT_FONT ${_name})
  set(_out ${TOYPHONE_ASSETS_OUT}/fonts/${_name}.ttf)
  add_custom_command(OUTPUT ${_out}
    COMMAND ${CMAKE_COMMAND} -E copy ${_file} ${_out}
    DEPENDS ${_file}
    COMMENT "Copying font ${_name}"
    VERBATIM)
  list(APPEND _outputs ${_out})
endforeach()
