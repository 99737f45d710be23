// The incoming-call screen: the caller table, the pulse, answering by the
// button or the caller, declining, Back, and the way back to the phone.
#include <gtest/gtest.h>

#include <set>

#include "calls/animal_kinds.h"
#include "calls/caller_table.h"
#include "calls/incoming_call.h"
#include "calls/media_lists.h"
#include "phone/rooms.h"
#include "support/game_harness.h"

namespace toy {
namespace {

using testing::GameHarness;
using Frames = std::vector<int64_t>;

// A game on the incoming-call screen, entered at the end of frame 1.
struct Incoming {
  // The room change is asked for before the first frame runs, so that one frame is enough to bring
  // the screen up.
  explicit Incoming(uint64_t seed = 1) : game(seed) {
    game.world().goto_room(kRoomIncoming);
    game.run(1);
  }
  IncCall* caller() { return game.as<IncCall>("inc_call"); }
  // Shifts trace frames so that the tap's frame becomes 0: with t = 5, an event in frame 17 comes
  // out as 12.
  Frames relative(const Frames& frames, int64_t t) {
    Frames out;
    for (int64_t f : frames) out.push_back(f - t);
    return out;
  }
  GameHarness game;
};

TEST(CallerTable, EveryCallerPairsOneAnimalsPictureWithTheSameAnimalsVoice) {
  std::set<int> pictures, voices;
  for (const auto& c : kCallers) {
    pictures.insert(c.picture);
    voices.insert(c.voice);
    const std::string picture = picture_named(c.picture);
    const std::string voice = sound_named(c.voice);
    // A match at position 0 means the name starts with the prefix. These must be ASSERTs, because
    // substr below cuts off 11 and 4 characters and throws on a shorter name.
    ASSERT_EQ(picture.rfind("spr_caller_", 0), 0u) << c.picture;
    ASSERT_EQ(voice.rfind("snd_", 0), 0u) << c.voice;
    EXPECT_EQ(picture.substr(11), voice.substr(4));
    EXPECT_TRUE(find_animal_kind(picture.substr(11))) << picture;
  }
  // Sets drop duplicates, so 20 distinct numbers from 15 to 34 leave no gap (34 - 15 + 1 = 20).
  // The same holds for the voices from 17 to 36.
  EXPECT_EQ(pictures.size(), 20u);
  EXPECT_EQ(*pictures.begin(), 15);
  EXPECT_EQ(*pictures.rbegin(), 34);
  EXPECT_EQ(voices.size(), 20u);
  EXPECT_EQ(*voices.begin(), 17);
  EXPECT_EQ(*voices.rbegin(), 36);
}

TEST(IncomingCall, OpensRingingWithAPulsingCaller) {
  Incoming in;
  IncCall* caller = in.caller();
  ASSERT_TRUE(caller);
  const int k = in.game.flags().k;
  // The range has to hold before k is used as an index into kCallers.
  ASSERT_GE(k, 0);
  ASSERT_LE(k, 19);
  EXPECT_EQ(caller->sprite->name, picture_named(kCallers[size_t(k)].picture));
  EXPECT_EQ(in.game.flags().incoming_call.size(), 20u);
  const auto sounds = in.game.sounds();
  ASSERT_FALSE(sounds.empty());
  EXPECT_EQ(sounds.back(), (testing::SoundEvent{1, "snd_call", 1, true}));
  EXPECT_DOUBLE_EQ(caller->xscale, 0.7);

  // 0.70 down to 0.65 in 5 frames, turning at once, 0.75 ten frames after
  // 0.65, one extra frame at the top, 21 frames a cycle.
  std::vector<double> want = {0.69, 0.68, 0.67, 0.66, 0.65};
  for (int i = 1; i <= 10; ++i) want.push_back(0.65 + 0.01 * i);
  want.push_back(0.75);
  for (int i = 1; i <= 10; ++i) want.push_back(0.75 - 0.01 * i);
  // The step after the second 0.65 proves that the pulse turns at the bottom without the extra
  // frame it spends at the top.
  want.push_back(0.66);
  for (size_t i = 0; i < want.size(); ++i) {
    in.game.run(1);
    EXPECT_NEAR(caller->xscale, want[i], 1e-9) << "frame " << i + 1;
  }
  // Both start outside the pulse's range, so the first frame replaces them. 300 frames cover more
  // than 14 cycles, enough for a drift in the repeated 0.01 steps to show at the ends.
  double lo = 1, hi = 0;
  for (int i = 0; i < 300; ++i) {
    in.game.run(1);
    lo = std::min(lo, caller->xscale);
    hi = std::max(hi, caller->xscale);
  }
  EXPECT_NEAR(lo, 0.65, 1e-9);
  EXPECT_NEAR(hi, 0.75, 1e-9);
}

TEST(IncomingCall, AnsweringByTheButtonOrByTheCaller) {
  struct Case {
    const char* how;
    Frames steps;  // answer (stop_all and snd_pick), voice, repeat, leave
    bool click;
  };
  // Both ways share the same gaps after the answer: 15 frames to the voice, then 90 to the repeat
  // and 90 to leaving. The button only answers 11 frames later, so 12, 27, 117, 207 becomes 1, 16,
  // 106, 196.
  for (const Case& c : {Case{"button", {12, 27, 117, 207}, true}, Case{"caller", {1, 16, 106, 196}, false}}) {
    SCOPED_TRACE(c.how);
    Incoming in;
    in.game.run(3);
    const int64_t t = in.game.frame() + 1;
    in.game.tap_object(std::string(c.how) == "button" ? "ans_yes" : "inc_call");
    // Read now, because k has another value once the main screen is back.
    const std::string voice = sound_named(kCallers[size_t(in.game.flags().k)].voice);
    // The tap falls in the first frame run here, so this ends exactly in the answer's frame, t +
    // steps[0]. The second run ends one frame after the room change.
    in.game.run(c.steps[0] + 1);
    EXPECT_FALSE(in.game.obj("ans_yes")->visible);
    EXPECT_FALSE(in.caller()->ringing());
    EXPECT_TRUE(in.caller()->growing());
    in.game.run(c.steps[3] + 1 - c.steps[0]);
    EXPECT_EQ(in.relative(in.game.frames_of_sound("snd_click"), t), c.click ? Frames{0} : Frames{});
    EXPECT_EQ(in.relative(in.game.frames_of_sound("snd_pick"), t), (Frames{c.steps[0]}));
    EXPECT_EQ(in.relative(in.game.frames_of_sound(voice), t), (Frames{c.steps[1], c.steps[2]}));
    const Frames rooms = in.game.frames_of("room", "name", kRoomMain);
    EXPECT_EQ(in.relative({rooms.back()}, t), (Frames{c.steps[3]}));
    EXPECT_EQ(in.game.world().room(), kRoomMain);
    // Released on the way out; the main screen set k afresh.
    EXPECT_TRUE(in.game.flags().incoming_call.empty());
    EXPECT_EQ(in.game.flags().k, 1);
  }
}

TEST(IncomingCall, TheAnsweredCallerGrowsToFullSize) {
  for (uint64_t seed = 1; seed <= 6; ++seed) {
    Incoming in(seed);
    in.game.run(int(seed) * 3);  // answer at different points of the pulse
    in.game.tap_object("inc_call");
    in.game.run(2);
    int frames = 0;
    // The cap of 30 ends the loop if the caller stops growing too early.
    while (in.caller()->xscale < 1.0 - 1e-6 && frames < 30) {
      in.game.run(1);
      ++frames;
    }
    // The added 1 counts the answer's own frame, already run above. The bounds fit growth of 0.03
    // a frame: 9 steps from 0.75 and 12 from 0.65, with the last step passing 1.0 by up to 0.02.
    EXPECT_GE(frames + 1, 9) << seed;
    EXPECT_LE(frames + 1, 12) << seed;
    in.game.run(5);
    EXPECT_GE(in.caller()->xscale, 1.0 - 1e-9);
    EXPECT_LE(in.caller()->xscale, 1.02 + 1e-9);
  }
}

TEST(IncomingCall, DecliningShrinksEverythingAndClosesAt32) {
  Incoming in;
  in.game.run(7);
  const double at_tap = in.caller()->xscale;
  const int64_t t = in.game.frame() + 1;
  in.game.tap_object("ans_no");
  in.game.run(11);
  EXPECT_FALSE(in.caller()->ringing());
  // The scale was read one frame before the tap is handled, so one more pulse step of 0.01 is
  // allowed for.
  EXPECT_NEAR(in.caller()->xscale, at_tap, 0.011);  // held where the pulse was
  in.game.run(20);  // t + 30
  EXPECT_TRUE(in.caller()->shrinking());
  // The caller shrinks from wherever the pulse stood, so its scale is checked against a range,
  // while the button gets one exact value.
  EXPECT_GT(in.caller()->xscale, 0.05 - 1e-9);
  EXPECT_LT(in.caller()->xscale, 0.15 + 0.03 + 1e-9);
  EXPECT_NEAR(in.game.obj("ans_no")->xscale, 0.4 + 0.03, 1e-9);
  in.game.run(2);
  EXPECT_EQ(in.relative({in.game.frames_of("room", "name", kRoomMain).back()}, t), (Frames{32}));
  EXPECT_EQ(in.relative(in.game.frames_of_sound("snd_click"), t), (Frames{0}));
  EXPECT_EQ(in.game.frames_of("stop_all").front(), 0);
  EXPECT_TRUE(in.game.flags().incoming_call.empty());
}

TEST(IncomingCall, BackClosesTheScreenThreeFramesAfterItIsLetGo) {
  Incoming in;
  in.game.tap_object("ans_yes", 5);  // answered and speaking
  in.game.back_down(40);
  in.game.back_up(50);  // held in frames 40 to 49
  in.game.run(60);
  // Counted from the release, frames 50, 51 and 52. An answered call would end by itself only at 5
  // + 207 = 212, so this room change comes from Back.
  EXPECT_EQ(in.game.frames_of("room", "name", kRoomMain).back(), 52);
  EXPECT_TRUE(in.game.flags().incoming_call.empty());
}

// Its picture changes every five game frames, lap after lap; fractions of a
// frame that add up to a whole count as that whole.
TEST(IncomingCall, TheAnswerButtonShowsEachPictureForFiveFrames) {
  Incoming in;
  const Object* yes = in.game.obj("ans_yes");
  std::vector<std::pair<int, int>> runs;  // picture, frames shown
  for (int i = 0; i < 100; ++i) {
    in.game.run(1);
    // The cast drops the fraction, so a sum that falls just short of a whole number would show the
    // old picture one frame too long and break the run of five.
    const int picture = static_cast<int>(yes->frame);
    if (runs.empty() || runs.back().first != picture) runs.emplace_back(picture, 0);
    ++runs.back().second;
  }
  runs.erase(runs.begin());  // shown since the screen opened
  runs.pop_back();           // cut off by the end of the run
  // 100 frames give about 20 runs, less the two cut off. This also keeps front() below from being
  // called on an empty list.
  ASSERT_GE(runs.size(), 16u);
  for (size_t i = 0; i < runs.size(); ++i) {
    EXPECT_EQ(runs[i].second, 5) << "run " << i << " of picture " << runs[i].first;
    EXPECT_EQ(runs[i].first, (runs.front().first + int(i)) % 4) << "run " << i;
  }
}

TEST(IncomingCall, EveryCallerCanComeAndANewOneIsChosenEachVisit) {
  GameHarness game(11);
  std::set<int> seen;
  // Going back to the main room makes each pass a new visit. With even draws, all 20 callers turn
  // up after about 72 visits on average, so 200 leaves ample room.
  for (int visit = 0; visit < 200 && seen.size() < 20; ++visit) {
    game.world().goto_room(kRoomIncoming);
    game.run(1);
    seen.insert(game.flags().k);
    game.world().goto_room(kRoomMain);
    game.run(1);
  }
  EXPECT_EQ(seen.size(), 20u);
}

TEST(IncomingCall, ComesFromTheMainScreenWhenNoAnimalIsThere) {
  GameHarness game(2);
  // Unlike the book tests, this one leaves the incoming-call timer armed. The loop stops in the
  // frame the room changes, and the ASSERT below fails if 2200 frames bring no call.
  for (int i = 0; i < 2200 && game.world().room() == kRoomMain; ++i) game.run(1);
  ASSERT_EQ(game.world().room(), kRoomIncoming);
  EXPECT_TRUE(game.obj("inc_call"));
  EXPECT_TRUE(game.obj("ans_yes"));
  EXPECT_TRUE(game.obj("ans_no"));
}

}  // namespace
}  // namespace toy
