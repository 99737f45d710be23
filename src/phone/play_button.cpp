#include "phone/play_button.h"

#include "engine/approx.h"
#include "engine/world.h"
#include "phone/find_key_game.h"
#include "phone/key.h"

namespace toy {

namespace {
constexpr double kRockStep = 2;
constexpr double kRockLimit = 20;
constexpr int kPickDelayAfterFind = 3;
}  // namespace

PlayButton::PlayButton() : BounceCarrier("play") {}

void PlayButton::on_create() {
  set_sprite("spr_play");
  frame = 0;
  frame_speed = 0;  // the two pictures say "music off" and "music on"
  is_playing = 0;
  need_music = 0;
  song = 1;
  btn_play = kMelodyOrder;
  world().flags().current_btn = -4;
  world().flags().k = 1;
}

void PlayButton::on_tap() {
  if (world().flags().canclick != 1) return;
  world().play_sound("snd_click", 0, false);
  bounce_.start();
  arm_timer(kGameTimer, 1);
  arm_timer(kMusicTimer, 1);
  if (need_music == 0) {
    need_music = 1;
    frame = 1;
  } else {
    need_music = 0;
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
  SharedFlags& f = w.flags();
  w.random().reseed_from_clock();
  for (int number : btn_play)
    if (Key* key = find_key(w, number)) key->angle = 0;
  // The music says which way the game goes: a find or a tap on play in the
  // frames around it must not leave the game running with the music off.
  if (need_music == 1) {
    is_playing = 1;
    f.current_btn = btn_play[static_cast<size_t>(w.random().below_or_equal(11))];
    f.k = 1;
  } else {
    is_playing = 0;
    f.k = 0;
    f.current_btn = -4;
    w.stop_all_sounds();
  }
}

void PlayButton::music_timer() {
  if (need_music == 0) return;
  if (song == 1) {
    world().play_sound("snd_music", 1, false);
    song = 2;
  } else {
    world().play_sound("snd_music1", 1, false);
    song = 1;
  }
  // The next track starts a fixed time after this one, whatever its length.
  arm_timer(kMusicTimer, kMusicPeriod);
}

void PlayButton::arm_wave(bool forward) {
  for (int i = 1; i <= 12; ++i) {
    const size_t place = forward ? size_t(i - 1) : size_t(12 - i);
    if (Key* key = find_key(world(), btn_play[place])) key->arm_timer(Key::kWaveTimer, 4 * i);
  }
}

void PlayButton::on_step() {
  BounceCarrier::on_step();
  if (is_playing == 1) rock();
}

void PlayButton::rock() {
  SharedFlags& f = world().flags();
  Key* target = find_key(world(), f.current_btn);
  if (!target) return;
  // Both directions are looked at in one frame, so the turn at the top shows
  // 20 twice and the bottom dips to -22.
  if (f.k == 1) {
    target->angle += kRockStep;
    if (above(target->angle, kRockLimit)) f.k = 2;
  }
  if (f.k == 2) {
    target->angle -= kRockStep;
    if (below(target->angle, -kRockLimit)) f.k = 1;
  }
}

void PlayButton::switch_off() {
  SharedFlags& f = world().flags();
  disarm_timer(kGameTimer);  // a pick still due after a find is dropped too
  need_music = 0;
  frame = 0;
  for (int number : btn_play)
    if (Key* key = find_key(world(), number)) key->angle = 0;
  is_playing = 0;
  f.k = 0;
  f.current_btn = -4;
}

void PlayButton::target_found() {
  world().flags().k = 0;
  is_playing = 0;
  arm_timer(kGameTimer, kPickDelayAfterFind);
}

void PlayButton::watch_vars(VarList& out) const {
  BounceCarrier::watch_vars(out);
  out.emplace_back("is_playing", is_playing);
  out.emplace_back("need_music", need_music);
  out.emplace_back("song", song);
}

void okbtn(World& world, int number) {
  if (number != world.flags().current_btn) return;  // -4 never matches a key
  if (auto* play = world.first_named_as<PlayButton>("play")) play->target_found();
}

}  // namespace toy
