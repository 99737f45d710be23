# Checks that the Windows zip carries its README.txt and the licence text of
# every library and asset source it needs (cmake -P, a test of the Windows
# build):
#   cmake -DZIP=file -DFOLDER=name -DNEEDED=a|b|... -P check_windows_zip.cmake
# NEEDED names files inside the zip's one folder.
cmake_minimum_required(VERSION 3.16)
execute_process(COMMAND ${CMAKE_COMMAND} -E tar tf ${ZIP}
  OUTPUT_VARIABLE _listing RESULT_VARIABLE _rc)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "cannot list ${ZIP}")
endif()
string(REPLACE "\n" ";" _entries "${_listing}")
string(REPLACE "|" ";" NEEDED "${NEEDED}")
set(_missing "")
foreach(_file IN LISTS NEEDED)
  if(NOT "${FOLDER}/${_file}" IN_LIST _entries)
    list(APPEND _missing ${_file})
  endif()
endforeach()
if(_missing)
  message(FATAL_ERROR "${ZIP} lacks: ${_missing}")
endif()
message(STATUS "${ZIP} carries ${NEEDED}")
