#pragma once
// Gives back the tops a recording lost to clipping. Some of the animal
// recordings were made too loud: their crests are cut off flat at full scale,
// a few samples at a time, which the ear hears as a crackle.
#include "pcm.h"

namespace toysound {

// Each run of two or more samples stuck at the recording's peak becomes a
// smooth curve leaving the run's neighbours along their own slopes, so the
// crest rounds over the cut instead of staying flat. The curve only ever
// rises past the cut, and by no more than the peak again; the result may
// pass full scale, for the loudness step to turn down.
Pcm repair_clipping(const Pcm& in);

}  // namespace toysound
