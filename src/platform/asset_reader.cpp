/*
 * Opens files by asset name through SDL and logs each unusable name a single time.
 */
#include "platform/asset_reader.h"

#include "platform/folder_path.h"

namespace toy {

AssetReader::AssetReader(std::string root) : root_(std::move(root)) {}

std::string AssetReader::path_of(const std::string& file) const {
  // An empty root leaves the name relative, which SDL on Android resolves
  // inside the application package.
  return path_in_folder(root_, file);
}

bool AssetReader::has(const std::string& file) const {
  SDL_RWops* rw = SDL_RWFromFile(path_of(file).c_str(), "rb");
  if (rw) SDL_RWclose(rw);
  return rw != nullptr;
}

std::optional<std::string> AssetReader::read_text(const std::string& file) {
  size_t size = 0;
  // The final 1 makes SDL close the stream, as load() requires of its decoder.
  void* data = load({file}, [&](SDL_RWops* rw) { return SDL_LoadFile_RW(rw, &size, 1); });
  if (!data) return std::nullopt;
  // Built from the size, so a zero byte inside the file does not cut the text short.
  std::string text(static_cast<const char*>(data), size);
  SDL_free(data);
  return text;
}

void AssetReader::report(const std::string& file, const std::string& why) {
  // The insert fails for a name already logged, even if the reason now differs. A joined "a or b"
  // name counts as a name of its own.
  if (!reported_.insert(file).second) return;
  SDL_Log("toyphone: cannot use asset %s: %s", path_of(file).c_str(), why.c_str());
}

std::string AssetReader::missing_name(const std::vector<std::string>& files) {
  std::string name;
  for (const std::string& file : files) name += (name.empty() ? "" : " or ") + file;
  return name;
}

}  // namespace toy
