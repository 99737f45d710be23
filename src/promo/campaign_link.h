#pragma once
// Which campaign links a tap may open: store and web pages only. A child's
// tap must never dial, send a message, open a file or run a script, so
// every other scheme (tel:, sms:, file:, javascript:, an app's own) is
// refused.
#include <string_view>

namespace toy {

// True for http, https, market, itms-apps and amzn links.
bool is_allowed_campaign_link(std::string_view url);

}  // namespace toy
