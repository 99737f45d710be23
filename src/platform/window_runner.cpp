// The window runner: an SDL window showing the portrait room scaled to fit,
// letterboxed, with sound, mouse, touch and keys, at a steady 30 frames a
// second.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <memory>

#include "app/game/game.h"
#include "engine/world.h"
#include "platform/file_store.h"
#include "platform/file_trace.h"
#include "platform/paths.h"
#include "platform/queued_analytics.h"
#include "platform/run_facts.h"
#include "platform/run_options.h"
#include "platform/sdl_audio.h"
#include "platform/sdl_canvas.h"
#include "platform/sdl_links.h"
#include "platform/window_input.h"

namespace toy {

namespace {

// The largest window of the room's shape that fits the screen's usable area.
void initial_window_size(int room_w, int room_h, int& w, int& h) {
  SDL_Rect usable{0, 0, room_w, room_h};
  SDL_GetDisplayUsableBounds(0, &usable);
  const double scale = std::min(0.92 * usable.h / room_h, 0.92 * usable.w / room_w);
  w = std::max(200, static_cast<int>(room_w * scale));
  h = std::max(340, static_cast<int>(room_h * scale));
}

}  // namespace

int run_window(const RunOptions& options) {
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // fingers are handled as fingers
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::cerr << "toyphone: cannot open a window: " << SDL_GetError() << "\n"
              << "Run it headless instead: toyphone --headless --frames 300\n";
    return 1;
  }
  // No sound device is no reason to keep a child from the keys.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) SDL_Log("toyphone: no sound (%s)", SDL_GetError());
  TTF_Init();
  IMG_Init(IMG_INIT_PNG);

  const std::string assets_dir = options.assets_dir.empty() ? default_assets_dir() : options.assets_dir;
  int status = 0;
  {
    std::unique_ptr<AssetCatalog> assets;
    try {
      assets = std::make_unique<AssetCatalog>(AssetCatalog::from_file(assets_dir + "/manifest.json"));
    } catch (const std::exception& e) {
      std::cerr << "toyphone: " << e.what() << "\n";
      return 1;
    }
    const int room_w = 600, room_h = 1024;
    int w = room_w, h = room_h;
    initial_window_size(room_w, room_h, w, h);
    SDL_Window* window =
        SDL_CreateWindow("Toy Phone", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
      std::cerr << "toyphone: cannot open a window: " << SDL_GetError() << "\n";
      return 1;
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
      std::cerr << "toyphone: cannot draw: " << SDL_GetError() << "\n";
      SDL_DestroyWindow(window);
      return 1;
    }
    // The room keeps its shape at any window size: letterboxed, and drawn at
    // the output's full pixel density.
    SDL_RenderSetLogicalSize(renderer, room_w, room_h);

    {  // everything that draws or plays goes before the renderer does
    SdlCanvas canvas(renderer, *assets, assets_dir);
    if (SDL_Surface* icon = canvas.load_surface("spr_icon")) {
      SDL_SetWindowIcon(window, icon);
      SDL_FreeSurface(icon);
    }
    SdlAudio audio(assets_dir);
    std::unique_ptr<FileTrace> trace;
    if (!options.trace_path.empty()) trace = std::make_unique<FileTrace>(options.trace_path);

    FileStore store(resolve_data_dir(options.data_dir));
    QueuedAnalytics analytics(store);
    SdlLinks links;
    // The window is the build's own platform; only the development
    // overrides of the environment apply.
    RunOptions own = options;
    own.platform.reset();
    own.build_config.reset();

    WorldConfig config;
    config.assets = assets.get();
    config.audio = &audio;
    config.analytics = &analytics;
    config.links = &links;
    config.platform = run_facts(own, [](const char* name) { return std::getenv(name); });
    config.trace = trace.get();
    config.seed = options.seed;
    config.room_width = room_w;
    config.room_height = room_h;
    World world(config);
    world.watch(options.watch);
    world.set_canvas(&canvas);
    install_game(world);
    start_game(world);

    WindowInput input(renderer);
    const Uint64 freq = SDL_GetPerformanceFrequency();
    const Uint64 frame_ticks = freq / World::kFrameRate;
    Uint64 next = SDL_GetPerformanceCounter();
    bool running = true;
    while (running && !world.quitting()) {
      input.begin_frame(world.input());
      SDL_Event ev;
      while (SDL_PollEvent(&ev))
        if (!input.handle(ev, world.input())) running = false;
      if (!running) break;
      world.step_frame();
      SDL_RenderPresent(renderer);
      world.deliver_events();

      next += frame_ticks;
      const Uint64 now = SDL_GetPerformanceCounter();
      if (now < next) {
        SDL_Delay(static_cast<Uint32>((next - now) * 1000 / freq));
      } else if (now - next > freq / 4) {
        next = now;  // fell far behind (a stall); do not race to catch up
      }
    }
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
  }
  IMG_Quit();
  TTF_Quit();
  SDL_Quit();
  return status;
}

}  // namespace toy
