/*
 * Fills a fresh organiser by driving the real program with a headless key script, and runs the
 * query binary against a data directory. CardScript turns card lines into phone-book keystrokes,
 * and FillOrganiser joins them with planner, reminder, to-do and journal entries into one script.
 * The date and time are pinned so every stored entry lands on a known day.
 */
#include "query/query_fixture.h"

#include <gtest/gtest.h>

#include "support/headless_session.h"

namespace query_tests {

namespace {
// From the phone book screen: a card with these lines (nine card lines, then note lines).
std::string CardScript(const std::vector<std::string>& lines) {
  // "key a" opens a new card. For example, {"ACME", "Bob Smith"} gives "key a\ntype ACME\nkey
  // Enter\ntype Bob Smith\nkey Esc\n".
  std::string script = "key a\n";
  for (size_t n = 0; n < lines.size(); ++n) {
    // An empty line types nothing, but the Enter below still moves past it, which keeps later
    // lines in their positions.
    if (!lines[n].empty()) script += "type " + lines[n] + "\n";
    // No Enter follows the last line, so Esc closes the card straight after it.
    if (n + 1 < lines.size()) script += "key Enter\n";
  }
  return script + "key Esc\n";
}
}  // namespace

void FillOrganiser(const TempDataDir& dir) {
  const std::string script =
      "key c\n"
      "key a\ntype Dentist at 10\nkey Enter\ntype bring card\nkey Esc\n"
      "key Alt+A\nkey Enter\ntype Standup\nkey Esc\nkey Down\nkey Down\nkey Down\nkey Enter\n"
      "type Review café\nkey Esc\nkey Esc\nkey Esc\n"
      "key r\nkey Enter\nkey u\ntype 2\nkey Enter\ntype 28\nkey Enter\ntype PAY RENT\nkey Enter\n"
      "type landlord\nkey Esc\n"
      "key Down\nkey Enter\nkey u\ntype 2\nkey Enter\ntype 29\nkey Enter\ntype LEAP DAY\n"
      "key Enter\nkey Esc\nkey Esc\n"
      "key t\nkey Enter\nkey u\ntype CALL \"BOB\"\nkey Enter\ntype about the deal\nkey Esc\nkey "
      "Esc\n"
      "key j\nkey u\ntype Rain in the CAFÉ\nkey Enter\ntype the café is shut\nkey Esc\nkey Esc\n"
      "key p\n" +
      CardScript({"ACME", "Bob Smith", "Boss", "555-1234"}) +
      CardScript(
          {"Lee & Co", "Ann Lee", "", "555-0100", "", "", "", "", "", "mail <ann@example.org>"}) +
      "key Esc\n";
  // A run date of 2024-02-28 at 10:00 fixes the day that the planner hours and the appointment
  // page are stored on. A nonzero exit stops the fill.
  ASSERT_EQ(testsupport::RunProgram(dir, script, {"--date", "2024-02-28", "--time", "10:00"}), 0);
}

ChildResult RunQuery(const TempDataDir& dir, const std::vector<std::string>& args) {
  // --data-dir goes before the caller's arguments, so every query reads this directory.
  std::vector<std::string> command = {VELMARO_QUERY_BINARY, "--data-dir", dir.Path().string()};
  command.insert(command.end(), args.begin(), args.end());
  return testsupport::RunChild(command);
}

}  // namespace query_tests
