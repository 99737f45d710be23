#pragma once
// Draws the game through an SDL renderer: a window's or, headless, a
// software renderer on an offscreen surface. Pictures and fonts are read
// through the asset reader; a picture that is missing or damaged is drawn as
// a plain placeholder shape.
#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/canvas.h"
#include "platform/asset_reader.h"
#include "platform/font_library.h"
#include "platform/picture_decoder.h"

namespace toy {

class SdlCanvas : public Canvas {
 public:
  // Pictures are loaded at `texture_scale` (1 or 2) times their room size:
  // 2 from sprites/, 1 from sprites/1x/ (or, where that has no copy, from
  // sprites/ again). Text is always made at twice its size, so that its
  // measured width never depends on the window.
  SdlCanvas(SDL_Renderer* renderer, const AssetCatalog& assets, std::string assets_dir, int texture_scale = 2);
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

  // How many textures of run-time pictures and captures it holds.
  size_t picture_textures() const { return pictures_.size(); }

  // Saves what the renderer shows now as a PNG; false on failure.
  bool save_png(const std::string& path);

  // Loads a picture file as an SDL surface (for the window icon); nullptr if
  // it cannot be read.
  SDL_Surface* load_surface(const std::string& sprite_name);

  // The texture scale a picture of the room shown on an output of w x h
  // pixels needs: 1 while the room is shown at its own size or smaller.
  static int texture_scale_for(int output_w, int output_h, double room_w, double room_h);
  int texture_scale() const { return texture_scale_; }
  // Pictures with words are taken from sprites/CODE/ where the build made
  // them in that language, else the English ones. A code that is not two
  // or three lower-case letters means English.
  void set_language(const std::string& code);
  // Pictures already made at another scale are let go and made again, at
  // the new one, when next drawn.
  void set_texture_scale(int scale);
  // Decodes these sprites' pictures on another thread, in this order, so
  // that the frame that first shows one need not: at texture scale 2, and
  // again whenever the scale becomes 2. At scale 1 they decode as they are
  // first drawn, which takes a few milliseconds.
  void decode_ahead(std::vector<std::string> sprite_names);
  // Pictures decoded ahead are made as large as the window shows them:
  // where the room is shown at less than twice its size, smaller than the
  // 2x files, so that they hold and draw no more pixels than the screen has.
  //
  // Turns up to `count` pictures decoded ahead into textures and frees
  // their decoded copies, so that the frame that first shows them need not
  // (called once a frame, on frames that draw nothing).
  void upload_ahead(int count);
  // Whether pictures are being decoded ahead, and all of them are done.
  bool decoding_ahead() const { return decoder_ != nullptr; }
  bool decoded_ahead() const { return !decoder_ || decoder_->finished(); }
  // Pictures uploaded ahead and not yet shown.
  size_t uploaded_ahead() const { return uploaded_.size(); }

 private:
  static constexpr int kTextScale = 2;

  // The files that may hold one frame of a sprite at the texture scale,
  // best first.
  PictureDecoder::Choices frame_files(const SpriteInfo& sprite, int frame) const;
  void forget_sprite_textures();
  void start_decoding_ahead();
  // How much smaller than the 2x files the window shows a picture (1 at
  // most): the renderer's output against its logical size, the room.
  double ahead_shrink() const;

  SDL_Texture* texture(const SpriteInfo& sprite, int frame);
  SDL_Texture* placeholder(const SpriteInfo& sprite);
  const FontLibrary* fonts();
  TTF_Font* font(const std::string& name, int size);
  SDL_Texture* text_texture(const std::string& font, const std::string& text, Color color, int& w, int& h);

  SDL_Renderer* renderer_;
  const AssetCatalog& assets_;
  int texture_scale_;
  std::string language_;  // "" for English
  std::vector<std::string> ahead_;  // what decode_ahead() was given
  std::unique_ptr<PictureDecoder> decoder_;
  double shrink_ = 1.0;  // what decoder_ was made with
  std::map<std::string, SDL_Texture*> uploaded_;  // by file, from decoder_, until drawn
  AssetReader reader_;
  AssetReader system_fonts_;
  std::map<std::string, std::vector<SDL_Texture*>> textures_;
  const FontLibrary* ttf_ = nullptr;  // started by this canvas, until it is gone
  bool ttf_tried_ = false;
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
