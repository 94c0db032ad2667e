#include "modules/calculator/calculator.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "editing/line_input.h"
#include "modules/calculator/calculator_screen.h"
#include "ui/hit_test.h"
#include "ui/input_event.h"

namespace calculator {

namespace {
using ui::kEnter;
using ui::kEscape;
constexpr size_t kMaxEntry = 13;
constexpr int kCalcDecimals = 2;
constexpr int kValueWidth = 10;

// One accumulator and three operator slots; entering the calculator resets them.
double accumulator = 0;
double entryValue = 0;
uint8_t previousOp = 0;  // joins the previous number and the current one
uint8_t pendingOp = 0;   // the last operator other than "="
uint8_t keyOp = 0;       // ended the current entry
bool calcError = false;
bool calcQuit = false;

ui::InputRecord& event = ui::InputEvent;
store::ShortString<80>& entryText = editing::EntryText;

bool IsDigit(uint8_t key) { return (key >= '0' && key <= '9') || key == '.'; }
bool IsOperator(uint8_t key) {
  return key == '+' || key == '-' || key == '*' || key == '/' || key == '=' || key == kEnter;
}

// Digits with at most one point; anything else typed counts as 0.
double EntryValueOf(const std::string& text) {
  double value = 0;
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, value, std::chars_format::fixed);
  return error == std::errc() && stop == end ? value : 0;
}

// Fixed point with two decimals, right-aligned; a value wider than the field keeps every digit.
std::string ValueText(double value) {
  const int length = std::snprintf(nullptr, 0, "%*.*f", kValueWidth, kCalcDecimals, value);
  std::string text(length, ' ');
  std::snprintf(text.data(), text.size() + 1, "%*.*f", kValueWidth, kCalcDecimals, value);
  return text;
}

void ShowError() {
  DrawError();
  calcError = true;
}

// A result beyond the range of the number type shows as an error; the calculator goes on.
void ShowEntryValue() {
  if (calcError) return;
  if (std::isfinite(entryValue)) {
    DrawValue(ValueText(entryValue), static_cast<char>(keyOp));
  } else {
    ShowError();
  }
  previousOp = keyOp;
  keyOp = 0;
}

void Clear() {
  accumulator = 0;
  entryValue = 0;
  previousOp = pendingOp = keyOp = '+';
  entryText.Assign("");
  BlankDisplayLine();
}

void TakeOperator(uint8_t key) {
  keyOp = key == kEnter ? '=' : key;
  if (keyOp != '=') pendingOp = keyOp;
  if (previousOp == 0) previousOp = keyOp;
  entryValue = EntryValueOf(entryText.Text());
}

// "*" and "/" wait for "=": only then does the pending operator act on the accumulator.
void ApplyPending() {
  switch (pendingOp) {
    case '+':
      accumulator += entryValue;
      break;
    case '-':
      accumulator -= entryValue;
      break;
    case '*':
      accumulator *= entryValue;
      break;
    case '/':
      pendingOp = '+';
      if (entryValue == 0) {
        ShowError();
      } else {
        accumulator /= entryValue;
      }
      break;
  }
}

void EndCycle(bool endedByOperator) {
  if (endedByOperator && keyOp == '=') {
    ApplyPending();
    ShowEntryValue();
    entryValue = accumulator;
  }
  // "+" and "-" fold into the accumulator as soon as the next operator arrives.
  if (previousOp == '+') accumulator += entryValue;
  if (previousOp == '-') accumulator -= entryValue;
  if (!calcError) ShowEntryValue();
  calcError = false;
}

// One entered number and the key that ends it.
void EntryCycle() {
  entryValue = 0;
  entryText.Assign("");
  calcError = false;
  for (;;) {
    ui::WaitForInput();
    uint8_t key = event.keyChar != 0 ? event.keyChar : event.extCode;
    if (key == kEscape || ui::ClickedIn(600, ui::kOpenLow, 640, 13)) {
      calcQuit = true;
      calcError = true;
      event.buttons = 0;
      EndCycle(false);
      return;
    }
    if (IsDigit(key) || IsOperator(key)) {
      std::string text = entryText.Text();
      if (IsDigit(key) && text.size() < kMaxEntry) {
        entryText.Assign(text + static_cast<char>(key));
        DrawEntry(entryText.Text());
        key = 0;
      } else if (text.size() == kMaxEntry) {
        ShowError();
        entryText.Assign("");
      }
    }
    if (IsOperator(key)) {
      TakeOperator(key);
      EndCycle(true);
      return;
    }
    if (key == 'C' || event.keyChar == 'c' || ui::ClickedIn(9, ui::kOpenLow, 64, ui::kOpenHigh))
      Clear();
  }
}
}  // namespace

void Calculator() {
  DrawCalculator();
  accumulator = 0;
  calcQuit = false;
  previousOp = '+';
  pendingOp = '+';
  while (!calcQuit) EntryCycle();
  event.buttons = 0;
  event.keyChar = 0;
}

}  // namespace calculator
