# Sounds: synthesised by tools/sound, recorded (0 A.D.'s animals) or spoken
# (espeak-ng). Animal voices are then shaped to one loudness and cut to end
# before the game may play them again; finally each is kept as WAV or
# encoded as Ogg Vorbis, as its "format" says.

file(MAKE_DIRECTORY ${_work}/sound ${TOYPHONE_ASSETS_OUT}/sounds)

# The packages whose recordings a "recording" source may name, each with the
# archive its paths are inside and its key in the credits. Only sources whose
# licence lets the game go to every store belong here.
set(_recordings_in_0ad-data /usr/share/games/0ad/mods/public/public.zip)
set(_recordings_credit_0ad-data 0AD)
string(JSON _count LENGTH "${_json}" sounds)
math(EXPR _last_sound "${_count} - 1")
foreach(_s RANGE ${_last_sound})
  string(JSON _name MEMBER "${_json}" sounds ${_s})
  string(JSON _format ERROR_VARIABLE _no GET "${_json}" sounds ${_name} format)
  if(NOT _format MATCHES "^(ogg|wav)$")
    message(FATAL_ERROR "asset ${_name}: \"format\" must be \"ogg\" or \"wav\"")
  endif()
  set(_raw ${_work}/sound/${_name}.raw.wav)
  set(_out ${TOYPHONE_ASSETS_OUT}/sounds/${_name}.${_format})
  set(_deps "")
  set(_commands "")

  string(JSON _synth ERROR_VARIABLE _no GET "${_json}" sounds ${_name} source synth)
  string(JSON _recording ERROR_VARIABLE _no GET "${_json}" sounds ${_name} source recording)
  string(JSON _speech ERROR_VARIABLE _no GET "${_json}" sounds ${_name} source speech)
  if(_synth)
    set(_args "")
    string(JSON _n ERROR_VARIABLE _no LENGTH "${_json}" sounds ${_name} source args)
    if(_n GREATER 0)
      math(EXPR _last "${_n} - 1")
      foreach(_i RANGE ${_last})
        string(JSON _key MEMBER "${_json}" sounds ${_name} source args ${_i})
        string(JSON _value GET "${_json}" sounds ${_name} source args ${_key})
        list(APPEND _args "${_key}=${_value}")
      endforeach()
    endif()
    list(APPEND _commands COMMAND toyphone_sound synth ${_synth} ${_raw} ${_args})
    list(APPEND _deps toyphone_sound)
    set(_what "synth ${_synth} ${_args}")
  elseif(_recording)
    string(JSON _package GET "${_json}" sounds ${_name} source package)
    if(NOT DEFINED _recordings_in_${_package})
      message(FATAL_ERROR "asset ${_name}: no recordings are known in the package \"${_package}\"")
    endif()
    set(_archive ${_recordings_in_${_package}})
    set(_credit ${_recordings_credit_${_package}})
    if(NOT EXISTS ${_archive})
      _asset_missing(${_name} "the recordings ${_archive}" "the Debian package ${_package}")
    endif()
    set_property(GLOBAL APPEND PROPERTY TOYPHONE_CREDIT_${_credit} ${_name})
    # "skip_seconds" starts the voice later in the recording, past a part
    # that is clipped or otherwise unusable.
    string(JSON _skip ERROR_VARIABLE _no GET "${_json}" sounds ${_name} source skip_seconds)
    set(_trim "")
    if(_skip)
      set(_trim trim ${_skip})
    endif()
    # The recording is taken out of the package's archive under its own
    # name; -o replaces what an earlier build took out.
    get_filename_component(_file_name ${_recording} NAME)
    set(_taken ${_work}/sound/${_name}.source)
    set(_file ${_taken}/${_file_name})
    # --guard turns the recording down just enough that resampling a peak
    # near full scale cannot clip it; the voice's loudness is set later.
    list(APPEND _commands
      COMMAND ${_unzip} -q -o -j ${_archive} ${_recording} -d ${_taken}
      COMMAND ${_sox} --guard ${_file} -r 44100 -c 1 -b 16 ${_raw} ${_trim})
    list(APPEND _deps ${_archive})
    set(_what "recording ${_package} ${_recording} ${_trim}")
  elseif(_speech)
    string(JSON _voice GET "${_json}" sounds ${_name} source voice)
    string(JSON _pitch GET "${_json}" sounds ${_name} source pitch)
    string(JSON _speed GET "${_json}" sounds ${_name} source speed)
    string(JSON _shift GET "${_json}" sounds ${_name} source shift_cents)
    set_property(GLOBAL APPEND PROPERTY TOYPHONE_CREDIT_ESPEAK ${_name})
    set(_spoken ${_work}/sound/${_name}.spoken.wav)
    list(APPEND _commands
      COMMAND ${_espeak} -v ${_voice} -p ${_pitch} -s ${_speed} -w ${_spoken} ${_speech}
      COMMAND ${_sox} --guard ${_spoken} -r 44100 -c 1 -b 16 ${_raw} pitch ${_shift})
    set(_what "speech ${_voice} ${_pitch} ${_speed} ${_shift} ${_speech}")
  else()
    message(FATAL_ERROR "asset ${_name}: its source needs \"synth\", \"recording\" or \"speech\"")
  endif()

  # A voice must be over before the game repeats it: within its gap, and
  # never longer than three seconds, less a few frames' safety.
  string(JSON _gap ERROR_VARIABLE _no GET "${_json}" sounds ${_name} voice_gap_frames)
  set(_final ${_raw})
  if(_gap)
    if(_gap GREATER 90)
      set(_gap 90)
    endif()
    math(EXPR _ms "${_gap} * 1000 / 30 - 100")
    math(EXPR _sec "${_ms} / 1000")
    math(EXPR _frac "${_ms} % 1000 + 1000")
    string(SUBSTRING ${_frac} 1 3 _frac)
    set(_final ${_work}/sound/${_name}.shaped.wav)
    list(APPEND _commands COMMAND toyphone_sound shape ${_raw} ${_final} max_seconds=${_sec}.${_frac})
    list(APPEND _deps toyphone_sound)
    string(APPEND _what " shaped to ${_sec}.${_frac}s")
  endif()
  # The sound is checked for clipping before it takes its place, so a
  # clipped sound stops the build and is never left behind as if it were
  # made: as exact samples before encoding (Ogg smears flat tops that sit
  # below full scale, so they are found only there) and as the file shipped
  # (the encoder may overshoot).
  set(_check_script ${_root}/cmake/check_sound.cmake)
  list(APPEND _commands COMMAND ${CMAKE_COMMAND} -DSOX=${_sox} -DSOUND=${_final} -P ${_check_script})
  if(_format STREQUAL "ogg")
    set(_built ${_work}/sound/${_name}.encoded.ogg)
    list(APPEND _commands COMMAND ${_sox} ${_final} -C 5 ${_built}
      COMMAND ${CMAKE_COMMAND} -DSOX=${_sox} -DSOUND=${_built} -DFLAT=OFF -P ${_check_script})
  else()
    set(_built ${_final})
  endif()
  list(APPEND _commands COMMAND ${CMAKE_COMMAND} -E copy ${_built} ${_out})
  list(APPEND _deps ${_check_script})

  _asset_job_file(_job ${_name} "${_what} -> ${_format}")
  add_custom_command(OUTPUT ${_out} ${_commands}
    DEPENDS ${_deps} ${_job}
    COMMENT "Making ${_name}.${_format}"
    VERBATIM)
  list(APPEND _outputs ${_out})
endforeach()
