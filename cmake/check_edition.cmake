# Checks the edition without the promotion client (cmake -P, its tests):
#   -DCHECK=binary -DBINARY=path
#     the program holds no network code: no libcurl (neither linked nor
#     named for loading), no curl call, no promotion server address.
#   -DCHECK=run -DBINARY=path -DWORK=folder
#     a headless run of a minute, with a server named on this machine, makes
#     no request, creates no promotion client and leaves none of its records
#     (no install id, no launch counter, no campaign) in its data folder.
cmake_minimum_required(VERSION 3.16)
if(CHECK STREQUAL "binary")
  file(STRINGS ${BINARY} _found REGEX "libcurl|curl_easy|curl_multi|\\.php")
  if(_found)
    list(REMOVE_DUPLICATES _found)
    list(SUBLIST _found 0 5 _found)
    message(FATAL_ERROR "${BINARY} still holds network code: ${_found}")
  endif()
elseif(CHECK STREQUAL "run")
  file(REMOVE_RECURSE ${WORK})
  file(MAKE_DIRECTORY ${WORK}/data)
  execute_process(COMMAND ${BINARY} --headless --frames 1800 --seed 15 --data-dir ${WORK}/data
      --server http://127.0.0.1:9/ --trace ${WORK}/trace.jsonl --watch all
    RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _out)
  if(NOT _rc EQUAL 0)
    message(FATAL_ERROR "the headless run failed (${_rc}):\n${_out}")
  endif()
  file(STRINGS ${WORK}/trace.jsonl _lines REGEX "\"ev\":\"http\"|\"obj\":\"ads_push\"")
  if(_lines)
    list(GET _lines 0 _first)
    message(FATAL_ERROR "the run asked a server or made the promotion client: ${_first}")
  endif()
  file(STRINGS ${WORK}/trace.jsonl _rooms REGEX "\"ev\":\"room\"")
  if(NOT _rooms)
    message(FATAL_ERROR "the trace shows no room: the game did not run")
  endif()
  foreach(_record myid.dat rid.dat gruns.dat runs.dat adsver.dat plan.dat ads.txt ad.png)
    if(EXISTS ${WORK}/data/${_record})
      message(FATAL_ERROR "the run left the promotion client's record ${_record}")
    endif()
  endforeach()
else()
  message(FATAL_ERROR "CHECK must be binary or run")
endif()
