/*
 * Forwards to the page's script; open only starts the read, so callers wait for ready before using
 * the folder.
 */
#include "platform/web/browser_store.h"

extern "C" {
// browser.js
void toyphone_store_open(const char* dir);
int toyphone_store_ready();
void toyphone_store_sync();
}

namespace toy {

void BrowserStore::open(const std::string& dir) { toyphone_store_open(dir.c_str()); }
bool BrowserStore::ready() { return toyphone_store_ready() != 0; }
void BrowserStore::sync() { toyphone_store_sync(); }

}  // namespace toy
