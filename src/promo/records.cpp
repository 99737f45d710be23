/*
 * Keeps counts, identifiers and texts as one-line records in the world's storage. Counts pass
 * through read_file, which cuts at the first line end, and count_from_text, which turns unusable
 * text into 0, so a damaged counter starts over. The install id is made on first request, and
 * find_id falls back on it outside Android.
 */
#include "promo/records.h"

#include <charconv>

#include "build_settings.h"
#include "engine/counts.h"
#include "engine/world.h"

namespace toy {

namespace record {
std::string plan_record(int campaign) { return "pad" + std::to_string(campaign) + ".dat"; }
std::string plan_picture(int campaign) { return "pfile" + std::to_string(campaign) + ".png"; }
}  // namespace record

// from_chars accepts no leading space or plus sign and reports overflow, so " 3", "+3", "12x" and
// a number too large for long long all give 0.
long long count_from_text(const std::string& text) {
  long long v = 0;
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, v);
  return ec == std::errc() && p == end && !text.empty() ? v : 0;
}

std::string PromoRecords::read_file(const std::string& name) const {
  std::string text = world_.storage().read(name);
  // "12\r\n" has to become "12" here: count_from_text would reject the line end and give 0.
  const auto line_end = text.find_first_of("\r\n");
  if (line_end != std::string::npos) text.resize(line_end);
  return text;
}

void PromoRecords::write_file(const std::string& name, const std::string& value) {
  world_.storage().write(name, value);
}

bool PromoRecords::exists(const std::string& name) const { return world_.storage().exists(name); }

void PromoRecords::remove(const std::string& name) { world_.storage().remove(name); }

long long PromoRecords::read_count(const std::string& name) const { return count_from_text(read_file(name)); }

void PromoRecords::count_launch() {
  const std::string text = exists(record::kLaunches) ? read_file(record::kLaunches) : "0";
  write_file(record::kLaunches, std::to_string(count_plus(count_from_text(text), 1)));
}

std::string PromoRecords::gen_id() {
  if (exists(record::kInstallId)) return read_file(record::kInstallId);
  std::string id;
  for (int i = 0; i < 16; ++i) id += static_cast<char>('a' + world_.id_random().below_or_equal(15));
  // Stored before it is returned, so later calls take the early return above and give the same id.
  write_file(record::kInstallId, id);
  return id;
}

std::string PromoRecords::find_id() {
  if (world_.platform().kind == PlatformKind::android) return world_.device().device_id();
  return gen_id();
}

std::string PromoRecords::get_pack() const {
  switch (world_.platform().kind) {
    case PlatformKind::android:
      return world_.device().package_name();
    case PlatformKind::ios:
      return std::string("ios.") + build_settings::kAppId;
    case PlatformKind::windows:
    case PlatformKind::other:
      break;
  }
  // Platforms of kind other share the "win." prefix with Windows.
  return std::string("win.") + build_settings::kAppId;
}

void PromoRecords::save_reg(const std::string& registration_id) { write_file(record::kPushId, registration_id); }

}  // namespace toy
