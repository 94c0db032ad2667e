/*
 * Reads and writes vdir folders with POSIX calls: ReadVdir lists and loads the item files with a
 * content hash each, ReplaceVdirFile swaps one file in through a temporary, and FlushFileSystem
 * makes a batch of such replacements durable with one call. ItemUid and IsFileNameUid look inside
 * an item for its UID and test whether that UID can serve as a file name.
 */
#include "sync/vdir.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "exchange/content_lines.h"
#include "exchange/item_text.h"
#include "platform/files/files.h"

namespace syncing {

namespace {
namespace fs = std::filesystem;

// Far beyond any one contact or event; a larger file is no item.
constexpr size_t kMaxItemBytes = size_t{16} << 20;

std::string PathOf(const std::string& directory, const std::string& name) {
  return (fs::path(directory) / name).string();
}
}  // namespace

// The files come back sorted by name, so two reads of an unchanged folder give the same order.
bool ReadVdir(const std::string& directory, const std::string& extension,
              std::vector<VdirFile>& files, std::string& error) {
  files.clear();
  std::error_code code;
  // A creation error is not reported here: is_directory overwrites code, and its test catches both
  // a failed creation and a path that is a plain file.
  fs::create_directories(directory, code);
  if (!fs::is_directory(directory, code)) {
    error = "vdir " + directory + " is no folder" + (code ? ": " + code.message() : "");
    return false;
  }
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(directory, code)) {
    const std::string name = entry.path().filename().string();
    // Skipping hidden names also keeps out the ".NAME.XXXXXX" temporaries that ReplaceVdirFile has
    // open while writing.
    if (name.starts_with(".") || !name.ends_with(extension) || !entry.is_regular_file()) continue;
    names.push_back(name);
  }
  // This error_code overload reports failures through code instead of throwing, both on opening
  // and during iteration.
  if (code) {
    error = "cannot read the vdir " + directory + ": " + code.message();
    return false;
  }
  std::sort(names.begin(), names.end());
  files.reserve(names.size());
  for (const std::string& name : names) {
    int failure = 0;
    const auto bytes = platform::ReadFileBytes(PathOf(directory, name), kMaxItemBytes, &failure);
    if (!bytes) {
      // A file deleted between the listing and this read is left out; any other read failure stops
      // the whole read.
      if (failure == platform::kFileNotFound) continue;  // gone since the listing
      error = "cannot read " + PathOf(directory, name);
      return false;
    }
    VdirFile file{name, std::string(bytes->begin(), bytes->end()), ""};
    // The hash covers the raw bytes, so any byte change counts as a change.
    file.hash = exchange::BytesHash(file.bytes);
    files.push_back(std::move(file));
  }
  return true;
}

bool ReplaceVdirFile(const std::string& path, std::string_view bytes, std::string& error) {
  const fs::path target(path);
  // The temporary sits in the same folder, so rename stays on one file system and replaces the
  // target in one step, and its leading dot hides it from ReadVdir: a/b.ics gives a/.b.ics.XXXXXX,
  // whose X's mkostemp replaces.
  std::string temporary =
      (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) {
    error = "cannot write in " + target.parent_path().string() + ": " + std::strerror(errno);
    return false;
  }
  int failure = 0;
  // write may store fewer bytes than asked, so the loop resumes from done; EINTR retries, any
  // other error stops the loop, and a zero return counts as EIO so the loop cannot spin.
  for (size_t done = 0; done < bytes.size() && failure == 0;) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n > 0) done += static_cast<size_t>(n);
    if (n < 0 && errno != EINTR) failure = errno;
    if (n == 0) failure = EIO;
  }
  // close can also report a write error, but it counts only when nothing failed before, so the
  // first error is the one reported.
  if (::close(fd) != 0 && failure == 0) failure = errno;
  // There is no fsync before the rename; durability comes from a later FlushFileSystem call.
  if (failure == 0 && ::rename(temporary.c_str(), path.c_str()) != 0) failure = errno;
  // After a successful rename the temporary name no longer exists, so the unlink is needed only on
  // failure.
  if (failure != 0) {
    error = "cannot write " + path + ": " + std::strerror(failure);
    ::unlink(temporary.c_str());
  }
  return failure == 0;
}

bool FlushFileSystem(const std::string& directory, std::string& error) {
  const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // syncfs flushes the whole file system that holds directory, so one call covers every file
  // written there; errno is read before close, so the message names the open or syncfs error.
  const bool flushed = fd >= 0 && ::syncfs(fd) == 0;
  if (!flushed) error = "cannot flush " + directory + " to disk: " + std::strerror(errno);
  if (fd >= 0) ::close(fd);
  return flushed;
}

std::string ItemUid(std::string_view bytes) {
  std::vector<exchange::Component> components;
  exchange::InputError error;
  // A parse failure or an empty input gives an empty UID.
  if (!exchange::ReadComponents(bytes, bytes.size(), components, error) || components.empty()) {
    return {};
  }
  // Only the first top-level component is examined: a vCard is used directly, while a VCALENDAR is
  // searched for its first VEVENT or VTODO child.
  const exchange::Component* holder = &components.front();
  if (holder->name == "VCALENDAR") {
    const auto item = std::find_if(holder->children.begin(), holder->children.end(),
                                   [](const exchange::Component& child) {
                                     return child.name == "VEVENT" || child.name == "VTODO";
                                   });
    if (item == holder->children.end()) return {};
    holder = &*item;
  }
  // The first UID line wins; a component without one gives an empty UID.
  for (const exchange::ContentLine& line : holder->properties) {
    if (line.name == "UID") return line.value;
  }
  return {};
}

// "abc-1.2" passes, "abc@host" fails on '@', and the empty string fails.
bool IsFileNameUid(std::string_view uid) {
  return !uid.empty() && std::all_of(uid.begin(), uid.end(), [](char ch) {
    return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') ||
           ch == '_' || ch == '.' || ch == '+' || ch == '-';
  });
}

}  // namespace syncing
