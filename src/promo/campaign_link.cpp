/*
 * Decides from the text before a link's first colon alone whether it may be opened.
 */
#include "promo/campaign_link.h"

#include <array>
#include <cctype>
#include <string>

namespace toy {

bool is_allowed_campaign_link(std::string_view url) {
  static constexpr std::array<std::string_view, 5> kSchemes = {"http", "https", "market", "itms-apps", "amzn"};
  const size_t colon = url.find(':');
  if (colon == std::string_view::npos) return false;
  std::string scheme;
  // Lowercased so that "HTTPS:" matches too; tolower is undefined for a negative char, hence the
  // cast.
  for (char c : url.substr(0, colon)) scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (std::string_view allowed : kSchemes)
    if (scheme == allowed) return true;
  return false;
}

}  // namespace toy
