#pragma once
// Facts about the platform and the build that game logic may branch on: the
// kind of platform, the build configuration name and the maker's store
// identifiers. They come from build settings; a runner may override them for
// development (see src/platform/run_facts.h).
#include <optional>
#include <string>
#include <string_view>

namespace toy {

enum class PlatformKind { android, ios, windows, other };

struct PlatformFacts {
  PlatformKind kind = PlatformKind::other;
  std::string build_config;
  std::string google_play_dev_id;  // digits
  std::string app_store_dev_name;  // as the App Store's developer links write it
  std::string app_store_dev_id;    // digits
  std::string promo_server;        // the promotion server's base address, ending in "/"

  // The platform this program was compiled for and the build settings.
  static PlatformFacts of_this_build();
};

// "android", "ios", "windows", "other"; nothing for any other text.
std::optional<PlatformKind> platform_kind_from_name(std::string_view name);
const char* platform_kind_name(PlatformKind kind);

}  // namespace toy
