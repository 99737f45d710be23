// What a run tells the game about its platform and build.
#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "build_settings.h"
#include "common/game_settings.h"
#include "platform/run_facts.h"

namespace toy {
namespace {

// Checks how run_facts layers its sources: build settings first, then environment variables, then
// command line options, where a later layer overrides an earlier one. The tests pass a made-up
// environment through env_of, so the variables of the machine running them play no part. The
// reader holds its own copy of the map, so the pointers it returns outlive the temporary map
// passed in, but not the reader itself. An absent name gives nullptr, which run_facts can tell
// from a variable set to "". The last tests cover clean_text and the platform names directly.
EnvReader env_of(const std::map<std::string, std::string>& vars) {
  return [vars](const char* name) -> const char* {
    auto it = vars.find(name);
    return it == vars.end() ? nullptr : it->second.c_str();
  };
}

TEST(RunFacts, BuildSettingsByDefaultAndTheKindOfTheSystemBuiltFor) {
#if defined(_WIN32)
  constexpr PlatformKind kBuiltFor = PlatformKind::windows;
#else
  constexpr PlatformKind kBuiltFor = PlatformKind::other;  // Linux
#endif
  const PlatformFacts f = run_facts(RunOptions{}, env_of({}));
  EXPECT_EQ(f.kind, kBuiltFor);
  EXPECT_EQ(f.build_config, build_settings::kBuildConfig);
  EXPECT_EQ(f.setting(game_setting::kGooglePlayDevId), build_settings::kGooglePlayDevId);
  EXPECT_EQ(f.setting(game_setting::kAppStoreDevName), build_settings::kAppStoreDevName);
  EXPECT_EQ(f.setting(game_setting::kAppStoreDevId), build_settings::kAppStoreDevId);
  EXPECT_EQ(f.setting(game_setting::kPromoServer), build_settings::kPromoServer);
  // Catches an entry lost or added on the way from the table, even one not looked up by name here.
  EXPECT_EQ(f.settings.size(), std::size(build_settings::kGameSettings));
  EXPECT_EQ(f.setting("no_such_setting"), "");
}

TEST(RunFacts, EnvironmentThenCommandLineOverride) {
  RunOptions options;
  options.platform = PlatformKind::ios;
  options.build_config = "Amazon";
  options.settings[game_setting::kPromoServer] = "http://127.0.0.1:9/";
  // The promo server and the build config are set in both layers with different values, so the
  // result shows which layer won.
  const PlatformFacts f = run_facts(options, env_of({{"TOYPHONE_GOOGLE_PLAY_DEV_ID", "111"},
                                                     {"TOYPHONE_APP_STORE_DEV_NAME", ""},
                                                     {"TOYPHONE_PROMO_SERVER", "http://127.0.0.1:8/"},
                                                     {"TOYPHONE_BUILD_CONFIG", "Amazon_ads"}}));
  EXPECT_EQ(f.kind, PlatformKind::ios);
  EXPECT_EQ(f.build_config, "Amazon");
  EXPECT_EQ(f.setting(game_setting::kGooglePlayDevId), "111");
  EXPECT_EQ(f.setting(game_setting::kAppStoreDevName), build_settings::kAppStoreDevName)
      << "an empty variable keeps the setting";
  EXPECT_EQ(f.setting(game_setting::kPromoServer), "http://127.0.0.1:9/") << "the command line has the last word";
}

TEST(RunFacts, AnOverrideThatIsNotCleanTextIsRefusedWithAMessage) {
  std::vector<std::string> refused;
  // FF and FE never occur in UTF-8, and the newline is a control character. The good value beside
  // them must still apply: one refusal does not stop the others.
  const PlatformFacts f = run_facts(RunOptions{}, env_of({{"TOYPHONE_GOOGLE_PLAY_DEV_ID", "\xff\xfe"},
                                                          {"TOYPHONE_APP_STORE_DEV_NAME", "ok-name"},
                                                          {"TOYPHONE_APP_STORE_DEV_ID", "12\n34"}}),
                                    &refused);
  EXPECT_EQ(f.setting(game_setting::kGooglePlayDevId), build_settings::kGooglePlayDevId);
  EXPECT_EQ(f.setting(game_setting::kAppStoreDevId), build_settings::kAppStoreDevId);
  EXPECT_EQ(f.setting(game_setting::kAppStoreDevName), "ok-name");
  ASSERT_EQ(refused.size(), 2u);
  // The map sorts this name last, yet it is reported first: the order follows run_facts asking for
  // names, not the environment.
  EXPECT_NE(refused[0].find("TOYPHONE_GOOGLE_PLAY_DEV_ID"), std::string::npos) << refused[0];
  EXPECT_NE(refused[1].find("TOYPHONE_APP_STORE_DEV_ID"), std::string::npos) << refused[1];
  // Without a list to report to, a bad value still must not throw.
  EXPECT_NO_THROW(run_facts(RunOptions{}, env_of({{"TOYPHONE_BUILD_CONFIG", "\xc0\xaf"}})));
}

TEST(RunFacts, CleanTextIsValidUtf8WithoutControlCharacters) {
  for (const char* good : {"", "toy-maker", "Zv\xC3\xA9rin", "\xE2\x82\xAC", "\xF0\x9F\x90\xB4", "a b"})
    EXPECT_TRUE(clean_text(good)) << good;
  // Among these are overlong forms (C0 AF for a slash), a surrogate (ED A0 80 is U+D800), U+110000
  // just past the last code point, and cut-off sequences. C2 85 is well-formed UTF-8 but encodes
  // U+0085, a control character.
  for (const char* bad : {"\xff", "\xfe\xff", "\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80",
                          "\xC3", "\xE2\x82", "\x80", "tab\there", "nl\n", "\x7f", "\xC2\x85"})
    EXPECT_FALSE(clean_text(bad)) << bad;
}

TEST(RunFacts, PlatformNamesRoundTrip) {
  for (const PlatformKind k : {PlatformKind::android, PlatformKind::ios, PlatformKind::windows, PlatformKind::other})
    EXPECT_EQ(platform_kind_from_name(platform_kind_name(k)), k);
  // Names match by exact case, and an unknown one gives no value rather than PlatformKind::other.
  EXPECT_EQ(platform_kind_from_name("Android"), std::nullopt);
}

}  // namespace
}  // namespace toy
