/*
 * Settles the two folders a run works with. For assets, an override or the first default place
 * with a manifest becomes the root, from which the catalog is then parsed. For data, an override,
 * the XDG rules or SDL gives a folder, and an empty string stands for failure, so callers must
 * check for it.
 */
#include "platform/paths.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#if !defined(_WIN32) && !defined(__APPLE__) && !defined(__ANDROID__)
#define TOYPHONE_XDG_DATA 1
#include <pwd.h>
#include <unistd.h>
#endif

#include "platform/asset_reader.h"

// The asset folder of an install, from its binary's folder; the build sets
// it from its install layout.
#ifndef TOYPHONE_ASSETS_FROM_BINARY
#define TOYPHONE_ASSETS_FROM_BINARY "../share/toyphone"
#endif

namespace toy {

namespace {

constexpr const char* kManifest = "manifest.json";
constexpr const char* kOrg = "zav";
constexpr const char* kApp = "toyphone";

bool absolute_path(const char* p) { return p && p[0] == '/'; }

}  // namespace

// With the binary in /usr/bin/ and the default layout this gives /usr/bin/assets, then
// /usr/share/toyphone. The list is never empty, which assets_dir_for relies on when it falls back
// to the last entry.
std::vector<std::string> default_assets_dirs() {
  char* p = SDL_GetBasePath();
  if (!p) return {""};
  const std::string base = p;  // ends in the separator
  SDL_free(p);
  const std::string installed = (std::filesystem::path(base) / TOYPHONE_ASSETS_FROM_BINARY).lexically_normal().string();
  if (installed == base + "assets") return {installed};  // Windows: the assets go beside the game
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
  // Parsing reports bad content by throwing; caught here, it becomes the same nullptr as a file
  // that cannot be read.
  try {
    return std::make_unique<AssetCatalog>(AssetCatalog::from_json_text(*text));
  } catch (const std::exception& e) {
    reader.report(kManifest, e.what());
    return nullptr;
  }
}

std::string xdg_data_home(const char* xdg_data_home, const char* home) {
  // An empty or relative XDG_DATA_HOME is invalid and ignored.
  if (absolute_path(xdg_data_home)) return xdg_data_home;
  if (absolute_path(home)) return std::string(home) + "/.local/share";
  return {};
}

std::string resolve_data_dir(const std::string& override_dir) {
  std::error_code ec;
  if (!override_dir.empty()) {
    std::filesystem::create_directories(override_dir, ec);
    // An override comes back exactly as given, with no separator added, unlike the default folder
    // below.
    return ec ? std::string() : override_dir;
  }
#if defined(TOYPHONE_XDG_DATA)
  // SDL_GetPrefPath would take an empty XDG_DATA_HOME for the root folder.
  const char* home = std::getenv("HOME");
  // A copy, since getpwuid's result lives in storage that a later call may overwrite. It is filled
  // only when HOME is not an absolute path.
  std::string account_home;
  if (!absolute_path(home))
    if (const passwd* pw = ::getpwuid(::getuid()); pw && absolute_path(pw->pw_dir)) account_home = pw->pw_dir;
  const std::string base =
      xdg_data_home(std::getenv("XDG_DATA_HOME"), account_home.empty() ? home : account_home.c_str());
  if (base.empty()) return {};
  const std::filesystem::path dir = std::filesystem::path(base) / kOrg / kApp;
  // Asked before the folder is made, so that one already there keeps the permissions its owner
  // chose.
  const bool existed = std::filesystem::is_directory(dir, ec);
  std::filesystem::create_directories(dir, ec);
  if (ec || !std::filesystem::is_directory(dir, ec)) return {};
  if (!existed) std::filesystem::permissions(dir, std::filesystem::perms::owner_all, ec);  // as SDL: 0700
  // Ends in a separator, as the path from SDL_GetPrefPath does in the other branch.
  return dir.string() + "/";
#else
  std::string dir;
  if (char* p = SDL_GetPrefPath(kOrg, kApp)) {
    dir = p;
    SDL_free(p);
  }
  return dir;
#endif
}

}  // namespace toy
