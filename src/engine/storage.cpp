/*
 * Turns INI text held in a Storage into numbers and back, and keeps files in a map for runs
 * without a folder. Both readers give nothing unless the entire value parses, so a damaged entry
 * looks the same as a missing one. Both writers read the file, change one key in the text and
 * write the whole result back through the virtual read and write.
 */
#include "engine/storage.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engine/ini_text.h"

namespace toy {

std::optional<double> Storage::read_ini_number(const std::string& file, const std::string& section,
                                               const std::string& key) const {
  const auto text = ini_value(read(file), section, key);
  if (!text || text->empty()) return std::nullopt;
  // Plain decimal numbers only: no "inf", "nan" or hex from a damaged file.
  if (text->find_first_not_of("+-0123456789.eE") != std::string::npos) return std::nullopt;
  char* end = nullptr;
  const double v = std::strtod(text->c_str(), &end);
  // The character test lets "1-2" and "1e999" through: strtod stops after the 1 in the first and
  // gives infinity for the second, so both are refused here.
  if (end != text->c_str() + text->size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

bool Storage::write_ini_number(const std::string& file, const std::string& section, const std::string& key,
                               double value) {
  return write(file, ini_with_value(read(file), section, key, ini_number_text(value)));
}

std::optional<long long> Storage::read_ini_count(const std::string& file, const std::string& section,
                                                 const std::string& key) const {
  const auto text = ini_value(read(file), section, key);
  if (!text || text->empty()) return std::nullopt;
  long long v = 0;
  const char* end = text->data() + text->size();
  const auto [p, ec] = std::from_chars(text->data(), end, v);
  // "12.5" stops at the point and a number beyond long long sets ec; neither yields a count.
  if (ec != std::errc() || p != end) return std::nullopt;
  return v;
}

bool Storage::write_ini_count(const std::string& file, const std::string& section, const std::string& key,
                              long long value) {
  return write(file, ini_with_value(read(file), section, key, std::to_string(value)));
}

std::string MemoryStorage::read(const std::string& name) const {
  auto it = files_.find(name);
  return it == files_.end() ? std::string() : it->second;
}

bool MemoryStorage::write(const std::string& name, const std::string& content) {
  if (name.empty()) return false;
  files_[name] = content;
  return true;
}

bool MemoryStorage::exists(const std::string& name) const { return files_.count(name) != 0; }

bool MemoryStorage::remove(const std::string& name) { return files_.erase(name) != 0; }

}  // namespace toy
