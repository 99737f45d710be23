#pragma once
// The platform facts a run gives the game: the build's own, then the
// development overrides from the environment, then the command line's.
//
// Environment (development only): TOYPHONE_GOOGLE_PLAY_DEV_ID,
// TOYPHONE_APP_STORE_DEV_NAME, TOYPHONE_APP_STORE_DEV_ID,
// TOYPHONE_BUILD_CONFIG, TOYPHONE_PROMO_SERVER. An unset or empty variable keeps the build setting.
#include <functional>
#include <string>

#include "engine/platform_facts.h"
#include "platform/run_options.h"

namespace toy {

using EnvReader = std::function<const char*(const char*)>;

PlatformFacts run_facts(const RunOptions& options, const EnvReader& env);

}  // namespace toy
