// The contact book: its pages, their resting places, turning and wrapping,
// and closing by the close button or by Back.
#include <gtest/gtest.h>

#include <set>

#include "book_helpers.h"
#include "calls/book_buttons.h"
#include "phone/play_button.h"

namespace toy {
namespace {

using testing::GameHarness;
using Frames = std::vector<int64_t>;

std::set<std::string> animals_on_screen(GameHarness& game) {
  std::set<std::string> out;
  for (Animal* a : game.world().all_of<Animal>()) out.insert(a->name());
  return out;
}

TEST(ContactBook, TheCallButtonOpensPageOneAndHidesTheMainControls) {
  GameHarness game;
  game.run(2);
  // Music and game running: the book switches both off.
  game.tap(100, 150);
  game.run(3);
  const int64_t t = game.frame() + 1;
  game.tap(300, 930);
  game.run(1);
  EXPECT_EQ(game.flags().canclick, 0);
  EXPECT_EQ(game.flags().current_btn, -4);
  EXPECT_EQ(game.as<PlayButton>("play")->need_music(), 0);
  for (const char* name : {"play", "nota", "call"}) EXPECT_FALSE(game.obj(name)->visible) << name;
  EXPECT_EQ(game.frames_of("stop_all").back(), t);
  EXPECT_EQ(game.frames_of_sound("snd_click").back(), t);
  EXPECT_EQ(animals_on_screen(game),
            (std::set<std::string>{"horse", "cat", "baran", "goat", "dog", "ytka", "petyx", "mouse"}));
  ASSERT_TRUE(game.obj("close_call"));
  EXPECT_DOUBLE_EQ(game.obj("close_call")->x, 600 - 120 + 40);
  EXPECT_DOUBLE_EQ(game.obj("close_call")->y, 70);
  game.run(2);
  EXPECT_EQ(game.frames_of("create", "obj", "next"), (Frames{t + 2}));
}

TEST(ContactBook, AnimalsSlideInAndRestFifteenShortOfTheirRestPoints) {
  GameHarness game;
  game.run(2);
  const int64_t t = game.frame() + 1;
  game.tap(300, 930);
  game.run(42);
  EXPECT_EQ(animal(game, "horse")->sliding_in(), true);
  game.run(2);  // 43 frames of travel, then the stop
  for (const AnimalKind& k : kAnimalKinds) {
    const Slot slot = slot_of(k);
    if (slot.page != 1) continue;
    Animal* a = animal(game, k.name);
    EXPECT_FALSE(a->sliding_in()) << k.name;
    EXPECT_NEAR(a->x, slot.column == Column::left ? 155 : 447, 1e-6) << k.name;
    EXPECT_NEAR(a->y, kRowY[size_t(slot.row)], 1e-6) << k.name;
    EXPECT_DOUBLE_EQ(a->xscale, 0.5);
  }
  (void)t;
}

TEST(ContactBook, PagesTurnThroughAllThreeAndWrapWithASecondCloseButton) {
  GameHarness game;
  game.run(2);
  testing::open_book(game);
  testing::turn_to_page(game, 2);
  EXPECT_EQ(animals_on_screen(game),
            (std::set<std::string>{"cow", "snake", "belka", "lion", "panda", "monkey", "penguin", "hen"}));
  testing::turn_to_page(game, 3);
  EXPECT_EQ(animals_on_screen(game), (std::set<std::string>{"pig", "parrot", "tiger", "elephant"}));
  for (Animal* a : game.world().all_of<Animal>()) EXPECT_LE(a->slot().row, 1) << a->name();
  EXPECT_EQ(game.world().named("close_call").size(), 1u);
  testing::turn_to_page(game, 1);
  EXPECT_EQ(animals_on_screen(game).count("horse"), 1u);
  // The new horse brought its own close button, on top of the first.
  const auto closers = game.world().named("close_call");
  ASSERT_EQ(closers.size(), 2u);
  EXPECT_DOUBLE_EQ(closers[0]->x, closers[1]->x);

  // One tap on the stack clicks once per copy; the book still closes once.
  game.clear_trace();
  game.tap(520, 70);
  game.run(80);
  EXPECT_EQ(game.frames_of_sound("snd_click").size(), 2u);
  EXPECT_TRUE(game.world().named("close_call").empty());
  EXPECT_TRUE(game.world().all_of<Animal>().empty());
  EXPECT_EQ(game.flags().canclick, 1);
}

TEST(ContactBook, TheNextButtonIsLockedForFortyFrames) {
  GameHarness game;
  game.run(2);
  testing::hold_off_incoming_calls(game);
  const int64_t t = game.frame() + 1;
  game.tap(300, 930);
  game.tap(300, 912, t + 30);  // locked: nothing at all
  game.run(60);
  EXPECT_EQ(game.flags().animals_part, 1);
  EXPECT_EQ(game.frames_of_sound("snd_click"), (Frames{t}));
  EXPECT_EQ(game.obj("next")->xscale, 1.0);
  EXPECT_EQ(game.frames_of("create", "obj", "next"), (Frames{t + 2}));
  // Unlocked at t + 42.
  game.tap(300, 912);
  game.run(2);
  EXPECT_EQ(game.flags().animals_part, 2);
  EXPECT_EQ(game.flags().next_clicked, 0);
}

struct CloseCase {
  const char* how;
  int64_t close_down_after;  // frames from the trigger to the close-down
};
constexpr CloseCase kCloseCases[] = {{"button", 8 + 3}, {"back", 3}};

// Opens the book, then closes it the case's way in the next frame; returns
// the frame in which the close-down fires.
int64_t open_then_close(GameHarness& game, const CloseCase& c) {
  game.run(2);
  testing::open_book(game);
  const int64_t t = game.frame() + 1;
  if (std::string(c.how) == "button") {
    game.tap(520, 70);
  } else {
    game.back();
  }
  return t + c.close_down_after;
}

TEST(ContactBook, ClosingByTheCloseButtonOrByBack) {
  for (const CloseCase& c : kCloseCases) {
    GameHarness game;
    const int64_t close_down = open_then_close(game, c);
    game.run_until(close_down - 1);
    EXPECT_EQ(game.flags().canclick, 0) << c.how;
    game.run(1);
    EXPECT_EQ(game.frames_of("stop_all").back(), close_down) << c.how;
    EXPECT_EQ(game.flags().canclick, 1) << c.how;
    EXPECT_EQ(game.flags().answerNo_Pressed, 1) << c.how;
    for (const char* name : {"play", "nota", "call"}) EXPECT_TRUE(game.obj(name)->visible) << name;
    EXPECT_FALSE(game.obj("next"));
    EXPECT_FALSE(game.obj("close_call"));
    for (Animal* a : game.world().all_of<Animal>()) EXPECT_TRUE(a->leaving()) << a->name();

    // Taps are swallowed while animals leave: a key tap does nothing.
    game.tap(300, 630);
    game.run(10);
    EXPECT_TRUE(game.frames_of_sound("snd8").empty()) << c.how;
    // The left column leaves within 24 frames, the right one within 63.
    game.run(53);
    EXPECT_TRUE(game.world().all_of<Animal>().empty()) << c.how;
    game.tap(300, 630);
    game.run(10);
    EXPECT_EQ(game.frames_of_sound("snd8").size(), 1u) << c.how;
  }
}

TEST(ContactBook, BackAgainBeforeTheCloseDownRestartsIt) {
  GameHarness game;
  game.run(2);
  testing::open_book(game);
  const int64_t t = game.frame() + 1;
  game.back(t);
  game.back(t + 2);
  game.run(10);
  EXPECT_EQ(game.frames_of("stop_all").back(), t + 5);
  // While the book is open, Back never brings the exit prompt.
  EXPECT_TRUE(game.frames_of("create", "obj", "exit").empty());
}

// A tap on an animal in the very frame the book closes is swallowed like the
// taps while the animals leave: no call, the animals slide away, and the
// book opens whole again, its pages turning.
TEST(ContactBook, ATapInTheFrameTheBookClosesIsSwallowed) {
  for (const CloseCase& c : kCloseCases) {
    SCOPED_TRACE(c.how);
    GameHarness game;
    const int64_t close_down = open_then_close(game, c);
    game.tap(155, 402, close_down);  // the cat
    game.run_until(close_down);
    EXPECT_EQ(game.frames_of("stop_all").back(), close_down);
    EXPECT_EQ(game.flags().start_call, 0);
    EXPECT_EQ(game.world().all_of<Animal>().size(), 8u);
    for (Animal* a : game.world().all_of<Animal>()) EXPECT_TRUE(a->leaving()) << a->name();
    game.run(70);
    EXPECT_TRUE(game.world().all_of<Animal>().empty());
    EXPECT_EQ(game.flags().start_call, 0);

    testing::open_book(game);
    game.tap(300, 912);
    game.run(1);
    EXPECT_EQ(game.flags().animals_part, 2);
    EXPECT_TRUE(animal(game, "cow"));
  }
}

// A page turned between Back and the close-down brings animals that have no
// close-down of their own; they leave with the others instead of staying in
// a book without buttons over open keys.
TEST(ContactBook, APageTurnedJustBeforeTheBookClosesLeavesWithIt) {
  GameHarness game;
  game.run(2);
  testing::open_book(game);  // and the next button unlocked
  const int64_t t = game.frame() + 1;
  game.back(t);
  game.tap(300, 912, t + 1);
  game.run_until(t + 3);  // the close-down
  EXPECT_EQ(animals_on_screen(game).count("cow"), 1u);
  for (Animal* a : game.world().all_of<Animal>()) EXPECT_TRUE(a->leaving()) << a->name();
  game.run(110);  // from where it came in, the right column takes 106 frames
  EXPECT_TRUE(game.world().all_of<Animal>().empty());
  EXPECT_EQ(game.flags().canclick, 1);
}

// Reopened in the frame after the last animal left, before the old card has
// gone: one card.
TEST(ContactBook, ReopeningAsTheLastAnimalLeavesLaysOneCard) {
  GameHarness game;
  game.run(2);
  testing::open_book(game);
  game.back();
  for (int i = 0; i < 100 && !game.world().all_of<Animal>().empty(); ++i) game.run(1);
  game.tap(300, 930);
  game.run(1);
  ASSERT_FALSE(game.world().all_of<Animal>().empty());
  EXPECT_EQ(game.world().all_of<BookCard>().size(), 1u);
  game.run(10);
  EXPECT_EQ(game.world().all_of<BookCard>().size(), 1u);
}

TEST(ContactBook, LeavingAnimalsTakeTwentyThreeOrSixtyTwoFramesOfTravel) {
  GameHarness game;
  game.run(2);
  testing::open_book(game);
  const int64_t t = game.frame() + 1;
  game.back();
  game.run(80);
  // Close-down at t + 3, and the first move in that same frame; each animal
  // moves while more than 20 from its exit point, then is removed.
  EXPECT_EQ(game.frames_of("destroy", "obj", "horse"), (Frames{t + 3 + 23}));
  EXPECT_EQ(game.frames_of("destroy", "obj", "dog"), (Frames{t + 3 + 62}));
}

TEST(ContactBook, NextTappedWhileAnimalsStillSlideIn) {
  // Normal kinds carry on to the left without stopping; the exit-first ones
  // halt for one frame at their resting place.
  GameHarness game;
  game.run(2);
  testing::hold_off_incoming_calls(game);
  const int64_t t = game.frame() + 1;
  game.tap(300, 930);
  // The next button unlocks at t + 42, while page 1 makes its last move.
  game.tap(300, 912, t + 42);
  game.run_until(t + 42);
  Animal* horse = animal(game, "horse");
  Animal* mouse = animal(game, "mouse");
  ASSERT_TRUE(horse && mouse);
  std::vector<double> horse_x{horse->x}, mouse_x{mouse->x};
  for (int i = 0; i < 6; ++i) {
    game.run(1);
    horse_x.push_back(horse->x);
    mouse_x.push_back(mouse->x);
  }
  for (size_t i = 1; i < horse_x.size(); ++i) EXPECT_LT(horse_x[i], horse_x[i - 1]) << i;
  int mouse_still = 0;
  for (size_t i = 1; i < mouse_x.size(); ++i) mouse_still += mouse_x[i] == mouse_x[i - 1] ? 1 : 0;
  EXPECT_EQ(mouse_still, 1);
}

}  // namespace
}  // namespace toy
