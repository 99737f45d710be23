#pragma once
// A canvas that writes down what a frame draws and hands it on to the real
// canvas only when that is worth it. Drawing handlers run every frame (some
// count frames there), but a frame that looks exactly like the one the
// screen already shows costs no rendering and no presenting.
//
// Two ways of handing on:
//   present_changes  (a window) every frame whose list differs from the one
//                    shown is drawn and presented at once, or, paced, with
//                    the next picture the pace allows;
//   on_request       (screenshots) nothing is drawn until draw_now() or a
//                    screen capture asks for the picture.
// Either way a screen capture sees the last complete frame, as it would if
// every frame were drawn.
//
// A window whose canvas keeps the frame it showed can be drawn again in
// part (draw_changes_only): only inside the rectangles where the new list
// differs from the shown one (changed_areas.h), each from the clear up,
// with the commands that reach into it. Where the changes cover much of
// the room, or cannot be bounded, the frame is drawn whole, straight to
// the screen. Changes that lie wholly outside the room shown are not drawn.
// A window may keep its frame only while the screen's motion lasts (a
// call: expect_lasting_motion) and as long as it is used after: the kept frame is as large as the window, and a child's taps and
// the book's slides cost little more drawn whole.
// Whole or in part, a command that later ones paint over, fully opaque,
// wherever it would show is left out (hidden_commands.h), and a background
// is drawn only around what hides it, where the canvas can clip.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/canvas.h"
#include "engine/draw_bounds.h"
#include "engine/draw_list.h"
#include "engine/hidden_commands.h"

namespace toy {

class RecordingCanvas : public Canvas {
 public:
  // Frames a screen stays unchanged, shown straight, before its frame is
  // drawn into the kept one.
  static constexpr int kStillBeforeKeeping = 2;
  // Frames a kept frame is kept unused, with Keeping::while_motion_lasts,
  // after the last frame of lasting motion or drawn in part: the next
  // screen's motion, a few seconds on, finds it there.
  static constexpr int kFramesKeptUnused = 120;

  enum class Mode { present_changes, on_request };
  using PictureLookup = std::function<const Picture*(int)>;

  RecordingCanvas(Canvas& target, Mode mode, PictureLookup pictures)
      : target_(target), mode_(mode), pictures_(std::move(pictures)) {}

  void clear(Color c) override;
  void draw_sprite(const SpriteInfo& sprite, int frame, double x, double y, double xscale, double yscale,
                   double angle, double alpha) override;
  void draw_sprite_stretched(const SpriteInfo& sprite, int frame, double x, double y, double w, double h,
                             double alpha) override;
  void fill_rect(double left, double top, double right, double bottom) override;
  void draw_text(const std::string& font, const std::string& text, double x, double y, double xscale,
                 double yscale) override;
  // Asked while drawing, so it cannot wait: the real canvas answers.
  double text_width(const std::string& font, const std::string& text) override;
  void draw_picture_stretched(const Picture& picture, double x, double y, double w, double h,
                              double alpha) override;
  void capture_screen(const Picture& picture) override;
  void forget_picture(int id) override;
  void end_frame() override;

  // What the screen shows may be gone (exposed, resized, a lost device):
  // the next frame is drawn and presented whatever it holds.
  void redraw() { target_valid_ = false; }
  // A screen whose motion is a gentle loop needs fewer pictures than
  // frames: a window then shows at most one picture every `frames` frames
  // (1, as at first: every change at once). A change held back is shown
  // with the next picture the pace allows, so the last frame always
  // reaches the screen; a lost picture is drawn again at once.
  void set_pace(int frames) { pace_ = frames < 1 ? 1 : frames; }
  // The screen's motion now will last (see Keeping): called each frame.
  void expect_lasting_motion() { frames_unused_ = 0; }
  // Makes the real canvas show the last complete frame, if it does not yet.
  void draw_now();
  // The part of the room the real canvas shows: a frame whose changes all
  // lie outside it (an animal sliding in from beyond the edge) looks like
  // the one shown, and is neither drawn nor presented.
  void shows_only(const Rect& room) { room_ = room; }
  // Frames are drawn again only where they changed, on a real canvas that
  // keeps its frames, within `room` (what the canvas shows of the room):
  // always, or only from expect_lasting_motion() on until kFramesKeptUnused
  // frames have gone by without it or a frame drawn in part, the kept frame
  // let go of in between.
  enum class Keeping { always, while_motion_lasts };
  void draw_changes_only(const Rect& room, Keeping keeping = Keeping::always) {
    in_part_ = true;
    keeping_ = keeping;
    shows_only(room);
  }

  const DrawList& last_frame() const { return last_; }
  // How many frames were handed on and presented (present_changes mode).
  long presents() const { return presents_; }
  // How many times the real canvas drew, presented or not: a frame drawn
  // whole into the kept frame is shown with the next, and a still screen's
  // frame is drawn into the kept one once.
  long drawings() const { return drawings_; }
  // How many of the frames handed on were drawn in part.
  long drawn_in_part() const { return drawn_in_part_; }
  // How many commands were left out of the frames drawn, painted over by
  // later ones where they would have shown.
  long hidden_commands() const { return hidden_commands_; }
  // How many commands of frames drawn whole were drawn only around what
  // hid them in good part (HiddenCommands::pieces_to_draw).
  long drawn_in_pieces() const { return drawn_in_pieces_; }

 private:
  DrawCommand pen(DrawCommand::Kind kind) const;
  // The pen and the place: x, y and the two numbers a command keeps beside
  // them (scales, a size or the far corner).
  DrawCommand placed(DrawCommand::Kind kind, double x, double y, double a, double b) const;
  bool target_current() const { return target_valid_ && shown_ == last_; }
  // Where last_ may differ from shown_ (changed_areas()); nullopt when that
  // is not known: nothing shown yet, no room set, or a change unbounded.
  using Changes = std::optional<std::vector<Rect>>;
  Changes changes_since_shown();
  // Whether last_ begins by clearing the screen.
  bool starts_with_clear() const;
  // Those changes, within the room, when they are small enough to be drawn
  // in part; nullopt when the frame is to be drawn whole.
  std::optional<std::vector<Rect>> changed_parts(const Changes& changed);
  // Draws last_ if the real canvas does not hold it; true when it went into
  // an out-of-date kept frame, to be shown with the next frame.
  bool draw_changes(const Changes& changed);
  // A screen that has not changed for a few frames, shown straight: its
  // frame is drawn into the kept one, so that the next change can be drawn
  // in part at once.
  void keep_frame_while_still();
  // Whether frames may be drawn into the kept one now.
  bool keeping_now() const;
  // Lets the real canvas free its kept frame once it is not to be kept.
  void let_go_when_not_keeping();
  void present();
  // Whether those changes all lie outside the room shown.
  bool out_of_sight(const Changes& changed) const;
  // Draws last_ again inside those parts only.
  void draw_parts(const std::vector<Rect>& parts);
  // Draws last_ whole, but for what later commands paint over.
  void draw_whole();
  // Draws last_'s command `index` only around the later cover that hides
  // most of it within `area`, where it is opaque all over and the canvas
  // clips exactly; false when it is to be drawn as it is.
  bool drew_in_pieces(const HiddenCommands& hidden, size_t index, const std::optional<Rect>& reach,
                      const Rect& area);
  // Where each command of last_ may paint (nullopt: anywhere), grown
  // against rounding.
  std::vector<std::optional<Rect>> reach_of_last();
  // Which of last_'s commands later ones paint over, as the real canvas
  // knows its pictures.
  HiddenCommands hidden_in_last();
  // The real canvas's sizes of texts, in the commands' pens.
  TextSize target_text_sizes();

  Canvas& target_;
  Mode mode_;
  PictureLookup pictures_;
  DrawList building_;  // the frame being drawn
  DrawList last_;      // the last complete frame
  DrawList shown_;     // what the real canvas holds, when target_valid_
  bool target_valid_ = false;
  long presents_ = 0;
  long drawings_ = 0;
  int pace_ = 1;
  int frames_since_present_ = 0;
  int still_frames_ = 0;  // frames in a row whose list was the one before's
  bool unshown_ = false;  // the real canvas holds a frame not presented yet
  bool in_part_ = false;
  Keeping keeping_ = Keeping::always;
  int frames_unused_ = kFramesKeptUnused + 1;  // none kept yet
  bool may_hold_kept_ = false;  // the real canvas may hold a kept frame
  std::optional<Rect> room_;
  long drawn_in_part_ = 0;
  long hidden_commands_ = 0;
  long drawn_in_pieces_ = 0;
};

}  // namespace toy
