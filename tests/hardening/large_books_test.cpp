// Books and phone books with more records than 16 bits can number: paging, the commands, the
// search, the list and the counters reach record 70,000 as they reach record 7.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "modules/calendar/module_test_support.h"
#include "modules/journal/journal_fixture.h"
#include "modules/phonebook/phone_book_fixture.h"
#include "platform/display/graphics.h"
#include "support/headless_session.h"

namespace {

using journal_test::kPageTextColor;
using journal_test::MakePage;
using journal_test::PageBytes;
using journal_test::TextShown;
using phone_tests::CardFileBytes;
using phone_tests::RunPhoneBook;

constexpr int32_t kRecords = 70'000;
constexpr int32_t kLast = kRecords - 1;
constexpr int32_t kEdge = 65'535;  // the last record 16 bits can number
constexpr char kJournal[] = "HJOURNAL.DAT";
constexpr char kPhoneFile[] = "HBPHONE.dat";
constexpr size_t kPageSize = sizeof(store::PageRecord);
constexpr size_t kCardSize = phone_tests::kCardSize;

using Records = std::map<int32_t, std::vector<uint8_t>>;

std::vector<uint8_t> Page(std::string_view firstLine) {
  return PageBytes(MakePage("", {{1, std::string(firstLine)}}));
}
std::vector<uint8_t> Card(std::string_view line1) { return CardFileBytes({{std::string(line1)}}); }

// One file, closed on every way out.
class Fd {
 public:
  Fd(const std::filesystem::path& path, int flags) : fd_(::open(path.c_str(), flags, 0644)) {
    if (fd_ < 0) throw std::runtime_error("cannot open " + path.string());
  }
  ~Fd() { ::close(fd_); }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

void WriteAt(int fd, int64_t offset, const std::vector<uint8_t>& bytes) {
  if (::pwrite(fd, bytes.data(), bytes.size(), offset) != static_cast<ssize_t>(bytes.size())) {
    throw std::runtime_error("short write");
  }
}

class LargeBookTest : public journal_test::JournalTest {
 protected:
  // A file of `records` records of `size` bytes, each a copy of `filler` (all zeros when it is
  // empty), except the records given. Zero records are left as a hole, so a 100 MB book costs
  // next to nothing to make.
  void WriteRecords(std::string_view name, size_t size, int32_t records, const Records& given,
                    const std::vector<uint8_t>& filler = {}) const {
    const Fd file(dir.PathOf(name), O_WRONLY | O_CREAT | O_TRUNC);
    if (::ftruncate(file.get(), static_cast<off_t>(size * records)) != 0) {
      throw std::runtime_error("cannot size " + std::string(name));
    }
    if (!filler.empty()) {
      constexpr int32_t kChunk = 1000;
      std::vector<uint8_t> chunk;
      for (int32_t n = 0; n < kChunk; ++n) chunk.insert(chunk.end(), filler.begin(), filler.end());
      for (int32_t n = 0; n < records; n += kChunk) {
        chunk.resize(size * std::min(kChunk, records - n));
        WriteAt(file.get(), static_cast<int64_t>(size) * n, chunk);
      }
    }
    for (const auto& [n, bytes] : given) WriteAt(file.get(), static_cast<int64_t>(size) * n, bytes);
  }

  std::vector<uint8_t> RecordAt(std::string_view name, size_t size, int32_t n) const {
    const Fd file(dir.PathOf(name), O_RDONLY);
    std::vector<uint8_t> bytes(size);
    const ssize_t got = ::pread(file.get(), bytes.data(), size, static_cast<off_t>(size * n));
    bytes.resize(got < 0 ? 0 : static_cast<size_t>(got));
    return bytes;
  }

  int64_t RecordsIn(std::string_view name, size_t size) const {
    return static_cast<int64_t>(std::filesystem::file_size(dir.PathOf(name)) / size);
  }

  // Every given record holds what was given; the others checked are still empty.
  void ExpectRecords(std::string_view name, size_t size, const Records& expected,
                     const std::vector<int32_t>& empty) const {
    for (const auto& [n, bytes] : expected) EXPECT_TRUE(RecordAt(name, size, n) == bytes) << n;
    for (int32_t n : empty) {
      if (expected.contains(n)) continue;
      EXPECT_TRUE(RecordAt(name, size, n) == std::vector<uint8_t>(size, 0)) << n;
    }
  }

  // The bottom bar's counter on a screenshot: the record shown and the number of records, each
  // whole and nothing else in its cells.
  void ExpectCounter(const platform::Framebuffer& screen, int32_t shown, int64_t total) const {
    EXPECT_TRUE(TextShown(screen, 120, 340, std::to_string(shown), 0)) << "record " << shown;
    EXPECT_TRUE(TextShown(screen, 570, 340, std::to_string(total), 0)) << "total " << total;
  }

  // A journal of 70,000 pages: the first, the last that 16 bits can number and the last have a
  // text; only the last holds "needle".
  const Records journalPages = {
      {0, Page("FIRST")}, {kEdge, Page("EDGE")}, {kLast, Page("LAST needle")}};
  void WriteJournal() const { WriteRecords(kJournal, kPageSize, kRecords, journalPages); }

  const Records phoneCards = {{0, Card("FIRST")}, {kEdge, Card("EDGE")}, {kLast, Card("LAST")}};
  void WritePhoneBook() const { WriteRecords(kPhoneFile, kCardSize, kRecords, phoneCards); }
};

struct PagingStep {
  const char* keys;
  int32_t shown;  // 1-based
  const char* firstLine;
};

TEST_F(LargeBookTest, JournalPagingReachesTheLastPageAndBack) {
  WriteJournal();
  const PagingStep steps[] = {
      {"key End", kRecords, "LAST needle"},
      {"key PgDn", kRecords, "LAST needle"},
      {"key PgUp", kLast, "    "},
      {"click 445 25", kRecords, "LAST needle"},
      {"key Home", 1, "FIRST"},
  };
  std::string script;
  for (size_t i = 0; i < std::size(steps); ++i)
    script += steps[i].keys + std::string("\n") + Shot(i);
  Run(kJournal, script);
  for (size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE(steps[i].keys);
    const platform::Framebuffer screen = LoadShot(i);
    ExpectCounter(screen, steps[i].shown, kRecords);
    const std::string line = steps[i].firstLine;
    for (size_t c = 0; c < line.size(); ++c) {
      EXPECT_TRUE(TextShown(screen, 72 + 9 * c, 72, line.substr(c, 1), kPageTextColor)) << c;
    }
  }
}

TEST_F(LargeBookTest, JournalAddShowsTheNewLastPageAndUpdateEditsThatPage) {
  WriteJournal();
  Run(kJournal,
      "key End\nkey a\ntype NEW\nkey Esc\n" + Shot(0) + "key u\ntype X\nkey Esc\n" + Shot(1));
  ASSERT_EQ(RecordsIn(kJournal, kPageSize), kRecords + 1);
  Records expected = journalPages;
  expected[kRecords] = Page("XNEW");
  ExpectRecords(kJournal, kPageSize, expected, {kEdge - 1, kEdge + 1});
  // The new page alone, not drawn over another, under a counter with no digit of the old total.
  const platform::Framebuffer added = LoadShot(0);
  ExpectCounter(added, kRecords + 1, kRecords + 1);
  for (int c = 0; c < 5; ++c) {
    EXPECT_TRUE(
        TextShown(added, 72 + 9 * c, 72, std::string_view("NEW  ").substr(c, 1), kPageTextColor))
        << c;
  }
  const platform::Framebuffer updated = LoadShot(1);
  ExpectCounter(updated, kRecords + 1, kRecords + 1);
  EXPECT_TRUE(TextShown(updated, 72, 72, "X", kPageTextColor));
}

TEST_F(LargeBookTest, JournalDeleteBlanksTheLastPage) {
  WriteJournal();
  Run(kJournal, "key End\nkey d\nkey y\n" + Shot(0));
  ASSERT_EQ(RecordsIn(kJournal, kPageSize), kRecords);
  Records expected = journalPages;
  expected[kLast] = PageBytes(store::PageRecord{});
  ExpectRecords(kJournal, kPageSize, expected, {});
  ExpectCounter(LoadShot(0), kRecords, kRecords);
}

struct MoveCase {
  const char* keys;    // before the dialog
  const char* target;  // typed into it
  int32_t source;      // the record on screen
  int32_t written;     // the record overwritten with the source, or -1
};

// Targets above 65,536 are taken as typed; the last record, numbers beyond the file and numbers
// that would wrap onto a record in 16 or 32 bits are refused.
constexpr MoveCase kMoveCases[] = {
    {"key End\n", "66000", kLast, 65'999}, {"key Home\n", "69999", 0, 69'998},
    {"key End\n", "70000", kLast, -1},     {"key End\n", "70001", kLast, -1},
    {"key End\n", "131071", kLast, -1},    {"key End\n", "4294967297", kLast, -1},
};

TEST_F(LargeBookTest, JournalMoveTakesAnyTargetTheBookHolds) {
  for (const MoveCase& c : kMoveCases) {
    SCOPED_TRACE(c.target);
    WriteJournal();
    Run(kJournal, std::string(c.keys) + "key m\n" + Shot(0) + "type " + c.target + "\nkey Enter\n" +
                      Shot(1) + "key y\n" + Shot(2));
    Records expected = journalPages;
    if (c.written >= 0) expected[c.written] = journalPages.at(c.source);
    ExpectRecords(kJournal, kPageSize, expected, {1, kEdge - 1, 65'999, kLast - 1});
    EXPECT_EQ(RecordsIn(kJournal, kPageSize), kRecords);
    const platform::Framebuffer asked = LoadShot(0);
    EXPECT_TRUE(TextShown(asked, 230, 118, std::to_string(c.source + 1), 14));
    EXPECT_TRUE(TextShown(asked, 270, 118, "TO", 0));
    EXPECT_TRUE(TextShown(LoadShot(1), 368, 118, c.target, 14));
    ExpectCounter(LoadShot(2), 1, kRecords);
  }
}

TEST_F(LargeBookTest, TheQuestionMakesRoomForALongTarget) {
  WriteJournal();
  Run(kJournal, "key m\ntype 66000\nkey Enter\n" + Shot(0) + "key n\n");
  const platform::Framebuffer asked = LoadShot(0);
  EXPECT_TRUE(TextShown(asked, 368, 118, "66000", 14));
  EXPECT_TRUE(TextShown(asked, 416, 118, "CONTINUE [Y/N] ?", 7));
}

// The messages share the bottom bar with the counter; clearing them leaves the number whole.
TEST_F(LargeBookTest, JournalFindReportsAHitOnTheLastPage) {
  WriteJournal();
  const std::string find = "key f\ntype needle\nkey Enter\n";
  EXPECT_EQ(Run(kJournal, find + Shot(0) + "key n\n" + Shot(1)), 1);
  const platform::Framebuffer found = LoadShot(0);
  EXPECT_TRUE(TextShown(found, 150, 340, "   FOUND. CONTINUE SEARCH [Y/N] ? ", 4));
  ExpectCounter(found, kRecords, kRecords);
  EXPECT_TRUE(TextShown(found, 72, 72, "L", kPageTextColor));
  ExpectCounter(LoadShot(1), kRecords, kRecords);

  EXPECT_EQ(Run(kJournal, find + "key y\n" + Shot(2) + "key Space\n" + Shot(3)), 2);
  const platform::Framebuffer searched = LoadShot(2);
  EXPECT_TRUE(TextShown(searched, 150, 340, "      LAST RECORD - PRESS ANY KEY", 4));
  ExpectCounter(searched, kRecords, kRecords);
  ExpectCounter(LoadShot(3), 1, kRecords);
}

TEST_F(LargeBookTest, PhoneBookPagingReachesTheLastCardAndBack) {
  WritePhoneBook();
  const PagingStep steps[] = {
      {"key End", kRecords, "LAST"}, {"key PgDn", kRecords, "LAST"},
      {"key PgUp", kLast, "    "},   {"click 580 64", kRecords, "LAST"},
      {"key Home", 1, "FIRST"},
  };
  std::string script;
  for (size_t i = 0; i < std::size(steps); ++i)
    script += steps[i].keys + std::string("\n") + Shot(i);
  RunPhoneBook(script);
  for (size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE(steps[i].keys);
    const platform::Framebuffer screen = LoadShot(i);
    ExpectCounter(screen, steps[i].shown, kRecords);
    EXPECT_TRUE(TextShown(screen, 152, 65, steps[i].firstLine, 0));
  }
}

TEST_F(LargeBookTest, PhoneBookUpdateAndDeleteActOnTheLastCard) {
  WritePhoneBook();
  RunPhoneBook("key End\nkey u\ntype X\nkey Esc\n" + Shot(0));
  Records expected = phoneCards;
  expected[kLast] = Card("LASTX");
  ExpectRecords(kPhoneFile, kCardSize, expected, {kEdge - 1, kEdge + 1});
  const platform::Framebuffer updated = LoadShot(0);
  ExpectCounter(updated, kRecords, kRecords);
  EXPECT_TRUE(TextShown(updated, 152, 65, "LASTX", 0));

  RunPhoneBook("key End\nkey d\nkey y\n" + Shot(1));
  expected[kLast] = std::vector<uint8_t>(kCardSize, 0);
  ExpectRecords(kPhoneFile, kCardSize, expected, {});
  ExpectCounter(LoadShot(1), kRecords, kRecords);
  EXPECT_EQ(RecordsIn(kPhoneFile, kCardSize), kRecords);
}

TEST_F(LargeBookTest, PhoneBookMoveTakesAnyTargetTheBookHolds) {
  for (const MoveCase& c : kMoveCases) {
    SCOPED_TRACE(c.target);
    WritePhoneBook();
    RunPhoneBook(std::string(c.keys) + "key m\n" + Shot(0) + "type " + c.target +
                 "\nkey Enter\nkey y\n" + Shot(1));
    Records expected = phoneCards;
    if (c.written >= 0) expected[c.written] = phoneCards.at(c.source);
    ExpectRecords(kPhoneFile, kCardSize, expected, {1, kEdge - 1, 65'999, kLast - 1});
    EXPECT_EQ(RecordsIn(kPhoneFile, kCardSize), kRecords);
    EXPECT_TRUE(TextShown(LoadShot(0), 230, 118, std::to_string(c.source + 1), 14));
    // The card on screen stays.
    ExpectCounter(LoadShot(1), c.source + 1, kRecords);
  }
}

// Every card is taken but the last: Add fills it, and the next Add appends card 70,001.
TEST_F(LargeBookTest, PhoneBookAddFillsAFreeCardPastTheEdgeThenAppends) {
  WriteRecords(kPhoneFile, kCardSize, kRecords, {{kLast, Card("")}}, Card("TAKEN"));
  RunPhoneBook("key a\ntype NEW1\nkey Esc\n" + Shot(0) + "key a\ntype NEW2\nkey Esc\n" + Shot(1));
  ASSERT_EQ(RecordsIn(kPhoneFile, kCardSize), kRecords + 1);
  ExpectRecords(kPhoneFile, kCardSize,
                {{kEdge, Card("TAKEN")}, {kLast, Card("NEW1")}, {kRecords, Card("NEW2")}}, {});
  const platform::Framebuffer filled = LoadShot(0);
  ExpectCounter(filled, kRecords, kRecords);
  EXPECT_TRUE(TextShown(filled, 152, 65, "NEW1", 0));
  const platform::Framebuffer appended = LoadShot(1);
  ExpectCounter(appended, kRecords + 1, kRecords + 1);
  EXPECT_TRUE(TextShown(appended, 152, 65, "NEW2", 0));
}

TEST_F(LargeBookTest, ThePhoneListsLastPageNumbersItsCardsWholeAndChoosesAmongThem) {
  WritePhoneBook();
  constexpr int kPages = kRecords / 20;
  std::string script = "key l\nkey";
  for (int page = 1; page < kPages; ++page) script += " l";
  script += "\n" + Shot(0) + "key";
  for (int row = 0; row < 19; ++row) script += " Down";
  script += "\nkey Enter\n" + Shot(1);
  RunPhoneBook(script);
  const platform::Framebuffer list = LoadShot(0);
  for (int row = 0; row < 20; ++row) {
    const int y = 42 + 14 * row;
    const std::string number = std::to_string(kRecords - 19 + row);
    EXPECT_TRUE(TextShown(list, 0, y, number, 0)) << number;
  }
  EXPECT_TRUE(TextShown(list, 64, 42 + 14 * 19, "LAST", 0));
  const platform::Framebuffer chosen = LoadShot(1);
  ExpectCounter(chosen, kRecords, kRecords);
  EXPECT_TRUE(TextShown(chosen, 152, 65, "LAST", 0));
}

// A file longer than 32-bit record numbers reach (a hole, where the file system allows one that
// large) counts as the most they reach rather than wrapping, and both counter numbers show whole.
TEST_F(LargeBookTest, ACardFilePastTheReachOfRecordNumbersCountsAsTheMostTheyReach) {
  constexpr int64_t kMost = std::numeric_limits<int32_t>::max();
  {
    const Fd file(dir.PathOf(kPhoneFile), O_WRONLY | O_CREAT | O_TRUNC);
    if (::ftruncate(file.get(), static_cast<off_t>(kCardSize * (kMost + 2))) != 0) {
      GTEST_SKIP() << "the file system holds no file this large";
    }
  }
  RunPhoneBook("key End\n" + Shot(0));
  const platform::Framebuffer screen = LoadShot(0);
  EXPECT_TRUE(TextShown(screen, 120, 340, "2147483647", 0));
  EXPECT_TRUE(TextShown(screen, 560, 340, "2147483647", 0));
}

// The calendar finds a day's appointment page and planner page by its key, wherever it lies.
TEST_F(LargeBookTest, DayPagesPastTheEdgeAreShownAndUpdated) {
  module_tests::WriteSettingsFile(dir);
  WriteRecords("HAPPOINT.dat", kPageSize, kRecords,
               {{kLast, module_tests::PageBytes("3/6/93", "far page")}});
  WriteRecords("HDAILY.dat", module_tests::kDayPlanSize, kRecords,
               {{kLast, module_tests::DayPlanBytes("3/6/93", {"far plan"})}});
  ASSERT_EQ(testsupport::RunProgram(dir, "key c\nkey Right\nkey Enter\n" + Shot(0) +
                                             "key u\ntype X\nkey Esc\nkey Alt+A\nkey Enter\n"
                                             "type !\nkey Enter\nkey Esc\nkey Esc\nkey Esc\n"),
            0);
  ExpectRecords("HAPPOINT.dat", kPageSize,
                {{kLast, module_tests::PageBytes("3/6/93", "Xfar page")}}, {kEdge});
  ExpectRecords("HDAILY.dat", module_tests::kDayPlanSize,
                {{kLast, module_tests::DayPlanBytes("3/6/93", {"far plan!"})}}, {kEdge});
  EXPECT_TRUE(
      module_tests::TextShown(LoadShot(0), 90, 108, "far page", module_tests::kPageTextColor, 9));
}

}  // namespace
