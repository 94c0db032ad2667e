#pragma once
// Tells when a data file the notifier reads has been written, created, replaced or removed.
#include <string>
#include <string_view>
#include <vector>

namespace notify {

class DataWatch {
 public:
  DataWatch() = default;
  ~DataWatch();
  DataWatch(const DataWatch&) = delete;
  DataWatch& operator=(const DataWatch&) = delete;

  // Watches directory for changes to the files named (in any letter case). False with a message.
  bool Start(const std::string& directory, std::vector<std::string> names, std::string& error);
  int Descriptor() const { return fd_; }
  // Takes the pending events; true when one concerns a watched file.
  bool TakeEvents();

 private:
  bool Watched(std::string_view name) const;

  int fd_ = -1;
  std::vector<std::string> names_;
};

}  // namespace notify
