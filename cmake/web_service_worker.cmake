# Writes WEB/sw.js from TEMPLATE: every file in WEB (but the service worker
# itself and the language packages, toyphone-LANG[-later]-1x/2x.*, which it keeps only
# once the page has asked for one) in its list, and as its version a hash
# of all of them, so that any change to any file makes browsers fetch the
# game anew.
#   cmake -DWEB=folder -DTEMPLATE=sw.js.in -P web_service_worker.cmake
file(GLOB_RECURSE _files RELATIVE ${WEB} ${WEB}/*)
list(REMOVE_ITEM _files sw.js)
list(SORT _files)
set(_all ${_files})
list(FILTER _files EXCLUDE REGEX "^toyphone-[a-z]+(-later)?(-[12]x)?\\.(js|data)$")
set(_list "'./'")
set(_hashes "")
foreach(_f IN LISTS _all)
  file(SHA256 ${WEB}/${_f} _h)
  string(APPEND _hashes "${_f} ${_h}\n")
endforeach()
foreach(_f IN LISTS _files)
  string(APPEND _list ", '${_f}'")
endforeach()
string(SHA256 _version "${_hashes}")
string(SUBSTRING ${_version} 0 16 TOYPHONE_WEB_VERSION)
set(TOYPHONE_WEB_FILES "${_list}")
configure_file(${TEMPLATE} ${WEB}/sw.js @ONLY)
