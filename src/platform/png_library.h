#pragma once
// The part of libpng the headless runner's picture decoding uses, reached
// through one table. The headless runner links no picture library: libpng
// is loaded when the first campaign picture is decoded, so that a run that
// shows no campaign never loads it. Linux only: elsewhere the program
// decodes pictures with SDL_image.
#include <png.h>

namespace toy {

struct PngLibrary {
  png_structp (*create_read_struct)(png_const_charp version, png_voidp error, png_error_ptr on_error,
                                    png_error_ptr on_warning);
  png_infop (*create_info_struct)(png_const_structrp png);
  void (*destroy_read_struct)(png_structpp png, png_infopp info, png_infopp end_info);
  jmp_buf* (*set_longjmp_fn)(png_structrp png, png_longjmp_ptr jump, size_t jmp_buf_size);
  void (*set_read_fn)(png_structrp png, png_voidp io, png_rw_ptr read);
  png_voidp (*get_io_ptr)(png_const_structrp png);
  void (*error)(png_const_structrp png, png_const_charp message);
  void (*read_info)(png_structrp png, png_inforp info);
  png_uint_32 (*get_IHDR)(png_const_structrp png, png_const_inforp info, png_uint_32* width, png_uint_32* height,
                          int* bit_depth, int* color_type, int* interlace, int* compression, int* filter);
  png_uint_32 (*get_valid)(png_const_structrp png, png_const_inforp info, png_uint_32 flag);
  void (*set_strip_16)(png_structrp png);
  int (*set_interlace_handling)(png_structrp png);
  void (*set_packing)(png_structrp png);
  void (*set_palette_to_rgb)(png_structrp png);
  void (*set_expand_gray_1_2_4_to_8)(png_structrp png);
  void (*set_tRNS_to_alpha)(png_structrp png);
  void (*set_gray_to_rgb)(png_structrp png);
  void (*set_add_alpha)(png_structrp png, png_uint_32 filler, int flags);
  void (*read_update_info)(png_structrp png, png_inforp info);
  size_t (*get_rowbytes)(png_const_structrp png, png_const_inforp info);
  void (*read_image)(png_structrp png, png_bytepp rows);
};

// libpng, loaded on the first call and kept for the life of the process;
// nullptr, then and on every later call, when it cannot be loaded or lacks
// a function of the table. Safe to call from any thread.
const PngLibrary* png_library();

}  // namespace toy
