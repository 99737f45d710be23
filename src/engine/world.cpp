/*
 * Runs the game: creates objects, steps them frame by frame, draws them and hands their requests
 * to the services. Handlers may create, destroy or suspend objects at nearly any point, so
 * destroying only clears alive_, and compact() frees the dead once the loops over objects_ are
 * done. Room changes and restarts asked for in a frame wait as flags until its end, and a resume
 * waits until its drawing. Most service calls also write a trace line, stamped with the frame
 * number.
 */
#include "engine/world.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace toy {

namespace {

nlohmann::ordered_json rect_json(const Rect& r) {
  return nlohmann::ordered_json::array(
      {trace_number(r.left), trace_number(r.top), trace_number(r.right), trace_number(r.bottom)});
}

}  // namespace

// Unset audio, storage, network and device point at members of this very object, so they can be
// called without a check. Trace, analytics, links and debug log stay null and are tested at each
// use.
World::World(const WorldConfig& config)
    : assets_(config.assets),
      audio_(config.audio ? config.audio : &silent_),
      trace_(config.trace),
      analytics_(config.analytics),
      links_(config.links),
      storage_(config.storage ? config.storage : &memory_storage_),
      http_(config.http ? config.http : &no_network_),
      device_(config.device ? config.device : &fixed_device_),
      debug_log_(config.debug_log),
      decoding_(config.decoding),
      platform_(config.platform),
      room_width_(config.room_width),
      room_height_(config.room_height),
      random_(config.seed),
      id_random_(config.seed ? std::optional<uint64_t>(*config.seed ^ 0x5bd1e9955bd1e995ULL) : std::nullopt) {
  if (!assets_) throw std::invalid_argument("World needs an asset catalog");
}

// All are marked dead before the first is freed, so a destructor that searches the world finds no
// object, rather than one already gone. Clearing here also runs those destructors while the other
// members still exist.
World::~World() {
  // Objects may look at the world while they go; let them do it now.
  for (auto& o : objects_) o->alive_ = false;
  objects_.clear();
}

void World::define_room(RoomDef room) {
  std::string name = room.name;
  rooms_[name] = std::move(room);
}

void World::start(const std::string& room, std::function<void(World&)> game_start) {
  frame_ = 0;
  first_room_ = room;
  game_start_ = std::move(game_start);
  begin_game();
}

// Shared by start() and do_restart(). Objects made by game_start_ come before the room's own in
// creation order, and get their game-start step with them. Only start() sets frame_ to 0, so frame
// numbers run on through a restart.
void World::begin_game() {
  if (game_start_) game_start_(*this);
  enter_room(first_room_, true);
  compact();
}

void World::goto_room(const std::string& room) { pending_room_ = room; }

void World::restart() { restart_pending_ = true; }

void World::do_restart() {
  restart_pending_ = false;
  pending_room_.reset();
  trace({{"ev", "restart"}});
  stop_all_sounds();
  for (auto& o : objects_)
    if (o->alive_) o->on_room_end();
  // The size is read afresh on each pass, so an object created by a destroy handler is destroyed
  // too.
  for (size_t i = 0; i < objects_.size(); ++i)
    if (objects_[i]->alive_) destroy(*objects_[i]);
  compact();
  // Nothing of the game that has gone can draw its pictures and captures
  // any more: they go, with what the canvas made of them, or every restart
  // would keep a screen's capture more.
  for (const int id : pictures_.ids()) release_picture(id);
  suspension_keep_.reset();
  resume_asked_ = false;
  if (game_state_) game_state_->reset();
  // Events queued for the game that has gone are dropped with it.
  events_.clear();
  begin_game();
}

void World::post(AsyncEvent event) { events_.push_back(std::move(event)); }

// Finished requests queue behind events already posted. The object count is fixed for each event:
// an object created by a handler is not offered that event, but is offered the next one. Once the
// game is quitting, the remaining events stay queued.
void World::deliver_events() {
  std::vector<HttpCompletion> done;
  http_->poll(done);
  for (auto& c : done) events_.push_back(std::move(c));
  // One at a time; an event may post further events, which wait their turn.
  while (!events_.empty() && !quitting_) {
    // Taken off the queue before any handler sees it, since a handler may post and so change the
    // queue.
    const AsyncEvent ev = std::move(events_.front());
    events_.pop_front();
    trace(trace_line(ev));
    const size_t n = objects_.size();
    for (size_t i = 0; i < n; ++i) {
      Object* o = objects_[i].get();
      if (o->alive_ && !o->suspended && o->on_async(ev)) break;
    }
    compact();
  }
}

void World::quit() {
  if (quitting_) return;
  quitting_ = true;
  trace({{"ev", "quit"}});
}

// Walks by index up to the count at the start, because a handler that creates an object may make
// the vector reallocate. Newcomers wait for the next stage, and an object destroyed or suspended
// by an earlier handler is skipped when its turn comes.
template <class F>
void World::each_active(F&& f) {
  const size_t n = objects_.size();
  for (size_t i = 0; i < n; ++i) {
    Object* o = objects_[i].get();
    if (o->alive_ && !o->suspended) f(*o);
  }
}

void World::step_frame() {
  ++frame_;
  in_frame_ = true;

  each_active([](Object& o) { o.on_begin_frame(); });

  const size_t count = objects_.size();
  for (size_t i = 0; i < count; ++i) {
    Object& o = *objects_[i];
    if (!o.alive_) continue;
    if (o.suspended) {
      // A frame an object sits out moves each of its timers on by a frame:
      // their counts hold.
      for (auto& due : o.timer_due_)
        if (due != 0) ++due;
      continue;
    }
    // A slot holds the frame number it falls due in, with 0 for unset. If a handler destroys its
    // own object, the remaining slots do not fire.
    for (int s = 0; s < Object::kTimerSlots && o.alive_; ++s) {
      if (o.timer_due_[s] == frame_) {
        // Cleared before the handler runs, so that the handler can set the same slot again.
        o.timer_due_[s] = 0;
        o.on_timer(s);
      }
    }
  }

  // For each key the held handlers of all active objects run before its pressed handlers, and both
  // before the next key is looked at.
  for (int code : Input::kKnownKeys) {
    if (input_.key_held(code)) each_active([code](Object& o) { o.on_key_held(code); });
    if (input_.key_pressed(code)) each_active([code](Object& o) { o.on_key_pressed(code); });
  }

  // Each kind of tap is offered to every object before the next kind, and the
  // primary touch is read afresh for every object, since a handler may clear
  // it.
  auto over = [this](const Object& o) {
    const TouchPoint& t = input_.touch(Input::kPrimary);
    return o.visible && o.sprite && o.bbox().contains(t.x, t.y);
  };
  each_active([&](Object& o) {
    if (input_.touch(Input::kPrimary).pressed && over(o)) o.on_tap();
  });
  each_active([&](Object& o) {
    if (input_.touch(Input::kPrimary).held && over(o)) o.on_hold();
  });
  each_active([&](Object& o) {
    if (input_.touch(Input::kPrimary).pressed) o.on_global_press();
  });
  each_active([&](Object& o) {
    if (input_.touch(Input::kPrimary).released) o.on_global_release();
  });

  each_active([](Object& o) { o.on_step(); });
  // Motion starts after every step handler has run, so those handlers see positions from before
  // this frame's move. Headings are in degrees and y grows downwards: speed 4 at direction 0 adds
  // 4 to x, at 90 it takes 4 from y.
  each_active([](Object& o) {
    if (o.speed != 0) {
      const double rad = o.direction * std::numbers::pi / 180.0;
      o.x += o.speed * std::cos(rad);
      o.y -= o.speed * std::sin(rad);
    }
  });

  // Objects let go in this frame are drawn in it, having sat out its input,
  // timers and steps.
  resume_if_asked();
  draw();
  // Catches a resume asked for by a drawing handler; it counts from the next frame on.
  resume_if_asked();
  write_watch_lines();
  in_frame_ = false;

  // A restart wins over a room change asked for in the same frame, and quitting drops both.
  if (restart_pending_ && !quitting_) {
    do_restart();
  } else if (pending_room_ && !quitting_) {
    const std::string next = *pending_room_;
    // Reset before the new room is entered, so a goto_room() from its handlers is kept for the end
    // of the next frame.
    pending_room_.reset();
    leave_room();
    enter_room(next, false);
  }
  compact();
}

void World::draw() {
  Canvas& canvas = canvas_ ? *canvas_ : null_canvas_;
  canvas.set_alpha(1.0);
  canvas.set_color(kBlack);
  canvas.clear(kBlack);
  auto room = rooms_.find(room_);
  if (room != rooms_.end() && !room->second.background.empty())
    if (const SpriteInfo* bg = assets_->sprite(room->second.background))
      canvas.draw_sprite_stretched(*bg, 0, 0, 0, room_width_, room_height_, 1.0);

  // The order is a snapshot of pointers. They stay valid while handlers run because destroyed
  // objects are not freed before compact(), and an object created while drawing is first drawn in
  // the next frame.
  std::vector<Object*> order;
  for (const auto& o : objects_)
    if (o->alive_ && !o->suspended && o->visible) order.push_back(o.get());
  // Depth 10 is drawn before depth 0 and so lies behind it; the stable sort keeps equal depths in
  // creation order.
  std::stable_sort(order.begin(), order.end(), [](const Object* a, const Object* b) { return a->depth > b->depth; });
  for (Object* o : order)
    if (o->alive_) o->on_draw(canvas);
  canvas.end_frame();
}

// Suspended and invisible objects are written too; only dead ones are left out.
void World::write_watch_lines() {
  if (!trace_ || watch_.empty()) return;
  const bool all = watch_.count("all") != 0;
  for (const auto& o : objects_) {
    if (!o->alive_ || !(all || watch_.count(o->name_))) continue;
    VarList vars;
    o->watch_vars(vars);
    nlohmann::ordered_json jv = nlohmann::ordered_json::object();
    for (const auto& [k, v] : vars) jv[k] = trace_number(v);
    o->watch_other_vars(jv);
    trace({{"ev", "state"},
           {"obj", o->name_},
           {"id", o->id_},
           {"x", trace_number(o->x)},
           {"y", trace_number(o->y)},
           {"xscale", trace_number(o->xscale)},
           {"yscale", trace_number(o->yscale)},
           {"angle", trace_number(o->angle)},
           {"visible", o->visible},
           {"frame", static_cast<int>(o->frame)},
           {"bbox", rect_json(o->bbox())},
           {"vars", jv}});
  }
  if (all || watch_.count("globals")) {
    nlohmann::ordered_json g = {{"ev", "globals"}};
    if (game_state_) game_state_->trace_globals(g);
    trace(std::move(g));
  }
}

// Id, place and suspension are set and the object is listed before on_create(), so that handler
// can already find it through the world. Objects it creates in turn come later in creation order.
void World::adopt(double x, double y, std::unique_ptr<Object> obj) {
  Object* o = obj.get();
  o->world_ = this;
  o->id_ = next_id_++;
  o->x = x;
  o->y = y;
  // Nothing that comes while everything is held gets past the hold.
  o->suspended = suspension_keep_.has_value();
  objects_.push_back(std::move(obj));
  creating_.insert(o->id_);
  o->on_create();
  creating_.erase(o->id_);
  if (trace_) {
    nlohmann::ordered_json line = {{"ev", "create"},   {"obj", o->name_},        {"id", o->id_},
                           {"x", trace_number(o->x)}, {"y", trace_number(o->y)}, {"bbox", rect_json(o->bbox())}};
    o->describe_creation(line);
    trace(std::move(line));
    // An object that removed itself while being created shows its removal
    // after its creation.
    if (!o->alive_) trace({{"ev", "destroy"}, {"obj", o->name_}, {"id", o->id_}});
  }
}

void World::destroy(Object& obj) {
  if (!obj.alive_) return;
  // Cleared before the handler, so a destroy() of the same object from inside on_destroy() returns
  // at once.
  obj.alive_ = false;
  obj.on_destroy();
  // The create line of an object that is destroyed inside its own creation is
  // written by adopt(), together with this removal.
  if (trace_ && obj.id_ >= 0 && creating_.count(obj.id_) == 0)
    trace({{"ev", "destroy"}, {"obj", obj.name_}, {"id", obj.id_}});
}

Object* World::find(int id) const {
  for (const auto& o : objects_)
    if (o->alive_ && o->id_ == id) return o.get();
  return nullptr;
}

std::vector<Object*> World::named(const std::string& name) const {
  std::vector<Object*> out;
  for (const auto& o : objects_)
    if (o->alive_ && o->name_ == name) out.push_back(o.get());
  return out;
}

Object* World::first_named(const std::string& name) const {
  for (const auto& o : objects_)
    if (o->alive_ && o->name_ == name) return o.get();
  return nullptr;
}

// Keeps the id rather than a pointer, so the hold outlasts the kept object. A resume asked for
// earlier in the frame is cancelled.
void World::suspend_all_except(const Object& keep) {
  suspension_keep_ = keep.id_;
  resume_asked_ = false;
  for (auto& o : objects_) o->suspended = o->alive_ && o->id_ != keep.id_;
}

void World::resume_all() {
  if (in_frame_) {
    resume_asked_ = true;
  } else {
    end_suspension();
  }
}

void World::resume_if_asked() {
  if (!resume_asked_) return;
  resume_asked_ = false;
  end_suspension();
}

void World::end_suspension() {
  suspension_keep_.reset();
  for (auto& o : objects_) o->suspended = false;
}

void World::play_sound(const std::string& name, int priority, bool loop) {
  trace({{"ev", "sound"}, {"name", name}, {"prio", priority}, {"loop", loop}});
  audio_->play(name, priority, loop);
}

void World::stop_all_sounds() {
  trace({{"ev", "stop_all"}});
  audio_->stop_all();
}

void World::report_event(const std::string& event, const std::string& params) {
  trace({{"ev", "analytics"}, {"event", event}, {"params", params}});
  if (analytics_) analytics_->report(event, params);
}

void World::open_link(const std::string& url) {
  trace({{"ev", "link"}, {"url", url}});
  if (links_) links_->open(url);
}

void World::debug(const std::string& text) {
  trace({{"ev", "debug"}, {"text", text}});
  if (debug_log_) debug_log_->line(text);
}

// The request goes out before its trace line, because the line carries the id the client returns.
int World::http_get(const std::string& url, size_t max_bytes) {
  const int id = http_->get_text(url, max_bytes);
  trace({{"ev", "http"}, {"id", id}, {"url", url}});
  return id;
}

int World::http_download(const std::string& url, const std::string& file_name, size_t max_bytes) {
  const int id = http_->download(url, file_name, max_bytes);
  trace({{"ev", "http"}, {"id", id}, {"url", url}, {"file", file_name}});
  return id;
}

int World::load_picture(const std::string& file_name, int max_side) {
  if (!storage_->exists(file_name)) return 0;
  return pictures_.add_png(storage_->read(file_name), max_side, decoding_);
}

bool World::picture_decodes(int id) const {
  const Picture* p = pictures_.get(id);
  if (!p) return false;
  if (p->capture || !p->pixels.valid()) return true;
  return p->pixels.get() != nullptr;
}

int World::capture_screen() {
  const int id = pictures_.add_capture(static_cast<int>(room_width_), static_cast<int>(room_height_));
  canvas().capture_screen(*pictures_.get(id));
  return id;
}

// An id not in the bank is ignored, so releasing twice does nothing. The canvas is told first,
// while the bank still has the picture.
void World::release_picture(int id) {
  if (!pictures_.get(id)) return;
  canvas().forget_picture(id);
  pictures_.release(id);
}

// The frame number is put in first so that it leads each line; the other keys keep their order.
void World::trace(nlohmann::ordered_json line) {
  if (!trace_) return;
  nlohmann::ordered_json out = {{"f", frame_}};
  for (auto& [k, v] : line.items()) out[k] = v;
  trace_->write(out);
}

// All room-end handlers run before the first object is destroyed, so each can still find the
// others. Persistent objects get neither call.
void World::leave_room() {
  for (auto& o : objects_)
    if (o->alive_ && !o->persistent) o->on_room_end();
  for (size_t i = 0; i < objects_.size(); ++i) {
    Object* o = objects_[i].get();
    if (o->alive_ && !o->persistent) destroy(*o);
  }
}

// Each placed object finishes on_create() before the next is made, so it cannot see those placed
// after it; on_room_start() runs when all exist, and reaches persistent objects too. An unknown
// name throws before room_ changes.
void World::enter_room(const std::string& name, bool game_start) {
  auto it = rooms_.find(name);
  if (it == rooms_.end()) throw std::runtime_error("no such room: " + name);
  room_ = name;
  trace({{"ev", "room"}, {"name", name}});
  const RoomDef& room = it->second;
  for (const auto& p : room.placements) adopt(p.x, p.y, p.make());
  if (game_start) each_active([](Object& o) { o.on_game_start(); });
  if (room.entry) room.entry(*this);
  each_active([](Object& o) { o.on_room_start(); });
}

// Frees the dead and shifts the rest, so it must not run inside a loop over objects_. The order of
// the survivors is kept, as the stages rely on creation order.
void World::compact() {
  objects_.erase(std::remove_if(objects_.begin(), objects_.end(), [](const auto& o) { return !o->alive_; }),
                 objects_.end());
}

}  // namespace toy
