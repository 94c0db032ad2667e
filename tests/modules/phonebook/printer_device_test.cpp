// The printer as the host provides it: a file, a command or the print queue.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "modules/phonebook/phone_book_fixture.h"
#include "platform/devices/printer.h"
#include "support/temp_data_dir.h"

namespace {

using phone_tests::ScopedEnv;
namespace fs = std::filesystem;

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteScript(const fs::path& path, const std::string& body) {
  std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
  fs::permissions(path, fs::perms::owner_all);
}

class PrinterDeviceTest : public ::testing::Test {
 protected:
  testsupport::TempDataDir dir;
};

// Checking the status of a file destination must not create the file. Jobs are then appended
// rather than overwriting one another, so two jobs leave both texts in order.
TEST_F(PrinterDeviceTest, AFileIsReadyWhenItCanBeWrittenAndTheCheckLeavesNothingBehind) {
  const fs::path file = dir.Path() / "printer.txt";
  ScopedEnv printer("VELMARO_PRINTER", file.string());
  EXPECT_EQ(platform::PrinterStatus(), platform::kPrinterReady);
  EXPECT_FALSE(fs::exists(file));
  EXPECT_TRUE(platform::PrintJob("ONE\r\n"));
  EXPECT_TRUE(platform::PrintJob("TWO\r\n"));
  EXPECT_EQ(ReadText(file), "ONE\r\nTWO\r\n");
}

// Six destinations must each report not ready: a path under a directory that does not exist, a
// directory, a read-only file, a FIFO, a bare "|" and a "|" followed only by blanks. The checks
// after the loop show that probing them neither writes into the read-only file nor creates the
// missing directory.
TEST_F(PrinterDeviceTest, DestinationsThatCannotTakeOutputAreNotReady) {
  const fs::path readOnly = dir.Path() / "read-only.txt";
  std::ofstream(readOnly) << "KEPT";
  fs::permissions(readOnly, fs::perms::owner_read);
  const fs::path fifo = dir.Path() / "fifo";
  // The FIFO is created with owner read and write (0600), but nothing ever opens its reading end.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const bool root = ::geteuid() == 0;
  for (const std::string& setting :
       {(dir.Path() / "missing" / "out.txt").string(), dir.Path().string(), readOnly.string(),
        fifo.string(), std::string("|"), std::string("|  ")}) {
    // The effective user is root (uid 0), whose writes ignore permission bits, so the read-only
    // file would be writable and that case would not hold.
    if (root && setting == readOnly.string()) continue;
    SCOPED_TRACE(setting);
    ScopedEnv printer("VELMARO_PRINTER", setting);
    EXPECT_NE(platform::PrinterStatus(), platform::kPrinterReady);
  }
  EXPECT_EQ(ReadText(readOnly), "KEPT");
  EXPECT_FALSE(fs::exists(dir.Path() / "missing"));
}

// A setting that starts with "|" runs the rest as a shell command and feeds it the job. A job
// fails when the command exits with a status other than zero, as in the exit 3 case, even though
// the status check reported ready.
TEST_F(PrinterDeviceTest, ACommandJobSucceedsOnlyWhenTheCommandTakesItAndEndsWell) {
  const fs::path out = dir.Path() / "job.txt";
  {
    ScopedEnv printer("VELMARO_PRINTER", "|cat > '" + out.string() + "'");
    EXPECT_EQ(platform::PrinterStatus(), platform::kPrinterReady);
    EXPECT_TRUE(platform::PrintJob("LINE\r\n"));
    EXPECT_EQ(ReadText(out), "LINE\r\n");
  }
  {
    ScopedEnv printer("VELMARO_PRINTER", "|cat > /dev/null; exit 3");
    EXPECT_EQ(platform::PrinterStatus(), platform::kPrinterReady);
    EXPECT_FALSE(platform::PrintJob("LINE\r\n"));
  }
  {
    // A command that reads nothing: the job fails and this process lives on.
    ScopedEnv printer("VELMARO_PRINTER", "|exit 0");
    // The job is 1 << 20 = 1048576 bytes, far more than the command, which exits at once, ever
    // reads.
    EXPECT_FALSE(platform::PrintJob(std::string(1 << 20, 'x')));
  }
}

// With VELMARO_PRINTER unset, printing goes through the host's print queue. Fake lp and lpstat
// scripts in bin, placed first on PATH, stand for it, and /usr/bin and /bin stay on PATH so the
// scripts can find sh and cat.
TEST_F(PrinterDeviceTest, UnsetThePrintQueueIsUsedWhenItHasADefaultDestination) {
  const fs::path bin = dir.Path() / "bin";
  fs::create_directory(bin);
  const fs::path queued = dir.Path() / "queued.txt";
  WriteScript(bin / "lp", "cat >> '" + queued.string() + "'");
  ScopedEnv printer("VELMARO_PRINTER", std::nullopt);
  ScopedEnv path("PATH", bin.string() + ":/usr/bin:/bin");

  // An lpstat that reports a system default destination makes the queue ready. The job then
  // reaches lp, which appends it to queued.txt.
  WriteScript(bin / "lpstat", "echo 'system default destination: desk'");
  EXPECT_EQ(platform::PrinterStatus(), platform::kPrinterReady);
  EXPECT_TRUE(platform::PrintJob("QUEUED\r\n"));
  EXPECT_EQ(ReadText(queued), "QUEUED\r\n");

  // When lpstat reports no default destination, the status is not ready and the job is refused.
  WriteScript(bin / "lpstat", "echo 'no system default destination'");
  EXPECT_NE(platform::PrinterStatus(), platform::kPrinterReady);
  EXPECT_FALSE(platform::PrintJob("LOST\r\n"));

  // With lpstat gone and PATH holding only bin, the status is still not ready. queued.txt still
  // holds only the first job, which shows that the refused "LOST" job never reached lp.
  fs::remove(bin / "lpstat");
  ScopedEnv onlyOurs("PATH", bin.string());
  EXPECT_NE(platform::PrinterStatus(), platform::kPrinterReady);
  EXPECT_EQ(ReadText(queued), "QUEUED\r\n");
}

}  // namespace
