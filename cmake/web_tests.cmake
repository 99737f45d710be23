# The web edition's tests: each tests/web/*.test.js runs with node's test
# runner and drives a headless chromium over the DevTools protocol
# (tests/web/harness.js), against the built page served on 127.0.0.1 and,
# where it compares, the native build's Linux game.
find_program(TOYPHONE_NODE node REQUIRED)
file(GLOB _web_tests CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/web/*.test.js)
foreach(_test IN LISTS _web_tests)
  get_filename_component(_name ${_test} NAME_WE)
  add_test(NAME Web.${_name} COMMAND ${TOYPHONE_NODE} --test ${_test}
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}/tests/web)
  set_tests_properties(Web.${_name} PROPERTIES TIMEOUT 300
    ENVIRONMENT "TOYPHONE_WEB_DIR=${TOYPHONE_WEB_OUT};TOYPHONE_NATIVE_GAME=${TOYPHONE_NATIVE_BUILD}/toyphone")
endforeach()
