#pragma once
// Salted password hashes in crypt(3) form ("$id$salt$hash"), through the system's libcrypt,
// loaded when a password is first hashed or checked. Should it fail to load, the reason goes to
// stderr, nothing is hashed and nothing matches.
#include <string>
#include <string_view>

namespace platform {

// Whether line is a hash setting that libcrypt knows (a "$" prefix and a method it has);
// without libcrypt, any line with the prefix.
bool IsPasswordHash(const std::string& line);
bool MatchesPasswordHash(std::string_view typed, const std::string& hash);
// A new hash of password with a fresh salt, in the method libcrypt recommends;
// empty when none can be made.
std::string HashPassword(std::string_view password);

}  // namespace platform
