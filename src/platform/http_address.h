#pragma once
// Which addresses the game's HTTP clients fetch at all: explicit http and
// https URLs with something after "://" and no spaces or control bytes
// (callers encode their queries). Everything else is refused before a
// request is made.
#include <string>

namespace toy {

bool fetchable_http_url(const std::string& url);

}  // namespace toy
