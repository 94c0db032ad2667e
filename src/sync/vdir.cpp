#include "sync/vdir.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "exchange/content_lines.h"
#include "exchange/item_text.h"
#include "platform/atomic_file.h"
#include "platform/files.h"

namespace syncing {

namespace {
namespace fs = std::filesystem;

// Far beyond any one contact or event; a larger file is no item.
constexpr size_t kMaxItemBytes = size_t{16} << 20;

std::string PathOf(const std::string& directory, const std::string& name) {
  return (fs::path(directory) / name).string();
}
}  // namespace

bool ReadVdir(const std::string& directory, const std::string& extension,
              std::vector<VdirFile>& files, std::string& error) {
  files.clear();
  std::error_code code;
  fs::create_directories(directory, code);
  if (!fs::is_directory(directory, code)) {
    error = "vdir " + directory + " is no folder" + (code ? ": " + code.message() : "");
    return false;
  }
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(directory, code)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(".") || !name.ends_with(extension) || !entry.is_regular_file()) continue;
    names.push_back(name);
  }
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
      if (failure == platform::kFileNotFound) continue;  // gone since the listing
      error = "cannot read " + PathOf(directory, name);
      return false;
    }
    VdirFile file{name, std::string(bytes->begin(), bytes->end()), ""};
    file.hash = exchange::BytesHash(file.bytes);
    files.push_back(std::move(file));
  }
  return true;
}

bool WriteVdirFile(const std::string& directory, const std::string& name, std::string_view bytes,
                   std::string& error) {
  const std::string path = PathOf(directory, name);
  const int code = platform::WriteFileAtomically(
      path, std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
  if (code != 0) error = "cannot write " + path + " (error " + std::to_string(code) + ")";
  return code == 0;
}

bool DeleteVdirFile(const std::string& directory, const std::string& name, std::string& error) {
  const std::string path = PathOf(directory, name);
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
    error = "cannot delete " + path + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

std::string ItemUid(std::string_view bytes) {
  std::vector<exchange::Component> components;
  exchange::InputError error;
  if (!exchange::ReadComponents(bytes, components, error) || components.empty()) return {};
  const exchange::Component* holder = &components.front();
  if (holder->name == "VCALENDAR") {
    const auto item = std::find_if(
        holder->children.begin(), holder->children.end(), [](const exchange::Component& child) {
          return child.name == "VEVENT" || child.name == "VTODO";
        });
    if (item == holder->children.end()) return {};
    holder = &*item;
  }
  for (const exchange::ContentLine& line : holder->properties) {
    if (line.name == "UID") return line.value;
  }
  return {};
}

bool IsFileNameUid(std::string_view uid) {
  return !uid.empty() && std::all_of(uid.begin(), uid.end(), [](char ch) {
    return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') ||
           ch == '_' || ch == '.' || ch == '+' || ch == '-';
  });
}

}  // namespace syncing
