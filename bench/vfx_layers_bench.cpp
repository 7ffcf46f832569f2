// The effect layers' costs: a hundred projectiles in flight (their update,
// ribbons and trails, then the frame's draw lists), building one template of
// each family, and a screenful of live shape quads animating.
#include <benchmark/benchmark.h>

#include <string>

#include "client/vfx/layers/all_layers.h"
#include "client/vfx/vfx_db.h"
#include "client/vfx/vfx_fx.h"
#include "client/vfx/vfx_proj_fx.h"
#include "client/vfx/vfx_projectile.h"
#include "engine/core/deferred.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/io/dict.h"
#include "engine/io/vfs.h"
#include "engine/render/batch_builder.h"
#include "engine/render/canvas_gatherer.h"
#include "engine/render/texture_cache.h"

namespace {

using engine::Dict;
using engine::Vector2;

// The stage shared by the benchmarks below: a scene with one effect layer, and the gatherer, frame
// and builder that are reused from frame to frame. The log capture is declared first and so
// destroyed last, which keeps it active through the rest of the teardown.
struct FxWorld {
  engine::LogCapture quiet;
  engine::SceneTree tree;
  engine::Node2D* scene = nullptr;
  engine::Node2D* fx = nullptr;
  engine::CanvasGatherer gatherer;
  engine::CanvasFrame frame;
  engine::BatchBuilder builder;
  FxWorld() {
    engine::vfs::init();
    // Textures are read through the vfs, so the vfs is set up before this and shut down after the
    // reader is removed.
    engine::texture_cache().set_file_reader([](std::string_view p) { return engine::vfs::read(std::string(p)); });
    client::vfx_layers::register_all();
    client::vfx_proj_fx::set_quality(2);
    scene = tree.get_root()->add_child<engine::Node2D>("Scene");
    fx = scene->add_child<engine::Node2D>("SkillVfxLayer");
    builder.set_cull_size({1280, 720});
  }
  ~FxWorld() {
    // Nodes go first, while the tree and the vfs still exist; then the deferred calls still queued
    // are dropped, so none can run later against a freed node.
    tree.get_root()->free_children();
    engine::clear_deferred();
    engine::texture_cache().set_file_reader({});
    engine::vfs::deinit();
  }
  client::VfxContext ctx(Vector2 from, Vector2 to) {
    client::VfxContext c;
    c.layer = fx;
    c.caster_pos = from;
    c.target_pos = to;
    c.c = client::VfxDb::element_colors_record("fire");
    c.vars = Dict{{"arrow", "fire"}, {"proj", "cp_fireball"}, {"status", "levelup_burst"}, {"impact", "ss_burst"},
                  {"itint", "c1"},   {"iscale", 1.3},        {"iadd", true}};
    return c;
  }
  void draw() {
    gatherer.gather(tree.get_root(), frame, engine::Transform2D(), engine::Transform2D(), engine::Color::white(),
                    {1280, 720});
    builder.build(frame);
    benchmark::DoNotOptimize(builder.vertices().data());
  }
};

// Counts direct children that are projectiles. Other nodes an effect may leave on the layer don't
// count towards the hundred.
int projectiles(engine::Node* n) {
  int k = 0;
  for (engine::Node* c : n->get_children()) k += dynamic_cast<client::VfxProjectile*>(c) != nullptr;
  return k;
}

// Half plain orbs with ribbons, half arrow sheets with textured trails; the
// ones that land are replaced, so about a hundred fly every frame.
void BM_Vfx100Projectiles(benchmark::State& state) {
  FxWorld w;
  auto refill = [&] {
    // Starts from the number still flying, so 97 left means i = 97, 98 and 99 are added: an arrow,
    // an orb and an arrow. Kind and height follow that index, not the projectile that landed.
    for (int i = projectiles(w.fx); i < 100; ++i) {
      // Fifty rows 13 apart, from y = 20 to y = 657, which stay within the 720-high cull area.
      const float y = float(20 + (i % 50) * 13);
      auto* p = w.fx->add_child<client::VfxProjectile>();
      const Dict L = i % 2 ? Dict{{"shape", "arrow_tex"}, {"legacy_speed", true}, {"speed", 300}}
                           : Dict{{"shape", "orb"}, {"legacy_speed", true}, {"speed", 300}};
      p->setup(L, w.ctx({20, y}, {1200, y}), {20, y}, {1200, y}, 0);
    }
  };
  refill();
  for (auto _ : state) {
    w.tree.step(1 / 60.0);
    w.draw();
    // Replacing landed projectiles is kept out of the timing, which covers the step and the draw.
    state.PauseTiming();
    refill();
    state.ResumeTiming();
  }
  state.counters["draw_calls"] = double(w.builder.stats().draw_calls);
}
BENCHMARK(BM_Vfx100Projectiles);

// Building one template of each family (data as shipped), then freeing it.
void BM_VfxPlayOnePerFamily(benchmark::State& state) {
  FxWorld w;
  const Dict templates = engine::dict_ref(client::VfxDb::data(), "templates");
  const client::VfxContext c = w.ctx({300, 300}, {420, 310});
  for (auto _ : state) {
    for (const auto& [name, tmpl] : templates.items()) client::VfxFx::play(tmpl, c);
    state.PauseTiming();
    // Without this the layer would keep the effects of earlier iterations and grow for as long as
    // the benchmark runs.
    w.fx->free_children();
    engine::clear_deferred();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * int64_t(templates.size()));
}
BENCHMARK(BM_VfxPlayOnePerFamily);

// 200 long-lived shape quads animating: their tweens, then the draw lists.
void BM_Vfx200ShapeQuads(benchmark::State& state) {
  FxWorld w;
  const char* types[] = {"ring", "glow", "arc", "shock", "pillar", "rays", "cuts", "halo"};
  for (int i = 0; i < 200; ++i) {
    // Twenty columns by ten rows, from (40, 40) to (1180, 616), so the centres lie inside the cull
    // area. i = 47 is column 7, row 2, at (460, 168).
    const Vector2 at{float(40 + (i % 20) * 60), float(40 + (i / 20) * 64)};
    // The eight types come round 25 times each, and the huge duration keeps the quads animating
    // through the whole run.
    client::VfxFx::spawn(Dict{{"type", types[i % 8]}, {"dur", 1e6}}, w.ctx(at - Vector2{30, 0}, at));
  }
  for (auto _ : state) {
    w.tree.step(1 / 60.0);
    w.draw();
  }
  state.counters["draw_calls"] = double(w.builder.stats().draw_calls);
}
BENCHMARK(BM_Vfx200ShapeQuads);

}  // namespace
