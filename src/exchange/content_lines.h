#pragma once
// The line syntax vCard and iCalendar files share: folded lines of NAME;PARAM=VALUE:VALUE,
// grouped into components by BEGIN and END lines.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace exchange {

struct InputError {
  int line = 0;  // physical line of the input, from 1
  std::string message;
};

struct Parameter {
  std::string name;                 // upper case
  std::vector<std::string> values;  // quotes removed; none for a bare name ("TEL;WORK:")
};

struct ContentLine {
  int line = 0;      // the first physical line
  std::string name;  // upper case, without a group prefix ("item1.")
  std::vector<Parameter> parameters;
  std::string value;  // as written, escapes kept
  std::string text;   // the whole unfolded line

  // Whether the parameter name has value among its values, in any letter case. A bare
  // parameter counts as a TYPE value, as older vCards write them.
  bool HasParameter(std::string_view name, std::string_view value) const;
  bool HasParameter(std::string_view name) const;
};

struct Component {
  std::string name;  // upper case
  int line = 0;      // of its BEGIN
  std::vector<ContentLine> properties;
  std::vector<Component> children;
  // Where its BEGIN line starts and its END line ends in the input.
  size_t begin = 0;
  size_t end = 0;
};

// How deep components may nest: a calendar's alarm inside an event inside the calendar is 3.
inline constexpr size_t kMaxNesting = 8;

struct LineRules {
  size_t maxLineBytes = 0;
  // vCard 2.1: values may be in another character set (checked value by value, where they are
  // decoded), and a quoted-printable value continues after a line that ends in "=".
  bool olderVCard = false;
};

// The components of text, in order. False with the first error found: text that is no valid
// UTF-8 (unless the rules take other text), a line that is no content line or longer unfolded
// than maxLineBytes, a property outside every component, BEGIN and END that do not pair,
// components nested deeper than kMaxNesting.
bool ReadComponents(std::string_view text, const LineRules& rules,
                    std::vector<Component>& components, InputError& error);
bool ReadComponents(std::string_view text, size_t maxLineBytes, std::vector<Component>& components,
                    InputError& error);

}  // namespace exchange
