// The settings file reader on arbitrary text, then the round trip: what it
// kept, written out and read back, is the same content.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/log.h"
#include "engine/io/config_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::LogCapture quiet;
  engine::ConfigFile first;
  first.parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
  const std::string text = first.to_text();
  engine::ConfigFile second;
  const auto r = second.parse(text, "round trip");
  // Written text always reads back whole and the same.
  if (r.skipped_lines != 0 || second.to_text() != text) std::abort();
  return 0;
}
