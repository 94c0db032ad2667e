#pragma once

namespace shell {

// Creates every data file that is missing, with its initial records.
void CreateMissingDataFiles();

}  // namespace shell
