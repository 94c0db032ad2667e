/*
 * Unit tests of calendar::KeyList, the list of record keys the calendar searches. One test checks
 * how a lookup picks a record: an exact match on the stored key, which keeps only its first ten
 * characters, searching upward from a starting record. The other appends 3000 keys after several
 * Reserve sizes and checks that every key is still found at its lowest record.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "modules/calendar/calendar_keys.h"

namespace {

using calendar::KeyList;

KeyList ListOf(std::initializer_list<std::string_view> keys) {
  KeyList list;
  for (std::string_view key : keys) list.Append(key);
  return list;
}

TEST(KeyList, FindsTheLowestRecordOfAKeyFromWhereAsked) {
  using namespace std::string_view_literals;
  // Records 0, 2 and 5 share "3/5/93", record 3 is empty, record 4 is stored as "12/25/93xy",
  // record 6 ends in a zero byte and record 7 is stored as "1234567890".
  const KeyList list =
      ListOf({"3/5/93", "XXX", "3/5/93", "", "12/25/93xyz", "3/5/93", "a\0"sv, "1234567890abc"});
  struct Case {
    std::string_view key;
    int32_t from;
    std::optional<int32_t> record;
  };
  // FindFrom returns the lowest matching record at or above `from`. From 6 or from 99, which is
  // past the end, nothing matches. A prefix such as "3/5/9" never matches.
  const Case cases[] = {
      {"3/5/93", 0, 0},
      {"3/5/93", 1, 2},
      {"3/5/93", 3, 5},
      {"3/5/93", 6, std::nullopt},
      {"3/5/93", 99, std::nullopt},
      {"", 0, 3},
      {"3/5/9", 0, std::nullopt},
      {"12/25/93xy", 0, 4},  // an entry keeps the first 10 characters of its key
      {"12/25/93xyz", 0, std::nullopt},
      {"a", 0, std::nullopt},  // a trailing zero byte is a character like any other
      {"a\0"sv, 0, 6},
      {"1234567890", 0, 7},
      {"unknown", 0, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " from " + std::to_string(c.from));
    EXPECT_EQ(list.FindFrom(c.key, c.from), c.record);
  }
  EXPECT_EQ(list.Count(), 8);
  EXPECT_EQ(list.Find("XXX"), 1);
  // An empty list does not contain even the empty key, so Contains needs a stored entry.
  EXPECT_FALSE(KeyList{}.Contains(""));
}

// Growing past its room, reserved or not, the list keeps every key at its lowest record.
TEST(KeyList, KeepsEveryKeyAsItGrows) {
  for (int32_t reserved : {0, 100, 5000}) {
    SCOPED_TRACE(reserved);
    KeyList list;
    list.Reserve(reserved);
    // Keys repeat every 1000 appends, so key n sits at records n, n + 1000 and n + 2000.
    for (int n = 0; n < 3000; ++n) list.Append(std::to_string(n % 1000) + "/1/93");
    ASSERT_EQ(list.Count(), 3000);
    for (int n = 0; n < 1000; ++n) {
      const std::string key = std::to_string(n) + "/1/93";
      ASSERT_EQ(list.Find(key), n) << key;
      // Starting one past the first match skips record n and finds the next copy, e.g. "7/1/93"
      // from 8 gives 1007.
      ASSERT_EQ(list.FindFrom(key, n + 1), n + 1000) << key;
    }
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_FALSE(list.Contains("0/1/93"));
  }
}

}  // namespace
