#pragma once
// The platform facts a run gives the game: the build's own, then the
// development overrides from the environment, then the command line's.
//
// Environment (development only): TOYPHONE_BUILD_CONFIG and the variable of
// each of the game's settings (build_settings.h): TOYPHONE_GOOGLE_PLAY_DEV_ID,
// TOYPHONE_APP_STORE_DEV_NAME, TOYPHONE_APP_STORE_DEV_ID,
// TOYPHONE_PROMO_SERVER. An unset or empty variable keeps the build setting.
// A value that is not clean text (valid UTF-8 without control characters)
// is refused: the build setting is kept and `refused` gets a message naming
// the variable, which the runner shows at start. The game goes on.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform_facts.h"
#include "platform/run_options.h"

namespace toy {

using EnvReader = std::function<const char*(const char*)>;

// The options of a window or a page, which are the build's own platform:
// the platform kind and build configuration of the command line are
// dropped; the development overrides and the server address still apply.
RunOptions own_platform_options(const RunOptions& options);

PlatformFacts run_facts(const RunOptions& options, const EnvReader& env, std::vector<std::string>* refused = nullptr);

// True for valid UTF-8 (no overlong forms, no surrogates) without control
// characters: text from outside that the game can show, trace and link.
bool clean_text(std::string_view text);

}  // namespace toy
