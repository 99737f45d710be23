#include "platform/file_store.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace toy {

namespace fs = std::filesystem;

FileStore::FileStore(std::string root) : root_(std::move(root)) {}

std::string FileStore::path_of(const std::string& name) const {
  // Only plain names: the store never reaches outside its folder.
  if (root_.empty() || name.empty() || name == "." || name == ".." ||
      name.find_first_of("/\\") != std::string::npos)
    return {};
  return (fs::path(root_) / name).string();
}

std::string FileStore::read(const std::string& name) const {
  const std::string path = path_of(name);
  if (path.empty()) return {};
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool FileStore::put(const std::string& name, const std::string& text, std::ios::openmode mode) {
  const std::string path = path_of(name);
  if (path.empty()) return false;
  std::ofstream out(path, std::ios::binary | mode);
  out << text;
  return static_cast<bool>(out.flush());
}

bool FileStore::write(const std::string& name, const std::string& text) { return put(name, text, std::ios::trunc); }

bool FileStore::append(const std::string& name, const std::string& text) { return put(name, text, std::ios::app); }

bool FileStore::exists(const std::string& name) const {
  const std::string path = path_of(name);
  std::error_code ec;
  return !path.empty() && fs::is_regular_file(path, ec);
}

bool FileStore::remove(const std::string& name) {
  const std::string path = path_of(name);
  std::error_code ec;
  return !path.empty() && fs::remove(path, ec);
}

}  // namespace toy
