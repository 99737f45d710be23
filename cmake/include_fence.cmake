# The platform's include fence, checked as a test:
#
#   cmake -DSOURCE_DIR=... -DBUILD_DIR=... -P cmake/include_fence.cmake
#
# The platform adapts the engine to SDL, files and the network, and is handed
# the game by the program; it must not reach the game's own code. Two
# checks: no source of src/platform/ names a game folder in an #include or
# climbs out of its own folder with "../" (which would pass the fence), and
# a probe compiled exactly as the platform's sources are (their command in
# compile_commands.json) cannot find a header of any game folder, while it
# does find the engine's and the platform's own.

cmake_minimum_required(VERSION 3.20)

set(_game_folders app phone calls grownups rating promo common)
set(_failures "")

# 1. What the platform's sources say they include.
file(GLOB _sources ${SOURCE_DIR}/src/platform/*.h ${SOURCE_DIR}/src/platform/*.cpp)
list(JOIN _game_folders "|" _alternatives)
foreach(_source ${_sources})
  file(STRINGS ${_source} _includes REGEX "^[ \t]*#[ \t]*include")
  foreach(_line ${_includes})
    if(_line MATCHES "[\"<](${_alternatives})/" OR _line MATCHES "\\.\\./")
      file(RELATIVE_PATH _name ${SOURCE_DIR} ${_source})
      string(APPEND _failures "  ${_name}: ${_line}\n")
    endif()
  endforeach()
endforeach()

# 2. What a platform source can reach. The command of one platform source,
# made to check the syntax of a probe instead of compiling that source.
file(READ ${BUILD_DIR}/compile_commands.json _db)
string(JSON _count LENGTH "${_db}")
math(EXPR _last "${_count} - 1")
set(_command "")
foreach(_i RANGE ${_last})
  string(JSON _file GET "${_db}" ${_i} file)
  if(_file MATCHES "/src/platform/[^/]+\\.cpp$")
    string(JSON _command GET "${_db}" ${_i} command)
    string(JSON _directory GET "${_db}" ${_i} directory)
    break()
  endif()
endforeach()
if(NOT _command)
  message(FATAL_ERROR "no platform source in ${BUILD_DIR}/compile_commands.json")
endif()
separate_arguments(_words UNIX_COMMAND "${_command}")
set(_args "")
set(_skip FALSE)
foreach(_word ${_words})
  if(_skip)
    set(_skip FALSE)
  elseif(_word STREQUAL "-o" OR _word STREQUAL "-c")
    set(_skip TRUE)
  else()
    list(APPEND _args "${_word}")
  endif()
endforeach()

set(_probe_dir ${BUILD_DIR}/include_fence)
file(MAKE_DIRECTORY ${_probe_dir})
# probe HEADER SHOULD_COMPILE
function(_probe header should_compile)
  string(MAKE_C_IDENTIFIER "${header}" _id)
  set(_probe ${_probe_dir}/${_id}.cpp)
  file(WRITE ${_probe} "#include \"${header}\"\n")
  execute_process(COMMAND ${_args} -fsyntax-only ${_probe}
    WORKING_DIRECTORY ${_directory} RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _out)
  if(should_compile AND NOT _rc EQUAL 0)
    string(APPEND _failures "  ${header} should be in reach of the platform, but:\n${_out}\n")
  elseif(NOT should_compile AND _rc EQUAL 0)
    string(APPEND _failures "  ${header} is in reach of the platform\n")
  elseif(NOT should_compile AND NOT _out MATCHES "No such file|file not found")
    string(APPEND _failures "  ${header} failed to compile for another reason than not being found:\n${_out}\n")
  endif()
  set(_failures "${_failures}" PARENT_SCOPE)
endfunction()

_probe("engine/world.h" TRUE)
_probe("platform/window_runner.h" TRUE)
set(_probed 0)
foreach(_folder ${_game_folders})
  file(GLOB_RECURSE _headers RELATIVE ${SOURCE_DIR}/src ${SOURCE_DIR}/src/${_folder}/*.h)
  list(SORT _headers)
  # One header of each subfolder: a folder is reached whole or not at all.
  set(_seen "")
  foreach(_header ${_headers})
    get_filename_component(_dir ${_header} DIRECTORY)
    if(NOT _dir IN_LIST _seen)
      list(APPEND _seen ${_dir})
      _probe("${_header}" FALSE)
      math(EXPR _probed "${_probed} + 1")
    endif()
  endforeach()
endforeach()
if(_probed LESS 6)
  string(APPEND _failures "  only ${_probed} game folders with headers were found to probe\n")
endif()

if(_failures)
  message(FATAL_ERROR "The platform reaches the game:\n${_failures}")
endif()
message(STATUS "The platform reaches none of the ${_probed} game folders probed")
