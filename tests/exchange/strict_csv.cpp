/*
 * Parses CSV by walking one position through the text. Each field is read quoted or unquoted; then
 * a comma starts the next field, or CR LF closes the record, whose field count is checked against
 * the first. Any breach throws through Require, and empty text gives no records.
 */
#include "exchange/strict_csv.h"

#include <stdexcept>

namespace exchange_tests {

namespace {
void Require(bool condition, const std::string& what) {
  if (!condition) throw std::runtime_error(what);
}
}  // namespace

std::vector<std::vector<std::string>> ParseCsvStrictly(const std::string& text) {
  std::vector<std::vector<std::string>> records;
  std::vector<std::string> record;
  size_t pos = 0;
  while (pos < text.size()) {
    std::string field;
    if (text[pos] == '"') {
      for (++pos;; ++pos) {
        Require(pos < text.size(), "a quoted field is not closed");
        if (text[pos] != '"') {
          field += text[pos];
        } else if (pos + 1 < text.size() && text[pos + 1] == '"') {
          field += '"';
          ++pos;
        } else {
          ++pos;
          break;
        }
      }
    } else {
      while (pos < text.size() && text[pos] != ',' && text[pos] != '\r') {
        Require(text[pos] != '"' && text[pos] != '\n', "a quote or LF in an unquoted field");
        field += text[pos++];
      }
    }
    record.push_back(field);
    if (pos < text.size() && text[pos] == ',') {
      ++pos;
      continue;
    }
    // At the end of the text, compare sees fewer than two bytes, so a missing final CR LF throws.
    // A quoted field followed by anything but a comma also fails here.
    Require(text.compare(pos, 2, "\r\n") == 0, "a record that does not end in CR LF");
    pos += 2;
    Require(records.empty() || record.size() == records.front().size(),
            "a record of " + std::to_string(record.size()) + " fields");
    records.push_back(std::move(record));
    record.clear();
  }
  // Text ending in a comma, such as "a,", leaves ["a"] pending and throws.
  Require(record.empty(), "text after the last record");
  return records;
}

}  // namespace exchange_tests
