// The window runner: an SDL window showing the portrait room scaled to fit,
// letterboxed, with sound, mouse, touch and keys, at a steady 30 frames a
// second.
#include "platform/window_runner.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>

#include "build_settings.h"
#include "engine/frame.h"
#include "engine/recording_canvas.h"
#include "engine/world.h"
#include "platform/already_running.h"
#include "platform/desktop_device.h"
#include "platform/file_store.h"
#include "platform/full_screen.h"
#include "platform/instance_lock.h"
#include "platform/large_blocks.h"
#include "platform/paths.h"
#include "platform/sdl_audio.h"
#include "platform/sdl_canvas.h"
#include "platform/system_noise.h"
#include "platform/window_input.h"
#include "platform/window_pacing.h"

namespace toy {

namespace {

// Why no window can be seen, for the message that says so.
std::string no_display_reason() {
#if !defined(_WIN32) && !defined(__APPLE__) && !defined(__ANDROID__)
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if ((!x11 || !*x11) && (!wayland || !*wayland)) return "no display found (neither DISPLAY nor WAYLAND_DISPLAY is set)";
#endif
  return "no display could be opened (SDL found only a video driver that shows nothing)";
}

// The texture scale the renderer's output needs now.
int texture_scale_of(SDL_Renderer* renderer) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer, &w, &h);
  return SdlCanvas::texture_scale_for(w, h, kWindowRoomWidth, kWindowRoomHeight);
}

// Pictures held ready are made into textures a few at a time: about two
// backgrounds' worth at the window's size on a frame that drew nothing; on
// one that drew, what fits in what is left of kBusyFrameWorkMs, and a small
// picture's at least. Mesa's software renderer makes about 230,000 pixels
// of texture a millisecond; they are counted at less.
constexpr long kUploadPixelsQuietFrame = 2'000'000;
constexpr long kUploadPixelsBusyFrame = 250'000;
constexpr double kBusyFrameWorkMs = 24;
constexpr double kUploadPixelsPerMs = 150'000;

long upload_pixels(bool drew, double frame_ms_so_far) {
  if (!drew) return kUploadPixelsQuietFrame;
  const long fits = long((kBusyFrameWorkMs - frame_ms_so_far) * kUploadPixelsPerMs);
  return std::clamp(fits, kUploadPixelsBusyFrame, kUploadPixelsQuietFrame);
}

// The sprites a frame drew, each once, in name order.
std::vector<std::string> sprites_drawn(const DrawList& frame) {
  std::vector<std::string> names;
  for (const DrawCommand& c : frame.commands())
    if (c.sprite) names.push_back(c.sprite->name);
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

}  // namespace

// Everything start() opens, closed in the reverse order.
struct WindowDriver::Parts {
  std::unique_ptr<InstanceLock> lock;
  std::unique_ptr<FileStore> window_store;  // the data folder, for the window's own choices
  std::unique_ptr<FullScreen> full_screen;
  bool sdl = false;
  std::string assets_dir;
  std::unique_ptr<AssetCatalog> assets;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<SdlCanvas> canvas;
  std::unique_ptr<SdlAudio> audio;
  bool services_open = false;
  std::unique_ptr<World> world;
  std::unique_ptr<RecordingCanvas> recording;
  std::unique_ptr<WindowInput> input;
  std::unique_ptr<FramePacer> pacer;

  ~Parts() {
    input.reset();
    full_screen.reset();
    recording.reset();
    world.reset();
    audio.reset();
    canvas.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    if (sdl) {
      IMG_Quit();
      SDL_Quit();
    }
  }
};

WindowDriver::WindowDriver(const GameDescription& game, GameServices& services, const RunOptions& options)
    : game_(game), services_(services), options_(options) {}

WindowDriver::~WindowDriver() { finish(); }

World& WindowDriver::world() { return *parts_->world; }
WindowInput& WindowDriver::input() { return *parts_->input; }
SDL_Window* WindowDriver::window() { return parts_->window; }
FullScreen& WindowDriver::full_screen() { return *parts_->full_screen; }
SdlAudio& WindowDriver::audio() { return *parts_->audio; }
int64_t WindowDriver::presents() const { return parts_ && parts_->recording ? parts_->recording->presents() : 0; }

bool WindowDriver::start() {
  if (started_) return parts_ && parts_->world;
  started_ = true;
  give_large_blocks_back();
  parts_ = std::make_unique<Parts>();
  Parts& p = *parts_;
  // Two windows on one data folder would write over each other's files.
  // Headless runs are not held back: tests run many side by side.
  const std::string data_dir = resolve_data_dir(options_.data_dir);
  p.lock = std::make_unique<InstanceLock>(data_dir);
  if (p.lock->state() == InstanceLock::State::in_use) {
    const std::string language = options_.language.value_or(system_language_code());
    tell_already_running(already_running_message(assets_dir_for(options_.assets_dir), language), p.lock->path());
    return false;
  }
  // The desktop's name for the game: its desktop entry is named after the
  // application id, so a window of this class shows the entry's name and icon.
  SDL_setenv("SDL_VIDEO_X11_WMCLASS", build_settings::kAppId, 0);
  SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", build_settings::kAppId, 0);
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // fingers are handled as fingers
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  if (const std::string reason = no_display_before_start(); !reason.empty()) {
    std::cerr << "toyphone: " << reason << ", so no window can open.\n"
              << "Run it headless instead: toyphone --headless --frames 300\n";
    return false;
  }
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::cerr << "toyphone: cannot open a window: " << SDL_GetError() << "\n"
              << "Run it headless instead: toyphone --headless --frames 300\n";
    return false;
  }
  // With no display SDL falls back to a driver that shows nothing: say so
  // rather than run a game nobody can see. Tests of the window runner itself
  // say that they want exactly that with TOYPHONE_WINDOW_WITHOUT_DISPLAY=1.
  const char* wanted = SDL_getenv("TOYPHONE_WINDOW_WITHOUT_DISPLAY");
  if (const char* driver = SDL_GetCurrentVideoDriver();
      !(wanted && std::strcmp(wanted, "1") == 0) &&
      (!driver || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
    std::cerr << "toyphone: " << no_display_reason() << ", so no window can open.\n"
              << "Run it headless instead: toyphone --headless --frames 300\n";
    SDL_Quit();
    return false;
  }
  IMG_Init(IMG_INIT_PNG);
  p.sdl = true;

  p.assets_dir = assets_dir_for(options_.assets_dir);
  p.assets = load_catalog(p.assets_dir);
  if (!p.assets) return false;

  int w = kWindowRoomWidth, h = kWindowRoomHeight;
  initial_window_size(w, h);
  p.window = SDL_CreateWindow(game_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                              SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!p.window) {
    std::cerr << "toyphone: cannot open a window: " << SDL_GetError() << "\n";
    return false;
  }
  p.window_store = std::make_unique<FileStore>(data_dir);
  p.full_screen = std::make_unique<FullScreen>(p.window, *p.window_store);
  p.full_screen->start(options_.fullscreen);
  p.renderer = SDL_CreateRenderer(p.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!p.renderer) p.renderer = SDL_CreateRenderer(p.window, -1, SDL_RENDERER_SOFTWARE);
  if (!p.renderer) {
    std::cerr << "toyphone: cannot draw: " << SDL_GetError() << "\n";
    return false;
  }
  // The room keeps its shape at any window size: letterboxed, and drawn at
  // the output's full pixel density.
  SDL_RenderSetLogicalSize(p.renderer, kWindowRoomWidth, kWindowRoomHeight);

  p.canvas = std::make_unique<SdlCanvas>(p.renderer, *p.assets, p.assets_dir, texture_scale_of(p.renderer));
  p.canvas->set_language(options_.language.value_or(system_language_code()));
  // The sound opens after the first frame (frame() below): its library
  // and device are not needed to show it.
  p.audio = std::make_unique<SdlAudio>(p.assets_dir, *p.assets, SdlAudio::Opening::later);
  // A window without its trace still plays: the trace is for development.
  if (const std::string problem = services_.open(); !problem.empty()) SDL_Log("toyphone: %s", problem.c_str());
  p.services_open = true;
  for (const std::string& notice : services_.notices()) SDL_Log("toyphone: %s", notice.c_str());

  WorldConfig config = services_.world_config(*p.assets);
  config.audio = p.audio.get();
  config.room_width = kWindowRoomWidth;
  config.room_height = kWindowRoomHeight;
  p.world = std::make_unique<World>(config);
  World& world = *p.world;
  world.watch(options_.watch);
  // A frame that looks like the one on the screen is neither rendered nor
  // presented: an idle screen then costs next to nothing.
  p.recording = std::make_unique<RecordingCanvas>(*p.canvas, RecordingCanvas::Mode::present_changes,
                                                  [&world](int id) { return world.picture(id); });
  // Where the renderer allows, a frame is drawn again only where it changed
  // (an incoming call's pulse, a call's rings and bubble), into a texture
  // that keeps the frame, and that texture is copied to the window. The
  // texture, as large as the window, is kept only while such motion lasts,
  // where the game tells.
  const Rect room{0, 0, double(kWindowRoomWidth), double(kWindowRoomHeight)};
  if (p.canvas->keep_frames()) {
    p.recording->draw_changes_only(room, game_.motion_lasts ? RecordingCanvas::Keeping::while_motion_lasts
                                                            : RecordingCanvas::Keeping::always);
  } else {
    p.recording->shows_only(room);
  }
  world.set_canvas(p.recording.get());
  game_.install_rooms(world);
  game_.start(world);

  p.input = std::make_unique<WindowInput>(p.renderer);
  p.input->on_full_screen_key([&p] { p.full_screen->toggle(); });
  p.input->on_pointing([&p](bool mouse) {
    if (mouse) {
      p.full_screen->mouse_used();
    } else {
      p.full_screen->fingers_used();
    }
  });
  p.input->on_window_change([&p] {
    p.recording->redraw();
    p.canvas->set_texture_scale(texture_scale_of(p.renderer));
  });
  p.pacer = std::make_unique<FramePacer>(World::kFrameRate);
  return true;
}

bool WindowDriver::frame(Pacing pacing) { return parts_ && parts_->input && frame(*parts_->input, pacing); }

bool WindowDriver::frame(FrameInput& input, Pacing pacing) {
  if (!parts_ || !parts_->world || status_ >= 0) return false;
  World& world = *parts_->world;
  // The first frame is on the screen: now the sound is opened, before
  // anything of the second can ask for it, and the window gets its icon.
  if (world.frame() == 1) after_first_frame();
  const Uint64 started = SDL_GetPerformanceCounter();
  const long drawings = parts_->recording->drawings();
  if (world.quitting() || !play_frame(world, input)) return false;
  // The first frame draws what it needs at once; what may come next is
  // decoded meanwhile, off the frame loop, and each frame makes a few of
  // those pictures into textures, more on a frame that drew nothing.
  const std::vector<HeldPicture> ready = game_.pictures_to_hold_ready ? game_.pictures_to_hold_ready(world)
                                                                      : std::vector<HeldPicture>{};
  parts_->canvas->hold_ready(sprites_drawn(parts_->recording->last_frame()), ready);
  const bool drew = parts_->recording->drawings() != drawings;
  const double so_far = double(SDL_GetPerformanceCounter() - started) * 1000.0 / double(SDL_GetPerformanceFrequency());
  parts_->canvas->upload_ready(upload_pixels(drew, so_far), !drew);
  // The screen's motion sets how often the next frames are drawn.
  parts_->recording->set_pace(game_.frames_per_picture ? game_.frames_per_picture(world) : 1);
  if (game_.motion_lasts && game_.motion_lasts(world)) parts_->recording->expect_lasting_motion();
  if (game_.sounds_to_hold_ready) parts_->audio->decode_ahead(game_.sounds_to_hold_ready(world));
  parts_->audio->rest_while_quiet();
  if (pacing == Pacing::driver) pace();
  return true;
}

void WindowDriver::assets_arrived() {
  if (!parts_ || !parts_->world) return;
  parts_->canvas->retry_missing();
  parts_->audio->retry_missing();
  parts_->recording->redraw();
}

// What the first frame does not need, done once it is shown: the window
// is on the screen sooner.
void WindowDriver::after_first_frame() {
  Parts& p = *parts_;
  p.audio->open();
  if (!game_.icon_sprite.empty())
    if (SDL_Surface* icon = p.canvas->load_surface(game_.icon_sprite)) {
      SDL_SetWindowIcon(p.window, icon);
      SDL_FreeSurface(icon);
    }
}

void WindowDriver::pace() {
  if (parts_ && parts_->pacer) parts_->pacer->wait();
}

int WindowDriver::finish() {
  if (status_ >= 0) return status_;
  status_ = parts_ && parts_->world ? 0 : 1;
  if (parts_ && parts_->services_open) {
    if (const std::string problem = services_.finish(); !problem.empty()) {
      std::cerr << "toyphone: " << problem << "\n";
      status_ = 1;
    }
  }
  parts_.reset();
  return status_;
}

int run_window(const GameDescription& game, GameServices& services, const RunOptions& options) {
  WindowDriver driver(game, services, options);
  if (driver.start())
    while (driver.frame()) {
    }
  return driver.finish();
}

}  // namespace toy
