// The answers as JSON for scripts. Every answer is one object: "version" (the schema's, 1)
// and the list the query makes; every key is always there, empty where it has no value.
#include "query/json_writer.h"
#include "query/query_output.h"

namespace query {

namespace {
constexpr long long kSchemaVersion = 1;

// The answer object around a list named key; list writes the list's values.
template <typename Write>
std::string Answer(std::string_view key, Write list) {
  JsonWriter json;
  // list writes only the array's elements and must close whatever it opens, since Answer closes
  // the array and the object right after it.
  json.BeginObject().Field("version", kSchemaVersion).Key(key).BeginArray();
  list(json);
  json.EndArray().EndObject();
  // The newline ends the single line of output.
  return json.Text() + "\n";
}
}  // namespace

std::string AgendaJson(const std::vector<AgendaDay>& days) {
  return Answer("days", [&](JsonWriter& json) {
    for (const AgendaDay& day : days) {
      // Days that hold nothing are left out, so "days" can be empty even when the span was not.
      if (day.Empty()) continue;
      json.BeginObject().Field("date", IsoDate(day.date)).Field("weekday", WeekdayName(day.date));
      // The hours, appointment and reminders arrays are always written, empty when the day has
      // none.
      json.Key("hours").BeginArray();
      for (const AgendaHour& hour : day.hours) {
        json.BeginObject()
            .Field("start", IsoMinute(hour.start))
            .Field("label", hour.label)
            .Field("text", hour.text)
            .EndObject();
      }
      // EndArray closes hours; Strings then writes "appointment" as a key with its own array.
      json.EndArray().Strings("appointment", day.pageLines).Key("reminders").BeginArray();
      for (const AgendaReminder& reminder : day.reminders) {
        json.BeginObject()
            .Field("number", reminder.number)
            .Field("title", reminder.title)
            .Strings("lines", reminder.lines)
            .EndObject();
      }
      json.EndArray().EndObject();
    }
  });
}

// Items appear in the order given, each with a lines array even when it is empty.
std::string TodoJson(const std::vector<TodoItem>& items) {
  return Answer("todo", [&](JsonWriter& json) {
    for (const TodoItem& item : items) {
      json.BeginObject()
          .Field("number", item.number)
          .Field("subject", item.subject)
          .Strings("lines", item.lines)
          .EndObject();
    }
  });
}

std::string SearchJson(const std::vector<SearchHit>& hits) {
  return Answer("hits", [&](JsonWriter& json) {
    for (const SearchHit& hit : hits) {
      json.BeginObject()
          .Field("where", PlaceName(hit.place))
          .Field("number", hit.number)
          .Field("day", hit.day)
          .Field("line", hit.line)
          .Field("label", hit.label)
          .Field("text", hit.text)
          .EndObject();
    }
  });
}

std::string PhoneJson(const std::vector<PhoneCardMatch>& cards) {
  return Answer("cards", [&](JsonWriter& json) {
    for (const PhoneCardMatch& card : cards) {
      // Name, company and email are written even when empty, as "".
      json.BeginObject()
          .Field("number", card.number)
          .Field("name", card.name)
          .Field("company", card.company)
          .Field("email", card.email)
          .Key("phones")
          .BeginArray();
      for (const PhoneNumber& phone : card.phones) {
        // Phones keep the phone, work, fax order in which LookUpPhone collects them.
        json.BeginObject().Field("label", phone.label).Field("number", phone.number).EndObject();
      }
      json.EndArray().EndObject();
    }
  });
}

}  // namespace query
