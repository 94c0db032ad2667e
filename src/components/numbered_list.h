#pragma once
// The numbered list of fifteen entries shared by the reminders and the to-do list: list screen,
// selection bar, view, delete and move. What differs between the two lists is data.
#include <array>
#include <cstdint>
#include <string_view>

namespace components {

inline constexpr int kListEntries = 15;

// One step of the list's command table.
enum class ListRow : uint8_t { kLeave, kMove, kDelete, kDown, kUp, kView, kHelp };

struct NumberedList {
  std::string_view fileName;
  std::string_view screenTitle;
  int bandColor;  // header bands and line boxes
  int titleFieldRight;
  int shadowBottom;  // of the entry page's right shadow
  std::string_view pageHeader;
  bool viewOnAnyButton;  // otherwise only the left button views
  std::string_view deletedTitle;
  int helpPage;
  bool clearKeyAfterMove;
  bool recountAfterHelp;
  std::array<ListRow, 8> rows;  // tested in this order on every input
  int* currentEntry;            // 0..14, each list keeps its own
  void (*editEntry)();          // edits entry *currentEntry and stores it
};

// Runs the list until ESC or a click on "ESC"; leaves keyChar and buttons 0.
void RunNumberedList(const NumberedList& list);
// The whole list screen with the bar on entry 1.
void ListScreen(const NumberedList& list);
// The empty page an entry is shown on.
void EntryPageFrame(const NumberedList& list);
// Title and text of entry *currentEntry in the page colours; nothing when it cannot be read.
void DrawEntryPage(const NumberedList& list);
// Body positions 1..972 on the page's 18 lines of 54 characters. Code 6 marks a place the page
// shows blank unless drawHidden.
void DrawEntryBody(int color, bool drawHidden);
// Stores the whole of store::CurrentPage as entry *currentEntry.
void WriteEntry(const NumberedList& list);

}  // namespace components
