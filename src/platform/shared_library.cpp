/*
 * Wraps the Linux dynamic loader; elsewhere stubs open nothing and report any library loaded.
 */
#include "platform/shared_library.h"

#if defined(__linux__)
#include <dlfcn.h>
#endif

namespace toy {

#if defined(__linux__)

// RTLD_NOW makes unresolved symbols fail here, not at a later call.
void* open_shared_library(const char* soname) { return dlopen(soname, RTLD_NOW | RTLD_LOCAL); }

// To glibc's dlsym a null handle is RTLD_DEFAULT, which would search the process's global symbols.
void* shared_library_symbol(void* library, const char* name) { return library ? dlsym(library, name) : nullptr; }

bool shared_library_loaded(const char* soname) {
  void* handle = dlopen(soname, RTLD_NOW | RTLD_NOLOAD);
  if (handle) dlclose(handle);  // only the reference NOLOAD took
  return handle != nullptr;
}

#else

void* open_shared_library(const char*) { return nullptr; }
void* shared_library_symbol(void*, const char*) { return nullptr; }
bool shared_library_loaded(const char*) { return true; }

#endif

}  // namespace toy
