#pragma once

namespace shell {

// Creates every data file that is missing, with its initial records, and completes a record file
// that has fewer of them or ends in a torn record.
void CreateMissingDataFiles();

}  // namespace shell
