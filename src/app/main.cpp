// toyphone: the toy telephone. Opens a window by default; --headless runs a
// scripted number of frames without window or sound and writes a trace.
//
// On Linux this main is built twice (see CMakeLists.txt): as the program,
// TOYPHONE_HEADLESS_PROGRAM, which links no SDL, runs headless runs without
// pictures itself and hands every other command line to the part that
// draws (platform/display_program.h); and as that part, a module,
// TOYPHONE_DISPLAY_MODULE, whose entry takes the place of main(). Elsewhere
// it is built once, whole.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
#include <csignal>
#include <exception>
#include <iostream>
#include <limits>
#include <sstream>

#include "app/game/game.h"
#include "common/game_settings.h"
#include "platform/desktop_device.h"
#include "platform/desktop_services.h"
#include "platform/display_program.h"
#include "platform/headless_runner.h"
#include "platform/run_facts.h"
#include "platform/run_figures.h"
#include "platform/run_options.h"
#include "platform/scratch_folder.h"
#include "platform/script.h"
#if defined(TOYPHONE_HEADLESS_PROGRAM)
#include "platform/png_picture_decoding.h"
#else
#include "app/report/window_report.h"
#include "platform/sdl_headless_pictures.h"
#include "platform/sdl_system_services.h"
#include "platform/window_runner.h"
#endif

namespace {

// A whole number from 0 to `max`, in digits only (no sign, no blanks).
bool parse_count(const std::string& text, uint64_t max, uint64_t& out) {
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return false;
  const char* end = text.data() + text.size();
  const auto [p, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && p == end && out <= max;
}

// "F:PATH" -> (F, PATH)
bool parse_screenshot(const std::string& arg, std::pair<int64_t, std::string>& out) {
  const auto colon = arg.find(':');
  if (colon == std::string::npos || colon == 0 || colon + 1 == arg.size()) return false;
  uint64_t f = 0;
  if (!parse_count(arg.substr(0, colon), toy::kMaxFrame, f) || f < 1) return false;
  out = {static_cast<int64_t>(f), arg.substr(colon + 1)};
  return true;
}

// Says what is wrong with the command line; its exit status.
int refuse(const std::string& message) {
  std::cerr << "toyphone: " << message << "\n";
  return 2;
}

std::string shown(const std::string& arg) { return toy::quote_excerpt(arg, 40); }

// Which driver a run goes to.
enum class Drive { headless, window, report };

// Builds the desktop's services and hands them, with the game, to the
// driver; a port has a main of its own that hands in its own services.
int drive(Drive how, const toy::RunOptions& options) {
  const toy::GameDescription game = toy::toy_phone_game();
  const toy::RunKind kind = how == Drive::headless ? toy::RunKind::headless : toy::RunKind::window;
#if defined(TOYPHONE_HEADLESS_PROGRAM)
  // Only headless runs without pictures come here (see run()).
  toy::SystemServices system;
  system.decoding = std::make_unique<toy::PngPictureDecoding>();
  toy::DesktopServices services(options, kind, std::move(system));
  return toy::run_headless(game, services, options, nullptr);
#else
  toy::DesktopServices services(options, kind, toy::sdl_system_services(kind));
  switch (how) {
    case Drive::headless: return toy::run_headless(game, services, options, toy::open_sdl_headless_pictures);
    case Drive::report: return toy::run_window_report(game, services, options);
    case Drive::window: break;
  }
  return toy::run_window(game, services, options);
#endif
}

// Headless runs and reports touch no one's files: without --data-dir they
// play in a fresh folder of their own, removed afterwards, so a test or a
// measurement never counts a launch in the child's own folder.
int run_in_scratch_folder(toy::RunOptions options, const char* prefix, Drive how) {
  if (!options.data_dir.empty()) return drive(how, options);
  const toy::ScratchFolder scratch(prefix);
  if (scratch.path().empty()) {
    std::cerr << "toyphone: cannot make a data folder for this run in the temporary folder\n";
    return 1;
  }
  options.data_dir = scratch.path();
  return drive(how, options);
}

int run(int argc, char** argv) {
  toy::RunOptions options;
  options.started_kib = toy::peak_resident_kib();
  // CLI11 gives us typed options, --help and clear messages for bad
  // arguments without a hand-written parser.
  CLI::App app{"Toy Phone: a toy telephone for small children"};
  app.add_flag("--headless", options.headless, "Run without window or sound, as fast as possible");
  std::string frames;
  auto* frames_opt = app.add_option("--frames", frames, "Headless: number of frames to run (0 to 2^40)");
  std::string seed;
  auto* seed_opt = app.add_option("--seed", seed, "Make every random draw reproducible (0 to 2^64-1)");
  auto* script_opt = app.add_option("--script", options.script_path, "Headless: input script, one event a line");
  auto* trace_opt = app.add_option("--trace", options.trace_path, "Write a JSON Lines trace of the run");
  std::string watch;
  app.add_option("--watch", watch, "Comma-separated object names, 'all' or 'globals' to trace every frame");
  std::vector<std::string> shots;
  app.add_option("--screenshot", shots, "Headless: F:PATH saves frame F as a PNG (repeatable)");
  auto* data_opt = app.add_option("--data-dir", options.data_dir,
                                  "Folder for the game's files (default: the per-user data folder; headless and "
                                  "--report runs: a fresh temporary folder, removed at the end)");
  auto* assets_opt = app.add_option("--assets", options.assets_dir, "Folder of the built assets");
  std::string platform;
  auto* platform_opt = app.add_option("--platform", platform, "Headless: the platform the game sees (default: this build's)")
                           ->check(CLI::IsMember({"android", "ios", "windows", "other"}));
  std::string build_config;
  auto* build_config_opt =
      app.add_option("--build-config", build_config, "Headless: the build configuration name the game sees");
  std::string server;
  auto* server_opt =
      app.add_option("--server", server, "The promotion server's base address, ending in \"/\" (default: the build's)");
  std::string language;
  auto* language_opt = app.add_option("--language", language,
                                      "Language of the grown-ups' words, such as de (default: the system's in the "
                                      "window, en headless)");
  app.add_flag("--fullscreen", options.fullscreen,
               "Window: start in full screen (F11 or Alt+Enter switches; the choice is kept)");
  app.add_flag("--offline", options.offline, "The game is told that there is no network");
  app.add_flag("--settle-network", options.settle_network,
               "Headless: after each frame, wait up to 10 s for the network, so runs repeat exactly");
  app.add_flag("--report", options.report,
               "Window: make a scripted run (idle, play, an incoming call, the book, a call), offline and in a "
               "fresh data folder unless --data-dir names one, and print its figures");
  auto* idle_opt = app.add_option("--report-idle", options.report_idle_seconds,
                                  "Report: seconds of the idle main screen to measure (0.1 to 30, default 5)")
                       ->check(CLI::Range(0.1, 30.0));
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e) == 0 ? 0 : 2;  // --help is no error; every bad command line is 2
  }
#if defined(TOYPHONE_HEADLESS_PROGRAM)
  // The window, a report and screenshots are the drawing part's, which
  // checks and answers the whole command line itself.
  if (!options.headless || !shots.empty()) return toy::run_display_program(argc, argv);
#endif

  // A path option given as "" would silently mean "the default" or "none".
  for (auto* opt : {script_opt, trace_opt, data_opt, assets_opt})
    if (*opt && opt->as<std::string>().empty()) return refuse(opt->get_name() + " wants a path, got an empty one");

  if (*frames_opt) {
    uint64_t n = 0;
    if (!parse_count(frames, toy::kMaxFrame, n))
      return refuse("--frames wants a whole number from 0 to " + std::to_string(toy::kMaxFrame) + ", got " +
                    shown(frames));
    options.frames = static_cast<int64_t>(n);
  }
  if (*seed_opt) {
    uint64_t s = 0;
    if (!parse_count(seed, std::numeric_limits<uint64_t>::max(), s))
      return refuse("--seed wants a whole number from 0 to " + std::to_string(std::numeric_limits<uint64_t>::max()) +
                    ", got " + shown(seed));
    options.seed = s;
  }
  if (*server_opt) {
    if (server.empty() || server.back() != '/' || !toy::clean_text(server))
      return refuse("--server wants a base address ending in \"/\", got " + shown(server));
    options.settings[toy::game_setting::kPromoServer] = server;
  }
  if (*language_opt) {
    if (!toy::is_language_code(language))
      return refuse("--language wants a code of two or three lower-case letters, such as de, got " + shown(language));
    options.language = language;
  }
  if (*platform_opt) options.platform = toy::platform_kind_from_name(platform);
  if (*build_config_opt) {
    if (!toy::clean_text(build_config)) return refuse("--build-config wants UTF-8 text, got " + shown(build_config));
    options.build_config = build_config;
  }

  std::stringstream names(watch);
  for (std::string name; std::getline(names, name, ',');)
    if (!name.empty()) options.watch.insert(name);
  for (const auto& s : shots) {
    std::pair<int64_t, std::string> shot;
    if (!parse_screenshot(s, shot))
      return refuse("--screenshot wants F:PATH with F from 1 to " + std::to_string(toy::kMaxFrame) + ", got " +
                    shown(s));
    if (options.headless && shot.first > options.frames)
      std::cerr << "toyphone: warning: --screenshot " << s << " is past the last frame (--frames " << options.frames
                << ") and is never taken\n";
    options.screenshots.push_back(shot);
  }
  if (options.headless) return run_in_scratch_folder(options, "toyphone-headless-", Drive::headless);
  if (*idle_opt && !options.report) return refuse("--report-idle goes with --report");
  if (options.report) {
    options.offline = true;  // a report never goes online
    return run_in_scratch_folder(options, "toyphone-report-", Drive::report);
  }
  return drive(Drive::window, options);
}

int run_to_the_end(int argc, char** argv) {
  try {
    return run(argc, argv);
  } catch (const std::exception& e) {
    // Unwinding closes the trace, so what was traced so far is kept.
    std::cerr << "toyphone: stopped by an unexpected error: " << e.what() << "\n";
    return 1;
  }
}

}  // namespace

#if defined(TOYPHONE_DISPLAY_MODULE)
// The program's main() has set the signals up.
extern "C" __attribute__((visibility("default"))) int toyphone_display_main(int argc, char** argv) {
  return run_to_the_end(argc, argv);
}
#else
int main(int argc, char** argv) {
#if !defined(_WIN32)
  // A closed pipe or a file-size limit makes a write fail, which the runner
  // reports; neither may end the game without a word.
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
#endif
  return run_to_the_end(argc, argv);
}
#endif
