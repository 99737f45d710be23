#include "platform/paths.h"

#include <SDL.h>

#include <filesystem>
#include <system_error>

#include "platform/asset_reader.h"

// The asset folder of an install, from its binary's folder; the build sets
// it from its install layout.
#ifndef TOYPHONE_ASSETS_FROM_BINARY
#define TOYPHONE_ASSETS_FROM_BINARY "../share/toyphone"
#endif

namespace toy {

namespace {

constexpr const char* kManifest = "manifest.json";

}  // namespace

std::vector<std::string> default_assets_dirs() {
  char* p = SDL_GetBasePath();
  if (!p) return {""};
  const std::string base = p;  // ends in the separator
  SDL_free(p);
  const std::string installed = (std::filesystem::path(base) / TOYPHONE_ASSETS_FROM_BINARY).lexically_normal().string();
  return {base + "assets", installed};
}

std::string assets_dir_for(const std::string& override_dir) {
  if (!override_dir.empty()) return override_dir;
  const std::vector<std::string> dirs = default_assets_dirs();
  std::string looked;
  for (const std::string& dir : dirs) {
    if (AssetReader(dir).has(kManifest)) return dir;
    looked += (looked.empty() ? "" : " or ") + dir;
  }
  SDL_Log("toyphone: no %s in %s; --assets names the asset folder", kManifest, looked.c_str());
  return dirs.back();
}

std::unique_ptr<AssetCatalog> load_catalog(const std::string& assets_dir) {
  AssetReader reader(assets_dir);
  const std::optional<std::string> text = reader.read_text(kManifest);
  if (!text) return nullptr;
  try {
    return std::make_unique<AssetCatalog>(AssetCatalog::from_json_text(*text));
  } catch (const std::exception& e) {
    reader.report(kManifest, e.what());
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
