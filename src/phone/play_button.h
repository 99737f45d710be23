#pragma once
// The play button: switches background music and the find-the-key game on
// and off together. It also owns the melody wave's timers, which the melody
// button arms.
#include <array>

#include "phone/bounce_carrier.h"
#include "phone/keypad_table.h"

namespace toy {

class PlayButton : public BounceCarrier {
 public:
  static constexpr const char* kName = "play";

  // Declared in firing order: in a frame where several fire, the game timer
  // runs before the music timer.
  enum Timer { kGameTimer = 0, kForwardWaveTimer = 1, kBackwardWaveTimer = 2, kMusicTimer = 3 };

  static constexpr int kMusicPeriod = 1800;

  PlayButton();

  void on_create() override;
  void on_tap() override;
  void on_step() override;
  void on_timer(int slot) override;
  void watch_vars(VarList& out) const override;

  // Switches music and game off at once (the call button does this); a pick
  // still due after a find is dropped.
  void switch_off();
  // A find: the rocking stops, and a new target comes 3 frames later.
  void target_found();
  // The melody button's tap: the wave starts in the next frame.
  void start_wave(bool forward);

  // 1 while a target is set and rocking.
  int is_playing() const { return is_playing_; }
  // 1 while the music is on.
  int need_music() const { return need_music_; }

 private:
  void game_timer();
  void music_timer();
  void arm_wave(bool forward);
  void rock();
  void straighten_keys();

  int is_playing_ = 0;
  int need_music_ = 0;
  int song_ = 1;  // 1: snd_music plays next, 2: snd_music1
  std::array<int, 12> btn_play_ = kMelodyOrder;
};

}  // namespace toy
