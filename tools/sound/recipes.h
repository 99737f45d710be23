#pragma once
// Every sound the synthesiser can make, by recipe name, as the manifest
// names them under "source": {"synth": NAME, "args": {...}}.
#include <map>
#include <string>

#include "pcm.h"

namespace toysound {

using Args = std::map<std::string, std::string>;

// The keypad's scale: a major pentatonic from G4, so any run of keys, in
// either direction or skipping some, still sounds like a tune.
double keypad_freq(int step);  // step 0..11; throws std::out_of_range

// Throws std::invalid_argument for an unknown recipe or a bad argument.
Pcm synthesise(const std::string& recipe, const Args& args, int rate = 44100);

}  // namespace toysound
