# The Windows build's tests besides the test program, which CTest runs under
# Wine (CMAKE_CROSSCOMPILING_EMULATOR, cmake/windows_build.cmake):
#   - what Windows reads from the programs' headers and resources;
#   - the zipped game against the native game: the same trace of one road
#     (a call, the gate, the grown-ups' screen) for the same seed.
# Wine's prefix is made while the rest compiles: its first start takes a
# while, and the test discovery has a time limit.
add_custom_command(OUTPUT ${TOYPHONE_WINE_PREFIX}/.toyphone-ready
  COMMAND ${CMAKE_SOURCE_DIR}/scripts/windows/wine-run.sh ${TOYPHONE_WINE_PREFIX}
  COMMENT "Making Wine's prefix"
  VERBATIM)
add_custom_target(toyphone_wine_prefix DEPENDS ${TOYPHONE_WINE_PREFIX}/.toyphone-ready)
add_dependencies(toyphone_tests toyphone_wine_prefix)

add_test(NAME WindowsPrograms.HeadersAndResources
  COMMAND ${CMAKE_SOURCE_DIR}/scripts/windows/check-programs.sh
    $<TARGET_FILE:toyphone> $<TARGET_FILE:toyphone-headless> ${TOYPHONE_ICO} ${PROJECT_VERSION})
add_test(NAME WindowsZip.TheTraceOfARoadIsTheLinuxGames
  COMMAND ${CMAKE_SOURCE_DIR}/scripts/windows/compare-traces.sh
    ${TOYPHONE_NATIVE_BUILD}/toyphone ${TOYPHONE_ZIP} ${TOYPHONE_WINE_PREFIX}
    ${CMAKE_SOURCE_DIR}/tests/windows/road.txt --frames 460 --seed 15)
string(REPLACE ";" "|" _zip_needed "${TOYPHONE_ZIP_NEEDED}")
add_test(NAME WindowsZip.CarriesItsReadmeAndEveryLicence
  COMMAND ${CMAKE_COMMAND} -DZIP=${TOYPHONE_ZIP} -DFOLDER=${TOYPHONE_ZIP_NAME} -DNEEDED=${_zip_needed}
    -P ${CMAKE_SOURCE_DIR}/cmake/check_windows_zip.cmake)
