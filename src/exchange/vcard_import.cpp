/*
 * Reads vCard text into phone cards. ReadVCards parses the components and hands each VCARD to a
 * CardReader, which decodes the values and then takes properties out of its left_ list one by one
 * as it fills the card's lines by the roles of the book's kind. Whatever is left, with the parts
 * of values no line holds, becomes one note per card, and a card without a name is dropped with a
 * note. A card that cannot be read only adds a note, while a component that is no vCard fails the
 * whole read.
 */
#include "exchange/vcard_import.h"

#include <algorithm>
#include <array>
#include <functional>
#include <set>
#include <string>

#include "exchange/import_text.h"
#include "exchange/letter_case.h"
#include "exchange/text_lines.h"
#include "exchange/vcard_values.h"
#include "store/card_text.h"

namespace exchange {

namespace {

// Far beyond a contact's photo, the longest line vCards hold.
constexpr size_t kMaxLineBytes = size_t{16} << 20;

// Properties that say nothing a card could hold, passed over without a note.
const std::set<std::string, std::less<>> kSilent = {
    "VERSION", "PRODID", "UID",          "REV",         "KIND", "N",
    "SOURCE",  "LABEL",  "CLIENTPIDMAP", "SORT-STRING", "NAME", "MAILER"};
// Properties whose values go onto the card.
const std::set<std::string, std::less<>> kRead = {
    "FN", "N", "ORG", "TITLE", "TEL", "ADR", "NOTE", "X-VELMARO-COMMENT", "X-VELMARO-OTHER"};

// A backslash before n or N gives a line break and before any other character gives that
// character, so \, gives a comma; a lone backslash at the end stays.
std::string Unescape(std::string_view raw) {
  std::string out;
  for (size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] != '\\' || i + 1 == raw.size()) {
      out += raw[i];
      continue;
    }
    const char next = raw[++i];
    out += next == 'n' || next == 'N' ? '\n' : next;
  }
  return out;
}

// The parts of a structured value (N, ADR, ORG), split where ";" is not escaped.
std::vector<std::string> Parts(std::string_view raw) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t i = 0; i <= raw.size(); ++i) {
    // The skip stops short of the last character, so a trailing backslash stays as text; an empty
    // value still gives one empty part, and "a;;b" gives three parts.
    if (i + 1 < raw.size() && raw[i] == '\\') {
      ++i;  // an escaped character, ";" included
      continue;
    }
    if (i == raw.size() || raw[i] == ';') {
      parts.push_back(Unescape(raw.substr(start, i - start)));
      start = i + 1;
    }
  }
  return parts;
}

// Each part is trimmed and empty ones are skipped, so {"", "Jane", " Doe "} joined with " " gives
// "Jane Doe".
std::string Joined(const std::vector<std::string>& parts, std::string_view separator) {
  std::string out;
  for (const std::string& part : parts) {
    const std::string trimmed = Trim(part);
    if (trimmed.empty()) continue;
    if (!out.empty()) out += separator;
    out += trimmed;
  }
  return out;
}

std::string OneLine(std::string text) {
  // A card line holds one row, so a value with line breaks is flattened with blanks.
  std::replace(text.begin(), text.end(), '\n', ' ');
  return text;
}

class CardReader {
 public:
  CardReader(const Component& vcard, BookKind kind, std::vector<std::string>& notes)
      : vcard_(vcard), kind_(kind), roles_(RolesOf(kind)), notes_(notes) {}

  void Read(std::vector<ImportedCard>& cards) {
    std::string why;
    if (!CheckForm(why)) {
      notes_.push_back(Where() + ": " + why + "; not imported");
      return;
    }
    // The order matters: each step takes its properties out of left_, and NoteWhatIsLeft, last,
    // reports what no step took.
    ReadNames();
    Place(roles_.title, Take("TITLE"));
    ReadPhones();
    ReadAddress();
    Place(roles_.comment, Take("X-VELMARO-COMMENT"));
    Place(roles_.other, Take("X-VELMARO-OTHER"));
    ReadNotes();
    NoteWhatIsLeft();
    // texts_[0] is the card's first line, which must be filled for the card to come in.
    if (texts_[0].empty()) {
      notes_.push_back(Where() + " has no name; not imported");
      return;
    }
    const ContentLine* uid = Find("UID");
    ImportedCard imported{vcard_.line, {}, uid ? Unescape(uid->value) : ""};
    store::EmptyCard(imported.card);
    const auto fields = store::CardFields(imported.card);
    // The first kCardLines fields get the lines and the ones after them the note rows; EmptyCard
    // has already cleared any field these leave untouched.
    for (size_t n = 0; n < kCardLines; ++n) store::SetCardField(fields[n], texts_[n]);
    for (size_t m = 0; m < noteRows_.size(); ++m) {
      store::SetCardField(fields[kCardLines + m], noteRows_[m]);
    }
    cards.push_back(imported);
  }

 private:
  // The card's lines with their values decoded; false with why when the card cannot be read.
  bool CheckForm(std::string& why) {
    // A nested component inside the vCard makes the card unreadable.
    if (!vcard_.children.empty()) {
      why = "line " + std::to_string(vcard_.children.front().line) + ": a component inside a vCard";
      return false;
    }
    const ContentLine* version = Find("VERSION");
    // abook writes its cards without a VERSION; they read as the oldest.
    if (version && version->value != "2.1" && version->value != "3.0" && version->value != "4.0") {
      why = "line " + std::to_string(version->line) + ": vCard version " + version->value +
            " is not known";
      return false;
    }
    std::vector<bool> binary;
    for (const ContentLine& line : vcard_.properties) {
      lines_.push_back(line);
      ValueForm form = ValueForm::kText;
      // Only values that go onto the card, and UID, are decoded, so a bad value in a property the
      // card ignores cannot stop the card.
      if (kRead.contains(line.name) || line.name == "UID") {
        std::string problem;
        if (!DecodedValue(line, lines_.back().value, form, problem)) {
          why = "line " + std::to_string(line.line) + ": " + problem;
          return false;
        }
      }
      // Binary is only marked here and left_ is filled in a second loop, because the pointers into
      // lines_ stay valid only once lines_ stops growing.
      binary.push_back(form == ValueForm::kBinary);
    }
    for (size_t n = 0; n < lines_.size(); ++n) {
      if (binary[n]) {
        notKept_.push_back(lines_[n].name + " (base64)");
      } else {
        left_.push_back(&lines_[n]);
      }
    }
    return true;
  }

  // The first property of that name that matches, taken out of those left.
  const ContentLine* Take(std::string_view name,
                          const std::function<bool(const ContentLine&)>& matches = nullptr) {
    // Erasing from left_ keeps a property from being placed twice; a second TEL stays for the next
    // Take.
    for (auto it = left_.begin(); it != left_.end(); ++it) {
      if ((*it)->name == name && (!matches || matches(**it))) {
        const ContentLine* line = *it;
        left_.erase(it);
        return line;
      }
    }
    return nullptr;
  }

  // Among the decoded lines once CheckForm has decoded them.
  const ContentLine* Find(std::string_view name) const {
    // CheckForm looks up VERSION before lines_ is filled, so the raw properties are searched then.
    for (const ContentLine& line : lines_.empty() ? vcard_.properties : lines_) {
      if (line.name == name) return &line;
    }
    return nullptr;
  }

  std::string Where() const {
    return "card of line " + std::to_string(vcard_.line) +
           (name_.empty() ? std::string() : " (" + name_ + ")");
  }

  // Text into a card line, cut to what the screen takes.
  void Place(int role, const std::string& utf8, int line) {
    // The cut comes after the conversion, so it counts bytes of the converted text.
    if (role == kNone || utf8.empty()) return;
    std::string text = ToCp437(OneLine(utf8), line, notes_);
    if (text.size() > kCardLineLength) {
      text.resize(kCardLineLength);
      notes_.push_back(Where() + ": " + std::string(ColumnNames(kind_)[role]) + " cut to " +
                       std::to_string(kCardLineLength) + " characters");
    }
    texts_[role] = text;
  }
  void Place(int role, const ContentLine* line) {
    if (line == nullptr) return;
    // A property this kind has no line for goes back into left_, so it is listed as not kept.
    if (role == kNone) {
      left_.push_back(line);  // no line of this kind holds it
      return;
    }
    Place(role, Unescape(line->value), line->line);
  }

  void ReadNames() {
    const ContentLine* formatted = Take("FN");
    // N is only looked at, not taken; being in kSilent, it raises no note when left over.
    const ContentLine* structured = Find("N");
    const ContentLine* organization = Take("ORG");
    std::string person = formatted ? Trim(Unescape(formatted->value)) : std::string();
    int personLine = formatted ? formatted->line : 0;
    // With no usable FN, the name is built from N in reading order: prefix, given, additional,
    // family, suffix, so "Doe;Jane;;Dr.;" gives "Dr. Jane Doe".
    if (person.empty() && structured) {
      const std::vector<std::string> n = Parts(structured->value);
      auto part = [&n](size_t i) { return i < n.size() ? n[i] : std::string(); };
      person = Joined({part(3), part(1), part(2), part(0), part(4)}, " ");
      personLine = structured->line;
    }
    const std::string company = organization ? Joined(Parts(organization->value), ", ") : "";
    const bool isOrganization = Find("KIND") && EqualsNoCase(Find("KIND")->value, "org");
    // name_ labels the notes: in a book without an organization line the person comes first,
    // otherwise the company does.
    name_ = roles_.organization == kNone ? (person.empty() ? company : person)
                                         : (company.empty() ? person : company);
    if (roles_.organization == kNone) {
      Place(roles_.name, person.empty() ? company : person,
            person.empty() && organization ? organization->line : personLine);
      // With both a person and a company but only a name line, the person is kept and ORG is noted
      // as not kept.
      if (!person.empty() && !company.empty()) notKept_.push_back("ORG");
    } else {
      Place(roles_.organization, company.empty() ? person : company,
            company.empty() || !organization ? personLine : organization->line);
      // The person goes onto the name line only beside a company, and not on a KIND:org card or
      // when the person equals the company.
      if (!company.empty() && !isOrganization && person != company) {
        Place(roles_.name, person, personLine);
      }
    }
  }

  void ReadPhones() {
    // A TEL can be typed both fax and work; isWork leaves out faxes, so each number falls into one
    // class only.
    auto isFax = [](const ContentLine& line) { return line.HasParameter("TYPE", "fax"); };
    auto isWork = [&isFax](const ContentLine& line) {
      return !isFax(line) && line.HasParameter("TYPE", "work");
    };
    auto isOther = [&isFax, &isWork](const ContentLine& line) {
      return !isFax(line) && !isWork(line);
    };
    if (roles_.fax != kNone) PlacePhone(roles_.fax, Take("TEL", isFax));
    // With a work line, work and other numbers each get their own line; without one, a work number
    // is chosen first for the single phone line.
    if (roles_.workPhone != kNone) {
      PlacePhone(roles_.workPhone, Take("TEL", isWork));
      PlacePhone(roles_.phone, Take("TEL", isOther));
    } else {
      const ContentLine* work = Take("TEL", isWork);
      PlacePhone(roles_.phone, work ? work : Take("TEL", isOther));
    }
  }

  void PlacePhone(int role, const ContentLine* line) {
    if (line == nullptr) return;
    std::string number = Unescape(line->value);
    // A tel: URI from vCard 4.0 is stored as the bare number, so tel:+1-555-1234 becomes
    // +1-555-1234.
    if (EqualsNoCase(std::string_view(number).substr(0, 4), "tel:")) number.erase(0, 4);
    Place(role, number, line->line);
  }

  void ReadAddress() {
    // The address typed like the book is wanted: work in a book with an organization line, home
    // otherwise; failing that, the first ADR.
    const char* wanted = roles_.organization == kNone ? "home" : "work";
    const ContentLine* address = Take(
        "ADR", [wanted](const ContentLine& line) { return line.HasParameter("TYPE", wanted); });
    if (!address) address = Take("ADR");
    if (!address) return;
    std::vector<std::string> parts = Parts(address->value);
    // Padding to seven parts lets a short ADR such as ";;Main St" read its missing parts as empty.
    parts.resize(std::max<size_t>(parts.size(), 7));
    // PO box and extended address join the street, so ";Suite 5;1 Main St" gives "1 Main St, Suite
    // 5".
    Place(roles_.street, Joined({parts[2], parts[1], parts[0]}, ", "), address->line);
    Place(roles_.city, Trim(parts[3]), address->line);
    Place(roles_.state, Trim(parts[4]), address->line);
    Place(roles_.zip, Trim(parts[5]), address->line);
    if (!Trim(parts[6]).empty()) notKept_.push_back("the country of ADR");
  }

  void ReadNotes() {
    std::vector<std::string> rows;
    // Every NOTE is taken, and each of its lines becomes a row before wrapping, so two notes stack
    // rather than merge.
    while (const ContentLine* note = Take("NOTE")) {
      for (const std::string& line : SplitLines(Unescape(note->value))) {
        rows.push_back(ToCp437(line, note->line, notes_));
      }
    }
    // Rows past kNoteLines are dropped after wrapping, with one note for the card.
    rows = WrapLines(rows, kNoteLineLength);
    if (rows.size() > kNoteLines) {
      rows.resize(kNoteLines);
      notes_.push_back(Where() + ": NOTES cut to " + std::to_string(kNoteLines) + " lines");
    }
    noteRows_ = std::move(rows);
  }

  void NoteWhatIsLeft() {
    std::vector<std::string> names;
    for (const ContentLine* line : left_) {
      // Other vendors' X- properties pass silently, while an unknown X-VELMARO- one is still
      // noted.
      const bool vendorOwn = line->name.starts_with("X-") && !line->name.starts_with("X-VELMARO-");
      if (kSilent.contains(line->name) || vendorOwn) continue;
      // Each name is listed once, so three EMAIL lines give one EMAIL in the note.
      if (std::find(names.begin(), names.end(), line->name) == names.end()) {
        names.push_back(line->name);
      }
    }
    names.insert(names.end(), notKept_.begin(), notKept_.end());
    if (names.empty()) return;
    std::string listed;
    for (const std::string& name : names) listed += (listed.empty() ? "" : ", ") + name;
    notes_.push_back(Where() + ": " + listed + " not kept (no line of the card holds it)");
  }

  const Component& vcard_;
  BookKind kind_;
  const CardRoles& roles_;
  std::vector<std::string>& notes_;
  std::vector<const ContentLine*> left_;
  std::vector<std::string> notKept_;  // parts of values no line holds
  std::string name_;
  std::vector<ContentLine> lines_;  // the card's, values decoded
  std::array<std::string, kCardLines> texts_;
  std::vector<std::string> noteRows_;
};

}  // namespace

bool ReadVCards(std::string_view text, BookKind kind, std::vector<ImportedCard>& cards,
                std::vector<std::string>& notes, InputError& error) {
  cards.clear();
  std::vector<Component> components;
  // Any parse failure ends the import with the error, after cards has already been cleared.
  if (!ReadComponents(text, LineRules{kMaxLineBytes, true}, components, error)) return false;
  for (const Component& component : components) {
    if (component.name != "VCARD") {
      error = {component.line, "BEGIN:" + component.name + " where a vCard should begin"};
      return false;
    }
    // A card that cannot be read only adds notes; the read goes on with the next component.
    CardReader(component, kind, notes).Read(cards);
  }
  return true;
}

}  // namespace exchange
