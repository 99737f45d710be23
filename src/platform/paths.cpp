#include "platform/paths.h"

#include <SDL.h>

#include <filesystem>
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
