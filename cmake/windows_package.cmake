# The Windows programs and the zip that carries them (a Windows build only;
# see cmake/windows_build.cmake):
#   toyphone.exe            the game, a Windows program without a console
#   toyphone-headless.exe   the same game as a console program, for headless
#                           runs, scripts and the tests, which read what it
#                           prints and wait for its exit status
#   *.dll                   the libraries built from Debian's sources and
#                           mingw's runtime (libstdc++, libgcc, winpthread)
#   assets/                 the native build's asset folder
# Both programs carry the icon, the version and the manifest as resources.
# `cmake --build . --target toyphone_zip` (or `make windows`) packs it all
# into toyphone-VERSION-windows-x86_64.zip, ready to unpack and run.

set_target_properties(toyphone PROPERTIES WIN32_EXECUTABLE ON)
add_executable(toyphone-headless src/app/main.cpp)
target_link_libraries(toyphone-headless PRIVATE toyphone_report)
add_dependencies(toyphone-headless toyphone_assets)
set(TOYPHONE_HEADLESS_TARGET toyphone-headless)
set(TOYPHONE_TEST_DRIVE "Z:")  # Wine's drive for this machine's root

# The assets are found beside the program, as in the build folder.
target_compile_definitions(toyphone_platform_core PRIVATE
  TOYPHONE_ASSETS_FROM_BINARY="assets")

# The icon, from the pipeline's PNG icons: the sizes Windows asks for, the
# largest kept as PNG inside the .ico as Windows expects for 256 pixels.
find_program(TOYPHONE_ICOTOOL icotool REQUIRED)
set(_ico ${CMAKE_BINARY_DIR}/windows/toyphone.ico)
set(_ico_pngs "")
foreach(_size 16 24 32 48 64 128)
  list(APPEND _ico_pngs ${TOYPHONE_ICONS_OUT}/${_size}x${_size}.png)
endforeach()
add_custom_command(OUTPUT ${_ico}
  COMMAND ${TOYPHONE_ICOTOOL} --create --output=${_ico} ${_ico_pngs} --raw=${TOYPHONE_ICONS_OUT}/256x256.png
  DEPENDS ${_ico_pngs} ${TOYPHONE_ICONS_OUT}/256x256.png
  COMMENT "Making the Windows icon"
  VERBATIM)

# Windows versions have four numbers.
string(REPLACE "." ";" _parts "${PROJECT_VERSION}")
list(LENGTH _parts _n)
while(_n LESS 4)
  list(APPEND _parts 0)
  math(EXPR _n "${_n} + 1")
endwhile()
list(JOIN _parts "," TOYPHONE_RC_VERSION)
set(TOYPHONE_ICO ${_ico})
set(TOYPHONE_MANIFEST ${CMAKE_SOURCE_DIR}/packaging/windows/toyphone.manifest)
foreach(_entry "toyphone;Toy Phone" "toyphone-headless;Toy Phone, headless runner")
  list(GET _entry 0 TOYPHONE_RC_NAME)
  list(GET _entry 1 TOYPHONE_RC_DESCRIPTION)
  set(_rc ${CMAKE_BINARY_DIR}/windows/${TOYPHONE_RC_NAME}.rc)
  configure_file(${CMAKE_SOURCE_DIR}/packaging/windows/toyphone.rc.in ${_rc} @ONLY)
  set_source_files_properties(${_rc} PROPERTIES OBJECT_DEPENDS "${_ico};${TOYPHONE_MANIFEST}")
  target_sources(${TOYPHONE_RC_NAME} PRIVATE ${_rc})
endforeach()

# The DLLs go beside the programs in the build folder too, so that the
# tests run them where they are built.
get_target_property(_sdl_dll SDL2::SDL2 IMPORTED_LOCATION_RELEASE)
get_filename_component(_deps_bin ${_sdl_dll} DIRECTORY)
file(GLOB TOYPHONE_BUILT_DLLS ${_deps_bin}/*.dll)
set(TOYPHONE_RUNTIME_DLLS "")
foreach(_dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${_dll} OUTPUT_VARIABLE _path
    OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${_path}" OR NOT EXISTS "${_path}")
    message(FATAL_ERROR "mingw's ${_dll} was not found (${CMAKE_CXX_COMPILER} -print-file-name=${_dll})")
  endif()
  list(APPEND TOYPHONE_RUNTIME_DLLS ${_path})
endforeach()
set(TOYPHONE_DLLS ${TOYPHONE_BUILT_DLLS} ${TOYPHONE_RUNTIME_DLLS})
set(_copied "")
foreach(_dll IN LISTS TOYPHONE_DLLS)
  get_filename_component(_name ${_dll} NAME)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/${_name}
    COMMAND ${CMAKE_COMMAND} -E copy ${_dll} ${CMAKE_BINARY_DIR}/${_name}
    DEPENDS ${_dll}
    VERBATIM)
  list(APPEND _copied ${CMAKE_BINARY_DIR}/${_name})
endforeach()
add_custom_target(toyphone_dlls ALL DEPENDS ${_copied})
add_dependencies(toyphone toyphone_dlls)
add_dependencies(toyphone-headless toyphone_dlls)
set(TOYPHONE_TEST_NEEDS toyphone_dlls)

include(${CMAKE_CURRENT_LIST_DIR}/windows_zip.cmake)
