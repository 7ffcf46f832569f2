// The probe on a fake clock and a small tree: who gets one, the metrics
// line, the corner dump and the subtree search with every mode restored.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/debug/perf_probe.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/io/user_dir.h"
#include "engine/os/fake_platform.h"
#include "engine/ui/control.h"
#include "support/scoped_temp_dir.h"

namespace client::debug::test {
namespace {

// Costs `ms` of the fake clock each frame it processes.
struct Costly : engine::Node {
  // The clock is borrowed: it must outlive the node, which moves it on each processed frame.
  Costly(std::string name, engine::FakeClock* c, double ms) : engine::Node(std::move(name)), clock(c), cost_ms(ms) {}
  engine::FakeClock* clock;
  double cost_ms;
  // The frame's delta is ignored; only the clock moves. 4.0 ms becomes 4000 µs, so a probe that
  // times processing on this clock sees the exact sum of the nodes' costs, with no noise from the
  // real machine.
  void _process(double) override { clock->advance_usec(static_cast<uint64_t>(cost_ms * 1000)); }
};

// Keeps warnings whose text begins with the prefix. rfind with position 0 tests the start alone,
// so the words appearing later in a line do not match. Order of logging is kept, which the row
// comparison relies on.
std::vector<std::string> lines_with(const engine::LogCapture& log, std::string_view prefix) {
  std::vector<std::string> out;
  for (const auto& e : log.entries())
    if (e.level == engine::LogLevel::Warning && e.text.rfind(prefix, 0) == 0) out.push_back(e.text);
  return out;
}

// Ten steps of 0.1 s make a second, whatever the nodes cost, which is why the metrics line reads
// fps=10. The step count is truncated, so a part of a step is dropped.
void run(engine::SceneTree& tree, double seconds) {
  for (int i = 0; i < static_cast<int>(seconds * 10); ++i) tree.step(0.1);
}

TEST(PerfProbe, WantedOnlyInADevelopmentBuildWithTheMarker) {
  engine::test::ScopedTempDir dir("perf-probe");
  engine::user_dir::ScopedOverride user(dir.path());
  engine::FakePlatform platform;
  engine::ScopedPlatformOverride use(platform);
  struct Case {
    const char* what;
    bool dev, marker, wanted;
  };
  const Case cases[] = {
      {"release without the marker", false, false, false},
      {"release with the marker", false, true, false},
      {"development build without the marker", true, false, false},
      {"development build with the marker", true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platform.dev_build = c.dev;
    // The cases share one folder, so the marker written by one has to be removed for the next.
    // Without the removal the third case would still see the second's file.
    if (c.marker) dir.put("perf_probe", "");
    else engine::files::remove_file(dir.file("perf_probe"));
    EXPECT_EQ(PerfProbe::wanted(), c.wanted);
    engine::SceneTree tree;
    auto* parent = tree.get_root()->add_child<engine::Node>("World");
    auto* hud = parent->add_child<engine::Node>("MobileHud");
    // Null is the answer when no probe is wanted, so callers must test it. Otherwise the probe
    // becomes a sibling of the HUD, under the same parent, rather than its child.
    PerfProbe* probe = PerfProbe::add_beside(*hud);
    EXPECT_EQ(probe != nullptr, c.wanted);
    if (probe) {
      EXPECT_EQ(probe->get_parent(), parent);
    }
  }
}

// World: Busy (4 ms, with Kid 3 ms and Calm), Quiet (Pausable), Hud with the
// probe. Busy saves 7 ms and is heavy, so its children are measured too.
TEST(PerfProbe, SearchMeasuresEachSubtreeAndRestoresItsMode) {
  engine::FakeClock clock;
  // The override must stand before the tree runs. The tree is declared later still, so it is
  // destroyed first, while the clock its nodes point to is alive.
  engine::ClockOverride use(clock);
  engine::LogCapture log;
  engine::SceneTree tree;
  auto* world = tree.get_root()->add_child<engine::Node>("World");
  auto* busy = world->add_child(std::make_unique<Costly>("Busy", &clock, 4.0));
  auto* kid = busy->add_child(std::make_unique<Costly>("Kid", &clock, 3.0));
  auto* calm = busy->add_child<engine::Node>("Calm");
  auto* quiet = world->add_child<engine::Node>("Quiet");
  // A mode other than the default proves that the search puts back what each node had; resetting
  // everything to Inherit would fail here.
  quiet->set_process_mode(engine::ProcessMode::Pausable);
  auto* hud = world->add_child<engine::Node>("Hud");
  auto* probe = hud->add_child<PerfProbe>();
  // Fixed render numbers, with memory in bytes: 3 × 1048576 is printed as vmem_mb=3.
  probe->set_render_source([] { return PerfProbe::RenderNumbers{12, 3.0 * 1048576}; });

  // Stops one second short of the warm-up's end, when no row may have been written yet.
  run(tree, PerfProbe::WARMUP_S - 1);
  EXPECT_TRUE(lines_with(log, "PERFPROBE ROW").empty());
  run(tree, 40);

  EXPECT_EQ(lines_with(log, "PERFPROBE start").size(), 1u);
  // The base is 4 + 3 = 7 ms. Stopping Busy also stops Kid, which inherits its mode, so it saves
  // the full 7; Kid alone saves 3. World's children come first, and the heavy one's children
  // follow once that level is done. Hud, which holds the probe, gets no row.
  EXPECT_EQ(lines_with(log, "PERFPROBE ROW"),
            (std::vector<std::string>{"PERFPROBE ROW Busy base=7.0 proc_save=7.00 frame_save=0.00",
                                      "PERFPROBE ROW Quiet base=7.0 proc_save=0.00 frame_save=0.00",
                                      "PERFPROBE ROW Busy/Kid base=7.0 proc_save=3.00 frame_save=0.00",
                                      "PERFPROBE ROW Busy/Calm base=7.0 proc_save=0.00 frame_save=0.00"}));
  EXPECT_EQ(lines_with(log, "PERFPROBE DONE").size(), 1u);
  EXPECT_EQ(busy->get_process_mode(), engine::ProcessMode::Inherit);
  EXPECT_EQ(kid->get_process_mode(), engine::ProcessMode::Inherit);
  EXPECT_EQ(calm->get_process_mode(), engine::ProcessMode::Inherit);
  EXPECT_EQ(quiet->get_process_mode(), engine::ProcessMode::Pausable);

  const auto metrics = lines_with(log, "PERFPROBE fps=");
  // Asserted rather than expected, because back() on an empty list is undefined.
  ASSERT_GE(metrics.size(), 10u);  // every 5 s of the 59
  const std::string& last = metrics.back();
  // The match ends at "objects=" so that the test does not depend on how many objects exist; the
  // memory figure further along is looked for separately.
  EXPECT_EQ(last.rfind("PERFPROBE fps=10 process_ms=7.00 physics_ms=0.00 draw_calls=12 objects=", 0), 0u) << last;
  EXPECT_NE(last.find(" vmem_mb=3"), std::string::npos) << last;
}

TEST(PerfProbe, WithoutAWorldAncestorTheMetricsAndCornerStillRun) {
  engine::FakeClock clock;
  engine::ClockOverride use(clock);
  engine::LogCapture log;
  engine::SceneTree tree;
  auto* ui = tree.get_root()->add_child<engine::Control>("Ui");
  ui->set_size({1000, 600});
  struct Box {
    const char* name;
    engine::Rect2 rect;
    bool visible;
    bool listed;
  };
  // The corner point the boxes are tried against is (12, 12). Edge starts exactly there and is
  // listed, while Beside starts one pixel to its right and is not. Menu and Wide both cover the
  // point, but Wide's 200 is too large and Menu's 120 is not. Hidden covers it too and is left out
  // for being invisible.
  const Box boxes[] = {
      {"Menu", {0, 0, 120, 40}, true, true},
      {"Wide", {0, 0, 200, 40}, true, false},
      {"Hidden", {4, 4, 40, 40}, false, false},
      {"Beside", {13, 0, 40, 40}, true, false},
      {"Edge", {12, 12, 10, 10}, true, true},
  };
  for (const Box& b : boxes) {
    auto* c = ui->add_child<engine::Control>(b.name);
    c->set_position(b.rect.position);
    c->set_size(b.rect.size);
    c->set_visible(b.visible);
  }
  // Hud hangs straight from the root, so the probe finds no World above it and has nothing to
  // search.
  tree.get_root()->add_child<engine::Node>("Hud")->add_child<PerfProbe>();
  run(tree, PerfProbe::WARMUP_S + 2);

  EXPECT_EQ(lines_with(log, "PERFPROBE no World node").size(), 1u);
  EXPECT_TRUE(lines_with(log, "PERFPROBE ROW").empty());
  // The warm-up is 20 s, so the run lasts 22 s; a line every 5 s gives at least four.
  EXPECT_GE(lines_with(log, "PERFPROBE fps=").size(), 4u);
  const auto corner = lines_with(log, "PERFPROBE CORNER");
  // The list is in tree order and exactly two long: the 1000 × 600 parent covers the corner as
  // well but is not reported.
  ASSERT_EQ(corner.size(), 2u);
  EXPECT_EQ(corner[0], "PERFPROBE CORNER /root/Ui/Menu Control [P: (0, 0), S: (120, 40)]");
  EXPECT_EQ(corner[1], "PERFPROBE CORNER /root/Ui/Edge Control [P: (12, 12), S: (10, 10)]");
}

}  // namespace
}  // namespace client::debug::test
