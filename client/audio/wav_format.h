#pragma once
// The shape of a WAV file as the manager accepts it: uncompressed PCM,
// 8 or 16 bits, mono or stereo, with its sample data all there.
#include <optional>
#include <string_view>

namespace client::audio {

struct WavFormat {
  int channels = 0;
  int bits = 0;
  long long data_bytes = 0;
};

// None for anything else (the reason in `why`).
std::optional<WavFormat> read_wav_format(std::string_view bytes, const char** why = nullptr);

}  // namespace client::audio
