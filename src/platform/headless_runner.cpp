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
#include "engine/frame.h"
#include "engine/world.h"
#include "platform/paths.h"
#include "platform/run_options.h"
#include "platform/run_services.h"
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

  RunServices services(options, RunKind::headless);
  if (!services.problem().empty()) {
    std::cerr << "toyphone: " << services.problem() << "\n";
    return 1;
  }
  World world(services.world_config(*assets));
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
  ScriptInput input(script);
  FrameSettings settings;
  settings.settle_network = options.settle_network;
  for (int64_t f = 1; f <= options.frames && !world.quitting(); ++f) {
    play_frame(world, input, settings);
    // Events between frames draw nothing, so the picture is still frame f's.
    for (const auto& [shot_frame, path] : options.screenshots)
      if (shot_frame == f && !offscreen.canvas->save_png(path))
        std::cerr << "toyphone: cannot save screenshot " << path << "\n";
  }
  return 0;
}

}  // namespace toy
