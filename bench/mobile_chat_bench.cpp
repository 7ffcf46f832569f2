// The touch chat's log: the whole of 200 lines with emoji, links, heads and
// staff tags rendered as one rich text (what a tab change or the filters
// closing costs), and one line added to a full log and the log rendered
// again (what each new line costs). Both must stay well under a frame.
#include <benchmark/benchmark.h>

#include <string>

#include "client/ui/mobile/screens/social/chat/chat_screen_model.h"
#include "engine/core/scene_tree.h"
#include "engine/io/dict.h"
#include "engine/io/vfs.h"
#include "tests/support/scoped_temp_dir.h"
#include "tests/support/world_writer.h"

namespace {

using engine::Dict;

Dict line(int i) {
  static const char* CH[] = {"all", "party", "local", "guild", "pm", "system"};
  const char* ch = CH[i % 6];
  const bool system = std::string(ch) == "system";
  return {{"ch", ch},
          {"who", system ? "" : "Jogador " + std::to_string(i % 17)},
          {"user", system ? "" : "user" + std::to_string(i % 17)},
          {"text", "mensagem número " + std::to_string(i) + (i % 3 ? " :feliz: <3" : " [b]sem[/b] markup")},
          {"time", "12:34"}};
}

void render(benchmark::State& state, bool add_one) {
  engine::test::ScopedTempDir dir("quintarra-bench-mobile-chat");
  engine::test::write_demo_emoji(engine::test::WorldWriter(dir.path()));
  engine::vfs::init(dir.path());
  engine::SceneTree tree;
  client::ChatScreenModel model([](std::string_view ch) { return ch != "battle"; });
  for (int i = 0; i < 200; ++i) model.add(line(i));
  const auto staff = [](const std::string& u) { return u == "user3" ? 2 : 0; };
  const auto custom = [](std::string_view) { return std::string(); };
  int next = 200;
  for (auto _ : state) {
    if (add_one) model.add(line(next++));
    std::string out = model.render(staff, custom);
    benchmark::DoNotOptimize(out);
  }
  engine::vfs::deinit();
}

void BM_MobileChatRender200(benchmark::State& state) { render(state, false); }
BENCHMARK(BM_MobileChatRender200)->Unit(benchmark::kMicrosecond);

void BM_MobileChatAddToFullLog(benchmark::State& state) { render(state, true); }
BENCHMARK(BM_MobileChatAddToFullLog)->Unit(benchmark::kMicrosecond);

}  // namespace
