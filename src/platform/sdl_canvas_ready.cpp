// The canvas's sprite pictures held ready: what the screen shows and what
// the game says may come next, decoded ahead on another thread, made into
// textures a few at a time, and let go once neither.
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>

#include "platform/opaque_parts.h"
#include "platform/sdl_canvas.h"

namespace toy {

namespace {

// The name of the sprite a texture key stands for (placeholders have keys
// of their own).
std::string sprite_of_key(const std::string& key) {
  constexpr const char* kPlaceholder = "\x01placeholder:";
  return key.rfind(kPlaceholder, 0) == 0 ? key.substr(std::strlen(kPlaceholder)) : key;
}

}  // namespace

double SdlCanvas::picture_shrink_for(int output_w, int output_h, double room_w, double room_h, int texture_scale) {
  if (output_w <= 0 || output_h <= 0 || room_w <= 0 || room_h <= 0 || texture_scale < 1) return 1.0;
  const double shown = std::min(output_w / room_w, output_h / room_h);
  // Within a tenth of the files' size a picture is left as it is: scaling
  // it would cost more than it saves.
  const double shrink = shown / texture_scale;
  return shrink < 0.9 ? shrink : 1.0;
}

double SdlCanvas::picture_shrink() const {
  int out_w = 0, out_h = 0, room_w = 0, room_h = 0;
  SDL_GetRendererOutputSize(renderer_, &out_w, &out_h);
  SDL_RenderGetLogicalSize(renderer_, &room_w, &room_h);
  return picture_shrink_for(out_w, out_h, room_w, room_h, texture_scale_);
}

PictureDecoder::Formats SdlCanvas::texture_formats() const {
  // As SDL_CreateTextureFromSurface chooses: the surface's own format when
  // the renderer has it, else the first with (or without) alpha as needed.
  PictureDecoder::Formats formats;
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer_, &info) != 0) return formats;
  const auto has = [&](Uint32 format) {
    return std::find(info.texture_formats, info.texture_formats + info.num_texture_formats, format) !=
           info.texture_formats + info.num_texture_formats;
  };
  formats.alpha = has(SDL_PIXELFORMAT_RGBA32) ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_UNKNOWN;
  formats.opaque = has(SDL_PIXELFORMAT_RGB888) ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_UNKNOWN;
  for (Uint32 i = 0; i < info.num_texture_formats; ++i) {
    const Uint32 f = info.texture_formats[i];
    if (SDL_ISPIXELFORMAT_FOURCC(f)) continue;
    if (formats.alpha == SDL_PIXELFORMAT_UNKNOWN && SDL_ISPIXELFORMAT_ALPHA(f)) formats.alpha = f;
    if (formats.opaque == SDL_PIXELFORMAT_UNKNOWN && !SDL_ISPIXELFORMAT_ALPHA(f)) formats.opaque = f;
  }
  return formats;
}

SDL_Texture* SdlCanvas::load_frame(const PictureDecoder::Choices& files, double scale) {
  SDL_Surface* decoded = reader_.load(files, [](SDL_RWops* rw) { return IMG_Load_RW(rw, 1); });
  decoded = PictureDecoder::prepare(decoded, shrink_ * std::min(1.0, scale), texture_formats());
  if (!decoded) return nullptr;
  SDL_Texture* tex = texture_with_opaque_parts(renderer_, decoded);
  SDL_FreeSurface(decoded);
  return tex;
}

double SdlCanvas::ready_scale(const std::string& sprite) const {
  for (const HeldPicture& held : ready_)
    if (held.sprite == sprite) return std::min(1.0, held.largest_scale);
  return 1.0;
}

long SdlCanvas::pixels_of(SDL_Texture* texture) {
  int w = 0, h = 0;
  if (!texture || SDL_QueryTexture(texture, nullptr, nullptr, &w, &h) != 0) return 0;
  return long(w) * h;
}

void SdlCanvas::set_texture_scale(int scale) {
  scale = scale == 1 ? 1 : 2;
  const int was = texture_scale_;
  texture_scale_ = scale;
  // A window that now shows the pictures larger or smaller than they were
  // made has them made again.
  if (scale == was && std::fabs(picture_shrink() - shrink_) < 0.02) return;
  forget_sprite_textures();
  restart_ready();
}

void SdlCanvas::forget_sprite_textures() {
  decoder_.reset();
  for (auto& [name, frames] : textures_)
    for (SDL_Texture* t : frames)
      if (t) SDL_DestroyTexture(t);
  textures_.clear();
  made_at_.clear();
  for (auto& [file, up] : uploaded_)
    if (up.texture) SDL_DestroyTexture(up.texture);
  uploaded_.clear();
}

void SdlCanvas::restart_ready() {
  decoder_.reset();
  shrink_ = picture_shrink();
  want_ready();
}

void SdlCanvas::hold_ready(const std::vector<std::string>& shown, const std::vector<HeldPicture>& ready) {
  if (shown == shown_ && ready == ready_) return;
  shown_ = shown;
  ready_ = ready;
  std::set<std::string> keep(shown.begin(), shown.end());
  for (const HeldPicture& held : ready) keep.insert(held.sprite);
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (keep.count(sprite_of_key(it->first))) {
      ++it;
      continue;
    }
    for (SDL_Texture* t : it->second)
      if (t) SDL_DestroyTexture(t);
    made_at_.erase(it->first);
    it = textures_.erase(it);
  }
  for (auto it = uploaded_.begin(); it != uploaded_.end();) {
    if (keep.count(it->second.of.sprite)) {
      ++it;
      continue;
    }
    if (it->second.texture) SDL_DestroyTexture(it->second.texture);
    it = uploaded_.erase(it);
  }
  want_ready();
}

void SdlCanvas::want_ready() {
  std::vector<PictureDecoder::Wanted> pictures;
  ready_files_.clear();
  for (const HeldPicture& held : ready_) {
    const SpriteInfo* sprite = assets_.sprite(held.sprite);
    if (!sprite) continue;
    const double scale = std::min(1.0, held.largest_scale);
    // Made already, at least as large as wanted (a little smaller is
    // near enough: not worth making again).
    const auto made = made_at_.find(held.sprite);
    if (made != made_at_.end() && made->second >= scale * 0.9) continue;
    for (int i = 0; i < std::max(1, sprite->frames); ++i) {
      PictureDecoder::Choices files = frame_files(*sprite, i);
      if (auto up = uploaded_.find(files[0]); up != uploaded_.end() && up->second.of.scale >= scale * 0.9) continue;
      ready_files_[files[0]] = {held.sprite, i, scale};
      pictures.push_back({std::move(files), scale});
    }
  }
  if (!decoder_ && pictures.empty()) return;
  if (!decoder_) decoder_ = std::make_unique<PictureDecoder>(reader_.root(), std::vector<PictureDecoder::Choices>{},
                                                             shrink_, texture_formats());
  decoder_->want(std::move(pictures));
}

void SdlCanvas::upload_ready(long pixels, bool drew_nothing) {
  if (decoder_ && !decoder_->threaded() && drew_nothing) decoder_->decode_next();
  for (bool first = true; decoder_; first = false) {
    const long next = decoder_->next_decoded_pixels();
    if (next == 0) return;
    if (next > pixels) {
      // Too large for what is left: it waits for a call with room for it,
      // though not for long, as the screen may need it soon.
      if (!first || calls_waited_ < kMostCallsWaited) {
        if (first) ++calls_waited_;
        return;
      }
    }
    calls_waited_ = 0;
    std::string file;
    SDL_Surface* decoded = decoder_->take_next_decoded(file);
    if (!decoded) return;
    SDL_Texture* tex = texture_with_opaque_parts(renderer_, decoded);
    SDL_FreeSurface(decoded);
    pixels -= pixels_of(tex);
    const auto of = ready_files_.find(file);
    const ReadyFile ready = of != ready_files_.end() ? of->second : ReadyFile{};
    if (auto drawn = textures_.find(ready.sprite); drawn != textures_.end() && size_t(ready.frame) < drawn->second.size()) {
      // A sprite on the screen, made larger: the new picture takes the old
      // one's place.
      if (drawn->second[size_t(ready.frame)]) SDL_DestroyTexture(drawn->second[size_t(ready.frame)]);
      drawn->second[size_t(ready.frame)] = tex;
      made_at_[ready.sprite] = ready.scale;
    } else {
      if (auto old = uploaded_.find(file); old != uploaded_.end() && old->second.texture)
        SDL_DestroyTexture(old->second.texture);
      uploaded_[file] = {ready, tex};
    }
    if (pixels <= 0) return;
  }
}

void SdlCanvas::retry_missing() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    const auto& frames = it->second;
    if (std::find(frames.begin(), frames.end(), nullptr) == frames.end()) {
      ++it;
      continue;
    }
    for (SDL_Texture* t : frames)
      if (t) SDL_DestroyTexture(t);
    it = textures_.erase(it);
  }
  // The decoder found those files missing too: it starts over (what is
  // already uploaded stays).
  restart_ready();
}

std::vector<std::string> SdlCanvas::sprites_held() const {
  std::set<std::string> held;
  for (const auto& [key, frames] : textures_) held.insert(sprite_of_key(key));
  for (const auto& [file, up] : uploaded_) held.insert(up.of.sprite);
  return {held.begin(), held.end()};
}

long SdlCanvas::pixels_held() const {
  long pixels = 0;
  for (const auto& [key, frames] : textures_)
    for (SDL_Texture* t : frames) pixels += pixels_of(t);
  for (const auto& [file, up] : uploaded_) pixels += pixels_of(up.texture);
  return pixels;
}

}  // namespace toy
