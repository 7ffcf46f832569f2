// The audio manager's sounds: footsteps by surface, events at their levels,
// the spacing of others' skills, the craft level-up, and aura loops.
#include "client/audio/audio_manager.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "support/audio_world.h"
#include "client/audio/audio_tables.h"
#include "engine/audio/audio_effect.h"
#include "engine/core/node.h"
#include "engine/render/node_2d.h"

namespace client {
namespace {

using audio_test::AudioWorld;
using engine::Dict;
using engine::Vector2;

// Gives the same biome and terrain at every position, so a test sets the fields and need not care
// which cell is asked for. Nothing here emits the signal or changes the current biome, so a change
// of area does not mix into the results.
class FakeWorld final : public audio::SoundWorld {
 public:
  int biome_at(Vector2) const override { return biome; }
  int terrain_at(Vector2) const override { return terrain; }
  int current_biome() const override { return current; }
  engine::Signal<int>* biome_changed() override { return &changed; }
  bool alive() const override { return true; }
  int biome = 0, terrain = 0, current = -1;
  engine::Signal<int> changed;
};

// Each expected string is a sound name and its level in tenths of a decibel: a plain step is -90,
// or -9 dB, and a running one 3 dB louder is -60.
TEST(AudioManagerSounds, FootstepsFindTheirSurface) {
  struct Case {
    const char* name;
    const char* context;
    int world_biome, world_terrain;  // -2: no world bound
    Dict step;
    std::string expect;
  };
  const std::vector<Case> cases = {
      {"indoors, wood", "interior", -2, 0, Dict::object(), "sfx/step/wood -90"},
      {"in a cave, stone", "cave", -2, 0, Dict::object(), "sfx/step/stone -90"},
      {"a cliff cell under the position", "", 0, 5, {{"pos", {10, 10}}}, "sfx/step/stone -90"},
      {"land in the winter biome", "", 2, 0, {{"pos", {10, 10}}}, "sfx/step/snow -90"},
      {"a given surface wins over the context", "cave", -2, 0, {{"surface", "sand"}}, "sfx/step/sand -90"},
      {"running is 3 dB louder", "", -2, 0, {{"running", true}}, "sfx/step/marsh -60"},
      {"the caller's biome wins over the loader's", "", 2, 0, {{"pos", {1, 1}}, {"biome", 6}}, "sfx/step/sand -90"},
      {"no world: the area biome", "", -2, 0, {{"pos", {1, 1}}}, "sfx/step/marsh -90"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AudioWorld w({"sfx/step/wood", "sfx/step/stone", "sfx/step/snow", "sfx/step/sand", "sfx/step/grass",
                  "sfx/step/marsh", "sfx/world/door"});
    // The area biome is the last resort. The rows that expect marsh have no world bound and give
    // neither a surface, a context nor a biome of their own.
    w.manager->set_biome(5);
    auto world = std::make_shared<FakeWorld>();
    // The cliff row binds a world with biome 0 and terrain 5, the winter row one with biome 2 and
    // terrain 0, so each shows which of the two values decided the surface.
    if (c.world_biome != -2) {
      world->biome = c.world_biome;
      world->terrain = c.world_terrain;
      w.manager->bind_world(world);
    }
    w.manager->set_context(c.context);
    // Drops what the binding and the change of context may have reported, so that only the step is
    // compared.
    w.reports.clear();
    w.manager->event("step", c.step);
    EXPECT_EQ(w.started(), std::vector<std::string>{c.expect});
  }
}

// The lists are compared in order and with levels in tenths of a decibel. A critical axe hit is
// metal at -2 dB, flesh at -5 dB and the crit at +1 dB, so reordering the plays inside an event
// breaks its row.
TEST(AudioManagerSounds, EventsPlayTheirSoundsAtTheirLevels) {
  struct Case {
    const char* name;
    Dict data;
    std::vector<std::string> expect;
  };
  const std::vector<Case> cases = {
      {"swing", Dict::object(), {"sfx/combat/swing -30"}},
      {"swing", {{"weapon", "staff"}}, {"sfx/spell/arcane -70"}},
      {"swing", {{"weapon", "mace"}}, {"sfx/combat/swing_heavy -30"}},
      {"hit", {{"weapon", "axe"}, {"crit", true}}, {"sfx/combat/hit_metal -20", "sfx/combat/hit_flesh -50", "sfx/combat/crit 10"}},
      {"hit", {{"weapon", "club"}}, {"sfx/combat/hit_flesh -20"}},  // the second hit_flesh falls in its cooldown
      {"hit", {{"blocked", true}}, {"sfx/combat/block 0"}},
      {"miss", Dict::object(), {"sfx/combat/swing -100"}},
      {"spell", {{"element", "frost"}, {"kind", "impact"}, {"own", false}},
       {"sfx/spell/ice -70", "sfx/combat/hit_flesh -100"}},
      {"spell", {{"element", "fire"}, {"kind", "impact"}}, {"sfx/spell/fire -30", "sfx/combat/hit_flesh -60", "sfx/spell/explosion -60"}},
      {"spell", {{"element", "holy"}, {"kind", "heal"}}, {"sfx/spell/heal -20"}},
      {"skill", Dict::object(), {"sfx/spell/arcane 0"}},
      {"skill", {{"family", "fire_nova"}, {"element", "fire"}}, {"sfx/skill/fire_nova -40", "sfx/spell/fire -40"}},
      {"skill", {{"family", "poison_cloud"}, {"own", false}}, {"sfx/skill/poison_cloud -140"}},
      {"gather", {{"craft", "mining"}, {"kind", "perfect"}}, {"sfx/world/gather_hit_ore -40", "sfx/world/gather_perfect -60"}},
      {"gather", {{"craft", "herbalism"}, {"kind", "depleted"}}, {"sfx/world/gather_depleted_herb -80"}},
      {"gather", {{"craft", "fishing"}}, {"sfx/world/gather_hit_fish -70"}},
      {"gather", {{"craft", "cooking"}}, {}},
      {"aura", {{"style", "fire"}}, {"sfx/aura/in_fire -90"}},
      {"aura", {{"style", "gold"}, {"phase", "equip"}}, {"sfx/aura/equip_gold -160"}},
      {"aura", {{"style", "red"}, {"phase", "equip"}, {"own", false}}, {}},
      {"hurt", Dict::object(), {"sfx/combat/hurt -20"}},
      {"death", {{"monster", true}}, {"sfx/combat/monster_die -20"}},
      {"death", Dict::object(), {"sfx/combat/death 0"}},
      {"level_up", Dict::object(), {"sfx/ui/levelup 0"}},
      {"potion", Dict::object(), {"sfx/ui/potion -40"}},
      {"coin", Dict::object(), {"sfx/ui/coin -40"}},
      {"quest", Dict::object(), {"sfx/ui/quest -20"}},
      {"chest", Dict::object(), {"sfx/world/chest 0"}},
      {"door", Dict::object(), {"sfx/world/door -30"}},
      {"mine", Dict::object(), {"sfx/world/mine -20"}},
      {"chop", Dict::object(), {"sfx/world/chop -20"}},
      {"fish", Dict::object(), {"sfx/world/splash -30"}},
      {"anvil", Dict::object(), {"sfx/world/anvil -60"}},
      {"bell", Dict::object(), {"sfx/world/bell -90"}},
      {"growl", Dict::object(), {"sfx/combat/monster_growl -20"}},
      {"thunder", Dict::object(), {"sfx/world/thunder -60"}},
      {"ui", Dict::object(), {"sfx/ui/click -40"}},
      {"ui", {{"name", "error"}}, {"sfx/ui/error -40"}},
      {"dance", Dict::object(), {}},
  };
  std::vector<std::string> all;
  // Each name the tables know gets a file, so a sound that fails to start was not asked for or was
  // held back by the gate, and is not simply missing.
  for (auto n : audio::all_sound_names()) all.emplace_back(n);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + c.data.dump());
    // A fresh world for each row: cooldowns left by one event would otherwise silence the next, as
    // many rows share sounds such as the swing and the flesh hit.
    AudioWorld w(all);
    w.manager->event(c.name, c.data);
    EXPECT_EQ(w.started(), c.expect);
    // Silence alone is not enough here. An unknown event, a craft without sounds or another
    // player's aura being put on must stop before any attempt, so not even a refusal may be
    // reported.
    if (c.expect.empty()) EXPECT_TRUE(w.reports.empty());
  }
}

// The spacing is shared by all families of other players: fire_nova starts at 0 ms, holy_lance is
// held back at 100 ms and starts at 200 ms, so the limit itself already lets it through.
TEST(AudioManagerSounds, OtherPlayersSkillFamiliesAreSpacedButOursAreNot) {
  AudioWorld w({"sfx/skill/fire_nova", "sfx/skill/holy_lance"});
  const Dict foreign = {{"family", "fire_nova"}, {"own", false}};
  const Dict foreign2 = {{"family", "holy_lance"}, {"own", false}};
  w.manager->event("skill", foreign);
  w.clock.advance_msec(100);
  w.manager->event("skill", foreign2);  // another family, still within 200 ms of the first
  // Another player's family sounds at -9 dB, while the same one of ours further down sounds at -4
  // dB.
  EXPECT_EQ(w.started(), std::vector<std::string>{"sfx/skill/fire_nova -90"});
  w.clock.advance_msec(100);
  w.manager->event("skill", foreign2);
  EXPECT_EQ(w.started().size(), 2u);
  // Ours: only each family's own cooldown.
  w.reports.clear();
  // Long enough for both families' own cooldowns: fire_nova last started 500 ms ago and holy_lance
  // 300 ms ago.
  w.clock.advance_msec(300);
  w.manager->event("skill", {{"family", "fire_nova"}});
  // Only 10 ms between two families of ours, far inside the 200 ms that would hold back another
  // player's.
  w.clock.advance_msec(10);
  w.manager->event("skill", {{"family", "holy_lance"}});
  EXPECT_EQ(w.started(), (std::vector<std::string>{"sfx/skill/fire_nova -40", "sfx/skill/holy_lance -40"}));
}

TEST(AudioManagerSounds, CraftLevelUpWaitsForTheOwnLevelUpAndPlaysOnce) {
  AudioWorld w({"sfx/ui/levelup", "sfx/ui/craft_levelup", "sfx/ui/craft_levelup_mining"});
  w.manager->level_up();
  w.advance(0.5);
  // Asked for 0.5 s after the level-up, so it has to be kept for later and neither played over it
  // nor dropped.
  w.manager->craft_level_up("mining");
  EXPECT_EQ(w.started().size(), 1u);  // the level-up only
  // This is 1.6 s after the level-up, still too early. The step of 0.2 s below reaches 1.8 s, so
  // the wait ends somewhere between the two.
  w.advance(1.1);
  EXPECT_EQ(w.started().size(), 1u);
  w.advance(0.2);
  // Two sounds come out of the one request: the jingle shared by the crafts at -10 dB and the
  // craft's own, 2 dB below it.
  EXPECT_EQ(w.started(), (std::vector<std::string>{"sfx/ui/levelup 0", "sfx/ui/craft_levelup -100",
                                                   "sfx/ui/craft_levelup_mining -120"}));
  // A second one within 2 s: the jingle's cooldown keeps it to one.
  w.advance(1.0);
  w.manager->craft_level_up("ore");
  // The count stays at three, so the refused request started neither the shared jingle nor a sound
  // of its own.
  EXPECT_EQ(w.started().size(), 3u);
  EXPECT_EQ(engine::get_str(w.reports.back(), "result"), "cooldown");
}

TEST(AudioManagerSounds, AfterDepletedIsQuieterForAWhile) {
  AudioWorld w({"sfx/world/gather_depleted_ore"});
  EXPECT_EQ(w.manager->after_depleted("mining"), 0.0f);
  // The event says ore and the questions below say mining: both words must lead to the same craft,
  // or the lowering would not be found.
  w.manager->gather("ore", "depleted");
  w.clock.advance_msec(300);
  // 300 ms after the depleted sound the craft is lowered by 3 dB; at 500 ms it is back to 0. The
  // tree craft is not touched, since the time is kept for each craft apart.
  EXPECT_EQ(w.manager->after_depleted("mining"), -3.0f);
  EXPECT_EQ(w.manager->after_depleted("tree"), 0.0f);
  w.clock.advance_msec(200);
  EXPECT_EQ(w.manager->after_depleted("mining"), 0.0f);
}

// One loop to a host and two in all. A host that already has a loop is refused another, even in a
// different style.
TEST(AudioManagerLoops, AuraLoopsAreCappedPerHostAndInAll) {
  AudioWorld w({"sfx/aura/loop_fire", "sfx/aura/loop_holy", "sfx/aura/loop_wind"});
  auto* root = w.tree.get_root();
  auto* a = root->add_child<engine::Node2D>("A");
  auto* b = root->add_child<engine::Node2D>("B");
  auto* c = root->add_child<engine::Node2D>("C");
  struct Case {
    const char* name;
    engine::Node* host;
    const char* style;
    bool started;
  };
  const std::vector<Case> cases = {
      {"a first loop", a, "fire", true},
      {"a second on the same host", a, "holy", false},
      {"gold is no loop style", b, "gold", false},
      {"a style with no file", b, "water", false},
      {"a second host", b, "holy", true},
      {"a third loop", c, "wind", false},
  };
  // The rows build on one another, so their order matters. The two refusals on B must take no
  // place, or the holy loop after them could not start, and the third host fails only because A
  // and B hold both places.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    EXPECT_EQ(w.manager->aura_loop_start(k.style, k.host), k.started);
  }
  EXPECT_EQ(w.manager->loop_count(), 2);
  // A host that leaves frees its place.
  a->queue_free();
  // A queued node is freed only when the tree next runs, so one frame has to pass before A's place
  // is free.
  w.advance(1.0 / 60);
  // The same style on the same host was refused in the last row, so the place that A left is what
  // lets it start.
  EXPECT_TRUE(w.manager->aura_loop_start("wind", c));
  w.manager->aura_loop_stop(c);
  // Stopping C's loop leaves B's running.
  EXPECT_EQ(w.manager->loop_count(), 1);
}

}  // namespace
}  // namespace client
