#include "platform/text/password_hash.h"

#include <crypt.h>

#include <memory>

namespace platform {

namespace {
// crypt's working area is large; one per call keeps the calls independent.
std::unique_ptr<crypt_data> NewCryptData() { return std::make_unique<crypt_data>(); }

// The hash of phrase under setting, or empty when libcrypt refuses the setting.
std::string Crypt(const std::string& phrase, const std::string& setting) {
  auto data = NewCryptData();
  const char* result = crypt_rn(phrase.c_str(), setting.c_str(), data.get(), sizeof(crypt_data));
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
  return !line.empty() && line.front() == '$' && !Crypt("", line).empty();
}

bool MatchesPasswordHash(std::string_view typed, const std::string& hash) {
  // A typed character 0 cannot pass through crypt's C strings; no hash was made of such a text.
  if (typed.find('\0') != std::string_view::npos) return false;
  std::string result = Crypt(std::string(typed), hash);
  return !result.empty() && SameText(result, hash);
}

std::string HashPassword(std::string_view password) {
  if (password.find('\0') != std::string_view::npos) return {};
  char setting[CRYPT_GENSALT_OUTPUT_SIZE];
  if (!crypt_gensalt_rn(nullptr, 0, nullptr, 0, setting, sizeof setting)) return {};
  return Crypt(std::string(password), setting);
}

}  // namespace platform
