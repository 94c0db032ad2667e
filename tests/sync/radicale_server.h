#pragma once
// A Radicale server of this test's own on 127.0.0.1, a free port and a temporary storage
// folder, with one address book and one calendar; and vdirsyncer configured to carry a contacts
// vdir and a calendar vdir to and from it.
#include <filesystem>
#include <string>
#include <vector>

#include "support/child_run.h"

namespace sync_tests {

class RadicaleServer {
 public:
  // Starts the server under directory and waits until it answers; Ok() says whether it did.
  explicit RadicaleServer(const std::filesystem::path& directory);
  ~RadicaleServer();
  RadicaleServer(const RadicaleServer&) = delete;
  RadicaleServer& operator=(const RadicaleServer&) = delete;

  bool Ok() const { return pid_ > 0; }
  std::string Url(const std::string& path) const;  // path: "contacts/x.vcf"
  // The HTTP status of the request, through curl; -1 when curl could not run.
  int Put(const std::string& path, const std::string& body, const std::string& type) const;
  int Delete(const std::string& path) const;
  // The requests of a method the server has answered so far, from its log.
  int Requests(const std::string& method) const;
  // The server's own files of a collection ("contacts", "calendar"), by name.
  std::vector<std::string> ItemsOf(const std::string& collection) const;
  std::filesystem::path CollectionFolder(const std::string& collection) const;

  // A vdirsyncer configuration for the two pairs "velmaro_contacts" and "velmaro_calendar"
  // between the vdirs and the server; `vdirsyncer discover` has been run. The file's path, or
  // empty when discover failed.
  std::string ConfigureVdirsyncer(const std::filesystem::path& contacts,
                                  const std::filesystem::path& calendar) const;

 private:
  std::filesystem::path directory_;
  int port_ = 0;
  int pid_ = -1;
};

}  // namespace sync_tests
