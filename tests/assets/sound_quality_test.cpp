// What the ear would notice in the built sounds, measured with sox as the
// pipeline measures them: the check that stops the build on a clipped sound
// catches flat tops and peaks at full scale, and the snake's hiss is a soft
// "s" rather than static.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>

#include "support/commands.h"

namespace fs = std::filesystem;

namespace {

const fs::path kSounds = fs::path(TOYPHONE_ASSETS_DIR) / "sounds";

struct Command {
  int status;
  std::string output;
};

Command run(const std::string& command) {
  Command r{-1, ""};
  FILE* p = popen((command + " 2>&1").c_str(), "r");
  if (!p) return r;
  char buf[4096];
  for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) r.output.append(buf, n);
  const int raw = pclose(p);
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return r;
}

// sox's stats of a file after the given effects: "Pk lev dB", "RMS lev dB",
// "Flat factor" and the rest, the whole file's figure of each.
std::map<std::string, double> sox_stats(const fs::path& file, const std::string& effects = "") {
  const Command r = run(std::string(TOYPHONE_SOX) + " '" + file.string() + "' -n " + effects + " stats");
  std::map<std::string, double> stats;
  const std::regex line(R"(^([A-Za-z][A-Za-z .]*[a-zA-Z])\s+(-inf|-?[0-9.]+))");
  std::smatch m;
  std::istringstream in(r.output);
  for (std::string l; std::getline(in, l);)
    if (std::regex_search(l, m, line)) stats[m[1]] = m[2] == "-inf" ? -1e9 : std::stod(m[2]);
  return stats;
}

// Makes a test sound with sox's synthesiser, undithered so that flat tops
// stay exactly flat.
fs::path synthesised(const fs::path& dir, const std::string& name, const std::string& synth) {
  const fs::path file = dir / (name + ".wav");
  const Command made = run(std::string(TOYPHONE_SOX) + " -D -r 44100 -n -b 16 -c 1 '" + file.string() + "' " + synth);
  EXPECT_TRUE(fs::exists(file)) << made.output;
  return file;
}

// The build's check of a finished sound.
Command check_sound(const fs::path& file) {
  return run(std::string(TOYPHONE_CMAKE_COMMAND) + " -DSOX=" + TOYPHONE_SOX + " -DSOUND='" + file.string() + "' -P " +
             TOYPHONE_SOURCE_DIR + "/cmake/check_sound.cmake");
}

TEST(SoundCheck, StopsTheBuildOnlyOnAClippedSound) {
  const toy::testing::TempFolder dir("toyphone-sound-check");
  struct Case {
    const char* name;
    const char* synth;  // sox's synth and effects
    bool passes;
  };
  const Case cases[] = {
      {"tone_with_headroom", "synth 0.5 sine 440 vol 0.7", true},
      {"silence", "trim 0 0.5", true},
      {"flat_topped_tone", "synth 0.5 sine 440 vol 0.9 gain 6", false},
      {"flat_tops_below_full_scale", "synth 0.5 sine 440 vol 0.9 gain 6 gain -6", false},
      {"tone_touching_full_scale", "synth 0.5 sine 440 vol 0.995", false},
  };
  for (const Case& c : cases) {
    const Command r = check_sound(synthesised(dir.path(), c.name, c.synth));
    EXPECT_EQ(r.status == 0, c.passes) << c.name << ":\n" << r.output;
  }
}

// Some animal recordings were made too loud and have their crests cut off
// flat. The voice shaper rounds them over again: the shaped voice passes the
// check, and its crests stand out of the wave as a clean tone's do.
TEST(SoundCheck, TheVoiceShaperRoundsOffClippedCrests) {
  const toy::testing::TempFolder dir("toyphone-declip");
  const fs::path clipped = synthesised(dir.path(), "clipped", "synth 1 sine 300 vol 0.9 gain 2");
  const fs::path clean = synthesised(dir.path(), "clean", "synth 1 sine 300 vol 0.5");
  ASSERT_GT(sox_stats(clipped)["Flat factor"], 0) << "the fixture is not clipped";
  const fs::path shaped = dir.path() / "shaped.wav";
  const Command r = run(std::string(TOYPHONE_SOUND_TOOL) + " shape '" + clipped.string() + "' '" + shaped.string() +
                        "' max_seconds=2");
  ASSERT_EQ(r.status, 0) << r.output;
  const Command checked = check_sound(shaped);
  EXPECT_EQ(checked.status, 0) << checked.output;
  const double crest_clean = sox_stats(clean)["Crest factor"], crest_clipped = sox_stats(clipped)["Crest factor"];
  EXPECT_GT(sox_stats(shaped)["Crest factor"], (crest_clean + crest_clipped) / 2)
      << "clean " << crest_clean << ", clipped " << crest_clipped;
}

// White noise up to 22 kHz is a radio's static; the "s" of a voice lies
// between about 4 and 8 kHz, and a breath swells in rather than switching on.
TEST(BuiltSounds, TheSnakesHissIsASoftS) {
  const fs::path hiss = kSounds / "snd_snake.ogg";
  ASSERT_TRUE(fs::exists(hiss));
  const double all = sox_stats(hiss)["RMS lev dB"];
  EXPECT_GT(sox_stats(hiss, "sinc 3000-10000")["RMS lev dB"], all - 1) << "most of it lies in the band";
  EXPECT_LT(sox_stats(hiss, "sinc 12000")["RMS lev dB"], all - 20) << "above the band";
  EXPECT_LT(sox_stats(hiss, "sinc -2500")["RMS lev dB"], all - 20) << "below the band";
  const double loudest = sox_stats(hiss)["RMS Pk dB"];
  EXPECT_LT(sox_stats(hiss, "trim 0 0.02")["RMS lev dB"], loudest - 12) << "it starts softly";
  EXPECT_LT(sox_stats(hiss, "reverse trim 0 0.02")["RMS lev dB"], loudest - 12) << "it ends softly";
}

}  // namespace
