#pragma once
// The runtime: rooms of objects stepped by a fixed-rate frame loop.
//
// One frame runs these stages, each over the objects in creation order:
//   1. start-of-frame handlers
//   2. timers (slot order within an object)
//   3. held-key and key-press handlers
//   4. taps: tap-over, hold-over, global press, global release
//   5. per-frame handlers, then motion (speed along heading); an object
//      that cycles its picture does so in its own handler
//      (phone/picture_cycle.h)
//   6. drawing, farthest depth first
// then the restart or room change asked for during the frame, if any.
// Asynchronous events (network completions, push events, pause reports) are
// delivered between frames: each is offered to the live, active objects in
// creation order until one of them consumes it.
//
// Services (storage, network, device, debug output, analytics, links,
// sound) come in through WorldConfig; a service left unset gets a default
// that keeps everything in memory and reaches nothing outside.
//
// An object created during a stage takes part from the next stage on; a
// removed object gets no further handler calls.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/analytics.h"
#include "engine/asset_catalog.h"
#include "engine/async_event.h"
#include "engine/audio.h"
#include "engine/canvas.h"
#include "engine/debug_log.h"
#include "engine/device_services.h"
#include "engine/game_state.h"
#include "engine/http.h"
#include "engine/input.h"
#include "engine/links.h"
#include "engine/object.h"
#include "engine/pictures.h"
#include "engine/platform_facts.h"
#include "engine/random.h"
#include "engine/room.h"
#include "engine/storage.h"
#include "engine/trace.h"

namespace toy {

struct WorldConfig {
  const AssetCatalog* assets = nullptr;  // required
  AudioBackend* audio = nullptr;         // nullptr: silent
  Trace* trace = nullptr;                // nullptr: no trace
  Analytics* analytics = nullptr;        // nullptr: reports are only traced
  LinkOpener* links = nullptr;           // nullptr: links are only traced
  Storage* storage = nullptr;            // nullptr: files kept in memory
  HttpClient* http = nullptr;            // nullptr: every request fails
  const DeviceServices* device = nullptr;  // nullptr: fixed answers, no network
  DebugLog* debug_log = nullptr;         // nullptr: debug lines are only traced
  const PictureDecoding* decoding = nullptr;  // nullptr: the canvas decodes pictures as it draws them
  PlatformFacts platform = PlatformFacts::of_this_build();
  std::optional<uint64_t> seed;          // makes every reseed reproducible
  double room_width = kRoomWidth;
  double room_height = kRoomHeight;
};

class World {
 public:
  static constexpr int kFrameRate = 30;

  explicit World(const WorldConfig& config);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // --- rooms ------------------------------------------------------------
  void define_room(RoomDef room);
  // Starts the game before frame 1 (frame 0): runs `game_start` (which
  // creates the objects that live across rooms), enters the first room,
  // gives every object its game-start step, then the room's entry step and
  // every object's room-start step.
  void start(const std::string& room, std::function<void(World&)> game_start = {});
  // Takes effect at the end of the current frame.
  void goto_room(const std::string& room);
  // At the end of the current frame: every object goes (persistent ones
  // too), sounds stop, the game's state and the event queue are cleared,
  // and the game starts again as start() began it.
  void restart();
  const std::string& room() const { return room_; }

  // --- the loop ---------------------------------------------------------
  void step_frame();
  int64_t frame() const { return frame_; }
  // Queues an event from outside; delivered by deliver_events().
  void post(AsyncEvent event);
  // Collects finished network requests, then delivers the queued events one
  // at a time, in arrival order, each traced.
  void deliver_events();
  // Waits up to `seconds` for the network requests in flight (repeatable
  // runs against a local server).
  void settle_network(double seconds) { http_->settle(seconds); }
  void quit();
  bool quitting() const { return quitting_; }
  void set_canvas(Canvas* canvas) { canvas_ = canvas; }

  // --- objects ----------------------------------------------------------
  template <class T>
  T& create(double x, double y, std::unique_ptr<T> obj) {
    T& ref = *obj;
    adopt(x, y, std::move(obj));
    return ref;
  }
  template <class T, class... Args>
  T& create(double x, double y, Args&&... args) {
    return create(x, y, std::make_unique<T>(std::forward<Args>(args)...));
  }
  void destroy(Object& obj);

  Object* find(int id) const;
  // Live objects of a name, in creation order.
  std::vector<Object*> named(const std::string& name) const;
  Object* first_named(const std::string& name) const;
  bool exists(const std::string& name) const { return first_named(name) != nullptr; }
  template <class T>
  T* first_named_as(const std::string& name) const {
    for (Object* o : named(name))
      if (auto* t = dynamic_cast<T*>(o)) return t;
    return nullptr;
  }
  // The first live object of a type, in creation order.
  template <class T>
  T* first() const {
    for (const auto& o : objects_)
      if (o->alive_)
        if (auto* t = dynamic_cast<T*>(o.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> all_of() const {
    std::vector<T*> out;
    for (const auto& o : objects_)
      if (o->alive_)
        if (auto* t = dynamic_cast<T*>(o.get())) out.push_back(t);
    return out;
  }

  // Suspended objects take part in no stage; their timers hold their counts.
  // A suspension takes effect at once: from the next handler call on, in the
  // frame it was asked for too, no other object is stepped, and every object
  // created while it lasts (a room entered meanwhile) comes suspended.
  // Resuming during a frame takes effect just before that frame's drawing:
  // the frame shows the objects again but hands them none of its input.
  void suspend_all_except(const Object& keep);
  void resume_all();

  // --- services -----------------------------------------------------------
  // The game's state (its globals), of the one type the game keeps there;
  // made on first use when the game has not handed one in.
  void set_game_state(std::unique_ptr<GameState> state) { game_state_ = std::move(state); }
  template <class T>
  T& game_state() {
    if (!game_state_) game_state_ = std::make_unique<T>();
    return static_cast<T&>(*game_state_);
  }
  Input& input() { return input_; }
  Random& random() { return random_; }
  // A source of its own for identifiers, so that making one never changes
  // what the game's random draws give.
  Random& id_random() { return id_random_; }
  const AssetCatalog& assets() const { return *assets_; }
  double room_width() const { return room_width_; }
  double room_height() const { return room_height_; }
  void play_sound(const std::string& name, int priority, bool loop);
  void stop_all_sounds();
  // Hands an analytics event to the reporter; its outcome is never known.
  void report_event(const std::string& event, const std::string& params);
  // Asks the platform to open a link; its outcome is never known.
  void open_link(const std::string& url);
  // A line of the system's debug output.
  void debug(const std::string& text);

  // --- storage, network, device, pictures ---------------------------------
  Storage& storage() { return *storage_; }
  const Storage& storage() const { return *storage_; }
  const DeviceServices& device() const { return *device_; }
  // Requests return their id; completions arrive as HttpCompletion events.
  // `max_bytes`: the largest answer the caller takes; a larger one fails.
  int http_get(const std::string& url, size_t max_bytes = HttpClient::kAnySize);
  int http_download(const std::string& url, const std::string& file_name, size_t max_bytes = HttpClient::kAnySize);
  // A PNG from the storage area; 0 when it is missing, not a PNG, or claims
  // more than `max_side` x `max_side` pixels. Its decoding starts now.
  int load_picture(const std::string& file_name, int max_side = 1 << 14);
  // Whether the picture decodes whole, waiting for its decoding if that is
  // still under way; true where no decoder was given (nothing is known).
  bool picture_decodes(int id) const;
  // What the screen shows now, as a picture the size of the room.
  int capture_screen();
  const Picture* picture(int id) const { return pictures_.get(id); }
  void release_picture(int id);
  // How many run-time pictures and captures are kept now.
  size_t live_pictures() const { return pictures_.size(); }
  Canvas& canvas() { return canvas_ ? *canvas_ : null_canvas_; }
  const PlatformFacts& platform() const { return platform_; }
  // Writes one trace line, adding the frame; no-op without a trace.
  void trace(nlohmann::ordered_json line);
  bool tracing() const { return trace_ != nullptr; }
  // Objects named here (or "all", or "globals") get a state line at the end
  // of every frame.
  void watch(const std::set<std::string>& names) { watch_ = names; }

 private:
  friend class Object;
  void adopt(double x, double y, std::unique_ptr<Object> obj);
  void enter_room(const std::string& name, bool game_start);
  void leave_room();
  void begin_game();
  void do_restart();
  void end_suspension();
  void resume_if_asked();
  void compact();
  void draw();
  void write_watch_lines();
  int64_t timer_due(int frames) const { return frame_ + frames; }
  template <class F>
  void each_active(F&& f);

  const AssetCatalog* assets_;
  SilentAudio silent_;
  AudioBackend* audio_;
  Trace* trace_;
  Analytics* analytics_;
  LinkOpener* links_;
  MemoryStorage memory_storage_;
  Storage* storage_;
  NoNetwork no_network_;
  HttpClient* http_;
  FixedDevice fixed_device_;
  const DeviceServices* device_;
  DebugLog* debug_log_;
  const PictureDecoding* decoding_;
  PictureBank pictures_;
  PlatformFacts platform_;
  Canvas* canvas_ = nullptr;
  NullCanvas null_canvas_;
  double room_width_;
  double room_height_;

  std::map<std::string, RoomDef> rooms_;
  std::string first_room_;
  std::function<void(World&)> game_start_;
  std::string room_;
  std::optional<std::string> pending_room_;
  bool restart_pending_ = false;
  bool in_frame_ = false;
  std::optional<int> suspension_keep_;  // while suspended: the one object that goes on
  bool resume_asked_ = false;            // during a frame, until its drawing
  std::vector<std::unique_ptr<Object>> objects_;
  std::deque<AsyncEvent> events_;
  int next_id_ = 1;
  int64_t frame_ = 0;
  bool quitting_ = false;
  std::set<std::string> watch_;
  std::set<int> creating_;  // ids whose creation handler is running

  std::unique_ptr<GameState> game_state_;
  Input input_;
  Random random_;
  Random id_random_;
};

}  // namespace toy
