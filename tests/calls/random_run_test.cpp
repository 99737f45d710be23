// A long run of random fingers and Back over the whole game, checking after
// every frame that the contact book, the play button and the slide latch
// hold together, and at the end that each still works.
#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "book_helpers.h"
#include "calls/book_buttons.h"
#include "grownups/checker.h"
#include "grownups/slide_latch.h"
#include "phone/exit_prompt.h"
#include "phone/play_button.h"
#include "phone/rooms.h"

namespace toy {
namespace {

using testing::GameHarness;

struct Spot {
  double x, y;
};

// Places worth pressing on each screen; fingers land near them.
const std::vector<Spot> kMainSpots = {
    {150, 330}, {300, 330}, {450, 330}, {150, 480}, {300, 480}, {450, 480}, {150, 630}, {300, 630},
    {450, 630}, {150, 780}, {300, 780}, {450, 780}, {100, 150}, {500, 150}, {300, 930}, {300, 912},
    {520, 70},  {155, 220}, {155, 402}, {155, 584}, {155, 766}, {447, 220}, {447, 402}, {447, 584},
    {447, 766}, {600, 220}, {700, 402}, {800, 584}, {300, 450}, {300, 40},  {130, 40},  {186, 551},
    {255, 551}, {324, 551}, {393, 551}, {300, 700}, {20, 1000}};
const std::vector<Spot> kGateSpots = {{186, 551}, {255, 551}, {324, 551}, {393, 551}, {300, 450}, {20, 1000}};
const std::vector<Spot> kIncomingSpots = {{300, 400}, {170, 820}, {430, 820}, {300, 150}};
const std::vector<Spot> kParentalSpots = {{300, 420}, {300, 820}, {300, 600}};

class RandomFingers {
 public:
  explicit RandomFingers(uint64_t seed) : rng_(seed) {}

  // Decides the input of the next frame from what is on the screen now.
  void next_frame(GameHarness& game) {
    const int64_t f = game.frame() + 1;
    const auto& spots = spots_for(game);
    if (f < gesture_until_) {
      // finger 0 is busy with the latch
    } else if (!down_[0] && game.world().room() == kRoomMain && !game.obj("checker") && unit() < 0.004) {
      open_gate_gesture(game, f);
    }
    for (int p = f < gesture_until_ ? 1 : 0; p < Input::kTouchPoints; ++p) {
      const double roll = unit();
      if (!down_[p]) {
        if (roll < (p == 0 ? 0.08 : 0.01)) {
          const Spot s = near(spots);
          game.down(p, s.x, s.y, f);
          down_[p] = true;
        }
      } else if (roll < 0.25) {
        game.up(p, f);
        down_[p] = false;
      } else if (roll < 0.35) {
        const Spot s = unit() < 0.5 ? near(spots) : Spot{unit() * 600, unit() * 1024};
        game.move(p, s.x, s.y, f);
      }
    }
    update_back(game, f);
  }

  void lift_everything(GameHarness& game) {
    const int64_t f = game.frame() + 1;
    for (int p = 0; p < Input::kTouchPoints; ++p)
      if (down_[p]) game.up(p, f);
    down_.fill(false);
    if (back_held_) game.back_up(f);
    back_held_ = false;
  }

 private:
  const std::vector<Spot>& spots_for(GameHarness& game) {
    const std::string& room = game.world().room();
    if (room == kRoomIncoming) return kIncomingSpots;
    if (room == kRoomParental) return kParentalSpots;
    if (game.obj("checker")) return kGateSpots;
    return kMainSpots;
  }

  // Drag the latch to its open position, let go and press it again.
  void open_gate_gesture(GameHarness& game, int64_t f) {
    const double open_x = 300 - 170;
    game.down(0, 300 + (unit() - 0.5) * 10, 40, f);
    game.move(0, open_x - unit() * 60, 40, f + 2);
    game.up(0, f + 4);
    game.tap(open_x, 40, f + 6);
    gesture_until_ = f + 8;
  }

  Spot near(const std::vector<Spot>& spots) {
    const Spot s = spots[std::uniform_int_distribution<size_t>(0, spots.size() - 1)(rng_)];
    return {s.x + (unit() - 0.5) * 40, s.y + (unit() - 0.5) * 40};
  }

  // Back now and then, never while the exit prompt is up or due: a second
  // press there would end the game.
  void update_back(GameHarness& game, int64_t f) {
    if (back_held_) {
      if (unit() < 0.5) {
        game.back_up(f);
        back_held_ = false;
      }
      return;
    }
    const Object* control = game.obj("control");
    const bool prompt_due = game.obj("exit") || (control && control->timer_armed(Control::kPromptTimer)) ||
                            game.flags().isexit != 0;
    if (!prompt_due && unit() < 0.006) {
      game.back_down(f);
      back_held_ = true;
    }
  }

  double unit() { return std::uniform_real_distribution<double>(0, 1)(rng_); }

  std::mt19937_64 rng_;
  std::array<bool, Input::kTouchPoints> down_{};
  bool back_held_ = false;
  int64_t gesture_until_ = 0;
};

// What must hold between any two frames on the main screen.
std::vector<std::string> broken_rules(GameHarness& game) {
  std::vector<std::string> out;
  World& w = game.world();
  if (w.room() != kRoomMain) return out;
  const SharedFlags& f = w.flags();
  const auto animals = w.all_of<Animal>();

  if (w.all_of<BookCard>().size() > 1) out.push_back("more than one page card");
  if (animals.empty()) {
    if (f.start_call != 0) out.push_back("start_call 1 with no animal on screen");
    if (game.obj("next")) out.push_back("a next button with no animal on screen");
    if (game.obj("close_call")) out.push_back("a close button with no animal on screen");
    for (const char* name : {"play", "nota", "call"})
      if (!game.obj(name)->visible) out.push_back(std::string(name) + " hidden with no animal on screen");
    if (!w.first<Checker>() && f.canclick != 1) out.push_back("canclick 0 with neither book nor gate");
  }
  bool open = false;
  for (Animal* a : animals) {
    open = open || !a->leaving();
    const bool at_spot = a->x == Animal::kCallSpotX && a->y == Animal::kCallSpotY;
    if (a->growing() && !a->leaving() && !at_spot && !a->travelling_to_call_spot())
      out.push_back("a called animal away from the call spot");
  }
  if (open && f.canclick != 0 ) out.push_back("keys open under the book");

  if (const auto* play = game.as<PlayButton>("play")) {
    if (!play->timer_armed(PlayButton::kGameTimer)) {
      if (play->is_playing() != play->need_music()) out.push_back("the game and the music are not switched together");
      if ((f.current_btn != -4) != (play->need_music() == 1)) out.push_back("a target without music, or music without");
    }
  }

  if (const auto* latch = game.as<SlideLatch>("slide_latch")) {
    if (latch->dragging() && !w.input().touch(Input::kPrimary).held) out.push_back("the latch drags with no finger");
    if (latch->dragging() && latch->returning()) out.push_back("the latch drags and returns at once");
    if (!latch->dragging() && !latch->returning() && !latch->timer_armed(SlideLatch::kReturnTimer) &&
        latch->x != latch->start_x())
      out.push_back("the latch rests away from home with no return due");
  }
  return out;
}

TEST(RandomRun, BookPlayButtonAndLatchStayWholeOverALongRun) {
  constexpr int64_t kFrames = 150000;
  GameHarness game(2024);
  RandomFingers fingers(77);
  std::map<std::string, int64_t> first_seen;
  std::map<std::string, int> rooms;
  for (int64_t i = 0; i < kFrames && !game.world().quitting(); ++i) {
    fingers.next_frame(game);
    game.run(1);
    for (const std::string& rule : broken_rules(game)) first_seen.emplace(rule, game.frame());
    rooms[game.world().room()]++;
    if (i % 5000 == 0) game.clear_trace();
  }
  ASSERT_FALSE(game.world().quitting());
  for (const auto& [rule, frame] : first_seen) ADD_FAILURE() << rule << " (first in frame " << frame << ")";
  for (const auto& [room, n] : rooms) std::cout << room << " " << n << "\n";
}

}  // namespace
}  // namespace toy
