/*
 * Gives the character and skill screens their data and carries their requests to the server-facing
 * services. CharacterPresenter keeps no copy of the hero: it reads the HUD and the session on each
 * call and passes on change signals. SkillsPresenter does keep the last skill tree and subclass
 * list, filled by the handlers that start() connects, so its screens can read them between
 * answers. Requests return nothing; what comes of them arrives later through the signals.
 */
#include "client/ui/shared/presenters/character_presenters.h"

#include <cstdio>

#include "client/hud/hud_manager.h"
#include "client/net/network_client.h"
#include "client/session/auth_manager.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"

namespace client {

using engine::services::get;

// The figures in the tips repeat the factors in effect_text, and the codes are the strings it
// compares. Change both places together.
const std::array<CharacterPresenter::Attr, 6> CharacterPresenter::ATTRS = {{
    {"str", "Força", "Força: +1,5 de dano por ponto nos ataques físicos (espadas, machados, maças)."},
    {"agi", "Agilidade",
     "Agilidade: ataca mais rápido (−3 ms de recarga por ponto, mínimo 300 ms), esquiva mais e ajuda no crítico."},
    {"dex", "Destreza", "Destreza: +1,5 de dano à distância (arcos) e mais precisão para acertar."},
    {"int", "Inteligência",
     "Inteligência: +1,8 de dano mágico, +5 de mana máxima por ponto e magias mais baratas e rápidas."},
    {"luk", "Sorte", "Sorte: chance de crítico (0,3% por ponto) e um pouco de esquiva."},
    {"vit", "Vitalidade", "Vitalidade: +10 de vida máxima por ponto e +0,5 de defesa física."},
}};

engine::Dict CharacterPresenter::stats() const {
  auto* hud = get<HUDManager>();
  return hud ? hud->stats : engine::Dict::object();
}

engine::Dict CharacterPresenter::character() const {
  auto* auth = get<AuthManager>();
  return auth ? auth->get_current_character() : engine::Dict::object();
}

// Accepts both spellings of the key. The underscore form wins whenever it is present, even at 0:
// stat_points 0 with statPoints 3 gives 0.
int CharacterPresenter::free_points_of(const engine::Dict& stats) {
  if (engine::has(stats, "stat_points")) return engine::get_int(stats, "stat_points", 0);
  return engine::get_int(stats, "statPoints", 0);
}

int CharacterPresenter::free_points() const { return free_points_of(stats()); }

// The price rises by one for every ten points of value: 9 costs 1, 10 costs 2 and 25 costs 3. The
// lower bound keeps a negative value from giving a price below 1.
int CharacterPresenter::stat_cost(int value) { return std::max(1, value / 10 + 1); }

// Casts to int drop the fraction, so 5 points of "str" show 7 from 7.5 and 5 points of "vit" show
// 2 from 2.5. An unknown code gives an empty text.
std::string CharacterPresenter::effect_text(std::string_view code, int v) {
  char buf[96];
  if (code == "str") {
    std::snprintf(buf, sizeof buf, "+%d de dano físico", static_cast<int>(v * 1.5));
  } else if (code == "agi") {
    // The interval stops falling at 100 points, where 600 - 3 * 100 reaches 300; at 120 the
    // formula gives 240 but 300 is shown. The critical chance keeps growing.
    std::snprintf(buf, sizeof buf, "Ataque a cada %d ms · crítico +%.1f%%", std::max(300, 600 - 3 * v), v * 0.1);
  } else if (code == "dex") {
    std::snprintf(buf, sizeof buf, "+%d de dano à distância · precisão +%d", static_cast<int>(v * 1.5), v);
  } else if (code == "int") {
    std::snprintf(buf, sizeof buf, "+%d de dano mágico · +%d de mana", static_cast<int>(v * 1.8), 5 * v);
  } else if (code == "luk") {
    std::snprintf(buf, sizeof buf, "Crítico +%.1f%% · esquiva +%.1f", v * 0.3, v * 0.5);
  } else if (code == "vit") {
    std::snprintf(buf, sizeof buf, "+%d de vida · +%d de defesa física", 10 * v, static_cast<int>(v * 0.5));
  } else {
    return "";
  }
  return buf;
}

void CharacterPresenter::apply(const engine::Dict& pending) {
  auto* auth = get<AuthManager>();
  if (!auth || !pending.is_object()) return;
  // A record of str 2 and vit 1 makes three calls. Zero, negative or non-numeric counts send
  // nothing, and the shown stats are not touched here.
  for (const auto& [code, count] : pending.items()) {
    const int64_t n = engine::as_int64(count, 0);
    for (int64_t i = 0; i < n; ++i) auth->send_allocate_stat(code);
  }
}

void CharacterPresenter::request_combat_sheet() {
  if (auto* net = get<NetworkClient>()) net->send_combat_stats_request();
}

void CharacterPresenter::start() {
  // Connects only once, since a repeated connection would deliver each change twice. The services
  // must already be registered, because a later call returns here without looking again.
  if (_started) return;
  _started = true;
  if (auto* hud = get<HUDManager>()) hud->stats_changed.connect(this, [this](const engine::Dict& s) { stats_changed.emit(s); });
  if (auto* net = get<NetworkClient>())
    net->combat_stats_received.connect(this, [this](const engine::Dict& d) { combat_sheet_received.emit(d); });
}

// ---- SkillsPresenter

void SkillsPresenter::refresh() {
  if (auto* net = get<NetworkClient>()) net->send_skill_tree_request();
}

// Reads the stored tree, so the number is as old as the last answer; refresh() asks for a new one.
int SkillsPresenter::points() const { return engine::get_int(engine::dict_ref(tree, "points"), "available", 0); }

// The caller says whether the skill is already known: true raises its rank, false learns it for
// the first time.
void SkillsPresenter::learn(const std::string& skill_id, bool learned) {
  auto* net = get<NetworkClient>();
  if (!net) return;
  if (learned)
    net->send_rank_up_skill(skill_id);
  else
    net->send_learn_skill(skill_id);
}

void SkillsPresenter::respec() {
  if (auto* net = get<NetworkClient>()) net->send_skill_respec();
}

void SkillsPresenter::save_bar(int bar, const std::vector<std::string>& slots) {
  if (auto* net = get<NetworkClient>()) net->send_hotbar_save(bar, slots);
}

void SkillsPresenter::select_bar(int bar) {
  if (auto* net = get<NetworkClient>()) net->send_hotbar_select(bar);
}

void SkillsPresenter::choose_subclass(const std::string& id) {
  if (auto* auth = get<AuthManager>()) auth->choose_subclass(id);
}

void SkillsPresenter::reset_subclass() {
  if (auto* auth = get<AuthManager>()) auth->reset_subclass();
}

void SkillsPresenter::request_subclasses() {
  if (auto* auth = get<AuthManager>()) auth->request_subclass_list();
}

// The cost is a value held by the network client, not a request; without a client it reads as 0.
int SkillsPresenter::reset_cost() const {
  auto* net = get<NetworkClient>();
  return net ? net->subclass_reset_cost : 0;
}

void SkillsPresenter::start() {
  if (_started) return;
  _started = true;
  if (auto* net = get<NetworkClient>()) {
    net->skill_tree_received.connect(this, [this](const engine::Dict& t) {
      // Store before emitting, so a listener that calls points() already sees the new tree.
      // Anything but an object becomes an empty tree.
      tree = t.is_object() ? t : engine::Dict::object();
      tree_changed.emit(tree);
    });
    net->subclass_list_received.connect(this, [this](const engine::Dict& list, const std::string& current) {
      // The list and the current subclass are both replaced before the signal, so listeners never
      // see a new list beside an old choice.
      subclasses = list.is_array() ? list : engine::Dict::array();
      current_subclass = current;
      subclasses_changed.emit(subclasses, current_subclass);
    });
  }
  // The subclass list arrives through the network client, but the answers to choosing and
  // resetting come from the session, so both services are needed here.
  if (auto* auth = get<AuthManager>()) {
    auth->choose_subclass_response.connect(
        this, [this](const bool& ok, const std::string& r, const std::string& id, const std::string& name) {
          choose_subclass_response.emit(ok, r, id, name);
        });
    auth->reset_subclass_response.connect(
        this, [this](const bool& ok, const std::string& r, const int& cost, const std::string& prev) {
          reset_subclass_response.emit(ok, r, cost, prev);
        });
  }
}

}  // namespace client
