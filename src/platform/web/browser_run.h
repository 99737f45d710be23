#pragma once
// The web game's run: the page's options, and the frame loop on the
// browser's animation frames.
#include <cstdint>
#include <optional>
#include <set>
#include <string>

namespace toy {

struct BrowserOptions {
  std::optional<uint64_t> seed;
  std::string script_path;  // in the page's file system; empty: none
  std::string trace_path;   // likewise
  std::set<std::string> watch;
  bool offline = false;
  std::optional<std::string> server;
  int64_t frames = 0;  // 0: until the game ends
};

// Starts the game in the page's canvas and returns; the browser then runs
// it, one animation frame at a time. The data folder is read in from the
// browser's storage first. Non-zero when it cannot start.
int run_in_browser(const BrowserOptions& options);

}  // namespace toy
