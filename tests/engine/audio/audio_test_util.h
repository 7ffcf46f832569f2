/*
 * Builds sound inputs for the audio tests and measures what the mixer gives back. A test makes a
 * stream with sine or a file image with wav_bytes, plays it, and pulls interleaved stereo floats
 * out of the mixer with render. The measuring helpers then read one channel of that buffer over a
 * half-open frame range. They keep no state, so a test may measure the same buffer many times.
 */
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_stream.h"

namespace engine::audio_test {

// The length is cut to whole frames, so 0.5 s at 48000 gives 24000. Each channel gets the same
// value, and the phase starts at zero.
inline std::shared_ptr<AudioStream> sine(double hz, double seconds, float amp = 0.5f, int rate = 48000,
                                         int channels = 1) {
  const int frames = static_cast<int>(seconds * rate);
  std::vector<float> s(static_cast<size_t>(frames) * channels);
  for (int i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c)
      s[static_cast<size_t>(i) * channels + c] = amp * static_cast<float>(std::sin(2 * M_PI * hz * i / rate));
  return AudioStream::from_samples(std::move(s), channels, rate, "sine");
}

// Stereo frames rendered offline.
inline std::vector<float> render(AudioMixer& m, double seconds) {
  // The cast truncates frames before doubling, so the buffer holds whole left/right pairs whatever
  // the duration.
  std::vector<float> out(static_cast<size_t>(seconds * m.rate()) * 2);
  m.render(out.data(), static_cast<int>(out.size() / 2));
  return out;
}

// Peak of channel `ch` (0 left, 1 right) over frames [from, to).
inline float peak(const std::vector<float>& st, int ch, size_t from = 0, size_t to = SIZE_MAX) {
  // Clamping to the frames present lets the SIZE_MAX default mean "to the end".
  to = std::min(to, st.size() / 2);
  float p = 0;
  for (size_t i = from; i < to; ++i) p = std::max(p, std::fabs(st[2 * i + ch]));
  return p;
}

// Largest step between neighbouring samples of a channel over [from, to).
inline float max_step(const std::vector<float>& st, int ch, size_t from = 1, size_t to = SIZE_MAX) {
  to = std::min(to, st.size() / 2);
  float d = 0;
  // Frame i is compared with i - 1, so the scan cannot begin below 1.
  for (size_t i = std::max<size_t>(from, 1); i < to; ++i) d = std::max(d, std::fabs(st[2 * i + ch] - st[2 * (i - 1) + ch]));
  return d;
}

// Upward zero crossings of a channel over [from, to).
inline int crossings(const std::vector<float>& st, int ch, size_t from = 1, size_t to = SIZE_MAX) {
  to = std::min(to, st.size() / 2);
  int n = 0;
  // Only a strictly negative sample followed by one at or above zero counts, so a tone that starts
  // at 0 and rises adds nothing at its start.
  for (size_t i = std::max<size_t>(from, 1); i < to; ++i) n += st[2 * (i - 1) + ch] < 0 && st[2 * i + ch] >= 0;
  return n;
}

// The floor keeps log10 away from zero: silence reads as -180 dB, and 0.5 as about -6.02 dB.
inline float to_db(float linear) { return 20.0f * std::log10(std::max(linear, 1e-9f)); }

// A WAV file in memory: PCM 8-bit (unsigned) or 16-bit, with an optional
// sampler chunk holding one forward loop [loop_begin, loop_end).
inline std::string wav_bytes(int channels, int bits, int rate, const std::vector<int>& samples, int loop_begin = -1,
                             int loop_end = -1) {
  auto u32 = [](std::string& s, uint32_t v) {
    // Low byte first, since RIFF numbers are little-endian.
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
  };
  auto u16 = [](std::string& s, uint16_t v) {
    s.push_back(static_cast<char>(v & 0xff));
    s.push_back(static_cast<char>(v >> 8));
  };
  std::string fmt;
  u16(fmt, 1);
  u16(fmt, static_cast<uint16_t>(channels));
  u32(fmt, static_cast<uint32_t>(rate));
  u32(fmt, static_cast<uint32_t>(rate * channels * bits / 8));
  u16(fmt, static_cast<uint16_t>(channels * bits / 8));
  u16(fmt, static_cast<uint16_t>(bits));
  std::string data;
  for (int v : samples) {
    // 8-bit samples are stored around 128: -128 becomes 0 and 0 becomes 128.
    if (bits == 8)
      data.push_back(static_cast<char>(v + 128));
    else
      u16(data, static_cast<uint16_t>(static_cast<int16_t>(v)));
  }
  std::string smpl;
  if (loop_begin >= 0) {
    for (int i = 0; i < 7; ++i) u32(smpl, i == 2 ? 1000000000u / static_cast<uint32_t>(rate) : (i == 3 ? 60 : 0));
    u32(smpl, 1);  // loops
    u32(smpl, 0);  // sampler data
    u32(smpl, 0);  // cue id
    u32(smpl, 0);  // forward
    u32(smpl, static_cast<uint32_t>(loop_begin));
    u32(smpl, static_cast<uint32_t>(loop_end - 1));  // the file keeps the last frame of the loop
    u32(smpl, 0);
    u32(smpl, 0);
  }
  std::string body = "WAVE";
  body += "fmt ";
  u32(body, static_cast<uint32_t>(fmt.size()));
  body += fmt;
  if (!smpl.empty()) {
    body += "smpl";
    u32(body, static_cast<uint32_t>(smpl.size()));
    body += smpl;
  }
  body += "data";
  u32(body, static_cast<uint32_t>(data.size()));
  body += data;
  // RIFF chunks are padded to even length, and the pad byte stays out of the chunk size written
  // above.
  if (data.size() & 1) body.push_back('\0');
  std::string out = "RIFF";
  u32(out, static_cast<uint32_t>(body.size()));
  return out + body;
}

}  // namespace engine::audio_test
