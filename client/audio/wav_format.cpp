/*
 * Walks the chunks of a WAV file and returns channels, bits and data size at the first data chunk.
 * A format chunk must come before it, and each refusal goes through fail(), which also stores the
 * reason when asked.
 */
#include "client/audio/wav_format.h"

#include <cstdint>

namespace client::audio {
namespace {
uint32_t u32(std::string_view b, size_t at) {
  uint32_t v = 0;
  // Little-endian, built from the top byte down: hex 10 00 00 00 gives 16. The caller must have
  // checked that four bytes are there.
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(b[at + static_cast<size_t>(i)]);
  return v;
}
uint16_t u16(std::string_view b, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | (static_cast<uint8_t>(b[at + 1]) << 8));
}
std::optional<WavFormat> fail(const char** why, const char* reason) {
  if (why) *why = reason;
  return std::nullopt;
}
}  // namespace

std::optional<WavFormat> read_wav_format(std::string_view b, const char** why) {
  if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE") return fail(why, "não é WAV");
  WavFormat f;
  bool have_fmt = false;
  size_t at = 12;
  while (at + 8 <= b.size()) {
    const std::string_view id = b.substr(at, 4);
    const uint32_t size = u32(b, at + 4);
    const size_t body = at + 8;
    if (id == "fmt ") {
      if (size < 16 || body + 16 > b.size()) return fail(why, "cabeçalho truncado");
      if (u16(b, body) != 1) return fail(why, "não é PCM");
      f.channels = u16(b, body + 2);
      f.bits = u16(b, body + 14);
      if (f.channels != 1 && f.channels != 2) return fail(why, "nem mono nem estéreo");
      if (f.bits != 8 && f.bits != 16) return fail(why, "nem 8 nem 16 bits");
      have_fmt = true;
    } else if (id == "data") {
      if (!have_fmt) return fail(why, "dados antes do formato");
      if (body + size > b.size()) return fail(why, "dados truncados");
      f.data_bytes = size;
      return f;
    }
    // Chunks are padded to an even length: a 5-byte body moves on 6 bytes past its start.
    at = body + size + (size & 1);
  }
  return fail(why, "sem dados");
}

}  // namespace client::audio
