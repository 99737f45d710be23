// What the window decodes ahead: every sound of a call from the book and of
// an incoming call (the ring, the tone, the pick-up, the voices) is named
// well before the frame that starts it, so that it is decoded by then;
// the sounds of a tap (a key, the book's click) are not, as they are small
// and could be any of many.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "../calls/book_helpers.h"
#include "app/game/sounds_ahead.h"
#include "calls/incoming_call.h"
#include "common/room_names.h"
#include "phone/control.h"

namespace toy {
namespace {

using testing::GameHarness;

// Frames ahead a sound must be named: decoding the longest voice takes
// a few milliseconds on its thread, a frame being 33.
constexpr int64_t kLeast = 10;

// Runs `frames` frames, noting the first frame each sound was named.
void run_noting(GameHarness& game, int frames, std::map<std::string, int64_t>& first_named) {
  for (int i = 0; i < frames; ++i) {
    for (const std::string& name : sounds_to_hold_ready(game.world()))
      first_named.try_emplace(name, game.world().frame());
    game.run(1);
  }
}

TEST(CallSoundsAhead, EverySoundOfACallIsNamedWellBeforeItStarts) {
  for (uint64_t seed : {1, 4}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    GameHarness game(seed);
    std::map<std::string, int64_t> first_named;
    run_noting(game, 3, first_named);
    testing::hold_off_incoming_calls(game);

    // A call from the book, to its end.
    testing::open_book(game);
    const int64_t book_open = game.world().frame();
    Animal* horse = testing::animal(game, "horse");
    ASSERT_NE(horse, nullptr);
    game.tap(horse->x, horse->y);
    run_noting(game, 600, first_named);
    EXPECT_EQ(game.world().room(), kRoomMain);

    // An incoming call, answered after a second.
    Object* control = game.obj("control");
    ASSERT_NE(control, nullptr);
    control->arm_timer(Control::kIncomingCallTimer, 100);
    run_noting(game, 130, first_named);
    ASSERT_EQ(game.world().room(), kRoomIncoming);
    game.tap_object("ans_yes");
    run_noting(game, 300, first_named);

    std::set<std::string> played;
    for (const testing::SoundEvent& sound : game.sounds(book_open)) {
      played.insert(sound.name);
      if (sound.name == "snd_click") {
        EXPECT_FALSE(first_named.count(sound.name)) << "a tap's sound decoded ahead";
        continue;
      }
      const auto named = first_named.find(sound.name);
      ASSERT_NE(named, first_named.end()) << sound.name << " never named ahead";
      EXPECT_LE(named->second, sound.frame - kLeast)
          << sound.name << " named at frame " << named->second << ", played at " << sound.frame;
    }
    for (const char* name : {"snd_calling", "snd_pick", "snd_horse", "snd_call"})
      EXPECT_TRUE(played.count(name)) << name << " was not played: the road went wrong";
    EXPECT_GE(played.size(), 5u) << "the caller's voice";
  }
}

}  // namespace
}  // namespace toy
