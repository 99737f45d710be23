#pragma once
// The promotion client's small records in the storage area, and the two
// identifiers it names the game and the install by. Nothing here caches a
// file: every call goes to the storage again.
#include <string>

namespace toy {

class World;

// File names of the client's records.
namespace record {
inline constexpr const char* kLaunches = "gruns.dat";
inline constexpr const char* kRuns = "runs.dat";
inline constexpr const char* kInstallId = "myid.dat";
inline constexpr const char* kPushId = "rid.dat";
inline constexpr const char* kVersion = "adsver.dat";
inline constexpr const char* kSingleRecord = "ads.txt";
inline constexpr const char* kSinglePicture = "ad.png";
inline constexpr const char* kPlan = "plan.dat";
std::string plan_record(int campaign);   // "pad3.dat"
std::string plan_picture(int campaign);  // "pfile3.png"
}  // namespace record

class PromoRecords {
 public:
  explicit PromoRecords(World& world) : world_(world) {}

  // The record's text up to its first line end; "" when absent.
  std::string read_file(const std::string& name) const;
  void write_file(const std::string& name, const std::string& value);
  bool exists(const std::string& name) const;
  void remove(const std::string& name);
  // A record's text as a count: a whole decimal number, else 0.
  long long read_count(const std::string& name) const;

  // Adds one to the launch counter.
  void count_launch();
  // The install id: 16 letters from "a" to "p", made once and kept.
  std::string gen_id();
  // The device identifier: the device's own on Android, else the install id.
  std::string find_id();
  // The package identifier the server knows the game by on this platform.
  std::string get_pack() const;
  // Keeps the push registration id.
  void save_reg(const std::string& registration_id);

 private:
  World& world_;
};

// A whole decimal number ("12", "-3"), or 0 for anything else.
long long count_from_text(const std::string& text);

}  // namespace toy
