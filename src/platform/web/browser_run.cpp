#include "platform/web/browser_run.h"

#include <SDL.h>
#include <emscripten.h>

#include <fstream>
#include <iostream>
#include <memory>
#include <variant>

#include "engine/world.h"
#include "platform/animation_frame_clock.h"
#include "platform/script.h"
#include "platform/web/browser_services.h"
#include "platform/web/browser_store.h"
#include "platform/window_input.h"
#include "platform/window_runner.h"

extern "C" {
// browser.js
void toyphone_page_frame(double frame, double work_ms);
void toyphone_page_ended(int status, int quit);
}

namespace toy {

namespace {

// The page has put more asset files in place since the last frame
// (toyphone_assets_arrived below).
bool assets_arrived = false;

// A scripted page takes its input from the script alone, as a headless run
// does, so that its trace repeats: what the page's own touches, keys and
// visibility changes bring is taken from SDL and dropped.
class ScriptedPageInput : public FrameInput {
 public:
  ScriptedPageInput(const Script& script, WindowInput& window) : script_(script), window_(window) {}
  bool feed(World& world) override {
    Input scratch;
    window_.begin_frame(scratch);
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) window_.handle(ev, scratch);
    return script_.feed(world);
  }

 private:
  ScriptInput script_;
  WindowInput& window_;
};

// What the page runs from its first animation frame to the game's end.
struct Page {
  GameDescription game;
  RunOptions options;
  int64_t frames = 0;
  Script script;
  std::unique_ptr<BrowserServices> services;
  std::unique_ptr<WindowDriver> driver;
  std::unique_ptr<ScriptedPageInput> scripted;
  AnimationFrameClock clock{World::kFrameRate};
  bool quit = false;  // the game ended itself (not at the last frame asked for)
};

// Reads the script the page put in its file system; false after saying why.
bool load_script(const std::string& path, Script& script) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::cerr << "toyphone: cannot read the script " << path << "\n";
    return false;
  }
  auto parsed = read_script(in);
  if (auto* err = std::get_if<ScriptError>(&parsed)) {
    std::cerr << "toyphone: the script";
    if (err->line > 0) std::cerr << " line " << err->line;
    std::cerr << ": " << err->message << "\n";
    return false;
  }
  script = std::get<Script>(std::move(parsed));
  return true;
}

void end(Page& page, int status) {
  emscripten_cancel_main_loop();
  // The trace is closed; SDL and the window stay open, so that the page
  // keeps its last picture (a run stopped at the last frame asked for) and
  // the browser's sound is only silenced by the page, never closed under a
  // pending resume.
  if (page.services) {
    if (const std::string problem = page.services->finish(); !problem.empty()) {
      std::cerr << "toyphone: " << problem << "\n";
      status = 1;
    }
  }
  // Written back once more: the last frame's records.
  BrowserStore::sync();
  toyphone_page_ended(status, page.quit ? 1 : 0);
}

// One game frame; false once the game is over.
bool play(Page& page) {
  const bool played = page.scripted ? page.driver->frame(*page.scripted, Pacing::host)
                                    : page.driver->frame(Pacing::host);
  if (!played) {
    page.quit = true;
    return false;
  }
  const int64_t frame = page.driver->world().frame();
  if (page.driver->world().quitting()) {
    page.quit = true;
    return false;
  }
  return page.frames <= 0 || frame < page.frames;
}

void animation_frame(void* arg) {
  Page& page = *static_cast<Page*>(arg);
  if (!page.driver) {
    // The data folder is read in before the game starts.
    if (!BrowserStore::ready()) return;
    page.services = std::make_unique<BrowserServices>(page.options, !page.options.script_path.empty());
    page.driver = std::make_unique<WindowDriver>(page.game, *page.services, page.options);
    if (!page.driver->start()) return end(page, 1);
    if (!page.options.script_path.empty())
      page.scripted = std::make_unique<ScriptedPageInput>(page.script, page.driver->input());
  }
  if (assets_arrived) {
    assets_arrived = false;
    page.driver->assets_arrived();
  }
  const double began = emscripten_get_now();
  const int due = page.clock.due(began);
  if (due == 0) return;  // an animation frame between two of the game's
  for (int n = 0; n < due; ++n) {
    if (!play(page)) return end(page, 0);
    // The work of the frame (input, logic, drawing), for the page's figures.
    toyphone_page_frame(static_cast<double>(page.driver->world().frame()), emscripten_get_now() - began);
  }
  BrowserStore::sync();
}

}  // namespace

int run_in_browser(const GameDescription& game, const RunOptions& options, int64_t frames) {
  // Kept for the life of the page: the browser calls back into it.
  auto* page = new Page;
  page->game = game;
  page->options = options;
  page->frames = frames;
  if (!options.script_path.empty() && !load_script(options.script_path, page->script)) return 2;
  BrowserStore::open(options.data_dir);
  emscripten_set_main_loop_arg(animation_frame, page, 0, 0);
  return 0;
}

}  // namespace toy

// The page has unpacked a package of assets fetched behind the first frame:
// what could not be read before is tried again from the next frame on.
extern "C" EMSCRIPTEN_KEEPALIVE void toyphone_assets_arrived() { toy::assets_arrived = true; }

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
