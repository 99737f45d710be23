#pragma once
// What the game asks of sound: start a sound once or looped with a priority,
// and stop every sound. When channels run out, a sound of higher priority may
// cut one of lower priority.
#include <string>

namespace toy {

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual void play(const std::string& name, int priority, bool loop) = 0;
  virtual void stop_all() = 0;
};

class SilentAudio : public AudioBackend {
 public:
  void play(const std::string&, int, bool) override {}
  void stop_all() override {}
};

}  // namespace toy
