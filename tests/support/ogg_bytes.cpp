/*
 * Encodes float samples to Ogg Vorbis without touching the disk. libsndfile is given five
 * callbacks that treat a growing string as a file, with one position shared by reads, writes and
 * seeks. ogg_sine() makes its samples and passes them to ogg_vorbis_bytes(), which returns the
 * string once the encoder is closed.
 */
#include "support/ogg_bytes.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine::test {
namespace {

struct Buffer {
  std::string bytes;
  sf_count_t at = 0;
};
sf_count_t length(void* u) { return static_cast<sf_count_t>(static_cast<Buffer*>(u)->bytes.size()); }
sf_count_t seek(sf_count_t offset, int whence, void* u) {
  auto* b = static_cast<Buffer*>(u);
  const sf_count_t base = whence == SEEK_CUR ? b->at : whence == SEEK_END ? sf_count_t(b->bytes.size()) : 0;
  // A target before the start is held at 0; one past the end is kept, and a later write fills the
  // gap with zeros.
  b->at = std::max<sf_count_t>(0, base + offset);
  return b->at;
}
sf_count_t read(void* ptr, sf_count_t count, void* u) {
  auto* b = static_cast<Buffer*>(u);
  const sf_count_t n = std::min<sf_count_t>(count, sf_count_t(b->bytes.size()) - b->at);
  if (n <= 0) return 0;
  std::memcpy(ptr, b->bytes.data() + b->at, size_t(n));
  b->at += n;
  return n;
}
sf_count_t write(const void* ptr, sf_count_t count, void* u) {
  auto* b = static_cast<Buffer*>(u);
  // Grows only when the write passes the end, so rewriting earlier bytes keeps what follows them.
  if (size_t(b->at + count) > b->bytes.size()) b->bytes.resize(size_t(b->at + count));
  std::memcpy(b->bytes.data() + b->at, ptr, size_t(count));
  b->at += count;
  return count;
}
sf_count_t tell(void* u) { return static_cast<Buffer*>(u)->at; }

}  // namespace

std::string ogg_vorbis_bytes(const std::vector<float>& interleaved, int channels, int rate) {
  Buffer buf;
  SF_VIRTUAL_IO io{length, seek, read, write, tell};
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = channels;
  info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
  SNDFILE* sf = sf_open_virtual(&io, SFM_WRITE, &info, &buf);
  if (!sf) return {};
  double quality = 0.4;
  sf_command(sf, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof(quality));
  // The count is in frames, not samples: 6 floats in 2 channels are 3 frames.
  sf_writef_float(sf, interleaved.data(), sf_count_t(interleaved.size() / size_t(channels)));
  // Closing flushes what the encoder still holds, so the bytes are complete only after it.
  sf_close(sf);
  return buf.bytes;
}

std::string ogg_sine(double hz, double seconds, float amp, int rate, int channels) {
  const int frames = int(seconds * rate);
  std::vector<float> s(size_t(frames) * size_t(channels));
  for (int i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c) s[size_t(i) * channels + c] = amp * float(std::sin(2 * M_PI * hz * i / rate));
  return ogg_vorbis_bytes(s, channels, rate);
}

}  // namespace engine::test
