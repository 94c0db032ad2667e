/*
 * Every target calls StartProgram before WriteDataFile, because StartProgram empties the single
 * shared data directory those files go into. That directory, and the environment that sends the
 * printer and modem ports to /dev/null, are set up on first use. File contents are taken from the
 * fuzzer's bytes by ConsumeRecordFile or ConsumeInto. ActionsFrom takes every byte that is left,
 * so it is called last. RunProgramCode then runs the program code and treats the program's own
 * exit as a normal end.
 */
#include "fuzz_support.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/program_state.h"
#include "platform/backends/headless_backend.h"
#include "platform/display/keymap.h"
#include "platform/files/files.h"
#include "platform/runtime/backend.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/host.h"
#include "shell/settings.h"

namespace fuzzsupport {

namespace {
// The keys the program's screens react to, so that a random walk reaches them often.
constexpr std::string_view kNamedKeys[] = {
    "Enter", "Esc",  "Backspace", "Tab", "Space", "Up",  "Down",  "Left",  "Right", "Home",
    "End",   "PgUp", "PgDn",      "Ins", "Del",   "F1",  "F2",    "F3",    "F4",    "F5",
    "F6",    "F7",   "F8",        "F9",  "F10",   "KP5", "Alt+X", "Ctrl+Y"};

const std::filesystem::path& DataDirectory() {
  // The static local is built once, on the first call, and reused for every later input.
  static const std::filesystem::path directory = [] {
    // Record files are flushed to disk when closed; in memory that costs nothing.
    std::string pattern = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
    pattern += "/velmaro-fuzz-XXXXXX";
    // mkdtemp replaces the XXXXXX in the string itself, which is why it gets the mutable buffer.
    // If no directory can be made, the run aborts.
    if (!::mkdtemp(pattern.data())) std::abort();
    std::filesystem::path path = pattern;
    ::setenv("VELMARO_PRINTER", "/dev/null", 1);
    ::setenv("VELMARO_COM1", "/dev/null", 1);
    ::setenv("VELMARO_COM2", "/dev/null", 1);
    std::atexit([] { std::filesystem::remove_all(DataDirectory()); });
    return path;
  }();
  return directory;
}
}  // namespace

void StartProgram(std::vector<platform::ScriptAction> actions) {
  // Removing every entry means no file left by an earlier input is seen by this one.
  for (const auto& entry : std::filesystem::directory_iterator(DataDirectory()))
    std::filesystem::remove_all(entry.path());
  platform::SetDataDirectory(DataDirectory().string());
  platform::SetResourceDirectory("");
  platform::SetBackend(platform::CreateHeadlessBackend(std::move(actions)));
  app::ResetProgramState();
  // A fixed date and time make each input replay the same way.
  platform::StartClock(platform::Date{1993, 3, 5}, platform::TimeOfDay{10, 0, 0, 0});
}

void WriteDataFile(std::string_view name, std::span<const uint8_t> bytes) {
  // Overwrites the file. The temporary stream closes at the end of the statement, and a failed
  // open is not reported.
  std::ofstream(DataDirectory() / name, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

void WriteDataFile(std::string_view name, std::string_view text) {
  WriteDataFile(name, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

std::vector<uint8_t> ConsumeRecordFile(FuzzedDataProvider& data, size_t recordSize,
                                       size_t maxRecords) {
  // The length is drawn from 0 to recordSize * (maxRecords + 1) - 1. For example, size 100 with at
  // most 4 records gives 0..499 bytes: up to four whole records plus a torn fifth of at most 99
  // bytes. ConsumeBytes may give fewer bytes if the input runs out.
  return data.ConsumeBytes<uint8_t>(
      data.ConsumeIntegralInRange<size_t>(0, recordSize * (maxRecords + 1) - 1));
}

void UseDefaultSettings(uint8_t phoneBookKind) {
  shell::ConfigSettings = shell::DefaultSettings();
  shell::ConfigSettings.phoneBookKind = phoneBookKind;
  // The settings go to the file as well as memory, so code that rereads them sees the same values.
  shell::WriteSettings();
}

std::vector<platform::ScriptAction> ActionsFrom(FuzzedDataProvider& data) {
  std::vector<platform::ScriptAction> actions;
  while (data.remaining_bytes() > 0) {
    platform::ScriptAction action;
    // Of the eight choices, 0 is a raw two-byte key, 1 to 3 a named key, 4 a click inside the 640
    // x 350 screen with buttons 1 to 3, and 5 to 7 a character key. Each pass consumes the byte
    // for the choice, so the loop ends.
    switch (data.ConsumeIntegralInRange(0, 7)) {
      case 0:
        action.keys.push_back({data.ConsumeIntegral<uint8_t>(), data.ConsumeIntegral<uint8_t>()});
        break;
      case 1:
      case 2:
      case 3:
        // The result is dereferenced, so every name in kNamedKeys must be one NamedKey knows.
        action.keys.push_back(*platform::NamedKey(data.PickValueInArray(kNamedKeys)));
        break;
      case 4:
        action.kind = platform::ScriptAction::kClick;
        action.x = data.ConsumeIntegralInRange(0, 639);
        action.y = data.ConsumeIntegralInRange(0, 349);
        action.buttons = data.ConsumeIntegralInRange(1, 3);
        break;
      default:
        action.keys.push_back(platform::CharKey(data.ConsumeIntegral<uint8_t>()));
        break;
    }
    actions.push_back(std::move(action));
  }
  return actions;
}

void ConsumeInto(FuzzedDataProvider& data, std::span<uint8_t> bytes) {
  std::vector<uint8_t> given =
      data.ConsumeBytes<uint8_t>(data.ConsumeIntegralInRange<size_t>(0, bytes.size()));
  std::copy(given.begin(), given.end(), bytes.begin());
}

void RunProgramCode(const std::function<void()>& body) {
  // Only ExitProgram is caught; any other exception leaves the target and the fuzzer reports it.
  try {
    body();
  } catch (const platform::ExitProgram&) {
    platform::TakeExitHook();
  }
}

}  // namespace fuzzsupport
