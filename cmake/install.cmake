# What `cmake --install` puts where, in the GNU layout desktops and
# packagers expect:
#   bin/toyphone                          the game
#   lib/toyphone/toyphone-window.so       the part of it that draws (Linux)
#   share/toyphone/                       its built assets and CREDITS.md
#   share/applications/ID.desktop         the desktop entry
#   share/metainfo/ID.metainfo.xml        AppStream metadata, for software centres
#   share/icons/hicolor/*/apps/ID.*       the icon, 16 to 512 pixels and scalable
#   share/man/man6/toyphone.6.gz          the manual page
#   share/doc/toyphone/                   credits, copyright, changelog, licence
# ID is the application id, which is also the game's package name in the
# phone stores. The Debian package puts the game in games/ and its assets in
# share/games/toyphone instead, as Debian's policy for games asks.
include(GNUInstallDirs)

set(TOYPHONE_LICENSE "LicenseRef-proprietary" CACHE STRING "SPDX expression for the game's own licence")
set(TOYPHONE_PACKAGE_MAINTAINER "Toy Phone maintainers <toyphone@zav.example>" CACHE STRING
  "Name and address of whoever answers for the package")

# Debian's games keep the binary in games/ and their data in share/games/;
# `make package` builds that way (-DCMAKE_INSTALL_BINDIR=games and this).
set(TOYPHONE_INSTALL_ASSETSDIR ${CMAKE_INSTALL_DATADIR}/toyphone CACHE STRING
  "Folder of the installed assets, under the prefix unless absolute")
option(TOYPHONE_DEBIAN_LAYOUT "Install as the Debian package: fonts linked to their packages, credits in doc only" OFF)
if(IS_ABSOLUTE ${TOYPHONE_INSTALL_ASSETSDIR})
  set(_full_assets ${TOYPHONE_INSTALL_ASSETSDIR})
else()
  set(_full_assets ${CMAKE_INSTALL_PREFIX}/${TOYPHONE_INSTALL_ASSETSDIR})
endif()
# The installed game looks for its assets from the folder its binary is in;
# it is told the way there as the install lays it out.
file(RELATIVE_PATH _assets_from_binary ${CMAKE_INSTALL_FULL_BINDIR} ${_full_assets})
# The part of the game that draws (the window, reports and screenshots) is
# a module of its own on Linux, in a private folder of the libraries, which
# the game finds the same way.
# Debian's package puts it in a folder of its own among the architecture's
# libraries, which the package's scripts need not tell ldconfig about.
if(TOYPHONE_DEBIAN_LAYOUT AND CMAKE_LIBRARY_ARCHITECTURE)
  set(TOYPHONE_INSTALL_MODULEDIR lib/${CMAKE_LIBRARY_ARCHITECTURE}/toyphone)
else()
  set(TOYPHONE_INSTALL_MODULEDIR ${CMAKE_INSTALL_LIBDIR}/toyphone)
endif()
file(RELATIVE_PATH _module_from_binary ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_PREFIX}/${TOYPHONE_INSTALL_MODULEDIR})
target_compile_definitions(toyphone_platform_core PRIVATE
  TOYPHONE_ASSETS_FROM_BINARY="${_assets_from_binary}"
  TOYPHONE_DISPLAY_MODULE_FROM_BINARY="${_module_from_binary}")

# The release the packaging texts describe must be the one being built.
file(STRINGS ${CMAKE_SOURCE_DIR}/packaging/changelog _top_entry LIMIT_COUNT 1)
if(NOT _top_entry MATCHES "^toyphone \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/changelog must begin with the release ${PROJECT_VERSION}, not: ${_top_entry}")
endif()
file(READ ${CMAKE_SOURCE_DIR}/packaging/metainfo.xml.in _metainfo)
if(NOT _metainfo MATCHES "<release version=\"${PROJECT_VERSION}\"")
  message(FATAL_ERROR "packaging/metainfo.xml.in must list the release ${PROJECT_VERSION}")
endif()

set(_packaging ${CMAKE_BINARY_DIR}/packaging)
# The desktop entry's and the metadata's words in every language of
# po/LINGUAS, merged in by gettext's msgfmt from the same catalogues as the
# pictures' words.
find_program(TOYPHONE_MSGFMT msgfmt)
if(NOT TOYPHONE_MSGFMT)
  message(FATAL_ERROR "msgfmt not found (Debian: gettext); scripts/setup.sh installs it")
endif()
file(GLOB _catalogues ${CMAKE_SOURCE_DIR}/po/*.po)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/po/LINGUAS ${_catalogues})
function(_translate_packaging kind template out)
  execute_process(COMMAND ${TOYPHONE_MSGFMT} ${kind} --template=${template} -d ${CMAKE_SOURCE_DIR}/po -o ${out}
    RESULT_VARIABLE _rc ERROR_VARIABLE _err)
  if(NOT _rc EQUAL 0)
    message(FATAL_ERROR "msgfmt ${kind} could not translate ${template}: ${_err}")
  endif()
endfunction()
configure_file(packaging/desktop.in ${_packaging}/${TOYPHONE_APP_ID}.desktop.in @ONLY)
_translate_packaging(--desktop ${_packaging}/${TOYPHONE_APP_ID}.desktop.in ${_packaging}/${TOYPHONE_APP_ID}.desktop)
# Where the metadata points software centres: the maker's page (the
# screenshots are under it) and the address that answers for the package.
set(TOYPHONE_HOMEPAGE "https://zav.example/toyphone/" CACHE STRING "The game's home page, ending in /")
string(REGEX MATCH "<([^>]+)>" _ "${TOYPHONE_PACKAGE_MAINTAINER}")
set(TOYPHONE_CONTACT_ADDRESS "${CMAKE_MATCH_1}")
if(NOT TOYPHONE_CONTACT_ADDRESS)
  message(FATAL_ERROR "TOYPHONE_PACKAGE_MAINTAINER must hold an address in <...>: ${TOYPHONE_PACKAGE_MAINTAINER}")
endif()
# The edition without the promotion client has its own content rating, and
# its metadata leaves out what the description says of the promotions.
if(TOYPHONE_PROMO)
  set(_rating packaging/content_rating.xml.in)
else()
  set(_rating packaging/content_rating_without_promo.xml.in)
endif()
configure_file(${_rating} ${_packaging}/content_rating.xml @ONLY)
file(READ ${_packaging}/content_rating.xml TOYPHONE_CONTENT_RATING)
configure_file(packaging/metainfo.xml.in ${_packaging}/${TOYPHONE_APP_ID}.metainfo.xml @ONLY)
if(NOT TOYPHONE_PROMO)
  file(READ ${_packaging}/${TOYPHONE_APP_ID}.metainfo.xml _metainfo_text)
  string(REGEX REPLACE "[ ]*<!-- promotion client:[^\n]*\n.*<!-- end of promotion client -->\n" ""
    _metainfo_text "${_metainfo_text}")
  file(WRITE ${_packaging}/${TOYPHONE_APP_ID}.metainfo.xml "${_metainfo_text}")
endif()
file(RENAME ${_packaging}/${TOYPHONE_APP_ID}.metainfo.xml ${_packaging}/${TOYPHONE_APP_ID}.metainfo.xml.in)
_translate_packaging(--xml ${_packaging}/${TOYPHONE_APP_ID}.metainfo.xml.in ${_packaging}/${TOYPHONE_APP_ID}.metainfo.xml)
include(${CMAKE_CURRENT_LIST_DIR}/screenshots.cmake)

# The project's own licence file, when it has one, goes with the credits.
set(TOYPHONE_LICENSE_FILE "")
foreach(_name LICENSE LICENSE.md LICENSE.txt COPYING)
  if(EXISTS ${CMAKE_SOURCE_DIR}/${_name})
    set(TOYPHONE_LICENSE_FILE ${CMAKE_SOURCE_DIR}/${_name})
    break()
  endif()
endforeach()
if(TOYPHONE_LICENSE_FILE)
  get_filename_component(_licence_name ${TOYPHONE_LICENSE_FILE} NAME)
  set(TOYPHONE_LICENSE_TEXT "Its licence text is in the file ${_licence_name} beside this one.")
else()
  set(TOYPHONE_LICENSE_TEXT "No licence file comes with this build: the maker keeps all rights.")
endif()
# The packages install under /usr; another install under its prefix.
if(IS_ABSOLUTE ${TOYPHONE_INSTALL_ASSETSDIR})
  set(TOYPHONE_ASSETS_FOLDER ${TOYPHONE_INSTALL_ASSETSDIR})
elseif(TOYPHONE_DEBIAN_LAYOUT)
  set(TOYPHONE_ASSETS_FOLDER /usr/${TOYPHONE_INSTALL_ASSETSDIR})
else()
  set(TOYPHONE_ASSETS_FOLDER ${CMAKE_INSTALL_PREFIX}/${TOYPHONE_INSTALL_ASSETSDIR})
endif()
include(${CMAKE_CURRENT_LIST_DIR}/copyright.cmake)
configure_file(packaging/copyright.in ${_packaging}/copyright @ONLY)

# Manual pages and changelogs are kept compressed, without a time stamp so
# that a rebuild gives the same bytes.
find_program(TOYPHONE_GZIP gzip REQUIRED)
set(_compressed "")
foreach(_name toyphone.6 changelog)
  add_custom_command(OUTPUT ${_packaging}/${_name}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/packaging/${_name} ${_packaging}/${_name}
    COMMAND ${TOYPHONE_GZIP} -9nf ${_packaging}/${_name}
    DEPENDS ${CMAKE_SOURCE_DIR}/packaging/${_name}
    COMMENT "Compressing ${_name}"
    VERBATIM)
  list(APPEND _compressed ${_packaging}/${_name}.gz)
endforeach()
# The manual page for each language of po/LINGUAS, with its name line (what
# apropos and whatis show) in that language; the rest is the English page.
file(READ ${CMAKE_SOURCE_DIR}/packaging/toyphone.6 _man_page)
set(_man_name "a toy telephone for small children")
if(NOT _man_page MATCHES "\ntoyphone \\\\- ${_man_name}\n")
  message(FATAL_ERROR "packaging/toyphone.6's name line is not \"toyphone \\- ${_man_name}\"; po/ translates that")
endif()
file(STRINGS ${CMAKE_SOURCE_DIR}/po/LINGUAS _man_languages REGEX "^[a-z]")
set(_man_pages "")
foreach(_l IN LISTS _man_languages)
  file(READ ${CMAKE_SOURCE_DIR}/po/${_l}.po _po)
  string(REGEX MATCH "msgid \"${_man_name}\"\nmsgstr \"([^\"]+)\"" _ "${_po}")
  if(NOT CMAKE_MATCH_1)
    message(FATAL_ERROR "po/${_l}.po does not translate the manual page's name line")
  endif()
  string(REPLACE "\ntoyphone \\- ${_man_name}\n" "\ntoyphone \\- ${CMAKE_MATCH_1}\n" _page "${_man_page}")
  file(CONFIGURE OUTPUT ${_packaging}/man/${_l}/toyphone.6.in CONTENT "${_page}" @ONLY)
  add_custom_command(OUTPUT ${_packaging}/man/${_l}/toyphone.6.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${_packaging}/man/${_l}/toyphone.6.in ${_packaging}/man/${_l}/toyphone.6
    COMMAND ${TOYPHONE_GZIP} -9nf ${_packaging}/man/${_l}/toyphone.6
    DEPENDS ${_packaging}/man/${_l}/toyphone.6.in
    COMMENT "Compressing the ${_l} manual page"
    VERBATIM)
  list(APPEND _man_pages ${_packaging}/man/${_l}/toyphone.6.gz)
endforeach()
add_custom_target(toyphone_packaging ALL DEPENDS ${_compressed} ${_man_pages})

install(TARGETS toyphone RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET toyphone_display)
  # A module, not a program: not executable, as Debian wants its libraries.
  install(TARGETS toyphone_display LIBRARY DESTINATION ${TOYPHONE_INSTALL_MODULEDIR}
    PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endif()
# The Debian package (`make package`) follows Debian's rules for games: its
# fonts are links to the files of the font packages they were copied from,
# which it depends on, rather than copies of them, and the credits are in
# its doc folder only. The links are relative, from the package's asset
# folder under /usr.
if(TOYPHONE_DEBIAN_LAYOUT)
  install(DIRECTORY ${TOYPHONE_ASSETS_OUT}/ DESTINATION ${TOYPHONE_INSTALL_ASSETSDIR}
    PATTERN CREDITS.md EXCLUDE PATTERN fonts EXCLUDE)
  file(READ ${CMAKE_SOURCE_DIR}/assets/manifest.json _manifest_json)
  string(JSON _fonts LENGTH "${_manifest_json}" fonts)
  math(EXPR _last_font "${_fonts} - 1")
  set(TOYPHONE_FONT_PACKAGES "")
  file(REMOVE_RECURSE ${_packaging}/fonts)
  file(MAKE_DIRECTORY ${_packaging}/fonts)
  foreach(_i RANGE ${_last_font})
    string(JSON _name MEMBER "${_manifest_json}" fonts ${_i})
    string(JSON _file GET "${_manifest_json}" fonts ${_name} source file)
    string(JSON _package GET "${_manifest_json}" fonts ${_name} source package)
    file(RELATIVE_PATH _target /usr/${TOYPHONE_INSTALL_ASSETSDIR}/fonts ${_file})
    file(CREATE_LINK ${_target} ${_packaging}/fonts/${_name}.ttf SYMBOLIC)
    install(FILES ${_packaging}/fonts/${_name}.ttf DESTINATION ${TOYPHONE_INSTALL_ASSETSDIR}/fonts)
    list(APPEND TOYPHONE_FONT_PACKAGES ${_package})
  endforeach()
  list(REMOVE_DUPLICATES TOYPHONE_FONT_PACKAGES)
else()
  install(DIRECTORY ${TOYPHONE_ASSETS_OUT}/ DESTINATION ${TOYPHONE_INSTALL_ASSETSDIR})
endif()
install(FILES ${_packaging}/${TOYPHONE_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${_packaging}/${TOYPHONE_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(_size IN LISTS TOYPHONE_ICON_SIZES)
  install(FILES ${TOYPHONE_ICONS_OUT}/${_size}x${_size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${_size}x${_size}/apps RENAME ${TOYPHONE_APP_ID}.png)
endforeach()
install(FILES ${TOYPHONE_ICONS_OUT}/scalable.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${TOYPHONE_APP_ID}.svg)
install(FILES ${_packaging}/toyphone.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
foreach(_l IN LISTS _man_languages)
  install(FILES ${_packaging}/man/${_l}/toyphone.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/${_l}/man6)
endforeach()
install(FILES ${TOYPHONE_ASSETS_OUT}/CREDITS.md ${_packaging}/copyright ${_packaging}/changelog.gz ${TOYPHONE_LICENSE_FILE}
  DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The font's licence and the recordings' must travel with them: they are in
# the copyright files of the Debian packages the assets were made from.
include(${CMAKE_CURRENT_LIST_DIR}/asset_licences.cmake)
toyphone_asset_licences(_asset_licences)
foreach(_pair IN LISTS _asset_licences)
  string(REGEX REPLACE "=.*" "" _package "${_pair}")
  string(REGEX REPLACE "^[^=]*=" "" _copyright "${_pair}")
  if(EXISTS ${_copyright})
    install(FILES ${_copyright} DESTINATION ${CMAKE_INSTALL_DOCDIR}/third-party RENAME ${_package}.copyright)
  else()
    message(WARNING "${_copyright} is missing (a system that leaves out docs?): the install lacks its notice")
  endif()
endforeach()
