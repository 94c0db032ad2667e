/*
 * Tests a length-prefixed text field of fixed maximum, as used for page titles and phone card
 * lines. Reading follows the length byte but never goes past the field's maximum, and comparison
 * looks only at those characters. Assigning cuts the text to the maximum and leaves any older
 * bytes behind the new length untouched. The last test checks that CardFields lists a card's
 * fields in screen order: six 80-character lines, then ten 70-character ones.
 */
#include "store/short_string.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "store/records.h"

namespace {

using store::PageRecord;
using store::PhoneCard;

// A page whose title characters hold older text and whose body starts with other bytes, so a
// reader that strays past the title would pick them up.
PageRecord PageWithOlderTitle(uint8_t lengthByte) {
  PageRecord page{};
  // All 80 character bytes hold text, so a length above 3 reads older 'o' characters rather than
  // zeros.
  std::memset(page.title.bytes + 1, 'o', 80);
  std::memcpy(page.title.bytes + 1, "NEW", 3);
  // A 'B' in any result would show a read or write past the title's 80 characters.
  std::memset(page.body, 'B', sizeof page.body);
  page.title.bytes[0] = lengthByte;
  return page;
}

TEST(ShortStringTest, ReadsOnlyTheLengthGivenAndClampsADamagedLength) {
  const std::string full = "NEW" + std::string(77, 'o');
  struct Case {
    uint8_t lengthByte;
    std::string expected;
  };
  // Lengths 81 to 255 are damaged and each clamps to the field's 80 characters, so 200 reads the
  // same text as 80.
  const Case cases[] = {
      {0, ""}, {3, "NEW"}, {5, "NEWoo"}, {80, full}, {81, full}, {200, full}, {255, full},
  };
  for (const Case& c : cases) {
    // Cast so the trace shows the length as a number rather than as a character.
    SCOPED_TRACE(static_cast<int>(c.lengthByte));
    PageRecord page = PageWithOlderTitle(c.lengthByte);
    EXPECT_EQ(page.title.Text(), c.expected);
    EXPECT_TRUE(page.title.Equals(c.expected));
  }
}

TEST(ShortStringTest, ComparisonUsesTheCharactersOfTheLengthOnly) {
  PageRecord page = PageWithOlderTitle(3);
  EXPECT_TRUE(page.title.Equals("NEW"));
  // Fails although the byte after "NEW" really is 'o': only the length's characters count.
  EXPECT_FALSE(page.title.Equals("NEWo"));
  EXPECT_FALSE(page.title.Equals("NE"));
  EXPECT_FALSE(page.title.Equals(""));
}

TEST(ShortStringTest, ShortFieldOfACardClampsToItsOwnMaximum) {
  PhoneCard card{};
  // Every byte is 'x', the length bytes included, so without clamping a read would run on through
  // the following fields.
  std::memset(&card, 'x', sizeof card);
  // 255 clamps to this field's own maximum of 70, not to the 80 of the wide lines.
  card.cardLine7.bytes[0] = 255;
  EXPECT_EQ(card.cardLine7.Text(), std::string(70, 'x'));
  card.cardLine8.bytes[0] = 'Y';  // the first byte behind cardLine7
  EXPECT_EQ(card.cardLine7.Text().find('Y'), std::string::npos);
}

TEST(ShortStringTest, WritingCutsToTheMaximumAndKeepsTheBytesBehind) {
  PageRecord page = PageWithOlderTitle(80);
  page.title.Assign("abc");
  EXPECT_EQ(page.title.bytes[0], 3);
  EXPECT_EQ(page.title.Text(), "abc");
  // Assign wrote only the length and bytes 1 to 3, so the fourth character byte keeps its older
  // 'o'.
  EXPECT_EQ(page.title.bytes[4], 'o');  // older text behind the length stays as it was

  // 100 characters are cut to 80; the body check below shows nothing was written past the field.
  page.title.Assign(std::string(100, 'L'));
  EXPECT_EQ(page.title.bytes[0], 80);
  EXPECT_EQ(page.title.Text(), std::string(80, 'L'));
  EXPECT_EQ(page.body[0], 'B');

  page.title.Assign("");
  EXPECT_EQ(page.title.bytes[0], 0);
  EXPECT_EQ(page.title.Text(), "");
}

TEST(ShortStringTest, CardFieldsFollowTheScreenOrder) {
  PhoneCard card{};
  auto fields = store::CardFields(card);
  for (std::size_t i = 0; i < fields.size(); ++i) {
    // Each field receives its own index, so the named members below reveal the order of the list.
    store::SetShortString(fields[i], "field " + std::to_string(i));
  }
  const store::ShortString<80>* wide[] = {&card.cardLine1, &card.cardLine2, &card.cardLine3,
                                          &card.cardLine4, &card.cardLine5, &card.cardLine6};
  const store::ShortString<70>* narrow[] = {&card.cardLine7, &card.cardLine8, &card.cardLine9,
                                            &card.noteLine1, &card.noteLine2, &card.noteLine3,
                                            &card.noteLine4, &card.noteLine5, &card.noteLine6,
                                            &card.noteLine7};
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(wide[i]->Text(), "field " + std::to_string(i));
    // 81 bytes: the length byte plus 80 characters, so each listed field includes its length byte.
    EXPECT_EQ(fields[i].size(), 81u);
  }
  for (std::size_t i = 0; i < 10; ++i) {
    EXPECT_EQ(narrow[i]->Text(), "field " + std::to_string(i + 6));
    EXPECT_EQ(fields[i + 6].size(), 71u);
  }
}

}  // namespace
