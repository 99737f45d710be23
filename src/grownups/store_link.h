#pragma once
// The link to the maker's page of apps in the store of this platform and
// build: the Amazon Appstore for Amazon builds on Android, Google Play for
// the other Android builds, the App Store on iOS, and none elsewhere.
#include <optional>
#include <string>

#include "engine/platform_facts.h"

namespace toy {

// Configuration names that mark builds for the Amazon Appstore.
inline constexpr const char* kAmazonBuildConfigs[] = {"Amazon_ads", "Amazon"};
// Another app by the maker; the Amazon Appstore lists the maker's apps from it.
inline constexpr const char* kAmazonAnchorPackage = "com.zav.dorvaxel";

std::optional<std::string> developer_page_link(const PlatformFacts& facts);

}  // namespace toy
