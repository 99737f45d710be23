# Lays out and packs the Windows zip (run by the toyphone_zip target with
# cmake -P; see cmake/windows_zip.cmake). Lists come "|"-separated:
#   STAGE     the folder to lay the game out in (made anew)
#   ZIP       the zip to write
#   PROGRAMS  the .exe files
#   DLLS      the DLLs they need (both copied without debugging symbols)
#   ASSETS    the asset folder, copied as assets/
#   LICENCES  NAME=FILE pairs, copied as licences/NAME.copyright
#   README    the README.txt, copied beside the programs
#   STRIP     the toolchain's strip
foreach(_var STAGE ZIP PROGRAMS DLLS ASSETS LICENCES README STRIP)
  string(REPLACE "|" ";" ${_var} "${${_var}}")
endforeach()

file(REMOVE_RECURSE ${STAGE})
file(MAKE_DIRECTORY ${STAGE}/licences)
# mingw's own DLLs come with their debugging symbols (libstdc++ is 20 MB
# with them, 2 MB without).
foreach(_binary IN LISTS PROGRAMS DLLS)
  get_filename_component(_name ${_binary} NAME)
  execute_process(COMMAND ${STRIP} --strip-debug -o ${STAGE}/${_name} ${_binary} RESULT_VARIABLE _rc)
  if(NOT _rc EQUAL 0)
    message(FATAL_ERROR "cannot strip ${_binary}")
  endif()
endforeach()
file(COPY ${ASSETS}/ DESTINATION ${STAGE}/assets)
configure_file(${README} ${STAGE}/README.txt COPYONLY)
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
