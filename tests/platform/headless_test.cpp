/*
 * Checks the headless screenshot path end to end. The first test paints sixteen bars through the
 * drawing calls, writes the framebuffer with WritePalettePng and reads the file back with libpng;
 * every stored value must equal the colour number in the framebuffer. The second test runs the
 * whole program from a script and reads the picture its screenshot command saved while the program
 * waited for a key.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <filesystem>

#include "platform/backends/png_writer.h"
#include "platform/display/graphics.h"
#include "support/headless_session.h"
#include "support/temp_data_dir.h"

namespace {

// Reads a palette PNG back as its raw pixel values.
std::vector<uint8_t> ReadPaletteValues(const std::string& path, int& width, int& height,
                                       int& colorType) {
  // Returns an empty vector when the file cannot be opened or libpng fails, so the callers' size
  // assertions catch both cases.
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return {};
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng jumps back here on a read error, so the struct and the file are released on this path
  // too.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    return {};
  }
  png_init_io(png, file);
  png_read_info(png, info);
  width = static_cast<int>(png_get_image_width(png, info));
  height = static_cast<int>(png_get_image_height(png, info));
  colorType = png_get_color_type(png, info);
  // Rows are stored back to back, width bytes apart, so the value of pixel (x, y) sits at y *
  // width + x, the same layout as Pixels().
  std::vector<uint8_t> values(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y) png_read_row(png, values.data() + y * width, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(file);
  return values;
}

// Sixteen bars 40 pixels wide cover 16 * 40 = 640 columns, and each bar spans rows 0 to 349, so
// every pixel of the screen is painted.
TEST(Screenshot, PixelValuesAreTheColourNumbers) {
  testsupport::TempDataDir dir;
  testsupport::StartHeadless("");
  for (int color = 0; color < 16; ++color) {
    platform::SetFillStyle(1, color);
    platform::Bar(color * 40, 0, color * 40 + 39, 349);
  }
  std::string path = dir.PathOf("shot.png").string();
  std::string error;
  ASSERT_TRUE(platform::WritePalettePng(path, platform::Pixels(), error)) << error;
  int width = 0, height = 0, colorType = -1;
  auto values = ReadPaletteValues(path, width, height, colorType);
  EXPECT_EQ(width, 640);
  EXPECT_EQ(height, 350);
  EXPECT_EQ(colorType, PNG_COLOR_TYPE_PALETTE);
  ASSERT_EQ(values.size(), 640u * 350u);
  EXPECT_TRUE(std::equal(values.begin(), values.end(), platform::Pixels().begin()));
  // Column 615 falls in the bar for colour 615 / 40 = 15, which spans x = 600 to 639.
  EXPECT_EQ(values[5 * 640 + 615], 15);
}

TEST(Screenshot, TakenWhenTheProgramWaits) {
  testsupport::TempDataDir dir;
  // The screenshot goes beside the data directory rather than into it, so it is named after that
  // directory and removed by hand below.
  std::string shot =
      (dir.Path().parent_path() / (dir.Path().filename().string() + ".png")).string();
  EXPECT_EQ(testsupport::RunProgram(dir, "screenshot " + shot + "\nkey Esc\n"), 0);
  int width = 0, height = 0, colorType = -1;
  auto values = ReadPaletteValues(shot, width, height, colorType);
  // The file is removed before the assertions, because a failed ASSERT returns early and would
  // otherwise leave it behind.
  std::filesystem::remove(shot);
  ASSERT_EQ(values.size(), 640u * 350u);
  // The main screen is up: its light grey top bar.
  EXPECT_EQ(values[5 * 640 + 500], 7);
}

}  // namespace
