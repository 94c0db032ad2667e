/*
 * Writes the phone book as CSV text: an optional byte order mark, a header row from ColumnNames,
 * then for each card that is not free its line texts and its notes as one last field.
 */
#include "exchange/csv_export.h"

#include <string_view>

#include "exchange/card_fields.h"

namespace exchange {

namespace {

std::string Field(std::string_view text) {
  // Quotes are added only when needed; inside them each quote doubles, so say "hi" becomes "say
  // ""hi""" with outer quotes.
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string quoted = "\"";
  for (char ch : text) {
    if (ch == '"') quoted += '"';
    quoted += ch;
  }
  return quoted + "\"";
}

template <typename Texts>
void Row(std::string& out, const Texts& fields) {
  bool first = true;
  for (const auto& field : fields) {
    if (!first) out += ',';
    first = false;
    out += Field(field);
  }
  out += "\r\n";
}

}  // namespace

std::string CsvText(const std::vector<store::PhoneCard>& cards, BookKind kind, bool byteOrderMark) {
  std::string out = byteOrderMark ? "\xEF\xBB\xBF" : "";
  Row(out, ColumnNames(kind));
  for (const store::PhoneCard& card : cards) {
    if (IsFreeCard(card)) continue;
    const CardTexts texts = TextsOf(card);
    std::vector<std::string> fields(texts.lines.begin(), texts.lines.end());
    fields.push_back(texts.notes);
    Row(out, fields);
  }
  return out;
}

}  // namespace exchange
