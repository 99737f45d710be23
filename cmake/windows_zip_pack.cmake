# Lays out and packs the Windows zip (run by the toyphone_zip target with
# cmake -P; see cmake/windows_zip.cmake). Lists come "|"-separated:
#   STAGE     the folder to lay the game out in (made anew)
#   ZIP       the zip to write
#   PROGRAMS  the .exe files, stripped of their debugging symbols in the copy
#   DLLS      the DLLs they need
#   ASSETS    the asset folder, copied as assets/
#   LICENCES  NAME=FILE pairs, copied as licences/NAME.copyright
#   STRIP     the toolchain's strip
foreach(_var STAGE ZIP PROGRAMS DLLS ASSETS LICENCES STRIP)
  string(REPLACE "|" ";" ${_var} "${${_var}}")
endforeach()

file(REMOVE_RECURSE ${STAGE})
file(MAKE_DIRECTORY ${STAGE}/licences)
foreach(_program IN LISTS PROGRAMS)
  get_filename_component(_name ${_program} NAME)
  execute_process(COMMAND ${STRIP} --strip-debug -o ${STAGE}/${_name} ${_program} RESULT_VARIABLE _rc)
  if(NOT _rc EQUAL 0)
    message(FATAL_ERROR "cannot strip ${_program}")
  endif()
endforeach()
file(COPY ${DLLS} DESTINATION ${STAGE})
file(COPY ${ASSETS}/ DESTINATION ${STAGE}/assets)
foreach(_entry IN LISTS LICENCES)
  string(REGEX REPLACE "=.*" "" _name "${_entry}")
  string(REGEX REPLACE "^[^=]*=" "" _file "${_entry}")
  if(NOT EXISTS ${_file})
    message(FATAL_ERROR "the licence text ${_file} is missing: the zip may not go out without it")
  endif()
  configure_file(${_file} ${STAGE}/licences/${_name}.copyright COPYONLY)
endforeach()

# The zip holds the one folder, so that unpacking it makes one folder.
get_filename_component(_parent ${STAGE} DIRECTORY)
get_filename_component(_folder ${STAGE} NAME)
file(REMOVE ${ZIP})
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${ZIP} --format=zip ${_folder}
  WORKING_DIRECTORY ${_parent} RESULT_VARIABLE _rc)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "cannot write ${ZIP}")
endif()
