// Gathering nodes around where the hero first asked for them: one of each
// kind (a rich ore vein, a tree, an herb patch, a fishing spot) and an
// infinite spot. A gather plays a one-hit minigame, spends a charge, and a
// spent node grows back after 20 s of tick time. Names are the kinds, as
// the game server sends them (the client shows them in Portuguese).
#include <memory>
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

struct GatherState {
  bool anchored = false;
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
    const std::string id = get_str(req, "nodeId");
    Node* node = nullptr;
    for (auto& n : s->nodes)
      if (n.id == id) node = &n;
    if (!node) {
      Dict e = StandinGame::msg("gather_error");
      e["reason"] = "Recurso não encontrado.";
      return {e};
    }
    if (node->charges <= 0 && !node->infinite) {
      Dict e = StandinGame::msg("gather_error");
      e["reason"] = "Esgotado.";
      return {e};
    }
    Dict start = StandinGame::msg("gather_minigame_start");
    start["nodeId"] = id;
    if (!node->infinite) --node->charges;
    const bool depleted = node->charges <= 0 && !node->infinite;
    if (depleted) node->respawn = RESPAWN_S;
    Dict result = StandinGame::msg("gather_minigame_result");
    result["nodeId"] = id;
    result["hit"] = true;
    result["perfect"] = node->rich;
    result["depleted"] = depleted;
    result["done"] = true;
    Dict gathered = StandinGame::msg("gather_result");
    gathered["craft"] = node->kind == "ore" ? "mineracao" : node->kind == "tree" ? "lenhador" : node->kind == "fish" ? "pesca" : "colheita";
    return {start, result, gathered};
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
