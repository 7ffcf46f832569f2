// The camp boss's fight as the boss bar reads it: its kit's three phases in
// data/monsters/monster_ai_skills.json and its enrage threshold in
// data/monsters/bosses.json.
#include "tests/support/world_writer.h"

namespace engine::test {

bool write_demo_bosses(const WorldWriter& w) {
  bool ok = w.write("data/monsters/monster_ai_skills.json", R"({"boss_kits":{"chefe_bandido":{"phases":[
{"name":"Emboscada","hp_from":1.0,"hp_to":0.6},
{"name":"Fúria do Bando","hp_from":0.6,"hp_to":0.3},
{"name":"Último Recurso","hp_from":0.3,"hp_to":0.0}],
"skills":["Explosão Ígnea","Chuva de Gelo","Sopro Sombrio","Lança Trovejante","Anel Venenoso"]}}}
)");
  ok &= w.write("data/monsters/bosses.json", R"([{"id":"chefe_bandido","name":"Chefe Bandido","stats":{"enrage_hp_pct":0.3}}]
)");
  return ok;
}

}  // namespace engine::test
