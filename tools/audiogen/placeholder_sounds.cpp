/*
 * Turns a sound name into the bytes of a WAV file. The name's prefix picks one of five recipes,
 * and its hash seeds the noise and varies pitch, length or tone, so names of one kind still
 * differ. The recipe fills float samples, which are then clamped, rounded to 16 bits and written
 * behind a header. Nothing is kept between calls. The order of the prefix tests matters, as the
 * last recipe takes whatever the others leave.
 */
#include "tools/audiogen/placeholder_sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace audiogen {
namespace {

// FNV-1a: xor first, then multiply, wrapping at 32 bits. Reading bytes as unsigned char keeps the
// hash equal where char is signed.
uint32_t fnv(std::string_view s) {
  uint32_t h = 2166136261u;
  for (unsigned char c : s) h = (h ^ c) * 16777619u;
  return h;
}

// Integer noise: the same sequence everywhere.
struct Noise {
  uint32_t state;
  float next() {
    state = state * 1664525u + 1013904223u;
    // The upper 24 bits fit a float exactly, giving -1 up to just below 1; 2^23 maps to 0.
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
  }
};

// substr shortens its count to what is there, so a name shorter than the prefix compares unequal.
bool starts(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

std::vector<float> synth(std::string_view name) {
  const uint32_t h = fnv(name);
  Noise noise{h | 1u};
  const double pi2 = 6.283185307179586;
  std::vector<float> out;
  auto length = [&](double s) { out.assign(static_cast<size_t>(s * RATE), 0.0f); };
  if (starts(name, "music/")) {
    // A slow arpeggio over a pentatonic scale, whole seconds so it loops.
    static constexpr int SCALE[] = {0, 2, 4, 7, 9, 12, 14, 16};
    const double root = 196.0 * std::pow(2.0, static_cast<double>(h % 7) / 12.0);
    length(8.0);
    const int notes = 16;
    // 8 s at 22050 Hz is 176400 samples, so each of the 16 notes gets 11025, half a second.
    const size_t per = out.size() / notes;
    for (int n = 0; n < notes; ++n) {
      // Each note reads three bits of the hash, one bit further along than the last. The % 24
      // keeps the shift small enough to leave three bits.
      const int step = SCALE[(h >> (n % 24)) % 8];
      const double f = root * std::pow(2.0, step / 12.0);
      for (size_t i = 0; i < per; ++i) {
        const double t = static_cast<double>(i) / RATE;
        // Rises from zero in 25 ms, so a note does not start with a click, then decays.
        const double env = std::min(1.0, t * 40) * std::exp(-t * 3.0);
        out[n * per + i] += static_cast<float>(0.22 * env * (std::sin(pi2 * f * t) + 0.3 * std::sin(pi2 * 2 * f * t)));
      }
    }
  } else if (starts(name, "ambient/")) {
    // Low-passed noise breathing at a whole number of cycles per loop.
    length(4.0);
    const bool rain = name.find("rain") != std::string_view::npos || name.find("storm") != std::string_view::npos;
    // The share of new noise let in per sample: higher is brighter. Other names get 0.04 to 0.08.
    const double keep = rain ? 0.55 : 0.04 + (h % 5) * 0.01;
    float lp = 0;
    for (size_t i = 0; i < out.size(); ++i) {
      lp += static_cast<float>(keep) * (noise.next() - lp);
      const double t = static_cast<double>(i) / RATE;
      // 0.5 Hz over 4 s is two full cycles, so the level matches at the seam.
      const double breathe = 0.7 + 0.3 * std::sin(pi2 * 0.5 * t);
      out[i] = static_cast<float>(lp * breathe * (rain ? 0.25 : 0.9));
    }
    // Fade the seam so the loop does not click.
    const size_t fade = RATE / 50;
    for (size_t i = 0; i < fade; ++i) {
      const float g = static_cast<float>(i) / fade;
      out[i] *= g;
      out[out.size() - 1 - i] *= g;
    }
  } else if (starts(name, "sfx/step/")) {
    length(0.07);
    float lp = 0;
    const float keep = 0.1f + (h % 7) * 0.05f;
    for (size_t i = 0; i < out.size(); ++i) {
      lp += keep * (noise.next() - lp);
      out[i] = lp * static_cast<float>(std::exp(-static_cast<double>(i) / RATE * 50));
    }
  } else if (starts(name, "sfx/combat/") && name.find("hit") == std::string_view::npos &&
             name.find("crit") == std::string_view::npos && name.find("block") == std::string_view::npos) {
    // Swings, growls, deaths: a noise whoosh.
    length(0.18 + (h % 5) * 0.04);
    float lp = 0;
    for (size_t i = 0; i < out.size(); ++i) {
      const double u = static_cast<double>(i) / out.size();
      // The filter opens from 0.05 to 0.35 as the sound runs, which makes the whoosh brighten.
      lp += static_cast<float>(0.05 + 0.3 * u) * (noise.next() - lp);
      out[i] = lp * static_cast<float>(std::sin(3.14159 * u)) * 1.6f;
    }
  } else {
    // Everything else: a pitched blip, a little sweep and a click of noise.
    const bool long_one = starts(name, "sfx/world/bell") || starts(name, "sfx/aura/loop_") ||
                          name.find("levelup") != std::string_view::npos;
    length(long_one ? 1.0 : 0.12 + (h % 4) * 0.05);
    const double f0 = 330.0 * std::pow(2.0, static_cast<double>(h % 19) / 12.0);
    const double sweep = starts(name, "sfx/spell/") || starts(name, "sfx/skill/") ? 0.6 : 0.0;
    double phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
      const double t = static_cast<double>(i) / RATE;
      const double u = t / (static_cast<double>(out.size()) / RATE);
      // Phase is summed step by step because the pitch moves; with a sweep of 0.6 it ends near 1.6
      // × f0.
      phase += pi2 * f0 * (1 + sweep * u) / RATE;
      const double env = std::min(1.0, t * 300) * std::exp(-t * (long_one ? 3.0 : 14.0));
      out[i] = static_cast<float>(0.45 * env * (std::sin(phase) + 0.25 * std::sin(2.01 * phase)) +
                                  0.08 * env * noise.next() * (t < 0.01 ? 1 : 0));
    }
  }
  return out;
}

void put16(std::string& s, uint16_t v) {
  s.push_back(static_cast<char>(v & 0xff));
  s.push_back(static_cast<char>(v >> 8));
}
void put32(std::string& s, uint32_t v) {
  put16(s, static_cast<uint16_t>(v & 0xffff));
  put16(s, static_cast<uint16_t>(v >> 16));
}

}  // namespace

std::string placeholder_wav(std::string_view name) {
  const std::vector<float> samples = synth(name);
  const uint32_t data = static_cast<uint32_t>(samples.size() * 2);
  std::string out = "RIFF";
  // 36 is what follows this field before the samples: 4 for "WAVE", 24 for the format chunk, 8 for
  // the data chunk's head.
  put32(out, 36 + data);
  out += "WAVEfmt ";
  put32(out, 16);
  put16(out, 1);
  put16(out, 1);
  put32(out, RATE);
  put32(out, RATE * 2);
  put16(out, 2);
  put16(out, 16);
  out += "data";
  put32(out, data);
  for (float f : samples) {
    // Clamping first keeps the result within ±32767, so the narrowing cannot wrap.
    const long v = std::lround(std::clamp(f, -1.0f, 1.0f) * 32767.0f);
    put16(out, static_cast<uint16_t>(static_cast<int16_t>(v)));
  }
  return out;
}

}  // namespace audiogen
