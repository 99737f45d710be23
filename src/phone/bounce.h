#pragma once
// The bounce: the quick shrink-and-spring-back of a key or main-screen button
// when it is pressed. The carrier calls step() once per frame, after its own
// tap detection, and start() to begin a bounce.
namespace toy {

class Object;

struct Bounce {
  int clicking = 0;  // 0 idle, 1 shrinking, 2 growing back

  void start() { clicking = 1; }
  // One frame of the bounce on the carrier's scale. Returns true in the frame
  // the shrink ends (the bottom), where a key arms its action.
  bool step(Object& carrier);
};

}  // namespace toy
