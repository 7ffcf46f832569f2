// The server's information features: the bestiary (about sixty species over
// three biomes, every stage present, kills of the camp's monsters counted,
// claims with a refusal when repeated), scripted notices asked for by chat
// commands, the gate list and a gate warning, and the statues' town binding
// ("dark" is refused with a message; a binding may be answered late or not
// at all, set by hand with "/altar-lento" (2 s) and "/altar-mudo").
//
//   /avisos      priorities 1, 3 (with a countdown) and 2 at once
//   /fixo        a sticky notice
//   /manutencao  a maintenance countdown of 90 s with a reason
//   /limpar      clears the maintenance notice
//   /desligar    the server's shutdown notice, 120 s
//   /portao      a gate warning from the server
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/clock.h"
#include "engine/io/dict.h"
#include "support/standin_game.h"

namespace engine::test {

namespace {

// Builds a table of species once and answers the bestiary requests from it, while chat commands
// trigger canned notices and arm special cases for the next town binding. The handlers share the
// table through a shared pointer, so a kill counted by the reward hook shows in the next list,
// entry or claim. Each species is held twice: the entry is the live record, and the detail is a
// fuller copy whose progress is refreshed only when it is sent. Binding answers go out at once or
// wait in a queue that the tick handler drains.
struct Biome {
  const char* id;
  const char* name;
};
constexpr Biome BIOMES[] = {{"forest", "Floresta"}, {"swamp", "Pântano"}, {"hills", "Colinas"}};
constexpr const char* BASES[] = {"Lobo", "Javali", "Aranha", "Morcego", "Urso", "Serpente", "Corvo", "Goblin",
                                 "Slime", "Escorpião"};
constexpr const char* RANKS[] = {"normal", "normal", "elite", "alpha", "miniboss", "boss"};

struct Species {
  Dict entry;
  Dict detail;
};

// The counter n runs on from 0 to 59 across the biomes while i restarts in each, so ids are unique
// but names repeat: "Javali" exists in the forest, the swamp and the hills. The camp's species is
// added last, which makes 61.
std::vector<Species> make_species() {
  std::vector<Species> out;
  int n = 0;
  for (const Biome& b : BIOMES)
    for (int i = 0; i < 20; ++i, ++n) {
      const std::string base = BASES[i % 10];
      // The second ten of a biome reuse the base names with a number from 2 up: i = 10 gives "Lobo
      // 2", i = 19 gives "Escorpião 11".
      const std::string name = i < 10 ? base : base + " " + std::to_string(i - 8);
      const int level = 1 + (n * 7) % 40;
      const int meta = 5 + (n % 4) * 5;
      // n / 20 is the biome's index and shifts the stage by one per biome: for i = 1, n is 1, 21
      // and 41 and the stages are 1, 2 and 3.
      const int stage = (n + n / 20) % 4;  // a name shows every stage across the biomes
      // Integer division rounds down: n = 21 has stage 2 and meta 10, so it starts at 20 / 3 = 6
      // kills.
      const int kills = stage == 0 ? 0 : stage == 3 ? meta : (stage * meta) / 3;
      Dict e{{"id", std::string(b.id) + "_" + std::to_string(i)},
             {"name", stage == 0 ? Dict() : Dict(name)},
             {"visual", i % 10 == 0 ? "grey_wolf" : ""},
             {"level", level},
             {"levelMax", level + (n % 3) * 2},
             {"rank", RANKS[n % 6]},
             {"biome", b.id},
             {"kills", kills},
             {"meta", meta},
             {"stage", stage},
             {"claimed", stage == 3 && n % 5 == 0}};
      // A stage 0 species has no name key at all, rather than a null one. This must come before
      // the copy below, or the detail would keep the key.
      if (stage == 0) e.erase("name");
      Dict d = e;
      d["biomeName"] = b.name;
      d["faction"] = i % 2 ? "matilha_selvagem" : "criaturas_da_noite";
      d["damageType"] = i % 3 == 0 ? "magic" : "physical";
      d["hp"] = Dict{{"min", level * 20}, {"max", level * 24}};
      d["atk"] = level * 3;
      d["pdef"] = level;
      d["mdef"] = level / 2;
      d["weak"] = Dict::array({"fire"});
      d["resist"] = i % 2 ? Dict::array({"ice", "shadow"}) : Dict::array();
      d["loot"] = Dict::array({"pele_de_" + base, "presa"});
      d["mechanics"] = "Ataca em bando quando ferido.";
      d["buff"] = Dict{{"dmg", 0.05 + 0.025 * (n % 3)}};
      if (n % 5 == 0) d["buff"]["def"] = 0.03;
      out.push_back({e, d});
    }
  // The camp's monsters, so kills count.
  out.push_back({Dict{{"id", "lobo_cinzento"}, {"name", "Lobo Cinzento"}, {"visual", "grey_wolf"}, {"level", 5},
                      {"rank", "normal"}, {"biome", "forest"}, {"kills", 0}, {"meta", 3}, {"stage", 1}},
                 Dict()});
  // The detail starts as a copy of the entry, so this species has none of the biome, faction or
  // combat fields of the generated ones.
  out.back().detail = out.back().entry;
  out.back().detail["buff"] = Dict{{"dmg", 0.1}};
  return out;
}

// Counted afresh from the entries on each call, so a claim must be stored before this is called.
// At the start n = 15, 30 and 45 are claimed: done is 3 and the summary reads "+15%".
Dict totals(const std::vector<Species>& all) {
  int done = 0;
  for (const Species& s : all) done += get_bool(s.entry, "claimed") ? 1 : 0;
  Dict biomes = Dict::array();
  for (const Biome& b : BIOMES) biomes.push_back(Dict{{"id", b.id}, {"name", b.name}});
  return Dict{{"done", done},
              {"total", static_cast<int>(all.size())},
              {"buffSummary", done ? "+" + std::to_string(done * 5) + "% de dano contra espécies resgatadas" : ""},
              {"biomes", biomes}};
}

// The pointer goes into the vector, so it holds only while no species is added or removed; after
// make_species the handlers here change entries in place.
Species* find(std::vector<Species>& all, const std::string& id) {
  for (Species& s : all)
    if (get_str(s.entry, "id") == id) return &s;
  return nullptr;
}

// The extra fields are merged last, so one with the same key as a basic field replaces it.
Dict notice(const char* id, const char* kind, int priority, const char* text, Dict extra = Dict::object()) {
  Dict m = StandinGame::msg("global_notice");
  m["id"] = id;
  m["kind"] = kind;
  m["priority"] = priority;
  m["text"] = text;
  for (auto& [k, v] : extra.items()) m[k] = v;
  return m;
}

}  // namespace

// The order matters for g.reward: the hook found at this moment is wrapped and kept, so one
// assigned later must chain to this one or kills stop counting.
void install_notices(StandinGame& g) {
  auto all = std::make_shared<std::vector<Species>>(make_species());
  g.on("bestiary_list", [all](const Dict&) -> std::vector<Dict> {
    Dict m = StandinGame::msg("bestiary_list_result");
    m["entries"] = Dict::array();
    for (const Species& s : *all) m["entries"].push_back(s.entry);
    m["totals"] = totals(*all);
    return {m};
  });
  g.on("bestiary_entry", [all](const Dict& req) -> std::vector<Dict> {
    Species* s = find(*all, get_str(req, "speciesId"));
    if (!s) return {Dict{{"type", "bestiary_error"}, {"reason", "unknown_species"}}};
    // The detail still has the progress it was built with, so the four changing keys are taken
    // from the entry. The contains check leaves out a name or claim flag that the entry does not
    // have.
    Dict m = s->detail;
    for (const char* k : {"kills", "stage", "claimed", "name"})
      if (s->entry.contains(k)) m[k] = s->entry[k];
    m["type"] = "bestiary_entry_result";
    return {m};
  });
  g.on("bestiary_claim", [all](const Dict& req) -> std::vector<Dict> {
    const std::string id = get_str(req, "speciesId");
    Species* s = find(*all, id);
    Dict m = StandinGame::msg("bestiary_claim_result");
    m["speciesId"] = id;
    if (!s) {
      m["ok"] = false;
      m["reason"] = "unknown_species";
    } else if (get_bool(s->entry, "claimed")) {
      // Tested before the stage, because a claimed species still has stage 3 and would otherwise
      // be granted again.
      m["ok"] = false;
      m["reason"] = "already_claimed";
    } else if (get_int(s->entry, "stage") < 3) {
      m["ok"] = false;
      m["reason"] = "not_ready";
    } else {
      // Set before the totals are built, so the answer already counts this claim: the first one
      // raises done from 3 to 4.
      s->entry["claimed"] = true;
      m["ok"] = true;
      m["buff"] = get_dict(s->detail, "buff");
      m["totals"] = totals(*all);
    }
    return {m};
  });
  // A kill of a listed species counts towards it.
  auto previous = g.reward;
  // The earlier hook runs first and its messages stay in front. One call counts as one kill; the
  // amount is only passed on.
  g.reward = [all, previous](const std::string& monster, int amount) {
    std::vector<Dict> out = previous ? previous(monster, amount) : std::vector<Dict>{};
    for (Species& s : *all) {
      // There is no break after a match, so every species with that name advances. A first kill of
      // "Javali" gives three progress messages: 4 of 10, 7 of 10 and a full 10 of 10. Nameless
      // stage 0 species do not advance with it.
      if (get_str(s.entry, "name") != monster) continue;
      const int meta = get_int(s.entry, "meta", 1);
      const int kills = std::min(meta, get_int(s.entry, "kills") + 1);
      // Stage 2 begins at two thirds of meta, compared by multiplication to avoid rounding. With
      // meta 3, one kill gives stage 1, two give 2 (6 >= 6) and three give 3. The cap above keeps
      // further kills at meta.
      const int stage = kills >= meta ? 3 : kills * 3 >= meta * 2 ? 2 : 1;
      s.entry["kills"] = kills;
      s.entry["stage"] = stage;
      out.push_back(Dict{{"type", "bestiary_progress"}, {"speciesId", s.entry["id"]}, {"kills", kills},
                         {"stage", stage}, {"name", monster}});
    }
    return out;
  };

  g.on("chat", [](const Dict& req) -> std::vector<Dict> {
    const std::string text = get_str(req, "text");
    const double now = engine::clock().unix_time();
    if (text == "/avisos")
      return {notice("n1", "info", 1, "Bem-vindo ao servidor de testes."),
              notice("n3", "warning", 3, "Invasão de lobos na capital!", Dict{{"countdownEndsAtUtc", (now + 600) * 1000}}),
              notice("n2", "event", 2, "Evento de colheita começou.")};
    if (text == "/fixo")
      return {notice("fixo", "info", 2, "Leia as novas regras do servidor antes de continuar.",
                     Dict{{"sticky", true}})};
    if (text == "/manutencao")
      return {notice("manut", "maintenance", 2, "Manutenção programada. Motivo: atualização do mundo",
                     Dict{{"countdownEndsAtUtc", now + 90}, {"showSec", 5}})};
    // The id must match that of the "/manutencao" notice, since it is what names the notice to
    // clear.
    if (text == "/limpar") return {Dict{{"type", "global_notice_clear"}, {"id", "manut"}}};
    // The shutdown is sent as seconds left, unlike the notices above, which carry an end time.
    if (text == "/desligar")
      return {Dict{{"type", "server_notice"}, {"text", "O servidor vai reiniciar."}, {"shutdownInSec", 120},
                   {"reason", "atualização"}}};
    if (text == "/portao")
      return {Dict{{"type", "gate_warning"}, {"name", "Pântano Sombrio"}, {"recommendedLevel", 15}}};
    return {};
  });
  g.on("request_gates", [](const Dict&) -> std::vector<Dict> {
    return {Dict{{"type", "world_gates"},
                 {"gates", Dict::array({Dict{{"id", "portao_penhasco"}, {"recommendedLevel", 5}},
                                        Dict{{"id", "passo_geada"}, {"recommendedLevel", 12}}})}}};
  });
  // Late answers, each with the seconds still to wait.
  auto late = std::make_shared<std::vector<std::pair<double, Dict>>>();
  // An answer goes out on the first tick that brings its wait to zero or below: 2 s at 0.5 s a
  // tick is sent on the fourth. The loop holds an iterator into the vector, so nothing may be
  // appended to late while it runs.
  g.every_tick([&g, late](double dt) {
    for (auto it = late->begin(); it != late->end();) {
      it->first -= dt;
      if (it->first > 0) {
        ++it;
        continue;
      }
      g.send(it->second);
      it = late->erase(it);
    }
  });
  // These commands only arm the next bind_town and answer nothing themselves.
  g.on("chat", [&g](const Dict& req) -> std::vector<Dict> {
    const std::string text = get_str(req, "text");
    if (text == "/altar-lento") g.next_bind_delay_s = 2.0;
    if (text == "/altar-mudo") g.drop_next_bind = true;
    return {};
  });
  g.on("bind_town", [&g, late](const Dict& req) -> std::vector<Dict> {
    // Reads and clears the flag in one step, so one request is dropped. It returns before the home
    // town changes and leaves an armed delay for the request after it.
    if (std::exchange(g.drop_next_bind, false)) return {};
    const std::string town = get_str(req, "town", "capital");
    Dict answer;
    if (town == "dark") {
      answer = Dict{{"type", "bind_town_result"}, {"success", false}, {"message", "Este altar está profanado."}};
    } else {
      // The home town changes now, even if the answer is held back below.
      g.hero()["homeTown"] = town;
      answer = Dict{{"type", "bind_town_result"}, {"success", true}, {"town", town}};
    }
    // The delay is used up by one answer, a refusal included; zero means answer at once.
    if (const double wait = std::exchange(g.next_bind_delay_s, 0.0); wait > 0) {
      late->emplace_back(wait, answer);
      return {};
    }
    return {answer};
  });
}

}  // namespace engine::test
