#include "platform/text/password_hash.h"

#include <crypt.h>

#include <memory>

#include "platform/runtime/host.h"
#include "platform/runtime/system_library.h"

namespace platform {

namespace {
// What the hashes call, looked up once, when a password is first hashed or checked.
struct Libcrypt {
  SystemLibrary library{"libcrypt.so.1"};
  decltype(&crypt_rn) cryptRn = library.Find<decltype(crypt_rn)>("crypt_rn");
  decltype(&crypt_gensalt_rn) gensaltRn =
      library.Find<decltype(crypt_gensalt_rn)>("crypt_gensalt_rn");
  // Declared after the look-ups: nothing failed while they ran.
  bool found = library.Error().empty();
};

// libcrypt, or nullptr when it cannot be loaded; the reason is told on stderr once.
const Libcrypt* LoadLibcrypt() {
  static const Libcrypt* const loaded = [] {
    static const Libcrypt crypt;
    if (!crypt.found) Warn(crypt.library.Error());
    return crypt.found ? &crypt : nullptr;
  }();
  return loaded;
}

// crypt's working area is large; one per call keeps the calls independent.
std::unique_ptr<crypt_data> NewCryptData() { return std::make_unique<crypt_data>(); }

// The hash of phrase under setting, or empty when libcrypt refuses the setting.
std::string Crypt(const Libcrypt& lib, const std::string& phrase, const std::string& setting) {
  auto data = NewCryptData();
  const char* result = lib.cryptRn(phrase.c_str(), setting.c_str(), data.get(), sizeof(crypt_data));
  return result ? std::string(result) : std::string();
}

bool SameText(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  unsigned char difference = 0;  // no early exit, so the time says nothing about the match
  for (size_t i = 0; i < a.size(); ++i) difference |= static_cast<unsigned char>(a[i] ^ b[i]);
  return difference == 0;
}
}  // namespace

bool IsPasswordHash(const std::string& line) {
  if (line.empty() || line.front() != '$') return false;
  const Libcrypt* lib = LoadLibcrypt();
  // Without libcrypt the line cannot be told apart from a password, and is taken for a hash
  // that nothing matches rather than for a password that could be typed.
  return !lib || !Crypt(*lib, "", line).empty();
}

bool MatchesPasswordHash(std::string_view typed, const std::string& hash) {
  // A typed character 0 cannot pass through crypt's C strings; no hash was made of such a text.
  if (typed.find('\0') != std::string_view::npos) return false;
  const Libcrypt* lib = LoadLibcrypt();
  if (!lib) return false;
  std::string result = Crypt(*lib, std::string(typed), hash);
  return !result.empty() && SameText(result, hash);
}

std::string HashPassword(std::string_view password) {
  if (password.find('\0') != std::string_view::npos) return {};
  const Libcrypt* lib = LoadLibcrypt();
  if (!lib) return {};
  char setting[CRYPT_GENSALT_OUTPUT_SIZE];
  if (!lib->gensaltRn(nullptr, 0, nullptr, 0, setting, sizeof setting)) return {};
  return Crypt(*lib, std::string(password), setting);
}

}  // namespace platform
