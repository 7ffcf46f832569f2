// The touch bestiary's suite: its set-up, the server's messages and the
// species it is fed.
#include "bestiary_screen_suite.h"

#include "engine/core/format.h"

namespace client::test {
namespace {

// species_list cycles through these tables by index, so their lengths of 5, 3 and 10 are repeated
// in its remainders and must change together with them.
constexpr const char* RANKS[] = {"normal", "elite", "alpha", "miniboss", "boss"};
constexpr const char* BIOMES[] = {"floresta", "pantano", "caverna"};
constexpr const char* NAMES[] = {"Lobo", "Limo", "Aranha", "Javali", "Morcego", "Goblin", "Urso", "Serpente",
                                 "Corvo", "Espectro"};

}  // namespace

// 130 species over every stage and rank; the first two wear the shipped
// sprites.
Dict species_list() {
  Dict list = Dict::array();
  for (int i = 0; i < 130; ++i) {
    Dict s = Dict::object();
    s["id"] = engine::format("sp%03d", {i});
    // Stages repeat every 4 and ranks every 5, so each pairing of the two turns up within the
    // first 20 species.
    const int stage = i % 4;
    s["name"] = stage == 0 ? "???" : engine::format("%s %d", {NAMES[(i / 3) % 10], i});
    s["visual"] = i % 2 == 0 ? "grey_wolf" : "bog_slime";
    s["level"] = 1 + i % 40;
    // Every third species spans levels, its top always 2 above its own level; the others have no
    // levelMax.
    if (i % 3 == 0) s["levelMax"] = 3 + i % 40;
    s["rank"] = RANKS[i % 5];
    s["biome"] = BIOMES[i % 3];
    s["meta"] = 10;
    // Kills go 0, 3, 6 and 10 by stage, so only stage 3 meets the goal of 10.
    s["kills"] = stage == 3 ? 10 : stage * 3;
    s["stage"] = stage;
    // Half of the stage 3 species are claimed: 7 and 15 are, while 3 and 11 stay ready.
    s["claimed"] = stage == 3 && i % 8 == 7;
    list.push_back(s);
  }
  return list;
}

Dict list_message() {
  Dict m = Dict::object();
  m["entries"] = species_list();
  // "caverna" comes without a name on purpose of the data, so the list also covers a biome known
  // only by its id.
  m["totals"] = json(R"({"done": 4, "total": 130, "buffSummary": "+3% de dano",
    "biomes": [{"id": "floresta", "name": "Floresta"}, {"id": "pantano", "name": "Pântano"},
               {"id": "caverna"}]})");
  return m;
}

Dict detail(const std::string& id, int stage) {
  Dict d = json(R"({"damageType": "physical", "hp": {"min": 80, "max": 120}, "atk": 14, "pdef": 6,
    "mdef": 2, "weak": ["fire"], "resist": ["ice", "water"], "loot": ["pele_de_lobo", "presa"],
    "mechanics": "Uiva e chama a matilha.", "buff": {"dmg": 0.02, "def": 0.025}, "biomeName": "Floresta"})");
  // The body is the same for all species; only the id and stage follow the arguments, and the
  // stage should agree with the list's record.
  d["id"] = id;
  d["stage"] = stage;
  return d;
}

BestiaryScreenTest::BestiaryScreenTest() = default;
BestiaryScreenTest::~BestiaryScreenTest() = default;

void BestiaryScreenTest::SetUp() {
  ProgressScreenTest::SetUp();
  // The factory runs when the screen is opened and passes the fixture's own presenter, which
  // therefore has to outlive the screen.
  registry.add(BestiaryScreen::PATH, [this] { return std::make_unique<BestiaryScreen>(&presenter); });
}

void BestiaryScreenTest::server(const char* type, Dict msg) {
  net.bestiary_message.emit(type, msg);
  // Runs a few frames so that the screen has taken in the message before the test looks at it.
  screen->frames(3);
}

std::vector<Dict> BestiaryScreenTest::sent_of(const char* type) const {
  // Keeps the sending order and covers everything since net.sent was last cleared.
  std::vector<Dict> out;
  for (const Dict& m : net.sent)
    if (engine::get_str(m, "type") == type) out.push_back(m);
  return out;
}

}  // namespace client::test
