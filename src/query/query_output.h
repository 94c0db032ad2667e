#pragma once
// The answers of the queries as text for people and as JSON for scripts (schema version 1, in
// the manual page), UTF-8 either way.
#include <string>
#include <string_view>
#include <vector>

#include "query/agenda.h"
#include "query/phone_lookup.h"
#include "query/search.h"
#include "query/todo_items.h"

namespace query {

// Days that hold nothing are left out of both forms.
std::string AgendaText(const std::vector<AgendaDay>& days);
std::string AgendaJson(const std::vector<AgendaDay>& days);

std::string TodoText(const std::vector<TodoItem>& items);
std::string TodoJson(const std::vector<TodoItem>& items);

// "where: number or day: the line".
std::string SearchText(const std::vector<SearchHit>& hits);
std::string SearchJson(const std::vector<SearchHit>& hits);

std::string PhoneText(const std::vector<PhoneCardMatch>& cards);
std::string PhoneJson(const std::vector<PhoneCardMatch>& cards);
// What mail programs read from an address query: a status line, then one line per card with
// an e-mail address: address, name and other information (company, numbers), separated by
// tabs. A card without an address is left out: a mail program would take its number for one.
std::string PhoneMutt(const std::vector<PhoneCardMatch>& cards);

}  // namespace query
