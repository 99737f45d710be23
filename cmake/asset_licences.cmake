# The licence files that must travel with the built assets: the Debian
# copyright file of each package in the manifest's "third_party" table that
# names one ("debian_package"). The .deb and the Windows zip both ship them.
#   toyphone_asset_licences(OUT) sets OUT to a list of PACKAGE=FILE pairs.
function(toyphone_asset_licences out)
  file(READ ${CMAKE_SOURCE_DIR}/assets/manifest.json _json)
  string(JSON _count LENGTH "${_json}" third_party)
  math(EXPR _last "${_count} - 1")
  set(_pairs "")
  foreach(_i RANGE ${_last})
    string(JSON _key MEMBER "${_json}" third_party ${_i})
    string(JSON _package ERROR_VARIABLE _none GET "${_json}" third_party ${_key} debian_package)
    if(_package)
      list(APPEND _pairs "${_package}=/usr/share/doc/${_package}/copyright")
    endif()
  endforeach()
  set(${out} "${_pairs}" PARENT_SCOPE)
endfunction()
