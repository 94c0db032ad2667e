/*
 * Writes phone cards as vCard 4.0 text. Each card is first stored into a PhoneCard record, and its
 * lines and notes are read from that record and mapped to properties by the roles of the book's
 * kind. CardWriter escapes values and folds each line as it appends it. When the contact's
 * previous vdir file is given, its lines whose names the card does not write are appended before
 * END:VCARD, so properties the card has no place for survive.
 */
#include "exchange/vcard_export.h"

#include <ctime>
#include <initializer_list>
#include <set>
#include <string_view>

#include "exchange/card_fields.h"
#include "exchange/content_lines.h"
#include "exchange/folded_lines.h"
#include "exchange/letter_case.h"
#include "exchange/person_name.h"
#include "exchange/record_items.h"
#include "exchange/text_lines.h"

namespace exchange {

namespace {

// Backslash, comma and semicolon get a backslash before them, and a line break becomes \n, so
// "A;B" is written as A\;B.
std::string Escaped(std::string_view text) {
  std::string out;
  for (char ch : text) {
    switch (ch) {
      case '\\':
      case ',':
      case ';':
        out += '\\';
        out += ch;
        break;
      case '\n':
        out += "\\n";
        break;
      default:
        out += ch;
    }
  }
  return out;
}

class CardWriter {
 public:
  explicit CardWriter(std::string& out) : out_(out) {}

  void Line(std::string_view nameAndParameters, std::string_view escapedValue) {
    out_ += Folded(std::string(nameAndParameters) + ":" + std::string(escapedValue));
  }
  // Empty text writes no property at all, so an empty card line leaves no bare "TITLE:" behind.
  void Text(std::string_view nameAndParameters, const std::string& text) {
    if (!text.empty()) Line(nameAndParameters, Escaped(text));
  }
  // A value of parts separated by ";" (N, ADR); left out when every part is empty.
  void Parts(std::string_view nameAndParameters, std::initializer_list<std::string> parts) {
    std::string value;
    bool any = false;
    bool first = true;
    for (const std::string& part : parts) {
      // Parts {"Smith", "John", "", "", ""} give Smith;John;;; while all-empty parts write
      // nothing.
      if (!first) value += ';';
      first = false;
      value += Escaped(part);
      any = any || !part.empty();
    }
    if (any) Line(nameAndParameters, value);
  }

 private:
  std::string& out_;
};

std::string Part(const CardTexts& texts, int line) {
  // kNone marks a role this book kind has no line for; it reads as empty text.
  return line == kNone ? std::string() : texts.lines[line];
}

void WriteStructuredName(CardWriter& writer, const std::string& name) {
  const NameParts parts = SplitName(name);
  // Fields in vCard N order: family, given, additional (left empty), prefix, suffix.
  writer.Parts("N", {parts.family, parts.given, "", parts.prefix, parts.suffix});
}

// The TYPE of a number: what the card's label calls it, unless the number says it is a mobile's.
std::string PhoneType(const std::string& number, std::string_view labelType) {
  const std::string upper = UpperCase(number);
  // Matching is on the upper-cased number, so "555-1234 cell" also gives cell.
  for (const char* mobile : {"CELL", "MOBILE", "MOB."}) {
    if (upper.find(mobile) != std::string::npos) return "cell";
  }
  return std::string(labelType);
}

// What the card's lines become, and so what a previous version's lines give way to.
const std::set<std::string, std::less<>> kWritten = {"VERSION",
                                                     "UID",
                                                     "REV",
                                                     "PRODID",
                                                     "KIND",
                                                     "FN",
                                                     "N",
                                                     "ORG",
                                                     "TITLE",
                                                     "TEL",
                                                     "ADR",
                                                     "NOTE",
                                                     "X-VELMARO-COMMENT",
                                                     "X-VELMARO-OTHER"};

std::string StampText(std::time_t stamp) {
  char text[32];
  std::tm utc{};
  // gmtime_r gives UTC, so the stamp ends in Z whatever the local time zone.
  gmtime_r(&stamp, &utc);
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

// The lines of the first vCard of previous that the card does not write itself.
std::vector<std::string> KeptLines(std::string_view previous) {
  std::vector<Component> components;
  InputError error;
  std::vector<std::string> kept;
  // A line of the file is no longer than the file.
  if (previous.empty() || !ReadComponents(previous, previous.size(), components, error) ||
      components.empty()) {
    return kept;
  }
  for (const ContentLine& line : components.front().properties) {
    // A name the card writes drops every previous line of that name, so an old TEL never sits
    // beside the new one.
    if (!kWritten.contains(line.name)) kept.push_back(line.text);
  }
  return kept;
}

void WriteCard(std::string& out, const CardTexts& texts, const CardRoles& roles,
               const ItemIdentity& identity, const std::vector<std::string>& kept) {
  CardWriter writer(out);
  out += "BEGIN:VCARD\r\nVERSION:4.0\r\n";
  writer.Text("UID", identity.uid);
  writer.Line("REV", StampText(identity.stamp));
  const std::string organization = Part(texts, roles.organization);
  const std::string person = Part(texts, roles.name);
  // A business card without a contact stands for the company itself.
  const bool isOrganization = roles.organization != kNone && person.empty();
  // An organization card gets KIND:org and the company as FN, and no N.
  if (isOrganization) {
    out += "KIND:org\r\n";
    writer.Text("FN", organization);
  } else {
    writer.Text("FN", person);
    WriteStructuredName(writer, person);
  }
  if (!organization.empty()) writer.Line("ORG", Escaped(organization));
  writer.Text("TITLE", Part(texts, roles.title));
  // Phone numbers are kept as typed ("555-1234 EXT 5"), so they are text, not tel: URIs.
  const bool businessPhone = roles.workPhone == kNone;
  // With no work-phone role, the one phone and the address are typed work; otherwise the phone is
  // home and the address has no TYPE.
  const auto phone = [&](int role, std::string_view labelType) {
    const std::string number = Part(texts, role);
    writer.Text("TEL;TYPE=" + PhoneType(number, labelType) + ";VALUE=text", number);
  };
  phone(roles.phone, businessPhone ? "work" : "home");
  // A role of kNone gives an empty number, which Text leaves out.
  phone(roles.workPhone, "work");
  phone(roles.fax, "fax");
  // ADR parts in vCard order: PO box and extended address empty, then street, city, region and
  // postal code, with the country empty.
  writer.Parts(businessPhone ? "ADR;TYPE=work" : "ADR",
               {"", "", Part(texts, roles.street), Part(texts, roles.city),
                Part(texts, roles.state), Part(texts, roles.zip), ""});
  writer.Text("NOTE", texts.notes);
  writer.Text("X-VELMARO-COMMENT", Part(texts, roles.comment));
  writer.Text("X-VELMARO-OTHER", Part(texts, roles.other));
  // Kept lines go through Folded like the written ones, so they too keep the 75-byte limit.
  for (const std::string& line : kept) out += Folded(line);
  out += "END:VCARD\r\n";
}

}  // namespace

std::string VCardText(const std::vector<StampedItem>& cards, BookKind kind) {
  std::string out;
  // An empty previous keeps no lines, so the export holds just what the cards hold.
  for (const StampedItem& card : cards) out += CardVCard(card, kind, "");
  return out;
}

std::string CardVCard(const StampedItem& card, BookKind kind, std::string_view previous) {
  store::PhoneCard record;
  // Going through a PhoneCard record gives the same sixteen fields the program keeps, which
  // TextsOf then reads.
  StoreCard(record, card.item);
  std::string out;
  WriteCard(out, TextsOf(record), RolesOf(kind), card.identity, KeptLines(previous));
  return out;
}

}  // namespace exchange
