/*
 * Reads vCard and iCalendar text into a tree of components in two passes. Unfold joins physical
 * lines into logical ones, by folding or, under older-vCard rules, by quoted-printable soft
 * breaks, and checks each for length and UTF-8; LineParser then splits each logical line into
 * name, parameters and value; ReadComponents nests the results with a stack of open components.
 * Every step stops at the first error, writing the physical line and a message into the caller's
 * InputError.
 */
#include "exchange/content_lines.h"

#include <algorithm>
#include <optional>

#include "exchange/letter_case.h"
#include "platform/text/text_encoding.h"

namespace exchange {

namespace {

// One unfolded line: line is the number of its first physical line, begin the byte offset where
// that line starts, and end the offset past the last joined line's end; ReadComponents hands these
// offsets on to each Component.
struct LogicalLine {
  int line = 0;
  std::string text;
  size_t begin = 0;
  size_t end = 0;  // past its line end
};

bool IsNameChar(char ch) {
  return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') ||
         ch == '-';
}

// Tab is allowed, and bytes 128 and above are not control, so UTF-8 and other 8-bit text pass.
bool IsControl(char ch) {
  const unsigned char byte = ch;
  return (byte < 32 && byte != '\t') || byte == 127;
}

std::string TooLong(size_t maxLineBytes) {
  return "the line is longer than " + std::to_string(maxLineBytes) + " bytes";
}

// Whether the line's value is quoted-printable and its last "=" is a soft line break.
bool EndsInSoftBreak(const std::string& line) {
  // Only the text before the first colon (name and parameters) is searched for QUOTED-PRINTABLE,
  // and the value must not be empty: "NOTE;ENCODING=QUOTED-PRINTABLE:a=" ends in a soft break,
  // "NOTE:a=" does not.
  const size_t colon = line.find(':');
  return colon != std::string::npos && line.size() > colon + 1 && line.back() == '=' &&
         UpperCase(std::string_view(line).substr(0, colon)).find("QUOTED-PRINTABLE") !=
             std::string::npos;
}

// Physical lines joined where a line starts with a blank (folding).
bool Unfold(std::string_view text, const LineRules& rules, std::vector<LogicalLine>& lines,
            InputError& error) {
  const size_t maxLineBytes = rules.maxLineBytes;
  size_t pos = 0;
  // A leading UTF-8 byte order mark is skipped; numbering still starts at 1 for that line.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") pos = 3;
  int number = 0;
  bool open = false;  // whether the last logical line may still be continued
  while (pos < text.size()) {
    ++number;
    size_t lineEnd = text.find_first_of("\r\n", pos);
    if (lineEnd == std::string_view::npos) lineEnd = text.size();
    size_t next = lineEnd;
    // CR LF, a lone CR and a lone LF each end one physical line.
    if (next < text.size()) next += text.substr(next, 2) == "\r\n" ? 2 : 1;
    const std::string_view physical = text.substr(pos, lineEnd - pos);
    // open guards lines.back(): it is true only after a line has been pushed.
    const bool softBreak = rules.olderVCard && open && EndsInSoftBreak(lines.back().text);
    const bool continued =
        softBreak || (!physical.empty() && (physical[0] == ' ' || physical[0] == '\t'));
    // Both kinds of join add physical.size() - 1 bytes, since a fold drops the leading blank and a
    // soft break drops the trailing "="; the error names the logical line's first physical line.
    if (continued && open && lines.back().text.size() + physical.size() - 1 > maxLineBytes) {
      error = {lines.back().line, TooLong(maxLineBytes)};
      return false;
    }
    if (!continued && physical.size() > maxLineBytes) {
      error = {number, TooLong(maxLineBytes)};
      return false;
    }
    if (!rules.olderVCard && !platform::IsValidUtf8(physical)) {
      error = {number, "the text is not UTF-8"};
      return false;
    }
    if (softBreak) {
      lines.back().text.pop_back();
      lines.back().text += physical;
      lines.back().end = next;
    } else if (physical.empty()) {
      open = false;
    } else if (continued) {
      if (!open) {
        error = {number, "a continued line follows no line"};
        return false;
      }
      lines.back().text += physical.substr(1);
      lines.back().end = next;
    } else {
      lines.push_back({number, std::string(physical), pos, next});
      open = true;
    }
    pos = next;
  }
  return true;
}

class LineParser {
 public:
  LineParser(const LogicalLine& line, InputError& error) : text_(line.text), error_(error) {
    parsed_.line = line.line;
    parsed_.text = line.text;
  }

  std::optional<ContentLine> Parse() {
    std::string name = Name();
    if (name.empty()) return Fail("no property name at the start of the line");
    // Only one group prefix is taken and dropped: "a.b.TEL" fails at the second dot.
    if (pos_ < text_.size() && text_[pos_] == '.') {  // a vCard group: "item1.TEL"
      ++pos_;
      name = Name();
      if (name.empty()) return Fail("no property name after the group");
    }
    parsed_.name = UpperCase(name);
    while (pos_ < text_.size() && text_[pos_] == ';') {
      ++pos_;
      if (!ParseParameter()) return std::nullopt;
    }
    if (pos_ >= text_.size() || text_[pos_] != ':') return Fail("\":\" missing after the name");
    // The value is everything after the colon that follows the parameters, further colons
    // included.
    parsed_.value = text_.substr(pos_ + 1);
    if (std::any_of(parsed_.value.begin(), parsed_.value.end(), IsControl)) {
      return Fail("a control character in the value");
    }
    return parsed_;
  }

 private:
  std::string Name() {
    const size_t start = pos_;
    while (pos_ < text_.size() && IsNameChar(text_[pos_])) ++pos_;
    return text_.substr(start, pos_ - start);
  }

  bool ParseParameter() {
    Parameter parameter;
    parameter.name = UpperCase(Name());
    if (parameter.name.empty()) {
      Fail("no parameter name after \";\"");
      return false;
    }
    // Without "=" the parameter is bare and has no values; "TYPE=" gives one empty value.
    if (pos_ < text_.size() && text_[pos_] == '=') {
      do {
        ++pos_;
        std::optional<std::string> value = ParameterValue();
        if (!value) return false;
        parameter.values.push_back(std::move(*value));
      } while (pos_ < text_.size() && text_[pos_] == ',');
    }
    parsed_.parameters.push_back(std::move(parameter));
    return true;
  }

  std::optional<std::string> ParameterValue() {
    // A quoted value has no escapes and ends at the next quote; commas inside stay in the one
    // value, and HasParameter splits them later.
    if (pos_ < text_.size() && text_[pos_] == '"') {
      const size_t close = text_.find('"', pos_ + 1);
      if (close == std::string::npos) return Fail("a quoted parameter value is not closed");
      std::string value = text_.substr(pos_ + 1, close - pos_ - 1);
      pos_ = close + 1;
      return value;
    }
    const size_t start = pos_;
    // An unquoted value ends at ";", ":" or ",", so it cannot hold a colon.
    while (pos_ < text_.size() && text_[pos_] != ';' && text_[pos_] != ':' && text_[pos_] != ',') {
      if (text_[pos_] == '"' || IsControl(text_[pos_])) {
        return Fail("a parameter value holds a quote or a control character");
      }
      ++pos_;
    }
    return text_.substr(start, pos_ - start);
  }

  // Returns nullopt_t so that both optional return types can use it.
  std::nullopt_t Fail(std::string message) {
    error_ = {parsed_.line, std::move(message)};
    return std::nullopt;
  }

  // Refers to the LogicalLine's text, which must outlive the parser; ReadComponents uses each
  // parser at once.
  const std::string& text_;
  InputError& error_;
  ContentLine parsed_;
  size_t pos_ = 0;
};

}  // namespace

bool ContentLine::HasParameter(std::string_view parameterName, std::string_view value) const {
  const std::string wanted = UpperCase(parameterName);
  for (const Parameter& parameter : parameters) {
    if (parameter.values.empty() && wanted == "TYPE" && EqualsNoCase(parameter.name, value)) {
      return true;
    }
    if (parameter.name != wanted) continue;
    // A quoted value may list several: TYPE="work,voice".
    for (const std::string& given : parameter.values) {
      // start <= size also compares the empty piece: "a," gives "a" and "", and an empty value
      // gives "" once.
      for (size_t start = 0; start <= given.size();) {
        size_t comma = given.find(',', start);
        if (comma == std::string::npos) comma = given.size();
        if (EqualsNoCase(std::string_view(given).substr(start, comma - start), value)) return true;
        start = comma + 1;
      }
    }
  }
  return false;
}

bool ContentLine::HasParameter(std::string_view parameterName) const {
  const std::string wanted = UpperCase(parameterName);
  return std::any_of(parameters.begin(), parameters.end(),
                     [&wanted](const Parameter& parameter) { return parameter.name == wanted; });
}

bool ReadComponents(std::string_view text, size_t maxLineBytes, std::vector<Component>& components,
                    InputError& error) {
  // Older-vCard rules off: the text must be UTF-8 and "=" never continues a line.
  return ReadComponents(text, LineRules{maxLineBytes}, components, error);
}

bool ReadComponents(std::string_view text, const LineRules& rules,
                    std::vector<Component>& components, InputError& error) {
  std::vector<LogicalLine> lines;
  if (!Unfold(text, rules, lines, error)) return false;
  // components only grows, so on failure it keeps the outermost components finished before the
  // error.
  std::vector<Component> open;
  for (const LogicalLine& logical : lines) {
    std::optional<ContentLine> line = LineParser(logical, error).Parse();
    if (!line) return false;
    if (line->name == "BEGIN") {
      const std::string name = UpperCase(line->value);
      if (name.empty()) {
        error = {line->line, "BEGIN names no component"};
        return false;
      }
      // Checked before the push, so at most kMaxNesting components are open at once.
      if (open.size() == kMaxNesting) {
        error = {line->line,
                 "BEGIN:" + name + " nests components deeper than " + std::to_string(kMaxNesting)};
        return false;
      }
      // BEGIN and END lines become no properties; end holds the BEGIN line's end until the END
      // line sets it.
      open.push_back({name, line->line, {}, {}, logical.begin, logical.end});
    } else if (line->name == "END") {
      if (open.empty()) {
        error = {line->line, "END closes no BEGIN"};
        return false;
      }
      // Names are compared in upper case, so "END:vcard" closes "BEGIN:VCARD"; the message shows
      // the value as written.
      if (UpperCase(line->value) != open.back().name) {
        error = {line->line, "END:" + line->value + " does not close BEGIN:" + open.back().name +
                                 " of line " + std::to_string(open.back().line)};
        return false;
      }
      Component done = std::move(open.back());
      open.pop_back();
      // A finished component goes into its parent's children, or into components when it was
      // outermost.
      done.end = logical.end;
      (open.empty() ? components : open.back().children).push_back(std::move(done));
    } else if (open.empty()) {
      error = {line->line, line->name + " stands outside every BEGIN and END"};
      return false;
    } else {
      open.back().properties.push_back(std::move(*line));
    }
  }
  if (!open.empty()) {
    error = {open.back().line, "BEGIN:" + open.back().name + " is never closed"};
    return false;
  }
  return true;
}

}  // namespace exchange
