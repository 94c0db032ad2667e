// The help file and icon pictures the build makes for the program to ship.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "app/main_screen.h"
#include "shell/help.h"

namespace {

const std::filesystem::path kResources =
    std::filesystem::path(VELMARO_BINARY).parent_path() / "resources";

std::vector<uint8_t> Resource(const std::string& name) {
  std::ifstream in(kResources / name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ShippedResources, HelpHasElevenPagesThatFitTheirBox) {
  const std::vector<uint8_t> help = Resource("HELP.DAT");
  ASSERT_FALSE(help.empty());
  EXPECT_LE(help.size(), size_t{shell::kHelpTextSize});
  const std::string text(help.begin(), help.end());
  ASSERT_EQ(text.front(), '$');
  ASSERT_EQ(text.back(), '$');
  std::vector<std::string> pages;
  for (size_t mark = 0; mark + 1 < text.size(); mark = text.find('$', mark + 1)) {
    pages.push_back(text.substr(mark + 1, text.find('$', mark + 1) - mark - 1));
  }
  ASSERT_EQ(pages.size(), 11u);
  for (size_t n = 1; n <= pages.size(); ++n) {
    SCOPED_TRACE(n);
    const std::string& page = pages[n - 1];
    const std::string header = (n < 10 ? "0" : "") + std::to_string(n) + "\r\n";
    ASSERT_EQ(page.substr(0, 4), header);
    // Lines end in CR LF; each fits the box's width, and the page its height.
    std::vector<std::string> lines;
    for (size_t at = 4; at < page.size();) {
      size_t end = page.find("\r\n", at);
      ASSERT_NE(end, std::string::npos);
      lines.push_back(page.substr(at, end - at));
      at = end + 2;
    }
    EXPECT_LE(lines.size(), 26u);
    for (const std::string& line : lines) {
      EXPECT_LE(line.size(), 66u) << line;
      EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << line;
    }
    // Pages 2 and 10 are shown by no screen and kept short.
    if (n == 2 || n == 10) {
      EXPECT_LE(lines.size(), 3u);
    } else {
      EXPECT_GE(lines.size(), 6u);
    }
  }
}

TEST(ShippedResources, TenIconPicturesOfTheFrameSize) {
  for (int n = 1; n <= 10; ++n) {
    SCOPED_TRACE(n);
    const std::vector<uint8_t> icon = Resource("ICON" + std::to_string(n) + ".IMG");
    ASSERT_EQ(icon.size(), 4u + 65u * 4u * 11u);
    EXPECT_EQ(icon[0] | icon[1] << 8, app::kIconWidth - 1);
    EXPECT_EQ(icon[2] | icon[3] << 8, app::kIconHeight - 1);
  }
  // Only the program's files are shipped, not the sources they are made from.
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(kResources)) {
    names.insert(entry.path().filename().string());
  }
  std::set<std::string> expected = {"HELP.DAT"};
  for (int n = 1; n <= 10; ++n) expected.insert("ICON" + std::to_string(n) + ".IMG");
  EXPECT_EQ(names, expected);
}

}  // namespace
