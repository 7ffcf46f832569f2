#pragma once
// Stable hashes: the same value on every platform and in every run, so they
// may pick colours, variants or cells. Not for security.
#include <cstdint>
#include <string_view>

namespace engine {

// djb2 over the UTF-8 bytes: h = h * 33 + byte, from 5381, modulo 2^32.
uint32_t djb2_32(std::string_view text);
// djb2 over the code points instead of the bytes (invalid bytes count as
// U+FFFD). Equal to djb2_32 for ASCII text.
uint32_t djb2_32_code_points(std::string_view text);
uint32_t fnv1a_32(std::string_view data);
uint64_t fnv1a_64(std::string_view data);

// Mixes three integers into 32 well-spread bits (a coordinate and a seed).
uint32_t hash3(int32_t a, int32_t b, int32_t c);
// 64-bit hash of a grid cell under a seed (splitmix64 finaliser steps).
uint64_t cell_hash64(int64_t x, int64_t y, uint64_t seed = 0);

}  // namespace engine
