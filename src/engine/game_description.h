#pragma once
// What a driver needs to know of the game it runs, handed in by the program.
// A driver (the window, the headless runner, a port's own) builds the world
// and its services; the game says, through this, how to put itself on that
// world. So the platform's code never names a room, an object or a picture
// of the game, and a new game or a new port meets the other only here.
#include <functional>
#include <string>
#include <vector>

namespace toy {

class World;

// A sprite a window should hold ready, and the largest scale it will be
// drawn at while held there: its pictures need hold no more pixels.
struct HeldPicture {
  std::string sprite;
  double largest_scale = 1.0;
  bool operator==(const HeldPicture&) const = default;
};

struct GameDescription {
  // Defines the game's rooms on a fresh world.
  std::function<void(World&)> install_rooms;
  // Starts the game on a world whose rooms are installed: makes what lives
  // across rooms and enters the first room.
  std::function<void(World&)> start;
  // Sprites that the screen as it is now shows or will show within a few
  // frames (a screen just entered has drawn nothing yet), then those that
  // one tap or a timer can bring up next, likeliest first.
  // A window holds their pictures ready, decoded in the background and
  // made into textures a few a frame, so that no frame waits for one; and
  // lets go of every other picture the screen no longer shows, so that
  // memory holds only what is on the screen or may come next. Unset: none.
  std::function<std::vector<HeldPicture>(World&)> pictures_to_hold_ready;
  // Sounds that the screen as it is now may start within a few seconds (a
  // call's tone and the animal's voice, the incoming call's ring). A window
  // decodes them ahead, off the frame loop, so that the frame that starts
  // one does not wait for its decoding. Unset: none; every sound is read
  // when first played.
  std::function<std::vector<std::string>(World&)> sounds_to_hold_ready;
  // How many frames one picture of a window may stand for on the screen as
  // it is now (RecordingCanvas::set_pace); unset: 1, every change drawn.
  std::function<int(World&)> frames_per_picture;
  // Whether the screen's motion now lasts, seconds on end, in small
  // changes (a call): a window then keeps its frame to draw the changes in
  // part, and lets go of it a few seconds after (RecordingCanvas::Keeping).
  // Unset: a window keeps its frame always.
  std::function<bool(World&)> motion_lasts;
  // The window's title and the sprite of its icon ("" for none).
  std::string title;
  std::string icon_sprite;
};

}  // namespace toy
