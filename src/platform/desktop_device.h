#pragma once
// The device answers of a desktop build. A desktop has no package manager
// the game could ask, so no other app counts as installed; the network
// counts as there unless the run says it is offline.
#include <string>

#include "build_settings.h"
#include "engine/device_services.h"

namespace toy {

class DesktopDevice : public DeviceServices {
 public:
  explicit DesktopDevice(bool online);

  std::string package_name() const override { return build_settings::kAppId; }
  std::string device_id() const override { return device_id_; }
  std::string locale() const override { return language_; }
  std::string time_zone() const override;
  std::string language_code() const override { return language_; }
  bool package_installed(const std::string&) const override { return false; }
  bool network_connected() const override { return online_; }

 private:
  bool online_;
  std::string language_;
  std::string device_id_;
};

// The user's first preferred language as a two- or three-letter lower-case
// code ("de"), "en" when the system names none.
std::string system_language_code();
// The same from the values of the environment variables that name it on
// Linux (each may be null): SDL_PREFERRED_LOCALES when set, else LANG and
// then LANGUAGE, read as SDL reads them, so that the headless runner, which
// links no SDL, and the window agree.
std::string language_code_from_environment(const char* preferred_locales, const char* lang, const char* language);
// Whether `code` has the shape of a language code: two or three lower-case
// letters, so that it can name a file ("po/de.po") and nothing else.
bool is_language_code(const std::string& code);

// The local offset from UTC in hours, as text: "2", "-5", "5.5".
std::string utc_offset_hours_text();

}  // namespace toy
