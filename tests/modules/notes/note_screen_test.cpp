/*
 * Tests for the note screen and for the note that pops up at start-up. Each one runs the whole
 * program headlessly with a key script, then checks the bytes of Hnote.dat and the screenshots it
 * saved. A note with any non-zero body byte pops up at the next start with three beeps, and the
 * key that closes it does nothing more. The NoteText fixture calls DrawNoteText directly and reads
 * the live framebuffer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modules/calendar/module_test_support.h"
#include "modules/notes/notes.h"
#include "platform/display/graphics.h"
#include "platform/runtime/host.h"
#include "shell/settings.h"
#include "store/io_error.h"
#include "store/record_file.h"
#include "support/headless_session.h"

namespace {

using module_tests::AreaIs;
using module_tests::kBodyOffset;
using module_tests::kPageColor;
using module_tests::kPageTextColor;
using module_tests::PageBytes;
using module_tests::PixelAt;
using module_tests::Screenshot;
using module_tests::ScreenshotLine;
using module_tests::TempDataDir;
using module_tests::TextShown;
using module_tests::WriteSettingsFile;
using testsupport::RunProgram;

bool MainScreenShown(const platform::Framebuffer& screen) {
  // Only the main screen shows ESC at x 610; the note screen shows its ESC label at x 5.
  return TextShown(screen, 610, 2, "ESC", 0);
}

TEST(Note, UpdateSavesAndReturnsToTheMainScreenAndTheNextStartPopsItUp) {
  TempDataDir dir;
  WriteSettingsFile(dir);
  ASSERT_EQ(
      RunProgram(dir, "key n\n" + ScreenshotLine(dir, "note.png") + "key u\ntype hello\nkey Esc\n" +
                          ScreenshotLine(dir, "main.png") + "key Esc\n"),
      0);
  // The file holds a single page with an empty title and the typed text at the start of the body.
  EXPECT_EQ(dir.ReadFile("Hnote.dat"), PageBytes("", "hello"));
  const auto note = Screenshot(dir, "note.png");
  EXPECT_TRUE(TextShown(note, 250, 2, "   NOTE", 0));
  EXPECT_TRUE(TextShown(note, 5, 2, "ESC", 0));
  EXPECT_TRUE(TextShown(note, 420, 2, "FRIDAY", 0));
  EXPECT_TRUE(TextShown(note, 500, 2, "MAR", 0));
  // The U of the Update button is drawn in colour 4 on the button bar.
  EXPECT_TRUE(TextShown(note, 85, 21, "U", 4));
  EXPECT_EQ(PixelAt(note, 300, 55), 2);
  EXPECT_EQ(PixelAt(note, 300, 200), kPageColor);
  EXPECT_TRUE(MainScreenShown(Screenshot(dir, "main.png")));

  const int tonesBefore = platform::ToneCount();
  // The second run uses the same directory, so it starts with the note saved by the first run.
  ASSERT_EQ(RunProgram(dir, ScreenshotLine(dir, "popup.png") + "key x\n" +
                                ScreenshotLine(dir, "after.png") + "key Esc\n"),
            0);
  // Three tones come from the pop-up alone; nothing else in this run beeps.
  EXPECT_EQ(platform::ToneCount() - tonesBefore, 3);
  const auto popup = Screenshot(dir, "popup.png");
  EXPECT_TRUE(TextShown(popup, 230, 23, "      JUST A NOTE", 0));
  EXPECT_TRUE(TextShown(popup, 72, 72, "hello", kPageTextColor, 9));
  // The key that closes the pop-up is no command on the main screen.
  EXPECT_TRUE(MainScreenShown(Screenshot(dir, "after.png")));
}

TEST(Note, DeleteYesClearsTheWholeBodyAndKeepsTheTitle) {
  TempDataDir dir;
  WriteSettingsFile(dir);
  auto note = PageBytes("kept title", "some text");
  // Bytes at the first body position and far past the text show whether Delete clears the whole
  // body.
  note[kBodyOffset] = 5;
  note[kBodyOffset + 1500] = 9;
  dir.WriteFile("Hnote.dat", note);
  const int tonesBefore = platform::ToneCount();
  // The note is not empty, so it pops up first; x closes it and is no command, and n then opens
  // the note.
  ASSERT_EQ(RunProgram(dir, "key x\nkey n\nkey d\n" + ScreenshotLine(dir, "prompt.png") +
                                "key Y\n" + ScreenshotLine(dir, "cleared.png") + "key Esc\n" +
                                ScreenshotLine(dir, "main.png") + "key Esc\n"),
            0);
  EXPECT_EQ(platform::ToneCount() - tonesBefore, 3);  // the pop-up of the note at start
  // After Yes the title stays and every body byte is zero.
  EXPECT_EQ(dir.ReadFile("Hnote.dat"), PageBytes("kept title"));
  const auto prompt = Screenshot(dir, "prompt.png");
  EXPECT_TRUE(
      TextShown(prompt, 96, 120, "  DO YOU REALLY WANT TO DELETE THIS RECORD. [Y/N] ? ", 7));
  // The question box's frame, in colour 4, starts at (81, 109), while (79, 107) just outside it
  // stays black.
  EXPECT_EQ(PixelAt(prompt, 81, 109), 4);
  EXPECT_EQ(PixelAt(prompt, 79, 107), 0);
  const auto cleared = Screenshot(dir, "cleared.png");
  // The cleared page area is repainted in the page colour, leaving no old text on screen.
  EXPECT_TRUE(AreaIs(cleared, 72, 72, 560, 290, kPageColor));
  EXPECT_TRUE(MainScreenShown(Screenshot(dir, "main.png")));
}

TEST(Note, DeleteAnsweredOtherwiseLeavesTheFileAndOneEscLeaves) {
  // Any answer other than y or Y, whether a key or a click on the page, is taken by the question
  // and leaves the note untouched.
  const char* answers[] = {"key n\n", "key Esc\n", "click 300 200\n", "key u\n", "key d\n"};
  for (const char* answer : answers) {
    SCOPED_TRACE(answer);
    TempDataDir dir;
    WriteSettingsFile(dir);
    const auto note = PageBytes("title", "text");
    dir.WriteFile("Hnote.dat", note);
    // A single Esc after the answer must reach the main screen, so the answer itself neither left
    // the module nor stayed on as a command.
    ASSERT_EQ(RunProgram(dir, "key x\nkey n\nkey d\n" + std::string(answer) + "key Esc\n" +
                                  ScreenshotLine(dir, "main.png") + "key Esc\n"),
              0);
    EXPECT_EQ(dir.ReadFile("Hnote.dat"), note);
    EXPECT_TRUE(MainScreenShown(Screenshot(dir, "main.png")));
  }
}

TEST(Note, HelpThenOneEscLeaves) {
  TempDataDir dir;
  WriteSettingsFile(dir);
  // "u" closes the help and is no Update; the next ESC leaves.
  ASSERT_EQ(RunProgram(dir, "key n\nkey h\n" + ScreenshotLine(dir, "help.png") +
                                "key u\ntype zz\nkey Esc\n" + ScreenshotLine(dir, "main.png") +
                                "key Esc\n"),
            0);
  // The text typed after help was not saved, so the file is still the empty page made when the
  // note was opened.
  EXPECT_EQ(dir.ReadFile("Hnote.dat"), PageBytes(""));
  EXPECT_EQ(PixelAt(Screenshot(dir, "help.png"), 45, 305), 7);
  EXPECT_TRUE(MainScreenShown(Screenshot(dir, "main.png")));
}

TEST(Note, ButtonsAndTheEscLabelWorkByMouse) {
  TempDataDir dir;
  WriteSettingsFile(dir);
  // (100, 25) is the Update button, (180, 25) the Delete button and (20, 5) the ESC label; the
  // trailing 2 presses the right mouse button.
  ASSERT_EQ(RunProgram(dir,
                       "key n\nclick 100 25\ntype ab\nkey Esc\nkey n\nclick 180 25\nkey y\n"
                       "key n\nclick 100 25 2\nclick 20 5\n" +
                           ScreenshotLine(dir, "main.png") + "key Esc\n"),
            0);
  // Update wrote "ab", Delete cleared it, and the right button is no click on a button.
  EXPECT_EQ(dir.ReadFile("Hnote.dat"), PageBytes(""));
  EXPECT_TRUE(MainScreenShown(Screenshot(dir, "main.png")));
}

TEST(NotePopup, ShowsForANoteOfBlanksButNotForZeroBytes) {
  for (const bool blanks : {true, false}) {
    SCOPED_TRACE(blanks);
    TempDataDir dir;
    WriteSettingsFile(dir);
    auto note = PageBytes("");
    // The case with blanks fills every body byte with spaces, which counts as a note, while an
    // all-zero body does not.
    if (blanks) std::fill(note.begin() + kBodyOffset, note.end(), ' ');
    dir.WriteFile("Hnote.dat", note);
    const int tonesBefore = platform::ToneCount();
    ASSERT_EQ(RunProgram(dir, ScreenshotLine(dir, "first.png") + "key Esc\nkey Esc\n"), 0);
    // Only the case with blanks pops up the note, and only the pop-up beeps.
    EXPECT_EQ(platform::ToneCount() - tonesBefore, blanks ? 3 : 0);
    const auto first = Screenshot(dir, "first.png");
    EXPECT_EQ(TextShown(first, 230, 23, "      JUST A NOTE", 0), blanks);
    EXPECT_EQ(MainScreenShown(first), !blanks);
  }
}

class NoteText : public ::testing::Test {
 protected:
  // The session starts with an empty script and only the text colour set, so DrawNoteText can be
  // called directly and its pixels read from platform::Pixels.
  void SetUp() override {
    testsupport::StartHeadless("");
    shell::ConfigSettings.pageTextColor = kPageTextColor;
  }
  TempDataDir dir_;
};

TEST_F(NoteText, ShowsEighteenLinesOf54AndSkipsCodeSix) {
  std::string body(1500, '\0');
  body[0] = 'A';  // position 1: line 0, column 0
  body[1] = 6;    // never drawn
  body[2] = 'b';
  body[54] = 'B';   // line 1
  body[971] = 'C';  // position 972: line 17, column 53
  body[972] = 'D';  // position 973 and on stay in the file unseen
  body[1499] = 'E';
  dir_.WriteFile("Hnote.dat", PageBytes("", body));
  notes::DrawNoteText();
  const auto& screen = platform::Pixels();
  EXPECT_TRUE(TextShown(screen, 72, 72, "A", kPageTextColor));
  // Code 6 draws nothing, yet it still takes up its column, so b lands in column 2.
  EXPECT_TRUE(AreaIs(screen, 81, 72, 89, 83, 0));
  EXPECT_TRUE(TextShown(screen, 90, 72, "b", kPageTextColor));
  EXPECT_TRUE(TextShown(screen, 72, 84, "B", kPageTextColor));
  EXPECT_TRUE(TextShown(screen, 72 + 9 * 53, 72 + 12 * 17, "C", kPageTextColor));
  // Below the eighteenth line the screen stays black, so position 973 and on are never drawn.
  EXPECT_TRUE(AreaIs(screen, 0, 72 + 12 * 18, 639, 349, 0));
  // The drawing loads the whole page into store::CurrentPage, including the positions it never
  // shows.
  EXPECT_EQ(store::CurrentPage.body[973], 'D');
}

TEST_F(NoteText, DrawsNothingWhenTheNoteCannotBeRead) {
  // Files of 0, 100 or 1581 bytes do not hold a whole page, so none of them is drawn.
  for (const size_t size : {size_t{0}, size_t{100}, size_t{1581}}) {
    SCOPED_TRACE(size);
    auto note = PageBytes("", "text");
    note.resize(size);
    dir_.WriteFile("Hnote.dat", note);
    // The q is a marker: if it is still there afterwards, CurrentPage was not overwritten by a
    // read.
    store::CurrentPage.body[1] = 'q';
    notes::DrawNoteText();
    EXPECT_TRUE(AreaIs(platform::Pixels(), 0, 0, 639, 349, 0));
    EXPECT_EQ(store::CurrentPage.body[1], 'q');
    EXPECT_EQ(store::IoError, 0);
  }
  // A missing file is handled the same way, with no drawing and no IoError.
  std::filesystem::remove(dir_.PathOf("Hnote.dat"));
  notes::DrawNoteText();
  EXPECT_TRUE(AreaIs(platform::Pixels(), 0, 0, 639, 349, 0));
  EXPECT_EQ(store::IoError, 0);
}

}  // namespace
