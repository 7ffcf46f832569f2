/*
 * Times formatting a short string from text and integer arguments, and counting the code points of
 * a UTF-8 text.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/format.h"
#include "engine/core/utf8.h"

namespace {

void BM_FormatMixed(benchmark::State& state) {
  const std::string name = "Aventureira";
  int n = 0;
  for (auto _ : state) {
    std::string s = engine::format("%s tem %d de %d", {name, n, 50});
    benchmark::DoNotOptimize(s);
    n = (n + 1) % 50;
  }
}
BENCHMARK(BM_FormatMixed);

void BM_Utf8Length200(benchmark::State& state) {
  // 200 code points, mixed 1-, 2-, 3- and 4-byte characters.
  std::string text;
  // One round is 1 + 2 + 3 + 4 = 10 bytes, so the text is 500 bytes for its 200 code points.
  for (int i = 0; i < 50; ++i) text += "aç日😀";
  for (auto _ : state) {
    size_t len = engine::utf8_length(text);
    benchmark::DoNotOptimize(len);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_Utf8Length200);

}  // namespace
