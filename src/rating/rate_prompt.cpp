#include "rating/rate_prompt.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/shared_flags.h"
#include "engine/canvas.h"
#include "engine/counts.h"
#include "engine/world.h"
#include "phone/draw_rect.h"
#include "phone/main_input.h"

namespace toy {

namespace {

constexpr int kDialogDepth = -600;  // above the screen, below the exit prompt
constexpr const char* kSection = "rate";
constexpr const char* kKey = "rate1";
constexpr int kShowEvery = 3;
constexpr int kNotCounted = -1;  // `rate` before the first entry of a run

// The stored launch count; a missing file or key, or anything that is not a
// whole number, reads as 1. So does -1, which no launch ever writes: held in
// `rate` it would read as "not yet counted", and every later entry of the
// run would count again.
long long read_counter(const World& world) {
  long long count = 1;
  if (const auto whole = world.storage().read_ini_count(kRateCounterFile, kSection, kKey)) {
    count = *whole;
  } else {
    // A whole number written otherwise ("3.0", "+3").
    const auto v = world.storage().read_ini_number(kRateCounterFile, kSection, kKey);
    if (v && *v == std::floor(*v) && std::fabs(*v) <= 1e9) count = static_cast<long long>(*v);
  }
  return count == kNotCounted ? 1 : count;
}

// Also when the arithmetic gate was opened over the dialog: the gate then
// keeps the main screen shut until it goes.
void give_input_back(World& world) {
  set_main_input(world, &SharedFlags::canclick, 1);
  set_main_input(world, &SharedFlags::canclick1, 1);
}

void mark_answered(World& world) { world.storage().write(kRateAnsweredFile, "+"); }

template <class... Parts>
void destroy_all(World& world) {
  (..., [&] {
    for (Object* o : world.all_of<Parts>()) o->destroy();
  }());
}

// Removes the dialog and its three buttons, and gives the screen its input back.
void close_prompt(World& world) {
  destroy_all<RateDialog, RateYes, RateNo, CloseRate>(world);
  give_input_back(world);
}

}  // namespace

void run_rating_check(World& world) {
  SharedFlags& f = shared_flags(world);
  if (f.rate != kNotCounted) return;
  const long long count = read_counter(world);
  // The shared counter only has to tell 3 from every other count.
  f.rate = static_cast<int>(std::clamp<long long>(count, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
  if (f.rate == kShowEvery) {
    if (world.storage().exists(kRateAnsweredFile)) return;  // answered: the count stays
    f.canclick = 0;
    f.canclick1 = 0;
    world.create<RateDialog>(300, 500);
    world.create<RateYes>(189, 609);
    world.create<RateNo>(410, 609);
    f.rate = 0;
    world.storage().remove(kRateCounterFile);
    return;
  }
  world.storage().write_ini_count(kRateCounterFile, kSection, kKey, count_plus(count, 1));
}

RateDialog::RateDialog() : Object(kName) { depth = kDialogDepth; }

void RateDialog::on_draw(Canvas& canvas) {
  // The screen behind is dimmed, so the question stands out.
  draw_rect(canvas, world(), true);
  Object::on_draw(canvas);
}

void RateDialog::on_create() {
  set_sprite("spr_rate");
  const Rect r = bbox();
  world().create<CloseRate>(r.right - 25, r.top + 15);
}

void RateDialog::on_global_press() {
  const TouchPoint& t = world().input().touch(Input::kPrimary);
  if (bbox().contains(t.x, t.y)) return;
  // Beside the dialog: the prompt closes on the next frame, quietly.
  if (auto* close = world().first<CloseRate>()) close->close_next_frame();
}

void RateDialog::on_destroy() { give_input_back(world()); }

RateYes::RateYes() : PressButton("yes", "spr_yes") { depth = kDialogDepth - 1; }

void RateYes::action() {
  world().open_link(kGameStorePage);
  mark_answered(world());
  close_prompt(world());
}

RateNo::RateNo() : PressButton("no", "spr_no") { depth = kDialogDepth - 1; }

void RateNo::on_tap() {
  PressButton::on_tap();
  // Declining counts at the tap, before the press has finished.
  mark_answered(world());
}

void RateNo::on_key_pressed(int code) {
  if (code == kKeyBack) arm_timer(kActionTimer, kBackKeyDelay);
}

void RateNo::action() { close_prompt(world()); }

CloseRate::CloseRate() : PressButton("close_rate", "spr_close_rate") { depth = -999; }

void CloseRate::action() { close_prompt(world()); }

}  // namespace toy
