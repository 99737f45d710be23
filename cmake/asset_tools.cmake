# The programs the asset pipeline runs: two of our own, built here, and the
# Debian tools it drives. A missing tool stops configuration with the name
# of the package that provides it.

add_library(toyphone_sound_lib STATIC
  ${_root}/tools/sound/pcm.cpp ${_root}/tools/sound/instruments.cpp ${_root}/tools/sound/tunes.cpp
  ${_root}/tools/sound/shape.cpp ${_root}/tools/sound/recipes.cpp ${_root}/tools/sound/filter.cpp
  ${_root}/tools/sound/declip.cpp)
target_include_directories(toyphone_sound_lib PUBLIC ${_root}/tools/sound)
add_executable(toyphone_sound ${_root}/tools/sound/main.cpp)
target_link_libraries(toyphone_sound PRIVATE toyphone_sound_lib)

# The catalogue reader is the game's own, built here once more, plainly.
add_library(toyphone_compose_lib STATIC ${_root}/tools/art/compose.cpp ${_root}/tools/art/credits.cpp ${_root}/tools/art/xml_text.cpp
  ${_root}/tools/art/catalogue.cpp ${_root}/src/engine/po_catalogue.cpp)
target_include_directories(toyphone_compose_lib PUBLIC ${_root}/tools/art ${_root}/src)
add_executable(toyphone_compose ${_root}/tools/art/main.cpp)
# It measures words with SDL_ttf, in the fonts fontconfig gives the SVG renderer.
target_link_libraries(toyphone_compose PRIVATE toyphone_compose_lib SDL2_ttf::SDL2_ttf SDL2::SDL2)

# The tools only run at build time, so they are built plainly even in a
# sanitizer build: that keeps their output identical and the build quick.
foreach(_tool toyphone_sound_lib toyphone_sound toyphone_compose_lib toyphone_compose)
  target_compile_options(${_tool} PRIVATE -O2 -fno-sanitize=all)
  target_link_options(${_tool} PRIVATE -fno-sanitize=all)
endforeach()

set(_tools_missing "")
foreach(_pair "rsvg-convert=librsvg2-bin" "sox=sox" "espeak-ng=espeak-ng" "unzip=unzip")
  string(REPLACE "=" ";" _pair ${_pair})
  list(GET _pair 0 _prog)
  list(GET _pair 1 _pkg)
  string(MAKE_C_IDENTIFIER ${_prog} _var)
  find_program(TOYPHONE_${_var} ${_prog})
  if(NOT TOYPHONE_${_var})
    string(APPEND _tools_missing "  ${_prog} (Debian package ${_pkg})\n")
  endif()
endforeach()
if(_tools_missing)
  message(FATAL_ERROR "The asset pipeline needs these programs; run scripts/setup.sh:\n${_tools_missing}")
endif()
set(_rsvg ${TOYPHONE_rsvg_convert})
set(_sox ${TOYPHONE_sox})
set(_espeak ${TOYPHONE_espeak_ng})
set(_unzip ${TOYPHONE_unzip})
