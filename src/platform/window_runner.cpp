// The window runner: an SDL window showing the portrait room scaled to fit,
// letterboxed, with sound, mouse, touch and keys, at a steady 30 frames a
// second.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>

#include "app/game/game.h"
#include "engine/frame.h"
#include "engine/recording_canvas.h"
#include "engine/world.h"
#include "platform/instance_lock.h"
#include "platform/paths.h"
#include "platform/report_run.h"
#include "platform/run_figures.h"
#include "platform/run_options.h"
#include "platform/run_services.h"
#include "platform/sdl_audio.h"
#include "platform/sdl_canvas.h"
#include "platform/window_input.h"
#include "platform/window_pacing.h"

// The desktop's name for the game: its desktop entry is named after it, so
// a window of this class is shown with the entry's name and icon.
#ifndef TOYPHONE_APP_ID
#define TOYPHONE_APP_ID "com.zav.wobbertan"
#endif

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

// Pictures decoded ahead, made into textures a few at a time.
constexpr int kUploadsPerQuietFrame = 2;

// What the window does between two frames besides pacing: the first frame
// starts decoding ahead what later screens show; a frame that drew nothing
// makes a few of those pictures into textures; the screen's motion sets how
// often the next frames are drawn; a quiet frame rests the sound device.
// `drew`: whether the frame was rendered.
void between_frames(World& world, SdlCanvas& canvas, RecordingCanvas& recording, SdlAudio& audio, bool drew) {
  if (world.frame() == 1) canvas.decode_ahead(pictures_to_decode_ahead());
  if (!drew) canvas.upload_ahead(kUploadsPerQuietFrame);
  recording.set_pace(frames_per_picture(world));
  audio.rest_while_quiet();
}

// The frame loop of a report: the scripted run, with every frame measured.
void play_report(World& world, WindowInput& window, SdlCanvas& canvas, RecordingCanvas& recording,
                 SdlAudio& audio, const RunOptions& options) {
  ReportRun run(window, options.report_idle_seconds);
  FigureRecorder recorder(options.started, options.started_kib);
  FramePacer pacer(World::kFrameRate);
  bool idle = false;
  while (!world.quitting()) {
    recorder.frame_began();
    const long presents = recording.presents();
    if (!play_frame(world, run)) break;
    between_frames(world, canvas, recording, audio, recording.presents() != presents);
    recorder.frame_ended(world.frame(), run.phase());
    if (run.idle() != idle) {
      idle = run.idle();
      if (idle) {
        recorder.idle_began();
      } else {
        recorder.idle_ended();
      }
    }
    if (run.paced()) pacer.wait();
  }
  recorder.finish(recording.presents());
  print_figures(std::cout, recorder.figures());
  std::cout << "run " << (run.went_as_planned() ? "as planned" : run.went_wrong()) << std::endl;
}

// Runs the game in the open window until it quits or the window closes;
// false when its trace could not be written whole.
bool play(SDL_Window* window, SDL_Renderer* renderer, const AssetCatalog& assets, const std::string& assets_dir,
          const RunOptions& options) {
  SdlCanvas canvas(renderer, assets, assets_dir, texture_scale_of(renderer));
  if (SDL_Surface* icon = canvas.load_surface("spr_icon")) {
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
  }
  SdlAudio audio(assets_dir);
  RunServices services(options, RunKind::window);
  if (!services.problem().empty()) SDL_Log("toyphone: %s", services.problem().c_str());
  for (const std::string& notice : services.notices()) SDL_Log("toyphone: %s", notice.c_str());

  WorldConfig config = services.world_config(assets);
  config.audio = &audio;
  config.room_width = kWindowRoomWidth;
  config.room_height = kWindowRoomHeight;
  World world(config);
  world.watch(options.watch);
  // A frame that looks like the one on the screen is neither rendered nor
  // presented: an idle screen then costs next to nothing.
  RecordingCanvas recording(canvas, RecordingCanvas::Mode::present_changes,
                            [&world](int id) { return world.picture(id); });
  world.set_canvas(&recording);
  install_game(world);
  start_game(world);

  WindowInput input(renderer);
  input.on_window_change([&] {
    recording.redraw();
    canvas.set_texture_scale(texture_scale_of(renderer));
  });
  // The first frame draws what it needs at once; what later screens show
  // is decoded meanwhile, off the frame loop.
  if (options.report) {
    play_report(world, input, canvas, recording, audio, options);
  } else {
    FramePacer pacer(World::kFrameRate);
    while (!world.quitting()) {
      const long presents = recording.presents();
      if (!play_frame(world, input)) break;
      between_frames(world, canvas, recording, audio, recording.presents() != presents);
      pacer.wait();
    }
  }
  if (const std::string problem = services.finish(); !problem.empty()) {
    std::cerr << "toyphone: " << problem << "\n";
    return false;
  }
  return true;
}

// Opens the window and its renderer, plays, and closes them again.
int open_and_play(const AssetCatalog& assets, const std::string& assets_dir, const RunOptions& options) {
  int w = kWindowRoomWidth, h = kWindowRoomHeight;
  initial_window_size(w, h);
  SDL_Window* window = SDL_CreateWindow("Toy Phone", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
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
  SDL_RenderSetLogicalSize(renderer, kWindowRoomWidth, kWindowRoomHeight);
  const bool played = play(window, renderer, assets, assets_dir, options);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  return played ? 0 : 1;
}

}  // namespace

int run_window(const RunOptions& options) {
  // Two windows on one data folder would write over each other's files.
  // Headless runs are not held back: tests run many side by side.
  const InstanceLock lock(resolve_data_dir(options.data_dir));
  if (lock.state() == InstanceLock::State::in_use) {
    std::cerr << "toyphone: Toy Phone is already running (" << lock.path() << " is held), so this copy exits.\n";
    return 1;
  }
  SDL_setenv("SDL_VIDEO_X11_WMCLASS", TOYPHONE_APP_ID, 0);
  SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", TOYPHONE_APP_ID, 0);
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // fingers are handled as fingers
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::cerr << "toyphone: cannot open a window: " << SDL_GetError() << "\n"
              << "Run it headless instead: toyphone --headless --frames 300\n";
    return 1;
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
    return 1;
  }
  // No sound device is no reason to keep a child from the keys.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) SDL_Log("toyphone: no sound (%s)", SDL_GetError());
  TTF_Init();
  IMG_Init(IMG_INIT_PNG);

  const std::string assets_dir = assets_dir_for(options.assets_dir);
  const std::unique_ptr<AssetCatalog> assets = load_catalog(assets_dir);
  const int status = assets ? open_and_play(*assets, assets_dir, options) : 1;

  IMG_Quit();
  TTF_Quit();
  SDL_Quit();
  return status;
}

}  // namespace toy
