#include "platform/run_facts.h"

#include <array>

namespace toy {

namespace {

struct Override {
  const char* variable;
  std::string PlatformFacts::*field;
};

constexpr std::array<Override, 5> kEnvOverrides = {{
    {"TOYPHONE_GOOGLE_PLAY_DEV_ID", &PlatformFacts::google_play_dev_id},
    {"TOYPHONE_APP_STORE_DEV_NAME", &PlatformFacts::app_store_dev_name},
    {"TOYPHONE_APP_STORE_DEV_ID", &PlatformFacts::app_store_dev_id},
    {"TOYPHONE_BUILD_CONFIG", &PlatformFacts::build_config},
    {"TOYPHONE_PROMO_SERVER", &PlatformFacts::promo_server},
}};

}  // namespace

PlatformFacts run_facts(const RunOptions& options, const EnvReader& env) {
  PlatformFacts facts = PlatformFacts::of_this_build();
  if (env)
    for (const Override& o : kEnvOverrides)
      if (const char* value = env(o.variable); value && *value) facts.*o.field = value;
  if (options.platform) facts.kind = *options.platform;
  if (options.build_config) facts.build_config = *options.build_config;
  if (options.server) facts.promo_server = *options.server;
  return facts;
}

}  // namespace toy
