#include <benchmark/benchmark.h>

#include <string>

#include "client/social/chat_emoji.h"
#include "engine/core/scene_tree.h"
#include "engine/io/vfs.h"
#include "tests/support/scoped_temp_dir.h"
#include "tests/support/world_writer.h"

namespace {

// A long chat line through the emoji scanner with the shipped table: the
// cost grows with the text, once per line shown.
void BM_ChatEmojiToBbcode(benchmark::State& state) {
  engine::test::ScopedTempDir dir("quintarra-bench-emoji");
  engine::test::write_demo_emoji(engine::test::WorldWriter(dir.path()));
  engine::vfs::init(dir.path());
  engine::SceneTree tree;
  std::string line;
  for (int i = 0; i < state.range(0); ++i) line += i % 8 == 0 ? ":feliz: " : i % 8 == 4 ? "<3 " : "palavra ";
  const std::string escaped = client::chat_emoji::escape(line);
  for (auto _ : state) {
    std::string out = client::chat_emoji::to_bbcode(escaped);
    benchmark::DoNotOptimize(out);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(escaped.size()));
  engine::vfs::deinit();
}
BENCHMARK(BM_ChatEmojiToBbcode)->Arg(16)->Arg(256);

}  // namespace
