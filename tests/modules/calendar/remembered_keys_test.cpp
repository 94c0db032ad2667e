#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "module_test_support.h"
#include "modules/calendar/calendar.h"
#include "modules/calendar/calendar_keys.h"
#include "platform/files/files.h"
#include "platform/runtime/host.h"
#include "store/key_cache.h"
#include "store/record_file.h"
#include "support/headless_session.h"

namespace calendar {
namespace {

using module_tests::PageBytes;
using module_tests::TempDataDir;

constexpr int kPages = 1500;  // big enough for its keys to be remembered
constexpr const char* kToday = "3/5/93";

std::string KeyOf(int page) { return "k" + std::to_string(page); }

// A book of kPages appointment pages, none of them for today.
void WriteBook(const TempDataDir& dir) {
  std::vector<uint8_t> file;
  for (int page = 0; page < kPages; ++page) {
    const std::vector<uint8_t> bytes = PageBytes(KeyOf(page), "text " + KeyOf(page));
    file.insert(file.end(), bytes.begin(), bytes.end());
  }
  dir.WriteFile("HAPPOINT.dat", file);
}

platform::FileStamp StampOf(const TempDataDir&) {
  platform::RecordHandle handle;
  EXPECT_EQ(handle.OpenForReading("HAPPOINT.dat"), 0);
  return handle.Stamp().value_or(platform::FileStamp{});
}

// The book's keys with today's key in place of page `today`, remembered for its present state.
void RememberWithToday(const TempDataDir& dir, int today) {
  KeyList keys;
  for (int page = 0; page < kPages; ++page) keys.Append(page == today ? kToday : KeyOf(page));
  store::RememberKeys("HAPPOINT.DAT", StampOf(dir), keys.Export());
}

std::optional<std::string> Remembered(const TempDataDir& dir) {
  std::optional<std::string> keys;
  store::UseRememberedKeys("HAPPOINT.dat", StampOf(dir), [&](std::string_view bytes) {
    keys = std::string(bytes);
    return true;
  });
  return keys;
}

std::optional<int32_t> LoadAndFindToday() {
  LoadCalendarKeys();
  EXPECT_EQ(AppointmentKeys.Count(), kPages);
  // The buffer ends with the last page, read or remembered.
  EXPECT_EQ(store::CurrentPage.title.View(), KeyOf(kPages - 1));
  return AppointmentKeys.Find(kToday);
}

class RememberedKeys : public testing::Test {
 protected:
  void SetUp() override {
    testsupport::StartHeadless("");
    store::SetKeyCacheSettleTime(0);
  }
  void TearDown() override { store::SetKeyCacheSettleTime(store::kKeyCacheSettleNs); }
};

TEST_F(RememberedKeys, ABigBookIsReadOnceAndLaterLoadsTakeItsRememberedKeys) {
  TempDataDir dir;
  WriteBook(dir);
  EXPECT_FALSE(LoadAndFindToday());
  ASSERT_TRUE(dir.Exists(store::kKeyCacheFileName));
  struct stat st;
  ASSERT_EQ(::stat(dir.PathOf(store::kKeyCacheFileName).c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0077, 0u);
  EXPECT_TRUE(Remembered(dir) == AppointmentKeys.Export());

  // Keys that say more than the pages do show that a load took them without reading the pages.
  RememberWithToday(dir, 700);
  EXPECT_EQ(LoadAndFindToday(), 700);
  // And a start opens the calendar for today from them.
  module_tests::WriteSettingsFile(dir, [](shell::Settings& s) { s.startupPopups = 4; });
  const int tonesBefore = platform::ToneCount();
  ASSERT_EQ(testsupport::RunProgram(dir, "key Esc\nkey Esc\n"), 0);
  EXPECT_EQ(platform::ToneCount() - tonesBefore, 3);
}

TEST_F(RememberedKeys, AreNotTakenForAnotherStateOfTheFileOrWhenTheyDisagreeWithIt) {
  struct Case {
    const char* what;
    int today;                                       // where the remembered keys put today's page
    std::function<void(const TempDataDir&)> change;  // done to the book after remembering
  };
  const auto rewritePage = [](const TempDataDir& dir) {
    // Past the file system's clock tick, so that the change time can tell the write.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::vector<uint8_t> file = dir.ReadFile("HAPPOINT.dat");
    dir.WriteFile("HAPPOINT.dat", file);
  };
  const auto replaceFile = [](const TempDataDir& dir) {
    dir.WriteFile("copy", dir.ReadFile("HAPPOINT.dat"));
    std::filesystem::rename(dir.PathOf("copy"), dir.PathOf("HAPPOINT.dat"));
  };
  const Case cases[] = {
      {"the book written again, the same bytes", 700, rewritePage},
      {"another file with the same bytes put in its place", 700, replaceFile},
      {"the first page disagrees", 0, nullptr},
      {"the last page disagrees", kPages - 1, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDataDir dir;
    WriteBook(dir);
    RememberWithToday(dir, c.today);
    if (c.change) c.change(dir);
    EXPECT_FALSE(LoadAndFindToday());
    // The keys read are remembered in place of the wrong ones.
    EXPECT_TRUE(Remembered(dir) == AppointmentKeys.Export());
  }
}

// A big book's list is filled when first looked at, read from the pages or taken from the
// remembered keys; either way the page buffer other screens use stays as they left it.
TEST_F(RememberedKeys, AListFilledWhenFirstLookedAtLeavesThePageBufferAlone) {
  TempDataDir dir;
  WriteBook(dir);
  for (const char* source : {"the pages", "the remembered keys"}) {
    SCOPED_TRACE(source);
    LoadCalendarKeys();
    EXPECT_EQ(store::CurrentPage.title.View(), KeyOf(kPages - 1));
    store::CurrentPage.title.Assign("another");
    EXPECT_EQ(AppointmentKeys.Find(KeyOf(1234)), 1234);
    EXPECT_EQ(AppointmentKeys.Count(), kPages);
    EXPECT_EQ(store::CurrentPage.title.View(), "another");
  }
  EXPECT_TRUE(Remembered(dir) == AppointmentKeys.Export());
}

// Until the calendar reloads them, its marks show the book as it stood when the lists were
// filled, whatever is written before they are first looked at.
TEST_F(RememberedKeys, AListFilledLateShowsTheBookAsItStoodAtTheLoad) {
  TempDataDir dir;
  WriteBook(dir);
  LoadCalendarKeys();
  store::PageFile.OpenFile("HAPPOINT.dat");
  store::CurrentPage = store::PageRecord{};
  store::CurrentPage.title.Assign(kToday);
  store::PageFile.WriteRecord(5);
  store::PageFile.CloseFile();
  EXPECT_FALSE(AppointmentKeys.Find(kToday));
  EXPECT_EQ(AppointmentKeys.Find(KeyOf(5)), 5);
}

TEST_F(RememberedKeys, AreKeptOnlyForABigBookThatHasStoodUnchanged) {
  {
    SCOPED_TRACE("a small book");
    TempDataDir dir;
    dir.WriteFile("HAPPOINT.dat", PageBytes(KeyOf(0)));
    LoadCalendarKeys();
    EXPECT_FALSE(dir.Exists(store::kKeyCacheFileName));
  }
  {
    SCOPED_TRACE("a book written a moment ago");
    store::SetKeyCacheSettleTime(store::kKeyCacheSettleNs);
    TempDataDir dir;
    WriteBook(dir);
    EXPECT_FALSE(LoadAndFindToday());
    EXPECT_FALSE(dir.Exists(store::kKeyCacheFileName));
  }
}

TEST_F(RememberedKeys, ADamagedOrStrangeDatabaseIsNamedOrLeftAloneAndTheBookStillRead) {
  {
    SCOPED_TRACE("not a database: named, then made anew");
    TempDataDir dir;
    WriteBook(dir);
    dir.WriteFile(store::kKeyCacheFileName, std::string(4096, 'x'));
    testing::internal::CaptureStderr();
    EXPECT_FALSE(LoadAndFindToday());
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find(dir.PathOf(store::kKeyCacheFileName).string()), std::string::npos)
        << errors;
    EXPECT_TRUE(Remembered(dir) == AppointmentKeys.Export());
  }
  {
    SCOPED_TRACE("a pipe in its place: never opened, so nothing waits for a writer");
    TempDataDir dir;
    WriteBook(dir);
    ASSERT_EQ(::mkfifo(dir.PathOf(store::kKeyCacheFileName).c_str(), 0600), 0);
    EXPECT_FALSE(LoadAndFindToday());
    struct stat st;
    ASSERT_EQ(::lstat(dir.PathOf(store::kKeyCacheFileName).c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
  }
}

}  // namespace
}  // namespace calendar
