#pragma once
// Sets the credits file the asset build writes (CREDITS.md) as SVG text, so
// that a picture can show the same credits the file lists. A template asks
// for it with
//   <credits file="PATH" boxes="x y w h, x y w h" size=".." leading=".."
//            ink="#rrggbb" heading_ink="#rrggbb"/>
// The file's sections (a "## " heading and its "- " lines) and paragraphs are
// wrapped to the boxes' width and flow from one box into the next, a section
// never split between two. Lines listing which assets a source is used for
// are left out: they name files, not people; so are the versions. Text that does not fit is an
// error, so a layout that overflows stops the build. With page="N" only the
// text of the Nth box is set, so the frames of one picture can show the
// pages of one flow. With a catalogue, the
// paragraphs, headings and the labels before a line's first ": " are
// translated, and set in the catalogue's font family.
#include <functional>
#include <string>

#include "catalogue.h"

namespace toyart {

using FileReader = std::function<std::string(const std::string& path)>;

// Lines are wrapped by their width as `measure` gives it.
std::string expand_credits(const std::string& svg, const FileReader& read, const Catalogue& catalogue,
                           const TextMeasure& measure);

}  // namespace toyart
