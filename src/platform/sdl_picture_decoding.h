#pragma once
// Campaign pictures decoded with SDL_image on a thread of their own: a
// picture of the largest size a campaign may have takes longer than a frame
// to decode, so the frame that shows it only turns the pixels into a texture.
#include "engine/pictures.h"

namespace toy {

class SdlPictureDecoding : public PictureDecoding {
 public:
  // The pixels come out only when the file decodes whole as a PNG of the
  // size its header gave; anything else (cut short, other data after the
  // header) gives nullptr.
  PendingPixels decode(std::string png, int width, int height) const override;
};

// The same decoding, done by the caller.
std::shared_ptr<const Pixels> decode_png_whole(const std::string& png, int width, int height);

}  // namespace toy
