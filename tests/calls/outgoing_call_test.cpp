// Outgoing calls: the whole timeline for every kind from one table, the
// approach and growth, hanging up, and holding without a tap.
#include <gtest/gtest.h>

#include "book_helpers.h"
#include "calls/contact_book.h"
#include "engine/approx.h"

namespace toy {
namespace {

using testing::GameHarness;
using Frames = std::vector<int64_t>;

// Opens the book at the kind's page and taps it; returns the tap's frame.
int64_t call(GameHarness& game, const AnimalKind& kind) {
  game.run(2);
  testing::open_book(game);
  if (slot_of(kind).page > 1) testing::turn_to_page(game, slot_of(kind).page);
  Animal* a = testing::animal(game, kind.name);
  if (!a) throw std::runtime_error(std::string("not on screen: ") + kind.name);
  const int64_t t = game.frame() + 1;
  game.tap(a->x, a->y);
  return t;
}

TEST(OutgoingCall, EveryKindRunsItsTimelineToTheEnd) {
  for (const AnimalKind& kind : kAnimalKinds) {
    SCOPED_TRACE(kind.name);
    GameHarness game;
    const int64_t t = call(game, kind);
    game.run(1);
    // The others vanish at once, with no slide.
    EXPECT_EQ(game.world().all_of<Animal>().size(), 1u);
    EXPECT_EQ(game.flags().start_call, 1);
    EXPECT_FALSE(game.obj("next"));
    ASSERT_TRUE(game.obj("close_call"));
    EXPECT_DOUBLE_EQ(game.obj("close_call")->x, 300);
    EXPECT_DOUBLE_EQ(game.obj("close_call")->y, 912);
    EXPECT_EQ(game.obj("close_call")->sprite->name, "trybka_no");

    const int64_t d = kind.ring_delay, g = kind.voice_gap;
    const int64_t end = d + 155 + 2 * g;
    game.run_until(t + end - 1);
    Animal* a = testing::animal(game, kind.name);
    ASSERT_TRUE(a);
    EXPECT_DOUBLE_EQ(a->x, 300);
    EXPECT_DOUBLE_EQ(a->y, 450);
    EXPECT_NEAR(a->xscale, 1.01, 1e-9);
    EXPECT_EQ(game.flags().canclick, 0);
    game.run(1);

    Frames calling, pick, voice;
    for (const auto& s : game.sounds(t + 1)) {
      EXPECT_EQ(s.prio, 1) << s.name;
      EXPECT_FALSE(s.loop) << s.name;
      if (s.name == "snd_calling") calling.push_back(s.frame - t);
      else if (s.name == "snd_pick") pick.push_back(s.frame - t);
      else if (s.name == kind.voice) voice.push_back(s.frame - t);
      else ADD_FAILURE() << "unexpected " << s.name;
    }
    EXPECT_EQ(calling, (Frames{d + 20}));
    EXPECT_EQ(pick, (Frames{d + 140}));
    EXPECT_EQ(voice, (Frames{d + 155, d + 155 + g}));
    EXPECT_EQ(game.frames_of("destroy", "obj", kind.name), (Frames{t + end}));
    EXPECT_EQ(game.flags().canclick, 1);
    EXPECT_EQ(game.flags().start_call, 0);
    EXPECT_FALSE(game.obj("close_call"));
    for (const char* name : {"play", "nota", "call"}) EXPECT_TRUE(game.obj(name)->visible) << name;
  }
}

TEST(OutgoingCall, HorseAndTigerEndAt335And465) {
  struct Case {
    const char* kind;
    Frames sounds;  // snd_calling, snd_pick, voice, voice
    int64_t end;
  };
  for (const Case& c : {Case{"horse", {50, 170, 185, 260}, 335}, Case{"tiger", {50, 170, 185, 325}, 465}}) {
    GameHarness game;
    const int64_t t = call(game, *find_animal_kind(c.kind));
    game.run(c.end + 2);
    Frames got;
    for (const auto& s : game.sounds(t + 1)) got.push_back(s.frame - t);
    EXPECT_EQ(got, c.sounds) << c.kind;
    EXPECT_EQ(game.frames_of("destroy", "obj", c.kind), (Frames{t + c.end})) << c.kind;
    // No animal leaves, so the main controls take taps at once.
    game.tap(300, 480);
    game.run(8);
    EXPECT_EQ(game.frames_of_sound("snd5").size(), 1u) << c.kind;
  }
}

TEST(OutgoingCall, ApproachFromEachRowAndGrowth) {
  struct Case {
    const char* kind;
    int frames;  // to reach the call spot from the resting place
  };
  for (const Case& c : {Case{"horse", 27}, Case{"cat", 15}, Case{"baran", 19}, Case{"goat", 34}}) {
    GameHarness game;
    const int64_t t = call(game, *find_animal_kind(c.kind));
    // Travels for that many frames from the tap's frame on, and is placed on
    // the spot in the frame after.
    game.run_until(t + c.frames - 1);
    Animal* a = testing::animal(game, c.kind);
    EXPECT_TRUE(a->travelling_to_call_spot()) << c.kind;
    game.run(1);
    EXPECT_FALSE(a->travelling_to_call_spot()) << c.kind;
    EXPECT_DOUBLE_EQ(a->x, 300);
    EXPECT_DOUBLE_EQ(a->y, 450);
  }
  // Growth: 17 frames from 0.5 to 1.01 from the ring delay on.
  GameHarness game;
  const int64_t t = call(game, *find_animal_kind("horse"));
  game.run_until(t + 30 + 15);
  EXPECT_NEAR(testing::animal(game, "horse")->xscale, 0.98, 1e-9);
  game.run(1);
  EXPECT_NEAR(testing::animal(game, "horse")->xscale, 1.01, 1e-9);
  game.run(5);
  EXPECT_NEAR(testing::animal(game, "horse")->xscale, 1.01, 1e-9);
}

TEST(OutgoingCall, HangUpDuringTheApproachByStepOrder) {
  // Approach-then-exit kinds turn away at once; exit-first kinds reach the
  // spot first. Either way the call's sounds still due while it is on screen
  // play, but the repeat stays silent.
  struct Case {
    const char* kind;
    bool reaches_spot;
  };
  for (const Case& c : {Case{"dog", false}, Case{"ytka", true}}) {
    GameHarness game;
    const int64_t t = call(game, *find_animal_kind(c.kind));
    game.back(t + 2);  // close-down at t + 5
    game.run(6);
    Animal* a = testing::animal(game, c.kind);
    ASSERT_TRUE(a);
    EXPECT_TRUE(a->leaving());
    bool at_spot = false;
    const double y_before = a->y;
    bool turned = false;
    for (int i = 0; i < 120; ++i) {
      game.run(1);
      if (!game.world().first_named(c.kind)) break;
      at_spot = at_spot || (a->x == 300 && a->y == 450);
      // Heading back up to its row rather than on down to the call spot.
      if (i == 0) turned = a->y < y_before;
    }
    EXPECT_EQ(at_spot, c.reaches_spot) << c.kind;
    EXPECT_EQ(turned, !c.reaches_spot) << c.kind;
    EXPECT_EQ(game.flags().answerNo_Pressed, 1);
    EXPECT_EQ(game.flags().canclick, 1);
    EXPECT_EQ(game.frames_of("stop_all").back(), t + 5) << c.kind;
    // A right-column animal is still on screen when the dial tone falls due.
    EXPECT_EQ(game.frames_of_sound("snd_calling"), (Frames{t + 50})) << c.kind;
  }
}

TEST(OutgoingCall, HangUpByTheButtonSilencesTheRepeat) {
  GameHarness game;
  const int64_t t = call(game, *find_animal_kind("dog"));
  // The hang-up button's press completes, then every animal closes the book.
  game.tap(300, 912, t + 180);
  game.run(300);
  EXPECT_EQ(game.frames_of("stop_all").back(), t + 180 + 8 + 3);
  EXPECT_EQ(game.frames_of_sound("snd_dog"), (Frames{t + 185}));
  EXPECT_TRUE(game.world().all_of<Animal>().empty());
  EXPECT_EQ(game.flags().start_call, 0);
}

TEST(OutgoingCall, HoldingWithoutATapSendsTheAnimalButStartsNoCall) {
  GameHarness game;
  game.run(2);
  testing::open_book(game);
  game.run(10);
  // Press beside the animals, then slide onto the cat.
  game.down(0, 300, 120);
  game.run(2);
  game.move(0, 155, 402);
  game.run(3);
  game.up(0);
  game.run(40);
  Animal* cat = testing::animal(game, "cat");
  ASSERT_TRUE(cat);
  EXPECT_DOUBLE_EQ(cat->x, 300);
  EXPECT_DOUBLE_EQ(cat->y, 450);
  EXPECT_EQ(game.flags().start_call, 0);
  EXPECT_EQ(game.world().all_of<Animal>().size(), 8u);
  EXPECT_FALSE(game.obj("next"));
  EXPECT_EQ(game.obj("close_call")->sprite->name, "trybka_no");
  for (int slot = Animal::kRingDelayTimer; slot <= Animal::kEndTimer; ++slot) EXPECT_FALSE(cat->timer_armed(slot));

  // A later tap on another animal calls it and removes the rest, the parked cat too.
  game.tap_object("baran");
  game.run(2);
  EXPECT_EQ(game.world().all_of<Animal>().size(), 1u);
  EXPECT_EQ(game.flags().start_call, 1);
  EXPECT_TRUE(testing::animal(game, "baran"));
}

// Puts `kind` on page 1 in the column and row it has on its own page, so
// that it can be tapped while it slides in: on pages 2 and 3 the page before
// is still leaving then, and swallows every tap.
void bring_to_page_one(GameHarness& game, const AnimalKind& kind) {
  auto& roster = game.flags().animals;
  const Slot slot = slot_of(kind);
  const size_t here = size_t(&kind - kAnimalKinds.data());
  const size_t there = (slot.column == Column::left ? 0 : 4) + size_t(slot.row);
  std::swap(roster[here], roster[there]);
}

bool at_call_spot(const Animal& a) { return a.x == Animal::kCallSpotX && a.y == Animal::kCallSpotY; }

// Tapped while it slides in, every kind reaches the call spot and stays there
// to grow and speak; the slide-in does not carry it back into the book.
TEST(OutgoingCall, AnAnimalTappedWhileItSlidesInSpeaksFromTheCallSpot) {
  for (const AnimalKind& kind : kAnimalKinds) {
    SCOPED_TRACE(kind.name);
    GameHarness game;
    game.run(2);
    testing::hold_off_incoming_calls(game);
    bring_to_page_one(game, kind);
    game.tap(300, 930);
    game.run(10);
    Animal* a = testing::animal(game, kind.name);
    ASSERT_TRUE(a && a->sliding_in());
    const int64_t t = game.frame() + 1;
    game.tap(a->x, a->y);
    const int64_t end = kind.ring_delay + 155 + 2 * kind.voice_gap;
    int64_t arrived = 0;
    while (game.frame() < t + end - 1) {
      game.run(1);
      if (!arrived && at_call_spot(*a)) arrived = game.frame();
      if (arrived && !at_call_spot(*a)) {
        ADD_FAILURE() << "left the call spot in frame " << game.frame();
        break;
      }
    }
    EXPECT_GT(arrived, 0);
    EXPECT_NEAR(a->xscale, 1.01, 1e-9);
    game.run(1);
    EXPECT_EQ(game.frames_of_sound(kind.voice),
              (Frames{t + kind.ring_delay + 155, t + kind.ring_delay + 155 + kind.voice_gap}));
    EXPECT_EQ(game.frames_of("destroy", "obj", kind.name), (Frames{t + end}));
  }
}

// A finger held still on the cat's resting place sends the cat to the call
// spot once; it waits there, and no call starts.
TEST(OutgoingCall, AFingerHeldWhereAnAnimalSlidesInSendsItOnce) {
  GameHarness game;
  game.run(2);
  testing::hold_off_incoming_calls(game);
  game.tap(300, 930);
  game.down(0, 155, 402, game.frame() + 3);
  game.run(3);
  Animal* cat = testing::animal(game, "cat");
  ASSERT_TRUE(cat);
  int journeys = 0;
  bool was_travelling = false;
  for (int i = 0; i < 300; ++i) {
    game.run(1);
    journeys += cat->travelling_to_call_spot() && !was_travelling ? 1 : 0;
    was_travelling = cat->travelling_to_call_spot();
  }
  EXPECT_EQ(journeys, 1);
  EXPECT_TRUE(at_call_spot(*cat));
  EXPECT_FALSE(cat->sliding_in());
  EXPECT_EQ(game.flags().start_call, 0);
}

TEST(OutgoingCall, ASecondTapOnTheCalledAnimalChangesNothing) {
  GameHarness game;
  const int64_t t = call(game, *find_animal_kind("horse"));
  game.tap(300, 450, t + 60);
  game.run(340);
  EXPECT_EQ(game.frames_of_sound("snd_calling"), (Frames{t + 50}));
  EXPECT_EQ(game.frames_of("destroy", "obj", "horse"), (Frames{t + 335}));
}

}  // namespace
}  // namespace toy
