/*
 * Snapshots every file of a TempDataDir into a map from name to bytes, and lists by name the files
 * that differ between two snapshots.
 */
#include "support/file_snapshot.h"

namespace testsupport {

Files ReadAll(const TempDataDir& dir) {
  Files files;
  for (const std::string& name : dir.FileNames()) files[name] = dir.ReadFile(name);
  return files;
}

std::string Differences(const Files& actual, const Files& expected) {
  std::string names;
  // Changed files and files only in actual are named plainly, files only in expected get
  // "(missing)", and each name is followed by a space.
  for (const auto& [name, bytes] : actual)
    if (!expected.contains(name) || expected.at(name) != bytes) names += name + " ";
  for (const auto& [name, bytes] : expected)
    if (!actual.contains(name)) names += name + " (missing) ";
  return names;
}

}  // namespace testsupport
