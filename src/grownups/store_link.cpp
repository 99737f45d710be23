/*
 * Chooses the store link by platform and, on Android, by build configuration, with the developer's
 * names and ids taken from the settings.
 */
#include "grownups/store_link.h"

#include "common/game_settings.h"
#include "grownups/equals_to_oneof.h"

namespace toy {

std::optional<std::string> developer_page_link(const PlatformFacts& facts) {
  switch (facts.kind) {
    case PlatformKind::android:
      // The match is exact, so a configuration spelled `amazon` would get the Google Play link.
      if (equals_to_oneof(facts.build_config, kAmazonBuildConfigs[0], kAmazonBuildConfigs[1]))
        return std::string("amzn://apps/android?p=") + kAmazonAnchorPackage + "&showAll=1";
      return "https://play.google.com/store/apps/dev?id=" + facts.setting(game_setting::kGooglePlayDevId);
    case PlatformKind::ios:
      return "itms-apps://itunes.apple.com/developer/" + facts.setting(game_setting::kAppStoreDevName) + "/id" +
             facts.setting(game_setting::kAppStoreDevId);
    case PlatformKind::windows:
    case PlatformKind::other:
      break;
  }
  // An empty result means there is no page to open, so callers test it first.
  return std::nullopt;
}

}  // namespace toy
