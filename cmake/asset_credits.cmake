# CREDITS.md for the asset folder: every third-party source the manifest
# uses, with its licence, version and the assets made from it. The texts come
# from the manifest's "third_party" table; the versions are the installed ones.

function(_installed_version out package)
  execute_process(COMMAND dpkg-query -W -f=\${Version} ${package}
    OUTPUT_VARIABLE _v ERROR_QUIET RESULT_VARIABLE _rc)
  if(NOT _rc EQUAL 0)
    set(_v "not installed")
  endif()
  set(${out} "${_v}" PARENT_SCOPE)
endfunction()

set(_lock ${_root}/tools/assets/package-lock.json)
file(READ ${_lock} _lock_json)
string(JSON _twemoji_version GET "${_lock_json}" packages node_modules/@twemoji/svg version)
_installed_version(_0ad_version 0ad-data)
_installed_version(_font_version fonts-comic-neue)
_installed_version(_comfortaa_version fonts-comfortaa)
_installed_version(_espeak_version espeak-ng)

string(CONCAT _credits "# Credits\n\n"
  "The toy telephone's own pictures (the phone body, keys, buttons, panels and\n"
  "dialogs drawn in assets/art) and its synthesised sounds (key notes, rings,\n"
  "clicks and the two tunes, traditional melodies arranged for the game) are\n"
  "part of the game. Everything else comes from these sources:\n")
# Each source, "|"-separated: its key in "third_party", the property naming
# the assets made from it, its version. The package's copyright file (cmake/copyright.cmake)
# reads the same table.
set(TOYPHONE_CREDIT_SOURCES "twemoji|TWEMOJI|${_twemoji_version}" "0ad|0AD|${_0ad_version}"
  "comic-neue|FONT|${_font_version}" "comfortaa|COMFORTAA|${_comfortaa_version}"
  "espeak-ng|ESPEAK|${_espeak_version}")
foreach(_source IN LISTS TOYPHONE_CREDIT_SOURCES)
  string(REPLACE "|" ";" _entry "${_source}")
  list(GET _entry 0 _key)
  list(GET _entry 1 _prop)
  list(GET _entry 2 _version)
  get_property(_used GLOBAL PROPERTY TOYPHONE_CREDIT_${_prop})
  if(NOT _used)
    continue()
  endif()
  foreach(_field what licence licence_url copyright)
    string(JSON _${_field} GET "${_json}" third_party ${_key} ${_field})
  endforeach()
  list(REMOVE_DUPLICATES _used)
  list(JOIN _used ", " _used)
  string(APPEND _credits "\n## ${_what}\n\n"
    "- Version: ${_version}\n"
    "- ${_copyright}\n"
    "- Licence: ${_licence} (${_licence_url})\n"
    "- Used for: ${_used}\n")
endforeach()
string(APPEND _credits "\nAnimal pictures and icons were placed on our own button shapes and\n"
  "backgrounds; animal recordings were trimmed, evened in loudness and faded.\n")

file(CONFIGURE OUTPUT ${_work}/CREDITS.md CONTENT "${_credits}")
add_custom_command(OUTPUT ${TOYPHONE_ASSETS_OUT}/CREDITS.md
  COMMAND ${CMAKE_COMMAND} -E copy ${_work}/CREDITS.md ${TOYPHONE_ASSETS_OUT}/CREDITS.md
  DEPENDS ${_work}/CREDITS.md
  COMMENT "Writing the asset credits")
list(APPEND _outputs ${TOYPHONE_ASSETS_OUT}/CREDITS.md)
