#include "platform/desktop_device.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>

#if !defined(__linux__)
#include <SDL.h>
#endif

#if defined(_WIN32)
#include <windows.h>
#endif

namespace toy {

namespace {

// A language as the game names it: the first three letters, lower case;
// "en" when fewer than two.
std::string clean_language_code(const std::string& code) {
  std::string clean;
  for (char c : code)
    if (std::isalpha(static_cast<unsigned char>(c)) && clean.size() < 3)
      clean += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return clean.size() >= 2 ? clean : "en";
}

// SDL keeps the list of locales in 128 bytes, so no more of it counts.
constexpr size_t kLocaleListBytes = 127;

void append_bounded(std::string& to, const std::string& text) {
  if (to.size() < kLocaleListBytes) to += text.substr(0, kLocaleListBytes - to.size());
}

}  // namespace

std::string language_code_from_environment(const char* preferred_locales, const char* lang, const char* language) {
  // A comma-separated list of locales: the setting as it is, or LANG's and
  // LANGUAGE's colon-separated entries without their encoding (".UTF-8")
  // or modifier ("@latin"), leaving out the "C" locale.
  std::string list;
  if (preferred_locales) {
    append_bounded(list, preferred_locales);
  } else {
    std::string entries;
    if (lang) append_bounded(entries, lang);
    if (language) {
      if (!entries.empty()) append_bounded(entries, ":");
      append_bounded(entries, language);
    }
    size_t start = 0;
    while (start <= entries.size()) {
      size_t end = entries.find(':', start);
      if (end == std::string::npos) end = entries.size();
      std::string entry = entries.substr(start, end - start);
      entry = entry.substr(0, entry.find('.'));
      entry = entry.substr(0, entry.find('@'));
      if (!entry.empty() && entry != "C") {
        if (!list.empty()) append_bounded(list, ",");
        append_bounded(list, entry);
      }
      start = end + 1;
    }
  }
  // The first locale's language: after any blanks, its first character
  // whatever it is, then up to a "_", "," or blank.
  const size_t first = list.find_first_not_of(' ');
  if (first == std::string::npos) return "en";
  const size_t end = list.find_first_of("_, ", first + 1);
  return clean_language_code(list.substr(first, end == std::string::npos ? std::string::npos : end - first));
}

bool is_language_code(const std::string& code) {
  if (code.size() < 2 || code.size() > 3) return false;
  for (char c : code)
    if (c < 'a' || c > 'z') return false;
  return true;
}

std::string system_language_code() {
#if defined(__linux__)
  return language_code_from_environment(std::getenv("SDL_PREFERRED_LOCALES"), std::getenv("LANG"),
                                        std::getenv("LANGUAGE"));
#else
  std::string code;
  if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
    if (locales[0].language) code = locales[0].language;
    SDL_free(locales);
  }
  return clean_language_code(code);
#endif
}

namespace {

// The id the system gives this machine when it is installed: on Windows
// the MachineGuid in the registry (the 64-bit view, also from a 32-bit
// program), elsewhere systemd's or D-Bus's machine id. "" when there is none.
[[maybe_unused]] std::string machine_id() {
  std::string machine;
#if defined(_WIN32)
  wchar_t guid[64] = {};
  DWORD size = sizeof guid;
  if (RegGetValueW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Cryptography", L"MachineGuid",
                   RRF_RT_REG_SZ | RRF_SUBKEY_WOW6464KEY, nullptr, guid, &size) == ERROR_SUCCESS)
    for (const wchar_t* c = guid; *c; ++c)
      if (*c < 0x80) machine += static_cast<char>(*c);  // a GUID is ASCII
#else
  for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
    std::ifstream in(path);
    if (in && std::getline(in, machine) && !machine.empty()) break;
  }
#endif
  return machine;
}

// An id of this machine for this game only: a hash of the machine's id and
// the game's name, so that the machine's own id never leaves it.
[[maybe_unused]] std::string machine_game_id() {
  const std::string machine = machine_id();
  uint64_t h = 1469598103934665603ull;  // FNV-1a
  for (unsigned char c : machine + "/toyphone") {
    h ^= c;
    h *= 1099511628211ull;
  }
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
  return buf;
}

}  // namespace

DesktopDevice::DesktopDevice(bool online)
    : online_(online), language_(system_language_code()) {
#if !defined(TOYPHONE_WITHOUT_NETWORK)
  // Only the promotion client asks for it; the edition without one never
  // reads the machine's id.
  device_id_ = machine_game_id();
#endif
}

std::string DesktopDevice::time_zone() const { return utc_offset_hours_text(); }

std::string utc_offset_hours_text() {
  const std::time_t now = std::time(nullptr);
  std::tm local{}, utc{};
#if defined(_WIN32)
  localtime_s(&local, &now);
  gmtime_s(&utc, &now);
#else
  localtime_r(&now, &local);
  gmtime_r(&now, &utc);
#endif
  // The same broken-down time read as UTC both ways: their difference is the offset.
  utc.tm_isdst = local.tm_isdst;
  const double seconds = std::difftime(std::mktime(&local), std::mktime(&utc));
  const double hours = std::round(seconds / 900.0) / 4.0;  // zones are whole quarter hours
  char buf[16];
  if (hours == std::floor(hours))
    std::snprintf(buf, sizeof buf, "%d", static_cast<int>(hours));
  else
    std::snprintf(buf, sizeof buf, "%g", hours);
  return buf;
}

}  // namespace toy
