# `cpack` in a build folder (or `make package` at the top, which builds one
# in Debian's games layout) makes a Debian package of what
# cmake/install.cmake installs, under /usr. Its dependencies are worked out
# by dpkg-shlibdeps from the libraries the game links, so they are the
# runtime packages only, never the -dev or test ones.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME toyphone)
set(CPACK_PACKAGE_VENDOR zav)
set(CPACK_PACKAGE_CONTACT "${TOYPHONE_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "toy telephone for small children")
set(CPACK_PACKAGE_DESCRIPTION
  "Twelve big keys that each play their own note, a melody button, music and a\n"
  "find-the-key game, and a contact book of twenty animals to call, each of\n"
  "which answers in its own voice. Grown-ups reach their own screen behind a\n"
  "slide latch and a small sum.\n"
  ".\n")
if(TOYPHONE_PROMO AND TOYPHONE_PROMO_SERVER)
  list(APPEND CPACK_PACKAGE_DESCRIPTION
    "The game goes online: it asks the maker's promotion server which of the\n"
    "maker's other apps to promote, sending a random install id made for it,\n"
    "its package name and the system's language, and now and then shows such\n"
    "a promotion full screen. The grown-ups' screen opens the maker's pages in\n"
    "the app store. --offline keeps it from the network.")
elseif(TOYPHONE_PROMO)
  list(APPEND CPACK_PACKAGE_DESCRIPTION
    "It carries the maker's promotion client, which asks a promotion server\n"
    "which of the maker's other apps to promote (sending a random install id\n"
    "made for it, its package name and the system's language) and shows such\n"
    "a promotion full screen; this build names no server, so it asks nobody\n"
    "unless one is given with --server. The grown-ups' screen opens the\n"
    "maker's pages in the app store.")
else()
  list(APPEND CPACK_PACKAGE_DESCRIPTION
    "This edition is built without the promotion and push client: it holds no\n"
    "network code, never goes online, reads no device id and shows no\n"
    "promotion. The grown-ups' screen can still open the maker's page in the\n"
    "app store.")
endif()
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Debian policy files a package under games only when its game is in
# /usr/games, as `make package` builds it.
if(CMAKE_INSTALL_BINDIR STREQUAL "games")
  set(CPACK_DEBIAN_PACKAGE_SECTION games)
else()
  set(CPACK_DEBIAN_PACKAGE_SECTION misc)
endif()
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The fonts are links into their packages (TOYPHONE_DEBIAN_LAYOUT).
set(_depends ${TOYPHONE_FONT_PACKAGES})
# dpkg-shlibdeps sees only the libraries the game and the module of its
# part that draws link. Those it loads itself when it needs them (the
# mixer, the font library, libpng, and libcurl where the game has a
# network client) are named here, with the version their package's shlibs
# file asks for, as dpkg-shlibdeps would have.
function(toyphone_loaded_library_package soname out)
  set(${out} "" PARENT_SCOPE)
  execute_process(COMMAND dpkg-query -S "*/${soname}" OUTPUT_VARIABLE _owner ERROR_QUIET RESULT_VARIABLE _failed)
  if(_failed OR NOT _owner MATCHES "^([^:, ]+(:[a-z0-9]+)?): ")
    message(WARNING "no Debian package holds ${soname}: the package will not depend on it")
    return()
  endif()
  set(_package "${CMAKE_MATCH_1}")
  string(REGEX REPLACE "^(.+)\\.so\\.(.+)$" "\\1;\\2" _name_version "${soname}")
  list(GET _name_version 0 _name)
  list(GET _name_version 1 _version)
  execute_process(COMMAND dpkg-query --control-path "${_package}" shlibs OUTPUT_VARIABLE _shlibs_path
                  OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(_shlibs_path AND EXISTS "${_shlibs_path}")
    file(STRINGS "${_shlibs_path}" _lines)
    foreach(_line IN LISTS _lines)
      if(_line MATCHES "^${_name} ${_version} (.+)$")
        set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
        return()
      endif()
    endforeach()
  endif()
  string(REGEX REPLACE ":.*" "" _package "${_package}")
  set(${out} "${_package}" PARENT_SCOPE)
endfunction()
# The headless program loads libpng itself for campaign pictures.
set(_loaded_libraries libSDL2_mixer-2.0.so.0 libSDL2_ttf-2.0.so.0 libpng16.so.16)
if(TOYPHONE_PROMO)
  list(APPEND _loaded_libraries libcurl.so.4)
endif()
foreach(_soname IN LISTS _loaded_libraries)
  toyphone_loaded_library_package(${_soname} _dependency)
  if(_dependency)
    list(APPEND _depends "${_dependency}")
  endif()
endforeach()
if(_depends)
  list(JOIN _depends ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
endif()
include(CPack)
