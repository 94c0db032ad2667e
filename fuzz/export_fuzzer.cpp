// Record files as a damaged disk may hold them, written out in every format: the text is UTF-8
// with no control characters but its line ends, and the calendar and the cards written read back
// through the importers without an error.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/csv_export.h"
#include "exchange/ics_import.h"
#include "exchange/item_calendar.h"
#include "exchange/text_export.h"
#include "exchange/vcard_export.h"
#include "exchange/vcard_import.h"
#include "fuzz_support.h"
#include "platform/text/text_encoding.h"
#include "sync/record_model.h"

namespace {

// Splits a possibly torn record file into whole records by integer division. For example, with a
// 100-byte record and 250 bytes, the result is 2 records and the last 50 bytes are dropped.
template <typename Record>
std::vector<Record> ConsumeRecords(FuzzedDataProvider& data, size_t maxRecords) {
  const std::vector<uint8_t> bytes =
      fuzzsupport::ConsumeRecordFile(data, sizeof(Record), maxRecords);
  std::vector<Record> records(bytes.size() / sizeof(Record));
  // The copy happens only when there is at least one whole record.
  if (!records.empty()) std::memcpy(records.data(), bytes.data(), records.size() * sizeof(Record));
  return records;
}

void CheckText(std::string_view text, std::string_view lineEnds) {
  // Any text that is not valid UTF-8, or that holds a byte below 0x20 not listed in lineEnds,
  // aborts as a finding.
  if (!platform::IsValidUtf8(text)) std::abort();
  for (const char ch : text) {
    // The cast to unsigned char keeps bytes of 0x80 and above, which are parts of UTF-8 sequences,
    // from counting as control characters.
    if (static_cast<unsigned char>(ch) < 0x20 && lineEnds.find(ch) == std::string_view::npos) {
      std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ::setenv("TZ", "UTC", 1);
  ::tzset();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  // The same book kind is used to write and to read back the cards.
  const auto kind =
      input.ConsumeBool() ? exchange::BookKind::kPersonal : exchange::BookKind::kBusiness;
  syncing::LocalData local;
  local.settings.kind = kind;
  local.settings.plannerStartHour = input.ConsumeIntegralInRange(1, 23);
  local.cards = ConsumeRecords<store::PhoneCard>(input, 4);
  local.appointments = ConsumeRecords<store::PageRecord>(input, 4);
  local.plans = ConsumeRecords<store::DayPlanRecord>(input, 4);
  local.reminders = ConsumeRecords<store::PageRecord>(input, 4);
  local.todos = ConsumeRecords<store::PageRecord>(input, 4);
  const auto book = ConsumeRecords<store::PageRecord>(input, 4);

  // CSV lines may end in "\r\n"; the book text may use "\n" only.
  CheckText(exchange::CsvText(local.cards, kind), "\r\n");
  CheckText(exchange::BookText(book), "\n");

  // The items as the export names them when no sync has named them yet.
  std::vector<std::string> notes;
  std::set<std::string> taken;
  const syncing::RecordModel model(local, {}, taken, notes);
  std::vector<exchange::StampedItem> cards;
  std::vector<exchange::StampedItem> calendar;
  for (const syncing::LocalItem& item : model.Items()) {
    (exchange::IsContact(item.text.kind) ? cards : calendar).push_back({item.text, {item.uid, 0}});
  }
  exchange::InputError error;
  std::vector<exchange::ImportedCard> imported;
  if (!exchange::ReadVCards(exchange::VCardText(cards, kind), kind, imported, notes, error)) {
    std::abort();
  }
  std::vector<exchange::ImportedItem> items;
  // The reader gets the same planner start hour the export used.
  if (!exchange::ReadCalendarItems(exchange::CalendarText(calendar), {},
                                   local.settings.plannerStartHour, items, notes, error)) {
    std::abort();
  }
  return 0;
}
