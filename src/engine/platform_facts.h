#pragma once
// Facts about the platform and the build that game logic may branch on: the
// kind of platform, the build configuration name, and the game's own build
// settings by name, which the engine hands on without reading them. They
// come from build settings; a runner may override them for development (see
// src/platform/run_facts.h).
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace toy {

enum class PlatformKind { android, ios, windows, other };

struct PlatformFacts {
  PlatformKind kind = PlatformKind::other;
  std::string build_config;
  // The game's settings (its store identifiers, its server), by name.
  std::map<std::string, std::string> settings;

  // The setting called `name`; "" when there is none.
  const std::string& setting(const std::string& name) const;

  // The platform this program was compiled for and the build settings.
  static PlatformFacts of_this_build();
};

// "android", "ios", "windows", "other"; nothing for any other text.
std::optional<PlatformKind> platform_kind_from_name(std::string_view name);
const char* platform_kind_name(PlatformKind kind);

}  // namespace toy
