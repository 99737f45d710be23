#include "platform/curl_library.h"

#include "platform/shared_library.h"

namespace toy {

namespace {

// The soname of libcurl 7 and 8; libcurl has kept it since 2006.
constexpr const char* kSoname = "libcurl.so.4";

// Each field of the table beside the function that fills it.
#define TOY_CURL_FUNCTIONS(X)                      \
  X(global_init, curl_global_init)                 \
  X(easy_init, curl_easy_init)                     \
  X(easy_setopt, curl_easy_setopt)                 \
  X(easy_getinfo, curl_easy_getinfo)               \
  X(easy_cleanup, curl_easy_cleanup)               \
  X(multi_init, curl_multi_init)                   \
  X(multi_add_handle, curl_multi_add_handle)       \
  X(multi_remove_handle, curl_multi_remove_handle) \
  X(multi_perform, curl_multi_perform)             \
  X(multi_info_read, curl_multi_info_read)         \
  X(multi_poll, curl_multi_poll)                   \
  X(multi_cleanup, curl_multi_cleanup)             \
  X(multi_setopt, curl_multi_setopt)

bool load(CurlLibrary& lib) {
#if defined(__linux__)
  void* handle = open_shared_library(kSoname);
  if (!handle) return false;
  // A libcurl too old for the table stays loaded but unused.
#define TOY_RESOLVE(field, function) &&resolve_shared_function(handle, #function, lib.field)
  return true TOY_CURL_FUNCTIONS(TOY_RESOLVE);
#undef TOY_RESOLVE
#else
#define TOY_LINK(field, function) lib.field = &::function;
  TOY_CURL_FUNCTIONS(TOY_LINK)
#undef TOY_LINK
  return true;
#endif
}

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

bool curl_library_loaded() { return shared_library_loaded(kSoname); }

}  // namespace toy
