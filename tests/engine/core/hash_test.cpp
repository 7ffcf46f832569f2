#include "engine/core/hash.h"

#include <gtest/gtest.h>

#include <set>

namespace engine {

TEST(Hash, KnownVectors) {
  EXPECT_EQ(djb2_32(""), 5381u);
  EXPECT_EQ(djb2_32("hello"), 261238937u);
  EXPECT_EQ(fnv1a_32(""), 0x811c9dc5u);
  EXPECT_EQ(fnv1a_32("a"), 0xe40c292cu);
  EXPECT_EQ(fnv1a_32("foobar"), 0xbf9cf968u);
  EXPECT_EQ(fnv1a_64(""), 0xcbf29ce484222325ULL);
  EXPECT_EQ(fnv1a_64("a"), 0xaf63dc4c8601ec8cULL);
  EXPECT_EQ(fnv1a_64("foobar"), 0x85944171f73967e8ULL);
}

TEST(Hash, Djb2ByteAndCodePointFormsDifferOnlyBeyondAscii) {
  EXPECT_EQ(djb2_32_code_points("hello"), djb2_32("hello"));
  // "ã" is U+00E3, two bytes in UTF-8.
  EXPECT_EQ(djb2_32("ã"), 5866507u);
  EXPECT_EQ(djb2_32_code_points("ã"), 5381u * 33u + 0xE3u);
  // Bytes above 0x7F are unsigned, whatever the char type's sign.
  EXPECT_EQ(djb2_32("\xff"), 5381u * 33u + 0xFFu);
}

TEST(Hash, MixesAreStableAndSpread) {
  // Pinned: the values must never change between builds or platforms.
  EXPECT_EQ(hash3(1, 2, 3), 165040451u);
  EXPECT_EQ(cell_hash64(-5, 7, 42), 17676235914578500673ULL);
  std::set<uint32_t> seen32;
  std::set<uint64_t> seen64;
  for (int x = -20; x < 20; ++x)
    for (int y = -20; y < 20; ++y) {
      seen32.insert(hash3(x, y, 0));
      seen64.insert(cell_hash64(x, y, 1));
    }
  EXPECT_EQ(seen32.size(), 1600u);
  EXPECT_EQ(seen64.size(), 1600u);
  // Order and seed matter.
  EXPECT_NE(hash3(1, 2, 3), hash3(3, 2, 1));
  EXPECT_NE(cell_hash64(1, 2, 0), cell_hash64(2, 1, 0));
  EXPECT_NE(cell_hash64(1, 2, 0), cell_hash64(1, 2, 1));
}

}  // namespace engine
