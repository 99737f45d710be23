#include "platform/curl_library.h"

#if defined(__linux__)
#include <dlfcn.h>
#endif

namespace toy {

namespace {

#if defined(__linux__)

// The soname of libcurl 7 and 8; libcurl has kept it since 2006.
constexpr const char* kSoname = "libcurl.so.4";

template <class Function>
bool resolve(void* handle, const char* name, Function& out) {
  out = reinterpret_cast<Function>(dlsym(handle, name));
  return out != nullptr;
}

bool load(CurlLibrary& lib) {
  // RTLD_LOCAL: libcurl's symbols serve only this table, never another
  // library's lookups.
  void* handle = dlopen(kSoname, RTLD_NOW | RTLD_LOCAL);
  if (!handle) return false;
  const bool all = resolve(handle, "curl_global_init", lib.global_init) &&
                   resolve(handle, "curl_easy_init", lib.easy_init) &&
                   resolve(handle, "curl_easy_setopt", lib.easy_setopt) &&
                   resolve(handle, "curl_easy_getinfo", lib.easy_getinfo) &&
                   resolve(handle, "curl_easy_cleanup", lib.easy_cleanup) &&
                   resolve(handle, "curl_multi_init", lib.multi_init) &&
                   resolve(handle, "curl_multi_add_handle", lib.multi_add_handle) &&
                   resolve(handle, "curl_multi_remove_handle", lib.multi_remove_handle) &&
                   resolve(handle, "curl_multi_perform", lib.multi_perform) &&
                   resolve(handle, "curl_multi_info_read", lib.multi_info_read) &&
                   resolve(handle, "curl_multi_poll", lib.multi_poll) &&
                   resolve(handle, "curl_multi_cleanup", lib.multi_cleanup) &&
                   resolve(handle, "curl_multi_setopt", lib.multi_setopt);
  // A libcurl too old for the table stays loaded but unused: unloading a
  // library that may have started threads is not worth the memory.
  return all;
}

#else

bool load(CurlLibrary& lib) {
  lib.global_init = &::curl_global_init;
  lib.easy_init = &::curl_easy_init;
  lib.easy_setopt = &::curl_easy_setopt;
  lib.easy_getinfo = &::curl_easy_getinfo;
  lib.easy_cleanup = &::curl_easy_cleanup;
  lib.multi_init = &::curl_multi_init;
  lib.multi_add_handle = &::curl_multi_add_handle;
  lib.multi_remove_handle = &::curl_multi_remove_handle;
  lib.multi_perform = &::curl_multi_perform;
  lib.multi_info_read = &::curl_multi_info_read;
  lib.multi_poll = &::curl_multi_poll;
  lib.multi_cleanup = &::curl_multi_cleanup;
  lib.multi_setopt = &::curl_multi_setopt;
  return true;
}

#endif

}  // namespace

const CurlLibrary* curl_library() {
  // A function-local static is initialised exactly once, also with threads;
  // libcurl's one piece of process-wide state comes with it.
  static const CurlLibrary* const ready = []() -> const CurlLibrary* {
    static CurlLibrary lib{};
    if (!load(lib) || lib.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) return nullptr;
    return &lib;
  }();
  return ready;
}

bool curl_library_loaded() {
#if defined(__linux__)
  void* handle = dlopen(kSoname, RTLD_NOW | RTLD_NOLOAD);
  if (handle) dlclose(handle);  // only the reference NOLOAD took
  return handle != nullptr;
#else
  return true;
#endif
}

}  // namespace toy
