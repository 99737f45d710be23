# The runtime and the game: one library per folder of src/, plain C++ with
# no SDL, the same in every build (the desktop's, Windows', the web's).
toyphone_folder_library(engine DEPENDS nlohmann_json::nlohmann_json)
target_include_directories(toyphone_engine PUBLIC ${CMAKE_BINARY_DIR}/generated)
toyphone_folder_library(common DEPENDS toyphone_engine)
toyphone_folder_library(phone DEPENDS toyphone_engine toyphone_common)
toyphone_folder_library(calls DEPENDS toyphone_phone)
toyphone_folder_library(grownups DEPENDS toyphone_phone)
toyphone_folder_library(rating DEPENDS toyphone_phone)
# -DTOYPHONE_PROMO=OFF builds the edition without the promotion and push
# client, for distributions and for parents who want it: no promotion
# folder, no network code (libcurl is neither linked nor loaded), no
# request, no device id read, no overlay. The maker's own build keeps it.
option(TOYPHONE_PROMO "Build the promotion and push client (and the network code it needs)" ON)
if(TOYPHONE_PROMO)
  toyphone_folder_library(promo DEPENDS toyphone_phone)
  set(_promo toyphone_promo)
else()
  set(_promo "")
endif()
toyphone_folder_library(app/game NAME game
  DEPENDS toyphone_phone toyphone_calls toyphone_grownups toyphone_rating ${_promo})
if(NOT TOYPHONE_PROMO)
  target_compile_definitions(toyphone_game PRIVATE TOYPHONE_WITHOUT_PROMO)
endif()
