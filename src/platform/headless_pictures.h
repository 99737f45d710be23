#pragma once
// The pictures a headless run saves: its frames drawn into memory by SDL's
// software renderer and written out as PNG files. Only a run that asks for
// a screenshot opens one; the headless runner itself uses no SDL, so that
// a run without screenshots loads none (see the program's main).
#include <memory>
#include <optional>
#include <string>

#include "engine/asset_catalog.h"
#include "engine/canvas.h"

namespace toy {

class HeadlessPictures {
 public:
  virtual ~HeadlessPictures() = default;
  // What the frames are drawn on.
  virtual Canvas& canvas() = 0;
  // The picture drawn so far as the bytes of a PNG file; "" when it cannot
  // be had.
  virtual std::string png() = 0;
};

// Opens the pictures of a room of `width` x `height` with the assets of
// `assets_dir`, in `language` (English when none is named, so that
// screenshots repeat on every machine); nullptr, with the reason in
// `problem`, when it cannot.
using OpenHeadlessPictures = std::unique_ptr<HeadlessPictures> (*)(const AssetCatalog& assets,
                                                                    const std::string& assets_dir, int width,
                                                                    int height, const std::optional<std::string>& language,
                                                                    std::string& problem);

}  // namespace toy
