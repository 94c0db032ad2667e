#pragma once
// What the page books module keeps while it runs.
#include <cstdint>
#include <string>
#include <string_view>

namespace journal {

// What tells the two books apart.
struct Book {
  std::string_view title;
  uint8_t stripColor;
  int helpPage;
};

extern Book CurrentBook;
// The book's page file, as the caller named it.
extern std::string bookFileName;
// The page on screen, counted from 0.
extern int32_t pageIndex;
extern std::string findText;
extern bool stopSearch;

// "HJOURNAL.DAT" is the journal; any other name is taken as the infobase.
void SelectBook(std::string_view fileName);

// The highest page number pageIndex can take: the book's last page, or page 0 of an empty book.
int32_t LastPageIndex();

}  // namespace journal
