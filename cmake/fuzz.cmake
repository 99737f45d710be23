# The fuzz targets, built alone in a build folder of their own with clang's
# libFuzzer (`make fuzz`; configured with -DTOYPHONE_FUZZ=ON, which builds
# nothing else, so no SDL, assets or tests are needed):
#   toyphone_fuzz_script   the headless runner's script parser
#   toyphone_fuzz_records  the data folder's record and queue readers
# Both are built with AddressSanitizer and UndefinedBehaviorSanitizer; any
# finding stops the run. scripts/fuzz.sh runs them for a bounded time.
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "The fuzz targets need clang's libFuzzer: configure with -DCMAKE_CXX_COMPILER=clang++")
endif()

find_package(nlohmann_json REQUIRED)
include(${CMAKE_CURRENT_LIST_DIR}/settings.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/folder_targets.cmake)

add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
add_link_options(-fsanitize=address,undefined)

toyphone_folder_library(engine DEPENDS nlohmann_json::nlohmann_json)
target_include_directories(toyphone_engine PUBLIC ${CMAKE_BINARY_DIR}/generated)

# The platform files that read scripts and records; they need no SDL. They
# are reached as "platform/..." through an include root, as in the game.
set(_fuzz_root ${CMAKE_BINARY_DIR}/include_roots/fuzz_platform)
file(MAKE_DIRECTORY ${_fuzz_root})
if(NOT EXISTS ${_fuzz_root}/platform)
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/platform ${_fuzz_root}/platform SYMBOLIC)
endif()
add_library(toyphone_fuzz_platform STATIC
  ${CMAKE_SOURCE_DIR}/src/platform/script.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/file_store.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/new_file.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/queued_analytics.cpp)
target_include_directories(toyphone_fuzz_platform PUBLIC ${_fuzz_root})
target_link_libraries(toyphone_fuzz_platform PUBLIC toyphone_engine)

foreach(_fuzzer script records)
  add_executable(toyphone_fuzz_${_fuzzer} ${CMAKE_SOURCE_DIR}/fuzz/${_fuzzer}_fuzz.cpp)
  target_link_libraries(toyphone_fuzz_${_fuzzer} PRIVATE toyphone_fuzz_platform)
  target_link_options(toyphone_fuzz_${_fuzzer} PRIVATE -fsanitize=fuzzer)
endforeach()
