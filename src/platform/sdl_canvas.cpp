/*
 * Draws sprites, rectangles and text with an SDL renderer and keeps the textures it makes for
 * later frames. A sprite draw goes through texture(), which on first use gathers the sprite's
 * frames from those uploaded ahead, those decoded ahead, or the files, and puts a placeholder
 * where a frame has none. Text goes through text_texture(), which in turn opens fonts through
 * font() and fonts(). The maps own these textures and fonts until they are let go or the canvas is
 * destroyed, so the drawing methods only borrow them.
 */
#include "platform/sdl_canvas.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/draw_bounds.h"
#include "platform/desktop_device.h"
#include "platform/opaque_parts.h"

namespace toy {

namespace {

constexpr const char* kFallbackFontDir = "/usr/share/fonts/truetype/dejavu";
constexpr const char* kFallbackFont = "DejaVuSans-Bold.ttf";

// Reads "#rrggbb": "#ff8000" gives 255, 128, 0. Another length or first character gives light
// grey.
Color parse_color(const std::string& hex) {
  if (hex.size() != 7 || hex[0] != '#') return Color{200, 200, 200};
  auto byte = [&](size_t i) { return static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)); };
  // std::stoi throws when a pair does not start with a hex digit, as in "#zz0000"; the whole
  // colour is then the same grey.
  try {
    return Color{byte(1), byte(3), byte(5)};
  } catch (...) {
    return Color{200, 200, 200};
  }
}

// Whether pixel (px, py) lies in the placeholder shape of size w x h.
bool in_shape(const std::string& shape, int px, int py, int w, int h) {
  // Tests the pixel's centre, so shapes come out symmetric: at w = 4 the centres 0.5 to 3.5 lie
  // evenly around 2.
  const double cx = px + 0.5, cy = py + 0.5;
  if (shape == "circle") {
    const double rx = w / 2.0, ry = h / 2.0;
    // Offsets are divided by each radius, so a box that is not square gets an ellipse touching its
    // four sides.
    const double dx = (cx - rx) / rx, dy = (cy - ry) / ry;
    return dx * dx + dy * dy <= 1.0;
  }
  if (shape == "round") {
    const double r = std::min(w, h) * 0.22;
    // The nearest point of the box inset by r; the pixel is inside when within r of it. At 100 x
    // 50, r is 11: pixel (0, 0) is nearest (11, 11), and 220.5 > 121 leaves it out, which rounds
    // the corner.
    const double qx = std::clamp(cx, r, w - r), qy = std::clamp(cy, r, h - r);
    return (cx - qx) * (cx - qx) + (cy - qy) * (cy - qy) <= r * r;
  }
  // Other shape names, the empty one included, fill the whole box.
  return true;
}

}  // namespace

SdlCanvas::SdlCanvas(SDL_Renderer* renderer, const AssetCatalog& assets, std::string assets_dir, int texture_scale)
    : renderer_(renderer),
      assets_(assets),
      texture_scale_(texture_scale == 1 ? 1 : 2),
      reader_(std::move(assets_dir)),
      system_fonts_(kFallbackFontDir) {
  // Fills ignore their alpha without this, so fill_rect() depends on it; clear() switches it off
  // briefly and must put it back.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  shrink_ = picture_shrink();
  rings_as_bands_ = draws_rings_as_bands();
}

// The renderer must still exist here, as its textures are destroyed through it.
SdlCanvas::~SdlCanvas() {
  if (frame_) SDL_DestroyTexture(frame_);
  forget_sprite_textures();
  for (auto& [key, entry] : texts_) SDL_DestroyTexture(entry.tex);
  for (auto& [id, tex] : pictures_)
    if (tex) SDL_DestroyTexture(tex);
  // Fonts are closed before the library quits. A null entry records a font that could not be
  // opened.
  for (auto& [key, f] : fonts_)
    if (f) ttf_->close_font(f);
  if (ttf_) ttf_->quit();
}

// The font library, loaded and started with the first font this canvas
// opens; nullptr (said once) when there is none: the text is then left out.
const FontLibrary* SdlCanvas::fonts() {
  if (ttf_tried_) return ttf_;
  // Set before the attempt, so a failure is remembered too and not tried again for the next text.
  ttf_tried_ = true;
  const FontLibrary* lib = font_library();
  if (!lib) {
    SDL_Log("toyphone: no text (the SDL2_ttf library cannot be loaded)");
  } else if (lib->init() != 0) {
    SDL_Log("toyphone: no text (%s)", SDL_GetError());
  } else {
    // Set only once init() has succeeded, so the destructor's quit() answers a successful start.
    ttf_ = lib;
  }
  return ttf_;
}

SDL_Surface* SdlCanvas::load_surface(const std::string& sprite_name) {
  return reader_.load({"sprites/" + sprite_name + ".png"}, [](SDL_RWops* rw) { return IMG_Load_RW(rw, 1); });
}

int SdlCanvas::texture_scale_for(int output_w, int output_h, double room_w, double room_h) {
  if (output_w <= 0 || output_h <= 0 || room_w <= 0 || room_h <= 0) return 2;
  // The room is fitted whole, so the tighter side decides: 800 x 480 on 1200 x 960 gives min(1.5,
  // 2) = 1.5, hence 2; on 800 x 600 it gives 1, hence 1.
  const double shown = std::min(output_w / room_w, output_h / room_h);
  return shown > 1.0 ? 2 : 1;
}

void SdlCanvas::set_language(const std::string& code) {
  // English and malformed codes both become "", so going from one to the other drops no textures.
  const std::string language = is_language_code(code) && code != "en" ? code : "";
  if (language == language_) return;
  language_ = language;
  // Textures are kept by sprite name alone, without the language, so the old ones would otherwise
  // go on being drawn.
  forget_sprite_textures();
  restart_ready();
}

// For frame 1 of a three-frame "cow" in "de" at scale 1: sprites/de/1x/cow_1.png,
// sprites/de/cow_1.png, sprites/1x/cow_1.png, sprites/cow_1.png. A single-frame sprite has no
// number. texture() looks up pictures made ahead by the first entry, so the order matters beyond
// loading.
PictureDecoder::Choices SdlCanvas::frame_files(const SpriteInfo& sprite, int frame) const {
  const int n = std::max(1, sprite.frames);
  const std::string file = sprite.name + (n == 1 ? "" : "_" + std::to_string(frame)) + ".png";
  PictureDecoder::Choices choices;
  // The size asked for first, then the other: the web edition fetches the
  // pictures of one size only, the one its screen showed at the start.
  const auto both_sizes = [&](const std::string& dir) {
    if (texture_scale_ == 1) choices.push_back(dir + "1x/" + file);
    choices.push_back(dir + file);
    if (texture_scale_ != 1) choices.push_back(dir + "1x/" + file);
  };
  // The language's folder comes first in both sizes: the right words count for more than the right
  // size.
  if (!language_.empty()) both_sizes("sprites/" + language_ + "/");
  both_sizes("sprites/");
  return choices;
}

SDL_Texture* SdlCanvas::texture(const SpriteInfo& sprite, int frame) {
  auto it = textures_.find(sprite.name);
  if (it == textures_.end()) {
    std::vector<SDL_Texture*> frames;
    const int n = std::max(1, sprite.frames);
    const double scale = ready_scale(sprite.name);
    // Ends as the smallest scale among the frames, so one frame made small marks the whole sprite
    // as small.
    double made_at = 1.0;
    for (int i = 0; i < n; ++i) {
      const PictureDecoder::Choices files = frame_files(sprite, i);
      if (auto up = uploaded_.find(files[0]); up != uploaded_.end()) {
        frames.push_back(up->second.texture);
        made_at = std::min(made_at, up->second.of.scale);
        // Ownership passes to textures_ with the pointer; an entry left here would give the
        // texture two owners.
        uploaded_.erase(up);
        continue;
      }
      // take() hands over the surface, which is freed once it is a texture. Null means it was not
      // decoded ahead, and the file is loaded now.
      SDL_Surface* decoded = decoder_ ? decoder_->take(files[0]) : nullptr;
      if (decoded) {
        frames.push_back(texture_with_opaque_parts(renderer_, decoded));
        SDL_FreeSurface(decoded);
        made_at = std::min(made_at, scale);
        continue;
      }
      // A null result is kept as well, so that later frames stay at their own index.
      frames.push_back(load_frame(files, scale));
      made_at = std::min(made_at, scale);
    }
    made_at_[sprite.name] = made_at;
    it = textures_.emplace(sprite.name, std::move(frames)).first;
  }
  const auto& frames = it->second;
  // Out-of-range frames draw the nearest one: frame 5 of three draws the last. There is at least
  // one, since n is never below 1.
  const size_t i = static_cast<size_t>(std::clamp(frame, 0, static_cast<int>(frames.size()) - 1));
  if (frames[i]) return frames[i];
  return placeholder(sprite);
}

OpaqueParts SdlCanvas::opaque_parts(const SpriteInfo& sprite, int frame) {
  // A placeholder notes none: its shapes are not rectangles.
  return opaque_parts_of(texture(sprite, frame), sprite.width, sprite.height);
}

SDL_Texture* SdlCanvas::placeholder(const SpriteInfo& sprite) {
  // Shares textures_ with the real sprites; the leading control byte keeps the key apart from
  // ordinary sprite names. One placeholder serves every missing frame of the sprite.
  const std::string key = "\x01placeholder:" + sprite.name;
  auto it = textures_.find(key);
  if (it != textures_.end()) return it->second[0];
  const int w = std::max(1, sprite.width * texture_scale_), h = std::max(1, sprite.height * texture_scale_);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Texture* tex = nullptr;
  if (s) {
    const Color c = parse_color(sprite.placeholder.color);
    const Uint32 fill = SDL_MapRGBA(s->format, c.r, c.g, c.b, 255);
    const Uint32 none = SDL_MapRGBA(s->format, 0, 0, 0, 0);
    SDL_LockSurface(s);
    for (int py = 0; py < h; ++py) {
      // Rows are found by pitch, in bytes, because a surface's rows may be padded beyond w pixels.
      auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + py * s->pitch);
      for (int px = 0; px < w; ++px) row[px] = in_shape(sprite.placeholder.shape, px, py, w, h) ? fill : none;
    }
    SDL_UnlockSurface(s);
    if (!sprite.placeholder.label.empty()) {
      // A third of the shorter side, within 12 to 96: a 300 x 90 shape gets size 30.
      const int size = std::clamp(std::min(w, h) / 3, 12, 96);
      if (TTF_Font* f = font("font_label", size)) {
        SDL_Surface* label = ttf_->render_utf8_blended(f, sprite.placeholder.label.c_str(), SDL_Color{40, 40, 60, 255});
        if (label) {
          // A label larger than the shape gets negative offsets, and the blit cuts off what sticks
          // out.
          SDL_Rect dst{(w - label->w) / 2, (h - label->h) / 2, label->w, label->h};
          SDL_BlitSurface(label, nullptr, s, &dst);
          SDL_FreeSurface(label);
        }
      }
    }
    tex = SDL_CreateTextureFromSurface(renderer_, s);
    SDL_FreeSurface(s);
  }
  // Stored even when null, so a failed placeholder is not built again at each draw.
  textures_[key] = {tex};
  return tex;
}

void SdlCanvas::clear(Color c) {
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
  if (!area_) {
    SDL_RenderClear(renderer_);
    return;
  }
  // SDL clears the whole target whatever the clip rectangle: an area is
  // filled instead, in pixels.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  // area_ is in output pixels, so the scale must be 1 for the fill: at 1.5, an area 100 wide would
  // be filled 150 wide. The room's scale is put back after it.
  SDL_RenderSetScale(renderer_, 1, 1);
  SDL_RenderFillRect(renderer_, &*area_);
  SDL_RenderSetScale(renderer_, box_.xscale, box_.yscale);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlCanvas::draw_sprite(const SpriteInfo& sprite, int frame, double x, double y, double xscale, double yscale,
                            double angle, double alpha) {
  SDL_Texture* tex = texture(sprite, frame);
  if (!tex || xscale == 0 || yscale == 0) return;
  const SpriteQuad q = sprite_quad(sprite, x, y, xscale, yscale);
  SDL_FRect dst{static_cast<float>(q.left), static_cast<float>(q.top), static_cast<float>(q.width),
                static_cast<float>(q.height)};
  SDL_FPoint centre{static_cast<float>(q.centre_x), static_cast<float>(q.centre_y)};
  int flip = SDL_FLIP_NONE;
  if (xscale < 0) flip |= SDL_FLIP_HORIZONTAL;
  if (yscale < 0) flip |= SDL_FLIP_VERTICAL;
  // The sprite's opacity times the canvas's, clamped before the cast: 0.5 and 0.5 give 63. It is
  // set at every draw because the texture is shared and keeps the last value.
  SDL_SetTextureAlphaMod(tex, static_cast<Uint8>(std::clamp(alpha * this->alpha(), 0.0, 1.0) * 255));
  sample_for(renderer_, tex, dst, angle);
  // Whole turns such as 360 or -720 count as unturned. When draw_ring_band() returns false it has
  // drawn nothing, and the full copy below does the work.
  if (std::fmod(angle, 360.0) == 0 && draw_ring_band(tex, dst, flip)) return;
  // SDL turns clockwise; the game's angles are counterclockwise.
  SDL_RenderCopyExF(renderer_, tex, nullptr, &dst, -angle, &centre, static_cast<SDL_RendererFlip>(flip));
}

// Here x and y are the top left corner and w and h the final size; opacity comes from the argument
// alone.
void SdlCanvas::draw_sprite_stretched(const SpriteInfo& sprite, int frame, double x, double y, double w, double h,
                                      double alpha) {
  SDL_Texture* tex = texture(sprite, frame);
  if (!tex) return;
  SDL_FRect dst{static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h)};
  SDL_SetTextureAlphaMod(tex, static_cast<Uint8>(std::clamp(alpha, 0.0, 1.0) * 255));
  sample_for(renderer_, tex, dst, 0);
  SDL_RenderCopyF(renderer_, tex, nullptr, &dst);
}

void SdlCanvas::fill_rect(double left, double top, double right, double bottom) {
  const Color c = color();
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, static_cast<Uint8>(std::clamp(alpha(), 0.0, 1.0) * 255));
  SDL_FRect r{static_cast<float>(left), static_cast<float>(top), static_cast<float>(right - left),
              static_cast<float>(bottom - top)};
  SDL_RenderFillRectF(renderer_, &r);
}

// Kept by name and size, failures included, so files are searched once per pair. A system font is
// stored under the name asked for. A non-null result implies that ttf_ is set, which callers rely
// on.
TTF_Font* SdlCanvas::font(const std::string& name, int size) {
  const std::string key = name + "@" + std::to_string(size);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  const FontLibrary* ttf = fonts();
  if (!ttf) return fonts_[key] = nullptr;
  auto open = [ttf, size](SDL_RWops* rw) { return ttf->open_font_rw(rw, 1, size); };
  TTF_Font* f = reader_.load({"fonts/" + name + ".ttf"}, open);
  // Text is better in the system's font than not at all, where there is one.
  if (!f) f = system_fonts_.load({kFallbackFont}, open);
  fonts_[key] = f;
  return f;
}

SDL_Texture* SdlCanvas::text_texture(const std::string& font_name, const std::string& text, Color color, int& w,
                                     int& h) {
  // The colour is part of the key because it is baked into the glyphs; opacity is not, as it is
  // applied when drawing.
  const std::string key = font_name + "\x01" + text + "\x01" + std::to_string(color.r) + "," +
                          std::to_string(color.g) + "," + std::to_string(color.b);
  auto it = texts_.find(key);
  if (it == texts_.end()) {
    const FontInfo* info = assets_.font(font_name);
    TTF_Font* f = font(font_name, (info ? info->size : 32) * kTextScale);
    // On failure w and h are left untouched and nothing is stored.
    if (!f || text.empty()) return nullptr;
    SDL_Surface* s = ttf_->render_utf8_blended(f, text.c_str(), SDL_Color{color.r, color.g, color.b, 255});
    if (!s) return nullptr;
    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, s);
    TextEntry entry{tex, s->w, s->h};
    SDL_FreeSurface(s);
    if (!tex) return nullptr;
    it = texts_.emplace(key, entry).first;
  }
  w = it->second.w;
  h = it->second.h;
  return it->second.tex;
}

void SdlCanvas::draw_text(const std::string& font_name, const std::string& text, double x, double y, double xscale,
                          double yscale) {
  int w = 0, h = 0;
  SDL_Texture* tex = text_texture(font_name, text, color(), w, h);
  if (!tex) return;
  // The texture is made at twice the text's size: 120 x 40 texels at scale 1 cover 60 x 20. With x
  // = 100 the left edge is at 70, as x and y are the text's middle.
  const double dw = w / double(kTextScale) * xscale, dh = h / double(kTextScale) * yscale;
  SDL_FRect dst{static_cast<float>(x - dw / 2), static_cast<float>(y - dh / 2), static_cast<float>(dw),
                static_cast<float>(dh)};
  SDL_SetTextureAlphaMod(tex, static_cast<Uint8>(std::clamp(alpha(), 0.0, 1.0) * 255));
  sample_for(renderer_, tex, dst, 0);
  SDL_RenderCopyF(renderer_, tex, nullptr, &dst);
}

// Measures by making the texture, so drawing the same text in the same colour afterwards reuses
// it.
double SdlCanvas::text_width(const std::string& font_name, const std::string& text) {
  int w = 0, h = 0;
  if (!text_texture(font_name, text, color(), w, h)) return 0;
  return w / double(kTextScale);
}

bool SdlCanvas::save_png(const std::string& path) {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) return false;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return false;
  // The format matches the surface's, so the pixels land as it expects them. The file is written
  // only if the read succeeded.
  bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) == 0 &&
            IMG_SavePNG(s, path.c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

}  // namespace toy
