# Stops the build on a clipped sound. sox's stats give the peak and the "flat
# factor", which counts runs of samples stuck at the peak: the flat tops a
# recording or a gain gets when it runs out of room. A built sound must have
# none, and its peak must stay below LIMIT_DB, leaving room for decoders that
# overshoot a little and for sounds that play together.
# A decoded Ogg stream is checked with -DFLAT=OFF, for its peak only: the
# exact samples before encoding were checked for flat tops already, and a
# lossy decoder's output sometimes repeats a sample at its peak by chance
# (two equal samples already count), which is no clipping.
#   cmake -DSOX=path -DSOUND=file [-DLIMIT_DB=-0.5] [-DFLAT=OFF] -P check_sound.cmake
if(NOT DEFINED LIMIT_DB)
  set(LIMIT_DB -0.5)
endif()
if(NOT DEFINED FLAT)
  set(FLAT ON)
endif()
execute_process(COMMAND ${SOX} ${SOUND} -n stats
  OUTPUT_VARIABLE _out ERROR_VARIABLE _stats RESULT_VARIABLE _rc)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "sox cannot measure ${SOUND}:\n${_stats}")
endif()
# The first number of a line is the whole file's; more channels add columns.
string(REGEX MATCH "Pk lev dB[ \t]+(-inf|[-0-9.]+)" _ "${_stats}")
set(_peak "${CMAKE_MATCH_1}")
string(REGEX MATCH "Flat factor[ \t]+([-0-9.]+)" _ "${_stats}")
set(_flat "${CMAKE_MATCH_1}")
if(_peak STREQUAL "" OR _flat STREQUAL "")
  message(FATAL_ERROR "sox gave no peak or flat factor for ${SOUND}:\n${_stats}")
endif()
if(_peak STREQUAL "-inf")
  return()  # silence: no tops to be flat
endif()
if(FLAT AND _flat GREATER 0)
  message(FATAL_ERROR "${SOUND} is clipped: flat factor ${_flat} (peak ${_peak} dBFS). "
    "Lower its gain or pick a cleaner source.")
endif()
if(_peak GREATER LIMIT_DB)
  message(FATAL_ERROR "${SOUND} peaks at ${_peak} dBFS, above ${LIMIT_DB} dBFS. "
    "Lower its gain or pick a cleaner source.")
endif()
