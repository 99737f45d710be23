#pragma once
// Draws the game through an SDL renderer: a window's or, headless, a
// software renderer on an offscreen surface. Pictures and fonts are read
// through the asset reader; a picture that is missing or damaged is drawn as
// a plain placeholder shape.
#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/canvas.h"
#include "engine/game_description.h"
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
  void begin_drawing(bool to_keep) override;
  void end_drawing() override;
  void finish_drawing() override;
  // Shows the frame (in a window; an offscreen surface keeps it as it is).
  void end_frame() override;

  // A window's canvas keeps the frames it is asked to in a texture of the
  // output's size, so that the next can be drawn again only where it
  // changed, and copies that texture to the window to show them; others go
  // straight to the window. Only where the renderer clips every pixel
  // exactly: the software renderer's scaled copies sample their pictures
  // otherwise when clipped, so it draws every frame whole, straight to the
  // window. False where it cannot.
  bool keep_frames();
  bool keeps_frame() const override { return kept_; }
  void let_go_of_kept_frame() override;
  std::optional<Rect> begin_area(const Rect& area) override;
  void end_area() override;
  // Where the canvas keeps frames (keep_frames()): an OpenGL or Direct3D
  // renderer's clip changes no sampling.
  bool begin_clip(const Rect& area) override;
  void end_clip() override;
  bool text_size(const std::string& font, const std::string& text, double& w, double& h) override;
  // A ring picture (one whose visible pixels lie in a band around its
  // middle, opaque_parts.h) is drawn unturned as that band only, where the
  // renderer samples triangles as it samples copies (not the software
  // renderer): the same picture for less work, though a pixel may come out
  // a step of 1 in 255 apart along the triangles' edges. From this call on
  // it is drawn whole, as any other picture (to compare the two).
  void draw_rings_whole() { rings_as_bands_ = false; }
  // How many ring pictures it drew as their bands.
  long ring_bands_drawn() const { return ring_bands_drawn_; }
  // Measured where each picture is decoded (opaque_parts.h).
  OpaqueParts opaque_parts(const SpriteInfo& sprite, int frame) override;
  // What the canvas shows now (its kept frame, or the renderer's output),
  // ARGB8888 row after row; false on failure.
  bool read_pixels(std::vector<uint32_t>& pixels, int& w, int& h);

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
  // How much smaller than the files of `texture_scale` pictures are made
  // for that output (1 at most): within a tenth of the files' size, 1.
  static double picture_shrink_for(int output_w, int output_h, double room_w, double room_h, int texture_scale);
  // Whether a picture of texture_w x texture_h texels drawn over
  // output_w x output_h output pixels, turned by `angle` degrees, is copied
  // texel for texel rather than filtered: unturned, and within half a pixel
  // of its own size.
  static bool drawn_texel_for_texel(int texture_w, int texture_h, double output_w, double output_h, double angle);
  // Sets how `texture` is sampled for a copy to `dst` (in the renderer's
  // scaled units) turned by `angle` degrees: drawn_texel_for_texel() at
  // the renderer's scale now.
  static void sample_for(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_FRect& dst, double angle);
  int texture_scale() const { return texture_scale_; }
  // Pictures with words are taken from sprites/CODE/ where the build made
  // them in that language, else the English ones. A code that is not two
  // or three lower-case letters means English.
  void set_language(const std::string& code);
  // Pictures already made at another scale are let go and made again, at
  // the new one, when next drawn.
  void set_texture_scale(int scale);
  // Holds the pictures of `ready` (sprites a tap or a timer may bring up
  // next, likeliest first, each made no larger than it will be drawn)
  // ready to draw: decoded on another thread, then
  // made into textures by upload_ready(). Every sprite's textures but
  // these and those of `shown` (what the screen shows now) are let go, so
  // that memory holds what the screen shows and what may come next, no
  // more; a sprite let go is decoded again when it is wanted again.
  // Cheap when nothing changed since the last call.
  // A sprite shown now that is wanted larger than it was made is made
  // again, and its new pictures take the old ones' place once uploaded.
  void hold_ready(const std::vector<std::string>& shown, const std::vector<HeldPicture>& ready);
  // Turns pictures decoded for hold_ready() into textures, in its order,
  // and frees each decoded copy at once: up to `pixels` pixels' worth this
  // call, so that no frame does much of this work. A picture larger than
  // that waits for a call with room for it, kMostCallsWaited calls at most,
  // and is then made alone. Where the decoder has no thread (the browser),
  // a call on a frame that drew nothing first decodes one picture itself.
  //
  // Pictures are made as large as the window shows them: where the room is
  // shown at less than the files' size (less than twice the room's size for
  // the 2x files), smaller than their files, so that they hold and draw no
  // more pixels than the screen has.
  static constexpr int kMostCallsWaited = 30;
  void upload_ready(long pixels, bool drew_nothing = false);
  // Whether every picture held ready is decoded or a texture.
  bool decoded_ready() const { return !decoder_ || decoder_->finished(); }
  // Pictures held ready as textures, not yet drawn.
  size_t uploaded_ready() const { return uploaded_.size(); }
  // Sprites with a frame that could not be read are read again when next
  // drawn, and decoded ahead again: their files may have arrived since.
  void retry_missing();
  // Sprites whose textures it holds (drawn, or all frames uploaded ahead).
  std::vector<std::string> sprites_held() const;
  // The pixels of every sprite texture it holds, drawn or uploaded ahead.
  long pixels_held() const;

 private:
  static constexpr int kTextScale = 2;

  // The files that may hold one frame of a sprite at the texture scale,
  // best first.
  PictureDecoder::Choices frame_files(const SpriteInfo& sprite, int frame) const;
  void forget_sprite_textures();
  // Starts over with the pictures held ready: after a change of scale,
  // size or language.
  void restart_ready();
  // Asks the decoder for what is held ready and not yet a texture.
  void want_ready();
  // How much smaller than the files of the texture scale the window shows
  // a picture (1 at most): the renderer's output against its logical size,
  // the room, and the scale.
  double picture_shrink() const;
  // The formats the renderer's textures take pictures in without a copy.
  PictureDecoder::Formats texture_formats() const;
  // A sprite's frame decoded now, as the decoder would make it.
  SDL_Texture* load_frame(const PictureDecoder::Choices& files, double scale);
  // The scale a sprite held ready is to be made at (1 if not held ready).
  double ready_scale(const std::string& sprite) const;
  static long pixels_of(SDL_Texture* texture);

  SDL_Texture* texture(const SpriteInfo& sprite, int frame);
  // Draws a ring picture unturned as its band only, with the texture's
  // tint and opacity, where the renderer samples triangles as it samples
  // copies; false, drawing nothing, where the picture is no ring or the
  // renderer cannot.
  bool draws_rings_as_bands() const;
  bool draw_ring_band(SDL_Texture* texture, const SDL_FRect& dst, int flip);
  SDL_Texture* placeholder(const SpriteInfo& sprite);
  const FontLibrary* fonts();
  TTF_Font* font(const std::string& name, int size);
  SDL_Texture* text_texture(const std::string& font, const std::string& text, Color color, int& w, int& h);

  // Drawing into the kept frame as into the window: its viewport and scale
  // (SDL sets neither on a texture), or back to the window.
  void draw_to_frame();
  void draw_to_window();
  // Pixels, or the room's units, of the letterboxed room in the output.
  struct Letterbox {
    SDL_Rect viewport{};  // output pixels
    float xscale = 1, yscale = 1;
    bool operator==(const Letterbox& o) const {
      return viewport.x == o.viewport.x && viewport.y == o.viewport.y && viewport.w == o.viewport.w &&
             viewport.h == o.viewport.h && xscale == o.xscale && yscale == o.yscale;
    }
  };
  Letterbox letterbox() const;
  // The output pixels, in the viewport, that `area` of the room touches,
  // grown against the renderer's rounding; of no size when none.
  static SDL_Rect area_pixels(const Rect& area, const Letterbox& box);
  // Clips the renderer to those pixels (nullptr: not at all).
  void clip_to(const SDL_Rect* pixels, const Letterbox& box);

  SDL_Renderer* renderer_;
  // The kept frame (keep_frames()): frame_ at frame_w_ x frame_h_ pixels,
  // holding the last frame drawn when kept_; the room's place in it.
  bool keep_ = false;
  SDL_Texture* frame_ = nullptr;
  int frame_w_ = 0;
  int frame_h_ = 0;
  bool kept_ = false;
  bool drawing_to_frame_ = false;
  Letterbox box_;
  std::optional<SDL_Rect> area_;  // output pixels of the area drawn in, in the viewport
  bool clipped_ = false;          // between begin_clip() and end_clip()
  bool rings_as_bands_ = false;   // draw_ring_band() may draw
  long ring_bands_drawn_ = 0;
  const AssetCatalog& assets_;
  int texture_scale_;
  std::string language_;  // "" for English
  std::vector<std::string> shown_;  // what hold_ready() was given
  std::vector<HeldPicture> ready_;
  std::unique_ptr<PictureDecoder> decoder_;
  double shrink_ = 1.0;  // what pictures are made with now
  int calls_waited_ = 0;  // by the next picture to upload, for room
  // A frame of a sprite held ready, and the scale it is made at.
  struct ReadyFile {
    std::string sprite;
    int frame = 0;
    double scale = 1.0;
  };
  struct Uploaded {
    ReadyFile of;
    SDL_Texture* texture;
  };
  std::map<std::string, Uploaded> uploaded_;  // by file, from decoder_, until drawn
  std::map<std::string, ReadyFile> ready_files_;  // each file asked of decoder_
  std::map<std::string, double> made_at_;  // the scale of each sprite's textures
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
