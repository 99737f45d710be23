#pragma once
// What the command line asks of a run, for either runner.
#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform_facts.h"

namespace toy {

struct RunOptions {
  bool headless = false;
  int64_t frames = 0;  // headless: how many frames to run
  std::optional<uint64_t> seed;
  std::string script_path;
  std::string trace_path;
  std::set<std::string> watch;
  std::vector<std::pair<int64_t, std::string>> screenshots;  // frame, PNG path
  std::string data_dir;    // empty: the platform's per-user folder
  std::string assets_dir;  // empty: next to the executable
  // Headless: what the game is told it runs on; unset: the build's own.
  std::optional<PlatformKind> platform;
  std::optional<std::string> build_config;
  // The game's settings given on the command line, by name (the server's
  // address): they take the place of the build's.
  std::map<std::string, std::string> settings;
  // The language of the grown-ups' words ("de"); unset: the window takes the
  // system's, a headless run English.
  std::optional<std::string> language;
  bool fullscreen = false;  // the window starts in full screen
  bool offline = false;         // the network test answers false
  bool settle_network = false;  // headless: wait for the network after each frame
  // The window makes the scripted run of a report and prints its figures.
  bool report = false;
  double report_idle_seconds = 5;
  // When main() began: a report's start-up is measured from here.
  std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
  long started_kib = 0;  // the process's peak resident memory then, in KiB
};

}  // namespace toy
