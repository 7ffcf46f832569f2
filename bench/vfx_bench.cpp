// The effect engine's own costs: skill resolution over a rule-heavy data
// file, the budget's per-template questions, a template's dispatch with
// no-op drawings, and one frame of numbers and cast tags drawing.
#include <benchmark/benchmark.h>

#include <string>

#include "client/vfx/cast_tag.h"
#include "client/vfx/vfx_budget.h"
#include "client/vfx/vfx_db.h"
#include "client/vfx/vfx_fx.h"
#include "client/vfx/vfx_number.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/io/dict.h"
#include "engine/io/vfs.h"
#include "support/scoped_temp_dir.h"

namespace {

using engine::Dict;

// Builds the data file as text: templates t0 to t39, one id rule per template, and 20 routes that
// pair a category with an element. Rule 7, for instance, sends ids starting with "rule7_a" or
// "rule7_b" to t7 when the category is magic or physical.
std::string rule_heavy_data() {
  Dict d = Dict::object();
  d["elements"] = Dict{{"none", Dict::object()}, {"fire", Dict::object()}, {"ice", Dict::object()}};
  Dict templates = Dict::object();
  Dict rules = Dict::array(), routes = Dict::array();
  for (int i = 0; i < 40; ++i) {
    templates["t" + std::to_string(i)] = Dict{{"layers", Dict::array()}};
    rules.push_back(Dict{{"re", "^rule" + std::to_string(i) + "_(a|b)"}, {"template", "t" + std::to_string(i)},
                         {"when", Dict{{"category", {"magic", "physical"}}}}});
  }
  // Odd categories are routed for fire and even ones for ice: cat3 with fire goes to t3, while
  // cat3 with ice has no route here.
  for (int i = 0; i < 20; ++i)
    routes.push_back(Dict{{"category", "cat" + std::to_string(i)}, {"element", i % 2 ? "fire" : "ice"},
                          {"template", "t" + std::to_string(i)}});
  d["templates"] = templates;
  d["id_rules"] = rules;
  d["routes"] = routes;
  return d.dump();
}

void BM_VfxResolve500(benchmark::State& state) {
  engine::LogCapture quiet;
  engine::SceneTree tree;
  engine::test::ScopedTempDir tmp;
  // The file is written before vfs::init mounts the directory, so it is in place for the first
  // resolve.
  tmp.put(client::VfxDb::DATA_PATH, rule_heavy_data());
  engine::vfs::init(tmp.path());
  std::vector<Dict> metas;
  for (int i = 0; i < 500; ++i) {
    // Every third skill is aimed at an id rule and the rest at the routes. i = 42 gives "rule2_a"
    // with magic, which fits rule 2. i = 1 gives cat1 with fire, which fits a route, while i = 22
    // gives cat22, beyond the last route, so skills that match nothing are timed too.
    const bool ruled = i % 3 == 0;
    metas.push_back(Dict{{"id", ruled ? "rule" + std::to_string(i % 40) + "_a" : "skill_" + std::to_string(i)},
                         {"category", ruled ? "magic" : "cat" + std::to_string(i % 25)},
                         {"element", i % 2 ? "fire" : "ice"}});
  }
  for (const Dict& m : metas) client::VfxDb::resolve(m);  // patterns compiled once
  for (auto _ : state)
    for (const Dict& m : metas) benchmark::DoNotOptimize(client::VfxDb::resolve(m));
  state.SetItemsProcessed(state.iterations() * 500);
  engine::vfs::deinit();
}
BENCHMARK(BM_VfxResolve500);

void BM_VfxBudgetLightTemplate(benchmark::State& state) {
  engine::SceneTree tree;
  auto& s = client::VfxBudget::state();
  s.view = [](const client::VfxContext&) { return client::VfxBudget::View{{0, 0}, {1280, 720}}; };
  client::VfxContext ctx;
  ctx.prio = 0;
  ctx.origin = engine::Vector2{10, 10};
  // Built once outside the loop, so the timing covers the budget's questions and not the making of
  // Dicts.
  const Dict layers[] = {Dict{{"type", "glow"}}, Dict{{"type", "burst"}}, Dict{{"type", "ring"}},
                         Dict{{"type", "sigil"}}};
  for (auto _ : state) {
    // The state is held by reference and carries over between iterations; zeroing the count gives
    // each one the same start.
    s.window_count = 0;  // stay inside the rate
    benchmark::DoNotOptimize(client::VfxBudget::admit(ctx));
    for (const Dict& L : layers) benchmark::DoNotOptimize(client::VfxBudget::skip_layer(L, ctx));
    benchmark::DoNotOptimize(client::VfxBudget::particles(12, ctx));
  }
}
BENCHMARK(BM_VfxBudgetLightTemplate);

// Eight distinct type names are registered with empty drawings, so what remains to time is play()
// walking the layers and finding their handlers.
void BM_VfxPlayEightLayers(benchmark::State& state) {
  engine::SceneTree tree;
  auto* layer = tree.root()->add_child<engine::Node2D>("SkillVfxLayer");
  Dict list = Dict::array();
  for (int i = 0; i < 8; ++i) {
    const std::string type = "noop" + std::to_string(i);
    client::VfxFx::register_type(type, [](const Dict&, const client::VfxContext&) {});
    list.push_back(Dict{{"type", type}, {"at", "target"}, {"color", "c1"}});
  }
  const Dict tmpl{{"layers", list}};
  client::VfxContext ctx;
  ctx.layer = layer;
  for (auto _ : state) client::VfxFx::play(tmpl, ctx);
  state.SetItemsProcessed(state.iterations() * 8);
}
BENCHMARK(BM_VfxPlayEightLayers);

void BM_VfxFrame28Numbers8Tags(benchmark::State& state) {
  engine::LogCapture quiet;
  engine::vfs::init();
  engine::SceneTree tree;
  auto* scene = tree.root()->add_child<engine::Node2D>("Scene");
  std::vector<engine::CanvasItem*> items;
  // The values run from 100 to 127, so the numbers are all three digits long. i = 0, 7, 14 and 21
  // are heals and the other 24 are damage.
  for (int i = 0; i < 28; ++i)
    items.push_back(client::FloatingNumber::spawn(scene, {float(i * 10), 50}, std::to_string(100 + i),
                                                  engine::Color::white(), i % 7 ? "dmg" : "heal"));
  for (int i = 0; i < 8; ++i) {
    auto* actor = scene->add_child<engine::Node2D>("A" + std::to_string(i));
    auto* tag = scene->add_child<client::CastTag>();
    tag->setup(actor, "Bola de Fogo", client::cast_tag::DEFAULT_COLOR, 2000);
    items.push_back(tag);
  }
  // The tree is never stepped here, so the numbers and tags don't advance or run out while they
  // are timed.
  for (auto _ : state)
    for (engine::CanvasItem* c : items) {
      // Marked first so that update_draw_list() has a list to rebuild; otherwise an unchanged item
      // could keep the one it has.
      c->queue_redraw();
      c->update_draw_list();
    }
  state.SetItemsProcessed(state.iterations() * int64_t(items.size()));
  engine::vfs::deinit();
}
BENCHMARK(BM_VfxFrame28Numbers8Tags);

}  // namespace
