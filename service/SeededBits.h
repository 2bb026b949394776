#pragma once
// A stateless mix of 64 bits (splitmix64's finaliser): the same input always gives the same well-spread
// output, so seeded choices (decided World Cup scores, the practice profiles shown online) repeat exactly.
// Depends on nothing.

#include <cstdint>

namespace wb::service {

constexpr std::uint64_t seededBits(std::uint64_t x) {
    x += 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}

} // namespace wb::service
