#pragma once
// A headless run's pictures drawn by SDL's software renderer into memory.
#include "platform/headless_pictures.h"

namespace toy {

// Opens them; an OpenHeadlessPictures.
std::unique_ptr<HeadlessPictures> open_sdl_headless_pictures(const AssetCatalog& assets, const std::string& assets_dir,
                                                            int width, int height,
                                                            const std::optional<std::string>& language,
                                                            std::string& problem);

}  // namespace toy
