#pragma once
// Random input for long runs: five fingers pressing, sliding and lifting near
// the places worth pressing on each screen, Back now and then, and now and
// then the latch gesture that opens the arithmetic gate.
#include <array>
#include <random>
#include <vector>

#include "phone/control.h"
#include "phone/rooms.h"
#include "support/game_harness.h"

namespace toy::testing {

class RandomFingers {
 public:
  explicit RandomFingers(uint64_t seed) : rng_(seed) {}

  // Decides the input of the next frame from what is on the screen now.
  void next_frame(GameHarness& game) {
    const int64_t f = game.frame() + 1;
    const bool gesture_running = f < gesture_until_;
    if (!gesture_running && !down_[0] && game.world().room() == kRoomMain && !game.obj("checker") &&
        unit() < kGestureChance)
      open_gate_gesture(game, f);
    const auto& spots = spots_for(game);
    for (int p = f < gesture_until_ ? 1 : 0; p < Input::kTouchPoints; ++p) finger(game, p, f, spots);
    update_back(game, f);
  }

  void lift_everything(GameHarness& game) {
    const int64_t f = std::max(game.frame() + 1, gesture_until_);
    for (int p = 0; p < Input::kTouchPoints; ++p) game.up(p, f);
    down_.fill(false);
    if (back_held_) game.back_up(f);
    back_held_ = false;
    game.run_until(f);
  }

 private:
  struct Spot {
    double x, y;
  };
  using Spots = std::vector<Spot>;

  static constexpr double kGestureChance = 0.004;
  static constexpr double kBackChance = 0.006;

  const Spots& spots_for(GameHarness& game) const {
    // The keys, play, melody, call, next and close buttons, the animals'
    // resting places and slide-in path, the call spot, the latch and its
    // open position, the gate's answers, a corner.
    static const Spots main = {
        {150, 330}, {300, 330}, {450, 330}, {150, 480}, {300, 480}, {450, 480}, {150, 630}, {300, 630},
        {450, 630}, {150, 780}, {300, 780}, {450, 780}, {100, 150}, {500, 150}, {300, 930}, {300, 912},
        {520, 70},  {155, 220}, {155, 402}, {155, 584}, {155, 766}, {447, 220}, {447, 402}, {447, 584},
        {447, 766}, {600, 220}, {700, 402}, {800, 584}, {300, 450}, {300, 40},  {130, 40},  {20, 1000}};
    static const Spots gate = {{186, 551}, {255, 551}, {324, 551}, {393, 551}, {300, 450}, {20, 1000}};
    static const Spots incoming = {{300, 400}, {170, 820}, {430, 820}, {300, 150}};
    static const Spots parental = {{300, 420}, {300, 820}, {300, 600}};
    const std::string& room = game.world().room();
    if (room == kRoomIncoming) return incoming;
    if (room == kRoomParental) return parental;
    return game.obj("checker") ? gate : main;
  }

  void finger(GameHarness& game, int p, int64_t f, const Spots& spots) {
    const double roll = unit();
    if (!down_[size_t(p)]) {
      if (roll < (p == 0 ? 0.08 : 0.01)) {
        const Spot s = near(spots);
        game.down(p, s.x, s.y, f);
        down_[size_t(p)] = true;
      }
    } else if (roll < 0.25) {
      game.up(p, f);
      down_[size_t(p)] = false;
    } else if (roll < 0.35) {
      const Spot s = unit() < 0.5 ? near(spots) : Spot{unit() * 600, unit() * 1024};
      game.move(p, s.x, s.y, f);
    }
  }

  // Drags the latch to its open position, lets go and presses it again.
  void open_gate_gesture(GameHarness& game, int64_t f) {
    const double open_x = 300 - 170;
    game.down(0, 300 + (unit() - 0.5) * 10, 40, f);
    game.move(0, open_x - unit() * 60, 40, f + 2);
    game.up(0, f + 4);
    game.tap(open_x, 40, f + 6);
    gesture_until_ = f + 8;
  }

  // Back is pressed only while no exit prompt is up or due: a second press
  // then would end the game.
  void update_back(GameHarness& game, int64_t f) {
    if (back_held_) {
      if (unit() < 0.5) {
        game.back_up(f);
        back_held_ = false;
      }
      return;
    }
    const Object* control = game.obj("control");
    const bool prompt = game.obj("exit") || (control && control->timer_armed(Control::kPromptTimer)) ||
                        game.flags().isexit != 0;
    if (!prompt && unit() < kBackChance) {
      game.back_down(f);
      back_held_ = true;
    }
  }

  Spot near(const Spots& spots) {
    const Spot s = spots[std::uniform_int_distribution<size_t>(0, spots.size() - 1)(rng_)];
    return {s.x + (unit() - 0.5) * 40, s.y + (unit() - 0.5) * 40};
  }

  double unit() { return std::uniform_real_distribution<double>(0, 1)(rng_); }

  std::mt19937_64 rng_;
  std::array<bool, Input::kTouchPoints> down_{};
  bool back_held_ = false;
  int64_t gesture_until_ = 0;
};

}  // namespace toy::testing
