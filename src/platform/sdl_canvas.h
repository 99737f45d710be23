#pragma once
// Draws the game through an SDL renderer: a window's or, headless, a
// software renderer on an offscreen surface. Pictures and fonts are read
// through the asset reader; a picture that is missing or damaged is drawn as
// a plain placeholder shape.
#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <vector>

#include "engine/canvas.h"
#include "platform/asset_reader.h"

namespace toy {

class SdlCanvas : public Canvas {
 public:
  // Pictures are loaded at `texture_scale` times their room size.
  SdlCanvas(SDL_Renderer* renderer, const AssetCatalog& assets, std::string assets_dir);
  ~SdlCanvas() override;
  SdlCanvas(const SdlCanvas&) = delete;
  SdlCanvas& operator=(const SdlCanvas&) = delete;

  void clear(Color c) override;
  void draw_sprite(const SpriteInfo& sprite, int frame, double x, double y, double xscale, double yscale,
                   double angle, double alpha) override;
  void draw_sprite_stretched(const SpriteInfo& sprite, int frame, double x, double y, double w, double h,
                             double alpha) override;
  void fill_rect(double left, double top, double right, double bottom) override;
  void draw_text(const std::string& font, const std::string& text, double x, double y, double xscale,
                 double yscale) override;
  double text_width(const std::string& font, const std::string& text) override;
  void draw_picture_stretched(const Picture& picture, double x, double y, double w, double h,
                              double alpha) override;
  void capture_screen(const Picture& picture) override;
  void forget_picture(int id) override;
  // Shows the frame (in a window; an offscreen surface keeps it as it is).
  void end_frame() override { SDL_RenderPresent(renderer_); }

  // Saves what the renderer shows now as a PNG; false on failure.
  bool save_png(const std::string& path);

  // Loads a picture file as an SDL surface (for the window icon); nullptr if
  // it cannot be read.
  SDL_Surface* load_surface(const std::string& sprite_name);

 private:
  static constexpr int kTextureScale = 2;

  SDL_Texture* texture(const SpriteInfo& sprite, int frame);
  SDL_Texture* placeholder(const SpriteInfo& sprite);
  TTF_Font* font(const std::string& name, int size);
  SDL_Texture* text_texture(const std::string& font, const std::string& text, Color color, int& w, int& h);

  SDL_Renderer* renderer_;
  const AssetCatalog& assets_;
  AssetReader reader_;
  AssetReader system_fonts_;
  std::map<std::string, std::vector<SDL_Texture*>> textures_;
  std::map<std::string, TTF_Font*> fonts_;
  struct TextEntry {
    SDL_Texture* tex;
    int w;
    int h;
  };
  std::map<std::string, TextEntry> texts_;
  // Run-time pictures by id: decoded the first time they are drawn, or
  // copied from the screen when captured.
  std::map<int, SDL_Texture*> pictures_;
  SDL_Texture* picture_texture(const Picture& picture);
};

}  // namespace toy
