#include "platform/display_program.h"

#include <dlfcn.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "platform/paths.h"

// The module's folder in an install, from the program's folder; the build
// sets it from its install layout.
#ifndef TOYPHONE_DISPLAY_MODULE_FROM_BINARY
#define TOYPHONE_DISPLAY_MODULE_FROM_BINARY "../lib/toyphone"
#endif

namespace toy {

int run_display_program(int argc, char** argv) {
  const std::string base = program_folder();
  // Beside the program, as in the build folder, then where an install
  // puts it.
  const std::vector<std::string> places = {
      base + kDisplayModuleName,
      (std::filesystem::path(base) / TOYPHONE_DISPLAY_MODULE_FROM_BINARY / kDisplayModuleName).lexically_normal().string()};
  std::string why;
  for (const std::string& place : places) {
    std::error_code ec;
    if (!std::filesystem::exists(place, ec)) continue;
    // Lazily bound, as the libraries of a program are.
    void* module = dlopen(place.c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (!module) {
      why = dlerror();
      break;
    }
    if (auto entry = reinterpret_cast<DisplayMain>(dlsym(module, kDisplayMainName))) return entry(argc, argv);
    why = place + " has no " + kDisplayMainName;
    break;
  }
  if (why.empty()) why = "there is no " + places.front() + " nor " + places.back();
  std::cerr << "toyphone: cannot open the part of the game that draws (the window, reports and screenshots): " << why
            << "\n";
  return 1;
}

}  // namespace toy
