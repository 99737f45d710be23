// toyphone_compose: turns one of our SVG templates into a finished SVG.
//   toyphone_compose ASSET TEMPLATE OUT.svg TWEMOJI_DIR [key=value ...]
// ASSET only names the picture in error messages, so a missing source says
// which picture needed it and what to install.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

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

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fputs("usage: toyphone_compose ASSET TEMPLATE OUT.svg TWEMOJI_DIR [key=value ...]\n", stderr);
    return 2;
  }
  const std::string asset = argv[1], dir = argv[4];
  try {
    toyart::Params params;
    for (int i = 5; i < argc; ++i) {
      const std::string a = argv[i];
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
    const std::string filled = toyart::substitute(read_file(argv[2]), params);
    const std::string svg = toyart::expand_credits(toyart::expand_twemoji(filled, load), read_file);
    std::ofstream out(argv[3], std::ios::binary);
    out << svg;
    if (!out) throw std::runtime_error(std::string("cannot write ") + argv[3]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "toyphone_compose: asset %s: %s\n", asset.c_str(), e.what());
    return 1;
  }
  return 0;
}
