// The headless runner: no window, no audio device, no display. It replays a
// script of input frame by frame, as fast as it can, and writes the trace.
#include "platform/headless_runner.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/frame.h"
#include "engine/recording_canvas.h"
#include "engine/world.h"
#include "platform/paths.h"
#include "platform/script.h"

namespace toy {

namespace {

// Set by SIGINT or SIGTERM: the run stops after the frame it is in, and
// the trace is still closed whole.
volatile std::sig_atomic_t g_stop_signal = 0;

void note_stop(int signal) { g_stop_signal = signal; }

// Writes the whole of `bytes` to `path`, checking every write and the
// close. A file cut short is removed rather than left behind.
bool write_whole_file(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out.fail()) return true;
  std::error_code ec;
  if (std::filesystem::symlink_status(path, ec).type() == std::filesystem::file_type::regular)
    std::filesystem::remove(path, ec);
  return false;
}

// True when writing to `output` would overwrite the script at `script`
// (the same name, another path to it or a hard link).
bool same_file(const std::string& script, const std::string& output) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (fs::path(script).lexically_normal() == fs::path(output).lexically_normal()) return true;
  return fs::equivalent(script, output, ec) && !ec;
}

// Reads the script at `path` into `script`; false after saying why.
bool load_script(const RunOptions& options, Script& script) {
  namespace fs = std::filesystem;
  const std::string& path = options.script_path;
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (fs::is_directory(status)) {
    std::cerr << "toyphone: the script " << path << " is a folder, not a file\n";
    return false;
  }
  if (fs::is_regular_file(status)) {
    std::vector<std::pair<std::string, std::string>> outputs;
    if (!options.trace_path.empty()) outputs.emplace_back("--trace", options.trace_path);
    for (const auto& shot : options.screenshots) outputs.emplace_back("--screenshot", shot.second);
    for (const auto& [option, output] : outputs)
      if (same_file(path, output)) {
        std::cerr << "toyphone: " << option << " " << output << " is the script " << path
                  << " itself; writing it would destroy the script\n";
        return false;
      }
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::cerr << "toyphone: cannot read script " << path << "\n";
    return false;
  }
  auto parsed = read_script(in);
  if (auto* err = std::get_if<ScriptError>(&parsed)) {
    std::cerr << "toyphone: " << path;
    if (err->line > 0) std::cerr << " line " << err->line;
    std::cerr << ": " << err->message << "\n";
    return false;
  }
  script = std::get<Script>(std::move(parsed));
  return true;
}

}  // namespace

struct HeadlessDriver::Parts {
  Script script;
  std::string assets_dir;
  std::unique_ptr<AssetCatalog> assets;
  bool services_open = false;
  std::unique_ptr<World> world;
  std::unique_ptr<HeadlessPictures> pictures;
  // Frames are only written down; the software renderer draws just the
  // frames a screenshot (or a screen capture) asks for.
  std::unique_ptr<RecordingCanvas> recording;
  std::unique_ptr<ScriptInput> input;
  FrameSettings settings;
  int64_t next_frame = 1;  // counted here: a restart starts the world's count again
  bool signals_caught = false;
  void (*old_int)(int) = SIG_DFL;
  void (*old_term)(int) = SIG_DFL;

  void release_signals() {
    if (!signals_caught) return;
    std::signal(SIGINT, old_int);
    std::signal(SIGTERM, old_term);
    signals_caught = false;
  }
  ~Parts() { release_signals(); }
};

HeadlessDriver::HeadlessDriver(const GameDescription& game, GameServices& services, const RunOptions& options,
                               OpenHeadlessPictures open_pictures)
    : game_(game), services_(services), options_(options), open_pictures_(open_pictures) {}

HeadlessDriver::~HeadlessDriver() { finish(); }

World& HeadlessDriver::world() { return *parts_->world; }

bool HeadlessDriver::start() {
  if (started_) return parts_ && parts_->input;
  started_ = true;
  parts_ = std::make_unique<Parts>();
  Parts& p = *parts_;
  if (!options_.script_path.empty() && !load_script(options_, p.script)) {
    status_ = 2;
    return false;
  }

  p.assets_dir = assets_dir_for(options_.assets_dir);
  p.assets = load_catalog(p.assets_dir);
  if (!p.assets) {
    status_ = 1;
    return false;
  }

  if (const std::string problem = services_.open(); !problem.empty()) {
    std::cerr << "toyphone: " << problem << "\n";
    status_ = 1;
    return false;
  }
  p.services_open = true;
  for (const std::string& notice : services_.notices()) std::cerr << "toyphone: " << notice << "\n";
  p.world = std::make_unique<World>(services_.world_config(*p.assets));
  World& world = *p.world;
  world.watch(options_.watch);

  if (!options_.screenshots.empty()) {
    std::string problem = "this program draws no pictures";
    if (open_pictures_)
      p.pictures = open_pictures_(*p.assets, p.assets_dir, int(world.room_width()), int(world.room_height()),
                                  options_.language, problem);
    if (!p.pictures) {
      std::cerr << "toyphone: cannot draw offscreen: " << problem << "\n";
      status_ = 1;
      return false;
    }
    p.recording = std::make_unique<RecordingCanvas>(p.pictures->canvas(), RecordingCanvas::Mode::on_request,
                                                    [&world](int id) { return world.picture(id); });
    world.set_canvas(p.recording.get());
  }

  game_.install_rooms(world);
  game_.start(world);
  p.input = std::make_unique<ScriptInput>(p.script);
  p.settings.settle_network = options_.settle_network;
  g_stop_signal = 0;
  p.old_int = std::signal(SIGINT, note_stop);
  p.old_term = std::signal(SIGTERM, note_stop);
  p.signals_caught = true;
  return true;
}

bool HeadlessDriver::frame() {
  if (!parts_ || !parts_->input || finished_) return false;
  Parts& p = *parts_;
  World& world = *p.world;
  const int64_t f = p.next_frame;
  if (f > options_.frames || world.quitting() || g_stop_signal) return false;
  play_frame(world, *p.input, p.settings);
  ++p.next_frame;
  // Events between frames draw nothing, so the picture is still frame f's.
  for (const auto& [shot_frame, path] : options_.screenshots) {
    if (shot_frame != f) continue;
    p.recording->draw_now();
    const std::string png = p.pictures->png();
    if (png.empty() || !write_whole_file(path, png)) {
      std::cerr << "toyphone: cannot save the whole screenshot " << path << "\n";
      status_ = 1;
    }
  }
  return true;
}

int HeadlessDriver::finish() {
  if (finished_) return status_;
  finished_ = true;
  if (parts_) {
    parts_->release_signals();
    if (parts_->input && g_stop_signal) {
      std::cerr << "toyphone: stopped by a signal after frame " << parts_->world->frame() << "\n";
      status_ = 128 + g_stop_signal;
    }
    // The trace ends here however the run ended: all frames run, the game
    // quit, or a signal stopped it.
    if (parts_->services_open) {
      if (const std::string problem = services_.finish(); !problem.empty()) {
        std::cerr << "toyphone: " << problem << "\n";
        status_ = 1;
      }
    }
  }
  parts_.reset();
  return status_;
}

int run_headless(const GameDescription& game, GameServices& services, const RunOptions& options,
                 OpenHeadlessPictures open_pictures) {
  HeadlessDriver driver(game, services, options, open_pictures);
  if (driver.start())
    while (driver.frame()) {
    }
  return driver.finish();
}

}  // namespace toy
