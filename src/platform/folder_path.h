#pragma once
// A file's path inside a folder, written as the system writes paths: the
// folder, the system's separator unless the folder already ends in one, and
// the name. Separators inside the name stay as they are ("sprites/a.png"),
// which Windows opens too. An empty folder leaves the name as it is.
#include <string>

namespace toy {

std::string path_in_folder(const std::string& folder, const std::string& name);

}  // namespace toy
