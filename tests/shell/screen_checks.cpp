/*
 * Helpers the shell tests use to compare screens. FirstDifference turns two text pictures into a
 * one-line location of their first mismatch. ReadScreenshot loads a PNG into a framebuffer of
 * colour numbers. It accepts only an image of exactly the screen's size, palette type and 8-bit
 * depth, and returns nothing for a missing file, any other format or a libpng error.
 */
#include "shell/screen_checks.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace shell_tests {

std::string FirstDifference(const std::string& actual, const std::string& expected) {
  if (actual == expected) return {};
  // Row length counts the newline, so i / lineLength and i % lineLength give row and column; e.g.
  // with 4-character rows (lineLength 5), index 7 is row 1 column 2.
  const size_t lineLength = expected.find('\n') + 1;
  for (size_t i = 0; i < std::min(actual.size(), expected.size()); ++i) {
    if (actual[i] != expected[i]) {
      return "row " + std::to_string(i / lineLength) + " column " +
             std::to_string(i % lineLength) + ": " + actual[i] + " instead of " + expected[i];
    }
  }
  // Reached only when one picture is a prefix of the other, since equal strings returned at the
  // top.
  return "pictures of different sizes";
}

std::optional<platform::Framebuffer> ReadScreenshot(const std::string& path) {
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return std::nullopt;
  auto pixels = std::make_unique<platform::Framebuffer>();
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // Set only once every row is in; a libpng error jumps back with it still false.
  volatile bool complete = false;
  // setjmp gives 0 on the first pass; a libpng error jumps back here with a nonzero value and goes
  // straight to the cleanup below.
  if (setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, file);
    png_read_info(png, info);
    // Palette colour at 8-bit depth means one byte per pixel, so each row lands as kScreenWidth
    // colour numbers directly in the framebuffer.
    if (png_get_image_width(png, info) == platform::kScreenWidth &&
        png_get_image_height(png, info) == platform::kScreenHeight &&
        png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE &&
        png_get_bit_depth(png, info) == 8) {
      for (int y = 0; y < platform::kScreenHeight; ++y) {
        png_read_row(png, pixels->data() + y * platform::kScreenWidth, nullptr);
      }
      complete = true;
    }
  }
  // Cleanup runs on the success path and the error path alike; the buffer is copied out only when
  // complete was set.
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(file);
  if (!complete) return std::nullopt;
  return *pixels;
}

}  // namespace shell_tests
