#pragma once
// The part of libcurl the HTTP client uses, reached through one table.
//
// On Linux libcurl is not linked into the program: it and the libraries it
// brings (TLS, HTTP/2, LDAP, SSH, Kerberos, a few dozen in all) are loaded
// when the first request is made. A run that never goes online (offline,
// headless without a server, a report) never loads them, and every run
// starts without paying for them. Elsewhere the table holds the linked
// functions themselves.
#include <curl/curl.h>

namespace toy {

struct CurlLibrary {
  CURLcode (*global_init)(long flags);
  CURL* (*easy_init)();
  CURLcode (*easy_setopt)(CURL* easy, CURLoption option, ...);
  CURLcode (*easy_getinfo)(CURL* easy, CURLINFO info, ...);
  void (*easy_cleanup)(CURL* easy);
  CURLM* (*multi_init)();
  CURLMcode (*multi_add_handle)(CURLM* multi, CURL* easy);
  CURLMcode (*multi_remove_handle)(CURLM* multi, CURL* easy);
  CURLMcode (*multi_perform)(CURLM* multi, int* running);
  CURLMsg* (*multi_info_read)(CURLM* multi, int* left);
  CURLMcode (*multi_poll)(CURLM* multi, struct curl_waitfd extra[], unsigned int extra_count, int timeout_ms,
                          int* ready);
  CURLMcode (*multi_cleanup)(CURLM* multi);
  CURLMcode (*multi_setopt)(CURLM* multi, CURLMoption option, ...);
};

// libcurl, loaded and set up (curl_global_init) on the first call and kept
// for the life of the process; nullptr, then and on every later call, when
// it cannot be loaded or set up. Safe to call from any thread.
const CurlLibrary* curl_library();

// Whether libcurl is in the process yet (always true where it is linked).
bool curl_library_loaded();

}  // namespace toy
