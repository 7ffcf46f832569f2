#pragma once
// A small Ogg Vorbis file made in memory by libsndfile, for tests of the
// decoders: interleaved samples in [-1, 1], 1 or 2 channels. Empty when the
// library cannot write Vorbis here (the caller skips).
#include <string>
#include <vector>

namespace engine::test {

std::string ogg_vorbis_bytes(const std::vector<float>& interleaved, int channels, int rate);
// A sine of `hz` at amplitude `amp`, `seconds` long, as Ogg Vorbis.
std::string ogg_sine(double hz, double seconds, float amp, int rate, int channels);

}  // namespace engine::test
