# Writes WEB/sw.js from TEMPLATE: every file in WEB (but the service worker
# itself) in its list, and as its version a hash of all of them, so that
# any change to any file makes browsers fetch the game anew.
#   cmake -DWEB=folder -DTEMPLATE=sw.js.in -P web_service_worker.cmake
file(GLOB_RECURSE _files RELATIVE ${WEB} ${WEB}/*)
list(REMOVE_ITEM _files sw.js)
list(SORT _files)
set(_list "'./'")
set(_hashes "")
foreach(_f IN LISTS _files)
  file(SHA256 ${WEB}/${_f} _h)
  string(APPEND _hashes "${_f} ${_h}\n")
  string(APPEND _list ", '${_f}'")
endforeach()
string(SHA256 _version "${_hashes}")
string(SUBSTRING ${_version} 0 16 TOYPHONE_WEB_VERSION)
set(TOYPHONE_WEB_FILES "${_list}")
configure_file(${TEMPLATE} ${WEB}/sw.js @ONLY)
