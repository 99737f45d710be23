# The zip of the Windows game (target toyphone_zip): the two programs and
# the DLLs without their debugging symbols, the assets, a README.txt and the
# licence texts of everything it carries, in one folder named after the
# release.
set(TOYPHONE_ZIP_NAME toyphone-${PROJECT_VERSION}-windows-x86_64)
set(TOYPHONE_ZIP ${CMAKE_BINARY_DIR}/${TOYPHONE_ZIP_NAME}.zip)

# The Debian copyright files of the sources the DLLs were built from, and
# of mingw's runtime (GCC's libraries and winpthreads).
get_filename_component(_deps_prefix ${_deps_bin} DIRECTORY)
get_filename_component(_deps_src ${_deps_prefix}/../src ABSOLUTE)
set(_licences "")
foreach(_package libsdl2 libsdl2-image libsdl2-mixer libsdl2-ttf freetype curl)
  list(APPEND _licences "${_package}=${_deps_src}/${_package}/debian/copyright")
endforeach()
foreach(_package gcc-mingw-w64-base mingw-w64-common)
  list(APPEND _licences "${_package}=/usr/share/doc/${_package}/copyright")
endforeach()
# The font's and the recordings' (the assets' credits, Twemoji's among them,
# are in assets/CREDITS.md).
include(${CMAKE_CURRENT_LIST_DIR}/asset_licences.cmake)
toyphone_asset_licences(_asset_licences)
list(APPEND _licences ${_asset_licences})

# README.txt: what the zip is, how to start it, its files and its network.
# Windows' Notepad wants CRLF line ends.
set(_readme ${CMAKE_BINARY_DIR}/windows/README.txt)
configure_file(${CMAKE_SOURCE_DIR}/packaging/windows/README.txt.in ${_readme} @ONLY NEWLINE_STYLE CRLF)

string(REPLACE ";" "|" _dll_list "${TOYPHONE_DLLS}")
string(REPLACE ";" "|" _licence_list "${_licences}")
# Packed anew at every build (a few seconds): the asset folder is copied
# anew each time too, so nothing in the zip can be older than the build.
add_custom_target(toyphone_zip ALL
  COMMAND ${CMAKE_COMMAND}
    -DSTAGE=${CMAKE_BINARY_DIR}/zip/${TOYPHONE_ZIP_NAME}
    -DZIP=${TOYPHONE_ZIP}
    -DPROGRAMS=$<TARGET_FILE:toyphone>|$<TARGET_FILE:toyphone-headless>
    -DDLLS=${_dll_list}
    -DASSETS=${TOYPHONE_ASSETS_OUT}
    -DLICENCES=${_licence_list}
    -DREADME=${_readme}
    -DSTRIP=${CMAKE_STRIP}
    -P ${CMAKE_CURRENT_LIST_DIR}/windows_zip_pack.cmake
  BYPRODUCTS ${TOYPHONE_ZIP}
  COMMENT "Packing ${TOYPHONE_ZIP_NAME}.zip"
  VERBATIM)
add_dependencies(toyphone_zip toyphone toyphone-headless toyphone_dlls toyphone_assets)

# What the zip's test looks for: the README and one licence file a source.
set(TOYPHONE_ZIP_NEEDED README.txt assets/CREDITS.md)
foreach(_entry IN LISTS _licences)
  string(REGEX REPLACE "=.*" "" _name "${_entry}")
  list(APPEND TOYPHONE_ZIP_NEEDED licences/${_name}.copyright)
endforeach()
