/*
 * Turns text and integer tuples into fixed-width hash values with unsigned arithmetic, whose
 * wraparound is defined and so gives the same result everywhere. The text hashes fold one byte or
 * code point at a time into a running state. The integer hashes feed each mixed result into the
 * next argument, so the order of the arguments matters.
 */
#include "engine/core/hash.h"

#include "engine/core/utf8.h"

namespace engine {
namespace {
uint64_t splitmix_finish(uint64_t z) {
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

uint32_t mix32(uint32_t h) {
  h ^= h >> 16;
  h *= 0x7FEB352Du;
  h ^= h >> 15;
  h *= 0x846CA68Bu;
  h ^= h >> 16;
  return h;
}
}  // namespace

uint32_t djb2_32(std::string_view text) {
  uint32_t h = 5381u;
  // Read as unsigned char, so bytes from 0x80 up add 128 to 255 even where plain char is signed.
  for (unsigned char c : text) h = h * 33u + c;
  return h;
}

uint32_t djb2_32_code_points(std::string_view text) {
  uint32_t h = 5381u;
  size_t pos = 0;
  while (pos < text.size()) h = h * 33u + static_cast<uint32_t>(utf8_next(text, pos));
  return h;
}

uint32_t fnv1a_32(std::string_view data) {
  uint32_t h = 2166136261u;
  for (unsigned char c : data) {
    h ^= c;
    h *= 16777619u;
  }
  return h;
}

uint64_t fnv1a_64(std::string_view data) {
  uint64_t h = 14695981039346656037ULL;
  for (unsigned char c : data) {
    h ^= c;
    h *= 1099511628211ULL;
  }
  return h;
}

uint32_t hash3(int32_t a, int32_t b, int32_t c) {
  uint32_t h = mix32(static_cast<uint32_t>(a) + 0x9E3779B9u);
  h = mix32(h ^ (static_cast<uint32_t>(b) + 0x85EBCA6Bu));
  h = mix32(h ^ (static_cast<uint32_t>(c) + 0xC2B2AE35u));
  return h;
}

uint64_t cell_hash64(int64_t x, int64_t y, uint64_t seed) {
  uint64_t h = splitmix_finish(seed + 0x9E3779B97F4A7C15ULL);
  h = splitmix_finish(h ^ (static_cast<uint64_t>(x) + 0x9E3779B97F4A7C15ULL));
  h = splitmix_finish(h ^ (static_cast<uint64_t>(y) + 0xD1B54A32D192ED03ULL));
  return h;
}

}  // namespace engine
