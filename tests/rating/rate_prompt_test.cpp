// The rating prompt across launches: when it shows, each way of closing it,
// and what it leaves in the data folder.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/storage.h"
#include "rating/rate_prompt.h"
#include "support/game_harness.h"

namespace toy {
namespace {

using testing::GameHarness;

// One data folder over several launches of the game.
class Launches : public ::testing::Test {
 protected:
  std::unique_ptr<GameHarness> launch() {
    ++launches_;
    return std::make_unique<GameHarness>(launches_, true, PlatformFacts::of_this_build(),
                                         testing::HarnessServices{&storage_, nullptr, nullptr});
  }
  static bool dialog_up(const GameHarness& g) { return g.obj("rate") != nullptr; }
  std::optional<double> counter() const { return storage_.read_ini_number(kRateCounterFile, "rate", "rate1"); }
  bool answered() const { return storage_.exists(kRateAnsweredFile); }

  MemoryStorage storage_;
  int launches_ = 0;
};

TEST_F(Launches, AFreshInstallAsksOnEveryThirdLaunchAndCountsAtOnce) {
  const struct {
    bool dialog;
    std::optional<double> counter_after;
  } table[] = {{false, 2}, {false, 3}, {true, std::nullopt}, {false, 2}, {false, 3}, {true, std::nullopt}};
  for (const auto& row : table) {
    auto g = launch();
    SCOPED_TRACE("launch " + std::to_string(launches_));
    EXPECT_EQ(dialog_up(*g), row.dialog);
    EXPECT_EQ(counter(), row.counter_after);
    if (row.dialog) {
      // The whole prompt, its input taken from the main screen.
      for (const char* name : {"rate", "yes", "no", "close_rate"}) EXPECT_NE(g->obj(name), nullptr) << name;
      EXPECT_EQ(g->flags().canclick, 0);
      EXPECT_EQ(g->flags().canclick1, 0);
      EXPECT_EQ(g->flags().rate, 0);
    }
    // The game is closed with the dialog still up: the count has started again.
  }
  EXPECT_FALSE(answered());
}

// Each way of closing, and whether it ends the prompting for good.
TEST_F(Launches, EveryWayOfClosingRemovesThePromptAndOnlyYesAndNoEndItForGood) {
  const struct {
    const char* how;
    bool marker;
    const char* link;
  } table[] = {
      {"yes", true, "market://details?id=com.zav.wobbertan"},
      {"no", true, nullptr},
      {"close_rate", false, nullptr},
      {"beside", false, nullptr},
      {"back", false, nullptr},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.how);
    storage_ = MemoryStorage{};
    storage_.write_ini_number(kRateCounterFile, "rate", "rate1", 3);
    auto g = launch();
    ASSERT_TRUE(dialog_up(*g));
    const std::string how = row.how;
    if (how == "beside")
      g->tap(300, 900);
    else if (how == "back")
      g->back();
    else
      g->tap_object(row.how);
    if (how == "no") {
      g->run(1);
      EXPECT_TRUE(answered()) << "declining counts at the tap";
    }
    g->run(40);
    for (const char* name : {"rate", "yes", "no", "close_rate"}) EXPECT_EQ(g->obj(name), nullptr) << name;
    EXPECT_EQ(g->flags().canclick, 1);
    EXPECT_EQ(g->flags().canclick1, 1);
    EXPECT_EQ(answered(), row.marker);
    const auto links = g->frames_of("link");
    EXPECT_EQ(links.size(), row.link ? 1u : 0u);
    if (row.link) {
      for (const auto& l : g->lines()) {
        if (l["ev"] == "link") {
          EXPECT_EQ(l["url"], row.link);
        }
      }
    }
    EXPECT_TRUE(g->frames_of("create", "obj", "exit").empty()) << "Back belongs to the dialog while it is up";
    // The next six launches: with the marker the counter climbs to 3 and
    // stays; without it the prompt comes back on the third.
    std::vector<bool> shown;
    for (int i = 0; i < 6; ++i) shown.push_back(dialog_up(*launch()));
    if (row.marker) {
      EXPECT_EQ(shown, (std::vector<bool>{false, false, false, false, false, false}));
      EXPECT_EQ(counter(), 3.0);
    } else {
      EXPECT_EQ(shown, (std::vector<bool>{false, false, true, false, false, true}));
    }
  }
}

TEST_F(Launches, ATapOnTheDialogAwayFromItsButtonsDoesNothing) {
  storage_.write_ini_number(kRateCounterFile, "rate", "rate1", 3);
  auto g = launch();
  g->tap(300, 420);  // on the question, between the stars and the buttons
  g->tap(300, 470);  // a key lies under here, but the main screen takes no taps
  g->run(40);
  EXPECT_TRUE(dialog_up(*g));
  EXPECT_FALSE(answered());
  EXPECT_TRUE(g->frames_of("sound", "name", "snd5").empty());
}

TEST_F(Launches, LaterEntriesOfTheSameRunNeitherShowNorCount) {
  storage_.write_ini_number(kRateCounterFile, "rate", "rate1", 3);
  auto g = launch();
  ASSERT_TRUE(dialog_up(*g));
  // The incoming call takes the screen while the dialog is up.
  g->run(2200);
  ASSERT_FALSE(g->frames_of("room", "name", "room_incoming").empty());
  EXPECT_FALSE(answered());
  // Decline the caller and come back to the main screen.
  g->tap(430, 820);
  g->run_until(g->frame() + 200);
  ASSERT_EQ(g->world().room(), "room_main");
  EXPECT_FALSE(dialog_up(*g));
  EXPECT_EQ(g->flags().canclick, 1);
  EXPECT_EQ(g->flags().canclick1, 1);
  EXPECT_EQ(counter(), std::nullopt) << "later entries never touch the counter";
}

// Whatever the file held, the first entry of a run counts and the later ones
// leave the file alone; -1, which only a damaged file holds, reads as 1.
TEST_F(Launches, LaterEntriesNeverTouchTheCounterWhateverTheFileHeld) {
  const struct {
    const char* stored;
    std::optional<double> after_first;
  } table[] = {{"-1", 2}, {"-2", -1}, {"0", 1}, {"2", 3}, {"3", std::nullopt}, {"7", 8}};
  for (const auto& row : table) {
    SCOPED_TRACE(row.stored);
    storage_ = MemoryStorage{};
    storage_.write(kRateCounterFile, std::string("[rate]\nrate1=") + row.stored + "\n");
    auto g = launch();
    EXPECT_EQ(counter(), row.after_first);
    const bool had_file = storage_.exists(kRateCounterFile);
    const std::string after_first = had_file ? storage_.read(kRateCounterFile) : "";
    for (int entry = 2; entry <= 4; ++entry) {
      g->world().goto_room("room_main");
      g->run(2);
      ASSERT_EQ(g->frames_of("room", "name", "room_main").size(), size_t(entry));
      EXPECT_EQ(storage_.exists(kRateCounterFile), had_file);
      if (had_file) {
        EXPECT_EQ(storage_.read(kRateCounterFile), after_first) << "entry " << entry;
      }
    }
    EXPECT_NE(g->flags().rate, -1);
  }
}

TEST_F(Launches, AnUnreadableCounterReadsAsOne) {
  for (const char* text : {"[rate]\nrate1=banana\n", "garbage without sections", "[rate]\nrate1=2.5\n", "\xff\xfe\x00"}) {
    SCOPED_TRACE(text);
    storage_.write(kRateCounterFile, text);
    auto g = launch();
    EXPECT_FALSE(dialog_up(*g));
    EXPECT_EQ(counter(), 2.0);
  }
}

TEST_F(Launches, ACounterAtTheLargestNumberStaysThereAndHugeCountsAreCountedOn) {
  const struct {
    const char* stored;
    const char* after;
  } table[] = {{"9223372036854775807", "9223372036854775807"},
               {"9223372036854775806", "9223372036854775807"},
               {"5000000000", "5000000001"},
               {"-9223372036854775808", "-9223372036854775807"}};
  for (const auto& row : table) {
    SCOPED_TRACE(row.stored);
    storage_.write(kRateCounterFile, std::string("[rate]\nrate1=") + row.stored + "\n");
    auto g = launch();
    EXPECT_FALSE(dialog_up(*g));
    EXPECT_EQ(storage_.read_ini_count(kRateCounterFile, "rate", "rate1"), std::stoll(row.after));
  }
}

}  // namespace
}  // namespace toy
