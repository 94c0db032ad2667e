#pragma once
// The files of the data directory an export must never write over.
#include <filesystem>
#include <string>

namespace exchange {

// What of the data directory a write to path would replace: the directory itself or one of its
// data files, named in any letter case, through symbolic links or another link to the same
// file. Empty when path is none of them.
std::string DataDirectoryFileAt(const std::filesystem::path& path);

}  // namespace exchange
