/*
 * Holds the page books' shared state: the current book, its file, the page on screen, the search
 * text and the stop flag. SelectBook sets the book and file together from the caller's file name.
 * ResetJournalState returns every field to its start value.
 */
#include "modules/journal/journal_state.h"

#include <algorithm>

#include "modules/journal/journal.h"
#include "store/record_file.h"

namespace journal {

namespace {
constexpr std::string_view kJournalFile = "HJOURNAL.DAT";
constexpr Book kJournal{"   JOURNAL", 1, 6};
constexpr Book kInfobase{"   INFOBASE", 4, 11};
}  // namespace

Book CurrentBook = kJournal;
std::string bookFileName;
int32_t pageIndex = 0;
std::string findText;
bool stopSearch = false;

void SelectBook(std::string_view fileName) {
  CurrentBook = fileName == kJournalFile ? kJournal : kInfobase;
  bookFileName = fileName;
}

// Both an empty book (pageCount 0) and a one-page book give 0.
int32_t LastPageIndex() { return std::max(store::pageCount - 1, 0); }

void ResetJournalState() {
  CurrentBook = kJournal;
  bookFileName.clear();
  pageIndex = 0;
  findText.clear();
  stopSearch = false;
}

}  // namespace journal
