#pragma once
// Loading a library of the system when it is first needed, rather than
// linking it: the few calls every such library needs. Each library the
// game loads this way keeps its own table of functions (curl_library.h,
// font_library.h, mixer_library.h), filled from one list of names that
// serves both where the library is loaded and where it is linked.
//
// Only Linux loads libraries itself; elsewhere these calls find nothing
// and the tables hold the linked functions.

namespace toy {

// Opens the library of that file name with its symbols kept to itself
// (they serve only the table that asked, never another library's
// lookups); nullptr when it cannot be opened. A library once opened stays
// for the life of the process: it may have started threads.
void* open_shared_library(const char* soname);

// The address of `name` in an opened library, or nullptr.
void* shared_library_symbol(void* library, const char* name);

// Sets `out` to the function `name` of the library; false when it lacks it.
template <class Function>
bool resolve_shared_function(void* library, const char* name, Function& out) {
  out = reinterpret_cast<Function>(shared_library_symbol(library, name));
  return out != nullptr;
}

// Whether the library of that file name is in the process yet (whoever
// loaded it), without loading it; always true where libraries are linked.
bool shared_library_loaded(const char* soname);

}  // namespace toy
