/*
 * Gathers the compiled platform and the build settings into one value, and converts platform kinds
 * to and from their names.
 */
#include "engine/platform_facts.h"

#include <array>
#include <utility>

#include "build_settings.h"

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

namespace toy {

namespace {

// Both name lookups read this one table, so a kind added here converts in both directions.
constexpr std::array<std::pair<PlatformKind, const char*>, 4> kKindNames = {{
    {PlatformKind::android, "android"},
    {PlatformKind::ios, "ios"},
    {PlatformKind::windows, "windows"},
    {PlatformKind::other, "other"},
}};

// Decided by the preprocessor; an Apple target other than iOS ends up as other.
constexpr PlatformKind compiled_kind() {
#if defined(__ANDROID__)
  return PlatformKind::android;
#elif defined(__APPLE__) && TARGET_OS_IOS
  return PlatformKind::ios;
#elif defined(_WIN32)
  return PlatformKind::windows;
#else
  return PlatformKind::other;
#endif
}

}  // namespace

PlatformFacts PlatformFacts::of_this_build() {
  PlatformFacts facts;
  facts.kind = compiled_kind();
  facts.build_config = build_settings::kBuildConfig;
  for (const auto& setting : build_settings::kGameSettings) facts.settings[setting.name] = setting.value;
  return facts;
}

const std::string& PlatformFacts::setting(const std::string& name) const {
  // Static, so that the reference returned for a missing setting stays valid after the call.
  static const std::string none;
  const auto it = settings.find(name);
  return it == settings.end() ? none : it->second;
}

std::optional<PlatformKind> platform_kind_from_name(std::string_view name) {
  // The match is exact and case-sensitive: "ios" is found, "iOS" gives nothing.
  for (const auto& [kind, text] : kKindNames)
    if (name == text) return kind;
  return std::nullopt;
}

const char* platform_kind_name(PlatformKind kind) {
  for (const auto& [k, text] : kKindNames)
    if (k == kind) return text;
  return "other";
}

}  // namespace toy
