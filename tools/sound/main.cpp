// toyphone_sound: the asset pipeline's synthesiser and voice shaper.
//   toyphone_sound synth RECIPE OUT.wav [key=value ...]
//   toyphone_sound shape IN.wav OUT.wav max_seconds=S
#include <cstdio>
#include <stdexcept>
#include <exception>
#include <string>

#include "recipes.h"
#include "shape.h"

namespace {

toysound::Args parse_args(int argc, char** argv, int from) {
  toysound::Args args;
  for (int i = from; i < argc; ++i) {
    const std::string a = argv[i];
    // Only the first '=' splits, so a=b=c stores b=c under a; a repeated key keeps its last value.
    const auto eq = a.find('=');
    if (eq == std::string::npos) throw std::invalid_argument("expected key=value, got " + a);
    args[a.substr(0, eq)] = a.substr(eq + 1);
  }
  return args;
}

int usage() {
  std::fputs("usage: toyphone_sound synth RECIPE OUT.wav [key=value ...]\n"
             "       toyphone_sound shape IN.wav OUT.wav max_seconds=S\n",
             stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  // Both modes read argv[2] and argv[3] without a further check.
  if (argc < 4) return usage();
  const std::string mode = argv[1];
  try {
    if (mode == "synth") {
      // The sound is made before write_wav opens the output, so a failing recipe leaves an
      // existing file as it was.
      toysound::write_wav(argv[3], toysound::synthesise(argv[2], parse_args(argc, argv, 4)));
      return 0;
    }
    if (mode == "shape") {
      const auto args = parse_args(argc, argv, 4);
      toysound::ShapeOptions opt;
      if (auto it = args.find("max_seconds"); it != args.end()) opt.max_seconds = std::stod(it->second);
      const toysound::Pcm out = toysound::shape_voice(toysound::read_wav(argv[2]), opt);
      // Checked before writing, so a silent recording ends with status 1 and the output is not
      // opened.
      if (out.samples.empty()) throw std::runtime_error(std::string(argv[2]) + " is silent");
      toysound::write_wav(argv[3], out);
      return 0;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "toyphone_sound: %s\n", e.what());
    return 1;
  }
  // Only an unknown mode gets here and returns 2; an exception in the work returns 1.
  return usage();
}
