// How fast the headless runtime steps the main screen, with and without a
// melody wave running. Tests replay thousands of frames, so this matters.
#include <benchmark/benchmark.h>

#include "app/game/game.h"
#include "engine/world.h"
#include "platform/paths.h"

namespace {

const toy::AssetCatalog& assets() {
  static const std::unique_ptr<toy::AssetCatalog> catalog = toy::load_catalog(TOYPHONE_ASSETS_DIR);
  return *catalog;
}

void BM_MainScreenFrame(benchmark::State& state) {
  toy::WorldConfig config;
  config.assets = &assets();
  config.seed = 1;
  toy::World world(config);
  toy::install_game(world);
  toy::start_game(world);
  const bool wave = state.range(0) != 0;
  for (auto _ : state) {
    world.input().begin_frame();
    if (wave && world.frame() % 60 == 0) world.input().touch_down(0, 500, 150);
    if (wave && world.frame() % 60 == 1) world.input().touch_up(0);
    world.step_frame();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MainScreenFrame)->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
