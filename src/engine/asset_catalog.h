#pragma once
// What the game knows about its pictures, sounds and fonts, read from the
// asset manifest. Sizes and origin points decide where taps land, so the
// window, the headless runner and the tests all read the same manifest,
// whether or not the picture files themselves are present.
#include <map>
#include <string>
#include <vector>

#include "engine/geometry.h"

namespace toy {

struct Placeholder {
  std::string shape;  // "round", "circle" or "rect"
  std::string color;  // "#rrggbb"
  std::string label;
};

struct SpriteInfo {
  std::string name;
  int width = 0;
  int height = 0;
  int xorigin = 0;
  int yorigin = 0;
  int frames = 1;
  Placeholder placeholder;

  // The picture's rectangle relative to its origin point, at scale 1.
  Rect local_rect() const {
    return Rect{-double(xorigin), -double(yorigin), double(width - xorigin), double(height - yorigin)};
  }
};

struct FontInfo {
  std::string name;
  int size = 32;
};

class AssetCatalog {
 public:
  // Reads the manifest's JSON text, which the platform reads from wherever
  // its assets live. Throws std::runtime_error on a manifest that cannot be
  // read: without sizes the game cannot lay itself out.
  static AssetCatalog from_json_text(const std::string& text);

  // nullptr for an unknown name.
  const SpriteInfo* sprite(const std::string& name) const;
  // Like sprite(), but throws for an unknown name: a picture the code names
  // must be in the manifest.
  const SpriteInfo& require_sprite(const std::string& name) const;
  const FontInfo* font(const std::string& name) const;
  bool has_sound(const std::string& name) const;
  // The sound's mix group ("key", "click", "music", "ring", "voice"), which
  // sets how loud it plays and how: "" for an unknown sound or one whose
  // manifest entry names none.
  std::string sound_mix(const std::string& name) const;

  std::vector<std::string> sprite_names() const;
  std::vector<std::string> sound_names() const;
  std::vector<std::string> font_names() const;

 private:
  std::map<std::string, SpriteInfo> sprites_;
  std::map<std::string, FontInfo> fonts_;
  std::map<std::string, std::string> sounds_;  // name -> mix group
};

}  // namespace toy
