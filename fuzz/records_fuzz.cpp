// libFuzzer target: the data folder's record and queue readers
// (src/platform/file_store.*, queued_analytics.*, src/engine/storage.*,
// ini_text.*, pictures.*).
//
// Whatever a record holds, reading it ends without a memory error,
// undefined behaviour or an exception, and:
//   - a record written to the folder reads back byte for byte;
//   - a number set in an INI record reads back, and another key's value
//     stays as it was;
//   - a queue reader keeps every well-formed event, and an event reported
//     after whatever the queue held (a cut line, no line end, garbage) reads
//     back as the newest, with every event that was there before.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/pictures.h"
#include "engine/storage.h"
#include "platform/file_store.h"
#include "platform/queued_analytics.h"

namespace {

namespace fs = std::filesystem;

void check(bool ok) {
  if (!ok) std::abort();
}

// A data folder for the whole run, on a memory file system when there is
// one; removed when the run ends.
const std::string& folder() {
  static const std::string* dir = [] {
    const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    const auto* d = new std::string((base / ("toyphone-fuzz-records-" + std::to_string(::getpid()))).string());
    fs::create_directories(*d);
    std::atexit([] {
      std::error_code ec;
      fs::remove_all(folder(), ec);
    });
    return d;
  }();
  return *dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  // PNG headers of pictures kept in the folder.
  int w = 0, h = 0;
  if (toy::png_size(text, w, h)) check(w > 0 && h > 0);

  // INI records.
  toy::MemoryStorage memory;
  memory.write("rate.ini", text);
  (void)memory.read_ini_number("rate.ini", "rate", "rate1");
  const std::optional<double> other = memory.read_ini_number("rate.ini", "a", "x");
  check(memory.write_ini_number("rate.ini", "rate", "rate1", 7));
  check(memory.read_ini_number("rate.ini", "rate", "rate1") == 7.0);
  check(memory.read_ini_number("rate.ini", "a", "x") == other);

  // The same bytes as a file of the folder, and as the analytics queue.
  toy::FileStore store(folder());
  check(store.write("record.dat", text));
  check(store.read("record.dat") == text);

  const auto before = toy::read_queue(text);
  for (const auto& e : before) check(toy::read_queue(toy::queue_line(e)) == std::vector<toy::QueuedEvent>{e});
  check(store.write(toy::QueuedAnalytics::kQueueFile, text));
  toy::QueuedAnalytics analytics(store);
  analytics.report("Fuzz", R"({"n":1})");
  const auto after = analytics.queued();
  check(!after.empty() && after.back() == (toy::QueuedEvent{"Fuzz", R"({"n":1})"}));
  if (before.size() < toy::QueuedAnalytics::kMaxEvents) {
    check(after.size() == before.size() + 1);
    for (size_t i = 0; i < before.size(); ++i) check(after[i] == before[i]);
  }
  return 0;
}
