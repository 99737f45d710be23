// The arithmetic gate through the running game: creation, guard, the tap
// rule with its strict boxes and inclusive panel, answers, Back.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "calls/book_helpers.h"
#include "engine/storage.h"
#include "gate_steps.h"
#include "phone/rooms.h"

namespace toy::testing {
namespace {

std::vector<std::string> analytics_params(const GameHarness& h) {
  std::vector<std::string> out;
  for (const auto& l : h.lines())
    if (l["ev"] == "analytics") {
      EXPECT_EQ(l["event"], "Panel");
      out.push_back(l["params"].get<std::string>());
    }
  return out;
}

const nlohmann::ordered_json* create_line(const GameHarness& h, const std::string& obj) {
  for (const auto& l : h.lines())
    if (l["ev"] == "create" && l["obj"] == obj) return &l;
  return nullptr;
}

TEST(Gate, CreationReportsAndLaysOutTheQuestion) {
  GameHarness h(7);
  const int64_t opened = open_gate(h);
  const Checker& gate = gate_of(h);
  EXPECT_EQ(h.frames_of("analytics"), std::vector<int64_t>{opened});
  EXPECT_EQ(analytics_params(h), std::vector<std::string>{R"({"captcha":"open"})"});
  EXPECT_EQ(gate.depth, -999);
  EXPECT_FALSE(gate.answered());

  const auto* line = create_line(h, "checker");
  ASSERT_TRUE(line);
  EXPECT_EQ((*line)["panel"], nlohmann::ordered_json::parse("[140,412,320,200]"));
  EXPECT_EQ((*line)["boxes"], nlohmann::ordered_json::parse("[[157,522],[226,522],[295,522],[364,522]]"));

  EXPECT_GE(gate.a(), 0);
  EXPECT_LE(gate.a(), 20);
  EXPECT_GE(gate.b(), 0);
  EXPECT_LE(gate.b(), 20);
  EXPECT_EQ(gate.sum(), gate.a() + gate.b());
  const auto& d = gate.answers();
  EXPECT_EQ(std::count(d.begin(), d.end(), gate.sum()), 1);
  EXPECT_EQ(std::set<int>(d.begin(), d.end()).size(), d.size());
}

TEST(Gate, EachOpeningAsksAfresh) {
  GameHarness h(3);
  std::set<std::array<int, 6>> asked;
  for (int i = 0; i < 6; ++i) {
    open_gate(h);
    const Checker& gate = gate_of(h);
    const auto& d = gate.answers();
    asked.insert({gate.a(), gate.b(), d[0], d[1], d[2], d[3]});
    h.back();
    h.run(200);  // closed, and the latch home again
  }
  EXPECT_GT(asked.size(), 1u);
}

// The press that opened the gate and any tap of the next frame count for
// nothing; from the second frame on a tap beside the panel closes it.
TEST(Gate, IgnoresTapsInItsFirstTwoFrames) {
  struct Case {
    int64_t after;  // frames after the opening press
    bool closes;
  };
  for (const Case c : {Case{1, false}, Case{2, true}}) {
    SCOPED_TRACE(c.after);
    GameHarness h;
    const int64_t opened = open_gate(h);
    h.run_until(opened + 1);
    EXPECT_EQ(h.flags().canclick1, 0);
    h.tap(20, 1000, opened + c.after);
    h.run_until(opened + c.after);
    EXPECT_EQ(h.flags().canclick1, c.after >= 2 ? 1 : 0);
    EXPECT_TRUE(h.obj("checker"));
    h.run(1);
    EXPECT_EQ(h.obj("checker") == nullptr, c.closes);
    h.run(20);
    EXPECT_EQ(h.obj("checker") == nullptr, c.closes);
  }
}

// Relative to box 0's top-left corner (l, t) and the panel (140, 412, 320 x
// 200): box edges are no hit; the panel's outline is inside the panel.
TEST(Gate, BoxEdgesAreStrictAndThePanelOutlineIsInside) {
  enum class Outcome { stays, answers, closes };
  struct Case {
    const char* where;
    double x, y;  // box 0 offsets when `in_box`, else room coordinates
    bool in_box;
    Outcome outcome;
  };
  const Case cases[] = {
      {"box left edge", 0, 30, true, Outcome::stays},
      {"box right edge", 59, 30, true, Outcome::stays},
      {"box top edge", 30, 0, true, Outcome::stays},
      {"box bottom edge", 30, 59, true, Outcome::stays},
      {"just inside the box's corner", 0.5, 0.5, true, Outcome::answers},
      {"just inside the opposite corner", 58.5, 58.5, true, Outcome::answers},
      {"panel left edge", 140, 450, false, Outcome::stays},
      {"panel right edge", 460, 450, false, Outcome::stays},
      {"panel top edge", 300, 412, false, Outcome::stays},
      {"panel bottom edge", 300, 612, false, Outcome::stays},
      {"left of the panel", 139.5, 450, false, Outcome::closes},
      {"right of the panel", 460.5, 450, false, Outcome::closes},
      {"above the panel", 300, 411.5, false, Outcome::closes},
      {"below the panel", 300, 612.5, false, Outcome::closes},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    // A seed whose box 0 holds a wrong answer keeps the screen in place.
    std::unique_ptr<GameHarness> h;
    int64_t opened = 0;
    for (uint64_t seed = 1;; ++seed) {
      h = std::make_unique<GameHarness>(seed);
      opened = open_gate(*h);
      if (gate_of(*h).answers()[0] != gate_of(*h).sum()) break;
    }
    const Checker& gate = gate_of(*h);
    const Vec2 box = gate.boxes()[0];
    const double x = c.in_box ? box.x + c.x : c.x;
    const double y = c.in_box ? box.y + c.y : c.y;
    const int64_t tap = opened + 5;
    h->clear_trace();
    h->tap(x, y, tap);
    h->run_until(tap);
    const bool answered = c.outcome == Outcome::answers;
    EXPECT_EQ(gate.answered(), answered);
    EXPECT_EQ(h->frames_of_sound("snd_click"), answered ? std::vector<int64_t>{tap} : std::vector<int64_t>{});
    EXPECT_EQ(analytics_params(*h), answered ? std::vector<std::string>{R"({"captcha":"fail"})"}
                                             : std::vector<std::string>{});
    h->run(1);
    EXPECT_EQ(h->obj("checker") != nullptr, c.outcome == Outcome::stays);
  }
}

TEST(Gate, RightAnswerOpensTheGrownUpsScreenAndStopsTheMusic) {
  GameHarness h(5);
  h.tap(100, 150);  // play: music and the find-the-key game
  h.run(3);
  const int64_t opened = open_gate(h);
  const Checker& gate = gate_of(h);
  const Vec2 at = box_centre(gate, position_of(gate, true));
  h.clear_trace();
  h.tap(at.x, at.y, opened + 4);
  h.run_until(opened + 4);
  EXPECT_EQ(analytics_params(h), std::vector<std::string>{R"({"captcha":"seccess"})"});
  EXPECT_EQ(h.frames_of("room", "name", kRoomParental), std::vector<int64_t>{opened + 4});
  EXPECT_EQ(h.world().room(), kRoomParental);
  EXPECT_EQ(h.flags().canclick, 1);
  EXPECT_EQ(h.flags().canclick1, 1);
  // Entering the screen stopped every sound, after the room's objects came.
  const auto& lines = h.lines();
  const auto room = std::find_if(lines.begin(), lines.end(), [](const auto& l) { return l["ev"] == "room"; });
  const auto stop = std::find_if(room, lines.end(), [](const auto& l) { return l["ev"] == "stop_all"; });
  EXPECT_NE(stop, lines.end());
}

TEST(Gate, WrongAnswerClosesTheGateAndTheLatchMustBeDraggedAgain) {
  GameHarness h(5);
  const int64_t opened = open_gate(h);
  const Checker& gate = gate_of(h);
  const Vec2 at = box_centre(gate, position_of(gate, false));
  h.clear_trace();
  h.tap(at.x, at.y, opened + 3);
  h.run_until(opened + 3);
  EXPECT_EQ(analytics_params(h), std::vector<std::string>{R"({"captcha":"fail"})"});
  EXPECT_TRUE(h.obj("checker"));
  h.run(1);
  EXPECT_FALSE(h.obj("checker"));
  EXPECT_EQ(h.flags().canclick, 1);
  EXPECT_EQ(h.flags().canclick1, 1);
  EXPECT_EQ(h.world().room(), kRoomMain);
  // The latch went home as the gate opened; pressing where it was open opens
  // nothing.
  SlideLatch& latch = latch_of(h);
  EXPECT_EQ(latch.x, latch.start_x());
  h.tap(latch.open_x(), latch.y);
  h.run(2);
  EXPECT_FALSE(h.obj("checker"));
}

// Back closes the gate three frames later, also while taps are still
// guarded, and the main screen's exit prompt stays away.
TEST(Gate, BackClosesItThreeFramesLater) {
  for (const int64_t after : {1, 5}) {
    SCOPED_TRACE(after);
    GameHarness h;
    const int64_t opened = open_gate(h);
    h.back(opened + after);
    h.run_until(opened + after + 2);
    EXPECT_TRUE(h.obj("checker"));
    h.run(1);
    EXPECT_FALSE(h.obj("checker"));
    EXPECT_EQ(h.flags().canclick, 1);
    EXPECT_EQ(h.flags().canclick1, 1);
    h.run(10);
    EXPECT_TRUE(h.frames_of("create", "obj", "exit").empty());
  }
}

// Over the open contact book the gate gives back the flags it found: the
// keys stay shut under the book. When Back closes book and gate together the
// book's opening of the keys stands.
TEST(Gate, ClosingOverTheOpenBookKeepsTheKeysShut) {
  enum class How { wrong_answer, beside_the_panel, back };
  for (const How how : {How::wrong_answer, How::beside_the_panel, How::back}) {
    SCOPED_TRACE(static_cast<int>(how));
    GameHarness h(5);
    open_book(h);
    const int64_t opened = open_gate(h);
    const Checker& gate = gate_of(h);
    const Vec2 wrong = box_centre(gate, position_of(gate, false));
    if (how == How::wrong_answer) h.tap(wrong.x, wrong.y, opened + 3);
    if (how == How::beside_the_panel) h.tap(20, 1000, opened + 3);
    if (how == How::back) h.back(opened + 3);
    h.run_until(opened + 10);
    ASSERT_FALSE(h.obj("checker"));
    EXPECT_EQ(h.flags().canclick1, 1);
    if (how != How::back) {
      EXPECT_EQ(h.flags().canclick, 0);
      h.tap(300, 480);  // key 5, under the open book
      h.run(10);
      EXPECT_TRUE(h.frames_of_sound("snd5").empty());
      h.back();
    }
    h.run(80);  // the book closes and its animals leave
    EXPECT_EQ(h.flags().canclick, 1);
    h.tap(300, 480);
    h.run(10);
    EXPECT_EQ(h.frames_of_sound("snd5").size(), 1u);
  }
}

// Whatever closes beneath the open gate (the book, a call, the rating
// dialog), the keys stay shut until the gate goes; then the flags are what
// the screen beneath wants by then.
TEST(Gate, WhatClosesBeneathItOpensNothingUntilItGoes) {
  enum class Beneath { book_closed_by_back, call_ended, rating_answered };
  for (const Beneath beneath : {Beneath::book_closed_by_back, Beneath::call_ended, Beneath::rating_answered}) {
    SCOPED_TRACE(static_cast<int>(beneath));
    MemoryStorage storage;
    if (beneath == Beneath::rating_answered) storage.write_ini_number("rate.ini", "rate", "rate1", 3);
    GameHarness h(5, true, PlatformFacts::of_this_build(), HarnessServices{&storage, nullptr, nullptr});
    hold_off_incoming_calls(h);
    int64_t closed_beneath = 0;
    if (beneath == Beneath::book_closed_by_back) {
      // 5 tap 300 930; the gate opens at 60; 58 key back closes the book at 61.
      h.tap(300, 930, 5);
      h.back(58);
      h.run_until(55);
      ASSERT_EQ(open_gate(h), 60);
      closed_beneath = 61;
    } else if (beneath == Beneath::call_ended) {
      open_book(h);
      h.tap(155, 220);  // the horse: the call ends 335 frames later
      h.run(1);
      closed_beneath = h.frame() + 335;
      h.run(50);
      open_gate(h);
    } else {
      ASSERT_TRUE(h.obj("rate"));
      open_gate(h);
      h.tap(189, 609, h.frame() + 3);  // "yes", on the panel but on no answer
      h.run(30);
      ASSERT_FALSE(h.obj("rate"));
      closed_beneath = h.frame();
    }
    h.run_until(std::max<int64_t>(closed_beneath, h.frame()) + 80);
    ASSERT_TRUE(h.obj("checker"));
    EXPECT_EQ(h.flags().canclick, 0);
    h.clear_trace();
    h.tap(300, 450);  // key 5, inside the panel
    h.run(10);
    EXPECT_TRUE(h.frames_of_sound("snd5").empty());
    ASSERT_TRUE(h.obj("checker")) << "a tap on the panel leaves the gate up";
    h.tap(100, 150);  // play, beside the panel: the gate goes, the music stays off
    h.run(10);
    EXPECT_FALSE(h.obj("checker"));
    EXPECT_TRUE(h.frames_of_sound("snd_music").empty());
    EXPECT_TRUE(h.frames_of_sound("snd_music1").empty());
    EXPECT_EQ(h.flags().canclick, 1);
    EXPECT_EQ(h.flags().canclick1, 1);
    h.tap(300, 450);
    h.run(10);
    EXPECT_EQ(h.frames_of_sound("snd5").size(), 1u);
  }
}

// Back, and the latch pressed before the exit prompt could swallow the
// press: the gate takes the screen and the prompt goes, in whichever order
// they came, so a tap beside the panel closes the gate at once.
TEST(Gate, TakesTheScreenFromTheExitPrompt) {
  for (const int64_t press : {13, 14, 15}) {
    SCOPED_TRACE(press);
    GameHarness h;
    h.back(13);  // the prompt would come in frame 15
    h.run_until(press - 5);
    ASSERT_EQ(open_gate(h), press);
    h.run_until(15);
    EXPECT_FALSE(h.obj("exit"));
    EXPECT_EQ(h.flags().isexit, 0);
    h.tap(20, 1000, 25);  // beside the panel
    h.run_until(26);
    EXPECT_FALSE(h.obj("checker"));
    EXPECT_EQ(h.flags().canclick, 1);
    EXPECT_EQ(h.flags().canclick1, 1);
    h.back(40);  // a first Back again: a new prompt, not the end of the game
    h.run_until(45);
    EXPECT_FALSE(h.world().quitting());
    EXPECT_TRUE(h.obj("exit"));
  }
}

TEST(Gate, LeavingTheScreenWhileItIsUpRestoresTheInputFlags) {
  GameHarness h;
  open_gate(h);
  h.world().goto_room(kRoomIncoming);
  h.run(1);
  EXPECT_EQ(h.world().room(), kRoomIncoming);
  EXPECT_FALSE(h.obj("checker"));
  EXPECT_EQ(h.flags().canclick, 1);
  EXPECT_EQ(h.flags().canclick1, 1);
}

}  // namespace
}  // namespace toy::testing
