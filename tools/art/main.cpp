// toyphone_compose: turns one of our SVG templates into a finished SVG.
//   toyphone_compose ASSET TEMPLATE OUT.svg TWEMOJI_DIR [--po=FILE] [key=value ...]
// With --po, the picture's words are translated with that gettext catalogue.
// ASSET only names the picture in error messages, so a missing source says
// which picture needed it and what to install.
#include <SDL_ttf.h>

#include <cctype>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

#include "catalogue.h"
#include "compose.h"
#include "credits.h"

namespace {

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The file fontconfig gives for a family, as the SVG renderer finds it.
std::string font_file(const std::string& family, bool bold) {
  for (char c : family)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == ' ' || c == '-'))
      throw std::runtime_error("unexpected font family " + family);
  const std::string command = "fc-match -f '%{file}' '" + family + (bold ? ":weight=bold" : "") + "'";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) throw std::runtime_error("cannot run fc-match");
  std::string file;
  char buf[512];
  while (size_t n = std::fread(buf, 1, sizeof buf, pipe.get())) file.append(buf, n);
  if (file.empty()) throw std::runtime_error("fontconfig finds no font for " + family);
  return file;
}

// Measures text with the very font files the SVG renderer uses, so that a
// word made to fit its button does fit.
double measure_text(const std::string& family, bool bold, double size, const std::string& text) {
  static std::map<std::string, TTF_Font*> fonts;
  if (!TTF_WasInit() && TTF_Init() != 0) throw std::runtime_error(std::string("cannot start SDL_ttf: ") + TTF_GetError());
  constexpr int kPoints = 100;  // measured large, then scaled
  TTF_Font*& font = fonts[family + (bold ? ":bold" : "")];
  if (!font) font = TTF_OpenFont(font_file(family, bold).c_str(), kPoints);
  if (!font) throw std::runtime_error("cannot open the font of " + family + ": " + TTF_GetError());
  int w = 0, h = 0;
  if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) throw std::runtime_error("cannot measure " + text);
  // SDL_ttf's point size is the font's em at 72 dpi, the SVG's pixel size.
  return double(w) * size / kPoints;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fputs("usage: toyphone_compose ASSET TEMPLATE OUT.svg TWEMOJI_DIR [--po=FILE] [key=value ...]\n", stderr);
    return 2;
  }
  const std::string asset = argv[1], dir = argv[4];
  try {
    toyart::Params params;
    toyart::Catalogue catalogue;
    for (int i = 5; i < argc; ++i) {
      const std::string a = argv[i];
      if (a.rfind("--po=", 0) == 0) {
        catalogue = toyart::Catalogue::from_po(read_file(a.substr(5)));
        continue;
      }
      const auto eq = a.find('=');
      if (eq == std::string::npos) throw std::runtime_error("expected key=value, got " + a);
      params[a.substr(0, eq)] = a.substr(eq + 1);
    }
    const auto load = [&](const std::string& code) {
      const std::string path = dir + "/" + code + ".svg";
      std::ifstream probe(path);
      if (!probe)
        throw std::runtime_error("needs " + path +
                                 ", which comes from the npm package @twemoji/svg: run scripts/setup.sh");
      return read_file(path);
    };
    const std::string filled = toyart::translate_svg(toyart::substitute(read_file(argv[2]), params), catalogue, measure_text);
    const std::string svg = toyart::expand_credits(toyart::expand_twemoji(filled, load), read_file, catalogue, measure_text);
    std::ofstream out(argv[3], std::ios::binary);
    out << svg;
    if (!out) throw std::runtime_error(std::string("cannot write ") + argv[3]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "toyphone_compose: asset %s: %s\n", asset.c_str(), e.what());
    return 1;
  }
  return 0;
}
