#pragma once
// A strict reader of vCard 4.0 text, independent of the program's own reader: it throws
// std::runtime_error at the first thing the format does not allow.
#include <string>
#include <vector>

namespace exchange_tests {

struct VCardProperty {
  std::string name;
  std::vector<std::string> parameters;  // as written: "TYPE=work"
  std::vector<std::string> parts;       // the value split at unescaped ";", each unescaped
  std::string Value() const { return parts.empty() ? std::string() : parts.front(); }
};

struct VCard {
  std::vector<VCardProperty> properties;
  // Properties of that name whose parameters include parameter (all when it is empty).
  std::vector<VCardProperty> All(const std::string& name, const std::string& parameter = "") const;
  // The one property of that name and parameter; throws when there is none or more.
  const VCardProperty& One(const std::string& name, const std::string& parameter = "") const;
  bool Has(const std::string& name) const { return !All(name).empty(); }
};

// Lines end in CR LF; no line is longer than 75 bytes; a continued line starts with one blank
// and no UTF-8 character is split; each card is BEGIN:VCARD, VERSION:4.0, ..., END:VCARD and
// has one FN; values escape only "\\", ",", ";" and line ends, and a single text holds no
// unescaped "," or ";".
std::vector<VCard> ParseVCardsStrictly(const std::string& text);

}  // namespace exchange_tests
