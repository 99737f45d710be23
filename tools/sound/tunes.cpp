/*
 * Turns tune text into samples. A melody string is parsed into tokens whose start times come from
 * adding up the beats before them, and a harmony string becomes a bass line on a fixed two-beat
 * grid. Both are written into one buffer, once per repeat, so they stay together only while their
 * lengths in beats agree, which is checked before any note is added.
 */
#include "tunes.h"

#include <cmath>
#include <sstream>
#include <stdexcept>

#include "instruments.h"

namespace toysound {
namespace {

struct Token {
  std::string note;  // empty for a rest
  double beats;
};

std::vector<Token> parse_melody(const std::string& melody) {
  std::vector<Token> out;
  std::istringstream in(melody);
  for (std::string tok; in >> tok;) {
    const auto slash = tok.find('/');
    if (slash == std::string::npos) throw std::invalid_argument("melody token without length: " + tok);
    // "G4/0.5" splits into note "G4" and 0.5 beats; std::stod throws if no number follows the
    // slash.
    Token t{tok.substr(0, slash), std::stod(tok.substr(slash + 1))};
    if (t.note == "R") t.note.clear();
    if (t.beats <= 0) throw std::invalid_argument("melody token with no length: " + tok);
    out.push_back(t);
  }
  return out;
}

// Roots two octaves below the melody keep the bass out of the tune's way;
// the fifth above the root gives the "pah" of oom-pah.
double bass_root(char chord) { return note_freq(std::string(1, chord) + "3"); }

}  // namespace

const std::vector<Tune>& tunes() {
  // Built on the first call and kept until the program ends, so references handed out by
  // tune_named stay valid.
  static const std::vector<Tune> kTunes = {
      {"twinkle", 104, 2,
       "C5/1 C5/1 G5/1 G5/1 A5/1 A5/1 G5/2 "
       "F5/1 F5/1 E5/1 E5/1 D5/1 D5/1 C5/2 "
       "G5/1 G5/1 F5/1 F5/1 E5/1 E5/1 D5/2 "
       "G5/1 G5/1 F5/1 F5/1 E5/1 E5/1 D5/2 "
       "C5/1 C5/1 G5/1 G5/1 A5/1 A5/1 G5/2 "
       "F5/1 F5/1 E5/1 E5/1 D5/1 D5/1 C5/2",
       "C C F C  F C G C  C F C G  C F C G  C C F C  F C G C"},
      {"macdonald", 140, 2,
       "C5/1 C5/1 C5/1 G4/1 A4/1 A4/1 G4/2 E5/1 E5/1 D5/1 D5/1 C5/3 G4/1 "
       "C5/1 C5/1 C5/1 G4/1 A4/1 A4/1 G4/2 E5/1 E5/1 D5/1 D5/1 C5/3 G4/0.5 G4/0.5 "
       "C5/1 C5/1 C5/1 G4/0.5 G4/0.5 C5/1 C5/1 C5/2 "
       "C5/0.5 C5/0.5 C5/1 C5/0.5 C5/0.5 C5/1 C5/0.5 C5/0.5 C5/0.5 C5/0.5 C5/1 C5/1 "
       "C5/1 C5/1 C5/1 G4/1 A4/1 A4/1 G4/2 E5/1 E5/1 D5/1 D5/1 C5/4",
       "C C F C C G C C  C C F C C G C C  C C C C  C C C G  C C F C C G C C"},
  };
  return kTunes;
}

const Tune& tune_named(const std::string& name) {
  for (const Tune& t : tunes())
    if (t.name == name) return t;
  throw std::invalid_argument("no tune called " + name);
}

double melody_beats(const std::string& melody) {
  double beats = 0;
  for (const Token& t : parse_melody(melody)) beats += t.beats;
  return beats;
}

Pcm arrange(const Tune& tune, int rate) {
  const double beat = 60.0 / tune.bpm;
  const std::vector<Token> melody = parse_melody(tune.melody);
  std::vector<char> harmony;
  // Spaces only group the chords for the reader; every other character counts as one chord.
  for (char c : tune.harmony)
    if (c != ' ') harmony.push_back(c);
  const double pass = melody_beats(tune.melody) * beat;
  // Twinkle has 24 chords for 48 beats, so the two sides match. The tolerance absorbs
  // floating-point rounding in the beat length.
  if (std::abs(double(harmony.size()) * 2 * beat - pass) > 1e-6)
    throw std::invalid_argument(tune.name + ": the harmony does not cover the melody");

  const double ending = 1.5;  // let the last note and chord ring out
  Pcm pcm;
  pcm.rate = rate;
  // For twinkle, 48 beats at 104 bpm last about 27.7 s, so two passes plus the ending need about
  // 56.9 s.
  pcm.samples.assign(std::size_t((pass * tune.repeats + ending) * rate), 0.0f);
  for (int r = 0; r < tune.repeats; ++r) {
    const double offset = r * pass;
    double t = offset;
    for (const Token& tok : melody) {
      if (!tok.note.empty())
        add_note(pcm, Timbre::ToyPiano, {t, tok.beats * beat * 0.9, note_freq(tok.note), 0.55f});
      // Rests advance the clock too, or the notes after them would come early.
      t += tok.beats * beat;
    }
    // The bass restarts from the same offset as the melody. Chord 3 falls on beat 6, with its
    // fifth (1.5 times the root frequency) on beat 7.
    for (std::size_t h = 0; h < harmony.size(); ++h) {
      const double at = offset + double(h) * 2 * beat;
      const double root = bass_root(harmony[h]);
      add_note(pcm, Timbre::Bass, {at, beat * 0.8, root, 0.45f});
      add_note(pcm, Timbre::Bass, {at + beat, beat * 0.8, root * 1.5, 0.30f});
    }
  }
  // One closing bass root under the last melody note rounds the tune off.
  add_note(pcm, Timbre::Bass, {pass * tune.repeats, ending * 0.6, bass_root(harmony.back()) / 2, 0.4f});
  return pcm;
}

}  // namespace toysound
