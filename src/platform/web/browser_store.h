#pragma once
// The data folder of the web game, kept in the browser's storage
// (IndexedDB): a folder of the page's file system, read in once before the
// game starts and written back after every frame that changed it, whole,
// in one transaction. Storage that the browser refuses or that is full is
// silent: the game then keeps its files for this visit only.
#include <string>

namespace toy {

class BrowserStore {
 public:
  // Starts reading the folder `dir` of the page's file system in.
  static void open(const std::string& dir);
  // The folder has been read in (or there was nothing to read it from).
  static bool ready();
  // Writes the folder back when it changed.
  static void sync();
};

}  // namespace toy
