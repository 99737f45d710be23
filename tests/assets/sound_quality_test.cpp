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

#include "support/scratch_dir.h"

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
// stay exactly flat, and runs the build's check on it.
Command check_synthesised(const fs::path& dir, const std::string& name, const std::string& synth) {
  const fs::path file = dir / (name + ".wav");
  const Command made = run(std::string(TOYPHONE_SOX) + " -D -r 44100 -n -b 16 -c 1 '" + file.string() + "' " + synth);
  EXPECT_TRUE(fs::exists(file)) << made.output;
  return run(std::string(TOYPHONE_CMAKE) + " -DSOX=" + TOYPHONE_SOX + " -DSOUND='" + file.string() + "' -P " +
             TOYPHONE_SOURCE_DIR + "/cmake/check_sound.cmake");
}

TEST(SoundCheck, StopsTheBuildOnlyOnAClippedSound) {
  const toy::testing::ScratchDir dir("toyphone-sound-check");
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
    const Command r = check_synthesised(dir.path(), c.name, c.synth);
    EXPECT_EQ(r.status == 0, c.passes) << c.name << ":\n" << r.output;
  }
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
