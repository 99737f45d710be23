#include "engine/recording_canvas.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "engine/changed_areas.h"
#include "engine/hidden_commands.h"

namespace toy {

namespace {

// Changes over more of the room than this are drawn whole: drawing the
// parts would cost about as much, and each part draws what reaches into it.
constexpr double kLargestPart = 0.6;
// Room units a command's rectangle is grown by before it is tested against
// an area, against rounding in the two.
constexpr double kReach = 1.0;

}  // namespace

DrawCommand RecordingCanvas::pen(DrawCommand::Kind kind) const {
  // Only the parts of the pen that a command uses are written down, so that
  // a pen left otherwise by the last frame does not make an unchanged frame
  // look changed.
  DrawCommand c;
  c.kind = kind;
  switch (kind) {
    case DrawCommand::Kind::rect:
    case DrawCommand::Kind::text:
      c.pen_color = color();
      c.pen_alpha = alpha();
      break;
    case DrawCommand::Kind::sprite:
      c.pen_alpha = alpha();
      break;
    case DrawCommand::Kind::clear:
    case DrawCommand::Kind::sprite_stretched:
    case DrawCommand::Kind::picture:
      break;
  }
  return c;
}

DrawCommand RecordingCanvas::placed(DrawCommand::Kind kind, double x, double y, double a, double b) const {
  DrawCommand c = pen(kind);
  c.x = x;
  c.y = y;
  c.a = a;
  c.b = b;
  return c;
}

void RecordingCanvas::clear(Color fill) {
  DrawCommand c = pen(DrawCommand::Kind::clear);
  c.fill = fill;
  building_.add(std::move(c));
}

void RecordingCanvas::draw_sprite(const SpriteInfo& sprite, int frame, double x, double y, double xscale,
                                  double yscale, double angle, double alpha) {
  DrawCommand c = placed(DrawCommand::Kind::sprite, x, y, xscale, yscale);
  c.sprite = &sprite;
  c.frame = frame;
  c.angle = angle;
  c.alpha = alpha;
  building_.add(std::move(c));
}

void RecordingCanvas::draw_sprite_stretched(const SpriteInfo& sprite, int frame, double x, double y, double w,
                                            double h, double alpha) {
  DrawCommand c = placed(DrawCommand::Kind::sprite_stretched, x, y, w, h);
  c.sprite = &sprite;
  c.frame = frame;
  c.alpha = alpha;
  building_.add(std::move(c));
}

void RecordingCanvas::fill_rect(double left, double top, double right, double bottom) {
  building_.add(placed(DrawCommand::Kind::rect, left, top, right, bottom));
}

void RecordingCanvas::draw_text(const std::string& font, const std::string& text, double x, double y,
                                double xscale, double yscale) {
  DrawCommand c = placed(DrawCommand::Kind::text, x, y, xscale, yscale);
  c.font = font;
  c.text = text;
  building_.add(std::move(c));
}

double RecordingCanvas::text_width(const std::string& font, const std::string& text) {
  target_.set_color(color());
  target_.set_alpha(alpha());
  return target_.text_width(font, text);
}

void RecordingCanvas::draw_picture_stretched(const Picture& picture, double x, double y, double w, double h,
                                             double alpha) {
  DrawCommand c = placed(DrawCommand::Kind::picture, x, y, w, h);
  c.picture = picture.id;
  c.alpha = alpha;
  building_.add(std::move(c));
}

void RecordingCanvas::draw_now() {
  if (!target_current()) draw_changes(changes_since_shown());
}

bool RecordingCanvas::draw_changes(const Changes& changed) {
  if (target_current()) return false;
  const std::optional<std::vector<Rect>> parts = changed_parts(changed);
  // A frame that changed in large part is drawn whole, straight to the
  // screen; one that changed a little, in part, into the frame the canvas
  // keeps. When the kept frame is out of date (the frame before went
  // straight to the screen), the frame is drawn whole into it and shown
  // with the next: drawing it whole and copying it too in one frame would
  // cost more than either.
  const bool was_kept = target_.keeps_frame();
  target_.begin_drawing(parts.has_value());
  if (parts && was_kept) {
    draw_parts(*parts);
    ++drawn_in_part_;
    frames_unused_ = 0;
  } else {
    draw_whole();
  }
  target_.end_drawing();
  const bool held = parts && !was_kept && target_.keeps_frame();
  if (held) target_.finish_drawing();
  unshown_ = unshown_ || held;
  shown_ = last_;
  target_valid_ = true;
  ++drawings_;
  return held;
}

bool RecordingCanvas::keeping_now() const {
  return in_part_ && (keeping_ == Keeping::always || frames_unused_ <= kFramesKeptUnused);
}

void RecordingCanvas::let_go_when_not_keeping() {
  if (keeping_now()) {
    may_hold_kept_ = true;
    return;
  }
  // A frame held in the kept one is shown first.
  if (!may_hold_kept_ || unshown_) return;
  target_.let_go_of_kept_frame();
  may_hold_kept_ = false;
}

void RecordingCanvas::keep_frame_while_still() {
  // The first change after a frame that went straight to the screen would
  // otherwise have to wait a frame for the kept one.
  if (!keeping_now() || !target_valid_ || target_.keeps_frame() || unshown_ || still_frames_ != kStillBeforeKeeping ||
      !starts_with_clear())
    return;
  target_.begin_drawing(true);
  draw_whole();
  target_.end_drawing();
  target_.finish_drawing();
  ++drawings_;
}

void RecordingCanvas::present() {
  target_.end_frame();
  ++presents_;
  frames_since_present_ = 0;
  unshown_ = false;
}

TextSize RecordingCanvas::target_text_sizes() {
  return [this](const DrawCommand& c, double& w, double& h) {
    target_.set_color(c.pen_color);
    target_.set_alpha(c.pen_alpha);
    return target_.text_size(c.font, c.text, w, h);
  };
}

bool RecordingCanvas::starts_with_clear() const {
  const std::vector<DrawCommand>& commands = last_.commands();
  return !commands.empty() && commands.front().kind == DrawCommand::Kind::clear;
}

RecordingCanvas::Changes RecordingCanvas::changes_since_shown() {
  if (!room_ || !target_valid_) return std::nullopt;
  return changed_areas(shown_, last_, target_text_sizes());
}

std::optional<std::vector<Rect>> RecordingCanvas::changed_parts(const Changes& changed) {
  // Each part is drawn from the clear up, so that nothing of what the
  // part showed before shows through.
  if (!keeping_now() || !changed || !starts_with_clear()) return std::nullopt;
  std::vector<Rect> parts;
  double covered = 0;
  for (const Rect& r : *changed) {
    const Rect part = intersected(r, *room_);
    if (area_of(part) <= 0) continue;
    parts.push_back(part);
    covered += area_of(part);
  }
  if (covered > kLargestPart * area_of(*room_)) return std::nullopt;
  return parts;
}

bool RecordingCanvas::out_of_sight(const Changes& changed) const {
  // No area found is no proof of a change out of sight: such a frame is
  // drawn, as any other (in the page every change came out so).
  if (!changed || changed->empty()) return false;
  // A change at the very edge may still reach a pixel inside.
  const Rect seen = grown(*room_, kReach);
  return std::none_of(changed->begin(), changed->end(),
                      [&](const Rect& r) { return area_of(intersected(r, seen)) > 0; });
}

std::vector<std::optional<Rect>> RecordingCanvas::reach_of_last() {
  const TextSize measure = target_text_sizes();
  std::vector<std::optional<Rect>> reach;
  reach.reserve(last_.commands().size());
  for (const DrawCommand& c : last_.commands()) {
    std::optional<Rect> r = command_bounds(c, measure);
    if (r) r = grown(*r, kReach);
    reach.push_back(r);
  }
  return reach;
}

HiddenCommands RecordingCanvas::hidden_in_last() {
  return HiddenCommands(
      last_.commands(), [this](const SpriteInfo& sprite, int frame) { return target_.opaque_parts(sprite, frame); },
      kReach);
}

void RecordingCanvas::draw_whole() {
  // Without the room shown, what a command paints over cannot be told
  // from what lies beyond the edges.
  if (!room_) {
    last_.replay(target_, pictures_);
    return;
  }
  const std::vector<DrawCommand>& commands = last_.commands();
  const std::vector<std::optional<Rect>> reach = reach_of_last();
  const HiddenCommands hidden = hidden_in_last();
  for (size_t i = 0; i < commands.size(); ++i) {
    if (hidden.hidden(i, reach[i], *room_)) {
      ++hidden_commands_;
      continue;
    }
    if (!drew_in_pieces(hidden, i, reach[i], *room_)) DrawList::replay_one(commands[i], target_, pictures_);
  }
}

bool RecordingCanvas::drew_in_pieces(const HiddenCommands& hidden, size_t index, const std::optional<Rect>& reach,
                                     const Rect& area) {
  const std::vector<Rect> pieces = hidden.pieces_to_draw(index, reach, area);
  if (pieces.empty() || !target_.begin_clip(pieces.front())) return false;
  const DrawCommand& command = last_.commands()[index];
  // (A piece the canvas finds empty, rounded to its pixels, is not drawn.)
  for (size_t k = 0; k < pieces.size(); ++k) {
    if (k > 0 && !target_.begin_clip(pieces[k])) continue;
    DrawList::replay_one(command, target_, pictures_);
    target_.end_clip();
  }
  ++drawn_in_pieces_;
  return true;
}

void RecordingCanvas::draw_parts(const std::vector<Rect>& parts) {
  const std::vector<DrawCommand>& commands = last_.commands();
  const std::vector<std::optional<Rect>> reach = reach_of_last();
  const HiddenCommands hidden = hidden_in_last();
  for (const Rect& part : parts) {
    // What the canvas repaints: the part rounded out to its pixels.
    const std::optional<Rect> repainted = target_.begin_area(part);
    if (!repainted) continue;
    for (size_t i = 0; i < commands.size(); ++i) {
      if (reach[i] && !overlaps(*reach[i], *repainted)) continue;
      // A clear (or a text of unknown size) reaches all of the part: it is
      // left out where a background opaque all over covers the part.
      if (hidden.hidden(i, reach[i].value_or(*repainted), *repainted)) {
        ++hidden_commands_;
        continue;
      }
      // A background under the caller's pulse, say, is drawn only around
      // the caller.
      if (!drew_in_pieces(hidden, i, reach[i], *repainted)) DrawList::replay_one(commands[i], target_, pictures_);
    }
    target_.end_area();
  }
}

void RecordingCanvas::capture_screen(const Picture& picture) {
  // A window's back buffer holds nothing to rely on once it was presented,
  // so the last frame is drawn into it again (not presented) to be read.
  if (mode_ == Mode::present_changes) target_valid_ = false;
  draw_now();
  target_.capture_screen(picture);
}

void RecordingCanvas::forget_picture(int id) {
  // A frame not drawn yet that shows the picture is drawn while it can be,
  // so that a later capture still finds it on the screen.
  if (last_.references_picture(id)) draw_now();
  target_.forget_picture(id);
}

void RecordingCanvas::end_frame() {
  still_frames_ = building_ == last_ ? still_frames_ + 1 : 0;
  std::swap(last_, building_);
  building_.clear_all();
  if (mode_ != Mode::present_changes) return;
  if (frames_unused_ <= kFramesKeptUnused) ++frames_unused_;
  let_go_when_not_keeping();
  if (frames_since_present_ < pace_) ++frames_since_present_;
  const bool current = target_current();
  const Changes changed = current ? std::nullopt : changes_since_shown();
  if (current || out_of_sight(changed)) {
    shown_ = last_;  // the screen shows it already, or will with the kept frame
    if (unshown_ && frames_since_present_ >= pace_) {
      present();
    } else {
      keep_frame_while_still();
    }
    return;
  }
  if (target_valid_ && frames_since_present_ < pace_) return;  // held back by the pace
  if (!draw_changes(changed)) present();
}

}  // namespace toy
