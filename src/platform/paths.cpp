#include "platform/paths.h"

#include <SDL.h>

#include <filesystem>
#include <iostream>
#include <system_error>

namespace toy {

std::string default_assets_dir() {
  std::string base;
  if (char* p = SDL_GetBasePath()) {
    base = p;
    SDL_free(p);
  }
  return base + "assets";
}

std::string assets_dir_for(const std::string& override_dir) {
  return override_dir.empty() ? default_assets_dir() : override_dir;
}

std::unique_ptr<AssetCatalog> load_catalog(const std::string& assets_dir) {
  try {
    return std::make_unique<AssetCatalog>(AssetCatalog::from_file(assets_dir + "/manifest.json"));
  } catch (const std::exception& e) {
    std::cerr << "toyphone: " << e.what() << "\n";
    return nullptr;
  }
}

std::string resolve_data_dir(const std::string& override_dir) {
  if (!override_dir.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(override_dir, ec);
    return ec ? std::string() : override_dir;
  }
  std::string dir;
  if (char* p = SDL_GetPrefPath("zav", "toyphone")) {
    dir = p;
    SDL_free(p);
  }
  return dir;
}

}  // namespace toy
