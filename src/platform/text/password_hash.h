#pragma once
// Salted password hashes in crypt(3) form ("$id$salt$hash"), through the system's libcrypt.
#include <string>
#include <string_view>

namespace platform {

// Whether line is a hash setting that libcrypt knows (a "$" prefix and a method it has).
bool IsPasswordHash(const std::string& line);
bool MatchesPasswordHash(std::string_view typed, const std::string& hash);
// A new hash of password with a fresh salt, in the method libcrypt recommends;
// empty when none can be made.
std::string HashPassword(std::string_view password);

}  // namespace platform
