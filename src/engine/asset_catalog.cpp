/*
 * Parses the asset manifest into maps keyed by name and answers every later lookup from them. The
 * pointers and references handed out point into those maps, so they must not outlive the catalog.
 */
#include "engine/asset_catalog.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

namespace toy {

AssetCatalog AssetCatalog::from_json_text(const std::string& text) {
  // With exceptions turned off, malformed text yields a discarded value, which is not an object
  // either, so the next check catches both cases.
  const auto doc = nlohmann::json::parse(text, nullptr, false);
  if (!doc.is_object()) throw std::runtime_error("asset manifest is not a JSON object");
  AssetCatalog cat;
  // A missing section counts as empty. The sections are kept in named locals because the loops
  // below hold references into them.
  const auto sprites = doc.value("sprites", nlohmann::json::object());
  const auto fonts = doc.value("fonts", nlohmann::json::object());
  const auto sounds = doc.value("sounds", nlohmann::json::object());
  for (const auto& [name, s] : sprites.items()) {
    SpriteInfo info;
    info.name = name;
    // Size and origin are required, and at() throws without them; the frame count falls back to 1.
    info.width = s.at("size").at(0).get<int>();
    info.height = s.at("size").at(1).get<int>();
    info.xorigin = s.at("origin").at(0).get<int>();
    info.yorigin = s.at("origin").at(1).get<int>();
    info.frames = s.value("frames", 1);
    // Checked first, since operator[] on a const object requires the key to exist.
    if (s.contains("placeholder")) {
      const auto& p = s["placeholder"];
      info.placeholder = Placeholder{p.value("shape", "round"), p.value("color", "#cccccc"), p.value("label", "")};
    }
    cat.sprites_.emplace(name, std::move(info));
  }
  for (const auto& [name, f] : fonts.items())
    cat.fonts_.emplace(name, FontInfo{name, f.value("size", 32)});
  for (const auto& [name, s] : sounds.items()) {
    // An entry that is not an object takes end() too, so one test covers it and a missing mix. The
    // sound is still stored, with an empty group, and has_sound() finds it.
    const auto mix = s.is_object() ? s.find("mix") : s.end();
    cat.sounds_.emplace(name, mix != s.end() && mix->is_string() ? mix->get<std::string>() : std::string());
  }
  return cat;
}

const SpriteInfo* AssetCatalog::sprite(const std::string& name) const {
  auto it = sprites_.find(name);
  return it == sprites_.end() ? nullptr : &it->second;
}

const SpriteInfo& AssetCatalog::require_sprite(const std::string& name) const {
  const SpriteInfo* s = sprite(name);
  if (!s) throw std::runtime_error("picture missing from the asset manifest: " + name);
  return *s;
}

const FontInfo* AssetCatalog::font(const std::string& name) const {
  auto it = fonts_.find(name);
  return it == fonts_.end() ? nullptr : &it->second;
}

bool AssetCatalog::has_sound(const std::string& name) const { return sounds_.count(name) != 0; }

std::string AssetCatalog::sound_mix(const std::string& name) const {
  auto it = sounds_.find(name);
  return it == sounds_.end() ? std::string() : it->second;
}

// A std::map iterates in key order, so this list and the two below come out sorted by name,
// whatever the manifest's order.
std::vector<std::string> AssetCatalog::sprite_names() const {
  std::vector<std::string> out;
  for (const auto& [n, s] : sprites_) out.push_back(n);
  return out;
}

std::vector<std::string> AssetCatalog::sound_names() const {
  std::vector<std::string> out;
  for (const auto& [n, s] : sounds_) out.push_back(n);
  return out;
}

std::vector<std::string> AssetCatalog::font_names() const {
  std::vector<std::string> out;
  for (const auto& [n, s] : fonts_) out.push_back(n);
  return out;
}

}  // namespace toy
