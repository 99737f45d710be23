// The web game's frame loop: the room in the page's canvas, scaled to fit
// and letterboxed as in the window, with sound, touch and keys, run on the
// browser's animation frames at the game's own 30 frames a second.
#include "platform/web/browser_run.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <emscripten.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <variant>

#include "app/game/game.h"
#include "engine/frame.h"
#include "engine/recording_canvas.h"
#include "engine/world.h"
#include "platform/animation_frame_clock.h"
#include "platform/file_trace.h"
#include "platform/paths.h"
#include "platform/queued_analytics.h"
#include "platform/run_facts.h"
#include "platform/script.h"
#include "platform/sdl_audio.h"
#include "platform/sdl_canvas.h"
#include "platform/sdl_links.h"
#include "platform/web/browser_device.h"
#include "platform/web/browser_store.h"
#include "platform/web/fetch_http.h"
#include "platform/window_input.h"
#include "platform/window_pacing.h"

extern "C" {
// browser.js
void toyphone_page_frame(double frame);
void toyphone_page_ended(int status, int quit);
}

namespace toy {

namespace {

constexpr const char* kAssets = "/assets";

// Debug lines go to the browser's console at SDL's debug priority: quiet
// unless asked for.
class ConsoleDebugLog : public DebugLog {
 public:
  void line(const std::string& text) override { SDL_LogDebug(SDL_LOG_CATEGORY_APPLICATION, "%s", text.c_str()); }
};

// A scripted page takes its input from the script alone, as a headless run
// does, so that its trace repeats: the page's own touches, keys and
// visibility changes are taken from SDL and dropped.
class ScriptedPageInput : public FrameInput {
 public:
  ScriptedPageInput(const Script& script, std::function<void()> picture_lost)
      : script_(script), picture_lost_(std::move(picture_lost)) {}
  bool feed(World& world) override {
    SDL_Event ev;
    while (SDL_PollEvent(&ev))
      if (ev.type == SDL_WINDOWEVENT || ev.type == SDL_RENDER_TARGETS_RESET || ev.type == SDL_RENDER_DEVICE_RESET)
        picture_lost_();
    return script_.feed(world);
  }

 private:
  ScriptInput script_;
  std::function<void()> picture_lost_;
};

int texture_scale_of(SDL_Renderer* renderer) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer, &w, &h);
  return SdlCanvas::texture_scale_for(w, h, kWindowRoomWidth, kWindowRoomHeight);
}

RunOptions facts_options(const BrowserOptions& options) {
  RunOptions run;
  run.server = options.server;
  return run;
}

// Everything a page's game needs, made once the data folder is read in.
class BrowserRun {
 public:
  BrowserRun(const BrowserOptions& options, const AssetCatalog& assets, SDL_Window* window, SDL_Renderer* renderer)
      : options_(options),
        assets_(assets),
        window_(window),
        renderer_(renderer),
        canvas_(renderer, assets, kAssets, texture_scale_of(renderer)),
        audio_(kAssets),
        store_(BrowserStore::kFolder),
        analytics_(store_),
        device_(!options.offline),
        http_(store_),
        clock_(World::kFrameRate) {}

  ~BrowserRun() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
  }

  // False when the run cannot start (a script that cannot be read).
  bool start() {
    if (!options_.script_path.empty()) {
      std::ifstream in(options_.script_path, std::ios::binary);
      auto parsed = read_script(in);
      if (auto* err = std::get_if<ScriptError>(&parsed)) {
        std::cerr << "toyphone: the script";
        if (err->line > 0) std::cerr << " line " << err->line;
        std::cerr << ": " << err->message << "\n";
        return false;
      }
      script_ = std::get<Script>(std::move(parsed));
    }
    if (!options_.trace_path.empty()) trace_ = std::make_unique<FileTrace>(options_.trace_path);
    std::vector<std::string> notices;
    WorldConfig config;
    config.assets = &assets_;
    config.audio = &audio_;
    config.trace = trace_.get();
    config.seed = options_.seed;
    config.analytics = &analytics_;
    // A scripted page, like a headless run, opens no link: it only traces
    // the links it would open.
    config.links = options_.script_path.empty() ? &links_ : nullptr;
    config.storage = &store_;
    config.http = &http_;
    config.device = &device_;
    config.debug_log = &debug_log_;
    config.platform = run_facts(
        facts_options(options_), [](const char* name) { return std::getenv(name); }, &notices);
    config.room_width = kWindowRoomWidth;
    config.room_height = kWindowRoomHeight;
    for (const std::string& notice : notices) std::cerr << "toyphone: " << notice << "\n";
    world_ = std::make_unique<World>(config);
    world_->watch(options_.watch);
    recording_ = std::make_unique<RecordingCanvas>(canvas_, RecordingCanvas::Mode::present_changes,
                                                   [this](int id) { return world_->picture(id); });
    world_->set_canvas(recording_.get());
    auto picture_lost = [this] {
      recording_->redraw();
      canvas_.set_texture_scale(texture_scale_of(renderer_));
    };
    if (options_.script_path.empty()) {
      auto window_input = std::make_unique<WindowInput>(renderer_);
      window_input->on_window_change(picture_lost);
      input_ = std::move(window_input);
    } else {
      input_ = std::make_unique<ScriptedPageInput>(script_, picture_lost);
    }
    install_game(*world_);
    start_game(*world_);
    return true;
  }

  // One animation frame: the game frames that are due. False once the
  // game is over.
  bool animation_frame(double now_ms) {
    for (int n = clock_.due(now_ms); n > 0; --n) {
      if (!play_frame(*world_, *input_) || world_->quitting()) {
        quit_ = true;
        return false;
      }
      toyphone_page_frame(static_cast<double>(world_->frame()));
      if (options_.frames > 0 && world_->frame() >= options_.frames) return false;
    }
    BrowserStore::sync();
    return true;
  }

  bool quit() const { return quit_; }

  // Ends the run: the trace is closed whole and the folder written back.
  int finish() {
    BrowserStore::sync();
    if (trace_ && !trace_->finish()) {
      std::cerr << "toyphone: cannot write the whole trace to " << trace_->path() << "\n";
      return 1;
    }
    return 0;
  }

 private:
  BrowserOptions options_;
  const AssetCatalog& assets_;
  SDL_Window* window_;
  SDL_Renderer* renderer_;
  SdlCanvas canvas_;
  SdlAudio audio_;
  FileStore store_;
  QueuedAnalytics analytics_;
  BrowserDevice device_;
  FetchHttp http_;
  SdlLinks links_;
  ConsoleDebugLog debug_log_;
  std::unique_ptr<FileTrace> trace_;
  Script script_;
  std::unique_ptr<World> world_;
  std::unique_ptr<RecordingCanvas> recording_;
  std::unique_ptr<FrameInput> input_;
  AnimationFrameClock clock_;
  bool quit_ = false;  // the game ended itself (rather than at the last frame asked for)
};

// What the page runs from its first animation frame to the game's end.
struct PageState {
  BrowserOptions options;
  std::unique_ptr<AssetCatalog> assets;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<BrowserRun> run;
};

void end_page(PageState& page, int status) {
  emscripten_cancel_main_loop();
  if (page.run && page.run->finish() != 0) status = 1;
  toyphone_page_ended(status, page.run && page.run->quit() ? 1 : 0);
}

void animation_frame(void* arg) {
  auto& page = *static_cast<PageState*>(arg);
  if (!page.run) {
    // The data folder is read in before the game's first frame.
    if (!BrowserStore::ready()) return;
    page.run = std::make_unique<BrowserRun>(page.options, *page.assets, page.window, page.renderer);
    page.window = nullptr;
    page.renderer = nullptr;
    if (!page.run->start()) return end_page(page, 2);
  }
  if (!page.run->animation_frame(emscripten_get_now())) end_page(page, 0);
}

}  // namespace

int run_in_browser(const BrowserOptions& options) {
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // fingers are handled as fingers
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::cerr << "toyphone: cannot draw in the page: " << SDL_GetError() << "\n";
    return 1;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) SDL_Log("toyphone: no sound (%s)", SDL_GetError());
  TTF_Init();
  IMG_Init(IMG_INIT_PNG);

  // Kept for the life of the page: the browser calls back into it.
  auto* page = new PageState;
  page->options = options;
  page->assets = load_catalog(kAssets);
  if (!page->assets) return 1;
  // The canvas is sized by the page; SDL takes its size and follows it,
  // at the screen's full pixel density.
  page->window = SDL_CreateWindow("Toy Phone", 0, 0, kWindowRoomWidth, kWindowRoomHeight,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!page->window) {
    std::cerr << "toyphone: cannot draw in the page: " << SDL_GetError() << "\n";
    return 1;
  }
  page->renderer = SDL_CreateRenderer(page->window, -1, SDL_RENDERER_ACCELERATED);
  if (!page->renderer) page->renderer = SDL_CreateRenderer(page->window, -1, SDL_RENDERER_SOFTWARE);
  if (!page->renderer) {
    std::cerr << "toyphone: cannot draw in the page: " << SDL_GetError() << "\n";
    return 1;
  }
  SDL_RenderSetLogicalSize(page->renderer, kWindowRoomWidth, kWindowRoomHeight);
  BrowserStore::open();
  emscripten_set_main_loop_arg(animation_frame, page, 0, 0);
  return 0;
}

}  // namespace toy

// The browser's Back (the page's history, a phone's Back button): the
// game's Back key, pressed and let go.
extern "C" EMSCRIPTEN_KEEPALIVE void toyphone_press_back() {
  SDL_Event ev{};
  ev.type = SDL_KEYDOWN;
  ev.key.state = SDL_PRESSED;
  ev.key.keysym.sym = SDLK_AC_BACK;
  ev.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
  SDL_PushEvent(&ev);
  ev.type = SDL_KEYUP;
  ev.key.state = SDL_RELEASED;
  SDL_PushEvent(&ev);
}
