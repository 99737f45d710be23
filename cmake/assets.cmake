# Builds the game's asset folder, ${TOYPHONE_ASSETS_OUT}, from
# assets/manifest.json: every picture, sound and font the game uses, each
# made by one build rule from its "source" (see docs/assets.md).
#
# The manifest is read at configure time so that every output file is a
# separate rule with exact inputs: a rebuild with nothing changed runs
# nothing, and editing one template or one manifest entry redoes only the
# files that depend on it.
set(TOYPHONE_ASSETS_OUT ${CMAKE_BINARY_DIR}/assets)
set(_root ${CMAKE_CURRENT_LIST_DIR}/..)
get_filename_component(_root ${_root} ABSOLUTE)
set(_manifest ${_root}/assets/manifest.json)
# The pipeline's own work: the finished SVGs and the credits before they are
# copied (the tests read some of it).
set(TOYPHONE_ASSET_WORK ${CMAKE_BINARY_DIR}/asset-pipeline)
set(_work ${TOYPHONE_ASSET_WORK})
set(_twemoji_dir ${_root}/tools/assets/node_modules/@twemoji/svg)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_manifest})

include(${CMAKE_CURRENT_LIST_DIR}/asset_tools.cmake)

# Problems with sources are collected and reported together, so one run of
# the set-up script fixes all of them.
set(_missing "")
macro(_asset_missing asset what package)
  string(APPEND _missing "  ${asset}: needs ${what} (install ${package}; scripts/setup.sh does this)\n")
endmacro()

# A file per build rule holding what the rule does. CMake rewrites it only
# when its text changes, so a rule depends on its own manifest entry and not
# on the whole manifest.
function(_asset_job_file out name text)
  set(_file ${_work}/jobs/${name}.job)
  file(CONFIGURE OUTPUT ${_file} CONTENT "${text}\n")
  set(${out} ${_file} PARENT_SCOPE)
endfunction()

file(READ ${_manifest} _json)
set(_outputs "")
set(_credit_twemoji "")
set(_credit_espeak "")
set(_credit_font "")

include(${CMAKE_CURRENT_LIST_DIR}/asset_sprites.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/asset_icons.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/asset_sounds.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/asset_fonts.cmake)

if(_missing)
  message(FATAL_ERROR "Some asset sources are missing:\n${_missing}")
endif()

include(${CMAKE_CURRENT_LIST_DIR}/asset_credits.cmake)

add_custom_command(
  OUTPUT ${TOYPHONE_ASSETS_OUT}/manifest.json
  COMMAND ${CMAKE_COMMAND} -E copy ${_manifest} ${TOYPHONE_ASSETS_OUT}/manifest.json
  DEPENDS ${_manifest}
  COMMENT "Copying the asset manifest")
list(APPEND _outputs ${TOYPHONE_ASSETS_OUT}/manifest.json)

# The catalogues themselves, for the few words the window says at run time.
foreach(_l IN LISTS TOYPHONE_LANGUAGES)
  add_custom_command(
    OUTPUT ${TOYPHONE_ASSETS_OUT}/po/${_l}.po
    COMMAND ${CMAKE_COMMAND} -E copy ${_root}/po/${_l}.po ${TOYPHONE_ASSETS_OUT}/po/${_l}.po
    DEPENDS ${_root}/po/${_l}.po
    COMMENT "Copying the ${_l} catalogue")
  list(APPEND _outputs ${TOYPHONE_ASSETS_OUT}/po/${_l}.po)
endforeach()

add_custom_target(toyphone_assets ALL DEPENDS ${_outputs})
