// The floor the game's window is measured against: a bare SDL2 program that
// opens the same window, loads the pictures of the main screen's first
// frame from the same files at the same size as the game (the 1x set where
// the window shows the room at its own size or smaller, else the 2x set;
// made as large as the window shows them, as the game makes them), and
// draws them the same way (copied texel for texel where drawn at the size
// they were made, filtered elsewhere), every frame, presenting each one, at
// the same 30 frames a second. It gives large blocks of memory back as the
// game does, so that both peaks count what is held, not what the heap kept.
// It prints the same figures as `toyphone --report`:
//
//   toyphone_floor [--assets DIR] [--idle SECONDS]
//
// What to draw is taken once from the game itself (its first frame, as a
// draw list), so the floor always shows what the game shows; from then on
// only SDL runs.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <map>
#include <string>

#include "app/game/game.h"
#include "engine/recording_canvas.h"
#include "engine/world.h"
#include "platform/large_blocks.h"
#include "platform/paths.h"
#include "platform/picture_decoder.h"
#include "platform/run_figures.h"
#include "platform/sdl_canvas.h"
#include "platform/window_pacing.h"

namespace {

// The main screen's first frame, as the game draws it.
toy::DrawList first_frame(const toy::AssetCatalog& assets) {
  toy::WorldConfig config;
  config.assets = &assets;
  config.seed = 1;
  toy::World world(config);
  toy::NullCanvas none;
  toy::RecordingCanvas recording(none, toy::RecordingCanvas::Mode::on_request, [](int) { return nullptr; });
  world.set_canvas(&recording);
  toy::install_game(world);
  toy::start_game(world);
  world.step_frame();
  return recording.last_frame();
}

struct Floor {
  SDL_Renderer* renderer;
  std::string sprites;
  int texture_scale;  // as the game's canvas picks it for this window
  double shrink;      // and the size it makes the pictures
  std::map<std::string, SDL_Texture*> textures;

  SDL_Texture* texture(const toy::SpriteInfo& sprite, int frame) {
    const std::string file =
        sprite.name + (sprite.frames > 1 ? "_" + std::to_string(std::clamp(frame, 0, sprite.frames - 1)) : "") + ".png";
    auto [it, fresh] = textures.try_emplace(file, nullptr);
    if (fresh) {
      // The 1x set, where it has a copy, as the game's canvas does.
      SDL_Surface* decoded = nullptr;
      if (texture_scale == 1) decoded = IMG_Load((sprites + "/1x/" + file).c_str());
      if (!decoded) decoded = IMG_Load((sprites + "/" + file).c_str());
      if (SDL_Surface* made = toy::PictureDecoder::prepare(decoded, shrink, {})) {
        it->second = SDL_CreateTextureFromSurface(renderer, made);
        SDL_FreeSurface(made);
      }
    }
    return it->second;
  }

  void draw(const toy::DrawList& list) {
    for (const toy::DrawCommand& c : list.commands()) {
      switch (c.kind) {
        case toy::DrawCommand::Kind::clear:
          SDL_SetRenderDrawColor(renderer, c.fill.r, c.fill.g, c.fill.b, 255);
          SDL_RenderClear(renderer);
          break;
        case toy::DrawCommand::Kind::sprite: {
          SDL_Texture* tex = texture(*c.sprite, c.frame);
          if (!tex || c.a == 0 || c.b == 0) break;
          const double ax = std::fabs(c.a), ay = std::fabs(c.b);
          const SDL_FRect dst{float(c.x - c.sprite->xorigin * ax), float(c.y - c.sprite->yorigin * ay),
                              float(c.sprite->width * ax), float(c.sprite->height * ay)};
          const SDL_FPoint centre{float(c.sprite->xorigin * ax), float(c.sprite->yorigin * ay)};
          int flip = SDL_FLIP_NONE;
          if (c.a < 0) flip |= SDL_FLIP_HORIZONTAL;
          if (c.b < 0) flip |= SDL_FLIP_VERTICAL;
          SDL_SetTextureAlphaMod(tex, Uint8(std::clamp(c.alpha * c.pen_alpha, 0.0, 1.0) * 255));
          toy::SdlCanvas::sample_for(renderer, tex, dst, c.angle);
          SDL_RenderCopyExF(renderer, tex, nullptr, &dst, -c.angle, &centre, SDL_RendererFlip(flip));
          break;
        }
        case toy::DrawCommand::Kind::sprite_stretched: {
          SDL_Texture* tex = texture(*c.sprite, c.frame);
          if (!tex) break;
          const SDL_FRect dst{float(c.x), float(c.y), float(c.a), float(c.b)};
          SDL_SetTextureAlphaMod(tex, Uint8(std::clamp(c.alpha, 0.0, 1.0) * 255));
          toy::SdlCanvas::sample_for(renderer, tex, dst, 0);
          SDL_RenderCopyF(renderer, tex, nullptr, &dst);
          break;
        }
        default:
          break;  // the main screen's first frame has only pictures
      }
    }
  }

  ~Floor() {
    for (auto& [file, tex] : textures)
      if (tex) SDL_DestroyTexture(tex);
  }
};

int run(int argc, char** argv, toy::SteadyTime started, long started_kib) {
  std::string assets_override;
  double idle_seconds = 5;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--assets") == 0 && i + 1 < argc) {
      assets_override = argv[++i];
    } else if (std::strcmp(argv[i], "--idle") == 0 && i + 1 < argc) {
      idle_seconds = std::clamp(std::atof(argv[++i]), 0.1, 30.0);
    } else {
      std::cerr << "usage: toyphone_floor [--assets DIR] [--idle SECONDS]\n";
      return 2;
    }
  }
  toy::give_large_blocks_back();
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::cerr << "toyphone_floor: " << SDL_GetError() << "\n";
    return 1;
  }
  IMG_Init(IMG_INIT_PNG);
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  const std::string assets_dir = toy::assets_dir_for(assets_override);
  const auto catalog = toy::load_catalog(assets_dir);
  if (!catalog) return 1;
  const toy::DrawList frame = first_frame(*catalog);

  int w = 0, h = 0;
  toy::initial_window_size(w, h);
  SDL_Window* window = SDL_CreateWindow("Toy Phone floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* renderer =
      window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
  if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    std::cerr << "toyphone_floor: " << SDL_GetError() << "\n";
    return 1;
  }
  SDL_RenderSetLogicalSize(renderer, toy::kWindowRoomWidth, toy::kWindowRoomHeight);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  {
    int out_w = 0, out_h = 0;
    SDL_GetRendererOutputSize(renderer, &out_w, &out_h);
    const int scale = toy::SdlCanvas::texture_scale_for(out_w, out_h, toy::kWindowRoomWidth, toy::kWindowRoomHeight);
    const double shrink =
        toy::SdlCanvas::picture_shrink_for(out_w, out_h, toy::kWindowRoomWidth, toy::kWindowRoomHeight, scale);
    Floor floor{renderer, assets_dir + "/sprites", scale, shrink, {}};
    toy::FigureRecorder recorder(started, started_kib);
    toy::FramePacer pacer(toy::World::kFrameRate);
    const int64_t settle = toy::World::kFrameRate;
    const int64_t last = settle + std::llround(idle_seconds * toy::World::kFrameRate);
    bool open = true;
    for (int64_t f = 1; f <= last && open; ++f) {
      recorder.frame_began();
      SDL_Event ev;
      while (SDL_PollEvent(&ev))
        if (ev.type == SDL_QUIT) open = false;
      floor.draw(frame);
      SDL_RenderPresent(renderer);
      recorder.frame_ended(f, f > settle ? "idle" : "settle");
      if (f == settle) recorder.idle_began();
      pacer.wait();
    }
    recorder.idle_ended();
    recorder.finish(last);
    toy::print_figures(std::cout, recorder.figures());
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  IMG_Quit();
  SDL_Quit();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const toy::SteadyTime started = std::chrono::steady_clock::now();
  return run(argc, argv, started, toy::peak_resident_kib());
}
