#pragma once
// Passwords and session tokens. Passwords are kept as Argon2id hashes; a
// session is a random token that only the client holds in the clear (the
// server keeps its SHA-256).

#include <string>
#include <string_view>

namespace zerol::surveyd {

// Call once before any other function here (initialises libsodium).
void initCredentials();

// The Argon2id hash in its encoded string form (salt and costs included).
// At most two hashes are computed at a time, so that a burst of log-ins
// cannot take all the memory the hash needs.
std::string hashPassword(std::string_view password);
bool verifyPassword(std::string_view encodedHash, std::string_view password);
// Spends the time of a verification, for log-ins of unknown users.
void verifyNothing(std::string_view password);

// 32 random bytes as 64 hexadecimal digits.
std::string newSessionToken();
// SHA-256 of the token, hexadecimal.
std::string tokenHash(std::string_view token);

} // namespace zerol::surveyd
