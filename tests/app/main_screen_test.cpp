#include "app/main_screen.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/display/graphics.h"
#include "platform/files/files.h"
#include "shell/settings.h"
#include "shell/shell_state.h"
#include "support/glyphs.h"
#include "support/headless_session.h"
#include "support/temp_data_dir.h"
#include "ui/primitives.h"

namespace {

using platform::GetPixel;
using test_support::ScreenPicture;

struct GridPlace {
  int x;
  int y;
  int number;  // of the file ICONn.IMG
};

const GridPlace kGrid[] = {{10, 50, 1},   {140, 50, 2},  {270, 50, 3},  {400, 50, 4},
                           {530, 50, 9},  {10, 150, 5},  {140, 150, 7}, {270, 150, 6},
                           {400, 150, 8}, {530, 150, 10}};

std::string IconName(int number) { return "ICON" + std::to_string(number) + ".IMG"; }

// A put-image buffer of one colour whose header claims width x height; it holds `rows` rows.
std::vector<uint8_t> SolidImage(int width, int height, int color, int rows) {
  std::vector<uint8_t> image = {
      static_cast<uint8_t>(width - 1), static_cast<uint8_t>((width - 1) >> 8),
      static_cast<uint8_t>(height - 1), static_cast<uint8_t>((height - 1) >> 8)};
  const size_t planeBytes = (width + 7) / 8;
  for (int row = 0; row < rows; ++row) {
    for (int bit : {8, 4, 2, 1}) image.insert(image.end(), planeBytes, (color & bit) ? 0xff : 0);
  }
  return image;
}

bool OnRectangle(int dx, int dy, int left, int top, int right, int bottom) {
  const bool inColumns = dx >= left && dx <= right;
  const bool inRows = dy >= top && dy <= bottom;
  return (inRows && (dx == left || dx == right)) || (inColumns && (dy == top || dy == bottom));
}

// On one of the two frames drawn around an icon, relative to its top-left corner.
bool OnFrame(int dx, int dy) {
  return OnRectangle(dx, dy, 0, 0, 85, 64) || OnRectangle(dx, dy, 5, 5, 80, 59);
}

// Both frames of an icon are whole: every pixel on them black.
bool FramesDrawn(int x, int y) {
  for (int dy = 0; dy <= 64; ++dy) {
    for (int dx = 0; dx <= 85; ++dx) {
      if (OnFrame(dx, dy) && GetPixel(x + dx, y + dy) != 0) return false;
    }
  }
  return true;
}

class MainScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::StartHeadless("");
    previousResources_ = platform::ResourceDirectory();
    platform::SetResourceDirectory("");
    shell::ConfigSettings = shell::DefaultSettings();
    shell::livePattern = 9;
  }
  void TearDown() override { platform::SetResourceDirectory(previousResources_); }

  testsupport::TempDataDir dir;

 private:
  std::string previousResources_;
};

TEST_F(MainScreenTest, BandsWithTheDefaultSettings) {
  app::DrawMainScreen();
  // At the right edge nothing lies over the bands: no separator, label, button or icon.
  constexpr int x = 639;
  struct Band {
    int top;
    int bottom;
    std::set<int> colors;
  };
  const Band bands[] = {{0, 10, {7}},      {11, 13, {0}},   {14, 34, {8}},  {35, 37, {0}},
                        {38, 332, {0, 1}}, {333, 336, {0}}, {337, 349, {7}}};
  for (const Band& band : bands) {
    std::set<int> seen;
    for (int y = band.top; y <= band.bottom; ++y) seen.insert(GetPixel(x, y));
    EXPECT_EQ(seen, band.colors) << "y " << band.top << " to " << band.bottom;
  }
  // The light grey buttons lie on the dark grey menu bar.
  EXPECT_EQ(GetPixel(600, 20), 7);
  EXPECT_EQ(GetPixel(571, 20), 8);
}

TEST_F(MainScreenTest, IconsAreDrawnWhereTheGridPutsThem) {
  for (const GridPlace& place : kGrid) {
    dir.WriteFile(IconName(place.number), SolidImage(86, 65, place.number + 2, 65));
  }
  app::DrawMainScreen();
  for (const GridPlace& place : kGrid) {
    SCOPED_TRACE(IconName(place.number));
    EXPECT_TRUE(FramesDrawn(place.x, place.y));
    EXPECT_EQ(GetPixel(place.x + 40, place.y + 30), place.number + 2);
    EXPECT_EQ(GetPixel(place.x + 2, place.y + 2), place.number + 2);
    // The drop shadow shows right of and below the frame.
    EXPECT_EQ(GetPixel(place.x + 90, place.y + 68), 0);
    EXPECT_EQ(GetPixel(place.x + 94, place.y + 70), 0);
  }
}

TEST_F(MainScreenTest, IconsComeFromTheDataDirectoryFirst) {
  testsupport::TempDataDir resources;  // becomes the data directory; the test's own is wanted
  platform::SetDataDirectory(dir.Path().string());
  platform::SetResourceDirectory(resources.Path().string());
  resources.WriteFile("ICON1.IMG", SolidImage(86, 65, 12, 65));
  resources.WriteFile("ICON2.IMG", SolidImage(86, 65, 12, 65));
  dir.WriteFile("icon2.img", SolidImage(86, 65, 13, 65));
  // Found in any letter case among the resources too, each in its own place though ICON4 and the
  // icons after ICON5 are nowhere.
  resources.WriteFile("icon3.Img", SolidImage(86, 65, 14, 65));
  resources.WriteFile("Icon5.img", SolidImage(86, 65, 11, 65));
  app::DrawMainScreen();
  EXPECT_EQ(GetPixel(50, 80), 12);
  EXPECT_EQ(GetPixel(180, 80), 13);
  EXPECT_EQ(GetPixel(310, 80), 14);
  EXPECT_EQ(GetPixel(50, 180), 11);
  for (const int x : {440, 570}) EXPECT_NE(GetPixel(x, 80), 11) << "no icon at " << x;
}

TEST_F(MainScreenTest, AMissingIconLeavesOnlyItsEmptyDoubleFrame) {
  app::iconsOff = true;
  app::DrawMainScreen();
  const std::string desktop = ScreenPicture(0, 0, 640, 350);
  app::iconsOff = false;
  app::DrawMainScreen();
  const std::string withFrames = ScreenPicture(0, 0, 640, 350);
  const size_t line = 641;
  for (const GridPlace& place : kGrid) {
    SCOPED_TRACE(IconName(place.number));
    EXPECT_TRUE(FramesDrawn(place.x, place.y));
    // No shadow and no picture: around and inside the frames the desktop is untouched.
    int differences = 0;
    for (int dy = -3; dy <= 73; ++dy) {
      for (int dx = -3; dx <= 97; ++dx) {
        size_t at = (place.y + dy) * line + place.x + dx;
        if (!OnFrame(dx, dy) && withFrames[at] != desktop[at]) ++differences;
      }
    }
    EXPECT_EQ(differences, 0);
  }
}

TEST_F(MainScreenTest, IconsOffShowsThePatternOnly) {
  app::iconsOff = true;
  app::DrawMainScreen();
  // The pattern repeats every 8 pixels: each icon's place looks like plain desktop lower down.
  for (const GridPlace& place : kGrid) {
    SCOPED_TRACE(IconName(place.number));
    const int plainY = place.y == 50 ? 250 : 246;
    EXPECT_EQ(ScreenPicture(place.x, place.y, 100, 71), ScreenPicture(place.x, plainY, 100, 71));
  }
}

TEST_F(MainScreenTest, DamagedIconsDrawOnlyWhatTheyHoldInsideTheFrame) {
  struct Case {
    const char* name;
    std::vector<uint8_t> file;
    int drawnRows;  // rows of the picture that show; below them the shadow shows through
  };
  std::vector<uint8_t> halfRow = SolidImage(86, 65, 14, 10);
  halfRow.resize(halfRow.size() + 20, 0xff);
  const Case cases[] = {
      {"a short file", halfRow, 10},
      {"a header larger than the bytes", SolidImage(86, 65, 14, 3), 3},
      {"a header larger than the frame", SolidImage(200, 100, 14, 100), 65},
      {"a header as large as it gets", SolidImage(65536, 65536, 14, 1), 1},
      {"no more than the header", SolidImage(86, 65, 14, 0), 0},
      {"two bytes", {0x55, 0x00}, 0},
      {"an empty file", {}, 0},
      {"more than the buffer holds", SolidImage(86, 800, 14, 800), 65},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::StartHeadless("");
    shell::ConfigSettings = shell::DefaultSettings();
    shell::livePattern = 9;
    dir.WriteFile("ICON1.IMG", c.file);
    app::ShowIcon(10, 50, "ICON1.IMG");
    // Down the middle of the icon: picture rows, then the shadow, the frames over both.
    for (int row = 6; row < 59; ++row) {
      EXPECT_EQ(GetPixel(50, 50 + row), row < c.drawnRows ? 14 : 0) << "row " << row;
    }
    for (int row = 1; row < 5; ++row) {
      if (row < c.drawnRows) {
        EXPECT_EQ(GetPixel(50, 50 + row), 14) << "row " << row;
      }
    }
    // Nothing of the picture outside the frame.
    for (int y = 0; y < 350; ++y) {
      for (int x = 0; x < 640; ++x) {
        bool inFrame = x >= 10 && x <= 95 && y >= 50 && y <= 114;
        if (!inFrame && GetPixel(x, y) == 14) {
          ADD_FAILURE() << "picture at " << x << ", " << y;
          return;
        }
      }
    }
    EXPECT_TRUE(FramesDrawn(10, 50));
  }
}

TEST_F(MainScreenTest, MenuBars) {
  app::DrawMainScreen();
  // The hot letters are red: "F1" wholly, "Calc" black beside it, the M of "MORE >>".
  auto redIn = [](int x1, int x2) {
    for (int y = 21; y < 29; ++y) {
      for (int x = x1; x < x2; ++x) {
        if (GetPixel(x, y) == 4) return true;
      }
    }
    return false;
  };
  auto blackIn = [](int x1, int x2) {
    for (int y = 21; y < 29; ++y) {
      for (int x = x1; x < x2; ++x) {
        if (GetPixel(x, y) == 0) return true;
      }
    }
    return false;
  };
  EXPECT_TRUE(redIn(509, 525));
  EXPECT_FALSE(blackIn(509, 525));
  EXPECT_TRUE(blackIn(530, 562));
  EXPECT_FALSE(redIn(530, 562));
  EXPECT_TRUE(redIn(579, 587));
  EXPECT_TRUE(redIn(8, 16));  // "I" of "Infobase"
  EXPECT_FALSE(redIn(16, 70));

  app::DrawMoreMenu();
  EXPECT_TRUE(redIn(85, 101));  // the whole "F2" of "F2 Time"
  EXPECT_FALSE(redIn(101, 145));
  EXPECT_TRUE(redIn(8, 16));        // "B" of "Backup"
  EXPECT_EQ(GetPixel(300, 20), 8);  // no main menu button is left
  EXPECT_EQ(GetPixel(200, 20), 7);  // the "Utilities" button
}

TEST(MainScreenKeys, OffF10AndF9ShowOrHideTheIcons) {
  struct Case {
    std::vector<std::string> args;
    const char* script;
    bool iconsShown;
  };
  const Case cases[] = {
      {{}, "key Esc\n", true},           {{"off"}, "key Esc\n", false},
      {{"OFF"}, "key Esc\n", true},      {{"off"}, "key F9\nkey Esc\n", true},
      {{}, "key F10\nkey Esc\n", false}, {{}, "key F10\nkey F9\nkey Esc\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    testsupport::TempDataDir dir;
    ASSERT_EQ(testsupport::RunProgram(dir, c.script, c.args), 0);
    // The screen stays as the program left it: the main screen after its last redraw.
    for (const GridPlace& place : kGrid) {
      EXPECT_EQ(FramesDrawn(place.x, place.y), c.iconsShown) << IconName(place.number);
    }
  }
}

TEST(MainScreenKeys, F5AndF6ChangeTheDesktopPattern) {
  struct Case {
    const char* script;
    int pattern;
  };
  const Case cases[] = {{"key F5\nkey Esc\n", 10}, {"key F6\nkey F6\nkey Esc\n", 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    testsupport::TempDataDir dir;
    ASSERT_EQ(testsupport::RunProgram(dir, c.script), 0);
    const std::string desktop = ScreenPicture(200, 250, 64, 64);
    testsupport::StartHeadless("");
    ui::FillPanel(0, 38, 720, 332, 0, 1, c.pattern);
    EXPECT_EQ(desktop, ScreenPicture(200, 250, 64, 64));
  }
}

}  // namespace
