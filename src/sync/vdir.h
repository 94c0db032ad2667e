#pragma once
// A vdir: a folder of one file per item (".ics" or ".vcf"), as vdirsyncer, khal and khard keep
// calendars and address books.
#include <string>
#include <string_view>
#include <vector>

namespace syncing {

struct VdirFile {
  std::string name;  // within the folder
  std::string bytes;
  std::string hash;
};

// The item files of directory (made when missing): names ending in extension, not hidden.
bool ReadVdir(const std::string& directory, const std::string& extension,
              std::vector<VdirFile>& files, std::string& error);
// Replaces path in one step through a hidden temporary file beside it, without waiting for the
// disk; FlushFileSystem does that for many files at once.
bool ReplaceVdirFile(const std::string& path, std::string_view bytes, std::string& error);
// Waits until everything written to the file system of directory is on disk.
bool FlushFileSystem(const std::string& directory, std::string& error);

// The UID of the vCard, or of the event or to-do a calendar file holds; empty when none.
std::string ItemUid(std::string_view bytes);
// Whether vdirsyncer can name a file after uid: other characters give a random name.
bool IsFileNameUid(std::string_view uid);

}  // namespace syncing
