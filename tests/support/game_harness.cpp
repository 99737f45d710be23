/*
 * Queues input by frame number in a script, then plays frames that feed it to the world, while the
 * world's trace collects in memory. Queuing advances nothing: an event takes effect only once
 * run() or run_until() gets to its frame. The queries filter the recorded lines and leave them in
 * place, so counts build up until the trace is cleared.
 */
#include "support/game_harness.h"

#include "app/game/game.h"
#include "platform/paths.h"

namespace toy::testing {

// Loaded on the first call and shared by every later one; worlds are given a pointer to it, so it
// stays until the program ends.
const AssetCatalog& test_assets() {
  static const std::unique_ptr<AssetCatalog> catalog = load_catalog(TOYPHONE_SOURCE_DIR "/assets");
  return *catalog;
}

GameHarness::GameHarness(uint64_t seed, bool start, PlatformFacts platform, HarnessServices services) {
  WorldConfig config;
  config.storage = services.storage;
  config.http = services.http;
  config.device = services.device;
  config.decoding = services.decoding;
  config.platform = std::move(platform);
  config.assets = &test_assets();
  // The trace member is declared before the world, so it is destroyed after it and this pointer
  // stays good.
  config.trace = &trace_;
  config.seed = seed;
  world_ = std::make_unique<World>(config);
  install_game(*world_);
  if (start) start_game(*world_);
}

using K = ScriptEvent::Kind;

void GameHarness::tap(double x, double y, int64_t at) {
  // Worked out once so that both events share a base: at frame 10 with no `at`, the press lands on
  // 11 and the release on 12, so run(1) leaves the finger down.
  const int64_t f = when(at);
  script_.add(f, ScriptEvent{K::touch_down, 0, x, y});
  script_.add(f + 1, ScriptEvent{K::touch_up, 0, 0, 0});
}

void GameHarness::down(int point, double x, double y, int64_t at) {
  script_.add(when(at), ScriptEvent{K::touch_down, point, x, y});
}

void GameHarness::move(int point, double x, double y, int64_t at) {
  script_.add(when(at), ScriptEvent{K::touch_move, point, x, y});
}

void GameHarness::up(int point, int64_t at) { script_.add(when(at), ScriptEvent{K::touch_up, point, 0, 0}); }

void GameHarness::back(int64_t at) {
  const int64_t f = when(at);
  script_.add(f, ScriptEvent{K::key_down, kKeyBack, 0, 0});
  script_.add(f + 1, ScriptEvent{K::key_up, kKeyBack, 0, 0});
}

void GameHarness::space(int64_t at) {
  const int64_t f = when(at);
  script_.add(f, ScriptEvent{K::key_down, kKeySpace, 0, 0});
  script_.add(f + 1, ScriptEvent{K::key_up, kKeySpace, 0, 0});
}

void GameHarness::back_down(int64_t at) { script_.add(when(at), ScriptEvent{K::key_down, kKeyBack, 0, 0}); }
void GameHarness::back_up(int64_t at) { script_.add(when(at), ScriptEvent{K::key_up, kKeyBack, 0, 0}); }

void GameHarness::tap_object(const std::string& name, int64_t at) {
  Object* o = obj(name);
  if (!o) throw std::runtime_error("no object " + name + " to tap");
  // The position is read now, not at frame `at`; an object that moves in between is tapped where
  // it was.
  tap(o->x, o->y, at);
}

void GameHarness::run(int64_t frames) {
  // Stops early once the game quits, so fewer frames than asked may be played.
  for (int64_t i = 0; i < frames && !world_->quitting(); ++i) {
    play_frame(*world_, input_, settings_);
  }
}

void GameHarness::run_until(int64_t f) {
  if (f > frame()) run(f - frame());
}

std::vector<SoundEvent> GameHarness::sounds(int64_t from) const {
  std::vector<SoundEvent> out;
  for (const auto& l : trace_.lines)
    if (l["ev"] == "sound" && l["f"].get<int64_t>() >= from)
      out.push_back({l["f"].get<int64_t>(), l["name"].get<std::string>(), l["prio"].get<int>(), l["loop"].get<bool>()});
  return out;
}

std::vector<int64_t> GameHarness::frames_of_sound(const std::string& name) const {
  return frames_of("sound", "name", name);
}

std::vector<int64_t> GameHarness::frames_of(const std::string& ev, const std::string& key,
                                            const std::string& value) const {
  std::vector<int64_t> out;
  for (const auto& l : trace_.lines) {
    if (l["ev"] != ev) continue;
    // An empty key matches on the event alone. contains() comes first because [] on a const JSON
    // object must not be given an absent key.
    if (!key.empty() && (!l.contains(key) || l[key] != value)) continue;
    out.push_back(l["f"].get<int64_t>());
  }
  return out;
}

}  // namespace toy::testing
