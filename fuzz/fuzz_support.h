#pragma once
// What every fuzz target shares: a private data directory, a fresh program per input, and key
// sequences made from the fuzzer's bytes.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/backends/script.h"

namespace fuzzsupport {

// Empties the data directory (made once, in memory where the system has it) and puts every
// global of the program back to its start, with a headless backend that plays actions. The
// printer and the modem ports lead nowhere.
void StartProgram(std::vector<platform::ScriptAction> actions = {});

void WriteDataFile(std::string_view name, std::span<const uint8_t> bytes);
void WriteDataFile(std::string_view name, std::string_view text);

// A record file as a damaged disk may hold it: up to maxRecords records and perhaps a torn one.
std::vector<uint8_t> ConsumeRecordFile(FuzzedDataProvider& data, size_t recordSize,
                                       size_t maxRecords);

// The settings a new user gets, with the phone book kind given, in memory and in "hpim.cfg".
void UseDefaultSettings(uint8_t phoneBookKind = 1);

// Keys, a few named ones more likely than the rest, and now and then a click, until the bytes
// run out.
std::vector<platform::ScriptAction> ActionsFrom(FuzzedDataProvider& data);

// Fills bytes from the front of data, as many as it gives (the rest stays zero); the length
// comes first, so the fuzzer can grow and shrink it.
void ConsumeInto(FuzzedDataProvider& data, std::span<uint8_t> bytes);

// Runs body; the program's own end (a runtime error, or the bound on unwinding) is a normal
// outcome, not a finding.
void RunProgramCode(const std::function<void()>& body);

}  // namespace fuzzsupport
