#include "platform/file_trace.h"

namespace toy {

FileTrace::FileTrace(const std::string& path) : out_(path, std::ios::out | std::ios::trunc) {}

void FileTrace::write(const nlohmann::ordered_json& line) {
  out_ << line.dump() << '\n';
}

}  // namespace toy
