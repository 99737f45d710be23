#include "grownups/checker.h"

#include <string>

#include <nlohmann/json.hpp>

#include "common/shared_flags.h"
#include "engine/canvas.h"
#include "engine/world.h"
#include "grownups/answers.h"
#include "grownups/slide_latch.h"
#include "phone/draw_rect.h"
#include "phone/exit_prompt.h"

namespace toy {

namespace {

// Box i: top-left (panel x + 17 + 69 i, panel y + 110), 59 wide and high.
constexpr double kBoxLeft = 47 - 30;
constexpr double kBoxTop = 140 - 30;
constexpr double kBoxPitch = 69;
// Label i: centred on (panel x + 42 + 70.6 i, panel y + 136).
constexpr double kLabelLeft = 42;
constexpr double kLabelTop = 136;
constexpr double kLabelPitch = 70.6;
constexpr double kLabelScale = 0.5;
constexpr double kQuestionTop = 55;
constexpr double kQuestionMaxShare = 0.7;  // of the panel's width
constexpr const char* kFont = "font0";
constexpr const char* kEvent = "Panel";

// Written without spaces, exactly: {"captcha":"<value>"}.
std::string captcha_params(const char* value) { return std::string(R"({"captcha":")") + value + R"("})"; }

}  // namespace

Checker::Checker(int target_id) : Object(kName), target_id_(target_id) {}

void Checker::on_create() {
  World& w = world();
  input_.take(shared_flags(w));
  // The gate takes the screen from an exit prompt that came up in this
  // frame (the latch was pressed before the prompt could swallow the
  // press): the prompt would keep every tap from the gate for a second.
  dismiss_exit_prompt(w);
  w.report_event(kEvent, captcha_params("open"));
  depth = -999;
  capcha_ = false;
  ist_ = kNoTarget;

  Random& random = w.random();
  random.reseed_from_clock();
  a_ = random.below_or_equal(kMaxAddend);
  b_ = random.below_or_equal(kMaxAddend);
  c_ = a_ + b_;
  arm_timer(kGuardTimer, kGuardFrames);
  d_ = build_answers(c_, random);

  // Centred on the screen whatever the creation point.
  if (const SpriteInfo* panel = w.assets().sprite("spr_panel")) {
    panel_w_ = panel->width;
    panel_h_ = panel->height;
  }
  panel_x_ = (w.room_width() - panel_w_) / 2;
  panel_y_ = (w.room_height() - panel_h_) / 2;
  for (size_t i = 0; i < but_.size(); ++i)
    but_[i] = Vec2{panel_x_ + kBoxLeft + kBoxPitch * double(i), panel_y_ + kBoxTop};
  ist_ = target_id_;
}

void Checker::on_timer(int slot) {
  if (slot == kGuardTimer) {
    // From now on taps count; the press that opened the gate never does.
    input_.let_taps_in(shared_flags(world()));
  } else if (slot == kCloseTimer) {
    input_.give_back(shared_flags(world()));
    destroy();
  }
}

void Checker::on_key_pressed(int code) {
  if (code == kKeyBack) arm_timer(kCloseTimer, kCloseAfterBack);
}

void Checker::on_global_press() {
  if (shared_flags(world()).canclick1 == 0) return;
  const TouchPoint& t = world().input().touch(Input::kPrimary);
  for (size_t i = 0; i < but_.size(); ++i) {
    const Vec2& box = but_[i];
    // Edges belong to no box.
    if (box.x < t.x && t.x < box.x + kBoxSize && box.y < t.y && t.y < box.y + kBoxSize) answer(int(i));
  }
  // A miss on the panel, outline included, leaves the gate up.
  if (!capcha_ && panel().contains(t.x, t.y)) return;
  arm_timer(kCloseTimer, kCloseAfterTap);
}

void Checker::answer(int position) {
  World& w = world();
  w.play_sound("snd_click", 0, false);
  capcha_ = true;
  if (d_[size_t(position)] != c_) {
    w.report_event(kEvent, captcha_params("fail"));
    return;
  }
  w.report_event(kEvent, captcha_params("seccess"));
  if (auto* latch = dynamic_cast<SlideLatch*>(w.find(ist_))) latch->open();
}

void Checker::on_room_end() {
  // The book, if it was open, ends with the screen too.
  SharedFlags& f = shared_flags(world());
  f.canclick = 1;
  f.canclick1 = 1;
}

void Checker::on_draw(Canvas& canvas) {
  World& w = world();
  draw_rect(canvas, w, true);
  if (const SpriteInfo* panel = w.assets().sprite("spr_panel"))
    canvas.draw_sprite_stretched(*panel, 0, panel_x_, panel_y_, panel_w_, panel_h_, 1.0);

  canvas.set_color(kBlack);
  const std::string question = std::to_string(a_) + "+" + std::to_string(b_) + "= ?";
  const double width = canvas.text_width(kFont, question);
  const double room = kQuestionMaxShare * panel_w_;
  const double scale = width > room ? room / width : 1.0;
  canvas.draw_text(kFont, question, panel_x_ + panel_w_ / 2, panel_y_ + kQuestionTop, scale, scale);
  for (size_t i = 0; i < d_.size(); ++i)
    canvas.draw_text(kFont, std::to_string(d_[i]), panel_x_ + kLabelLeft + kLabelPitch * double(i),
                     panel_y_ + kLabelTop, kLabelScale, kLabelScale);
}

void Checker::watch_vars(VarList& out) const {
  out.emplace_back("a", a_);
  out.emplace_back("b", b_);
  out.emplace_back("c", c_);
  out.emplace_back("capcha", capcha_ ? 1 : 0);
  out.emplace_back("ist", ist_);
}

void Checker::watch_other_vars(nlohmann::ordered_json& vars) const { vars["d"] = d_; }

void Checker::describe_creation(nlohmann::ordered_json& out) const {
  out["panel"] = {trace_number(panel_x_), trace_number(panel_y_), trace_number(panel_w_), trace_number(panel_h_)};
  nlohmann::ordered_json boxes = nlohmann::ordered_json::array();
  for (const Vec2& box : but_) boxes.push_back({trace_number(box.x), trace_number(box.y)});
  out["boxes"] = boxes;
  out["a"] = a_;
  out["b"] = b_;
  out["c"] = c_;
  out["d"] = d_;
}

}  // namespace toy
