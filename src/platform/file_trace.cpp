/*
 * Opening, dumping and closing all feed one failure flag that is never cleared; write() drops
 * lines once it is set, and finish() returns its opposite.
 */
#include "platform/file_trace.h"

namespace toy {

FileTrace::FileTrace(const std::string& path)
    : path_(path), out_(path, std::ios::out | std::ios::trunc | std::ios::binary) {
  failed_ = !out_;
}

void FileTrace::write(const nlohmann::ordered_json& line) {
  if (failed_ || finished_) return;
  try {
    out_ << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
  } catch (const std::exception&) {
    failed_ = true;  // nothing from the game's lines may stop it
  }
  if (!out_) failed_ = true;
}

bool FileTrace::finish() {
  if (!finished_) {
    finished_ = true;
    if (out_.is_open()) {
      // Lines may still sit in the stream's buffer, so a full disk can show up only here or at the
      // close.
      out_.flush();
      if (!out_) failed_ = true;
      out_.close();
      if (out_.fail()) failed_ = true;
    }
  }
  return !failed_;
}

}  // namespace toy
