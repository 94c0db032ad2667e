/*
 * Draws one phone book card and its record counter. DrawCardForm paints the empty frame, its four
 * arrow buttons and the labels. ShowCard opens the phone file, reads record cardIndex into
 * store::CurrentCard, and draws the form, labels and fields. It can also place the selection bar,
 * then closes the file and ends with ShowCardCounter, which reopens the file only to count it. On
 * a failed open, read or count, ShowCardCounter and ShowCard close the file through ClosePhoneFile
 * and return the status before drawing anything. ShowCard also resets selectedRow to 1.
 */
#include "modules/phonebook/card_screen.h"

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "editing/selection_bar.h"
#include "modules/phonebook/phone_book_state.h"
#include "platform/display/graphics.h"
#include "shell/settings.h"
#include "store/card_labels.h"
#include "store/io_error.h"
#include "store/record_file.h"
#include "store/short_string.h"
#include "ui/primitives.h"
#include "ui/record_counter.h"

namespace phonebook {

namespace {
using platform::OutTextXY;
using platform::Rectangle;
using platform::SetColor;
using ui::FillPanel;
using ui::kSolidFill;

// One label per card line; fields past this count belong to the notes box.
constexpr int kCardLines = store::kCardLabelCount;
constexpr int kLineStep = 13;

// Kind 1 picks the business labels and kind 2 the personal ones; any other kind draws no labels.
// Labels go at x 72, one row per 13 pixels from y 65: label n = 2 lands at y 91.
void DrawLabels() {
  const store::CardLabels* labels = nullptr;
  switch (shell::ConfigSettings.phoneBookKind) {
    case 1:
      labels = &store::kBusinessLabels;
      break;
    case 2:
      labels = &store::kPersonalLabels;
      break;
    default:
      return;
  }
  SetColor(4);
  for (int n = 0; n < kCardLines; ++n) OutTextXY(72, 65 + kLineStep * n, (*labels)[n]);
}

// The first kCardLines fields sit right of the labels at x 152; later fields fill the notes box
// from y 208, so field kCardLines + 1 lands at y 221.
void DrawCardText() {
  SetColor(0);
  // Reads whatever CurrentCard holds, so the record must be read first, as ShowCard does.
  const auto fields = store::CardFields(store::CurrentCard);
  for (size_t n = 0; n < fields.size(); ++n) {
    const std::string text = store::ShortStringText(fields[n]);
    if (n < kCardLines) {
      OutTextXY(152, 65 + kLineStep * static_cast<int>(n), text);
    } else {
      OutTextXY(72, 208 + kLineStep * static_cast<int>(n - kCardLines), text);
    }
  }
}
}  // namespace

// The black panels are the drop shadow and go first; the page panel is then painted over them in
// pageColor before the frame lines. The four triangle buttons sit where the phone book loop's next
// and previous click boxes are tested.
void DrawCardForm() {
  FillPanel(600, 58, 615, 307, 0, 0, kSolidFill);
  FillPanel(40, 307, 615, 317, 0, 0, kSolidFill);
  FillPanel(35, 53, 600, 307, 0, shell::ConfigSettings.pageColor, kSolidFill);
  SetColor(0);
  Rectangle(35, 53, 602, 307);
  Rectangle(42, 59, 592, 300);
  Rectangle(41, 60, 592, 301);
  Rectangle(66, 60, 569, 183);
  Rectangle(66, 60, 145, 183);
  Rectangle(66, 200, 569, 300);
  Rectangle(66, 60, 569, 300);
  Rectangle(66, 60, 593, 300);
  OutTextXY(72, 188, " NOTES   ");
  ui::TriangleButton(570, 54, 1);
  ui::TriangleButton(43, 54, 1);
  ui::TriangleButton(570, 278, 0);
  ui::TriangleButton(43, 278, 0);
  DrawLabels();
  // DrawLabels leaves the pen in colour 4; this puts it back to black.
  SetColor(0);
}

int ShowCard(bool withoutBar) {
  store::PhoneFile.OpenFile(kPhoneFileName);
  store::PhoneFile.ReadRecord(cardIndex);
  if (const int status = store::TakeIoError()) {
    ClosePhoneFile();
    return status;
  }
  DrawCardForm();
  DrawLabels();
  DrawCardText();
  if (!withoutBar) {
    // The bar starts on the first card line, which is why selectedRow is set to 1 below.
    editing::PlaceSelectionBar(147, 62, 419, 4, shell::ConfigSettings.pageColor, 13, 0);
  }
  // Closed here because ShowCardCounter opens the file again to count it.
  store::PhoneFile.CloseFile();
  selectedRow = 1;
  return ShowCardCounter();
}

int ShowCardCounter() {
  store::PhoneFile.OpenFile(kPhoneFileName);
  store::PhoneFile.CountRecords();
  if (const int status = store::TakeIoError()) {
    ClosePhoneFile();
    return status;
  }
  store::PhoneFile.CloseFile();
  // Shown counted from 1; widening to int64_t keeps cardIndex + 1 from overflowing. cardIndex 0
  // shows as card 1 of cardCount.
  ui::DrawRecordCounter(int64_t{cardIndex} + 1, store::cardCount, 580,
                        shell::ConfigSettings.titleBarColor);
  return 0;
}

}  // namespace phonebook
