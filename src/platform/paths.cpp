#include "platform/paths.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <system_error>

#if !defined(__linux__)
#include <SDL.h>
#endif

#if !defined(_WIN32) && !defined(__APPLE__) && !defined(__ANDROID__)
#define TOYPHONE_XDG_DATA 1
#include <pwd.h>
#include <unistd.h>
#endif

#include "platform/folder_path.h"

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

// The whole file at `path` as it is read from an asset root; nullopt, with
// the reason in `why`, when it cannot be read.
std::optional<std::string> read_whole_file(const std::string& path, std::string& why) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    why = std::string("cannot open it (") + std::strerror(errno) + ")";
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) {
    why = "cannot read it whole";
    return std::nullopt;
  }
  return std::move(text).str();
}

// Messages for whoever runs the game from a terminal.
void say(const std::string& line) { std::cerr << "toyphone: " << line << "\n"; }

}  // namespace

// On Linux the kernel's link to the program, which the headless runner
// reads without SDL (it links none); elsewhere SDL's answer.
std::string program_folder() {
#if defined(__linux__)
  std::error_code ec;
  const std::string program = std::filesystem::read_symlink("/proc/self/exe", ec).string();
  const auto slash = program.rfind('/');
  return ec || slash == std::string::npos ? std::string() : program.substr(0, slash + 1);
#else
  char* p = SDL_GetBasePath();
  if (!p) return {};
  const std::string base = p;
  SDL_free(p);
  return base;
#endif
}

std::vector<std::string> default_assets_dirs() {
  const std::string base = program_folder();  // ends in the separator
  if (base.empty()) return {""};
  const std::string installed = (std::filesystem::path(base) / TOYPHONE_ASSETS_FROM_BINARY).lexically_normal().string();
  if (installed == base + "assets") return {installed};  // Windows: the assets go beside the game
  return {base + "assets", installed};
}

std::string assets_dir_for(const std::string& override_dir) {
  if (!override_dir.empty()) return override_dir;
  const std::vector<std::string> dirs = default_assets_dirs();
  std::string looked;
  for (const std::string& dir : dirs) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(path_in_folder(dir, kManifest), ec)) return dir;
    looked += (looked.empty() ? "" : " or ") + dir;
  }
  say(std::string("no ") + kManifest + " in " + looked + "; --assets names the asset folder");
  return dirs.back();
}

std::unique_ptr<AssetCatalog> load_catalog(const std::string& assets_dir) {
  const std::string path = path_in_folder(assets_dir, kManifest);
  std::string why;
  const std::optional<std::string> text = read_whole_file(path, why);
  try {
    if (text) return std::make_unique<AssetCatalog>(AssetCatalog::from_json_text(*text));
  } catch (const std::exception& e) {
    why = e.what();
  }
  say("cannot use asset " + path + ": " + why);
  return nullptr;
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
