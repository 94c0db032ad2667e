// A file of a vdir, as another program or a server may leave it: its UID is read, its event or
// to-do is mapped to the item the sync would keep, and an item written over it keeps what the
// program does not hold. Whatever the file, the written calendar and card are UTF-8 and parse.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "exchange/content_lines.h"
#include "exchange/event_mapping.h"
#include "exchange/ical_handle.h"
#include "exchange/item_calendar.h"
#include "exchange/vcard_export.h"
#include "platform/text/text_encoding.h"
#include "sync/vdir.h"

namespace {

void CheckWritten(const std::string& text) {
  std::vector<exchange::Component> components;
  exchange::InputError error;
  if (!platform::IsValidUtf8(text) ||
      !exchange::ReadComponents(text, text.size(), components, error)) {
    std::abort();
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
  const int startHour = input.ConsumeIntegralInRange(1, 23);
  const bool plannerHours = input.ConsumeBool();
  const std::string file = input.ConsumeRemainingBytesAsString();
  const std::string uid = syncing::ItemUid(file);
  exchange::StampedItem written{{}, {"velmaro-page-0-19930305", 0}};
  written.item.day = {1993, 3, 5};
  written.item.lines = {"Dentist"};
  exchange::ComponentHandle calendar(icalparser_parse_string(file.c_str()));
  if (calendar) {
    std::vector<std::string> notes;
    for (icalcomponent_kind kind : {ICAL_VEVENT_COMPONENT, ICAL_VTODO_COMPONENT}) {
      for (icalcomponent* c = icalcomponent_get_first_component(calendar.get(), kind); c;
           c = icalcomponent_get_next_component(calendar.get(), kind)) {
        const auto item =
            exchange::MapCalendarComponent(c, {startHour, plannerHours}, "file", notes);
        if (item && !exchange::IsContact(item->kind)) written.item = *item;
      }
    }
  }
  CheckWritten(exchange::CalendarItemFile(written, file));
  exchange::StampedItem card{{}, {uid.empty() ? "velmaro-card-0" : "velmaro-card-1", 0}};
  card.item.kind = exchange::ItemKind::kCard;
  card.item.lines.assign(16, "");
  card.item.lines[0] = "ACME";
  CheckWritten(exchange::CardVCard(card, exchange::BookKind::kBusiness, file));
  return 0;
}
