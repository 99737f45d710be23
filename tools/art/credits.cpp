#include "credits.h"

#include <regex>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "xml_text.h"

namespace toyart {
namespace {

struct Block {
  bool heading_first = false;  // a section: its first line is the heading
  std::vector<std::string> paragraphs;
};

struct Box {
  double x, y, w, h;
};

std::string attr(const std::string& tag, const std::string& name) {
  const std::regex re("\\b" + name + "\\s*=\\s*\"([^\"]*)\"");
  std::smatch m;
  if (!std::regex_search(tag, m, re)) throw std::runtime_error("<credits> element needs " + name + ": " + tag);
  return m[1];
}

// Paragraphs and sections of the credits file, in order.
std::vector<Block> read_blocks(const std::string& markdown) {
  std::vector<Block> blocks;
  std::string paragraph;
  const auto end_paragraph = [&] {
    if (paragraph.empty()) return;
    blocks.push_back(Block{false, {paragraph}});
    paragraph.clear();
  };
  std::istringstream in(markdown);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("## ", 0) == 0) {
      end_paragraph();
      blocks.push_back(Block{true, {line.substr(3)}});
    } else if (line.rfind("# ", 0) == 0) {
      end_paragraph();
    } else if (line.rfind("- ", 0) == 0) {
      end_paragraph();
      // The screen gives the attribution; which assets use a source and
      // its version are for the file's readers.
      if (line.rfind("- Used for:", 0) == 0 || line.rfind("- Version:", 0) == 0) continue;
      if (blocks.empty()) blocks.push_back(Block{});
      blocks.back().paragraphs.push_back(line.substr(2));
    } else if (line.empty()) {
      end_paragraph();
    } else {
      paragraph += (paragraph.empty() ? "" : " ") + line;
    }
  }
  end_paragraph();
  return blocks;
}

// A paragraph in the catalogue's language: whole, or its label before ": ".
std::string translated(const std::string& text, const Catalogue& catalogue) {
  if (const std::string whole = catalogue(text); whole != text) return whole;
  const auto colon = text.find(": ");
  if (colon == std::string::npos) return text;
  return catalogue(text.substr(0, colon + 1)) + text.substr(colon + 1);
}

// The text in lines no wider than `width` as `wide` measures them. A word
// too long for a line of its own (an address) is broken after a "/".
std::vector<std::string> wrap(const std::string& text, double width,
                              const std::function<double(const std::string&)>& wide) {
  std::vector<std::string> lines;
  std::istringstream words(text);
  std::string line;
  for (std::string word; words >> word;) {
    std::string joint = " ";
    while (!word.empty()) {
      std::string piece = word;
      if (wide(piece) > width) {
        // The longest part ending in "/" that fits after what the line holds.
        const std::string before = line.empty() ? "" : line + joint;
        size_t cut = std::string::npos;
        for (size_t slash = word.find('/'); slash != std::string::npos && slash + 1 < word.size();
             slash = word.find('/', slash + 1))
          if (wide(before + word.substr(0, slash + 1)) <= width || cut == std::string::npos) cut = slash + 1;
        if (cut != std::string::npos) piece = word.substr(0, cut);
      }
      if (!line.empty() && wide(line + joint + piece) > width) {
        lines.push_back(line);
        line.clear();
      }
      line += (line.empty() ? "" : joint) + piece;
      word.erase(0, piece.size());
      joint = "";  // the rest of a broken word follows without a space
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

std::vector<Box> read_boxes(const std::string& spec) {
  std::vector<Box> boxes;
  std::istringstream in(spec);
  for (std::string one; std::getline(in, one, ',');) {
    std::istringstream numbers(one);
    Box b{};
    if (!(numbers >> b.x >> b.y >> b.w >> b.h)) throw std::runtime_error("<credits> box wants \"x y w h\": " + one);
    boxes.push_back(b);
  }
  if (boxes.empty()) throw std::runtime_error("<credits> needs at least one box");
  return boxes;
}

std::string set_credits(const std::string& tag, const FileReader& read, const Catalogue& catalogue,
                        const TextMeasure& measure) {
  const std::vector<Box> boxes = read_boxes(attr(tag, "boxes"));
  const double size = std::stod(attr(tag, "size"));
  const double leading = std::stod(attr(tag, "leading"));
  const std::string ink = attr(tag, "ink"), heading_ink = attr(tag, "heading_ink");
  // With page="N", only what flows into the Nth box is set: each frame of
  // a paged picture shows one box of the same flow.
  const std::regex page_re("\\bpage\\s*=\\s*\"([0-9]+)\"");
  std::smatch page_match;
  const size_t page = std::regex_search(tag, page_match, page_re) ? std::stoul(page_match[1].str()) : 0;
  const std::string family = catalogue.font_family().empty() ? "Comic Neue" : catalogue.font_family();
  std::string out;
  size_t box = 0;
  double y = boxes[0].y;
  for (const Block& block : read_blocks(read(attr(tag, "file")))) {
    struct Line {
      std::string text;
      bool heading;
    };
    std::vector<Line> lines;
    for (size_t p = 0; p < block.paragraphs.size(); ++p) {
      const bool heading = block.heading_first && p == 0;
      const auto wide = [&](const std::string& line) { return measure(family, heading, size, line); };
      for (const std::string& l : wrap(translated(block.paragraphs[p], catalogue), boxes[box].w, wide))
        lines.push_back({l, heading});
    }
    const double height = leading * double(lines.size());
    if (y > boxes[box].y && y + height > boxes[box].y + boxes[box].h) {
      if (++box == boxes.size()) throw std::runtime_error("the credits do not fit their boxes");
      y = boxes[box].y;
    }
    if (y + height > boxes[box].y + boxes[box].h) throw std::runtime_error("a credits section is taller than its box");
    for (const Line& l : lines) {
      y += leading;
      if (page != 0 && page != box + 1) continue;
      std::ostringstream t;
      t << "<text x=\"" << boxes[box].x << "\" y=\"" << y - leading * 0.25 << "\" font-family=\"" << family << "\""
        << " font-weight=\"" << (l.heading ? "bold" : "normal") << "\" font-size=\"" << size << "\" fill=\""
        << (l.heading ? heading_ink : ink) << "\">" << xml_escaped(l.text) << "</text>\n";
      out += t.str();
    }
    y += leading * 0.5;  // a little air between blocks
  }
  return out;
}

}  // namespace

std::string expand_credits(const std::string& svg, const FileReader& read, const Catalogue& catalogue,
                           const TextMeasure& measure) {
  static const std::regex tag_re("<credits\\b[^>]*/>");
  std::string out;
  auto last = svg.cbegin();
  for (std::sregex_iterator it(svg.begin(), svg.end(), tag_re), end; it != end; ++it) {
    out.append(last, (*it)[0].first);
    out += set_credits(it->str(), read, catalogue, measure);
    last = (*it)[0].second;
  }
  out.append(last, svg.cend());
  return out;
}

}  // namespace toyart
