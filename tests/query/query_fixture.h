#pragma once
// An organiser filled by a scripted session, and velmaro-query run on it as a user runs it.
#include <string>
#include <vector>

#include "support/child_run.h"
#include "support/temp_data_dir.h"

namespace query_tests {

using testsupport::ChildResult;
using testsupport::TempDataDir;

// On 2024-02-28: two planner hours (6:00 and 9:00) and an appointment page for that day, reminders on 2/28 and
// 2/29, a to-do item, a journal page of two lines and two cards (one with an e-mail address).
void FillOrganiser(const TempDataDir& dir);

// velmaro-query with --data-dir set to dir and the arguments given.
ChildResult RunQuery(const TempDataDir& dir, const std::vector<std::string>& args);

}  // namespace query_tests
