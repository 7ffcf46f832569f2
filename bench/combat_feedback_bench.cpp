// The combat-feedback hub's handling in a crowded fight, headless: 40 other
// players casting (10 casts a second in all), 300 monsters taking 30
// damage-over-time ticks and 50 damage events a second. One iteration is
// one 60 Hz frame: the events due in it, then the tree's step. The counters
// report the tags refused and the ticks merged or culled per frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "client/combat/combat_actors.h"
#include "client/combat/impact/combat_recipes_fx.h"
#include "client/combat/skill_feedback.h"
#include "client/hud/hud_manager.h"
#include "client/net/net_dispatch.h"
#include "client/player/player.h"
#include "client/vfx/cast_tag.h"
#include "client/vfx/vfx_budget.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "engine/io/vfs.h"

namespace {

using engine::Dict;
using engine::Vector2;

// One node type plays both roles: monsters are looked up by id, other players by user.
struct Actor : engine::Node2D {
  explicit Actor(std::string name) : engine::Node2D(std::move(name)) {}
  std::string id, display, user;
  bool monster = true;
};

// The world's managers as the hub sees them, indexed like the real ones.
class CrowdActors : public engine::Node, public client::CombatActors {
 public:
  CrowdActors() : engine::Node(NODE_NAME) {}
  // Plain pointers that own nothing: the actors are children of the scene, so these maps and the
  // list are good only until the tree's children are freed.
  std::unordered_map<std::string, Actor*> by_id, by_user;
  std::vector<Actor*> monsters;
  engine::Node2D* monster(const std::string& id) const override {
    auto it = by_id.find(id);
    return it == by_id.end() ? nullptr : it->second;
  }
  engine::Node2D* monster_by_name(const std::string&) const override { return nullptr; }
  engine::Node2D* selected_monster() const override { return nullptr; }
  void each_monster(const MonsterVisit& visit) const override {
    for (Actor* m : monsters) visit(m, m->id, false);
  }
  bool monster_dead(const engine::Node*) const override { return false; }
  // The cast is unchecked, so the node passed must be an Actor; the lookups above hand out nothing
  // else.
  std::string monster_name(const engine::Node* n) const override { return static_cast<const Actor*>(n)->display; }
  std::string monster_rank(const engine::Node*) const override { return "normal"; }
  std::string monster_aggro_target(const engine::Node*) const override { return ""; }
  engine::Node2D* monster_sprite(const engine::Node*) const override { return nullptr; }
  engine::Node2D* remote_by_user(const std::string& user) const override {
    auto it = by_user.find(user);
    return it == by_user.end() ? nullptr : it->second;
  }
  engine::Node2D* remote_by_char(const std::string&) const override { return nullptr; }
  std::string remote_class(const engine::Node*) const override { return "mage"; }
  bool remote_anim(engine::Node*, const std::string&, const std::string&) const override { return true; }
};

void BM_CombatFeedbackCrowdFrame(benchmark::State& state) {
  engine::LogCapture quiet;
  engine::FakeClock clock{100'000'000};
  engine::ClockOverride clock_guard{clock};
  engine::vfs::init("");
  client::CombatRecipesFx recipes;
  // Declared before the tree, so it is destroyed after it: the recipes stay registered for as long
  // as the tree exists.
  engine::services::Scoped<client::CombatRecipes> recipes_guard(&recipes);
  engine::SceneTree tree;
  auto* hud = engine::services::add(tree, std::make_unique<client::HUDManager>());
  // No event below carries this name (casters are P0 to P39, the attacker is P1), so the load is
  // other players' doing.
  hud->player_name = "Aria";
  auto* fb = engine::services::add(tree, std::make_unique<client::SkillFeedback>());
  tree.change_scene_to_node(std::make_unique<engine::Node2D>("World"));
  // A step of no length between the scene change and the read of current_scene(), so no time
  // passes before the crowd is set up.
  tree.step(0.0);
  engine::Node* scene = tree.current_scene();
  auto* hero = scene->add_child<client::Player>();
  hero->set_position({2000, 2000});
  auto* actors = scene->add_child<CrowdActors>();
  // The budget's state outlives this function and keeps the callback, which is why it captures
  // nothing. The view is fixed at the hero's own position.
  client::VfxBudget::state().view = [](const client::VfxContext&) {
    return std::optional<client::VfxBudget::View>(client::VfxBudget::View{{2000, 2000}, {1280, 720}});
  };
  // A grid of 20 columns and 15 rows, x 1000 to 2900 and y 1000 to 2960: m47 is column 7, row 2,
  // at (1700, 1280). All share one display name, so only the id tells them apart.
  for (int i = 0; i < 300; ++i) {
    auto* m = scene->add_child<Actor>("m" + std::to_string(i));
    m->id = m->get_name();
    m->display = "Lobo";
    m->set_position({float(1000 + (i % 20) * 100), float(1000 + (i / 20) * 140)});
    actors->by_id[m->id] = m;
    actors->monsters.push_back(m);
  }
  // Eight columns by five rows, x 1500 to 2410 and y 1700 to 2180, which puts the casters around
  // the hero.
  for (int i = 0; i < 40; ++i) {
    auto* p = scene->add_child<Actor>("p" + std::to_string(i));
    p->monster = false;
    p->user = "u" + std::to_string(i);
    p->set_position({float(1500 + (i % 8) * 130), float(1700 + (i / 8) * 120)});
    actors->by_user[p->user] = p;
  }
  Dict list = Dict::array({Dict{{"id", "firebolt"}, {"name", "Dardo"}, {"category", "magic"}, {"element", "fire"}}});
  fb->_on_skill_list(list);
  // Events owed but not yet sent. Each frame adds a fraction and the loops below spend whole
  // units, so the remainder carries over: ticks gain 0.5 and fire every second frame, casts gain a
  // sixth and fire about every sixth.
  double casts = 0, ticks = 0, hits = 0;
  int frame = 0;
  int64_t shown_tags = 0;
  // The stats live in shared state and keep growing across runs, so the starting values are taken
  // here and subtracted at the end.
  const int merged0 = client::VfxBudget::state().stats.dot_merged;
  const int culled0 = client::VfxBudget::state().stats.culled;
  for (auto _ : state) {
    casts += 10.0 / 60;
    ticks += 30.0 / 60;
    hits += 50.0 / 60;
    for (; casts >= 1; casts -= 1) {
      // Caster and target follow from the frame number, so runs repeat exactly: frame 60 has u20
      // cast at m120 (420 % 300). As 7 shares no factor with 300, no two frames within 300 pick
      // the same target.
      const int c = frame % 40;
      Dict rec{{"skillId", "firebolt"}, {"casterId", "u" + std::to_string(c)},
               {"casterName", "P" + std::to_string(c)}, {"targetId", "m" + std::to_string((frame * 7) % 300)},
               {"damage", 12}};
      fb->handle_cast(rec, false);
      // Every index from 0 to 39 was registered above, so the lookup finds an actor and never
      // inserts a null one.
      fb->show_cast(actors->by_user["u" + std::to_string(c)], "Dardo", {1, 1, 1}, 600, "remote");
      ++shown_tags;
    }
    for (; ticks >= 1; ticks -= 1)
      fb->_on_dot_tick(Dict{{"amount", 4}, {"monsterId", "m" + std::to_string((frame * 13) % 300)}});
    for (; hits >= 1; hits -= 1) {
      client::Damage d;
      d.target = "Lobo";
      d.targetId = "m" + std::to_string((frame * 17) % 300);
      d.attacker = "P1";
      d.amount = 9;
      fb->_on_damage(d);
    }
    // The fake clock moves by the same sixtieth of a second as the step, and before it, so code
    // reading either one sees the same pace.
    clock.advance_usec(16'667);
    tree.step(1.0 / 60);
    ++frame;
  }
  state.counters["tags_refused_per_frame"] =
      benchmark::Counter(double(shown_tags - fb->live_tags()) / std::max(frame, 1));
  // This and the next counter are totals for the run, so they grow with the number of iterations.
  state.counters["ticks_merged"] = client::VfxBudget::state().stats.dot_merged - merged0;
  state.counters["ticks_culled"] = client::VfxBudget::state().stats.culled - culled0;
  // The nodes are freed by hand because the tree itself is destroyed only at the end of the
  // function, after the file system has been shut down.
  tree.get_root()->free_children();
  engine::vfs::deinit();
}
BENCHMARK(BM_CombatFeedbackCrowdFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
