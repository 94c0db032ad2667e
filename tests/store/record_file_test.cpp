/*
 * Tests of the store's record files for three families (pages, day plans and phone cards). Each
 * family has a global file object, one global record buffer and a global count, reached through
 * static accessors so that typed tests run the same checks on each record size. Lenient operations
 * leave an error in store::IoError for TakeIoError to collect. Writing and creating stop the
 * program by throwing platform::ExitProgram, and an error nobody took also stops the next write.
 * The fixture resets store state and lifts any simulated full disk around each test.
 */
#include "store/record_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/host.h"
#include "store/io_error.h"
#include "support/temp_data_dir.h"

namespace {

using store::TakeIoError;

// File contents of count records, record i filled with 'A' + i, then tail bytes of 'z'.
std::vector<uint8_t> Records(std::size_t recordSize, int count, std::size_t tail = 0) {
  std::vector<uint8_t> bytes;
  // A distinct fill per record lets a comparison tell which record was read; e.g. size 4, count 2,
  // tail 2 gives AAAABBBBzz.
  for (int i = 0; i < count; ++i) bytes.insert(bytes.end(), recordSize, uint8_t('A' + i));
  bytes.insert(bytes.end(), tail, uint8_t('z'));
  return bytes;
}

std::vector<uint8_t> RecordAt(const std::vector<uint8_t>& file, std::size_t recordSize, int n) {
  // Empty when record n is not wholly in the file, so a torn record never equals a full one.
  if (file.size() < (n + 1) * recordSize) return {};
  return {file.begin() + n * recordSize, file.begin() + (n + 1) * recordSize};
}

template <typename Record>
std::vector<uint8_t> BytesOf(const Record& record) {
  // Takes the object's sizeof bytes as they sit in memory, for comparing a buffer with file
  // contents.
  const auto* bytes = reinterpret_cast<const uint8_t*>(&record);
  return {bytes, bytes + sizeof record};
}

// How the program stopped; code 0 when it went on.
platform::ExitProgram StopOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const platform::ExitProgram& exit) {
    EXPECT_TRUE(exit.runtimeError);
    return exit;
  }
  // A normal return gives code 0 with runtimeError false; a thrown stop must be marked as a
  // runtime error.
  return {0, false, {}};
}

// The error number the program stopped with, or 0 when it went on.
int StopCode(const std::function<void()>& action) { return StopOf(action).code; }

class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override { store::ResetStoreState(); }
  void TearDown() override {
    // Lifts any simulated write limit a test set, so a failing case cannot spill into the next
    // test.
    platform::FailWritesAfter(-1);
    store::ResetStoreState();
  }

  testsupport::TempDataDir dataDir;
};

using RecordFileTest = StoreTest;

// The behaviour every family shares, checked on each family's own record size.
struct PageFamily {
  // Each accessor returns the real global by reference, so typed tests read and change the store's
  // own state.
  static auto& File() { return store::PageFile; }
  static auto& Buffer() { return store::CurrentPage; }
  static int32_t& Count() { return store::pageCount; }
};
struct DayPlanFamily {
  static auto& File() { return store::DayPlanFile; }
  static auto& Buffer() { return store::CurrentDayPlan; }
  static int32_t& Count() { return store::dayPlanCount; }
};
struct PhoneFamily {
  static auto& File() { return store::PhoneFile; }
  static auto& Buffer() { return store::CurrentCard; }
  static int32_t& Count() { return store::cardCount; }
};

template <typename Family>
class RecordFamilyTest : public StoreTest {
 protected:
  // The size of the family's buffer is its record size on disk.
  static constexpr std::size_t kSize = sizeof(Family::Buffer());

  void FillBuffer(uint8_t value) { std::memset(&Family::Buffer(), value, kSize); }
};

using Families = ::testing::Types<PageFamily, DayPlanFamily, PhoneFamily>;
TYPED_TEST_SUITE(RecordFamilyTest, Families);

TYPED_TEST(RecordFamilyTest, CountsWholeRecordsOnly) {
  constexpr std::size_t size = TestFixture::kSize;
  struct Case {
    std::size_t bytes;
    int32_t records;
  };
  // A partial record is not counted: size - 1 bytes give 0, and three and a half records give 3.
  const Case cases[] = {{0, 0}, {size - 1, 0}, {size, 1}, {3 * size, 3}, {3 * size + size / 2, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    this->dataDir.WriteFile("DATA.DAT", std::vector<uint8_t>(c.bytes, 1));
    // Set to 99 first, so a CountRecords that left the count alone would show.
    TypeParam::Count() = 99;
    TypeParam::File().OpenFile("DATA.DAT");
    TypeParam::File().CountRecords();
    TypeParam::File().CloseFile();
    EXPECT_EQ(TypeParam::Count(), c.records);
    EXPECT_EQ(TakeIoError(), 0);
  }
}

TYPED_TEST(RecordFamilyTest, ReadsARecordWhollyAndNothingOfARecordNotInTheFile) {
  constexpr std::size_t size = TestFixture::kSize;
  const std::vector<uint8_t> file = Records(size, 3, size / 2);
  this->dataDir.WriteFile("DATA.DAT", file);
  TypeParam::File().OpenFile("DATA.DAT");

  // Record 2 is the last whole one; the half record after it starts at 3 * size.
  TypeParam::File().ReadRecord(2);
  EXPECT_EQ(BytesOf(TypeParam::Buffer()), RecordAt(file, size, 2));
  EXPECT_EQ(TakeIoError(), 0);

  // Record 3 is torn, 4 lies wholly past the end, -1 before the start.
  for (int32_t n : {3, 4, -1}) {
    SCOPED_TRACE(n);
    this->FillBuffer(0x5A);
    TypeParam::File().ReadRecord(n);
    // A failed read leaves the buffer untouched and only sets kReadPastEnd.
    EXPECT_EQ(BytesOf(TypeParam::Buffer()), std::vector<uint8_t>(size, 0x5A));
    EXPECT_EQ(TakeIoError(), platform::kReadPastEnd);
  }
  TypeParam::File().CloseFile();
}

// A scan is ReadRecord for each record in turn: the visitor sees what the buffer would hold
// after each read, and the buffer ends as the last read leaves it.
TYPED_TEST(RecordFamilyTest, ScanSeesEachRecordAsReadingItWouldLeaveTheBuffer) {
  constexpr std::size_t size = TestFixture::kSize;
  const std::vector<uint8_t> file = Records(size, 3, size / 2);
  const std::vector<uint8_t> before(size, 0x5A);
  struct Case {
    const char* name;
    bool open;
    int32_t first, last, stopAt;
    std::vector<int> seen;  // the file record each visit sees; -1 for the buffer as it was
    int after;              // the same for the buffer after the scan
    int error;
  };
  // A visitor returning true stops the scan after that record. Reads past the end still visit,
  // with the buffer as the last good read left it. first > last visits nothing. A closed handle
  // still visits each number, with the buffer unchanged.
  const Case cases[] = {
      {"whole file", true, 0, 2, -1, {0, 1, 2}, 2, 0},
      {"stops where the visitor says", true, 0, 2, 1, {0, 1}, 1, 0},
      {"from the middle", true, 1, 2, -1, {1, 2}, 2, 0},
      {"past the end the last read stays", true, 1, 4, -1, {1, 2, 2, 2}, 2, platform::kReadPastEnd},
      {"nothing to read", true, 2, 1, -1, {}, -1, 0},
      {"closed handle", false, 0, 1, -1, {-1, -1}, -1, platform::kFileNotOpen},
  };
  this->dataDir.WriteFile("DATA.DAT", file);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.open) TypeParam::File().OpenFile("DATA.DAT");
    this->FillBuffer(0x5A);
    std::vector<int32_t> numbers;
    std::vector<std::vector<uint8_t>> seen;
    TypeParam::File().ScanRecords(c.first, c.last, [&](int32_t n, const auto& record) {
      numbers.push_back(n);
      seen.push_back(BytesOf(record));
      // stopAt -1 never matches, so those scans run to last.
      return n == c.stopAt;
    });
    if (c.open) TypeParam::File().CloseFile();
    EXPECT_EQ(TakeIoError(), c.error);
    const auto recordOr = [&](int n) { return n < 0 ? before : RecordAt(file, size, n); };
    ASSERT_EQ(seen.size(), c.seen.size());
    for (std::size_t i = 0; i < seen.size(); ++i) {
      // Visits are numbered consecutively from first even when their reads fail.
      EXPECT_EQ(numbers[i], c.first + static_cast<int32_t>(i));
      EXPECT_EQ(seen[i], recordOr(c.seen[i])) << "visit " << i;
    }
    EXPECT_EQ(BytesOf(TypeParam::Buffer()), recordOr(c.after));
  }
}

// Large files are read a block at a time; every record must come through whole and in order
// across the joins.
TEST_F(RecordFileTest, ScanReadsEveryRecordOfALargeFileInOrder) {
  // 2500 records, each carrying its number in the title and in a body byte, so a record skipped,
  // repeated or split across a block join shows up.
  constexpr int kPages = 2500;
  std::vector<uint8_t> file;
  for (int n = 0; n < kPages; ++n) {
    store::PageRecord page{};
    page.title.Assign(std::to_string(n));
    page.body[1500] = static_cast<uint8_t>(n);
    const std::vector<uint8_t> bytes = BytesOf(page);
    file.insert(file.end(), bytes.begin(), bytes.end());
  }
  dataDir.WriteFile("BOOK.DAT", file);
  store::PageFile.OpenFile("BOOK.DAT");
  store::PageFile.CountRecords();
  int expected = 0;
  store::PageFile.ScanRecords(0, store::pageCount - 1,
                              [&](int32_t n, const store::PageRecord& page) {
                                EXPECT_EQ(n, expected);
                                EXPECT_EQ(page.title.Text(), std::to_string(n));
                                EXPECT_EQ(page.body[1500], static_cast<uint8_t>(n));
                                ++expected;
                                return false;
                              });
  store::PageFile.CloseFile();
  EXPECT_EQ(expected, kPages);
  // The scan leaves the buffer holding the last record, as reading it would.
  EXPECT_EQ(store::CurrentPage.title.Text(), std::to_string(kPages - 1));
  EXPECT_EQ(TakeIoError(), 0);
}

TYPED_TEST(RecordFamilyTest, AppendWritesAtTheFileEndWhateverTheCountSays) {
  constexpr std::size_t size = TestFixture::kSize;
  // The 10 trailing bytes form a torn record that the append replaces, so the file ends with
  // exactly three whole records.
  const std::vector<uint8_t> before = Records(size, 2, 10);
  this->dataDir.WriteFile("DATA.DAT", before);
  TypeParam::File().OpenFile("DATA.DAT");
  // A count of 7 against 2 records on disk shows that the append neither uses nor updates the
  // count.
  TypeParam::Count() = 7;
  this->FillBuffer('N');
  TypeParam::File().AppendRecord();
  EXPECT_EQ(TypeParam::Count(), 7);
  TypeParam::File().CountRecords();
  EXPECT_EQ(TypeParam::Count(), 3);
  TypeParam::File().CloseFile();
  EXPECT_EQ(TakeIoError(), 0);

  const std::vector<uint8_t> after = this->dataDir.ReadFile("DATA.DAT");
  ASSERT_EQ(after.size(), 3 * size);
  EXPECT_EQ(RecordAt(after, size, 0), RecordAt(before, size, 0));
  EXPECT_EQ(RecordAt(after, size, 1), RecordAt(before, size, 1));
  EXPECT_EQ(RecordAt(after, size, 2), std::vector<uint8_t>(size, 'N'));
}

constexpr std::size_t kPageSize = sizeof(store::PageRecord);

TEST_F(RecordFileTest, WriteRecordReplacesInPlaceAndAppendsAtTheCount) {
  const std::vector<uint8_t> before = Records(kPageSize, 2);
  dataDir.WriteFile("HJOURNAL.DAT", before);
  store::PageFile.OpenFile("HJOURNAL.DAT");
  std::memset(&store::CurrentPage, 'X', kPageSize);
  EXPECT_EQ(StopCode([] { store::PageFile.WriteRecord(0); }), 0);
  std::memset(&store::CurrentPage, 'Y', kPageSize);
  // Record 2 is one past the last, so writing it extends the file while record 1 stays as it was.
  EXPECT_EQ(StopCode([] { store::PageFile.WriteRecord(2); }), 0);
  store::PageFile.CloseFile();
  EXPECT_EQ(TakeIoError(), 0);

  const std::vector<uint8_t> after = dataDir.ReadFile("HJOURNAL.DAT");
  ASSERT_EQ(after.size(), 3 * kPageSize);
  EXPECT_EQ(RecordAt(after, kPageSize, 0), std::vector<uint8_t>(kPageSize, 'X'));
  EXPECT_EQ(RecordAt(after, kPageSize, 1), RecordAt(before, kPageSize, 1));
  EXPECT_EQ(RecordAt(after, kPageSize, 2), std::vector<uint8_t>(kPageSize, 'Y'));
}

TEST_F(RecordFileTest, WriteRecordStopsTheProgramOnItsOwnFailure) {
  const std::vector<uint8_t> before = Records(kPageSize, 2);
  dataDir.WriteFile("HJOURNAL.DAT", before);

  // Before any open the handle is closed, so the write stops with kFileNotOpen.
  EXPECT_EQ(StopCode([] { store::PageFile.WriteRecord(0); }), platform::kFileNotOpen);

  store::PageFile.OpenFile("HJOURNAL.DAT");
  // 3 and 100 lie beyond the one-past-the-end slot 2, and -1 is before the start; each stops with
  // kDiskWriteError and the file is not touched.
  for (int32_t n : {3, 100, -1}) {
    SCOPED_TRACE(n);
    EXPECT_EQ(StopCode([n] { store::PageFile.WriteRecord(n); }), platform::kDiskWriteError);
  }
  store::PageFile.CloseFile();
  EXPECT_EQ(dataDir.ReadFile("HJOURNAL.DAT"), before);
}

TEST_F(RecordFileTest, AnErrorNobodyTookStopsTheNextWriteAfterItIsDone) {
  dataDir.WriteFile("HTODO.DAT", Records(kPageSize, 2));
  store::PageFile.OpenFile("HTODO.DAT");
  // Reading past the end leaves kReadPastEnd pending; the write of record 1 still lands, and then
  // the pending error stops the program.
  store::PageFile.ReadRecord(5);
  std::memset(&store::CurrentPage, 'W', kPageSize);
  EXPECT_EQ(StopCode([] { store::PageFile.WriteRecord(1); }), platform::kReadPastEnd);
  store::PageFile.CloseFile();
  EXPECT_EQ(RecordAt(dataDir.ReadFile("HTODO.DAT"), kPageSize, 1),
            std::vector<uint8_t>(kPageSize, 'W'));
}

TEST_F(RecordFileTest, LenientOperationsOnAClosedHandleLeaveError103) {
  dataDir.WriteFile("HINFO.DAT", Records(kPageSize, 1));
  struct Case {
    const char* what;
    std::function<void()> action;
    int32_t countAfter;
  };
  // Each call returns normally with kFileNotOpen pending and the buffer kept. The count stays at 9
  // except after CountRecords, which sets it to 0.
  const Case cases[] = {
      {"close", [] { store::PageFile.CloseFile(); }, 9},
      {"count", [] { store::PageFile.CountRecords(); }, 0},
      {"read", [] { store::PageFile.ReadRecord(0); }, 9},
      {"append", [] { store::PageFile.AppendRecord(); }, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::memset(&store::CurrentPage, 0x33, kPageSize);
    store::pageCount = 9;
    EXPECT_EQ(StopCode(c.action), 0);
    EXPECT_EQ(TakeIoError(), platform::kFileNotOpen);
    EXPECT_EQ(BytesOf(store::CurrentPage), std::vector<uint8_t>(kPageSize, 0x33));
    EXPECT_EQ(store::pageCount, c.countAfter);
  }
  // The append on the closed handle added nothing to the file.
  EXPECT_EQ(dataDir.ReadFile("HINFO.DAT").size(), kPageSize);
}

TEST_F(RecordFileTest, ExistenceTestAndOpenLeaveNoPendingErrorOfTheirOwn) {
  dataDir.WriteFile("Hnote.dat", Records(kPageSize, 1));
  struct Case {
    const char* name;
    uint16_t existenceResult;
  };
  const Case cases[] = {{"Hnote.dat", 0}, {"HNOTE.DAT", 0}, {"HFACTS.DAT", platform::kFileNotOpen}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Opening leaves no error even for a missing name; whether the file exists shows only at
    // CloseFile, and the attempt creates no file.
    store::PageFile.OpenFile(c.name);
    EXPECT_EQ(store::IoError, 0);
    store::PageFile.CloseFile();
    EXPECT_EQ(TakeIoError(), c.existenceResult);
  }
  EXPECT_FALSE(dataDir.Exists("HFACTS.DAT"));

  // Opening takes whatever was pending, even an older error.
  store::PageFile.CloseFile();
  store::PageFile.OpenFile("Hnote.dat");
  EXPECT_EQ(store::IoError, 0);
  store::PageFile.CloseFile();
}

TEST_F(RecordFileTest, OpeningWhileOpenClosesThePreviousFile) {
  dataDir.WriteFile("HJOURNAL.DAT", Records(kPageSize, 2));
  dataDir.WriteFile("HINFO.DAT", Records(kPageSize, 1));
  store::PageFile.OpenFile("HJOURNAL.DAT");
  store::PageFile.OpenFile("HINFO.DAT");
  // The second open closed HJOURNAL.DAT, so the append and the count go to HINFO.DAT: 1 + 1 = 2
  // records.
  store::PageFile.AppendRecord();
  store::PageFile.CountRecords();
  EXPECT_EQ(store::pageCount, 2);
  store::PageFile.CloseFile();
  EXPECT_EQ(TakeIoError(), 0);
  EXPECT_EQ(dataDir.ReadFile("HJOURNAL.DAT").size(), 2 * kPageSize);
  EXPECT_EQ(dataDir.ReadFile("HINFO.DAT").size(), 2 * kPageSize);
  // One close ended the only open file, so this second close finds none.
  store::PageFile.CloseFile();
  EXPECT_EQ(TakeIoError(), platform::kFileNotOpen);
}

TEST_F(RecordFileTest, CreateFileMakesTheWholeFileAndNeverReplacesOne) {
  std::memset(&store::CurrentPage, 'E', kPageSize);
  // CreateFile writes the current buffer as every record, giving 3 records of 'E'.
  EXPECT_EQ(StopCode([] { store::PageFile.CreateFile("HREMIND.DAT", 3); }), 0);
  EXPECT_EQ(dataDir.ReadFile("HREMIND.DAT"), std::vector<uint8_t>(3 * kPageSize, 'E'));

  dataDir.WriteFile("AFILE", "not a directory");
  std::filesystem::create_directory(dataDir.PathOf("ADIR"));
  struct Case {
    const char* name;
    int code;
    const char* reason;
  };
  // Paths that cannot be made give kPathNotFound, while a name already taken in any letter case,
  // or a directory, gives kAccessDenied. The detail is the full path followed by the system's
  // reason.
  const Case cases[] = {{"NODIR/HTODO.DAT", platform::kPathNotFound, "No such file or directory"},
                        {"AFILE/HTODO.DAT", platform::kPathNotFound, "Not a directory"},
                        {"hremind.dat", platform::kAccessDenied, "File exists"},
                        {"ADIR", platform::kAccessDenied, "Is a directory"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const platform::ExitProgram stop = StopOf([&c] { store::PageFile.CreateFile(c.name, 1); });
    EXPECT_EQ(stop.code, c.code);
    // The detail names the file as it exists on disk, so the lower-case request shows as
    // HREMIND.DAT.
    EXPECT_EQ(stop.detail, (dataDir.Path() / "").string() +
                               (c.name == std::string("hremind.dat") ? "HREMIND.DAT" : c.name) +
                               ": " + c.reason);
  }
  EXPECT_EQ(dataDir.ReadFile("HREMIND.DAT"), std::vector<uint8_t>(3 * kPageSize, 'E'));
  EXPECT_EQ(dataDir.FileNames(), (std::vector<std::string>{"ADIR", "AFILE", "HREMIND.DAT"}));

  // An older error that nobody took stops a create that worked.
  store::PageFile.CloseFile();
  // The earlier close of a closed handle left kFileNotOpen; the create still makes the file and
  // then stops with that code.
  EXPECT_EQ(StopCode([] { store::PageFile.CreateFile("HTODO.DAT", 1); }), platform::kFileNotOpen);
  EXPECT_TRUE(dataDir.Exists("HTODO.DAT"));
}

// A disk that fills up in the middle of a record takes part of it; that part must not stay.
TEST_F(RecordFileTest, AWriteThatMeetsAFullDiskLeavesTheFileAsItWas) {
  constexpr size_t kHalf = kPageSize / 2;
  struct Case {
    const char* what;
    std::function<void()> action;
    size_t part;   // bytes the disk takes before it is full
    int stopCode;  // 0: lenient, the error waits
  };
  const Case cases[] = {
      {"append, nothing taken", [] { store::PageFile.AppendRecord(); }, 0, 0},
      {"append, half taken", [] { store::PageFile.AppendRecord(); }, kHalf, 0},
      {"write at the end, nothing taken", [] { store::PageFile.WriteRecord(2); }, 0,
       platform::kDiskWriteError},
      {"write at the end, half taken", [] { store::PageFile.WriteRecord(2); }, kHalf,
       platform::kDiskWriteError},
      {"write in place, nothing taken", [] { store::PageFile.WriteRecord(1); }, 0,
       platform::kDiskWriteError},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<uint8_t> before = Records(kPageSize, 2);
    dataDir.WriteFile("HJOURNAL.DAT", before);
    store::PageFile.OpenFile("HJOURNAL.DAT");
    std::memset(&store::CurrentPage, 'N', kPageSize);
    // The disk takes c.part bytes and then reports full; the limit is lifted right after, before
    // the file is checked.
    platform::FailWritesAfter(0, c.part);
    const platform::ExitProgram stop = StopOf(c.action);
    platform::FailWritesAfter(-1);
    EXPECT_EQ(stop.code, c.stopCode);
    // Append is lenient and leaves kDiskWriteError pending, while WriteRecord stops with the path
    // and the system's reason.
    if (c.stopCode == 0) {
      EXPECT_EQ(TakeIoError(), platform::kDiskWriteError);
    } else {
      EXPECT_EQ(stop.detail, dataDir.PathOf("HJOURNAL.DAT").string() + ": No space left on device");
    }
    store::PageFile.CloseFile();
    // In every case the partial record is removed and the file matches its old bytes.
    EXPECT_EQ(dataDir.ReadFile("HJOURNAL.DAT"), before);
  }
  // A file being made appears whole or not at all.
  platform::FailWritesAfter(0, kPageSize + 5);
  EXPECT_EQ(StopCode([] { store::PageFile.CreateFile("HTODO.DAT", 16); }),
            platform::kDiskWriteError);
  EXPECT_EQ(dataDir.FileNames(), std::vector<std::string>{"HJOURNAL.DAT"});
}

TEST_F(RecordFileTest, NamesInAnotherCaseUseTheExistingFile) {
  dataDir.WriteFile("happoint.DAT", Records(kPageSize, 2));
  // A name in another case finds the existing file, so counting and appending work on it and no
  // second name appears.
  store::PageFile.OpenFile("HAPPOINT.dat");
  store::PageFile.CountRecords();
  EXPECT_EQ(store::pageCount, 2);
  store::PageFile.AppendRecord();
  store::PageFile.CloseFile();
  EXPECT_EQ(TakeIoError(), 0);
  EXPECT_EQ(dataDir.FileNames(), std::vector<std::string>{"happoint.DAT"});
  EXPECT_EQ(dataDir.ReadFile("happoint.DAT").size(), 3 * kPageSize);

  // Another case of a name that is taken is taken as well.
  EXPECT_EQ(StopCode([] { store::PageFile.CreateFile("HAPPOINT.DAT", 1); }),
            platform::kAccessDenied);
  EXPECT_EQ(dataDir.FileNames(), std::vector<std::string>{"happoint.DAT"});
  EXPECT_EQ(dataDir.ReadFile("happoint.DAT").size(), 3 * kPageSize);
}

TEST_F(RecordFileTest, ACardLandsInTheFileByteForByte) {
  store::CurrentCard.cardLine4.Assign("555-1234");
  store::CurrentCard.noteLine7.Assign("last");
  store::PhoneFile.CreateFile("HBPHONE.dat", 1);
  const std::vector<uint8_t> file = dataDir.ReadFile("HBPHONE.dat");
  // A card record is 1196 bytes.
  ASSERT_EQ(file.size(), 1196u);
  // The byte before a text field holds its length: 8 for "555-1234", whose text fills offsets 244
  // to 251.
  EXPECT_EQ(file[243], 8);
  EXPECT_EQ(std::string(file.begin() + 244, file.begin() + 252), "555-1234");
  // 699 + 71 * 6 = 1125, the byte just before "last" at 1126, and it holds that text's length, 4.
  EXPECT_EQ(file[699 + 71 * 6], 4);
  EXPECT_EQ(std::string(file.begin() + 1126, file.begin() + 1130), "last");
}

TEST_F(RecordFileTest, ResetReturnsToTheStateOfProgramStart) {
  dataDir.WriteFile("HDAILY.dat", Records(sizeof(store::DayPlanRecord), 2));
  store::DayPlanFile.OpenFile("HDAILY.dat");
  store::DayPlanFile.ReadRecord(1);
  store::DayPlanFile.CountRecords();
  // Reading record 7 past the end leaves an error pending with the file still open, so the reset
  // must clear the error, the count and the buffer.
  store::DayPlanFile.ReadRecord(7);

  store::ResetStoreState();
  EXPECT_EQ(store::IoError, 0);
  EXPECT_EQ(store::dayPlanCount, 0);
  EXPECT_EQ(BytesOf(store::CurrentDayPlan), std::vector<uint8_t>(sizeof(store::DayPlanRecord), 0));
  // The reset also closed the file, so this close finds none open.
  store::DayPlanFile.CloseFile();
  EXPECT_EQ(TakeIoError(), platform::kFileNotOpen);
}

}  // namespace
