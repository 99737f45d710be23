#pragma once
// Writes trace lines to a file, one JSON object a line.
#include <fstream>
#include <string>

#include "engine/trace.h"

namespace toy {

class FileTrace : public Trace {
 public:
  explicit FileTrace(const std::string& path);
  bool ok() const { return static_cast<bool>(out_); }
  void write(const nlohmann::ordered_json& line) override;

 private:
  std::ofstream out_;
};

}  // namespace toy
