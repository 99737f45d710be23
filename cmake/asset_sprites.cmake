# Pictures: each frame of each sprite is one of our SVG templates (assets/art)
# with its parameters filled in and Twemoji shapes placed into it, then
# rasterised at twice the manifest size so it stays sharp on dense screens,
# and once more at the manifest size into sprites/1x/ for windows that show
# the room at its own size or smaller: they decode and hold a quarter of it.

# Reads one frame's source object (template + params) at the JSON path given
# in ARGN, and adds the rules that make ${png} and its 1x copy, both added to
# _outputs.
function(_sprite_frame sprite png w h)
  string(JSON _svg GET "${_json}" ${ARGN} svg)
  set(_template ${_root}/assets/${_svg})
  if(NOT EXISTS ${_template})
    message(FATAL_ERROR "asset ${sprite}: its template assets/${_svg} does not exist")
  endif()
  set(_params "")
  set(_param_files "")
  string(JSON _has_params ERROR_VARIABLE _no TYPE "${_json}" ${ARGN} params)
  if(_has_params STREQUAL "OBJECT")
    string(JSON _n LENGTH "${_json}" ${ARGN} params)
    if(_n GREATER 0)
      math(EXPR _last "${_n} - 1")
      foreach(_i RANGE ${_last})
        string(JSON _key MEMBER "${_json}" ${ARGN} params ${_i})
        string(JSON _value GET "${_json}" ${ARGN} params ${_key})
        # "@work/NAME" names a file this build writes, such as the credits.
        if(_value MATCHES "^@work/(.*)")
          set(_value ${_work}/${CMAKE_MATCH_1})
          list(APPEND _param_files ${_value})
        endif()
        list(APPEND _params "${_key}=${_value}")
      endforeach()
    endif()
  endif()

  # The Twemoji pictures the frame uses: the template's <twemoji code=...>,
  # with any {{parameter}} in the code resolved.
  file(READ ${_template} _text)
  string(REGEX MATCHALL "<twemoji[^>]*code=\"[^\"]+\"" _uses "${_text}")
  set(_emoji_files "")
  foreach(_use IN LISTS _uses)
    string(REGEX REPLACE ".*code=\"([^\"]+)\"" "\\1" _code "${_use}")
    foreach(_p IN LISTS _params)
      string(REGEX REPLACE "=.*" "" _k "${_p}")
      string(REGEX REPLACE "^[^=]*=" "" _v "${_p}")
      string(REPLACE "{{${_k}}}" "${_v}" _code "${_code}")
    endforeach()
    set(_file ${_twemoji_dir}/${_code}.svg)
    if(NOT EXISTS ${_file})
      _asset_missing(${sprite} "Twemoji picture ${_code}.svg" "the npm package @twemoji/svg in tools/assets")
    endif()
    list(APPEND _emoji_files ${_file})
  endforeach()
  if(_emoji_files)
    set_property(GLOBAL APPEND PROPERTY TOYPHONE_CREDIT_TWEMOJI ${sprite})
  endif()
  set(_missing "${_missing}" PARENT_SCOPE)

  math(EXPR _w2 "${w} * 2")
  math(EXPR _h2 "${h} * 2")
  get_filename_component(_stem ${png} NAME_WE)
  set(_composed ${_work}/svg/${_stem}.svg)
  _asset_job_file(_job ${_stem} "${_svg} ${_w2}x${_h2} ${_params}")
  # The composed SVG is a file of its own so that other pictures, such as
  # the desktop icons, can be drawn from it too.
  add_custom_command(
    OUTPUT ${_composed}
    COMMAND toyphone_compose ${sprite} ${_template} ${_composed} ${_twemoji_dir} ${_params}
    DEPENDS toyphone_compose ${_template} ${_emoji_files} ${_param_files} ${_job}
    COMMENT "Composing ${_stem}.svg"
    VERBATIM)
  set(_png1 ${TOYPHONE_ASSETS_OUT}/sprites/1x/${_stem}.png)
  foreach(_out_size IN ITEMS "${png}|${_w2}|${_h2}|${_stem}.png" "${_png1}|${w}|${h}|1x/${_stem}.png")
    string(REPLACE "|" ";" _out_size "${_out_size}")
    list(GET _out_size 0 _out)
    list(GET _out_size 1 _ow)
    list(GET _out_size 2 _oh)
    list(GET _out_size 3 _shown)
    add_custom_command(
      OUTPUT ${_out}
      COMMAND ${_rsvg} --width=${_ow} --height=${_oh} --output=${_out} ${_composed}
      DEPENDS ${_composed} ${_job}
      COMMENT "Drawing ${_shown}"
      VERBATIM)
  endforeach()
  list(APPEND _outputs ${png} ${_png1})
  set(_outputs "${_outputs}" PARENT_SCOPE)
endfunction()

file(MAKE_DIRECTORY ${_work}/svg ${TOYPHONE_ASSETS_OUT}/sprites ${TOYPHONE_ASSETS_OUT}/sprites/1x)
string(JSON _count LENGTH "${_json}" sprites)
math(EXPR _last_sprite "${_count} - 1")
foreach(_s RANGE ${_last_sprite})
  string(JSON _name MEMBER "${_json}" sprites ${_s})
  string(JSON _w GET "${_json}" sprites ${_name} size 0)
  string(JSON _h GET "${_json}" sprites ${_name} size 1)
  string(JSON _frames ERROR_VARIABLE _no GET "${_json}" sprites ${_name} frames)
  if(NOT _frames)
    set(_frames 1)
  endif()
  string(JSON _source_type ERROR_VARIABLE _no TYPE "${_json}" sprites ${_name} source)
  if(NOT _source_type STREQUAL "OBJECT")
    message(FATAL_ERROR "asset ${_name}: the manifest gives it no \"source\"")
  endif()
  string(JSON _per_frame ERROR_VARIABLE _no TYPE "${_json}" sprites ${_name} source frames)
  if(_per_frame STREQUAL "ARRAY")
    string(JSON _listed LENGTH "${_json}" sprites ${_name} source frames)
    if(NOT _listed EQUAL _frames)
      message(FATAL_ERROR "asset ${_name}: has ${_frames} frames but its source lists ${_listed}")
    endif()
  elseif(_frames GREATER 1)
    message(FATAL_ERROR "asset ${_name}: has ${_frames} frames, so its source needs a \"frames\" list")
  endif()

  if(_frames EQUAL 1)
    set(_png ${TOYPHONE_ASSETS_OUT}/sprites/${_name}.png)
    if(_per_frame STREQUAL "ARRAY")
      _sprite_frame(${_name} ${_png} ${_w} ${_h} sprites ${_name} source frames 0)
    else()
      _sprite_frame(${_name} ${_png} ${_w} ${_h} sprites ${_name} source)
    endif()
  else()
    math(EXPR _last_frame "${_frames} - 1")
    foreach(_f RANGE ${_last_frame})
      set(_png ${TOYPHONE_ASSETS_OUT}/sprites/${_name}_${_f}.png)
      _sprite_frame(${_name} ${_png} ${_w} ${_h} sprites ${_name} source frames ${_f})
    endforeach()
  endif()
endforeach()
