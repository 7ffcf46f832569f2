// The UTF-8 decoder on arbitrary bytes: lengths, cuts and the sanitised form
// agree with each other, and the sanitised form is valid.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::u32string cps = engine::utf8_decode(text);
  if (cps.size() != engine::utf8_length(text)) std::abort();
  const std::string clean = engine::utf8_sanitize(text);
  if (!engine::is_valid_utf8(clean)) std::abort();
  if (engine::is_valid_utf8(text) && clean != text) std::abort();
  if (engine::utf8_decode(clean) != cps) std::abort();
  if (engine::utf8_encode(cps) != clean) std::abort();
  const size_t half = cps.size() / 2;
  const std::string head = engine::utf8_cut(text, half);
  if (engine::utf8_length(head) != half || text.compare(0, head.size(), head) != 0) std::abort();
  if (engine::utf8_byte_offset(text, half) != head.size()) std::abort();
  (void)engine::utf8_upper(text);
  (void)engine::utf8_lower(text);
  return 0;
}
