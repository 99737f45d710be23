// toyphone for the web: the game in a page. The page hands in its URL
// parameters as the command line (see packaging/web/page.js): --seed,
// --script and --trace (files the page put in its file system), --watch,
// --offline, --server and --frames.
#include <CLI/CLI.hpp>

#include <charconv>
#include <iostream>
#include <limits>

#include "platform/run_facts.h"
#include "platform/script.h"
#include "app/game/game.h"
#include "common/game_settings.h"
#include "platform/run_options.h"
#include "platform/web/browser_run.h"

namespace {

bool parse_count(const std::string& text, uint64_t max, uint64_t& out) {
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return false;
  const char* end = text.data() + text.size();
  const auto [p, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && p == end && out <= max;
}

int refuse(const std::string& message) {
  std::cerr << "toyphone: " << message << "\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  toy::RunOptions options;
  // The page's own file system: the assets it loaded, and the data folder
  // it keeps in the browser's storage.
  options.assets_dir = "/assets";
  options.data_dir = "/data";
  int64_t last_frame = 0;
  CLI::App app{"Toy Phone in a page"};
  std::string seed, frames, watch, server;
  auto* seed_opt = app.add_option("--seed", seed);
  app.add_option("--script", options.script_path);
  app.add_option("--trace", options.trace_path);
  app.add_option("--watch", watch);
  app.add_flag("--offline", options.offline);
  auto* server_opt = app.add_option("--server", server);
  auto* frames_opt = app.add_option("--frames", frames);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return refuse(e.what());
  }
  if (*seed_opt) {
    uint64_t s = 0;
    if (!parse_count(seed, std::numeric_limits<uint64_t>::max(), s))
      return refuse("seed wants a whole number from 0 to 2^64-1, got " + toy::quote_excerpt(seed, 40));
    options.seed = s;
  }
  if (*frames_opt) {
    uint64_t n = 0;
    if (!parse_count(frames, toy::kMaxFrame, n))
      return refuse("frames wants a whole number from 0 to 2^40, got " + toy::quote_excerpt(frames, 40));
    last_frame = static_cast<int64_t>(n);
  }
  if (*server_opt) {
    if (server.empty() || server.back() != '/' || !toy::clean_text(server))
      return refuse("server wants a base address ending in \"/\", got " + toy::quote_excerpt(server, 40));
    options.settings[toy::game_setting::kPromoServer] = server;
  }
  std::stringstream names(watch);
  for (std::string name; std::getline(names, name, ',');)
    if (!name.empty()) options.watch.insert(name);
  return toy::run_in_browser(toy::toy_phone_game(), options, last_frame);
}
