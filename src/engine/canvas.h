#pragma once
// The drawing interface game objects draw through. It keeps a drawing colour
// and opacity like a pen, which fills and text use.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/asset_catalog.h"
#include "engine/pictures.h"

namespace toy {

struct Color {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
  bool operator==(const Color&) const = default;
};

inline constexpr Color kBlack{0, 0, 0};
inline constexpr Color kWhite{255, 255, 255};

// Up to two rectangles of a picture that are fully opaque: a card with
// rounded corners is opaque across its whole width in one and over its
// whole height in the other.
struct OpaqueParts {
  std::array<Rect, 2> rects{};
  int count = 0;

  void add(const Rect& r) {
    if (count < int(rects.size())) rects[size_t(count++)] = r;
  }
};

class Canvas {
 public:
  virtual ~Canvas() = default;

  void set_alpha(double alpha) { alpha_ = alpha; }
  double alpha() const { return alpha_; }
  void set_color(Color c) { color_ = c; }
  Color color() const { return color_; }

  virtual void clear(Color c) = 0;
  // The sprite's origin point lands on (x, y); scale and turn are about it.
  virtual void draw_sprite(const SpriteInfo& sprite, int frame, double x, double y, double xscale, double yscale,
                           double angle, double alpha) = 0;
  // Stretched so that its top-left corner lands on (x, y).
  virtual void draw_sprite_stretched(const SpriteInfo& sprite, int frame, double x, double y, double w, double h,
                                     double alpha) = 0;
  // Filled with the drawing colour at the drawing opacity.
  virtual void fill_rect(double left, double top, double right, double bottom) = 0;
  // Centred horizontally and vertically on (x, y), in the drawing colour.
  virtual void draw_text(const std::string& font, const std::string& text, double x, double y, double xscale,
                         double yscale) = 0;
  // Width of the text at scale 1.
  virtual double text_width(const std::string& font, const std::string& text) = 0;

  // Run-time pictures (see pictures.h), stretched so that the top-left
  // corner lands on (x, y).
  virtual void draw_picture_stretched(const Picture& /*picture*/, double /*x*/, double /*y*/, double /*w*/,
                                      double /*h*/, double /*alpha*/) {}
  // Keeps what the screen shows now as the content of `picture`.
  virtual void capture_screen(const Picture& /*picture*/) {}
  // The picture is gone; whatever was made to draw it can go too.
  virtual void forget_picture(int /*id*/) {}
  // A frame is drawn (again) between these two. A canvas that keeps its
  // frames draws into the kept one when `to_keep`, so that the next can be
  // drawn in part (and end_frame() shows it); otherwise straight to the
  // screen, and the kept frame is out of date.
  virtual void begin_drawing(bool /*to_keep*/) {}
  virtual void end_drawing() {}
  // A frame drawn into the kept one ahead of being shown is drawn now, in
  // this frame's time: a renderer may otherwise put it off until the kept
  // frame is next copied, and the next frame would pay for both.
  virtual void finish_drawing() {}
  // The frame's drawing is complete: a window shows it now.
  virtual void end_frame() {}

  // Drawing a frame again in part. A canvas that keeps the frame it showed
  // last, pixel for pixel, can be drawn again only where the new frame
  // differs: between begin_area() and end_area() it paints nothing outside
  // `area` of the room rounded out to whole pixels of what it draws on,
  // and a clear fills only that. begin_area() tells the part of the room
  // it repaints, nullopt when the area shows nothing there.
  virtual bool keeps_frame() const { return false; }
  // The kept frame is not needed for a while: a canvas frees it (a window
  // keeps one as large as itself) and keeps one again when next asked to.
  virtual void let_go_of_kept_frame() {}
  virtual std::optional<Rect> begin_area(const Rect& /*area*/) { return std::nullopt; }
  virtual void end_area() {}
  // Between begin_clip() and end_clip() the canvas paints nothing outside
  // `area` of the room rounded out to whole pixels, and what it paints
  // inside comes out exactly as without the clip; within an area, inside
  // that too. False where it cannot clip so: it then clips nothing.
  virtual bool begin_clip(const Rect& /*area*/) { return false; }
  virtual void end_clip() {}
  // The size a text is drawn at, in room units at scale 1, in the drawing
  // colour; false when that is not known.
  virtual bool text_size(const std::string& /*font*/, const std::string& /*text*/, double& /*w*/,
                         double& /*h*/) {
    return false;
  }
  // The parts of a sprite's frame that are fully opaque wherever it is
  // drawn unturned at full opacity, in room units at scale 1 from the
  // picture's top-left corner (within 0..width, 0..height); none when that
  // is not known. What a later command paints over with them need not be
  // drawn at all.
  virtual OpaqueParts opaque_parts(const SpriteInfo& /*sprite*/, int /*frame*/) { return {}; }

 private:
  double alpha_ = 1.0;
  Color color_ = kBlack;
};

// Draws nothing; used when no picture of the frames is wanted. Drawing
// handlers still run, since some of them keep state.
class NullCanvas : public Canvas {
 public:
  void clear(Color) override {}
  void draw_sprite(const SpriteInfo&, int, double, double, double, double, double, double) override {}
  void draw_sprite_stretched(const SpriteInfo&, int, double, double, double, double, double) override {}
  void fill_rect(double, double, double, double) override {}
  void draw_text(const std::string&, const std::string&, double, double, double, double) override {}
  double text_width(const std::string&, const std::string& text) override { return 20.0 * double(text.size()); }
};

}  // namespace toy
