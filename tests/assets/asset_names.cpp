/*
 * Picks quoted asset names out of source text, without their quotes, and reports those that match
 * no known name, in order and with repeats kept.
 */
#include "assets/asset_names.h"

#include <regex>

namespace asset_names {

std::vector<std::string> literals_in(const std::string& text) {
  static const std::regex re(R"re("((?:spr_|bg_|snd)[A-Za-z0-9_]*|call_close|trybka_no|font0|font_label)")re");
  std::vector<std::string> out;
  for (std::sregex_iterator it(text.begin(), text.end(), re), end; it != end; ++it) out.push_back((*it)[1]);
  return out;
}

std::vector<std::string> unknown(const std::vector<std::string>& used, const std::set<std::string>& known) {
  std::vector<std::string> out;
  for (const std::string& name : used) {
    // A bare "snd" is a prefix too: it passes if snd1 is known, though no asset is called snd.
    const bool prefix = name.back() == '_' || name == "snd";
    bool found = known.count(name) != 0;
    if (prefix)
      for (const std::string& k : known) found = found || k.rfind(name, 0) == 0;
    if (!found) out.push_back(name);
  }
  return out;
}

}  // namespace asset_names
