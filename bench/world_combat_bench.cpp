// What the world's auto-attack loop costs per frame: the step WorldCombat
// runs every frame, with the attack held and a target in reach (a request
// every 0.6 s), held with the target out of reach (the hero walking up), and
// not held. Counter: heap allocations per frame (operator new calls made by
// the loop; the loop itself must make none).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "client/hud/hud_manager.h"
#include "client/player/player.h"
#include "client/session/game_session.h"
#include "client/world/world_combat.h"
#include "engine/core/deferred.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/render/node_2d.h"

namespace {

// Constant-initialised, so it is ready for allocations made by other static initialisers before
// main.
std::atomic<uint64_t> g_news{0};

}  // namespace

// Counts every allocation of the bench program; one relaxed increment. Every
// plain form is replaced, array and nothrow ones too, so no block is freed by
// an allocator other than the one that made it (the sanitizer build checks).
namespace {

// Asks for at least one byte: malloc(0) may return null, which the callers would take for a failed
// allocation, while operator new must give a non-null pointer for size zero. A failed attempt is
// counted too.
void* counted_alloc(std::size_t n) noexcept {
  g_news.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(n ? n : 1);
}

void* counted_alloc_or_throw(std::size_t n) {
  if (void* p = counted_alloc(n)) return p;
  throw std::bad_alloc();
}

}  // namespace

// The forms taking std::align_val_t are not replaced here, so allocations of over-aligned types
// don't show in the count.
void* operator new(std::size_t n) { return counted_alloc_or_throw(n); }
void* operator new[](std::size_t n) { return counted_alloc_or_throw(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return counted_alloc(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return counted_alloc(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
// The sized forms ignore the size, since free() needs only the pointer.
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
// The language calls the nothrow deletes when a constructor throws inside a nothrow new
// expression, so they must match the malloc above as well.
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace {

using namespace client;

class OneTarget : public CombatMonsters {
 public:
  // At 34 characters the id doesn't fit the small-string buffer of the common standard libraries,
  // so a copy of it made in the loop would allocate and show in allocs_per_frame.
  std::string id = "monster_with_a_long_server_id_0042";
  engine::Vector2 pos{40, 0};
  const MonsterEntity* target_entity() const override { return nullptr; }
  bool fightable_target(engine::Vector2& position) const override {
    position = pos;
    return true;
  }
  const std::string& target_id() const override { return id; }
  bool target_summoned() const override { return false; }
  void set_target(const std::string&) override {}
  std::string find_next_target(engine::Vector2, float) const override { return {}; }
  std::string find_prev_target(engine::Vector2, float) const override { return {}; }
  std::string find_nearest_to(engine::Vector2, float) const override { return {}; }
  std::string find_nearest_ally(engine::Vector2, float) const override { return {}; }
  std::vector<std::pair<std::string, engine::Vector2>> tap_candidates() const override { return {}; }
  engine::Dict capture_record() const override { return engine::Dict::object(); }
};

// Takes the requests in place of a server and counts the attacks. It stores none of the strings it
// is given, so it adds no allocations of its own.
struct CountingSession : CombatSession {
  int attacks = 0;
  void attack(const std::string&, const std::string&, const std::string&) override { ++attacks; }
  void request_loot() override {}
  void request_subclass_list() override {}
  bool player_dead() const override { return false; }
  std::string own_username() const override { return {}; }
  int staff_tag_of(const std::string&) const override { return 0; }
};

// Offers WorldCombat just a hero and the one target; the windows, panels and managers are null, so
// none of their work enters the timing. The vector and string results are empty and don't
// allocate.
class BenchHost : public WorldCombatHost {
 public:
  Player* hero_node = nullptr;
  OneTarget monsters;
  Player* hero() const override { return hero_node; }
  MonsterManager* monster_manager() const override { return nullptr; }
  RemotePlayerManager* remote_player_manager() const override { return nullptr; }
  HUD* hud() const override { return nullptr; }
  std::vector<engine::Node2D*> statues() const override { return {}; }
  // The method is const but must hand out a mutable pointer. The cast is valid because run()
  // creates the host as a non-const object.
  CombatMonsters* combat_monsters() const override { return const_cast<OneTarget*>(&monsters); }
  void select_monster(const MonsterEntity&) override {}
  void select_entity(const std::string&, const std::string&, int, const std::string&) override {}
  void clear_hud_target() override {}
  void update_target_hp(const std::string&, int, int) override {}
  CombatPanel* character_panel() const override { return nullptr; }
  CombatPanel* skill_tree_panel() const override { return nullptr; }
  CombatFriendsPanel* friends_panel() const override { return nullptr; }
  CombatPanel* guild_window() const override { return nullptr; }
  CombatStashWindow* stash_window() const override { return nullptr; }
  CombatBindTownWindow* bind_town_window() const override { return nullptr; }
  ChatFace* chat_window() const override { return nullptr; }
  PlayerMenuFace* player_context_menu() const override { return nullptr; }
  PartyFace* party_manager() const override { return nullptr; }
  GuildFace* guild_manager() const override { return nullptr; }
  CombatRelevanceFace* combat_relevance() const override { return nullptr; }
  bool typing() const override { return false; }
  bool text_field_focused() const override { return false; }
};

enum class Mode { InReach, OutOfReach, NotHeld };

// Builds a small world, warms it up with one call and then times WorldCombat::_process alone. The
// host and session are declared before the tree, so they outlive the nodes that use them.
void run(benchmark::State& state, Mode mode) {
  BenchHost host;
  CountingSession session;
  engine::services::Scoped<CombatSession> guard(&session);
  engine::SceneTree tree;
  // The services are added before the player and WorldCombat, so both nodes can find them from the
  // moment they enter the tree.
  auto* hub = engine::services::add(tree, std::make_unique<HUDManager>());
  engine::services::add(tree, std::make_unique<GameSession>());  // as in a run: the reach reads its class
  auto* world = tree.get_root()->add_child<engine::Node2D>("World");
  host.hero_node = world->add_child<Player>();
  auto* combat = world->add_child<WorldCombat>(host);
  // A frame of zero length lets the new nodes start up without any game time passing.
  tree.step(0);
  hub->set_attack_held(mode != Mode::NotHeld);
  // Moves the target from 40 units along x to 4000, so the hero has to walk rather than attack.
  if (mode == Mode::OutOfReach) host.monsters.pos = {4000, 0};
  constexpr double DT = 1.0 / 60;
  combat->_process(DT);  // the first request (and whatever it sets up) before measuring
  // Both totals are noted after the set-up and the first call, so the counters cover the timed
  // loop alone.
  const uint64_t news_before = g_news.load();
  const int attacks_before = session.attacks;
  // Called directly and not through tree.step(), so the time and allocations of the other nodes'
  // frames stay out of the result.
  for (auto _ : state) combat->_process(DT);
  const double frames = double(state.iterations());
  // The count is for the whole program, so an allocation on another thread during the loop would
  // be included.
  state.counters["allocs_per_frame"] = double(g_news.load() - news_before) / frames;
  state.counters["requests"] = double(session.attacks - attacks_before);
  // Frees the nodes while the host, session and services they may refer to still exist, then drops
  // the deferred calls left over so none reaches the next benchmark.
  tree.get_root()->free_children();
  engine::clear_deferred();
}

void BM_AutoAttackHeldInReach(benchmark::State& s) { run(s, Mode::InReach); }
void BM_AutoAttackHeldOutOfReach(benchmark::State& s) { run(s, Mode::OutOfReach); }
void BM_AutoAttackNotHeld(benchmark::State& s) { run(s, Mode::NotHeld); }

BENCHMARK(BM_AutoAttackHeldInReach);
BENCHMARK(BM_AutoAttackHeldOutOfReach);
BENCHMARK(BM_AutoAttackNotHeld);

}  // namespace
