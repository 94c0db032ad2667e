/*
 * Encodes the framebuffer as an 8-bit palette PNG, looking up libpng's functions in its shared
 * library when the first screenshot is taken. If the library or a function is missing, an error
 * comes back instead. WritePalettePng follows libpng's order: create the write and info structs,
 * set up the error jump, set the header and palette, then write the info, every row and the end.
 */
#include "platform/backends/png_writer.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>

#include "platform/display/palette.h"
#include "platform/runtime/system_library.h"

namespace platform {

namespace {
// Ties the soname loaded below to the header's library version, so the functions that are looked
// up match the declarations that give their types.
static_assert(PNG_LIBPNG_VER_SONUM == 16, "the soname below is the header's library");

// What a screenshot calls, looked up once, at the first screenshot.
struct Libpng {
  // Members initialise in declaration order, so the library is opened before any Find runs.
  SystemLibrary library{"libpng16.so.16"};
  decltype(&png_create_write_struct) createWriteStruct =
      library.Find<decltype(png_create_write_struct)>("png_create_write_struct");
  decltype(&png_create_info_struct) createInfoStruct =
      library.Find<decltype(png_create_info_struct)>("png_create_info_struct");
  decltype(&png_set_longjmp_fn) setLongjmpFn =
      library.Find<decltype(png_set_longjmp_fn)>("png_set_longjmp_fn");
  decltype(&png_destroy_write_struct) destroyWriteStruct =
      library.Find<decltype(png_destroy_write_struct)>("png_destroy_write_struct");
  decltype(&png_init_io) initIo = library.Find<decltype(png_init_io)>("png_init_io");
  decltype(&png_set_IHDR) setIhdr = library.Find<decltype(png_set_IHDR)>("png_set_IHDR");
  decltype(&png_set_PLTE) setPlte = library.Find<decltype(png_set_PLTE)>("png_set_PLTE");
  decltype(&png_write_info) writeInfo = library.Find<decltype(png_write_info)>("png_write_info");
  decltype(&png_write_row) writeRow = library.Find<decltype(png_write_row)>("png_write_row");
  decltype(&png_write_end) writeEnd = library.Find<decltype(png_write_end)>("png_write_end");
  // Declared after the look-ups: nothing failed while they ran.
  bool found = library.Error().empty();
};

// libpng, or nullptr with the reason in error.
const Libpng* LoadLibpng(std::string& error) {
  // A function-local static: the load and the look-ups run on the first call only. A failure is
  // remembered, and every later call returns the same error.
  static const Libpng png;
  if (png.found) return &png;
  error = png.library.Error();
  return nullptr;
}
}  // namespace

bool WritePalettePng(const std::string& path, const Framebuffer& pixels, std::string& error) {
  const Libpng* lib = LoadLibpng(error);
  if (!lib) return false;
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    error = "cannot write " + path;
    return false;
  }
  png_structp png = lib->createWriteStruct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  // If the write struct could not be made, info stays null and the check below takes the cleanup
  // path.
  png_infop info = png ? lib->createInfoStruct(png) : nullptr;
  // What png_jmpbuf does, through the looked-up function.
  if (!info || setjmp(*lib->setLongjmpFn(png, std::longjmp, sizeof(std::jmp_buf)))) {
    // Reached when a struct could not be made, and also when libpng jumps back here from an error
    // in any later call.
    lib->destroyWriteStruct(&png, &info);
    std::fclose(file);
    error = "cannot encode " + path;
    return false;
  }
  lib->initIo(png, file);
  // Bit depth 8 gives one byte per pixel, so each framebuffer row goes to libpng as it is.
  lib->setIhdr(png, info, kScreenWidth, kScreenHeight, 8, PNG_COLOR_TYPE_PALETTE,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color palette[16];
  for (int i = 0; i < 16; ++i) {
    // The casts keep the low byte of each shift: bits 16 to 23 are red, 8 to 15 green, 0 to 7
    // blue.
    palette[i].red = static_cast<png_byte>(kEgaPalette[i] >> 16);
    palette[i].green = static_cast<png_byte>(kEgaPalette[i] >> 8);
    palette[i].blue = static_cast<png_byte>(kEgaPalette[i]);
  }
  lib->setPlte(png, info, palette, 16);
  lib->writeInfo(png, info);
  for (int y = 0; y < kScreenHeight; ++y)
    lib->writeRow(png, const_cast<png_bytep>(pixels.data() + y * kScreenWidth));
  lib->writeEnd(png, nullptr);
  lib->destroyWriteStruct(&png, &info);
  // fclose flushes the buffered output, so a write error can first show up here.
  bool ok = std::fclose(file) == 0;
  if (!ok) error = "cannot write " + path;
  return ok;
}

}  // namespace platform
