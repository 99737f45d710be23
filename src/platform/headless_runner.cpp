// The headless runner: no window, no audio device, no display. It replays a
// script of input frame by frame, as fast as it can, and writes the trace.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "app/game/game.h"
#include "engine/world.h"
#include "platform/file_store.h"
#include "platform/file_trace.h"
#include "platform/paths.h"
#include "platform/queued_analytics.h"
#include "platform/run_facts.h"
#include "platform/run_options.h"
#include "platform/script.h"
#include "platform/sdl_canvas.h"

namespace toy {

namespace {

// An offscreen software renderer, made only when screenshots are wanted.
struct Offscreen {
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<SdlCanvas> canvas;

  bool open(const AssetCatalog& assets, const std::string& dir, int w, int h) {
    TTF_Init();
    IMG_Init(IMG_INIT_PNG);
    surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return false;
    renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) return false;
    canvas = std::make_unique<SdlCanvas>(renderer, assets, dir);
    return true;
  }
  ~Offscreen() {
    canvas.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
    if (TTF_WasInit()) TTF_Quit();
    IMG_Quit();
  }
};

}  // namespace

int run_headless(const RunOptions& options) {
  Script script;
  if (!options.script_path.empty()) {
    std::ifstream in(options.script_path);
    if (!in) {
      std::cerr << "toyphone: cannot read script " << options.script_path << "\n";
      return 2;
    }
    std::stringstream text;
    text << in.rdbuf();
    auto parsed = parse_script(text.str());
    if (auto* err = std::get_if<ScriptError>(&parsed)) {
      std::cerr << "toyphone: " << options.script_path << " line " << err->line << ": " << err->message << "\n";
      return 2;
    }
    script = std::get<Script>(std::move(parsed));
  }

  const std::string assets_dir = assets_dir_for(options.assets_dir);
  const std::unique_ptr<AssetCatalog> assets = load_catalog(assets_dir);
  if (!assets) return 1;

  std::unique_ptr<FileTrace> trace;
  if (!options.trace_path.empty()) {
    trace = std::make_unique<FileTrace>(options.trace_path);
    if (!trace->ok()) {
      std::cerr << "toyphone: cannot write trace " << options.trace_path << "\n";
      return 1;
    }
  }

  FileStore store(resolve_data_dir(options.data_dir));
  QueuedAnalytics analytics(store);

  WorldConfig config;
  config.assets = assets.get();
  config.trace = trace.get();
  config.seed = options.seed;
  config.analytics = &analytics;
  // No link opener: a headless run only traces the links it would open.
  config.platform = run_facts(options, [](const char* name) { return std::getenv(name); });
  World world(config);
  world.watch(options.watch);

  Offscreen offscreen;
  if (!options.screenshots.empty()) {
    if (!offscreen.open(*assets, assets_dir, int(world.room_width()), int(world.room_height()))) {
      std::cerr << "toyphone: cannot draw offscreen: " << SDL_GetError() << "\n";
      return 1;
    }
    world.set_canvas(offscreen.canvas.get());
  }

  install_game(world);
  start_game(world);
  for (int64_t f = 1; f <= options.frames && !world.quitting(); ++f) {
    run_scripted_frame(world, script);
    // Events between frames draw nothing, so the picture is still frame f's.
    for (const auto& [shot_frame, path] : options.screenshots)
      if (shot_frame == f && !offscreen.canvas->save_png(path))
        std::cerr << "toyphone: cannot save screenshot " << path << "\n";
  }
  return 0;
}

}  // namespace toy
