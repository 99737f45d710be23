/*
 * Assigns the platform facts in layers where a later write wins, so the order of the steps in
 * run_facts() is the precedence. Environment values go through clean_text() first; values from the
 * options are copied as they are.
 */
#include "platform/run_facts.h"

#include <array>
#include <cstdint>

#include "build_settings.h"

namespace toy {

namespace {

constexpr const char* kBuildConfigVariable = "TOYPHONE_BUILD_CONFIG";

// The value of `variable` when it is set, not empty and clean text; nullptr
// otherwise, with a message in `refused` for text that is not clean.
const char* override_of(const EnvReader& env, const char* variable, std::vector<std::string>* refused) {
  const char* value = env(variable);
  if (!value || !*value) return nullptr;
  if (clean_text(value)) return value;
  // Without a list to write to, the value is still refused, only silently.
  if (refused)
    refused->push_back(std::string(variable) +
                       " is not valid UTF-8 text (or holds control characters); the build's setting is kept");
  return nullptr;
}

}  // namespace

// Decodes one code point at a time: the lead byte gives the number of continuation bytes and the
// top bits, and the finished value is range-checked. Empty text passes.
bool clean_text(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      if (c < 0x20 || c == 0x7f) return false;
      ++i;
      continue;
    }
    int more = 0;
    uint32_t cp = 0;
    if (c >= 0xc2 && c <= 0xdf) {
      more = 1;
      cp = c & 0x1f;
    } else if (c >= 0xe0 && c <= 0xef) {
      more = 2;
      cp = c & 0x0f;
    } else if (c >= 0xf0 && c <= 0xf4) {
      more = 3;
      cp = c & 0x07;
    } else {
      return false;  // a continuation byte first, an overlong lead, or past U+10FFFF
    }
    // The sequence needs more + 1 bytes. A three-byte lead with 2 bytes left gives 2 <= 2 and is
    // refused, so text[i + k] below stays in range.
    if (text.size() - i <= static_cast<size_t>(more)) return false;
    for (int k = 1; k <= more; ++k) {
      const unsigned char d = static_cast<unsigned char>(text[i + k]);
      if ((d & 0xc0) != 0x80) return false;
      // Each continuation byte adds six bits: e2 82 ac goes 0x2, 0x82, 0x20ac.
      cp = (cp << 6) | (d & 0x3f);
    }
    if ((more == 2 && cp < 0x800) || (more == 3 && (cp < 0x10000 || cp > 0x10ffff)) ||
        (cp >= 0xd800 && cp <= 0xdfff) || (cp >= 0x80 && cp < 0xa0))
      return false;  // overlong, out of range, a surrogate, or a C1 control
    i += more + 1;
  }
  return true;
}

RunOptions own_platform_options(const RunOptions& options) {
  RunOptions own = options;
  own.platform.reset();
  own.build_config.reset();
  return own;
}

PlatformFacts run_facts(const RunOptions& options, const EnvReader& env, std::vector<std::string>* refused) {
  PlatformFacts facts = PlatformFacts::of_this_build();
  // Calling an empty std::function would throw, so a run without a reader skips the environment.
  if (env) {
    for (const auto& setting : build_settings::kGameSettings)
      if (const char* value = override_of(env, setting.variable, refused)) facts.settings[setting.name] = value;
    if (const char* value = override_of(env, kBuildConfigVariable, refused)) facts.build_config = value;
  }
  if (options.platform) facts.kind = *options.platform;
  // Unlike an environment variable, an option that is set counts even when it holds an empty
  // string.
  if (options.build_config) facts.build_config = *options.build_config;
  for (const auto& [name, value] : options.settings) facts.settings[name] = value;
  return facts;
}

}  // namespace toy
