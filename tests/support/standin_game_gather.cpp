// Gathering nodes around where the hero first asked for them: one of each
// kind (a rich ore vein, a tree, an herb patch, a fishing spot) and an
// infinite spot. A gather spends a charge and pays out at once; a run of the
// timing minigame pays for its hits; a spent node grows back after 20 s of
// tick time. Names are the kinds, as
// the game server sends them (the client shows them in Portuguese).
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/dict.h"
#include "support/standin_game.h"

namespace engine::test {
namespace {

constexpr double RESPAWN_S = 20.0;

struct Node {
  std::string id, kind, species, name;
  float dx, dy;
  int tier, level, charges, max_charges;
  bool rich = false, infinite = false;
  double respawn = 0;  // seconds left while spent
};

struct Run {
  std::string session, node;
  int attempt, hits, misses;
};

constexpr double PERIOD_MS = 1200;
constexpr int MAX_HITS = 3, MAX_MISSES = 2;

struct GatherState {
  bool anchored = false;
  std::optional<Run> run;
  int runs = 0;
  int level = 3;
  int64_t xp = 40;
  double x = 0, y = 0;
  std::vector<Node> nodes = {
      {"ore-1", "ore", "iron", "ore", 60, -20, 3, 5, 3, 3, true},
      {"tree-1", "tree", "oak", "tree", -70, -40, 1, 1, 2, 2},
      {"herb-1", "herb", "sage", "herb", 30, 70, 2, 3, 1, 1},
      {"fish-1", "fish", "river_common", "fish", -90, 60, 1, 1, 4, 4},
      {"fish-2", "fish", "river_fine", "fish", 150, 40, 4, 10, 1, 0, false, true},
  };
};

Dict record(const Node& n, const GatherState& s) {
  Dict d = Dict::object();
  d["id"] = n.id;
  d["kind"] = n.kind;
  d["species"] = n.species;
  d["name"] = n.name;
  d["x"] = s.x + n.dx;
  d["y"] = s.y + n.dy;
  d["tier"] = n.tier;
  d["level"] = n.level;
  d["charges"] = n.charges;
  d["maxCharges"] = n.max_charges;
  d["infinite"] = n.infinite;
  d["rich"] = n.rich;
  if (n.respawn > 0) d["respawnInMs"] = int64_t(n.respawn * 1000);
  if (n.kind == "tree" && n.charges <= 0) d["state"] = "stump";
  return d;
}

Dict nodes_msg(const GatherState& s) {
  Dict m = StandinGame::msg("gather_nodes");
  m["nodes"] = Dict::array();
  for (const auto& n : s.nodes) m["nodes"].push_back(record(n, s));
  return m;
}

Node* find(GatherState& s, const std::string& id) {
  for (auto& n : s.nodes)
    if (n.id == id) return &n;
  return nullptr;
}

// Takes a charge; true when that spent the node.
bool spend(Node& n) {
  if (n.infinite) return false;
  if (n.charges > 0) --n.charges;
  const bool spent = n.charges <= 0;
  if (spent) n.respawn = RESPAWN_S;
  return spent;
}

const char* craft_of(const Node& n) {
  return n.kind == "ore" ? "mineracao" : n.kind == "tree" ? "lenhador" : n.kind == "fish" ? "pesca" : "colheita";
}

std::string resource_name(const Node& n) {
  return n.kind == "ore" ? "Minério de Ferro" : n.kind == "tree" ? "Tora de Carvalho" : n.kind == "fish" ? "Peixe" : "Sálvia";
}

Dict gather_error(const char* reason, bool minigame) {
  Dict e = StandinGame::msg("gather_error");
  e["reason"] = reason;
  if (minigame) e["minigame"] = true;
  return e;
}

// The zone of attempt `i` (from 0): it moves after each strike.
Dict zone(int i) {
  static constexpr double centers[] = {0.6, 0.3, 0.75, 0.45, 0.2};
  static constexpr double widths[] = {0.2, 0.16, 0.14, 0.12, 0.12};
  Dict z = Dict::object();
  z["center"] = centers[i % 5];
  z["width"] = widths[i % 5];
  return z;
}

}  // namespace

void install_gather(StandinGame& g) {
  auto s = std::make_shared<GatherState>();
  g.on("gather_nodes_request", [&g, s](const Dict&) -> std::vector<Dict> {
    if (!s->anchored) {
      // The nodes stay where the hero first asked: they do not follow it.
      s->anchored = true;
      s->x = get_float(g.hero(), "x", 0);
      s->y = get_float(g.hero(), "y", 0);
    }
    return {nodes_msg(*s)};
  });
  g.on("gather_start", [s](const Dict& req) -> std::vector<Dict> {
    Node* node = find(*s, get_str(req, "nodeId"));
    if (!node) return {gather_error("Recurso não encontrado.", false)};
    if (node->charges <= 0 && !node->infinite) return {gather_error("Esgotado.", false)};
    const bool depleted = spend(*node);
    Dict gathered = StandinGame::msg("gather_result");
    gathered["nodeId"] = node->id;
    gathered["kind"] = node->kind;
    gathered["craft"] = craft_of(*node);
    Dict item = Dict::object();
    item["quantity"] = node->rich ? 2 : 1;
    item["name"] = resource_name(*node);
    gathered["items"] = Dict::array({item});
    s->xp += 30;
    const int64_t gained = s->xp >= 250 ? 1 : 0;
    if (gained) s->xp -= 150, ++s->level;
    gathered["xpGained"] = 30;
    gathered["level"] = s->level;
    gathered["xp"] = 100 + s->xp;
    gathered["xpCurrentLevel"] = 100;
    gathered["xpNextLevel"] = 250;
    gathered["levelsGained"] = gained;
    gathered["depleted"] = depleted;
    gathered["cooldownMs"] = 2500;
    return {gathered};
  });
  // The timing minigame: three hits or two misses end a run; each hit moves
  // the zone; a strike after 8 s ends it as "timeout".
  g.on("gather_minigame_begin", [s](const Dict& req) -> std::vector<Dict> {
    Node* node = find(*s, get_str(req, "nodeId"));
    if (!node || (node->charges <= 0 && !node->infinite)) {
      Dict e = gather_error("Este recurso está esgotado.", true);
      e["cooldownMs"] = 1000;
      return {e};
    }
    s->run = Run{"mg-" + std::to_string(++s->runs), node->id, 1, 0, 0};
    Dict start = StandinGame::msg("gather_minigame_start");
    start["sessionId"] = s->run->session;
    start["attempt"] = 1;
    start["nodeId"] = node->id;
    start["kind"] = node->kind;
    start["tier"] = node->tier;
    start["periodMs"] = PERIOD_MS;
    start["zone"] = zone(0);
    start["maxHits"] = MAX_HITS;
    start["maxMisses"] = MAX_MISSES;
    start["hits"] = 0;
    start["misses"] = 0;
    return {start};
  });
  g.on("gather_minigame_attempt", [s](const Dict& req) -> std::vector<Dict> {
    if (!s->run || get_str(req, "sessionId") != s->run->session) return {};
    Run& run = *s->run;
    const double elapsed = get_float(req, "elapsedMs", 0);
    const double x = std::fmod(elapsed / PERIOD_MS, 2.0), pos = x <= 1 ? x : 2 - x;
    const Dict z = zone(run.attempt - 1);
    const double off = std::abs(pos - get_float(z, "center")), width = get_float(z, "width");
    const bool timeout = elapsed > 8000;
    const bool hit = !timeout && off <= width / 2, perfect = hit && off <= width * 0.075;
    Dict r = StandinGame::msg("gather_minigame_result");
    r["nodeId"] = run.node;
    r["hit"] = hit;
    r["perfect"] = perfect;
    r["markerPos"] = pos;
    if (hit) {
      ++run.hits;
      Dict item = Dict::object();
      item["qty"] = perfect ? 2 : 1;
      item["templateId"] = "ore_copper";
      r["items"] = Dict::array({item});
      r["xpGained"] = perfect ? 8 : 0;
    } else {
      ++run.misses;
      r["reason"] = timeout ? "Tempo esgotado." : "";
    }
    r["hits"] = run.hits;
    r["misses"] = run.misses;
    const bool done = timeout || run.hits >= MAX_HITS || run.misses >= MAX_MISSES;
    r["done"] = done;
    if (timeout) r["endReason"] = "timeout";
    if (done) {
      Node* node = find(*s, run.node);
      r["depleted"] = node && spend(*node);
      s->run.reset();
    } else {
      ++run.attempt;
      Dict next = Dict::object();
      next["attempt"] = run.attempt;
      next["zone"] = zone(run.attempt - 1);
      r["next"] = next;
    }
    return {r};
  });
  g.on("gather_minigame_cancel", [s](const Dict&) -> std::vector<Dict> {
    s->run.reset();
    return {};
  });
  g.every_tick([s](double dt) {
    for (auto& n : s->nodes)
      if (n.respawn > 0 && (n.respawn -= dt) <= 0) {
        n.respawn = 0;
        n.charges = n.max_charges > 0 ? n.max_charges : 1;
      }
  });
}

}  // namespace engine::test
