// Quests near the capital: Tomás offers one ("!"), the guard Rui takes it in
// ("?" once it is done), the postwoman has nothing new ("?-"); a daily quest
// runs beside them. Talking from afar is refused with "too_far". With the
// market on, old Bento tells a story long enough to fill many pages.
#include <cmath>
#include <memory>

#include "engine/io/dict.h"
#include "support/standin_game.h"

namespace engine::test {
namespace {

// Several message handlers share one Quests record: movement messages store the hero's position,
// and a talk measures its distance from that position before anything else happens. A talk can
// move the errand one step, from not taken to accepted to done, and the reply then ends with a
// freshly built quest list. That list is derived from the record each time, so a flag must be set
// before the list is built. Tracking requests edit only the list of tracked ids.
constexpr double TALK_REACH = 140.0;

// The errand's flags only ever go from false to true, and done is set only once accepted is. The
// position starts at 0, 0, over 140 units from everyone in the table, so a talk before the first
// player_move is refused.
struct Quests {
  double x = 0, y = 0;
  bool accepted = false, done = false;
  Dict tracked = Dict::array({"q_lobos"});
};

// An id missing from the table gives a default Dict, which is not an array; npc_talk relies on
// that to tell an unknown character from a known one.
Dict npc_position(const std::string& id) {
  static constexpr struct {
    const char* id;
    double x, y;
  } AT[] = {{"cap_aldeao_1", 32880, 32976}, {"cap_guarda_1", 32848, 32848}, {"cap_correio", 32880, 32848},
            {"cap_aldeao_2", 32944, 32992}, {"cap_mercador", 32816, 32880},
            {StandinGame::STORYTELLER, 32624, 33232}};
  for (const auto& a : AT)
    if (id == a.id) return Dict::array({a.x, a.y});
  return Dict();
}

Dict quest_list(const Quests& s, bool market) {
  Dict m = StandinGame::msg("quest_list");
  Dict quests = Dict::array();
  // The parse result is dereferenced without a check, so these literals have to remain valid JSON
  // when edited.
  quests.push_back(*parse_json(
      R"({"id":"d_ervas","title":"Colheita diária","objective":"Colha 5 ervas","progress":2,"count":5,"daily":true})"));
  quests.push_back(*parse_json(
      R"({"id":"q_lobos","title":"Lobos da Colina","objective":"Cace lobos na colina","progress":3,"count":10,
          "hint":"Ataque os lobos com {attack}; fale com os aldeões com {interact}.",
          "hintTouch":"Toque num lobo para atacá-lo; toque num aldeão para falar com ele."})"));
  // The errand is listed only between acceptance and completion. Once done it leaves this array
  // and appears under "completed" instead, so it is never in both.
  if (s.accepted && !s.done)
    quests.push_back(*parse_json(
        R"({"id":"q_recado","title":"Recado de Tomás","objective":"Leve a carta ao guarda Rui","progress":0,"count":1,
            "status":1,"turnin":["cap_guarda_1","cap_aldeao_2"],
            "hint":"Fale com o guarda: chegue perto e aperte {interact}.",
            "hintTouch":"Fale com o guarda: chegue perto e toque nele."})"));
  m["quests"] = quests;
  Dict markers = Dict::object();
  // The giver's mark depends on accepted alone, while the guard's needs accepted without done.
  // Taking the errand therefore moves the mark from Tomás to Rui, and finishing it removes the "?"
  // without bringing the "!" back.
  markers["cap_aldeao_1"] = s.accepted ? "" : "!";
  markers["cap_guarda_1"] = (s.accepted && !s.done) ? "?" : "";
  markers["cap_correio"] = "?-";
  m["markers"] = markers;
  m["npcs"] = *parse_json(R"({"cap_aldeao_1":"Tomás","cap_guarda_1":"Guarda Rui","cap_correio":"Carteira Lia"})");
  if (market) m["npcs"][StandinGame::STORYTELLER] = "Bento";
  m["completed"] = s.done ? *parse_json(R"([{"title":"Recado de Tomás","daily":false,"completedAt":1800000000}])")
                          : Dict::array();
  m["tracked"] = s.tracked;
  return m;
}

Dict dialog(const char* name, std::initializer_list<const char*> lines) {
  Dict m = StandinGame::msg("npc_dialog");
  m["name"] = name;
  Dict l = Dict::array();
  for (const char* t : lines) l.push_back(t);
  m["lines"] = l;
  return m;
}

}  // namespace

// The handlers hold the record through a shared_ptr, so it outlives this call. The game is
// captured by reference and its switches are read at each message, so turning the market on shows
// in the next list without installing again.
void install_quests(StandinGame& game) {
  auto s = std::make_shared<Quests>();
  game.on("select_character", [s, &game](const Dict&) -> std::vector<Dict> {
    if (!game.quests_on) return {};
    return {quest_list(*s, game.market_on)};
  });
  game.on("player_move", [s](const Dict& m) -> std::vector<Dict> {
    // The stored value is the fallback, so a message with only one coordinate leaves the other
    // where it was.
    s->x = get_float(m, "x", s->x);
    s->y = get_float(m, "y", s->y);
    return {};
  });
  game.on("quest_list_request",
          [s, &game](const Dict&) -> std::vector<Dict> { return {quest_list(*s, game.market_on)}; });
  game.on("npc_talk", [s, &game](const Dict& req) -> std::vector<Dict> {
    if (!game.quests_on) return {};
    const std::string id = get_id_str(req, "npcId");
    const Dict at = npc_position(id);
    // The array test must come first, because the subscripts need a found position. From (32880,
    // 32900) Tomás is 76 away and the guard about 61, so both can be talked to; from (32880,
    // 33120) Tomás is 144 away and the talk is refused. Exactly 140 is still in reach. An unknown
    // id gets the same refusal.
    if (!at.is_array() || std::hypot(at[0].get<double>() - s->x, at[1].get<double>() - s->y) > TALK_REACH) {
      Dict e = StandinGame::msg("quest_error");
      e["reason"] = "too_far";
      return {e};
    }
    // This has to be tested before the plain thanks further down, which matches the same id and
    // would hide the offer. The flag is set first so that the list in this same reply already
    // holds the errand and the moved marks.
    if (id == "cap_aldeao_1" && !s->accepted) {
      s->accepted = true;
      Dict accepted = StandinGame::msg("quest_accepted");
      accepted["id"] = "q_recado";
      accepted["hint"] = "Fale com o guarda: chegue perto e aperte {interact}.";
      accepted["hintTouch"] = "Fale com o guarda: chegue perto e toque nele.";
      return {dialog("Tomás", {"Ah, viajante! Que bom que chegou.", "Os lobos cercam a colina há dias.",
                                "Leve esta carta ao guarda Rui, no portão norte."}),
              accepted, quest_list(*s, game.market_on)};
    }
    // Rui completes the errand only if it was taken and not yet handed in. Before that, and on
    // later visits, the talk falls through to his ordinary line, so the reward is sent once.
    if (id == "cap_guarda_1" && s->accepted && !s->done) {
      s->done = true;
      Dict done = StandinGame::msg("quest_complete");
      done["title"] = "Recado de Tomás";
      done["xp"] = 120;
      done["copper"] = 250;
      done["item"] = "Poção de Vida";
      return {dialog("Guarda Rui", {"Uma carta de Tomás? Obrigado!"}), done, quest_list(*s, game.market_on)};
    }
    if (id == "cap_guarda_1") return {dialog("Guarda Rui", {"O portão norte está seguro."})};
    if (id == "cap_correio") return {dialog("Carteira Lia", {"Nada de novo hoje.", "Volte amanhã!"})};
    if (id == "cap_aldeao_1") return {dialog("Tomás", {"Obrigado pela ajuda com a carta."})};
    if (id == StandinGame::STORYTELLER && game.market_on)
      return {dialog("Bento",
                     {"Sente-se, viajante, que a história é comprida e o sol ainda vai alto sobre a praça da capital.",
                      "Quando eu era menino, esta praça era só um campo de trigo, e o poço que você vê ali era o único "
                      "lugar onde os viajantes paravam para dar água aos cavalos antes de seguir para o norte.",
                      "Um dia chegou uma caravana de mercadores do sul, com carroças pintadas de vermelho e azul, e "
                      "eles resolveram ficar: montaram as primeiras bancas, e logo vieram a joalheira, o banqueiro e o "
                      "leiloeiro. A joalheira trazia pedras de todas as cores, que ela lapidava à sombra do poço; o "
                      "banqueiro guardava o ouro de todos num cofre tão pesado que foram precisos seis bois para "
                      "trazê-lo; e o leiloeiro gritava os preços tão alto que se ouvia do portão norte. Nas noites de "
                      "festa, as bancas ficavam abertas até tarde, com lanternas penduradas entre as carroças, e as "
                      "crianças corriam entre elas atrás dos doces que os mercadores davam a quem ajudasse a "
                      "descarregar as mercadorias.",
                      "Os lobos da colina desciam no inverno, e foi assim que a guarda nasceu: meu avô foi um dos "
                      "primeiros a vestir o elmo de ferro e vigiar o portão norte noite após noite.",
                      "Hoje a capital cresceu, mas eu ainda venho aqui todas as tardes para lembrar do campo de trigo.",
                      "Volte quando quiser ouvir mais."})};
    // Someone in reach with nothing to say gets no reply rather than an error: the second
    // villager, the merchant, or the storyteller while the market is off, since the position table
    // holds him either way.
    return {};
  });
  game.on("quest_track", [s, &game](const Dict& req) -> std::vector<Dict> {
    // The flag clears itself, so exactly one request goes unanswered and changes nothing; the next
    // is handled normally.
    if (game.drop_next_quest_track) {
      game.drop_next_quest_track = false;
      return {};
    }
    const std::string id = get_id_str(req, "questId");
    const bool on = get_bool(req, "on");
    Dict r = StandinGame::msg("quest_tracked");
    Dict ids = Dict::array();
    // The id is taken out whichever way the request goes. That alone serves "off", and for "on" it
    // prevents a duplicate when the quest is already tracked.
    for (const auto& t : s->tracked)
      if (t != id) ids.push_back(t);
    // The limit of three is checked after the removal, so repeating a tracked quest is not
    // refused: with a, b, c tracked, "on" for b leaves a, c and ends as a, c, b. A new d finds
    // three and is refused, and the reply carries the unchanged list.
    if (on && ids.size() >= 3) {
      r["ok"] = false;
      r["reason"] = "max_tracked";
      r["questId"] = id;
      r["ids"] = s->tracked;
      return {r};
    }
    if (on) ids.push_back(id);
    s->tracked = ids;
    r["ok"] = true;
    r["ids"] = ids;
    return {r};
  });
}

}  // namespace engine::test
