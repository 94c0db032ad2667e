#pragma once
#include <string_view>
#include <vector>

namespace shell {

// The names of the files CreateMissingDataFiles makes, the settings file among them.
std::vector<std::string_view> DataFileNames();

// Creates every data file that is missing, with its initial records, and completes a record file
// that has fewer of them or ends in a torn record.
void CreateMissingDataFiles();

}  // namespace shell
