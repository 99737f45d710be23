#pragma once
// Writes trace lines to a file, one JSON object a line. Text that is not
// valid UTF-8 has its bad bytes replaced (U+FFFD), so no text from outside
// stops the trace. Every write is checked: once one fails, the trace is
// failed, and finish() says so after flushing and closing the file.
#include <fstream>
#include <string>

#include "engine/trace.h"

namespace toy {

class FileTrace : public Trace {
 public:
  explicit FileTrace(const std::string& path);
  const std::string& path() const { return path_; }
  bool ok() const { return !failed_ && static_cast<bool>(out_); }
  void write(const nlohmann::ordered_json& line) override;
  // Flushes and closes the file; true when every line reached it whole.
  // Later calls give the same answer.
  bool finish();

 private:
  std::string path_;
  std::ofstream out_;
  bool failed_ = false;
  bool finished_ = false;
};

}  // namespace toy
