/*
 * Parses the headless script text into ScriptAction records, one line at a time. ParseScript
 * splits the text into lines, skips blank and # lines, and hands each remaining line to ParseLine.
 * ParseLine chooses the action by its first word and checks the arguments. Parsing stops at the
 * first bad line, and the actions parsed before it stay in the output vector.
 */
#include "platform/backends/script.h"

#include <charconv>
#include <sstream>

#include "platform/display/keymap.h"

namespace platform {

namespace {
// Splits on spaces and tabs only. Runs of blanks give no empty words, so "  key  a " gives "key"
// and "a".
std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    size_t start = i;
    while (i < text.size() && text[i] != ' ' && text[i] != '\t') ++i;
    if (i > start) words.push_back(text.substr(start, i - start));
  }
  return words;
}

// from_chars must use up the whole word, so "12ms" and "+5" fail. A leading minus is read, then
// rejected by the low bound.
bool Number(std::string_view word, int& value, int low, int high) {
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  return ec == std::errc() && end == word.data() + word.size() && value >= low && value <= high;
}

// Reads one line into action; returns the reason when it is not a valid line.
std::string ParseLine(std::string_view line, ScriptAction& action) {
  auto words = Words(line);
  // words[0] exists because ParseScript passes only lines that have at least one word.
  std::string_view verb = words[0];
  if (verb == "key") {
    if (words.size() < 2) return "key needs at least one key name";
    action.kind = ScriptAction::kKeys;
    for (size_t i = 1; i < words.size(); ++i) {
      auto key = NamedKey(words[i]);
      if (!key) return "unknown key name '" + std::string(words[i]) + "'";
      action.keys.push_back(*key);
    }
    return {};
  }
  if (verb == "type") {
    action.kind = ScriptAction::kKeys;
    // type keeps the rest of the line as written. Its first "type" is the verb, and exactly one
    // blank after it is skipped, so "type  a" types a space and then a.
    size_t start = line.find("type") + 4;
    if (start < line.size()) ++start;  // the one blank after the verb
    // For a bare "type", start equals the line's size, so the text is empty and the line is
    // rejected below.
    for (char c : Utf8ToCp437(line.substr(std::min(start, line.size()))))
      action.keys.push_back(CharKey(static_cast<uint8_t>(c)));
    if (action.keys.empty()) return "type needs text";
    return {};
  }
  if (verb == "click" || verb == "hold") {
    action.kind = verb == "click" ? ScriptAction::kClick : ScriptAction::kHold;
    if (words.size() < 3 || words.size() > 4) return std::string(verb) + " needs X Y [BUTTONS]";
    int buttons = 1;
    // Coordinates must lie on the 640 x 350 screen. buttons is a mask from 1 to 7 and is 1 when
    // left out.
    if (!Number(words[1], action.x, 0, 639) || !Number(words[2], action.y, 0, 349))
      return "coordinates must be whole numbers from 0 to 639 and 0 to 349";
    if (words.size() == 4 && !Number(words[3], buttons, 1, 7)) return "buttons must be 1 to 7";
    action.buttons = static_cast<unsigned>(buttons);
    return {};
  }
  if (verb == "release") {
    if (words.size() != 1) return "release takes no arguments";
    action.kind = ScriptAction::kRelease;
    return {};
  }
  if (verb == "wait") {
    action.kind = ScriptAction::kWait;
    // The upper bound is 86,400,000 ms, one day.
    if (words.size() != 2 || !Number(words[1], action.ms, 0, 86400000))
      return "wait needs a number of milliseconds";
    return {};
  }
  if (verb == "screenshot") {
    action.kind = ScriptAction::kScreenshot;
    if (words.size() != 2) return "screenshot needs one file name";
    // The file name is a single word, so it cannot contain blanks.
    action.file = std::string(words[1]);
    return {};
  }
  return "unknown action '" + std::string(verb) + "'";
}
}  // namespace

bool ParseScript(const std::string& text, std::vector<ScriptAction>& actions, std::string& error) {
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    // Drops a trailing CR, so scripts with CRLF line endings parse the same way.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    auto words = Words(line);
    // Only the start of the first word is checked for #, so a # later in a line has no special
    // meaning.
    if (words.empty() || words[0][0] == '#') continue;
    ScriptAction action;
    // number counts every line, blank and comment lines included, so messages give the line's
    // place in the file.
    action.line = number;
    std::string reason = ParseLine(line, action);
    if (!reason.empty()) {
      error = "line " + std::to_string(number) + ": " + reason;
      return false;
    }
    actions.push_back(std::move(action));
  }
  return true;
}

}  // namespace platform
