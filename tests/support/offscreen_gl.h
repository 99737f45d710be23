#pragma once
// An OpenGL window for a test that draws through Mesa: SDL's offscreen
// video driver (EGL, nothing shown), a window of w x h pixels with an
// accelerated renderer that smooths what it scales, as the game's window
// does, and the game's built assets. Everything, the driver chosen before
// included, is put back when it goes.
#include <SDL.h>

#include <memory>
#include <string>

#include "platform/paths.h"

namespace toy::testing {

class OffscreenGl {
 public:
  OffscreenGl(const char* title, int w, int h) {
    const char* driver = SDL_getenv("SDL_VIDEODRIVER");
    driver_before_ = driver ? driver : "";
    SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    video_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (!video_) {
      problem_ = SDL_GetError();
      return;
    }
    catalog_ = load_catalog(TOYPHONE_ASSETS_DIR);
    window_ = SDL_CreateWindow(title, 0, 0, w, h, 0);
    renderer_ = window_ ? SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!renderer_) problem_ = std::string("no OpenGL renderer on the offscreen driver: ") + SDL_GetError();
    if (!catalog_) problem_ = "no assets in " TOYPHONE_ASSETS_DIR;
  }
  ~OffscreenGl() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_setenv("SDL_VIDEODRIVER", driver_before_.c_str(), 1);
  }
  OffscreenGl(const OffscreenGl&) = delete;
  OffscreenGl& operator=(const OffscreenGl&) = delete;

  // Empty when the window, its renderer and the assets are there.
  const std::string& problem() const { return problem_; }
  SDL_Renderer* renderer() const { return renderer_; }
  const AssetCatalog& assets() const { return *catalog_; }

 private:
  std::string driver_before_;
  bool video_ = false;
  std::unique_ptr<AssetCatalog> catalog_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::string problem_;
};

}  // namespace toy::testing
