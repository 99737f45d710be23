#pragma once
// Reads the game's asset files through SDL's RWops, by their names inside an
// asset root ("sprites/spr_key1.png"). On a desktop the root is a folder; on
// a phone an empty root reads from inside the application package, which
// std::ifstream and std::filesystem cannot see into. A file that is missing
// or cannot be decoded is named once in SDL's log, and the caller goes on
// without it.
#include <SDL.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace toy {

class AssetReader {
 public:
  explicit AssetReader(std::string root);

  const std::string& root() const { return root_; }
  // What SDL opens for a file of the root.
  std::string path_of(const std::string& file) const;

  // Whether the file opens; says nothing when it does not.
  bool has(const std::string& file) const;

  // The whole file as text; nullopt (logged) when it cannot be read.
  std::optional<std::string> read_text(const std::string& file);

  // Opens the first of `files` that exists and hands it to `decode`, which
  // takes the RWops and must close it (SDL's *_RW(rw, 1) loaders do). Gives
  // what `decode` made, or nullptr when no file opens or decoding fails; the
  // file at fault is logged either way, once for the life of this reader.
  template <class Decode>
  auto load(const std::vector<std::string>& files, Decode&& decode) -> decltype(decode(nullptr)) {
    for (const std::string& file : files) {
      SDL_RWops* rw = SDL_RWFromFile(path_of(file).c_str(), "rb");
      if (!rw) continue;
      auto* made = decode(rw);
      if (!made) report(file, SDL_GetError());
      return made;
    }
    report(missing_name(files), SDL_GetError());
    return nullptr;
  }

  // Logs once that `file` could not be used, and why.
  void report(const std::string& file, const std::string& why);

 private:
  // "sounds/a.ogg" or, for several choices, "sounds/a.ogg or sounds/a.wav".
  static std::string missing_name(const std::vector<std::string>& files);

  std::string root_;
  std::set<std::string> reported_;
};

}  // namespace toy
