// The answers as text for people.
#include <algorithm>

#include "query/query_output.h"

namespace query {

namespace {
// Hour labels ("12:00 PM") and the other marks of an agenda line take this width.
constexpr size_t kAgendaLabelWidth = 8;

// Pads on the right to width and never cuts text that is longer.
std::string Padded(std::string_view text, size_t width) {
  std::string padded(text);
  if (padded.size() < width) padded.append(width - padded.size(), ' ');
  return padded;
}

std::string AgendaLine(std::string_view label, std::string_view text) {
  // With the label "page" this gives two spaces, "page" padded to 8 characters, two spaces, then
  // the text.
  return "  " + Padded(label, kAgendaLabelWidth) + "  " + std::string(text) + "\n";
}

// Shows the name with the company in brackets, or whichever of the two is present; with neither it
// is empty.
std::string CardName(const PhoneCardMatch& card) {
  if (card.name.empty()) return card.company;
  if (card.company.empty()) return card.name;
  return card.name + " (" + card.company + ")";
}
}  // namespace

std::string AgendaText(const std::vector<AgendaDay>& days) {
  std::string text;
  for (const AgendaDay& day : days) {
    if (day.Empty()) continue;
    // Days are separated by one blank line, with none before the first.
    if (!text.empty()) text += "\n";
    text += std::string(WeekdayName(day.date)) + " " + IsoDate(day.date) + "\n";
    for (const AgendaHour& hour : day.hours) text += AgendaLine(hour.label, hour.text);
    for (const std::string& line : day.pageLines) text += AgendaLine("page", line);
    for (const AgendaReminder& reminder : day.reminders) {
      text += AgendaLine("reminder", reminder.title);
    }
  }
  return text;
}

std::string TodoText(const std::vector<TodoItem>& items) {
  std::string text;
  for (const TodoItem& item : items) {
    const std::string number = std::to_string(item.number);
    // Right-aligns the number in two columns: 7 becomes " 7", 12 stays "12", and 123 gets no
    // padding.
    text += std::string(2 - std::min<size_t>(2, number.size()), ' ') + number + "  " +
            item.subject + "\n";
  }
  return text;
}

std::string SearchText(const std::vector<SearchHit>& hits) {
  std::string text;
  for (const SearchHit& hit : hits) {
    std::string where;
    // Appointments are located by day, planner rows by day and hour label, and every other place
    // by record number.
    if (hit.place == Place::kAppointments) {
      where = hit.day;
    } else if (hit.place == Place::kPlanner) {
      where = hit.day + " " + hit.label;
    } else {
      where = std::to_string(hit.number);
    }
    text += std::string(PlaceName(hit.place)) + ": " + where + ": " + hit.text + "\n";
  }
  return text;
}

std::string PhoneText(const std::vector<PhoneCardMatch>& cards) {
  std::string text;
  for (const PhoneCardMatch& card : cards) {
    text += CardName(card) + "\n";
    size_t width = 0;
    for (const PhoneNumber& phone : card.phones) width = std::max(width, phone.label.size());
    for (const PhoneNumber& phone : card.phones) {
      text += "  " + Padded(phone.label, width) + "  " + phone.number + "\n";
    }
  }
  return text;
}

std::string PhoneMutt(const std::vector<PhoneCardMatch>& cards) {
  std::string lines;
  size_t count = 0;
  for (const PhoneCardMatch& card : cards) {
    if (card.email.empty()) continue;
    ++count;
    std::string other = card.company;
    for (const PhoneNumber& phone : card.phones) {
      // Joins the company and the numbers with "; ", with no separator in front of the first part.
      other += (other.empty() ? "" : "; ") + phone.label + " " + phone.number;
    }
    // The name column falls back to the company when the card has no name.
    lines +=
        card.email + "\t" + (card.name.empty() ? card.company : card.name) + "\t" + other + "\n";
  }
  // Counts only cards with an address, so cards that were left out do not raise the number.
  const std::string status = count == 0   ? "No addresses found in Velmaro"
                             : count == 1 ? "1 address found in Velmaro"
                                          : std::to_string(count) + " addresses found in Velmaro";
  return status + "\n" + lines;
}

}  // namespace query
