/*
 * Checks the generated placeholder sounds: one name gives the same mono 16-bit bytes on each call,
 * with a length in the range set for it, and no name the client knows comes out silent.
 */
#include "tools/audiogen/placeholder_sounds.h"

#include <gtest/gtest.h>

#include "client/audio/audio_tables.h"
#include "client/audio/wav_format.h"

namespace audiogen {
namespace {

TEST(PlaceholderSounds, EveryNameGetsTheSameShortPcmFileEveryTime) {
  struct Case {
    const char* name;
    double min_s, max_s;
  };
  for (const Case c : {Case{"sfx/ui/click", 0.05, 0.5}, Case{"sfx/step/grass", 0.03, 0.2},
                       Case{"sfx/combat/swing", 0.1, 0.5}, Case{"ambient/rain", 3.9, 4.1}, Case{"music/boss", 7.9, 8.1},
                       Case{"sfx/world/bell", 0.9, 1.1}}) {
    SCOPED_TRACE(c.name);
    const std::string a = placeholder_wav(c.name);
    EXPECT_EQ(a, placeholder_wav(c.name));
    const auto f = client::audio::read_wav_format(a);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->bits, 16);
    EXPECT_EQ(f->channels, 1);
    // Two bytes make one mono sample, so halving the bytes and dividing by RATE gives seconds.
    const double seconds = static_cast<double>(f->data_bytes) / 2 / RATE;
    EXPECT_GE(seconds, c.min_s);
    EXPECT_LE(seconds, c.max_s);
  }
  // Names differ, sounds differ; none is silent.
  EXPECT_NE(placeholder_wav("sfx/ui/open"), placeholder_wav("sfx/ui/close"));
  for (auto name : client::audio::all_sound_names()) {
    const std::string w = placeholder_wav(name);
    bool loud = false;
    // Starts behind the 44-byte header, moves a sample at a time and stops at the first loud one.
    for (size_t i = 44; i + 1 < w.size() && !loud; i += 2) {
      // Low byte first; FF FF becomes -1.
      const int16_t v = static_cast<int16_t>(static_cast<uint8_t>(w[i]) | (static_cast<uint8_t>(w[i + 1]) << 8));
      loud = v > 1000 || v < -1000;
    }
    EXPECT_TRUE(loud) << name;
  }
}

}  // namespace
}  // namespace audiogen
