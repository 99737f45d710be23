#pragma once
// Questions the promotion client asks about the device. Every answer is
// given at once, on the frame loop; none fails.
#include <set>
#include <string>

#include "build_settings.h"

namespace toy {

class DeviceServices {
 public:
  virtual ~DeviceServices() = default;

  virtual std::string package_name() const = 0;   // the game's own package (Android)
  virtual std::string device_id() const = 0;      // the same on every call (Android)
  virtual std::string locale() const = 0;         // sent as the request's locale
  virtual std::string time_zone() const = 0;      // the local offset from UTC, in hours
  virtual std::string language_code() const = 0;  // the system's language, such as "en"
  virtual bool package_installed(const std::string& package) const = 0;
  virtual bool network_connected() const = 0;
};

// Fixed answers, for tests and for runs that have no device to ask.
struct DeviceAnswers {
  std::string package_name = build_settings::kAppId;
  std::string device_id = "0123456789abcdef";
  std::string locale = "en";
  std::string time_zone = "0";
  std::string language_code = "en";
  std::set<std::string> installed;
  bool network = false;
};

class FixedDevice : public DeviceServices {
 public:
  explicit FixedDevice(DeviceAnswers answers = {}) : answers_(std::move(answers)) {}

  std::string package_name() const override { return answers_.package_name; }
  std::string device_id() const override { return answers_.device_id; }
  std::string locale() const override { return answers_.locale; }
  std::string time_zone() const override { return answers_.time_zone; }
  std::string language_code() const override { return answers_.language_code; }
  bool package_installed(const std::string& p) const override { return answers_.installed.count(p) != 0; }
  bool network_connected() const override { return answers_.network; }

 private:
  DeviceAnswers answers_;
};

}  // namespace toy
