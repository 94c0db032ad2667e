/*
 * Shared helpers for the exchange tests: they run the export and import programs as child
 * processes against a temporary data directory, write its settings and read its files back. Both
 * runners set TZ to UTC, so the times written and read do not depend on the machine's zone.
 * RunImport puts its input beside the directory rather than inside it, so Snapshot never sees that
 * file, and removes it after the run.
 */
#include "exchange/exchange_fixture.h"

#include <fstream>

#include "store/short_string.h"

namespace exchange_tests {

ChildResult RunExport(const TempDataDir& dir, const std::vector<std::string>& args) {
  std::vector<std::string> command = {VELMARO_EXPORT_BINARY, "--data-dir", dir.Path().string()};
  command.insert(command.end(), args.begin(), args.end());
  testsupport::ChildOptions options;
  options.environment = {{"TZ", "UTC"}};
  return testsupport::RunChild(command, options);
}

ChildResult RunImport(const TempDataDir& dir, const std::string& format, const std::string& input) {
  // For format "ics" the path is the directory's path followed by ".input.ics", which is why the
  // import's messages contain "input.ics:".
  const std::filesystem::path file = dir.Path().string() + ".input." + format;
  std::ofstream(file, std::ios::binary) << input;
  testsupport::ChildOptions options;
  options.environment = {{"TZ", "UTC"}};
  ChildResult result = testsupport::RunChild(
      {VELMARO_IMPORT_BINARY, format, file.string(), "--data-dir", dir.Path().string()}, options);
  std::filesystem::remove(file);
  return result;
}

void WriteSettings(const TempDataDir& dir, int phoneBookKind, int plannerStartHour) {
  // The settings lines end in CRLF, and the last two lines are the phone book kind and the planner
  // start hour.
  dir.WriteFile("hpim.cfg",
                "1\r\n0\r\n\r\n \r\n0\r\n\r\n9\r\n1\r\n0\r\n7\r\n0\r\n7\r\n8\r\n0\r\n4\r\n" +
                    std::to_string(phoneBookKind) + "\r\n" + std::to_string(plannerStartHour) +
                    "\r\n");
}

// For {"Ann", "", "x"} the script is a, type Ann, Enter, Enter, type x, Esc. An empty line types
// nothing, and no Enter follows the last line.
std::string AddCardScript(const std::vector<std::string>& lines) {
  std::string script = "key a\n";
  for (size_t n = 0; n < lines.size(); ++n) {
    if (!lines[n].empty()) script += "type " + lines[n] + "\n";
    if (n + 1 < lines.size()) script += "key Enter\n";
  }
  return script + "key Esc\n";
}

std::vector<std::string> CardLines(const store::PhoneCard& card) {
  std::vector<std::string> lines;
  for (auto field : store::CardFields(card)) lines.push_back(store::ShortStringText(field));
  return lines;
}

std::vector<std::vector<std::string>> UsedCards(const TempDataDir& dir) {
  std::vector<std::vector<std::string>> used;
  for (const store::PhoneCard& card : Records<store::PhoneCard>(dir, "HBPHONE.dat")) {
    // A card counts as used only when its first line has text.
    if (!card.cardLine1.Text().empty()) used.push_back(CardLines(card));
  }
  return used;
}

std::map<std::string, std::vector<uint8_t>> Snapshot(const TempDataDir& dir) {
  std::map<std::string, std::vector<uint8_t>> files;
  // Maps every file in the directory to its bytes, so two snapshots compare equal only when no
  // file was added, removed or changed.
  for (const std::string& name : dir.FileNames()) files[name] = dir.ReadFile(name);
  return files;
}

}  // namespace exchange_tests
