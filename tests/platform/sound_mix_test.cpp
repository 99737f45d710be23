// The mix the sound device gets: real overlaps played through the real
// SdlAudio on SDL's dummy audio driver, which runs the mixer in real time,
// measured after the limiter by the mixer's post-mix hook. The loudest
// overlaps the game makes stay below full scale, the music survives a pile
// of key presses, and each sound gets the gain of its kind.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <iostream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>

#include "assets/asset_files.h"
#include "phone/keypad_table.h"
#include "platform/paths.h"
#include "platform/sdl_audio.h"
#include "platform/sound_mix.h"

namespace toy {
namespace {

const std::string kDir = TOYPHONE_ASSETS_DIR;

double db(double v) { return 20 * std::log10(std::max(v, 1e-9)); }

// What the device got since the last reset: its loudest sample after the
// limiter and before it, and its loudness.
class MixMeter {
 public:
  void add(const SdlAudio::MixBlock& block) {
    std::lock_guard lock(mutex_);
    for (int i = 0; i < block.count; ++i) {
      const double s = block.samples[i];
      peak_ = std::max(peak_, std::abs(s));
      sum_squares_ += s * s;
    }
    samples_ += block.count;
    peak_in_ = std::max(peak_in_, double(block.loudest_before_limit));
  }
  void reset() {
    std::lock_guard lock(mutex_);
    peak_ = peak_in_ = sum_squares_ = 0;
    samples_ = 0;
  }
  double peak() const { return locked(peak_); }
  double peak_before_limit() const { return locked(peak_in_); }
  double rms() const {
    std::lock_guard lock(mutex_);
    return samples_ ? std::sqrt(sum_squares_ / double(samples_)) : 0;
  }
  long samples() const {
    std::lock_guard lock(mutex_);
    return samples_;
  }

 private:
  double locked(const double& v) const {
    std::lock_guard lock(mutex_);
    return v;
  }
  mutable std::mutex mutex_;
  double peak_ = 0, peak_in_ = 0, sum_squares_ = 0;
  long samples_ = 0;
};

void wait_frames(int frames) { SDL_Delay(Uint32(frames * 1000 / 30)); }

class SoundMix : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
  }
  static void TearDownTestSuite() { SDL_QuitSubSystem(SDL_INIT_AUDIO); }

  void SetUp() override {
    ASSERT_TRUE(audio_.ok()) << SDL_GetError();
    audio_.set_output_tap([this](const SdlAudio::MixBlock& b) { meter_.add(b); });
  }
  void TearDown() override { audio_.set_output_tap({}); }

  // Waits until the device has taken the mix of a little more than `frames`.
  void wait_for_mix(int frames) {
    const long want = long(frames) * SdlAudio::kRate / 30 * 2 + meter_.samples();
    for (int tries = 0; meter_.samples() < want && tries < 4 * frames + 40; ++tries) SDL_Delay(10);
  }

  void report(const std::string& what) const {
    std::cout << what << ": mix peak " << db(meter_.peak()) << " dBFS, " << db(meter_.peak_before_limit())
              << " dBFS before the limiter, loudness " << db(meter_.rms()) << " dBFS RMS\n";
  }

  SdlAudio audio_{kDir, *load_catalog(kDir)};
  MixMeter meter_;
};

// Key presses three frames apart, `at_once` fingers at a time, for
// `frames`. Returns the most channels seen busy.
int mash(SdlAudio& audio, int at_once, int frames) {
  int next = 0, busiest = 0;
  for (int f = 0; f < frames; f += 3) {
    for (int i = 0; i < at_once; ++i) audio.play(kKeys[size_t(next++ % 12)].sound, 1, false);
    busiest = std::max(busiest, Mix_Playing(-1));
    wait_frames(3);
  }
  return busiest;
}

// Voices one after the other, each once the last has ended, as in a call:
// a voice never overlaps another in the game.
void voices(SdlAudio& audio, std::initializer_list<const char*> names) {
  for (const char* name : names) {
    audio.play(name, 1, false);
    wait_frames(90);
  }
}

struct Overlap {
  const char* name;  // the test's name
  const char* what;
  // The gains alone keep it below the limiter's ceiling, so the limiter
  // does not act; only piles of many sounds at once need it.
  bool within_gains;
  const char* background;  // a tune or the ring, playing half a second before; or none
  std::function<void(SdlAudio&)> play;
};

// The loudest piles of sound the game makes.
const Overlap kOverlaps[] = {
    {"TwoKeys", "two keys at once", true, nullptr,
     [](SdlAudio& a) {
       a.play("snd1", 1, false);
       a.play("snd5", 1, false);
     }},
    {"KeyOverMusic", "a key over the music", true, "snd_music", [](SdlAudio& a) { a.play("snd_resh", 1, false); }},
    {"MelodyWaveOverMusic", "the melody wave over the music", true, "snd_music1",
     [](SdlAudio& a) {
       for (int number : kMelodyOrder)
         for (const KeyDef& key : kKeys)
           if (key.number == number) a.play(key.sound, 1, false), wait_frames(4);
     }},
    {"FiveFingersMashingOverMusic", "five fingers mashing over the music", false, "snd_music",
     [](SdlAudio& a) { mash(a, 5, 60); }},
    {"VoicesOverRing", "a voice over the ring", true, "snd_call",
     [](SdlAudio& a) { voices(a, {"snd_tiger", "snd_belka"}); }},
    {"MusicUnderVoices", "the music under a voice", true, "snd_music1",
     [](SdlAudio& a) { voices(a, {"snd_hen", "snd_tiger"}); }},
};

// Names the case in test listings.
void PrintTo(const Overlap& o, std::ostream* os) { *os << o.what; }

class LoudestOverlaps : public SoundMix, public ::testing::WithParamInterface<Overlap> {};

TEST_P(LoudestOverlaps, StayBelowFullScale) {
  const Overlap& o = GetParam();
  if (o.background) {
    audio_.play(o.background, 1, true);
    wait_frames(15);
  }
  o.play(audio_);
  wait_for_mix(90);  // the last bells and voices ring out
  report(o.what);
  EXPECT_GT(meter_.peak(), 0.05) << "nothing was heard";
  EXPECT_LT(meter_.peak(), 1.0) << "the mix reached full scale";
  if (o.within_gains) {
    EXPECT_LT(meter_.peak_before_limit(), OutputLimiter::kCeiling) << "the gains leave no room for it";
  }
}

INSTANTIATE_TEST_SUITE_P(SoundMix, LoudestOverlaps, ::testing::ValuesIn(kOverlaps),
                         [](const ::testing::TestParamInfo<Overlap>& info) { return std::string(info.param.name); });

// Fingers mashing the keys fill every channel, and each new bell takes the
// channel of an older one; the music plays beside the channels, with none
// to lose, and is still heard when the keys have rung out.
TEST_F(SoundMix, TheMusicPlaysOnThroughAFiveFingerMash) {
  audio_.play("snd_music", 1, false);
  wait_for_mix(15);
  meter_.reset();
  wait_for_mix(30);
  const double alone = meter_.rms();
  EXPECT_EQ(mash(audio_, 5, 90), SdlAudio::kChannels) << "the mash did not fill the channels";
  EXPECT_TRUE(Mix_PlayingMusic());
  wait_for_mix(45);  // the keys ring out
  meter_.reset();
  wait_for_mix(30);
  EXPECT_TRUE(Mix_PlayingMusic());
  std::cout << "music alone " << db(alone) << " dBFS RMS, after the mash " << db(meter_.rms()) << " dBFS RMS\n";
  EXPECT_GT(db(meter_.rms()), db(alone) - 6) << "the music fell silent after the keys";
}

// A key is what a child plays, so it is heard above the music, but the music
// is not buried: it sits only a few dB under a single key.
TEST_F(SoundMix, TheMusicSitsJustUnderAKey) {
  audio_.play("snd5", 1, false);
  wait_for_mix(15);
  const double key = meter_.rms();
  audio_.stop_all();
  audio_.play("snd_music", 1, false);
  wait_for_mix(6);
  meter_.reset();
  wait_for_mix(30);
  const double music = meter_.rms();
  std::cout << "a key " << db(key) << " dBFS RMS, the music " << db(music) << " dBFS RMS\n";
  EXPECT_GT(db(key), db(music));
  EXPECT_GT(db(music), db(key) - 8);
}

// A quiet screen costs no mixing: once nothing plays, the frame's check
// pauses the device, and it mixes nothing until a sound wakes it. The sound
// that wakes it starts in the device's next blocks, as it would have
// without the pause; a frame in which anything still plays (a key ringing
// out, a looped tune) leaves the device running.
TEST_F(SoundMix, TheDeviceRestsWhileNothingPlaysAndWakesForTheNextSound) {
  audio_.rest_while_quiet();
  ASSERT_TRUE(audio_.resting()) << "the mixer's device was not found";
  wait_frames(3);
  meter_.reset();
  wait_frames(10);
  EXPECT_EQ(meter_.samples(), 0) << "the resting device still mixed";

  struct Wake {
    const char* sound;
    bool loop;
  };
  for (const Wake& wake : {Wake{"snd5", false}, Wake{"snd_music", true}, Wake{"snd_call", true}}) {
    SCOPED_TRACE(wake.sound);
    meter_.reset();
    audio_.play(wake.sound, 1, wake.loop);
    EXPECT_FALSE(audio_.resting());
    audio_.rest_while_quiet();  // the same frame's check: it plays
    EXPECT_FALSE(audio_.resting());
    wait_for_mix(2);
    EXPECT_GT(meter_.peak(), 0.01) << "the sound that woke the device was not heard at once";
    audio_.rest_while_quiet();
    EXPECT_FALSE(audio_.resting()) << "the device rested while the sound played";
    audio_.stop_all();
    audio_.rest_while_quiet();
    EXPECT_TRUE(audio_.resting());
  }

  // A key left to ring out: the device rests only after its last sample.
  audio_.play("snd1", 1, false);
  int frames = 0;
  for (; frames < 150 && !audio_.resting(); ++frames) {
    audio_.rest_while_quiet();
    if (!audio_.resting()) {
      EXPECT_GT(Mix_Playing(-1), 0);
    }
    wait_frames(1);
  }
  EXPECT_TRUE(audio_.resting()) << "the device still ran 5 s after the key";
  EXPECT_GT(frames, 5) << "the device rested while the key rang";
}

// Each sound's mix group in the manifest agrees with how the manifest makes
// it, and reaches the mixer through the catalog: a tune, key or ring given
// no group, or a misspelt one, would play at a voice's gain (and a tune on
// a channel that keys can take), and fails here.
TEST(SoundKinds, FollowFromHowTheManifestMakesEachSound) {
  const auto doc = nlohmann::json::parse(asset_files::read_text(TOYPHONE_SOURCE_DIR "/assets/manifest.json"));
  const AssetCatalog catalog = AssetCatalog::from_json_text(doc.dump());
  for (const auto& [name, s] : doc.at("sounds").items()) {
    const std::string synth = s.at("source").value("synth", "");
    std::string want = "voice";
    if (synth == "bell") want = "key";
    if (synth == "tune") want = "music";
    if (synth == "ringtone" || synth == "ringback") want = "ring";
    if (synth == "click" || synth == "pickup") want = "click";
    EXPECT_EQ(catalog.sound_mix(name), want) << name;
    if (s.contains("voice_gap_frames")) {
      EXPECT_EQ(catalog.sound_mix(name), "voice") << name;
    }
  }
  const std::pair<const char*, SoundKind> groups[] = {
      {"key", SoundKind::key},     {"click", SoundKind::click}, {"music", SoundKind::music},
      {"ring", SoundKind::ring},   {"voice", SoundKind::voice}, {"", SoundKind::voice},
      {"Music", SoundKind::voice}, {"keys", SoundKind::voice},
  };
  for (const auto& [group, kind] : groups) EXPECT_EQ(int(sound_kind(group)), int(kind)) << '"' << group << '"';
}

}  // namespace
}  // namespace toy
