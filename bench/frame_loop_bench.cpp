// How fast the headless runtime steps each screen of the game, each
// benchmark on the screen it names (checked every frame: one that drifts
// to another screen stops with an error). Tests replay thousands of frames,
// and a headless frame must stay a small fraction of the window's, so this
// matters. The window itself is measured by bench/report.sh.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/game/game.h"
#include "calls/animal.h"
#include "common/game_settings.h"
#include "common/room_names.h"
#include "engine/world.h"
#include "phone/control.h"
#include "platform/paths.h"
#include "promo/ads_push.h"

namespace {

const toy::AssetCatalog& assets() {
  static const std::unique_ptr<toy::AssetCatalog> catalog = toy::load_catalog(TOYPHONE_ASSETS_DIR);
  return *catalog;
}

// The game started in a world of its own, with the services a benchmark
// sets.
struct Game {
  explicit Game(toy::WorldConfig config = {}) {
    config.assets = &assets();
    config.seed = 1;
    world = std::make_unique<toy::World>(config);
    toy::install_game(*world);
    toy::start_game(*world);
  }

  void frame() {
    world->input().begin_frame();
    if (release) world->input().touch_up(0);
    release = false;
    world->step_frame();
  }
  void run(int frames) {
    for (int i = 0; i < frames; ++i) frame();
  }
  // Taps the centre of the first object of that name in the next frame.
  bool tap(const std::string& name) {
    const toy::Object* o = world->first_named(name);
    if (!o) return false;
    const toy::Rect r = o->bbox();
    world->input().begin_frame();
    world->input().touch_down(0, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    world->step_frame();
    release = true;
    return true;
  }
  bool in(const char* room) const { return world->room() == room; }
  // No incoming call: the main screen stays the main screen.
  void hold_off_incoming_calls() {
    if (toy::Object* c = world->first_named("control")) c->disarm_timer(toy::Control::kIncomingCallTimer);
  }
  bool animal_on_screen() const { return !world->all_of<toy::Animal>().empty(); }

  std::unique_ptr<toy::World> world;
  bool release = false;
};

// Steps `game` one frame per iteration, stopping with an error if it
// leaves `room`.
template <class Game>
void frames_on(benchmark::State& state, Game& game, const char* room) {
  for (auto _ : state) {
    game.frame();
    if (!game.in(room)) {
      state.SkipWithError((std::string("left ") + room + " for " + game.world->room()).c_str());
      break;
    }
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_IdleMainScreen(benchmark::State& state) {
  Game game;
  game.hold_off_incoming_calls();
  frames_on(state, game, toy::kRoomMain);
}
BENCHMARK(BM_IdleMainScreen);

// The melody button pressed again as each wave ends.
void BM_MelodyWave(benchmark::State& state) {
  Game game;
  game.hold_off_incoming_calls();
  int64_t frames = 0;
  for (auto _ : state) {
    if (frames++ % 90 == 0) {
      game.tap("nota");
    } else {
      game.frame();
    }
  }
  if (!game.in(toy::kRoomMain)) state.SkipWithError("left the main screen");
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MelodyWave);

// The music on and the find-the-key game's target rocking.
void BM_GameWithMusic(benchmark::State& state) {
  Game game;
  game.hold_off_incoming_calls();
  game.tap("play");
  frames_on(state, game, toy::kRoomMain);
}
BENCHMARK(BM_GameWithMusic);

// Whole calls, one an iteration: the book opens, the horse is called, and
// the call runs until the main screen's controls come back.
void BM_Call(benchmark::State& state) {
  int64_t frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Game game;
    game.hold_off_incoming_calls();
    state.ResumeTiming();
    game.tap("call");
    game.run(45);
    const int64_t start = game.world->frame();
    if (!game.tap("horse")) {
      state.SkipWithError("the book did not open");
      break;
    }
    for (int i = 0; i < 600 && game.animal_on_screen(); ++i) game.frame();
    frames += game.world->frame() - start;
  }
  state.SetItemsProcessed(frames);
}
BENCHMARK(BM_Call)->Unit(benchmark::kMillisecond);

// The incoming-call screen ringing, unanswered.
void BM_IncomingScreen(benchmark::State& state) {
  Game game;
  for (int i = 0; i < 2400 && !game.in(toy::kRoomIncoming); ++i) game.frame();
  frames_on(state, game, toy::kRoomIncoming);
}
BENCHMARK(BM_IncomingScreen);

// The promotion interstitial resting over the main screen: a single
// campaign stored, shown when a push message comes to a Windows build.
void BM_Overlay(benchmark::State& state) {
  toy::MemoryStorage storage;
  storage.write("ads.txt", R"({"ver":"1","lnk":"https://example.org/details?id=app","fil":"pic.png"})");
  // A PNG header that the picture bank takes for a picture of 40 x 30.
  storage.write("ad.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x28\0\0\0\x1e\x08\x06\0\0\0", 29));
  toy::DeviceAnswers answers;
  answers.network = true;
  const toy::FixedDevice device(answers);
  toy::WorldConfig config;
  config.storage = &storage;
  config.device = &device;
  config.platform.kind = toy::PlatformKind::windows;
  // A server must be named for the client to show anything; the world's
  // own network, left in place, reaches nothing.
  config.platform.settings[toy::game_setting::kPromoServer] = "http://127.0.0.1:9/";
  Game game(config);
  game.hold_off_incoming_calls();
  game.run(10);
  game.world->post(toy::PushEvent{"remote", 1, "", "", R"({"sid":"1"})"});
  game.world->deliver_events();
  const auto showing = [&] { return game.world->first<toy::AdsPush>()->overlay_showing(); };
  for (int i = 0; i < 600 && !showing(); ++i) game.frame();
  if (!showing()) {
    state.SkipWithError("the overlay did not show");
    return;
  }
  for (auto _ : state) game.frame();
  if (!showing()) state.SkipWithError("the overlay closed");
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Overlay);

}  // namespace

BENCHMARK_MAIN();
