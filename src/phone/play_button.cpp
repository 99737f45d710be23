#include "phone/play_button.h"

#include "common/shared_flags.h"
#include "engine/approx.h"
#include "engine/world.h"
#include "phone/key.h"

namespace toy {

namespace {
constexpr double kRockStep = 2;
constexpr double kRockLimit = 20;
constexpr int kPickDelayAfterFind = 3;
constexpr int kNoTarget = -4;
}  // namespace

PlayButton::PlayButton() : BounceCarrier(kName) {}

void PlayButton::on_create() {
  set_sprite("spr_play");
  frame = 0;  // the two pictures say "music off" and "music on"
  is_playing_ = 0;
  need_music_ = 0;
  song_ = 1;
  btn_play_ = kMelodyOrder;
  shared_flags(world()).current_btn = kNoTarget;
  shared_flags(world()).k = 1;
}

void PlayButton::on_tap() {
  if (shared_flags(world()).canclick != 1) return;
  world().play_sound("snd_click", 0, false);
  bounce_.start();
  arm_timer(kGameTimer, 1);
  arm_timer(kMusicTimer, 1);
  if (need_music_ == 0) {
    need_music_ = 1;
    frame = 1;
  } else {
    need_music_ = 0;
    frame = 0;
  }
}

void PlayButton::on_timer(int slot) {
  switch (slot) {
    case kGameTimer:
      game_timer();
      break;
    case kMusicTimer:
      music_timer();
      break;
    case kForwardWaveTimer:
      arm_wave(true);
      break;
    case kBackwardWaveTimer:
      arm_wave(false);
      break;
    default:
      break;
  }
}

void PlayButton::game_timer() {
  World& w = world();
  SharedFlags& f = shared_flags(w);
  w.random().reseed_from_clock();
  straighten_keys();
  // The music says which way the game goes: a find or a tap on play in the
  // frames around it must not leave the game running with the music off.
  if (need_music_ == 1) {
    is_playing_ = 1;
    f.current_btn = btn_play_[static_cast<size_t>(w.random().below_or_equal(11))];
    f.k = 1;
  } else {
    is_playing_ = 0;
    f.k = 0;
    f.current_btn = kNoTarget;
    w.stop_all_sounds();
  }
}

void PlayButton::music_timer() {
  if (need_music_ == 0) return;
  if (song_ == 1) {
    world().play_sound("snd_music", 1, false);
    song_ = 2;
  } else {
    world().play_sound("snd_music1", 1, false);
    song_ = 1;
  }
  // The next track starts a fixed time after this one, whatever its length.
  arm_timer(kMusicTimer, kMusicPeriod);
}

void PlayButton::start_wave(bool forward) { arm_timer(forward ? kForwardWaveTimer : kBackwardWaveTimer, 1); }

void PlayButton::arm_wave(bool forward) {
  for (int i = 1; i <= 12; ++i) {
    const size_t place = forward ? size_t(i - 1) : size_t(12 - i);
    if (Key* key = find_key(world(), btn_play_[place])) key->press_in(4 * i);
  }
}

void PlayButton::on_step() {
  BounceCarrier::on_step();
  if (is_playing_ == 1) rock();
}

void PlayButton::rock() {
  SharedFlags& f = shared_flags(world());
  Key* target = find_key(world(), f.current_btn);
  if (!target) return;
  // Both directions are looked at in one frame, so the turn at the top shows
  // 20 twice and the bottom dips to -22.
  if (f.k == 1 && above(target->turn_by(kRockStep), kRockLimit)) f.k = 2;
  if (f.k == 2 && below(target->turn_by(-kRockStep), -kRockLimit)) f.k = 1;
}

void PlayButton::straighten_keys() {
  for (int number : btn_play_)
    if (Key* key = find_key(world(), number)) key->straighten();
}

void PlayButton::switch_off() {
  SharedFlags& f = shared_flags(world());
  disarm_timer(kGameTimer);
  need_music_ = 0;
  frame = 0;
  straighten_keys();
  is_playing_ = 0;
  f.k = 0;
  f.current_btn = kNoTarget;
}

void PlayButton::target_found() {
  shared_flags(world()).k = 0;
  is_playing_ = 0;
  arm_timer(kGameTimer, kPickDelayAfterFind);
}

void PlayButton::watch_vars(VarList& out) const {
  BounceCarrier::watch_vars(out);
  out.emplace_back("is_playing", is_playing_);
  out.emplace_back("need_music", need_music_);
  out.emplace_back("song", song_);
}

}  // namespace toy
