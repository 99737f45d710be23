/*
 * Fills a table of function pointers from a shared library opened at run time. One macro list
 * pairs each table field with its function, and the loader expands it into a chain of lookups. The
 * accessor runs that loader once and hands out the finished table or nullptr.
 */
#include "platform/png_library.h"

#include "platform/shared_library.h"

namespace toy {

namespace {

// The soname of libpng 1.6, whose interface png.h describes.
constexpr const char* kSoname = "libpng16.so.16";

// Each field of the table beside the function that fills it.
#define TOY_PNG_FUNCTIONS(X)                                 \
  X(create_read_struct, png_create_read_struct)              \
  X(create_info_struct, png_create_info_struct)              \
  X(destroy_read_struct, png_destroy_read_struct)            \
  X(set_longjmp_fn, png_set_longjmp_fn)                      \
  X(set_read_fn, png_set_read_fn)                            \
  X(get_io_ptr, png_get_io_ptr)                              \
  X(error, png_error)                                        \
  X(read_info, png_read_info)                                \
  X(get_IHDR, png_get_IHDR)                                  \
  X(get_valid, png_get_valid)                                \
  X(set_strip_16, png_set_strip_16)                          \
  X(set_interlace_handling, png_set_interlace_handling)      \
  X(set_packing, png_set_packing)                            \
  X(set_palette_to_rgb, png_set_palette_to_rgb)              \
  X(set_expand_gray_1_2_4_to_8, png_set_expand_gray_1_2_4_to_8) \
  X(set_tRNS_to_alpha, png_set_tRNS_to_alpha)                \
  X(set_gray_to_rgb, png_set_gray_to_rgb)                    \
  X(set_add_alpha, png_set_add_alpha)                        \
  X(read_update_info, png_read_update_info)                  \
  X(get_rowbytes, png_get_rowbytes)                          \
  X(read_image, png_read_image)

bool load(PngLibrary& lib) {
  void* handle = open_shared_library(kSoname);
  if (!handle) return false;
// The leading && lets the entries chain into one expression, and #function turns the listed name
// into the string looked up.
#define TOY_RESOLVE(field, function) &&resolve_shared_function(handle, #function, lib.field)
  // Expands to true && resolve(first) && resolve(second) and so on, so the first lookup that fails
  // ends the chain and leaves later fields null.
  return true TOY_PNG_FUNCTIONS(TOY_RESOLVE);
#undef TOY_RESOLVE
}

}  // namespace

const PngLibrary* png_library() {
  // Initialising a local static runs once even when threads race here: the others wait for the
  // result, and a failure is kept too.
  static const PngLibrary* const ready = []() -> const PngLibrary* {
    static PngLibrary lib{};
    // A partly filled table stays hidden behind nullptr, so callers need not check single fields.
    return load(lib) ? &lib : nullptr;
  }();
  return ready;
}

}  // namespace toy
