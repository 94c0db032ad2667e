// What the reminder list and the to-do list do alike, run through the whole program.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "modules/reminders/list_test_support.h"
#include "modules/reminders/reminders.h"
#include "modules/todo/todo.h"
#include "platform/display/graphics.h"
#include "shell/screen_checks.h"
#include "support/headless_session.h"
#include "support/temp_data_dir.h"

namespace {

using list_tests::Entry;
using list_tests::PageFileBytes;
using list_tests::RecordOf;
using list_tests::TitleOf;
using testsupport::RunProgram;
using testsupport::TempDataDir;

struct ListModule {
  const char* name;
  const char* openKey;
  const char* fileName;
  std::string deletedTitle;
  // After the Update key or button in the view: keys that store an empty entry with editedTitle.
  const char* fieldKeys;
  const char* editedTitle;
  bool rightClickViews;
  int helpPage;
  // The reminders test the rows after Move and Delete on the answer the dialogs took.
  bool answersReachLaterRows;
  bool recountsAfterHelp;
  void (*loop)();  // the list's entry, for a run without the start-up
};

const ListModule kModules[] = {
    {"Reminders", "r", "HREMIND.DAT", std::string(30, ' '),
     "type 1\nkey Enter\ntype 2\nkey Enter\ntype X\nkey Enter\nkey Esc\n", "1/2 - X", false, 8,
     true, true, reminders::ReminderLoop},
    {"Todo", "t", "HTODO.DAT", "", "type X\nkey Enter\nkey Esc\n", "X", true, 7, false, false,
     todo::TodoLoop},
};

void PrintTo(const ListModule& module, std::ostream* out) { *out << module.name; }

std::vector<Entry> NamedEntries() {
  std::vector<Entry> entries;
  for (int n = 1; n <= 15; ++n) {
    entries.push_back({"ENTRY " + std::to_string(n), "TEXT OF " + std::to_string(n)});
  }
  return entries;
}

std::string Repeat(const std::string& line, int times) {
  std::string lines;
  for (int i = 0; i < times; ++i) lines += line;
  return lines;
}

class NumberedListTest : public ::testing::TestWithParam<ListModule> {
 protected:
  // Runs the program into the list with these entries, then the script; the file afterwards.
  std::vector<uint8_t> Run(const std::vector<uint8_t>& file, const std::string& script) {
    dir.WriteFile(GetParam().fileName, file);
    EXPECT_EQ(RunProgram(dir, "key " + std::string(GetParam().openKey) + "\n" + script), 0);
    return dir.ReadFile(GetParam().fileName);
  }

  // Every record as before except `changed`.
  void ExpectOthersUnchanged(const std::vector<uint8_t>& before, const std::vector<uint8_t>& after,
                             int changed) {
    ASSERT_EQ(after.size(), before.size());
    for (int n = 0; n < 16; ++n) {
      if (n != changed) {
        EXPECT_EQ(RecordOf(after, n), RecordOf(before, n)) << "record " << n;
      }
    }
  }

  void ExpectDeleted(const std::vector<uint8_t>& file, int n) {
    const std::vector<uint8_t> record = RecordOf(file, n);
    ASSERT_FALSE(record.empty());
    EXPECT_EQ(TitleOf(file, n), GetParam().deletedTitle);
    EXPECT_TRUE(std::all_of(record.begin() + list_tests::kTitleSize, record.end(),
                            [](uint8_t b) { return b == 0; }));
  }

  TempDataDir dir;
};

TEST_P(NumberedListTest, BarStopsOnTheFirstAndLastEntry) {
  struct Case {
    std::string script;  // moves the bar; Delete then marks where it stands
    int entry;
  };
  const Case cases[] = {
      {"key Up\n", 0},
      {"key Down\nkey Down\nkey Up\n", 1},
      {Repeat("key Down\n", 20), 14},
      {Repeat("key Down\n", 20) + "key Up\n", 13},
      // The arrow buttons take any mouse button.
      {"click 430 25\nclick 430 25 2\n", 2},
      {"click 460 25\nclick 430 25\nclick 460 25\nclick 460 25\n", 0},
  };
  const std::vector<uint8_t> before = PageFileBytes(NamedEntries());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    const std::vector<uint8_t> after = Run(before, c.script + "key d\nkey y\n");
    ExpectDeleted(after, c.entry);
    ExpectOthersUnchanged(before, after, c.entry);
  }
}

TEST_P(NumberedListTest, DeletesOnlyAfterYes) {
  struct Case {
    const char* script;
    bool deleted;
  };
  const Case cases[] = {
      {"key Down\nkey Down\nkey d\nkey y\n", true},
      {"key Down\nkey Down\nkey D\nkey Y\n", true},
      {"key Down\nkey Down\nclick 190 25\nkey y\n", true},
      {"key Down\nkey Down\nkey d\nkey n\n", false},
      {"key Down\nkey Down\nkey d\nkey Esc\n", false},
      {"key Down\nkey Down\nkey d\nclick 300 200\n", false},
      // A right click on the button is no command.
      {"key Down\nkey Down\nclick 190 25 2\nkey y\n", false},
  };
  const std::vector<uint8_t> before = PageFileBytes(NamedEntries());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    const std::vector<uint8_t> after = Run(before, c.script);
    if (c.deleted) {
      ExpectDeleted(after, 2);
      ExpectOthersUnchanged(before, after, 2);
    } else {
      EXPECT_EQ(after, before);
    }
  }
}

TEST_P(NumberedListTest, MoveCopiesTheEntryOverAnotherAfterYes) {
  struct Case {
    std::string target;
    std::string answer;
    int written;  // record number; -1 none
  };
  const Case cases[] = {
      {"7", "y", 6},
      {"15", "Y", 14},
      {"1", "y", 0},
      {" 3 ", "y", 2},
      {"7", "n", -1},
      {"0", "y", -1},
      {"16", "y", -1},
      // Too large for 16 bits: refused, not wrapped onto record 1.
      {"65537", "y", -1},
      {"-3", "y", -1},
      {"seven", "y", -1},
      {"", "y", -1},
  };
  const std::vector<uint8_t> before = PageFileBytes(NamedEntries());
  for (const Case& c : cases) {
    SCOPED_TRACE("to \"" + c.target + "\" answer " + c.answer);
    std::string script = "key Down\nkey Down\nkey m\n";
    if (!c.target.empty()) script += "type " + c.target + "\n";
    script += "key Enter\nkey " + c.answer + "\n";
    const std::vector<uint8_t> after = Run(before, script);
    std::vector<uint8_t> expected = before;
    if (c.written >= 0) {
      std::copy(before.begin() + 2 * list_tests::kRecordSize,
                before.begin() + 3 * list_tests::kRecordSize,
                expected.begin() + c.written * list_tests::kRecordSize);
    }
    EXPECT_EQ(after, expected);
  }
}

TEST_P(NumberedListTest, TheMoveButtonOpensTheDialog) {
  const std::vector<uint8_t> before = PageFileBytes(NamedEntries());
  const std::vector<uint8_t> after = Run(before, "click 270 25\ntype 2\nkey Enter\nkey y\n");
  EXPECT_EQ(RecordOf(after, 1), RecordOf(before, 0));
  ExpectOthersUnchanged(before, after, 1);
}

TEST_P(NumberedListTest, ClicksOnTheListViewAnEntry) {
  const ListModule& module = GetParam();
  struct Case {
    std::string script;  // ends in the view of the entry
    int entry;           // -1: no view
  };
  const Case cases[] = {
      {"key Enter\n", 0},
      {"key Down\nkey Down\nkey Enter\n", 2},
      // Bands are 66 + 16k < y < 80 + 16k, whatever x is.
      {"click 300 120\n", 3},
      {"click 600 100\n", 2},
      {"click 300 67\n", 0},
      {"click 300 303\n", 14},
      // Between two bands or below the last the selection stays.
      {"key Down\nclick 300 81\n", 1},
      {"key Down\nkey Down\nclick 300 96\n", 2},
      {"key Down\nclick 300 320\n", 1},
      // A right click views the selected entry in the to-do list only, never selecting.
      {"key Down\nclick 300 120 2\n", module.rightClickViews ? 1 : -1},
      // Not on the list.
      {"click 300 60\n", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    const std::vector<uint8_t> before = PageFileBytes({});
    const std::vector<uint8_t> after = Run(before, c.script + "key u\n" + module.fieldKeys);
    if (c.entry < 0) {
      EXPECT_EQ(after, before);
      continue;
    }
    EXPECT_EQ(TitleOf(after, c.entry), module.editedTitle);
    ExpectOthersUnchanged(before, after, c.entry);
  }
}

TEST_P(NumberedListTest, UpdateActsOnlyInTheView) {
  const ListModule& module = GetParam();
  const std::vector<uint8_t> before = PageFileBytes({});
  // The Update button of the view.
  std::vector<uint8_t> after =
      Run(before, "key Down\nkey Enter\nclick 100 25\n" + std::string(module.fieldKeys));
  EXPECT_EQ(TitleOf(after, 1), module.editedTitle);
  // In the list neither the key nor the button does anything; ESC then leaves the module.
  for (const char* update : {"key u\n", "key U\n", "click 100 25\n"}) {
    SCOPED_TRACE(update);
    after = Run(before, std::string(update) + "type 12\nkey Esc\nkey F5\n");
    EXPECT_EQ(after, before);
    const std::vector<uint8_t> settings = dir.ReadFile("hpim.cfg");
    EXPECT_NE(std::string(settings.begin(), settings.end()).find("\r\n10\r\n"), std::string::npos);
    dir.WriteFile("hpim.cfg", list_tests::SettingsText(4));
  }
}

TEST_P(NumberedListTest, LeavesOnEscapeAfterHelpToo) {
  struct Case {
    const char* script;
    bool left;
  };
  const Case cases[] = {
      {"key Esc\n", true},
      {"click 20 5\n", true},
      {"click 20 5 2\n", false},
      {"key h\nkey Esc\n", false},
      {"key h\nkey Esc\nkey Esc\n", true},
      {"click 30 25\nclick 300 200\nkey Esc\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    dir.WriteFile("hpim.cfg", list_tests::SettingsText(4));
    // F5 acts on the main screen only: it tells whether the module was left.
    Run(PageFileBytes({}), std::string(c.script) + "key F5\n");
    const std::vector<uint8_t> settings = dir.ReadFile("hpim.cfg");
    const bool patternStepped =
        std::string(settings.begin(), settings.end()).find("\r\n10\r\n") != std::string::npos;
    EXPECT_EQ(patternStepped, c.left);
  }
}

TEST_P(NumberedListTest, DialogAnswersReachTheRowsAfterTheDialog) {
  const ListModule& module = GetParam();
  const std::vector<uint8_t> before = PageFileBytes({});
  // Enter as the answer to Delete: the view row comes later in the reminders' table.
  std::vector<uint8_t> after =
      Run(before, "key Down\nkey d\nkey Enter\nkey u\n" + std::string(module.fieldKeys));
  if (module.answersReachLaterRows) {
    EXPECT_EQ(TitleOf(after, 0), module.editedTitle);
    ExpectOthersUnchanged(before, after, 0);
  } else {
    EXPECT_EQ(after, before);
  }
  // "h" as the answer to Move: the reminders keep it and show their help, which takes the ESC.
  dir.WriteFile("hpim.cfg", list_tests::SettingsText(4));
  Run(before, "key m\nkey Enter\nkey h\nkey Esc\nkey F5\n");
  const std::vector<uint8_t> settings = dir.ReadFile("hpim.cfg");
  const bool left =
      std::string(settings.begin(), settings.end()).find("\r\n10\r\n") != std::string::npos;
  EXPECT_EQ(left, !module.answersReachLaterRows);
}

TEST_P(NumberedListTest, MoveTargetsAreBoundedByTheRecordCount) {
  // Three records: deleting the fourth entry appends a fourth record, which only a recount
  // (after Help, in the reminders) lets Move reach. The start-up would complete such a file, so
  // the list is entered on its own.
  const std::vector<uint8_t> before = PageFileBytes({{"A", "1"}, {"B", "2"}, {"C", "3"}}, 3);
  dir.WriteFile(GetParam().fileName, before);
  list_tests::StartSession(
      "key Down\nkey Down\nkey Down\nkey d\nkey y\nkey h\nkey Esc\n"
      "key m\ntype 3\nkey Enter\nkey y\nkey Esc\n");
  GetParam().loop();
  const std::vector<uint8_t> after = dir.ReadFile(GetParam().fileName);
  ASSERT_EQ(after.size(), 4 * list_tests::kRecordSize);
  ExpectDeleted(after, 3);
  EXPECT_EQ(RecordOf(after, 2), RecordOf(before, GetParam().recountsAfterHelp ? 0 : 2));
  EXPECT_EQ(RecordOf(after, 0), RecordOf(before, 0));
  EXPECT_EQ(RecordOf(after, 1), RecordOf(before, 1));
}

// A screenshot of the program at the point the script names, as the current screen.
bool ShowScreenshot(const std::string& path) {
  const auto pixels = shell_tests::ReadScreenshot(path);
  std::filesystem::remove(path);
  if (!pixels) return false;
  platform::Pixels() = *pixels;
  return true;
}

TEST_P(NumberedListTest, HelpShowsTheModulesPage) {
  std::string help;
  // Each page's text on its second line, clear of the box's outline.
  for (int page = 1; page <= 11; ++page) help += "$xx\r\n\r\nPAGE " + std::to_string(page) + "\r\n";
  dir.WriteFile("HELP.DAT", help + "$");
  const std::string shot = dir.Path().string() + ".png";
  Run(PageFileBytes({}), "key h\nscreenshot " + shot + "\n");
  ASSERT_TRUE(ShowScreenshot(shot));
  EXPECT_TRUE(list_tests::ShowsText(58, 59, "PAGE " + std::to_string(GetParam().helpPage), 0, 7));
}

TEST_P(NumberedListTest, TheViewShowsTheEntryAndItsNumber) {
  const std::string shot = dir.Path().string() + ".png";
  Run(PageFileBytes(NamedEntries()), "key Down\nkey Down\nkey Enter\nscreenshot " + shot + "\n");
  ASSERT_TRUE(ShowScreenshot(shot));
  EXPECT_TRUE(list_tests::ShowsText(550, 2, "# 3", 0, 7));
  EXPECT_TRUE(list_tests::ShowsText(152, 52, "ENTRY 3", 0, 7));
  EXPECT_TRUE(list_tests::ShowsText(72, 72, "T", 0, 7));
  EXPECT_TRUE(list_tests::ShowsText(72 + 9 * 8, 72, "3", 0, 7));
}

INSTANTIATE_TEST_SUITE_P(Lists, NumberedListTest, ::testing::ValuesIn(kModules),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
