// The built asset folder keeps the runtime's contract: every manifest entry
// has its files, pictures at twice the manifest size, one file per frame,
// sounds in a format the runtime tries, and the credits beside them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "assets/asset_files.h"

namespace fs = std::filesystem;

namespace {

const fs::path kOut = TOYPHONE_ASSETS_DIR;

const nlohmann::json& manifest() {
  static const nlohmann::json doc = nlohmann::json::parse(asset_files::read_text(kOut / "manifest.json"));
  return doc;
}

fs::path sound_file(const std::string& name) {
  for (const char* ext : {".ogg", ".wav"})
    if (fs::exists(kOut / "sounds" / (name + ext))) return kOut / "sounds" / (name + ext);
  return {};
}

// Every frame is drawn twice: at twice its size for dense screens, and at
// its own size in sprites/1x/ for windows no larger than the room.
TEST(BuiltAssets, EverySpriteFrameIsDrawnAtTwiceItsSizeAndAtItsOwn) {
  for (const auto& [name, s] : manifest().at("sprites").items()) {
    const int frames = s.value("frames", 1);
    const std::uint32_t w = s.at("size")[0].get<std::uint32_t>(), h = s.at("size")[1].get<std::uint32_t>();
    std::vector<std::string> files;
    if (frames == 1) {
      files.push_back(name + ".png");
    } else {
      for (int i = 0; i < frames; ++i) files.push_back(name + "_" + std::to_string(i) + ".png");
      // A frame past the last one would mean the art and the manifest disagree.
      EXPECT_FALSE(fs::exists(kOut / "sprites" / (name + "_" + std::to_string(frames) + ".png"))) << name;
    }
    for (const std::string& file : files) {
      for (const auto& [folder, scale] : {std::pair{kOut / "sprites", 2u}, std::pair{kOut / "sprites" / "1x", 1u}}) {
        const auto size = asset_files::png_size(folder / file);
        ASSERT_TRUE(size) << folder / file << " is missing or not a PNG";
        EXPECT_EQ(size->width, scale * w) << folder / file;
        EXPECT_EQ(size->height, scale * h) << folder / file;
      }
    }
  }
}

TEST(BuiltAssets, EverySoundAndFontIsThere) {
  for (const auto& [name, s] : manifest().at("sounds").items()) {
    const fs::path file = sound_file(name);
    ASSERT_FALSE(file.empty()) << "no sounds/" << name << ".ogg or .wav";
    const auto seconds = asset_files::sound_seconds(file);
    ASSERT_TRUE(seconds) << file << " is not a readable WAV or Ogg Vorbis file";
    EXPECT_GT(*seconds, 0.02) << file;
  }
  for (const auto& [name, f] : manifest().at("fonts").items())
    EXPECT_GT(fs::file_size(kOut / "fonts" / (name + ".ttf")), 10000u) << name;
}

// The game repeats an animal's voice after its gap (frames at 30 fps), and
// never waits more than 90 frames; a longer voice would overlap itself.
TEST(BuiltAssets, AnimalVoicesEndBeforeTheyCanRepeat) {
  for (const auto& [name, s] : manifest().at("sounds").items()) {
    if (!s.contains("voice_gap_frames")) continue;
    const double limit = std::min(s["voice_gap_frames"].get<int>(), 90) / 30.0;
    const auto seconds = asset_files::sound_seconds(sound_file(name));
    ASSERT_TRUE(seconds) << name;
    EXPECT_LT(*seconds, limit) << name;
    EXPECT_GT(*seconds, 0.3) << name << " is too short to be heard as a voice";
  }
}

TEST(BuiltAssets, TunesAndRingsHaveTheirLengths) {
  struct Case {
    const char* name;
    double min_s, max_s;
  };
  const Case cases[] = {{"snd_music", 50, 60}, {"snd_music1", 50, 60}, {"snd_calling", 3, 4}, {"snd_call", 1, 6}};
  for (const Case& c : cases) {
    const auto seconds = asset_files::sound_seconds(sound_file(c.name));
    ASSERT_TRUE(seconds) << c.name;
    EXPECT_GE(*seconds, c.min_s) << c.name;
    EXPECT_LE(*seconds, c.max_s) << c.name;
  }
}

// A loop is seamless when the step from its last sample back to its first
// is no bigger than the steps inside it.
TEST(BuiltAssets, RingtoneLoopsWithoutAClick) {
  const auto wav = asset_files::read_wav(kOut / "sounds/snd_call.wav");
  ASSERT_TRUE(wav && wav->samples.size() > 2);
  float steepest = 0;
  for (std::size_t i = 1; i < wav->samples.size(); ++i)
    steepest = std::max(steepest, std::abs(wav->samples[i] - wav->samples[i - 1]));
  EXPECT_LE(std::abs(wav->samples.front() - wav->samples.back()), steepest);
}

// Strongest period of the start of a note, by autocorrelation over the range
// of the keypad's notes.
double pitch_of(const asset_files::Wav& wav) {
  const std::size_t n = std::min<std::size_t>(wav.samples.size(), std::size_t(wav.rate * 0.15));
  double best = 0;
  int best_lag = 1;
  for (int lag = wav.rate / 2500; lag <= wav.rate / 250; ++lag) {
    double sum = 0;
    for (std::size_t i = 0; i + lag < n; ++i) sum += double(wav.samples[i]) * wav.samples[i + lag];
    if (sum > best * 1.05) best = sum, best_lag = lag;  // keeps the shortest of near-equal peaks
  }
  return double(wav.rate) / best_lag;
}

// Keys in the order 1..9, *, 0, # climb a pentatonic scale: each step is a
// whole tone or a minor third, so sweeping across them plays a tune.
TEST(BuiltAssets, KeysClimbAPentatonicScaleInMelodyOrder) {
  const char* order[] = {"snd1", "snd2", "snd3", "snd4", "snd5", "snd6", "snd7", "snd8", "snd9", "snd_zv", "snd0", "snd_resh"};
  double previous = 0;
  for (const char* name : order) {
    const auto wav = asset_files::read_wav(kOut / "sounds" / (std::string(name) + ".wav"));
    ASSERT_TRUE(wav) << name;
    const double f = pitch_of(*wav);
    if (previous > 0) {
      EXPECT_GT(f / previous, 1.09) << name << " at " << f << " Hz after " << previous << " Hz";
      EXPECT_LT(f / previous, 1.22) << name << " at " << f << " Hz after " << previous << " Hz";
    }
    previous = f;
  }
}

TEST(BuiltAssets, CreditsNameEachThirdPartyLicence) {
  const std::string credits = asset_files::read_text(kOut / "CREDITS.md");
  for (const char* licence : {"CC-BY 4.0", "CC-BY-SA 3.0", "Open Font License", "GPL-3"})
    EXPECT_NE(credits.find(licence), std::string::npos) << licence;
}

// The same assets go to every store, so each licence the credits name must
// be one that store terms can carry: attribution or share-alike on the asset
// at most. The GPL appears only for a program whose output is ours.
TEST(BuiltAssets, EveryAssetLicenceFitsEveryStore) {
  const std::string credits = asset_files::read_text(kOut / "CREDITS.md");
  const std::vector<std::string> fits = {"CC0", "Public domain", "CC-BY 4.0", "CC-BY-SA 3.0", "CC-BY-SA 4.0",
                                         "SIL Open Font License 1.1"};
  const std::string program_only = "(the program; its spoken output is ours to use)";
  std::istringstream lines(credits);
  int licences = 0;
  for (std::string line; std::getline(lines, line);) {
    const std::string tag = "- Licence: ";
    if (line.rfind(tag, 0) != 0) continue;
    ++licences;
    const std::string licence = line.substr(tag.size());
    const bool fitting = std::any_of(fits.begin(), fits.end(), [&](const std::string& f) {
      return licence.rfind(f + " (", 0) == 0;
    });
    EXPECT_TRUE(fitting || licence.find(program_only) != std::string::npos) << line;
  }
  EXPECT_GE(licences, 3);
}

}  // namespace
