/*
 * Joins two strings, adding at most one separator, and never looks at the disk.
 */
#include "platform/folder_path.h"

namespace toy {

std::string path_in_folder(const std::string& folder, const std::string& name) {
#if defined(_WIN32)
  constexpr char kSeparator = '\\';
#else
  constexpr char kSeparator = '/';
#endif
  // Must come first: back() needs a non-empty string.
  if (folder.empty()) return name;
  const char last = folder.back();
  return last == '/' || last == kSeparator ? folder + name : folder + kSeparator + name;
}

}  // namespace toy
