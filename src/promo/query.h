#pragma once
// Values put into the promotion server's request addresses. Some come from
// the server's own answers or from push payloads, so each is
// percent-encoded: letters, digits and "-._~" stay as they are, every other
// byte becomes %XX. Plain values go out exactly as they are.
#include <string>
#include <string_view>

namespace toy {

std::string query_value(std::string_view value);

}  // namespace toy
