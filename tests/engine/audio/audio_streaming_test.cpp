// Music and ambience play from their Vorbis bytes, decoded as the mixer
// pulls them; what a player hears must not tell them from a piece decoded
// whole.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <optional>

#include "audio_test_util.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_stream.h"
#include "engine/core/log.h"
#include "engine/io/vfs.h"
#include "support/ogg_bytes.h"
#include "support/scoped_temp_dir.h"

namespace engine {
namespace {

using audio_test::max_step;
using audio_test::peak;
using audio_test::render;

// A chord, so neighbouring blocks differ and a misplaced chunk shows.
std::string chord_ogg(double seconds, int rate, int channels) {
  // Channel c gets a tone of 220 + 110 × c Hz plus a shared 331 Hz one, so left and right differ
  // and swapped sides would show. The two amplitudes add up to at most 0.5, well clear of
  // clipping.
  const int frames = static_cast<int>(seconds * rate);
  std::vector<float> s(static_cast<size_t>(frames) * channels);
  for (int i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c)
      s[static_cast<size_t>(i) * channels + c] =
          0.3f * static_cast<float>(std::sin(2 * M_PI * (220 + 110 * c) * i / rate)) +
          0.2f * static_cast<float>(std::sin(2 * M_PI * 331 * i / rate + 0.5));
  return test::ogg_vorbis_bytes(s, channels, rate);
}

// The same bytes are opened twice, once decoded in full and once streamed, and both go through
// identical mixers. The full decode is the reference, so the test needs no sample values of its
// own.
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
  // The piece lasts 1.5 s. Rendering 1.8 s runs 0.3 s past its end, and 3.5 s looped crosses the
  // seam at 1.5 and 3.0 s. Starting at 0.3 s means frame 13230, inside the loop from 5000 to
  // 40000, so the first jump back comes about 0.61 s later.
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
    // A new mixer for each run starts both from the same state. Several voices may share one
    // stream, so the streamed piece has to keep a separate reading place for each of them.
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
    // The counter goes up only for a sample that differs, and the first such index is kept for the
    // message. Output is interleaved stereo, so halving the index gives the frame.
    for (size_t i = 0; i < want.size(); ++i)
      if (std::fabs(got[i] - want[i]) > 1e-6f && differ++ == 0) first = i;
    EXPECT_EQ(differ, 0u) << "first at frame " << first / 2;
    // Two silent renders would also agree, so this makes sure there was sound wherever some is
    // expected.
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
    // The steepest step well before the seam is the yardstick. For the first seam, at frame 48000,
    // it is taken from frames 44000 to 46000.
    const float inside = max_step(out, 1, seam - 4000, seam - 2000);
    EXPECT_LE(max_step(out, 1, seam - 200, seam + 200), inside * 1.5f) << "a jump at the seam";
    int quiet = 0, longest = 0;
    for (size_t i = seam - 200; i < seam + 200; ++i) {
      // The run length resets at each audible sample. Near a zero crossing this tone moves about
      // 0.029 per frame, so a clean crossing puts no more than one sample under 0.001; four in a
      // row would mean missing sound.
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
  // Decoded whole, 12 s × 44100 × 2 channels × 4 bytes is about 4.2 MB. Half a second is 176400
  // bytes, the most the decoder may hold.
  const size_t decoded = static_cast<size_t>(s->frames()) * 2 * sizeof(float);
  const size_t held = d->buffer_bytes();
  EXPECT_LE(held, static_cast<size_t>(0.5 * rate) * 2 * sizeof(float)) << "at most half a second";
  EXPECT_LT(held * 20, decoded);
  EXPECT_LT(s->held_bytes(), decoded / 4);
  // Read through the whole piece: nothing grows.
  d->start(0);
  // The position only moves forward, as a playing voice's does, and the steps of 97 frames still
  // make the decoder refill its buffer many times over.
  for (int64_t u = 0; u < s->frames(); u += 97) ASSERT_NE(d->frame(u), nullptr);
  EXPECT_EQ(d->buffer_bytes(), held);
  EXPECT_FALSE(d->failed());
}

// A piece's bytes as a file would give them, counting what is read and
// failing on demand.
struct Shelf {
  std::shared_ptr<const std::string> bytes;
  int opens = 0;
  bool gone = false;          // later opens find nothing
  int64_t shrink = 0;         // later opens are this much shorter
  int64_t fail_after = -1;    // a source's reads fail once it handed out this many bytes
  int64_t read = 0;           // bytes handed out
};

// Borrows the shelf by raw pointer, so the shelf has to outlive each source opened on it. The
// total read is shared through the shelf, while the count that triggers a failure belongs to one
// source.
class ShelfSource final : public AudioSource {
 public:
  explicit ShelfSource(Shelf* s, int64_t size) : _s(s), _size(size) {}
  int64_t size() const override { return _size; }
  int64_t read_at(int64_t offset, void* dst, int64_t n) override {
    // The limit is checked before reading, so a read that crosses it still succeeds in full and
    // the next one returns −1.
    if (_s->fail_after >= 0 && _mine >= _s->fail_after) return -1;
    // A read near the end is shortened rather than refused: with 1000 bytes, asking for 200 at
    // offset 900 gives 100, and asking at 1000 gives 0.
    n = std::clamp<int64_t>(_size - offset, 0, n);
    std::memcpy(dst, _s->bytes->data() + offset, static_cast<size_t>(n));
    _s->read += n;
    _mine += n;
    return n;
  }

 private:
  Shelf* _s;
  int64_t _size;
  int64_t _mine = 0;
};

AudioSourceOpener opener(Shelf* s) {
  return [s]() -> std::unique_ptr<AudioSource> {
    // The first open always gets the complete file, so the stream can be checked and created; the
    // faults wait for the opens after it, which is when a voice starts.
    const bool later = s->opens++ > 0;
    if (later && s->gone) return nullptr;
    return std::make_unique<ShelfSource>(s, static_cast<int64_t>(s->bytes->size()) - (later ? s->shrink : 0));
  };
}

TEST(AudioStreamingTest, APieceStreamedFromItsFileHoldsTheSameFewBuffersWhateverItsLength) {
  const int rate = 22050;
  const std::string short_ogg = test::ogg_sine(330, 3, 0.4f, rate, 1);
  if (short_ogg.empty()) GTEST_SKIP() << "this libsndfile writes no Vorbis";
  const std::string long_ogg = test::ogg_sine(330, 30, 0.4f, rate, 1);
  ASSERT_GT(long_ogg.size(), short_ogg.size() * 5);
  test::ScopedTempDir tmp;
  ASSERT_TRUE(tmp.put("base/assets/audio/music/short.ogg", short_ogg));
  ASSERT_TRUE(tmp.put("base/assets/audio/music/long.ogg", long_ogg));
  ASSERT_TRUE(vfs::init(tmp.file("base")));
  struct Held {
    size_t stream, decoder;
    int64_t first_second;  // bytes read to play it
  };
  auto measure = [&](AudioSourceOpener open, const std::function<int64_t()>& read_so_far) {
    std::string error;
    auto s = AudioStream::open_ogg(open, "m.ogg", &error);
    EXPECT_NE(s, nullptr) << error;
    // ASSERT macros return nothing, so they cannot be used in a lambda that returns a value. An
    // EXPECT and an early return take their place.
    if (!s) return Held{};
    auto d = AudioStreamDecoder::open(s, &error);
    EXPECT_NE(d, nullptr) << error;
    if (!d) return Held{};
    // Taken after the decoder is open, so the bytes needed for opening are left out and only those
    // for playing the first second count.
    const int64_t before = read_so_far();
    d->start(0);
    for (int64_t u = 0; u < rate; u += 61) EXPECT_NE(d->frame(u), nullptr);
    Held h{s->held_bytes(), d->buffer_bytes(), read_so_far() - before};
    for (int64_t u = rate; u < s->frames(); u += 61) d->frame(u);
    EXPECT_FALSE(d->failed());
    EXPECT_EQ(d->buffer_bytes(), h.decoder) << "nothing grows as it plays through";
    return h;
  };
  struct Case {
    const char* name;
    std::function<Held(const std::string&, const char*)> held;
  };
  // Lives outside the cases because the openers keep its address. Each measurement assigns a new
  // shelf to it, which resets the counters.
  Shelf shelf;
  const Case cases[] = {
      {"bytes handed out by ranges",
       [&](const std::string& ogg, const char*) {
         shelf = Shelf{std::make_shared<const std::string>(ogg)};
         return measure(opener(&shelf), [&] { return shelf.read; });
       }},
      {"a file of the data folder",
       [&](const std::string&, const char* path) {
         // The path is copied into the opener, which may be called again for each decoder. Reads
         // are not counted here, so the byte limit below is tested by the other case.
         return measure([p = std::string(path)] { return FileAudioSource::open(p); }, [] { return int64_t{0}; });
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Held a = c.held(short_ogg, "assets/audio/music/short.ogg");
    const Held b = c.held(long_ogg, "assets/audio/music/long.ogg");
    EXPECT_EQ(a.stream, 0u) << "the stream keeps no bytes";
    EXPECT_EQ(b.stream, 0u);
    EXPECT_GT(b.decoder, 0u);
    // Equal sizes for 3 s and 30 s of sound show that the buffers depend on the format and not on
    // the length.
    EXPECT_EQ(a.decoder, b.decoder) << "the buffers do not grow with the piece";
    EXPECT_LE(b.decoder, static_cast<size_t>(0.5 * 48000) * 2 * sizeof(float) + FileAudioSource::BLOCK);
    EXPECT_LT(b.first_second, static_cast<int64_t>(long_ogg.size()) / 4) << "its first second reads a little of it";
  }
  vfs::deinit();
}

TEST(AudioStreamingTest, AStreamedPieceLoopsFromItsFileAndFallsSilentWhenTheFileFails) {
  const int rate = 22050;
  const std::string short_ogg = chord_ogg(0.6, rate, 1), long_ogg = chord_ogg(20, rate, 1);
  if (short_ogg.empty()) GTEST_SKIP() << "this libsndfile writes no Vorbis";
  struct Case {
    const char* name;
    bool gone;
    int64_t shrink;
    double fail_from;  // reads fail past this share of the file's bytes, beyond what opening reads; < 0: never
    bool starts;         // the voice starts
    double heard_until;  // seconds of the whole decode's output it matches
    bool silent_after;   // over its last half second
    double seconds;      // rendered
  };
  // The looped piece lasts 0.6 s, so 2 s of output passes its seam at 0.6, 1.2 and 1.8 s. The
  // failing one lasts 20 s and is rendered for 10, so it goes quiet before any loop could restart
  // it.
  const Case cases[] = {
      {"looped through three laps, each from the file's start", false, 0, -1, true, 2.0, false, 2.0},
      {"the file gone when the voice starts", true, 0, -1, false, 0, true, 2.0},
      {"the file shorter than when it was checked", false, 100, -1, false, 0, true, 2.0},
      {"the file stops reading a third of the way in", false, 0, 0.3, true, 1.0, true, 10.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Short enough to lap, or long enough that opening it reads only its ends.
    const std::string& ogg = c.fail_from >= 0 ? long_ogg : short_ogg;
    auto whole = AudioStream::decode_ogg(ogg, "m.ogg", nullptr);
    ASSERT_NE(whole, nullptr);
    Shelf shelf{std::make_shared<const std::string>(ogg)};
    shelf.gone = c.gone;
    shelf.shrink = c.shrink;
    std::string error;
    // A path of its own: a voice that cannot start is told once per file.
    const std::string path = std::string(c.name) + ".ogg";
    auto s = AudioStream::open_ogg(opener(&shelf), path, &error);
    ASSERT_NE(s, nullptr) << error;
    if (c.fail_from >= 0) {
      // What a voice's opening reads (the headers, the last page) still reads.
      const int64_t before = shelf.read;
      ASSERT_NE(AudioStreamDecoder::open(s, nullptr), nullptr);
      // A trial decoder has just shown how many bytes opening takes; the allowance is that plus a
      // share of the file. If opening took 8000 bytes of a 100000-byte file, a share of 0.3 would
      // fail reads after 38000. The count is per source, so the trial uses up none of the voice's
      // allowance.
      shelf.fail_after = shelf.read - before + static_cast<int64_t>(c.fail_from * static_cast<double>(ogg.size()));
    }
    LogCapture log;
    auto play = [&](std::shared_ptr<const AudioStream> piece) {
      AudioMixer m;
      const int v = m.create_voice();
      m.voice_play(v, piece->looped(0, 0));
      return render(m, c.seconds);
    };
    const std::vector<float> want = play(whole), got = play(s);
    // Only a voice that cannot start is logged under its path. A read failing in mid-play ends in
    // silence without such a line.
    EXPECT_EQ(log.count(path), c.starts ? 0u : 1u) << "one line for a voice that cannot start";
    const size_t match = static_cast<size_t>(c.heard_until * 48000) * 2;
    size_t differ = 0;
    for (size_t i = 0; i < match && i < want.size(); ++i) differ += std::fabs(got[i] - want[i]) > 1e-6f;
    EXPECT_EQ(differ, 0u) << "the same samples as the whole decode";
    const size_t last = static_cast<size_t>((c.seconds - 0.5) * 48000);
    EXPECT_EQ(peak(got, 0, last) == 0.0f, c.silent_after);
    // The reference is still sounding in the same last half second, so silence in the streamed
    // output comes from the failure and not from the end of the piece.
    EXPECT_GT(peak(want, 0, last), 0.05f);
  }
}

TEST(AudioStreamingTest, ABrokenOggGivesOneWarningAndSilence) {
  const std::string ogg = chord_ogg(1.0, 22050, 1);
  if (ogg.empty()) GTEST_SKIP() << "this libsndfile writes no Vorbis";
  std::string flipped = ogg;
  flipped[flipped.size() / 2] = static_cast<char>(flipped[flipped.size() / 2] ^ 0x5a);
  std::string header = ogg;
  // In a Vorbis identification header the name is followed by a four-byte version, so ten bytes on
  // is the channel count: 1 becomes 50 while the length stays the same.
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
    // Loading three times shows that the failure is remembered. Damage in the middle of the file
    // is already found at load, not when playback reaches it.
    for (int i = 0; i < 3; ++i) {
      auto s = cache.load(path);
      EXPECT_EQ(s, nullptr);
      // Playing a null stream is allowed and leaves the voice stopped, so callers can pass on the
      // result of a failed load unchecked.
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
