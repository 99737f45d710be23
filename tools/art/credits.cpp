#include "credits.h"

#include <regex>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace toyart {
namespace {

// Comic Neue's glyphs average under half an em, bold ones too; wrapping on
// half an em keeps every line inside its box.
constexpr double kAverageAdvance = 0.5;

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

std::string escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '&') out += "&amp;";
    else if (c == '<') out += "&lt;";
    else if (c == '>') out += "&gt;";
    else out += c;
  }
  return out;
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
      if (line.rfind("- Used for:", 0) == 0) continue;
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

std::vector<std::string> wrap(const std::string& text, double width, double size) {
  const size_t per_line = static_cast<size_t>(width / (size * kAverageAdvance));
  std::vector<std::string> lines;
  std::istringstream words(text);
  std::string line;
  for (std::string word; words >> word;) {
    if (!line.empty() && line.size() + 1 + word.size() > per_line) {
      lines.push_back(line);
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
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

std::string set_credits(const std::string& tag, const FileReader& read) {
  const std::vector<Box> boxes = read_boxes(attr(tag, "boxes"));
  const double size = std::stod(attr(tag, "size"));
  const double leading = std::stod(attr(tag, "leading"));
  const std::string ink = attr(tag, "ink"), heading_ink = attr(tag, "heading_ink");
  std::string out;
  size_t box = 0;
  double y = boxes[0].y;
  for (const Block& block : read_blocks(read(attr(tag, "file")))) {
    struct Line {
      std::string text;
      bool heading;
    };
    std::vector<Line> lines;
    for (size_t p = 0; p < block.paragraphs.size(); ++p)
      for (const std::string& l : wrap(block.paragraphs[p], boxes[box].w, size))
        lines.push_back({l, block.heading_first && p == 0});
    const double height = leading * double(lines.size());
    if (y > boxes[box].y && y + height > boxes[box].y + boxes[box].h) {
      if (++box == boxes.size()) throw std::runtime_error("the credits do not fit their boxes");
      y = boxes[box].y;
    }
    if (y + height > boxes[box].y + boxes[box].h) throw std::runtime_error("a credits section is taller than its box");
    for (const Line& l : lines) {
      y += leading;
      std::ostringstream t;
      t << "<text x=\"" << boxes[box].x << "\" y=\"" << y - leading * 0.25 << "\" font-family=\"Comic Neue\""
        << " font-weight=\"" << (l.heading ? "bold" : "normal") << "\" font-size=\"" << size << "\" fill=\""
        << (l.heading ? heading_ink : ink) << "\">" << escaped(l.text) << "</text>\n";
      out += t.str();
    }
    y += leading * 0.5;  // a little air between blocks
  }
  return out;
}

}  // namespace

std::string expand_credits(const std::string& svg, const FileReader& read) {
  static const std::regex tag_re("<credits\\b[^>]*/>");
  std::string out;
  auto last = svg.cbegin();
  for (std::sregex_iterator it(svg.begin(), svg.end(), tag_re), end; it != end; ++it) {
    out.append(last, (*it)[0].first);
    out += set_credits(it->str(), read);
    last = (*it)[0].second;
  }
  out.append(last, svg.cend());
  return out;
}

}  // namespace toyart
