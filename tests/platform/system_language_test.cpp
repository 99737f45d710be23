// The system's language as the game reads it. On Linux the headless
// runner, which links no SDL, reads the environment itself; the window's
// answer must not differ from it, nor from SDL's own reading, which the
// window gave before and the other systems still use.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cctype>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/desktop_device.h"

namespace toy {
namespace {

#if defined(__linux__)
// SDL's first preferred language, cleaned as the game cleans it.
std::string sdls_language_code() {
  std::string code;
  if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
    if (locales[0].language) code = locales[0].language;
    SDL_free(locales);
  }
  std::string clean;
  for (char c : code)
    if (std::isalpha(static_cast<unsigned char>(c)) && clean.size() < 3)
      clean += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return clean.size() >= 2 ? clean : "en";
}

// Sets or (nullopt) unsets a variable for the life of the test's row.
void put(const char* name, const std::optional<std::string>& value) {
  if (value)
    setenv(name, value->c_str(), 1);
  else
    unsetenv(name);
}
#endif

TEST(SystemLanguage, TheEnvironmentIsReadAsSdlReadsIt) {
#if !defined(__linux__)
  GTEST_SKIP() << "elsewhere the game asks SDL itself";
#else
  using V = std::optional<std::string>;
  const std::string long_list(200, 'x');
  const struct {
    V preferred, lang, language;
    const char* code;  // what both say
  } rows[] = {
      {{}, {}, {}, "en"},
      {{}, "de_DE.UTF-8", {}, "de"},
      {{}, "C.UTF-8", "fr:en", "fr"},
      {{}, {}, "uk:ru", "uk"},
      {{}, "C", "", "en"},
      {{}, "POSIX", {}, "pos"},
      {{}, "", {}, "en"},
      {{}, "sr_RS@latin", {}, "sr"},
      {{}, "de@euro.ISO-8859-15", {}, "de"},
      {{}, "pt_BR", "it", "pt"},
      {{}, "", "::tr", "tr"},
      {{}, "C", "C:es_ES.UTF-8", "es"},
      {{}, "x", "pl", "en"},
      {{}, "fil_PH", {}, "fil"},
      {{}, "ukrainian", {}, "ukr"},
      {{}, "e1n2", {}, "en"},
      {{}, long_list + ":de", {}, "xxx"},
      {{}, "C.UTF-8", long_list, "xxx"},
      {"", "de_DE", {}, "en"},
      {"it_IT,en", "de_DE", {}, "it"},
      {",pt_BR", "de", {}, "pt"},
      {"  nl", "de", {}, "nl"},
      {"  ", "de", {}, "en"},
      {" e n", "de", {}, "en"},
  };
  const std::optional<std::string> kept[3] = {
      std::getenv("SDL_PREFERRED_LOCALES") ? V(std::getenv("SDL_PREFERRED_LOCALES")) : V(),
      std::getenv("LANG") ? V(std::getenv("LANG")) : V(), std::getenv("LANGUAGE") ? V(std::getenv("LANGUAGE")) : V()};
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << "SDL_PREFERRED_LOCALES=" << row.preferred.value_or("(unset)")
                                    << " LANG=" << row.lang.value_or("(unset)")
                                    << " LANGUAGE=" << row.language.value_or("(unset)"));
    put("SDL_PREFERRED_LOCALES", row.preferred);
    put("LANG", row.lang);
    put("LANGUAGE", row.language);
    EXPECT_EQ(sdls_language_code(), row.code) << "SDL's own reading";
    EXPECT_EQ(system_language_code(), row.code);
    EXPECT_EQ(language_code_from_environment(row.preferred ? row.preferred->c_str() : nullptr,
                                             row.lang ? row.lang->c_str() : nullptr,
                                             row.language ? row.language->c_str() : nullptr),
              row.code);
  }
  put("SDL_PREFERRED_LOCALES", kept[0]);
  put("LANG", kept[1]);
  put("LANGUAGE", kept[2]);
#endif
}

}  // namespace
}  // namespace toy
