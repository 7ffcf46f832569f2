// Interiors, caves, chests and the village's outdoor NPCs of the demo world:
// the house, shop and cellar west of the capital, the northern cave of two
// levels, and the capital's people (with the market's, when asked).
#include <cmath>
#include <memory>
#include <set>
#include <string>

#include "engine/io/dict.h"
#include "support/standin_game.h"

namespace engine::test {
namespace {

// Plays the server's side of walking in and out of houses and the cave, opening chests and listing
// the people outdoors. The handlers share one Interiors record: player_move keeps the last
// reported position in it, and the doors, the cave mouth and the outdoor list measure their
// distances from that. A client therefore has to report a position before it asks to enter, since
// the record starts at 0, 0. Houses are left through exit_interior, but the cave changes level and
// lets the hero out from player_move alone.
constexpr double ORIGIN = -16384.0;
// Comes to 32912: cell 1028 times 32 px, plus 16 for the middle of the cell. It serves as both x
// and y of the capital.
constexpr double CAPITAL_PX = 1028 * 32 + 16;
constexpr double NEAR_VILLAGE = 1700.0;
constexpr double DOOR_REACH = 160.0;

// x and y are world pixels compared with the hero's last position, while spawn_x and spawn_y are
// cells inside the interior, turned into pixels by state().
struct Door {
  const char* interior;
  double x, y;
  int spawn_x, spawn_y;
};
// The facades' door points (world pixels) and arrival cells.
constexpr Door DOORS[] = {{"casa_capital", 1020 * 32 + 16, 1030 * 32 + 16, 5, 6},
                          {"loja_capital", 16516 * 2, 1026 * 32 + 16, 4, 4},
                          {"porao_capital", 1034 * 32 + 16, 1032 * 32 + 16, 3, 3}};
constexpr double CAVE_X = 1040 * 32 + 16, CAVE_Y = 1001 * 32 + 16;

// floor and dungeon change together: dungeon is true exactly while floor names a cave level, and
// an empty floor means the hero is outdoors.
struct Interiors {
  double x = 0, y = 0;  // the last reported position (interior-local inside)
  std::string floor;    // "" outside
  bool dungeon = false;
  std::set<std::pair<int, int>> opened;
};

double centre(int cell) { return cell * 32 + 16; }

Dict cell(int x, int y) { return Dict::array({x, y}); }

// Builds the arrival message from a cell. Cell (5, 6) gives x 176 and y 200, and player_move adds
// the 8 back, so (200 + 8) / 32 falls in row 6 again. The chest list is left empty here, and the
// cave's handlers fill it in afterwards.
Dict state(const std::string& floor, int cx, int cy, bool dungeon) {
  Dict m = StandinGame::msg("interior_state");
  m["interior"] = floor;
  m["x"] = centre(cx);
  m["y"] = centre(cy) - 8;  // the hero's origin stands above its feet
  m["dungeon"] = dungeon;
  Dict npcs = Dict::array();
  if (floor == "loja_capital") {
    npcs.push_back(Dict{{"cell", cell(4, 1)}, {"id", "loja_vendedora"}, {"shop", true}});
    npcs.push_back(Dict{{"cell", cell(1, 3)}, {"id", "loja_mercador"}, {"shop", true}});
  }
  if (floor == "casa_capital") npcs.push_back(Dict{{"cell", cell(2, 3)}, {"id", "casa_taverneiro"}, {"shop", false}});
  m["npcs"] = npcs;
  m["chests"] = Dict::array();
  return m;
}

Dict error(const char* reason) {
  Dict m = StandinGame::msg("interior_error");
  m["reason"] = reason;
  return m;
}

// Lists the chests not yet opened on a cave level. Opened cells are remembered without their
// level, so a new chest needs a cell that no other level uses; today's (4, 7), (10, 3) and (9, 6)
// all differ.
Dict chests(const Interiors& s, const std::string& floor) {
  Dict list = Dict::array();
  auto add = [&](int x, int y, const char* table) {
    if (!s.opened.count({x, y})) list.push_back(Dict{{"cell", cell(x, y)}, {"table", table}});
  };
  if (floor == "gruta_norte_1") {
    add(4, 7, "gruta_comum");
    add(10, 3, "gruta_rara");
  } else {
    add(9, 6, "gruta_funda");
  }
  return list;
}

Dict capital_npcs() {
  return engine::parse_json(R"([
{"id":"cap_guarda_1","role":"guarda","x":32848,"y":32848,"facing":"south"},
{"id":"cap_guarda_2","role":"guarda","x":32976,"y":32848,"facing":"south"},
{"id":"cap_aldeao_1","role":"aldeao","x":32880,"y":32976,"name":"Tomás"},
{"id":"cap_aldeao_2","role":"aldeao","x":32944,"y":32992},
{"id":"cap_patrulha","role":"guarda","x":32912,"y":33040,"behavior":"patrol","radius":3},
{"id":"cap_crianca","role":"crianca","x":32816,"y":32944},
{"id":"cap_banqueiro","role":"banqueiro","x":33008,"y":32912,"service":"bank","serviceName":"Banco da Capital"},
{"id":"cap_leiloeiro","role":"leiloeiro","x":33040,"y":32944,"service":"auction","serviceName":"Casa de Leilões"},
{"id":"cap_mercador","role":"mercador","x":32816,"y":32880,"shop":true,"shopName":"Mercado"},
{"id":"cap_correio","role":"correio","x":32880,"y":32848}])").value();
}

}  // namespace

// The hawker's position at the end of the list is repeated as HAWKER_X and HAWKER_Y in the
// merchant feature, which measures the hero's distance from there. Move both together.
Dict StandinGame::market_npcs() const {
  if (!market_on) return Dict::array();
  // South of the well, apart enough that a finger on one never lands on
  // another; the hawker stands alone, as the client reaches her from 400 px.
  return engine::parse_json(R"([
{"id":"cap_joalheira","role":"mercador","x":32752,"y":33232,"name":"Inês","shop":true,"shopName":"Joias da Inês"},
{"id":"cap_mascate","role":"mercador","x":32880,"y":33232,"name":"Zé","shop":true,"shopName":"Banca do Zé"},
{"id":"cap_banqueira","role":"banqueiro","x":33136,"y":33232,"name":"Olga","service":"bank","serviceName":"Cofre da Olga"},
{"id":"cap_contador","role":"aldeao","x":32624,"y":33232,"name":"Bento"},
{"id":"cap_ambulante","role":"mercador","x":33008,"y":33392,"name":"Vera","shop":true,"shopName":"Carroça da Vera",
 "interactRange":400}])")
      .value();
}

void install_interiors(StandinGame& game) {
  auto s = std::make_shared<Interiors>();
  game.on("player_move", [s, &game](const Dict& m) -> std::vector<Dict> {
    // A coordinate missing from the message keeps its former value.
    s->x = engine::get_float(m, "x", s->x);
    s->y = engine::get_float(m, "y", s->y);
    if (!s->dungeon) return {};
    // The cave moves the hero between its levels, and out.
    const int cx = int(std::floor(s->x / 32)), cy = int(std::floor((s->y + 8) / 32));
    // Two cells lead down. From (11, 2) the hero arrives at (2, 2), one cell below the way out at
    // (2, 1), so arriving does not send it straight outside; from (7, 6) it arrives at the same
    // cell of the lower level.
    if (s->floor == "gruta_norte_1" && ((cx == 11 && cy == 2) || (cx == 7 && cy == 6))) {
      s->floor = "gruta_norte_2";
      Dict st = state(s->floor, cx == 11 ? 2 : 7, cx == 11 ? 2 : 6, true);
      st["chests"] = chests(*s, s->floor);
      return {st};
    }
    // Each level has its own way out, and both lead outdoors. The flag has to drop with the floor,
    // or later moves outdoors would still be tested against cave cells.
    if ((s->floor == "gruta_norte_2" && cx == 2 && cy == 1) || (s->floor == "gruta_norte_1" && cx == 2 && cy == 9)) {
      s->floor.clear();
      s->dungeon = false;
      return {StandinGame::msg("interior_exit")};
    }
    (void)game;
    return {};
  });
  game.on("enter_interior", [s](const Dict& m) -> std::vector<Dict> {
    const std::string id = engine::get_str(m, "interior");
    for (const Door& d : DOORS) {
      if (id != d.interior) continue;
      // Tested before the distance, because inside an interior the stored position is local and
      // says nothing about how far a world door is.
      if (!s->floor.empty()) return {error("wrong_map")};
      if (std::hypot(s->x - d.x, s->y - d.y) > DOOR_REACH) return {error("too_far")};
      s->floor = id;
      s->dungeon = false;
      return {state(id, d.spawn_x, d.spawn_y, false)};
    }
    return {error("not_found")};
  });
  game.on("interior_stairs", [s](const Dict& m) -> std::vector<Dict> {
    const std::string to = engine::get_str(m, "to");
    const bool up = s->floor == "casa_capital" && to == "casa_capital_andar";
    const bool down = s->floor == "casa_capital_andar" && to == "casa_capital";
    // The stairs join just the two floors of the house, so the current floor and the wanted one
    // must form one of these pairs.
    if (!up && !down) return {error("no_exit")};
    s->floor = to;
    return {state(to, 8, 1, false)};
  });
  game.on("exit_interior", [s](const Dict&) -> std::vector<Dict> {
    // Refused in the cave as well as outdoors, since the cave is left by stepping on its exit
    // cells.
    if (s->floor.empty() || s->dungeon) return {error("no_exit")};
    s->floor.clear();
    return {StandinGame::msg("interior_exit")};
  });
  game.on("enter_cave", [s](const Dict& m) -> std::vector<Dict> {
    if (engine::get_str(m, "id") != "gruta_norte") return {error("not_found")};
    if (std::hypot(s->x - CAVE_X, s->y - CAVE_Y) > DOOR_REACH) return {error("too_far")};
    s->floor = "gruta_norte_1";
    s->dungeon = true;
    Dict st = state(s->floor, 2, 8, true);
    st["chests"] = chests(*s, s->floor);
    return {st};
  });
  game.on("open_chest", [s](const Dict& m) -> std::vector<Dict> {
    const Dict& c = engine::array_ref(m, "cell");
    if (!s->dungeon || c.size() != 2) return {error("wrong_map")};
    const std::pair<int, int> at{int(engine::as_int64(c[0])), int(engine::as_int64(c[1]))};
    // The insert both tests and records the cell, so a second request for it is refused, and
    // chests() leaves it out on the next visit.
    if (!s->opened.insert(at).second) return {error("already_opened")};
    Dict r = StandinGame::msg("chest_opened");
    r["cell"] = cell(at.first, at.second);
    r["table"] = "gruta";
    return {r};
  });
  game.on("request_outdoor_npcs", [s, &game](const Dict&) -> std::vector<Dict> {
    Dict r = StandinGame::msg("outdoor_npcs");
    // After leaving an interior the stored position is still the local one, so the capital counts
    // as far away until the next player_move reports world pixels.
    const bool near = s->floor.empty() && std::hypot(s->x - CAPITAL_PX, s->y - CAPITAL_PX) <= NEAR_VILLAGE;
    r["village"] = near ? "capital" : "";
    r["respawn"] = Dict::array({CAPITAL_PX, CAPITAL_PX});
    r["npcs"] = near ? capital_npcs() : Dict::array();
    if (near)
      for (const Dict& extra : game.market_npcs()) r["npcs"].push_back(extra);
    return {r};
  });
  for (const char* opened : {"shop_open", "bank_open"})
    game.on(opened, [&game, opened](const Dict& m) -> std::vector<Dict> {
      // Notes the request as, for example, "shop_open cap_mercador" and answers nothing itself;
      // the merchant feature handles the same messages and sends the shop or bank state.
      game.opened.push_back(std::string(opened) + " " + engine::get_id_str(m, "npcId"));
      return {};
    });
}

}  // namespace engine::test
