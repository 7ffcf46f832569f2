/*
 * Checks that the WAV header reader takes 8- and 16-bit PCM in mono or stereo, and that it turns
 * down other or truncated input with a reason.
 */
#include "client/audio/wav_format.h"

#include <gtest/gtest.h>

#include "support/audio_world.h"

namespace client::audio {
namespace {

TEST(WavFormat, AcceptsOnlyWholeEightAndSixteenBitPcm) {
  using audio_test::wav;
  std::string with_list = wav(1, 16, 10);
  // Offset 36 follows the 12-byte RIFF header and the 24-byte format chunk. The chunk claims 3
  // bytes but takes up 4, so a reader that skips only 3 misses the data chunk.
  with_list.insert(36, std::string("LIST\x03\x00\x00\x00" "abc\x00", 12));  // an odd chunk, padded
  std::string float_pcm = wav(1, 16, 10);
  // Byte 20 is the low byte of the format tag; 1 is PCM and 3 is floating point.
  float_pcm[20] = 3;
  struct Case {
    const char* name;
    std::string bytes;
    bool ok;
    int channels, bits;
    long long data;
  };
  // Data sizes are frames * channels * bytes per sample: 100 * 2 * 2 = 400 for the stereo row.
  const std::vector<Case> cases = {
      {"8-bit mono", wav(1, 8, 100), true, 1, 8, 100},
      {"16-bit stereo", wav(2, 16, 100), true, 2, 16, 400},
      {"a chunk before the data", with_list, true, 1, 16, 20},
      {"24-bit", wav(1, 24, 10), false, 0, 0, 0},
      {"three channels", wav(3, 16, 10), false, 0, 0, 0},
      {"not PCM", float_pcm, false, 0, 0, 0},
      {"cut in the data", wav(1, 16, 100).substr(0, 100), false, 0, 0, 0},
      {"cut in the header", wav(1, 16, 100).substr(0, 30), false, 0, 0, 0},
      {"not a WAV", "OggS and more bytes than a header", false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const char* why = nullptr;
    auto f = read_wav_format(c.bytes, &why);
    // ASSERT, because f is dereferenced below and must hold a value by then.
    ASSERT_EQ(f.has_value(), c.ok);
    if (!c.ok) {
      EXPECT_TRUE(why && *why);
      continue;
    }
    EXPECT_EQ(f->channels, c.channels);
    EXPECT_EQ(f->bits, c.bits);
    EXPECT_EQ(f->data_bytes, c.data);
  }
}

}  // namespace
}  // namespace client::audio
