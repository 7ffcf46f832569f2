// The monster registry: spawns on copies with the map offset, updates for
// known ids only, the stale sweep after a rejoin, targeting, click
// resolution, the searches (the target rules' over the registry's records).
#include <gtest/gtest.h>

#include "client/world/actors/monster_manager.h"
#include "client/world/ground/place_host.h"
#include "engine/core/clock.h"
#include "engine/core/deferred.h"
#include "engine/core/input_event.h"
#include "engine/physics/collision_object_2d.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"

namespace client {
namespace {

using engine::Dict;
using engine::Vector2;

// Text that fails to parse becomes an empty object, so a typo in a test's record shows up as a
// spawn without an id, which the registry ignores, and not as a parse error.
Dict json(const std::string& text) { return engine::parse_json(text).value_or(Dict::object()); }

class FixedOffset : public MapOffset {
 public:
  Vector2 at;
  Vector2 current() const override { return at; }
};

// The tree owns the manager and the tests reach it through a raw pointer. No MapOffset is
// installed here, so positions stay as spawned unless a test installs one.
class MonsterManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    manager = tree.get_root()->add_child<MonsterManager>();
    manager->target_changed.connect(manager, [this](const std::string& id) { changes.push_back(id); });
  }
  // The signal's lambda writes to changes, which is declared after tree and so destroyed before
  // it. Freeing the nodes here means none of them can still emit into a dead vector.
  void TearDown() override { tree.get_root()->free_children(); }
  // extra is spliced in as raw JSON after y, so it must start with a comma and nothing in it or in
  // id is escaped. The result comes from the registry, so it is null when the spawn was ignored.
  MonsterEntity* spawn(const std::string& id, float x, float y, const std::string& extra = "") {
    manager->_on_spawn(json(R"({"id":")" + id + R"(","x":)" + std::to_string(x) + R"(,"y":)" + std::to_string(y) +
                            extra + "}"));
    return manager->get_monster(id);
  }
  // Steps in slices of 0.05 s. t is a rounded sum, so a run can take one step more than the
  // division suggests; waits should not end exactly on a deadline.
  void run(double seconds) {
    for (double t = 0; t < seconds; t += 0.05) tree.step(0.05);
  }
  // Keeps the order of the list, so comparing against it checks the sorting as well as the
  // members. A null entry reads as "-" instead of crashing the test.
  std::vector<std::string> ids(const std::vector<MonsterEntity*>& list) const {
    std::vector<std::string> out;
    for (const MonsterEntity* m : list) out.push_back(m ? m->id : "-");
    return out;
  }

  engine::FakeClock clock{2'000'000};
  // Declared after the clock it points to and before the tree, so the override is still in place
  // while the tree is torn down.
  engine::ClockOverride guard{clock};
  engine::SceneTree tree;
  MonsterManager* manager = nullptr;
  // Each id the signal carried, in order; an empty string means the target was dropped.
  std::vector<std::string> changes;
};

TEST_F(MonsterManagerTest, SpawnsOnCopiesWithTheOffsetAndIgnoresUnknownIds) {
  FixedOffset offset;
  offset.at = {-16384, -16384};
  engine::services::Scoped<MapOffset> installed(&offset);
  const Dict record = json(R"({"id":"m1","name":"Lobo","x":100,"y":50,"state":"aggro","aggroTarget":"ana"})");
  manager->_on_spawn(record);
  MonsterEntity* m = manager->get_monster("m1");
  ASSERT_NE(m, nullptr);
  // 100 - 16384 = -16284 and 50 - 16384 = -16334.
  EXPECT_EQ(m->get_position(), Vector2(-16284, -16334));
  EXPECT_EQ(engine::get_float(record, "x"), 100) << "the caller's record is untouched";
  EXPECT_EQ(m->get_parent(), manager);

  // Three ways to have no usable id: the key missing, the key empty, and a record that is an array
  // and not an object.
  manager->_on_spawn(json(R"({"name":"Sem id"})"));
  manager->_on_spawn(json(R"({"id":"","name":"Vazio"})"));
  manager->_on_spawn(json(R"([1,2])"));
  EXPECT_EQ(manager->get_all().size(), 1u);
  manager->_on_spawn(json(R"({"id":"m1","name":"Lobo Velho","x":110,"y":50})"));
  ASSERT_EQ(manager->get_all().size(), 1u) << "a known id keeps its node";
  EXPECT_EQ(manager->get_monster("m1"), m);
  EXPECT_EQ(m->monster_name, "Lobo Velho");

  // A move adds the offset and keeps the aggro target.
  m->update_state("aggro", "ana");
  manager->_on_move("m1", 120, 60, "aggro");
  // 120 - 16384 = -16264 and 60 - 16384 = -16324. The destination is read, not the node's
  // position, so the check does not depend on how far it has walked.
  EXPECT_EQ(m->target_position(), Vector2(-16264, -16324));
  EXPECT_EQ(m->aggro_target, "ana");
  manager->_on_move("m1", 120, 60, "");
  EXPECT_EQ(m->state, "idle") << "a move without a state is idle";
  // The capital letter is deliberate input: states are compared in lower case afterwards. Unlike a
  // move, a state update replaces the aggro target.
  manager->_on_state("m1", "Attack", "bia");
  EXPECT_EQ(m->state, "attack");
  EXPECT_EQ(m->aggro_target, "bia");
  manager->_on_hp("m1", 12, 40);
  manager->_on_shield("m1", 7);
  EXPECT_EQ(m->current_hp, 12);
  EXPECT_EQ(m->shield_hp, 7);

  // The empty id matters because it is also the value of target_id() when nothing is selected: a
  // despawn of "" must not pass for the loss of the target and emit.
  for (const char* id : {"nobody", ""}) {
    SCOPED_TRACE(id);
    manager->_on_move(id, 1, 1, "idle");
    manager->_on_state(id, "dead", "");
    manager->_on_hp(id, 0, 1);
    manager->_on_shield(id, 3);
    manager->_on_despawn(id);
  }
  EXPECT_EQ(manager->get_all().size(), 1u);
  EXPECT_TRUE(changes.empty());
}

TEST_F(MonsterManagerTest, TargetingAlliesDespawnsAndTheSignal) {
  spawn("m1", 0, 0);
  MonsterEntity* pet = spawn("pet", 10, 0, R"(,"ownerUsername":"ana")");
  manager->set_target("m1");
  EXPECT_TRUE(manager->get_monster("m1")->is_targeted());
  manager->set_target("m1");
  EXPECT_EQ(changes, (std::vector<std::string>{"m1", "m1"})) << "emitted also without a change";
  // Selecting an ally does not leave the old target standing; it clears the selection, as the next
  // checks show.
  manager->set_target("pet");
  EXPECT_EQ(manager->target_id(), "") << "allies cannot be selected";
  EXPECT_FALSE(pet->is_targeted());
  EXPECT_FALSE(manager->get_monster("m1")->is_targeted()) << "the previous target lost its mark";
  manager->set_target("ghost");
  EXPECT_EQ(manager->target_id(), "ghost");
  EXPECT_EQ(manager->get_target(), std::nullopt) << "an unregistered id: no target node";
  manager->set_target("m1");
  changes.clear();
  // Taken before the despawn, because the id leaves the registry at once while the node lives
  // until the frame ends. No step runs in between, so the pointer is still good below.
  MonsterEntity* m1 = manager->get_monster("m1");
  manager->_on_despawn("m1");
  EXPECT_EQ(changes, (std::vector<std::string>{""}));
  EXPECT_EQ(manager->get_monster("m1"), nullptr);
  EXPECT_TRUE(m1->is_queued_for_deletion()) << "freed at the end of the frame";
  manager->_on_despawn("pet");
  EXPECT_EQ(changes.size(), 1u) << "no signal for a monster that was not the target";
  ASSERT_TRUE(manager->find_nearest_ally(Vector2()) == std::nullopt);
  // A monster freed some other way leaves the registry with it.
  MonsterEntity* gone = spawn("gone", 0, 0);
  // free() destroys the node immediately, so from here on it may be looked up only by id.
  gone->free();
  EXPECT_EQ(manager->get_monster("gone"), nullptr);
  EXPECT_TRUE(manager->get_all().empty());
}

TEST_F(MonsterManagerTest, StaleSweepKeepsWhatTheServerAnnouncesAgain) {
  spawn("a", 0, 0);
  spawn("b", 50, 0);
  spawn("c", 90, 0);
  manager->set_target("b");
  changes.clear();
  // The sweep only marks at first: all three are stale yet still registered. A new spawn for an id
  // takes its mark off.
  manager->_sweep_stale();
  EXPECT_EQ(manager->stale().size(), 3u);
  run(1.0);
  manager->_on_spawn(json(R"({"id":"a","x":5,"y":0})"));
  EXPECT_EQ(manager->stale().count("a"), 0u);
  // A second rejoin marks again; the first sweep to end removes what is
  // marked at that moment.
  manager->_sweep_stale();
  run(1.0);
  manager->_on_spawn(json(R"({"id":"c","x":5,"y":0})"));
  run(1.1);
  EXPECT_EQ(ids(manager->get_all()), (std::vector<std::string>{"c"}))
      << "the first sweep took a (marked again) and b; c was confirmed";
  EXPECT_EQ(changes, (std::vector<std::string>{""})) << "the target went with the sweep";
  run(2.0);
  EXPECT_EQ(ids(manager->get_all()), (std::vector<std::string>{"c"})) << "the second sweep found nothing marked";
  EXPECT_TRUE(manager->stale().empty());
}

TEST_F(MonsterManagerTest, AClickSelectsTheNearestHitCentreOnce) {
  MonsterEntity* a = spawn("a", 100, 100);
  MonsterEntity* b = spawn("b", 110, 100);
  MonsterEntity* pet = spawn("pet", 104, 100, R"(,"ownerUsername":"ana")");
  tree.step(0);
  struct Case {
    const char* name;
    std::vector<MonsterEntity*> clicked;
    Vector2 point;
    std::vector<std::string> want;
  };
  // At x 109 the centres are 9 and 1 px away, so b wins; at 105 both are 5 px away and the first
  // clicked wins. The pet lies exactly under 104 but a, 4 px off, is taken.
  const Case cases[] = {
      {"the nearer centre wins", {a, b}, {109, 100}, {"b"}},
      {"in click order on equal distance", {b, a}, {105, 100}, {"b"}},
      {"allies are passed over", {pet, a}, {104, 100}, {"a"}},
      {"allies alone change nothing", {pet}, {104, 100}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    changes.clear();
    // One press may hit several overlapping monsters, each reporting its own click. They are
    // collected and settled together in the deferred flush, hence one signal at most.
    for (MonsterEntity* m : c.clicked) manager->_on_monster_clicked(m, c.point);
    EXPECT_TRUE(changes.empty()) << "resolved after the press, not during it";
    engine::flush_deferred();
    EXPECT_EQ(changes, c.want);
    EXPECT_EQ(manager->pending_clicks(), 0u);
  }
  // A dead monster is not collected; one freed before the resolution is skipped.
  changes.clear();
  b->update_state("dead");
  manager->_on_monster_clicked(b, {110, 100});
  EXPECT_EQ(manager->pending_clicks(), 0u);
  MonsterEntity* c = spawn("c", 300, 300);
  manager->_on_monster_clicked(c, {300, 300});
  // The click is already collected when its monster goes, so the resolution has to cope with an
  // entry that no longer counts. c was not the target, so the despawn itself emits nothing either.
  manager->_on_despawn("c");
  engine::flush_deferred();
  EXPECT_TRUE(changes.empty());
  // Through the click area, as the pointer picking delivers it.
  auto press = engine::InputEvent::mouse_button(engine::MOUSE_LEFT, true, 0, 0);
  a->click_area()->input_event.emit(&press, Vector2(100, 100));
  engine::flush_deferred();
  EXPECT_EQ(changes, (std::vector<std::string>{"a"}));
}

TEST_F(MonsterManagerTest, SearchesAndTheirRadiusEdges) {
  spawn("near", 100, 0);
  spawn("edge200", 200, 0);
  spawn("mid", 0, 300);
  spawn("edge500", -500, 0);
  spawn("far", 600, 0);
  spawn("dead", 50, 0, R"(,"state":"dead")");
  spawn("pet", 30, 0, R"(,"summoned":true)");
  spawn("pet2", 0, 40, R"(,"summoned":true,"name":"Rex")");
  const Vector2 o{0, 0};
  EXPECT_EQ(manager->find_nearest_to(o)->id, "near");
  EXPECT_EQ(manager->find_nearest_to({300, 0}, 100), nullptr) << "200 and 600 are 100 and 300 away: not strictly within";
  EXPECT_EQ(manager->find_nearest_to({0, 0}, 100), nullptr) << "exactly 100 px is outside";
  // The default radius takes in 500 and leaves out 600. The list is sorted by distance: 100, 200,
  // 300, 500.
  EXPECT_EQ(ids(manager->find_nearby(o)), (std::vector<std::string>{"near", "edge200", "mid", "edge500"}))
      << "500 px exactly is inside; the dead and the allies are out";
  // Here the radius includes its edge, so near at exactly 100 stays, while find_nearest_to with
  // the same radius leaves it out. Asking for allies does not bring back the dead one at 50 px.
  EXPECT_EQ(ids(manager->find_nearby(o, 100, true)), (std::vector<std::string>{"pet", "pet2", "near"}));
  EXPECT_EQ(manager->find_nearest_ally_node(o)->id, "pet");
  EXPECT_EQ(manager->find_nearest_ally(o, 30), std::nullopt) << "strictly within";
  EXPECT_EQ(manager->get_monster_by_name("Rex")->id, "pet2");
  EXPECT_EQ(manager->get_monster_by_name("Ninguém"), nullptr);

  struct Step {
    const char* target;
    const char* next;
    const char* prev;
  };
  // The cycle is near, edge200, mid, edge500, and round again. With no target, or one outside the
  // cycle such as far, next starts at the front and prev at the back.
  const Step steps[] = {
      {"", "near", "edge500"},          {"near", "edge200", "edge500"}, {"edge500", "near", "mid"},
      {"far", "near", "edge500"},       {"pet", "near", "edge500"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.target);
    manager->set_target(s.target);
    EXPECT_EQ(manager->find_next_target(o)->id, s.next);
    EXPECT_EQ(manager->find_prev_target(o)->id, s.prev);
  }
  EXPECT_EQ(manager->find_next_target({5000, 5000}), nullptr);
  auto caster = manager->caster("mid");
  ASSERT_TRUE(caster);
  EXPECT_EQ(caster->position, Vector2(0, 300));
  EXPECT_FALSE(manager->caster("nobody"));
  manager->clear();
  EXPECT_TRUE(manager->get_all().empty());
  EXPECT_EQ(manager->target_id(), "");
}

TEST_F(MonsterManagerTest, TheRulesReadTheRegistryAsRecords) {
  spawn("a", 10, 20, R"(,"state":"aggro","aggroTarget":"ana","currentHp":7)");
  spawn("pet", 30, 0, R"(,"summoned":true)");
  spawn("dead", 40, 0, R"(,"state":"dead")");
  MonsterEntity* leaving = spawn("leaving", 5, 0);
  leaving->queue_free();  // gone some other way, still registered until the frame ends
  // Records come in spawn order and include allies, the dead and the leaving; they are flagged,
  // not dropped, and the searches do the filtering.
  const TargetSelector::List records = manager->target_records();
  ASSERT_EQ(records.size(), 4u);
  EXPECT_EQ(records[0].id, "a");
  EXPECT_EQ(records[0].position, Vector2(10, 20));
  EXPECT_EQ(records[0].aggro_target, "ana");
  EXPECT_EQ(records[0].current_hp, 7);
  EXPECT_EQ(records[0].hit_rect, manager->get_monster("a")->hit_rect_global());
  EXPECT_TRUE(records[1].ally);
  EXPECT_FALSE(records[2].alive);
  EXPECT_FALSE(records[3].alive) << "one on its way out is gone to the rules";
  // a is about 22 px away, the square root of 10² + 20².
  EXPECT_EQ(manager->find_nearest_to({0, 0}, 100)->id, "a") << "not the leaving one, 5 px away";
  // Only a living monster that is no ally can be tapped, which leaves one of the four.
  const auto taps = manager->tap_candidates();
  ASSERT_EQ(taps.size(), 1u);
  EXPECT_EQ(taps[0].first, "a");
  EXPECT_EQ(taps[0].second, Vector2(10, 20));
}

}  // namespace
}  // namespace client
