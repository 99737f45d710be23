// The grown-ups' screen: the store link for each platform and build, the
// ways back to the phone, and the credits page with its way back.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <regex>
#include <sstream>

#include "common/game_settings.h"
#include "grownups/parental_buttons.h"
#include "phone/rooms.h"
#include "support/game_harness.h"

namespace toy::testing {
namespace {

PlatformFacts facts(PlatformKind kind, const std::string& build_config) {
  PlatformFacts f;
  f.kind = kind;
  f.build_config = build_config;
  f.settings[game_setting::kGooglePlayDevId] = "1234567890";
  f.settings[game_setting::kAppStoreDevName] = "toy-maker";
  f.settings[game_setting::kAppStoreDevId] = "987654";
  return f;
}

std::unique_ptr<GameHarness> on_parental(PlatformFacts platform) {
  auto h = std::make_unique<GameHarness>(1, false, std::move(platform));
  h->world().start(kRoomParental);
  return h;
}

std::vector<std::string> links(const GameHarness& h) {
  std::vector<std::string> out;
  for (const auto& l : h.lines())
    if (l["ev"] == "link") out.push_back(l["url"].get<std::string>());
  return out;
}

constexpr const char* kGooglePlay = "https://play.google.com/store/apps/dev?id=1234567890";
constexpr const char* kAmazon = "amzn://apps/android?p=com.zav.dorvaxel&showAll=1";
constexpr const char* kAppStore = "itms-apps://itunes.apple.com/developer/toy-maker/id987654";

TEST(Parental, OtherOpensTheMakersPageInThisPlatformsStore) {
  struct Case {
    PlatformKind kind;
    const char* build_config;
    std::optional<std::string> link;
  };
  const Case cases[] = {
      {PlatformKind::android, "Amazon_ads", kAmazon},
      {PlatformKind::android, "Amazon", kAmazon},
      {PlatformKind::android, "amazon", kGooglePlay},
      {PlatformKind::android, "AMAZON_ADS", kGooglePlay},
      {PlatformKind::android, "Amazon_ads ", kGooglePlay},
      {PlatformKind::android, "Default", kGooglePlay},
      {PlatformKind::ios, "Default", kAppStore},
      {PlatformKind::ios, "Amazon", kAppStore},
      {PlatformKind::windows, "Default", std::nullopt},
      {PlatformKind::other, "Amazon", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(platform_kind_name(c.kind)) + "/" + c.build_config);
    auto h = on_parental(facts(c.kind, c.build_config));
    h->tap_object("other", 5);
    h->run_until(20);
    EXPECT_EQ(h->frames_of_sound("snd_click"), std::vector<int64_t>{5});
    EXPECT_EQ(links(*h), c.link ? std::vector<std::string>{*c.link} : std::vector<std::string>{});
    if (c.link) {
      EXPECT_EQ(h->frames_of("link"), std::vector<int64_t>{13});
    }
    EXPECT_EQ(h->world().room(), kRoomParental);
  }
}

TEST(Parental, QuickTapsOnOtherOpenTheLinkOncePerPress) {
  auto h = on_parental(facts(PlatformKind::android, "Default"));
  for (int64_t f : {5, 7, 9}) h->tap_object("other", f);
  h->tap_object("other", 20);
  h->run_until(40);
  EXPECT_EQ(h->frames_of("link"), (std::vector<int64_t>{13, 28}));
}

TEST(Parental, EntryStopsEverySound) {
  auto h = on_parental(facts(PlatformKind::other, "Default"));
  EXPECT_EQ(h->frames_of("stop_all"), std::vector<int64_t>{0});
}

// A tap on `back` acts after its press; the Back key two frames after it
// was pressed, with no click and no press.
TEST(Parental, BackReturnsToThePhoneByTapOrByKey) {
  struct Case {
    const char* how;
    bool by_key;
    int64_t main_at;
  };
  for (const Case c : {Case{"tap", false, 13}, Case{"key", true, 7}}) {
    SCOPED_TRACE(c.how);
    auto h = on_parental(facts(PlatformKind::other, "Default"));
    if (c.by_key) {
      h->back(5);
    } else {
      h->tap_object("back", 5);
    }
    h->run_until(6);
    if (c.by_key) {
      EXPECT_TRUE(h->frames_of_sound("snd_click").empty());
      EXPECT_EQ(h->obj("back")->xscale, 1);
    }
    h->run_until(c.main_at - 1);
    EXPECT_EQ(h->world().room(), kRoomParental);
    h->run(1);
    EXPECT_EQ(h->world().room(), kRoomMain);
    EXPECT_EQ(h->frames_of("room", "name", kRoomMain), std::vector<int64_t>{c.main_at});
    EXPECT_EQ(h->flags().canclick, 1);
  }
}

TEST(Parental, BackKeyAndTapTogetherLeaveOnceByWhicheverComesFirst) {
  auto h = on_parental(facts(PlatformKind::other, "Default"));
  h->tap_object("back", 5);
  h->back(8);
  h->run_until(30);
  EXPECT_EQ(h->frames_of("room", "name", kRoomMain), std::vector<int64_t>{10});
}

std::string read_text(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The words of every <text> element of an SVG, one space apart.
std::string svg_words(const std::string& svg) {
  static const std::regex text_re("<text\\b[^>]*>([^<]*)</text>");
  std::string words;
  for (std::sregex_iterator it(svg.begin(), svg.end(), text_re), end; it != end; ++it)
    words += " " + (*it)[1].str();
  std::istringstream in(words);
  std::string out;
  for (std::string w; in >> w;) out += (out.empty() ? "" : " ") + w;
  return out;
}

// The credits page's picture carries each source, copyright and licence of
// the credits file the build wrote, so that the attribution is on screen,
// in letters a grown-up reads at arm's length; the grown-ups' screen itself
// shows only its title and its buttons.
TEST(Parental, TheCreditsPageShowsTheBuiltCreditsInLargeLetters) {
  const std::string credits = read_text(TOYPHONE_ASSETS_DIR "/CREDITS.md");
  // Two pages, their lines joined; an address may break between lines.
  const std::string page = read_text(TOYPHONE_ASSET_WORK_DIR "/svg/bg_credits_0.svg") +
                           read_text(TOYPHONE_ASSET_WORK_DIR "/svg/bg_credits_1.svg");
  const auto squeezed = [](std::string text) {
    std::erase(text, ' ');
    return text;
  };
  const std::string shown = svg_words(page);
  ASSERT_FALSE(credits.empty());
  EXPECT_EQ(svg_words(read_text(TOYPHONE_ASSET_WORK_DIR "/svg/bg_parental.svg")), "For grown-ups");
  EXPECT_EQ(shown.rfind("Credits 1/2 ", 0), 0u) << shown.substr(0, 40);
  int checked = 0;
  std::istringstream lines(credits);
  for (std::string line; std::getline(lines, line);) {
    const bool wanted = line.rfind("## ", 0) == 0 || line.rfind("- Copyright", 0) == 0 ||
                        line.rfind("- Licence", 0) == 0;
    if (!wanted) continue;
    const std::string words = svg_words("<text>" + line.substr(line.find(' ') + 1) + "</text>");
    EXPECT_NE(squeezed(shown).find(squeezed(words)), std::string::npos) << words;
    ++checked;
  }
  EXPECT_GE(checked, 15);  // five sources, three lines each
  static const std::regex size_re("font-size=\"([0-9.]+)\"");
  int sizes = 0;
  for (std::sregex_iterator it(page.begin(), page.end(), size_re), end; it != end; ++it, ++sizes)
    EXPECT_GE(std::stod((*it)[1].str()), 16.0) << "room pixels";
  EXPECT_GT(sizes, 30);
}

// Credits opens the credits page after its press; its Back button and the
// Back key each lead back to the grown-ups' screen, and from there Back
// still leads to the phone. No promotion is shown on either page.
TEST(Parental, CreditsOpensItsPageAndBackReturnsToTheGrownUpsScreen) {
  for (const bool by_key : {false, true}) {
    SCOPED_TRACE(by_key ? "key" : "tap");
    auto h = on_parental(facts(PlatformKind::other, "Default"));
    h->tap_object("credits", 5);
    h->run_until(12);
    EXPECT_EQ(h->world().room(), kRoomParental);
    h->run(1);
    EXPECT_EQ(h->world().room(), kRoomCredits);
    EXPECT_EQ(h->frames_of_sound("snd_click"), std::vector<int64_t>{5});
    ASSERT_NE(h->obj("back"), nullptr);
    EXPECT_EQ(h->obj("credits"), nullptr);
    if (by_key) {
      h->back(20);
    } else {
      h->tap_object("back", 20);
    }
    h->run_until(by_key ? 22 : 28);
    EXPECT_EQ(h->world().room(), kRoomParental);
    EXPECT_EQ(h->frames_of("room", "name", kRoomParental).back(), by_key ? 22 : 28);
    h->back(40);
    h->run_until(50);
    EXPECT_EQ(h->world().room(), kRoomMain);
    EXPECT_TRUE(h->frames_of("overlay").empty());
  }
}

}  // namespace
}  // namespace toy::testing
