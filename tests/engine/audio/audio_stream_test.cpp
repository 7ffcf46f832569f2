/*
 * Checks how sound files become streams: decoding WAV and Ogg Vorbis bytes, refusing broken ones
 * with a reason, setting loop ranges and caching by path. Most inputs are built in memory, so a
 * test can compare the decoded samples with the numbers it started from or damage a good file in
 * one chosen way. Streams are handed around as shared pointers, and looped or unlooped variants
 * are new objects over the same samples. The 16-bit test goes on into the mixer, to show that the
 * compact storage sounds the same as floats.
 */
#include "engine/audio/audio_stream.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "audio_test_util.h"
#include "engine/core/log.h"
#include "support/ogg_bytes.h"

namespace engine {
namespace {

using audio_test::wav_bytes;

TEST(AudioStreamTest, DecodesPcmWavsOfEveryWidthAndLayoutWeShip) {
  struct Case {
    const char* name;
    int channels, bits, rate;
    std::vector<int> samples;
    std::vector<float> expect;  // first frames, interleaved
  };
  // Full scale is 128 for 8 bits and 32768 for 16, so 64 and 16384 both read as 0.5. Positive
  // values stop just short of 1 (127 / 128), while −32768 reaches −1 exactly.
  const Case cases[] = {
      {"8-bit mono", 1, 8, 22050, {0, 64, -64, 127}, {0.0f, 0.5f, -0.5f, 127 / 128.0f}},
      {"8-bit stereo", 2, 8, 22050, {64, -64, 0, 32}, {0.5f, -0.5f, 0.0f, 0.25f}},
      {"16-bit mono", 1, 16, 44100, {0, 16384, -32768}, {0.0f, 0.5f, -1.0f}},
      {"16-bit stereo", 2, 16, 48000, {16384, -16384, 8192, 0}, {0.5f, -0.5f, 0.25f, 0.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    auto s = AudioStream::decode_wav(wav_bytes(c.channels, c.bits, c.rate, c.samples), "x.wav", &error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->channels(), c.channels);
    EXPECT_EQ(s->rate(), c.rate);
    EXPECT_EQ(s->frames(), static_cast<int64_t>(c.samples.size()) / c.channels);
    EXPECT_EQ(s->get_loop_mode(), LoopMode::None);
    EXPECT_EQ(s->get_path(), "x.wav");
    // The list is interleaved, so index i is frame i / channels and side i % channels: in stereo,
    // index 3 is frame 1, right. The tolerance of 1 / 256 is half a step of an 8-bit sample.
    for (size_t i = 0; i < c.expect.size(); ++i)
      EXPECT_NEAR(s->sample(static_cast<int64_t>(i) / c.channels, static_cast<int>(i) % c.channels), c.expect[i],
                  1.0 / 256)
          << "sample " << i;
  }
}

// A 16-bit file keeps its own samples, half the bytes of floats, and each
// reads (and mixes) as the float the decoder would have given.
TEST(AudioStreamTest, SixteenBitFilesKeepTheirSamplesAndMixAsTheirFloats) {
  struct Case {
    const char* name;
    int channels;
    std::vector<int> samples;
  };
  const Case cases[] = {
      {"the extremes and their neighbours, mono", 1, {-32768, -32767, -1, 0, 1, 32766, 32767, 12345, -23456, 7}},
      {"stereo, each side its own", 2, {32767, -32768, 1, -1, 0, 16384, -8193, 8191, 300, -300}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A few thousand frames, the case's values over and over, so the mix
    // runs through whole blocks and between frames.
    std::vector<int> many;
    // Ten values 600 times make 6000 samples, which is 6000 mono frames or 3000 stereo ones.
    for (int k = 0; k < 600; ++k) many.insert(many.end(), c.samples.begin(), c.samples.end());
    std::string error;
    auto s = AudioStream::decode_wav(wav_bytes(c.channels, 16, 44100, many), "x.wav", &error);
    ASSERT_TRUE(s) << error;
    // Exactly one of the two sample pointers is set: a 16-bit file answers through pcm16() and has
    // no float data, so code reading data() directly must handle null.
    ASSERT_NE(s->pcm16(), nullptr);
    EXPECT_EQ(s->data(), nullptr);
    EXPECT_EQ(s->held_bytes(), many.size() * sizeof(int16_t));
    std::vector<float> floats;
    // A float holds any 16-bit integer exactly, and dividing by a power of two loses nothing,
    // which is why the comparison below can demand equality instead of a tolerance.
    for (int v : many) floats.push_back(static_cast<float>(v) / 32768.0f);
    for (size_t i = 0; i < many.size(); ++i)
      ASSERT_EQ(s->sample(static_cast<int64_t>(i) / c.channels, static_cast<int>(i) % c.channels), floats[i])
          << "sample " << i;
    // Mixed at another rate (so between frames) and looped, the same output
    // as the same samples given as floats.
    auto as_floats = AudioStream::from_samples(floats, c.channels, 44100);
    std::vector<float> out[2];
    int k = 0;
    // Each stream gets a fresh mixer, so no position or gain carries over from the first run to
    // the second. Rendering 0.2 s takes 0.2 × 44100 = 8820 source frames, more than either case
    // holds, so the loop seam is mixed as well.
    for (const auto& stream : {s->looped(0, 0), as_floats->looped(0, 0)}) {
      AudioMixer mixer;
      const int voice = mixer.create_voice();
      mixer.voice_set_bus(voice, "Master");
      mixer.voice_play(voice, stream);
      out[k++] = audio_test::render(mixer, 0.2);
    }
    ASSERT_EQ(out[0].size(), out[1].size());
    EXPECT_EQ(out[0], out[1]);
    EXPECT_GT(audio_test::peak(out[0], 0), 0.1f) << "the sound is heard";
  }
}

TEST(AudioStreamTest, BrokenFilesAreRefusedWithAReason) {
  std::string good = wav_bytes(1, 16, 48000, std::vector<int>(1000, 100));
  struct Case {
    const char* name;
    std::string bytes;
    const char* reason;
  };
  const Case cases[] = {
      {"truncated in the samples", good.substr(0, good.size() - 200), "truncated"},
      {"truncated in the header", good.substr(0, 30), "truncated"},
      {"not a WAV at all", std::string("OggS") + std::string(100, 'x'), "not a WAV"},
      {"empty", "", "not a WAV"},
      {"three channels", wav_bytes(3, 16, 48000, std::vector<int>(30, 1)), "mono and stereo"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_EQ(AudioStream::decode_wav(c.bytes, "bad.wav", &error), nullptr);
    // The refusal has two parts that callers can rely on: a null stream and an error containing
    // the given words. Rewording a message in the decoder can therefore fail this test.
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

TEST(AudioStreamTest, DecodesOggVorbisAndRefusesCutOrForeignOggFiles) {
  struct Good {
    const char* name;
    int channels, rate;
  };
  for (const Good& c : {Good{"mono", 1, 22050}, Good{"stereo", 2, 44100}}) {
    SCOPED_TRACE(c.name);
    const std::string ogg = test::ogg_sine(440, 0.5, 0.5f, c.rate, c.channels);
    if (ogg.empty()) GTEST_SKIP() << "this libsndfile writes no Vorbis";
    std::string error;
    auto s = AudioStream::decode(ogg, "m.ogg", &error);
    ASSERT_NE(s, nullptr) << error;
    EXPECT_EQ(s->channels(), c.channels);
    EXPECT_EQ(s->rate(), c.rate);
    EXPECT_NEAR(s->length_seconds(), 0.5, 0.01);
    float peak = 0;
    // Taking the last channel means the right side of a stereo file is measured, so a decoder that
    // filled only the left would fail.
    for (int64_t f = 0; f < s->frames(); ++f) peak = std::max(peak, std::fabs(s->sample(f, c.channels - 1)));
    EXPECT_NEAR(peak, 0.5f, 0.05f) << "a lossy copy of the sine";
    EXPECT_EQ(s->get_loop_mode(), LoopMode::None);
  }
  const std::string ogg = test::ogg_sine(440, 1.0, 0.5f, 22050, 1);
  std::string cut_page = ogg.substr(0, ogg.size() - 10);
  // Whole pages only, the last one gone: the stream's end is missing.
  std::string no_end = ogg.substr(0, ogg.rfind("OggS"));
  std::string foreign = ogg;
  // Six characters replace six, so every later byte keeps its place and the file is not refused
  // merely for a changed length.
  foreign.replace(foreign.find("vorbis"), 6, "xxxxxx");
  std::string damaged = ogg;
  // The exclusive-or flips a single bit and keeps the length. Each Ogg page carries a checksum
  // over its contents, so even this much can be detected.
  damaged[damaged.size() / 2] = static_cast<char>(damaged[damaged.size() / 2] ^ 0x10);
  struct Bad {
    const char* name;
    std::string bytes;
    const char* reason;
  };
  const Bad cases[] = {
      {"cut inside a page", cut_page, "truncated"},
      {"the last page missing", no_end, "truncated"},
      {"only the magic", "OggS" + std::string(40, '\0'), "truncated"},
      {"a WAV", wav_bytes(1, 16, 48000, std::vector<int>(100, 1)), "not an Ogg"},
      {"Ogg pages of no Vorbis", foreign, ""},
      {"a byte changed inside a page", damaged, "damaged"},
  };
  for (const Bad& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    // decode_ogg is called directly because decode would look at the bytes first and send the WAV
    // case to the other decoder.
    EXPECT_EQ(AudioStream::decode_ogg(c.bytes, "bad.ogg", &error), nullptr);
    EXPECT_FALSE(error.empty());
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
  std::string error;
  EXPECT_NE(AudioStream::decode(wav_bytes(1, 16, 48000, std::vector<int>(100, 1)), "w.wav", &error), nullptr)
      << "WAV bytes still take the WAV road";
}

TEST(AudioStreamTest, LoopPointsComeFromTheFileOrTheCaller) {
  std::vector<int> ramp(1000);
  // The largest value is 999 × 30 = 29970, which still fits in 16 bits.
  for (int i = 0; i < 1000; ++i) ramp[i] = i * 30;
  auto file_loop = AudioStream::decode_wav(wav_bytes(1, 16, 48000, ramp, 100, 900), "loop.wav", nullptr);
  ASSERT_TRUE(file_loop);
  struct Case {
    const char* name;
    std::shared_ptr<const AudioStream> stream;
    LoopMode mode;
    int64_t begin, end;
  };
  auto plain = AudioStream::decode_wav(wav_bytes(1, 16, 48000, ramp), "plain.wav", nullptr);
  // A loop's end is one past its last frame, so the whole piece is 0 to 1000. Unlooping changes
  // only the mode; the range stays readable.
  const Case cases[] = {
      {"the file's sampler loop", file_loop, LoopMode::Forward, 100, 900},
      {"a whole-file loop set by the caller", plain->looped(0, plain->frames()), LoopMode::Forward, 0, 1000},
      {"a range set by the caller", plain->looped(10, 20), LoopMode::Forward, 10, 20},
      {"an empty range loops everything", plain->looped(50, 50), LoopMode::Forward, 0, 1000},
      {"a range past the end is clamped", plain->looped(900, 5000), LoopMode::Forward, 900, 1000},
      {"unlooped copy", file_loop->unlooped(), LoopMode::None, 100, 900},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.stream->get_loop_mode(), c.mode);
    EXPECT_EQ(c.stream->get_loop_begin(), c.begin);
    EXPECT_EQ(c.stream->get_loop_end(), c.end);
  }
  // Copies share the samples and leave the original alone.
  ASSERT_NE(plain->pcm16(), nullptr);
  // Comparing the pointers proves that no samples were copied: a looped variant costs almost
  // nothing, however long the sound.
  EXPECT_EQ(plain->looped(0, 10)->pcm16(), plain->pcm16());
  EXPECT_EQ(plain->get_loop_mode(), LoopMode::None);
}

TEST(AudioStreamTest, CacheLoadsOncePerPathAndLogsEachMissOnce) {
  std::map<std::string, std::string> files = {{"a.wav", wav_bytes(1, 16, 48000, {1, 2, 3})},
                                              {"bad.wav", "RIFF1234WAVEjunk"}};
  int reads = 0;
  AudioStreamCache cache;
  cache.set_reader([&](std::string_view p) -> std::optional<std::string> {
    ++reads;
    auto it = files.find(std::string(p));
    if (it == files.end()) return std::nullopt;
    return it->second;
  });
  // The capture has to exist before the first load, since a miss is logged only the first time.
  LogCapture log;
  auto a1 = cache.load("a.wav");
  auto a2 = cache.load("a.wav");
  ASSERT_TRUE(a1);
  EXPECT_EQ(a1, a2);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(cache.load("missing.wav"), nullptr);
    EXPECT_EQ(cache.load("bad.wav"), nullptr);
  }
  // One read each for a.wav, missing.wav and bad.wav. The repeated loads are answered from the
  // cache, failures included, so a file that appears later is not noticed by loading it again.
  EXPECT_EQ(reads, 3);
  EXPECT_TRUE(cache.is_missing("missing.wav"));
  EXPECT_TRUE(cache.is_missing("bad.wav"));
  EXPECT_FALSE(cache.is_missing("a.wav"));
  EXPECT_EQ(log.count("missing.wav"), 1u);
  EXPECT_EQ(log.count("bad.wav"), 1u);
}

}  // namespace
}  // namespace engine
