#pragma once
// Drives the real game headless, frame by frame, with scripted input, and
// records the trace in memory for the tests to read.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/shared_flags.h"
#include "engine/world.h"
#include "platform/script.h"

namespace toy::testing {

class RecordingTrace : public Trace {
 public:
  void write(const nlohmann::ordered_json& line) override { lines.push_back(line); }
  std::vector<nlohmann::ordered_json> lines;
};

// The asset manifest of the source tree, read once.
const AssetCatalog& test_assets();

struct SoundEvent {
  int64_t frame;
  std::string name;
  int prio;
  bool loop;
  bool operator==(const SoundEvent&) const = default;
};

// Services a test hands the game; unset ones get the world's in-memory
// defaults (no files kept, no network).
struct HarnessServices {
  Storage* storage = nullptr;
  HttpClient* http = nullptr;
  const DeviceServices* device = nullptr;
  const PictureDecoding* decoding = nullptr;
};

class GameHarness {
 public:
  // `platform`: what the game is told about the platform and the build.
  explicit GameHarness(uint64_t seed = 1, bool start = true,
                       PlatformFacts platform = PlatformFacts::of_this_build(), HarnessServices services = {});

  World& world() { return *world_; }
  SharedFlags& flags() { return shared_flags(*world_); }
  int64_t frame() const { return world_->frame(); }

  // Input for the next frame (or for frame `at` when given).
  void tap(double x, double y, int64_t at = 0);
  void down(int point, double x, double y, int64_t at = 0);
  void move(int point, double x, double y, int64_t at = 0);
  void up(int point, int64_t at = 0);
  void back(int64_t at = 0);  // held for one frame
  void back_down(int64_t at = 0);
  void back_up(int64_t at = 0);
  void space(int64_t at = 0);  // pressed for one frame
  // Events from outside, delivered just before frame `at`.
  void push(PushEvent ev, int64_t at = 0) { script_.add_async(when(at), std::move(ev)); }
  void pause(int64_t at = 0) { script_.add_async(when(at), PauseReport{}); }
  // Taps the centre of the first object with this name.
  void tap_object(const std::string& name, int64_t at = 0);

  // Waits for the network after every frame, so runs against a local
  // server repeat exactly.
  void settle_network(bool on) { settings_.settle_network = on; }
  void run(int64_t frames = 1);
  void run_until(int64_t frame);  // runs until frame() == frame

  Object* obj(const std::string& name) const { return world_->first_named(name); }
  template <class T>
  T* as(const std::string& name) const {
    return world_->first_named_as<T>(name);
  }

  // Trace queries.
  const std::vector<nlohmann::ordered_json>& lines() const { return trace_.lines; }
  std::vector<SoundEvent> sounds(int64_t from = 0) const;
  std::vector<int64_t> frames_of_sound(const std::string& name) const;
  std::vector<int64_t> frames_of(const std::string& ev, const std::string& key = "",
                                 const std::string& value = "") const;
  void clear_trace() { trace_.lines.clear(); }

 private:
  int64_t when(int64_t at) const { return at > 0 ? at : frame() + 1; }

  RecordingTrace trace_;
  Script script_;
  ScriptInput input_{script_};
  FrameSettings settings_;
  std::unique_ptr<World> world_;
};

}  // namespace toy::testing
