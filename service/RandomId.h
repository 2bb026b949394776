#pragma once
// Unguessable ids (user ids, candidate ids, World Cup sessions) from OpenSSL's random generator: lowercase
// letters and digits only, which the game's requests carry unencoded.
// Depends on the standard library; RandomId.cpp sees OpenSSL.

#include <string>

namespace wb::service {

/// `length` characters of [a-z0-9], about 5.17 bits each. Throws std::runtime_error if no randomness.
std::string randomId(std::size_t length);

} // namespace wb::service
