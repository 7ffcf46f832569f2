// Music and ambience play from their Vorbis bytes, decoded as the mixer
// pulls them; what a player hears must not tell them from a piece decoded
// whole.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>

#include "audio_test_util.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_stream.h"
#include "engine/core/log.h"
#include "support/ogg_bytes.h"

namespace engine {
namespace {

using audio_test::max_step;
using audio_test::peak;
using audio_test::render;

// A chord, so neighbouring blocks differ and a misplaced chunk shows.
std::string chord_ogg(double seconds, int rate, int channels) {
  const int frames = static_cast<int>(seconds * rate);
  std::vector<float> s(static_cast<size_t>(frames) * channels);
  for (int i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c)
      s[static_cast<size_t>(i) * channels + c] =
          0.3f * static_cast<float>(std::sin(2 * M_PI * (220 + 110 * c) * i / rate)) +
          0.2f * static_cast<float>(std::sin(2 * M_PI * 331 * i / rate + 0.5));
  return test::ogg_vorbis_bytes(s, channels, rate);
}

TEST(AudioStreamingTest, AStreamedPieceRendersTheSamplesOfTheWholeDecode) {
  struct Case {
    const char* name;
    int channels, rate;
    bool loop;
    int64_t loop_begin, loop_end;  // 0, 0: the whole piece
    float pitch;
    std::vector<double> starts;    // one voice each, seconds in
    double seconds;                // rendered
    bool heard;
  };
  const Case cases[] = {
      {"mono, once through and past its end", 1, 22050, false, 0, 0, 1.0f, {0.0}, 1.8, true},
      {"stereo, looped whole, laps over the ring many times", 2, 44100, true, 0, 0, 1.0f, {0.0}, 3.5, true},
      {"stereo, an inner loop, started inside it", 2, 44100, true, 5000, 40000, 1.0f, {0.3}, 2.5, true},
      {"mono, pitched up, two voices at two places", 1, 44100, true, 0, 0, 1.37f, {0.0, 0.9}, 3.0, true},
      {"stereo, started at its very end", 2, 48000, false, 0, 0, 1.0f, {1.5}, 0.2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string ogg = chord_ogg(1.5, c.rate, c.channels);
    if (ogg.empty()) GTEST_SKIP() << "this libsndfile writes no Vorbis";
    std::string error;
    auto whole = AudioStream::decode_ogg(ogg, "m.ogg", &error);
    ASSERT_NE(whole, nullptr) << error;
    auto streamed = AudioStream::open_ogg(ogg, "m.ogg", &error);
    ASSERT_NE(streamed, nullptr) << error;
    ASSERT_TRUE(streamed->is_streamed());
    EXPECT_EQ(streamed->data(), nullptr) << "no samples held";
    EXPECT_EQ(streamed->frames(), whole->frames());
    EXPECT_EQ(streamed->channels(), c.channels);
    EXPECT_EQ(streamed->rate(), c.rate);
    auto shape = [&](std::shared_ptr<AudioStream> s) -> std::shared_ptr<const AudioStream> {
      return c.loop ? s->looped(c.loop_begin, c.loop_end) : s;
    };
    auto play = [&](std::shared_ptr<const AudioStream> s) {
      AudioMixer m;
      for (double at : c.starts) {
        const int v = m.create_voice();
        m.voice_set_pitch(v, c.pitch);
        m.voice_set_volume_db(v, -6);
        m.voice_play(v, s, at);
      }
      return render(m, c.seconds);
    };
    const std::vector<float> want = play(shape(whole)), got = play(shape(streamed));
    ASSERT_EQ(got.size(), want.size());
    size_t differ = 0, first = 0;
    for (size_t i = 0; i < want.size(); ++i)
      if (std::fabs(got[i] - want[i]) > 1e-6f && differ++ == 0) first = i;
    EXPECT_EQ(differ, 0u) << "first at frame " << first / 2;
    EXPECT_EQ(peak(got, 0) > 0.05f, c.heard);
  }
}

TEST(AudioStreamingTest, AStreamedLoopJoinsWithoutAGap) {
  // 441 Hz at 44.1 kHz: the piece holds whole periods, so the seam is
  // smooth when the loop goes straight on and jumps or falls silent when
  // it does not.
  const std::string ogg = test::ogg_sine(441, 1.0, 0.5f, 44100, 2);
  if (ogg.empty()) GTEST_SKIP() << "this libsndfile writes no Vorbis";
  auto s = AudioStream::open_ogg(ogg, "loop.ogg", nullptr);
  ASSERT_NE(s, nullptr);
  AudioMixer m;
  const int v = m.create_voice();
  m.voice_play(v, s->looped(0, 0));
  const std::vector<float> out = render(m, 2.5);
  const size_t lap = 48000;  // one second at the mixer's rate
  for (size_t seam : {lap, 2 * lap}) {
    SCOPED_TRACE(seam);
    const float inside = max_step(out, 1, seam - 4000, seam - 2000);
    EXPECT_LE(max_step(out, 1, seam - 200, seam + 200), inside * 1.5f) << "a jump at the seam";
    int quiet = 0, longest = 0;
    for (size_t i = seam - 200; i < seam + 200; ++i) {
      quiet = std::fabs(out[2 * i + 1]) < 1e-3f ? quiet + 1 : 0;
      longest = std::max(longest, quiet);
    }
    EXPECT_LT(longest, 4) << "a gap at the seam";
  }
  EXPECT_TRUE(m.voice_is_playing(v));
}

TEST(AudioStreamingTest, AStreamedPieceHoldsItsBytesAndAFewHundredMillisecondsOfSamples) {
  const int rate = 44100;
  const double seconds = 12;
  const std::string ogg = test::ogg_sine(330, seconds, 0.4f, rate, 2);
  if (ogg.empty()) GTEST_SKIP() << "this libsndfile writes no Vorbis";
  auto s = AudioStream::open_ogg(ogg, "long.ogg", nullptr);
  ASSERT_NE(s, nullptr);
  auto d = AudioStreamDecoder::open(s, nullptr);
  ASSERT_NE(d, nullptr);
  const size_t decoded = static_cast<size_t>(s->frames()) * 2 * sizeof(float);
  const size_t held = d->buffer_bytes();
  EXPECT_LE(held, static_cast<size_t>(0.5 * rate) * 2 * sizeof(float)) << "at most half a second";
  EXPECT_LT(held * 20, decoded);
  EXPECT_LT(s->encoded()->size(), decoded / 4);
  // Read through the whole piece: nothing grows.
  d->start(0);
  for (int64_t u = 0; u < s->frames(); u += 97) ASSERT_NE(d->frame(u), nullptr);
  EXPECT_EQ(d->buffer_bytes(), held);
  EXPECT_FALSE(d->failed());
}

TEST(AudioStreamingTest, ABrokenOggGivesOneWarningAndSilence) {
  const std::string ogg = chord_ogg(1.0, 22050, 1);
  if (ogg.empty()) GTEST_SKIP() << "this libsndfile writes no Vorbis";
  std::string flipped = ogg;
  flipped[flipped.size() / 2] = static_cast<char>(flipped[flipped.size() / 2] ^ 0x5a);
  std::string header = ogg;
  header[header.find("vorbis") + 10] ^= 0x33;
  const std::map<std::string, std::string> files = {
      {"cut.ogg", ogg.substr(0, ogg.size() * 2 / 3)},
      {"flipped.ogg", flipped},
      {"header.ogg", header},
      {"empty.ogg", "OggS"},
  };
  AudioStreamCache cache;
  cache.set_reader([&](std::string_view p) -> std::optional<std::string> {
    auto it = files.find(std::string(p));
    return it == files.end() ? std::nullopt : std::optional<std::string>(it->second);
  });
  AudioMixer m;
  const int v = m.create_voice();
  LogCapture log;
  for (const auto& [path, bytes] : files) {
    SCOPED_TRACE(path);
    for (int i = 0; i < 3; ++i) {
      auto s = cache.load(path);
      EXPECT_EQ(s, nullptr);
      m.voice_play(v, s);
    }
    EXPECT_EQ(log.count(path), 1u);
    EXPECT_FALSE(m.voice_is_playing(v));
    EXPECT_EQ(peak(render(m, 0.1), 0), 0.0f);
  }
  // Nothing lost its way: a sound file that is whole still streams.
  std::string error;
  EXPECT_NE(AudioStream::open_ogg(ogg, "good.ogg", &error), nullptr) << error;
}

}  // namespace
}  // namespace engine
