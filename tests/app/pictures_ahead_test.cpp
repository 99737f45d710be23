// What the window holds ready on each screen: what one tap, one gesture or
// the incoming call can bring up next, and not what is two steps away; the
// incoming call's caller known before its screen opens, without changing a
// single draw of the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "../calls/book_helpers.h"
#include "app/game/pictures_ahead.h"
#include "calls/animal_kinds.h"
#include "calls/incoming_call.h"
#include "common/room_names.h"
#include "grownups/slide_latch.h"
#include "phone/control.h"

namespace toy {
namespace {

using testing::GameHarness;
using Names = std::vector<std::string>;

bool has(const Names& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// The sprites of what is held ready, and the scale each is held at.
Names sprites_of(const std::vector<HeldPicture>& held) {
  Names out;
  for (const HeldPicture& h : held) out.push_back(h.sprite);
  return out;
}
double scale_of(const std::vector<HeldPicture>& held, const std::string& sprite) {
  for (const HeldPicture& h : held)
    if (h.sprite == sprite) return h.largest_scale;
  return 0;
}

Names page_sprites(int page) {
  Names out;
  for (const AnimalKind& kind : kAnimalKinds)
    if (slot_of(kind).page == page) out.emplace_back(kind.sprite);
  return out;
}

// Every name is a sprite of the game, and the list names none twice.
void expect_sprites(const Names& names, const std::string& where) {
  for (const std::string& name : names)
    EXPECT_NE(testing::test_assets().sprite(name), nullptr) << where << ": no sprite " << name;
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size()) << where << ": a name twice";
}

struct Expect {
  Names held;
  Names not_held;
};

void check(GameHarness& game, const std::string& where, const Expect& e) {
  const Names names = sprites_of(pictures_to_hold_ready(game.world()));
  expect_sprites(names, where);
  for (const std::string& name : e.held) EXPECT_TRUE(has(names, name)) << where << ": " << name << " not held ready";
  for (const std::string& name : e.not_held) EXPECT_FALSE(has(names, name)) << where << ": " << name << " held ready";
}

Names with(Names a, const Names& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

const Names kMainScreen = {"bg_main", "spr_key1", "spr_zv", "spr_resh", "spr_play", "spr_nota", "spr_call", "spr_latch"};
const Names kCallPictures = {"spr_call_ring", "spr_speech", "trybka_no"};
const Names kIncoming = {"bg_incoming", "spr_ans_yes", "spr_ans_no"};

TEST(PicturesAhead, EachScreenHoldsWhatOneStepBringsAndNotWhatIsTwoAway) {
  GameHarness game;
  game.run(3);
  testing::hold_off_incoming_calls(game);
  check(game, "the main screen",
        {with(with(kMainScreen, {"spr_book", "spr_next", "call_close"}), page_sprites(1)),
         with(with(with(with(page_sprites(2), page_sprites(3)), kCallPictures), kIncoming), {"spr_exit", "spr_panel"})});
  // Back held: the exit prompt comes a few frames after it is let go.
  game.back_down();
  game.run(1);
  check(game, "Back held", {{"spr_exit"}, {"spr_panel"}});
  game.back_up();
  game.run(1);
  check(game, "Back let go", {{"spr_exit"}, {}});
  game.run(4);
  ASSERT_TRUE(game.obj("exit")) << "the exit prompt";
  game.run(200);  // the prompt goes by itself
  // The latch slid: the sum comes when it is pressed again.
  const SlideLatch* latch = game.world().first<SlideLatch>();
  ASSERT_NE(latch, nullptr);
  game.down(0, latch->x, latch->y);
  game.run(1);
  game.move(0, latch->x - 60, latch->y);
  game.run(1);
  check(game, "the latch dragged", {{"spr_panel"}, {}});
  game.up(0);
  game.run(30);

  // The book shows its animals at half their size: no larger are they held.
  EXPECT_EQ(scale_of(pictures_to_hold_ready(game.world()), "spr_horse"), 0.5);
  EXPECT_EQ(scale_of(pictures_to_hold_ready(game.world()), "spr_book"), 1.0);

  testing::open_book(game);
  check(game, "the book's first page",
        {with(with(kMainScreen, page_sprites(2)), {"spr_book", "spr_next", "call_close", "trybka_no"}),
         with(page_sprites(3), {"spr_call_ring", "spr_speech"})});
  testing::turn_to_page(game, 2);
  check(game, "page 2", {page_sprites(3), page_sprites(1)});
  testing::turn_to_page(game, 3);
  check(game, "page 3, whose next is page 1", {page_sprites(1), page_sprites(2)});

  testing::turn_to_page(game, 1);
  Animal* horse = testing::animal(game, "horse");
  ASSERT_NE(horse, nullptr);
  game.tap(horse->x, horse->y);
  game.run(40);
  ASSERT_EQ(game.flags().start_call, 1);
  EXPECT_EQ(scale_of(pictures_to_hold_ready(game.world()), "spr_horse"), 1.0) << "the animal called grows";
  check(game, "a call", {with(kMainScreen, kCallPictures), with(page_sprites(2), {"spr_book", "spr_exit"})});

  game.world().goto_room(kRoomIncoming);
  game.run(2);
  // The main screen comes back, and a tap on its call button may follow at
  // once: its book too.
  check(game, "the incoming screen",
        {with(with(kMainScreen, page_sprites(1)), {"spr_book"}), with(page_sprites(2), kCallPictures)});
  game.world().goto_room(kRoomParental);
  game.run(2);
  check(game, "the grown-ups' screen",
        {with(kMainScreen, {"bg_credits", "spr_next", "spr_book"}), with(page_sprites(2), {"bg_incoming"})});
  game.world().goto_room(kRoomCredits);
  game.run(2);
  check(game, "the credits", {{"bg_parental", "spr_credits", "spr_other"}, {"bg_main", "spr_book"}});
}

// Frames until the incoming call's timer fires, -1 when it is off.
int64_t frames_to_call(GameHarness& game) {
  const Control* control = game.world().first<Control>();
  return control ? control->frames_to_timer(Control::kIncomingCallTimer) : -1;
}

// The incoming screen's pictures are held only in the last frames before it
// opens, with the very caller it then shows; with the book open the call
// is dropped and nothing of it is held. And a game whose window asks for
// all this every frame draws exactly what one that never asks draws: the
// same trace, line for line, the same caller.
TEST(PicturesAhead, TheIncomingCallerIsKnownAheadAndTheGameDrawsTheSame) {
  for (uint64_t seed : {1, 2, 3, 7, 12}) {
    for (bool play_meanwhile : {false, true}) {
      const std::string what = "seed " + std::to_string(seed) + (play_meanwhile ? ", play tapped meanwhile" : "");
      GameHarness asked(seed), untouched(seed);
      std::string predicted;
      int64_t first_held = -1;
      for (int i = 0; i < 2400 && asked.world().room() == kRoomMain; ++i) {
        const int64_t to_call = frames_to_call(asked);
        // The find-the-key game reseeds the same random source a few
        // frames before the call.
        if (play_meanwhile && to_call == 20) {
          asked.tap_object("play");
          untouched.tap_object("play");
        }
        const Names names = sprites_of(pictures_to_hold_ready(asked.world()));
        if (has(names, "bg_incoming")) {
          if (first_held < 0) first_held = to_call;
          predicted = next_caller_sprite(asked.world());
          EXPECT_TRUE(has(names, predicted)) << what;
        } else {
          EXPECT_TRUE(to_call < 1 || to_call > kIncomingCallLead) << what << ": not held " << to_call << " frames ahead";
        }
        asked.run(1);
        untouched.run(1);
      }
      ASSERT_EQ(asked.world().room(), kRoomIncoming) << what;
      EXPECT_EQ(first_held, kIncomingCallLead) << what;
      const IncCall* caller = asked.world().first<IncCall>();
      ASSERT_NE(caller, nullptr);
      EXPECT_EQ(caller->sprite->name, predicted) << what;
      // The screen is entered and has not drawn yet: its pictures stay held.
      const Names entered = sprites_of(pictures_to_hold_ready(asked.world()));
      for (const std::string& name : with(kIncoming, {predicted}))
        EXPECT_TRUE(has(entered, name)) << what << ": " << name << " let go as the screen opens";
      EXPECT_EQ(asked.flags().k, untouched.flags().k) << what;
      EXPECT_EQ(asked.lines(), untouched.lines()) << what << ": the trace changed";
    }
  }
}

TEST(PicturesAhead, WithTheBookOpenTheDroppedCallIsNotHeld) {
  GameHarness game;
  game.run(2);
  testing::open_book(game);
  Object* control = game.obj("control");
  ASSERT_NE(control, nullptr);
  control->arm_timer(Control::kIncomingCallTimer, 10);
  const Names names = sprites_of(pictures_to_hold_ready(game.world()));
  EXPECT_FALSE(has(names, "bg_incoming"));
}

}  // namespace
}  // namespace toy
