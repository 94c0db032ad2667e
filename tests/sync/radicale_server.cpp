/*
 * Runs a private Radicale server for one test and talks to it through child processes. The
 * constructor lays out one address book and one calendar under directory/storage. It then makes up
 * to three attempts to pick a free loopback port, write radicale.conf, fork the server with its
 * output appended to radicale.log, and poll the port until it accepts a connection. Put and Delete
 * drive the server with curl, Requests counts lines of radicale.log, and ItemsOf reads the stored
 * files directly. ConfigureVdirsyncer writes a vdirsyncer configuration for both collections and
 * runs discover.
 */
#include "sync/radicale_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

namespace sync_tests {

namespace {

namespace fs = std::filesystem;

constexpr const char* kRadicale = "/usr/bin/radicale";
constexpr const char* kCurl = "/usr/bin/curl";
constexpr const char* kVdirsyncer = "/usr/bin/vdirsyncer";

// A port nobody listens on now: the system's choice for a socket bound to port 0.
int FreePort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  int port = 0;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
    port = ntohs(address.sin_port);
  }
  ::close(fd);
  return port;
}

// True once a TCP connect to the loopback port succeeds, that is, once the server is listening.
bool Answers(int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<uint16_t>(port));
  const bool connected = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  ::close(fd);
  return connected;
}

// The "tag" in .Radicale.props makes the folder an address book or a calendar.
void MakeCollection(const fs::path& folder, const std::string& props) {
  fs::create_directories(folder);
  std::ofstream(folder / ".Radicale.props") << props;
}

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

RadicaleServer::RadicaleServer(const fs::path& directory) : directory_(directory) {
  // Without the binary, pid_ stays -1 and Ok() reports failure.
  if (!fs::exists(kRadicale)) return;
  MakeCollection(CollectionFolder("contacts"), R"({"tag": "VADDRESSBOOK"})");
  MakeCollection(CollectionFolder("calendar"),
                 R"({"tag": "VCALENDAR", "C:supported-calendar-component-set": "VEVENT,VTODO"})");
  for (int attempt = 0; attempt < 3 && pid_ < 0; ++attempt) {
    port_ = FreePort();
    std::ofstream(directory_ / "radicale.conf")
        << "[server]\nhosts = 127.0.0.1:" << port_ << "\n"
        << "[auth]\ntype = none\n[rights]\ntype = authenticated\n"
        << "[storage]\nfilesystem_folder = " << (directory_ / "storage").string() << "\n"
        << "[web]\ntype = none\n[logging]\nlevel = info\n";
    const pid_t pid = ::fork();
    if (pid == 0) {
      // The log is opened for appending, so every attempt's output stays in one file for Requests
      // to count.
      const int log =
          ::open((directory_ / "radicale.log").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
      ::dup2(log, STDOUT_FILENO);
      ::dup2(log, STDERR_FILENO);
      const std::string config = (directory_ / "radicale.conf").string();
      ::execl(kRadicale, kRadicale, "-C", config.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    // Up to 200 polls 50 ms apart, about ten seconds. The pid > 0 test skips the wait when fork
    // failed.
    for (int wait = 0; wait < 200 && pid > 0; ++wait) {
      if (Answers(port_)) {
        pid_ = pid;
        break;
      }
      if (::waitpid(pid, nullptr, WNOHANG) == pid) break;  // it gave up: the port was taken
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // A child that never answered is killed and reaped before the next attempt picks another port.
    if (pid_ < 0 && pid > 0) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, nullptr, 0);
    }
  }
}

RadicaleServer::~RadicaleServer() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGTERM);
  ::waitpid(pid_, nullptr, 0);
}

fs::path RadicaleServer::CollectionFolder(const std::string& collection) const {
  return directory_ / "storage" / "collection-root" / "test" / collection;
}

std::string RadicaleServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + "/test/" + path;
}

int RadicaleServer::Put(const std::string& path, const std::string& body,
                        const std::string& type) const {
  testsupport::ChildOptions options;
  options.input = body;
  // curl discards the response body and prints only the status code, which stoi reads. The request
  // body comes from standard input through "@-".
  const testsupport::ChildResult result =
      testsupport::RunChild({kCurl, "-s", "-o", "/dev/null", "-w", "%{http_code}", "-X", "PUT",
                             "-H", "Content-Type: " + type, "--data-binary", "@-", Url(path)},
                            options);
  return result.exitCode == 0 ? std::stoi(result.output) : -1;
}

int RadicaleServer::Delete(const std::string& path) const {
  const testsupport::ChildResult result = testsupport::RunChild(
      {kCurl, "-s", "-o", "/dev/null", "-w", "%{http_code}", "-X", "DELETE", Url(path)});
  return result.exitCode == 0 ? std::stoi(result.output) : -1;
}

int RadicaleServer::Requests(const std::string& method) const {
  const std::string log = ReadText(directory_ / "radicale.log");
  const std::string said = "] " + method + " request for";
  int count = 0;
  // Searching again from at + 1 counts every occurrence of the marker once.
  for (size_t at = log.find(said); at != std::string::npos; at = log.find(said, at + 1)) ++count;
  return count;
}

std::vector<std::string> RadicaleServer::ItemsOf(const std::string& collection) const {
  std::vector<std::string> items;
  for (const auto& entry : fs::directory_iterator(CollectionFolder(collection))) {
    // Skips names that start with a dot, such as .Radicale.props. Directory order is unspecified,
    // so callers sort.
    if (entry.is_regular_file() && !entry.path().filename().string().starts_with(".")) {
      items.push_back(ReadText(entry.path()));
    }
  }
  return items;
}

std::string RadicaleServer::ConfigureVdirsyncer(const fs::path& contacts,
                                                const fs::path& calendar) const {
  const fs::path config = directory_ / "vdirsyncer.conf";
  std::ofstream out(config);
  out << "[general]\nstatus_path = \"" << (directory_ / "status").string() << "/\"\n";
  const auto pair = [&](const std::string& name, const fs::path& vdir, const std::string& kind,
                        const std::string& extension) {
    // Each pair joins a filesystem storage on the vdir, with the given file extension, to a
    // carddav or caldav storage at the collection's URL. "collections = null" pairs the two
    // storages directly.
    out << "\n[pair velmaro_" << name << "]\na = \"velmaro_" << name << "_local\"\n"
        << "b = \"velmaro_" << name << "_server\"\ncollections = null\n"
        << "\n[storage velmaro_" << name << "_local]\ntype = \"filesystem\"\npath = \""
        << vdir.string() << "/\"\nfileext = \"" << extension << "\"\n"
        << "\n[storage velmaro_" << name << "_server]\ntype = \"" << kind << "\"\nurl = \""
        << Url(name + "/") << "\"\n";
  };
  pair("contacts", contacts, "carddav", ".vcf");
  pair("calendar", calendar, "caldav", ".ics");
  out.close();
  const testsupport::ChildResult discovered =
      testsupport::RunChild({kVdirsyncer, "-c", config.string(), "discover"});
  return discovered.exitCode == 0 ? config.string() : "";
}

}  // namespace sync_tests
