// toyphone: the toy telephone. Opens a window by default; --headless runs a
// scripted number of frames without window or sound and writes a trace.
#include <CLI/CLI.hpp>

#include <iostream>
#include <sstream>

#include "platform/run_options.h"

namespace {

// "F:PATH" -> (F, PATH)
bool parse_screenshot(const std::string& arg, std::pair<int64_t, std::string>& out) {
  const auto colon = arg.find(':');
  if (colon == std::string::npos || colon == 0 || colon + 1 == arg.size()) return false;
  try {
    size_t used = 0;
    const long long f = std::stoll(arg.substr(0, colon), &used);
    if (used != colon || f < 1) return false;
    out = {f, arg.substr(colon + 1)};
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace

int main(int argc, char** argv) {
  toy::RunOptions options;
  // CLI11 gives us typed options, --help and clear messages for bad
  // arguments without a hand-written parser.
  CLI::App app{"Toy Phone: a toy telephone for small children"};
  app.add_flag("--headless", options.headless, "Run without window or sound, as fast as possible");
  app.add_option("--frames", options.frames, "Headless: number of frames to run")->check(CLI::NonNegativeNumber);
  uint64_t seed = 0;
  auto* seed_opt = app.add_option("--seed", seed, "Make every random draw reproducible");
  app.add_option("--script", options.script_path, "Headless: input script, one event a line");
  app.add_option("--trace", options.trace_path, "Write a JSON Lines trace of the run");
  std::string watch;
  app.add_option("--watch", watch, "Comma-separated object names, 'all' or 'globals' to trace every frame");
  std::vector<std::string> shots;
  app.add_option("--screenshot", shots, "Headless: F:PATH saves frame F as a PNG (repeatable)");
  app.add_option("--data-dir", options.data_dir, "Folder for the game's files");
  app.add_option("--assets", options.assets_dir, "Folder of the built assets");
  std::string platform;
  auto* platform_opt = app.add_option("--platform", platform, "Headless: the platform the game sees (default: this build's)")
                           ->check(CLI::IsMember({"android", "ios", "windows", "other"}));
  std::string build_config;
  auto* build_config_opt =
      app.add_option("--build-config", build_config, "Headless: the build configuration name the game sees");
  std::string server;
  auto* server_opt =
      app.add_option("--server", server, "The promotion server's base address, ending in \"/\" (default: the build's)");
  app.add_flag("--offline", options.offline, "The game is told that there is no network");
  app.add_flag("--settle-network", options.settle_network,
               "Headless: after each frame, wait up to 10 s for the network, so runs repeat exactly");
  CLI11_PARSE(app, argc, argv);

  if (*server_opt) {
    if (server.empty() || server.back() != '/') {
      std::cerr << "toyphone: --server wants a base address ending in \"/\", got '" << server << "'\n";
      return 2;
    }
    options.server = server;
  }

  if (*platform_opt) options.platform = toy::platform_kind_from_name(platform);
  if (*build_config_opt) options.build_config = build_config;

  if (*seed_opt) options.seed = seed;
  std::stringstream names(watch);
  for (std::string name; std::getline(names, name, ',');)
    if (!name.empty()) options.watch.insert(name);
  for (const auto& s : shots) {
    std::pair<int64_t, std::string> shot;
    if (!parse_screenshot(s, shot)) {
      std::cerr << "toyphone: --screenshot wants F:PATH with F from 1 on, got '" << s << "'\n";
      return 2;
    }
    options.screenshots.push_back(shot);
  }
  if (options.headless) return toy::run_headless(options);
  return toy::run_window(options);
}
