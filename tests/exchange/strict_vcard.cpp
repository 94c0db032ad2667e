/*
 * Checks vCard 4.0 text in two passes. Unfolded splits it at CR LF, checks each physical line and
 * joins continuations. ParseVCardsStrictly then walks the logical lines card by card, building
 * each property with ParseProperty and Parts. VCard::All and VCard::One pick properties by name
 * and an exact parameter string. Every breach throws std::runtime_error through Require.
 */
#include "exchange/strict_vcard.h"

#include <stdexcept>

namespace exchange_tests {

namespace {

void Require(bool condition, const std::string& what) {
  if (!condition) throw std::runtime_error(what);
}

std::vector<std::string> Unfolded(const std::string& text) {
  std::vector<std::string> lines;
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t end = text.find("\r\n", pos);
    Require(end != std::string::npos, "text after the last CR LF");
    const std::string line = text.substr(pos, end - pos);
    Require(line.find_first_of("\r\n") == std::string::npos, "a line end that is not CR LF");
    // The 75-byte limit applies to the physical line before joining, its leading blank included.
    Require(line.size() <= 75, "a line of " + std::to_string(line.size()) + " bytes: " + line);
    if (!line.empty() && line[0] == ' ') {
      Require(!lines.empty(), "a continued line first");
      // line[1] must exist and must not be a UTF-8 continuation byte (10xxxxxx), so a lone blank
      // or a fold inside a character is refused.
      Require(line.size() > 1 && (static_cast<unsigned char>(line[1]) & 0xC0) != 0x80,
              "a UTF-8 character split by folding");
      lines.back() += line.substr(1);
    } else {
      Require(!line.empty(), "an empty line");
      lines.push_back(line);
    }
    pos = end + 2;
  }
  return lines;
}

// The value split at unescaped ";" (structured names) or kept whole (single texts, which may
// then hold no unescaped ";" or ",").
std::vector<std::string> Parts(const std::string& name, const std::string& value) {
  // Only N, ADR and ORG split, and an unescaped "," is refused in every property. Example:
  // "Smith;Bob;;;" gives five parts, and an empty value gives one empty part, so Value() is "".
  const bool structured = name == "N" || name == "ADR" || name == "ORG";
  std::vector<std::string> parts(1);
  for (size_t i = 0; i < value.size(); ++i) {
    const char ch = value[i];
    if (ch == '\\') {
      Require(i + 1 < value.size(), "a lone backslash at the end of " + name);
      const char next = value[++i];
      Require(next == '\\' || next == ',' || next == ';' || next == 'n',
              std::string("the escape \\") + next + " in " + name);
      parts.back() += next == 'n' ? '\n' : next;
    } else if (ch == ';' && structured) {
      parts.emplace_back();
    } else {
      Require(ch != ';' && ch != ',', "an unescaped " + std::string(1, ch) + " in " + name);
      parts.back() += ch;
    }
  }
  return parts;
}

VCardProperty ParseProperty(const std::string& line) {
  const size_t colon = line.find(':');
  Require(colon != std::string::npos, "no colon: " + line);
  VCardProperty property;
  const std::string head = line.substr(0, colon);
  size_t semicolon = head.find(';');
  property.name = head.substr(0, semicolon);
  Require(!property.name.empty(), "no name: " + line);
  while (semicolon != std::string::npos) {
    const size_t next = head.find(';', semicolon + 1);
    // For the last parameter next is npos, the length wraps, and substr runs to the end of head.
    // Example: TEL;TYPE=work:555 gives name TEL and parameters {TYPE=work}.
    property.parameters.push_back(head.substr(semicolon + 1, next - semicolon - 1));
    Require(property.parameters.back().find('=') != std::string::npos, "a bare parameter: " + line);
    semicolon = next;
  }
  property.parts = Parts(property.name, line.substr(colon + 1));
  return property;
}

}  // namespace

std::vector<VCardProperty> VCard::All(const std::string& name, const std::string& parameter) const {
  std::vector<VCardProperty> found;
  for (const VCardProperty& property : properties) {
    if (property.name != name) continue;
    // An empty parameter matches every property of the name. Otherwise one parameter must equal it
    // exactly, such as "TYPE=work", not merely contain it.
    bool hasParameter = parameter.empty();
    for (const std::string& given : property.parameters) hasParameter |= given == parameter;
    if (hasParameter) found.push_back(property);
  }
  return found;
}

const VCardProperty& VCard::One(const std::string& name, const std::string& parameter) const {
  const VCardProperty* one = nullptr;
  for (const VCardProperty& property : properties) {
    if (property.name != name) continue;
    bool hasParameter = parameter.empty();
    for (const std::string& given : property.parameters) hasParameter |= given == parameter;
    if (!hasParameter) continue;
    Require(one == nullptr, "more than one " + name + " " + parameter);
    one = &property;
  }
  Require(one != nullptr, "no " + name + " " + parameter);
  return *one;
}

std::vector<VCard> ParseVCardsStrictly(const std::string& text) {
  std::vector<VCard> cards;
  const std::vector<std::string> lines = Unfolded(text);
  for (size_t i = 0; i < lines.size(); ++i) {
    Require(lines[i] == "BEGIN:VCARD", "no BEGIN:VCARD where a card starts: " + lines[i]);
    Require(i + 1 < lines.size() && lines[i + 1] == "VERSION:4.0", "VERSION:4.0 not second");
    VCard card;
    // The loop stops at END:VCARD, and the outer ++i moves past it, so the next line must begin
    // another card.
    for (i += 2; i < lines.size() && lines[i] != "END:VCARD"; ++i) {
      Require(!lines[i].starts_with("BEGIN:"), "BEGIN inside a card");
      card.properties.push_back(ParseProperty(lines[i]));
    }
    Require(i < lines.size(), "a card without END:VCARD");
    // Called only for its throw: a card needs exactly one FN.
    card.One("FN");
    cards.push_back(std::move(card));
  }
  return cards;
}

}  // namespace exchange_tests
