#pragma once
// Campaign pictures decoded with libpng on a thread of their own: the
// decoding of the headless runner, which links no SDL (the window decodes
// with SDL_image, platform/sdl_picture_decoding.h). Both take and refuse
// the same files: libpng read as SDL_image reads it, to the end of the
// image data and no further. Linux only.
#include <memory>
#include <string>

#include "engine/pictures.h"

namespace toy {

class PngPictureDecoding : public PictureDecoding {
 public:
  // The pixels come out only when the file decodes whole as a PNG of the
  // size its header gave; anything else gives nullptr, as does a system
  // without libpng.
  PendingPixels decode(std::string png, int width, int height) const override;
};

// The same decoding, done by the caller: the picture as RGBA, 8 bits each.
std::shared_ptr<const Pixels> decode_png_with_libpng(const std::string& png, int width, int height);

}  // namespace toy
