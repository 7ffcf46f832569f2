/*
 * Turns requests from touch controls and mobile screens into signals or service calls, and answers
 * small questions about skills, mana and potions. Services are looked up at the time of each call,
 * and a missing one gives a neutral result such as null, 0 or no action. start() connects the
 * incoming signals: skill list and cooldown news are passed on, while the HUD's prompt enters the
 * same list that set_interactable and clear_interactable maintain.
 */
#include "client/ui/shared/presenters/actions_presenter.h"

#include <algorithm>

#include "client/game/skill_use_rule.h"
#include "client/hud/hud_manager.h"
#include "client/net/network_client.h"
#include "client/ui/shared/presenters/presenter_host.h"
#include "client/ui/shared/presenters/world_views.h"
#include "engine/app/app.h"
#include "engine/core/deferred.h"
#include "engine/core/input_event.h"
#include "engine/core/scene_registry.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/ui/gui.h"

namespace client {

// The id is what callers pass to open_panel, and the path is what the scene registry is asked for.
// The size 22 is written both here and in the header, so a new row means raising both.
const std::array<ActionsPresenter::Screen, 22> ActionsPresenter::SCREENS = {{
    {"menu", "ui/mobile/screens/Menu/menu_screen"},
    {"equipment", "ui/mobile/screens/Mochila/mochila_screen"},
    {"bank", "ui/mobile/screens/Banco/banco_screen"},
    {"trade", "ui/mobile/screens/Troca/troca_screen"},
    {"character", "ui/mobile/screens/Personagem/personagem_screen"},
    {"skills", "ui/mobile/screens/Habilidades/habilidades_screen"},
    {"inspect", "ui/mobile/screens/Inspecionar/inspecionar_screen"},
    {"settings", "ui/mobile/screens/Pausa/pausa_screen"},
    {"options", "ui/mobile/screens/Configuracoes/configuracoes_screen"},
    {"chat", "ui/mobile/screens/Chat/chat_screen"},
    {"quests", "ui/mobile/screens/Missoes/missoes_screen"},
    {"map", "ui/mobile/screens/Mapa/mapa_screen"},
    {"dialog", "ui/mobile/screens/Dialogo/dialogo_screen"},
    {"guild", "ui/mobile/screens/Guilda/guilda_screen"},
    {"friends", "ui/mobile/screens/Amigos/amigos_screen"},
    {"ranking", "ui/mobile/screens/Ranking/ranking_screen"},
    {"pets", "ui/mobile/screens/Pet/pet_screen"},
    {"bestiary", "ui/mobile/screens/Bestiario/bestiario_screen"},
    {"mail", "ui/mobile/screens/Correio/correio_screen"},
    {"shop", "ui/mobile/screens/Loja/loja_screen"},
    {"crafting", "ui/mobile/screens/Oficios/oficios_screen"},
    {"auction", "ui/mobile/screens/Leilao/leilao_screen"},
}};

// Any id not named here, unknown ones included, counts as full screen.
std::string ActionsPresenter::presentation(const std::string& id) {
  if (id == "chat") return "left";
  for (const char* r : {"friends", "mail", "shop", "inspect", "pets", "equipment", "trade"})
    if (id == r) return "right";
  return "";
}

void ActionsPresenter::set_attack_held(bool held) {
  if (auto* hud = engine::services::get<HUDManager>()) hud->set_attack_held(held);
}

// A row in the table is not enough: the registry must also hold its script. Otherwise open_panel
// treats the id like one without a mobile screen.
bool ActionsPresenter::has_mobile_screen(const std::string& id) const {
  if (id.empty()) return false;
  for (const auto& s : SCREENS)
    if (id == s.id) return _host.scenes().has(s.script);
  return false;
}

void ActionsPresenter::open_panel(const std::string& id, const engine::Dict& args) {
  if (_host.uses_new_mobile_hud() && has_mobile_screen(id)) {
    // Arguments that are not an object are replaced by an empty one, so listeners can look up keys
    // without checking the type.
    mobile_screen_requested.emit(id, args.is_object() ? args : engine::Dict::object());
    return;
  }
  // This signal carries only the id, so args are dropped here. "menu" goes out as "settings",
  // while "bank" stays "bank".
  panel_requested.emit(id == "menu" ? std::string("settings") : id);
}

void ActionsPresenter::interact() {
  engine::App* app = engine::App::current();
  if (!app) return;
  if (auto* gui = engine::Gui::find(&app->tree()); gui && gui->is_typing()) return;
  // Press must come before release; without the second event the key would stay held down.
  for (bool pressed : {true, false}) {
    auto e = engine::InputEvent::key(INTERACT_KEYCODE, pressed, {}, INTERACT_PHYSICAL);
    app->inject(e);
  }
}

void ActionsPresenter::start() {
  // A second run would connect every handler again and emit each piece of news twice.
  if (_started) return;
  _started = true;
  if (auto* hud = engine::services::get<HUDManager>()) {
    // The HUD sends text first and action second, while set_interactable takes the verb first,
    // hence the swapped arguments. The prompt is withdrawn only when both are empty.
    hud->interaction_changed.connect(this, [this](const std::string& text, const std::string& action) {
      if (text.empty() && action.empty())
        clear_interactable(&_hud_prompt_source);
      else
        set_interactable(&_hud_prompt_source, action, text);
    });
  }
  if (auto* net = engine::services::get<NetworkClient>()) {
    // The list itself is ignored, because skill_at reads the world's view instead. The deferred
    // connection emits skills_changed after the network signal has finished, not in the middle of
    // it.
    net->skill_list_received.connect(this, [this](const engine::Dict&) { skills_changed.emit(); },
                                     engine::CONNECT_DEFERRED);
  }
  SkillUseRule::of(_host.tree()).announced.connect(
      this, [this](const std::string& id, double seconds) { skill_cooldown.emit(id, seconds); });
}

// The result points into the view's own list, so use it at once and do not keep it across a list
// update. If two skills share a slot, the first one wins.
const SkillDataClient* ActionsPresenter::skill_at(int slot) const {
  const auto* world = engine::services::get<ServerSkillsView>();
  if (!world) return nullptr;
  for (const auto& s : world->server_skills())
    if (s.slot == slot) return &s;
  return nullptr;
}

// Without a HUD mana counts as 0, so every skill with a positive cost is lacking. A cost equal to
// the mana is affordable: 20 against 20 gives false.
bool ActionsPresenter::lacks_mana(const SkillDataClient* skill) const {
  if (!skill) return false;
  auto* hud = engine::services::get<HUDManager>();
  const int mana = hud ? hud->current_mana : 0;
  return skill->mana_cost > mana;
}

int ActionsPresenter::potion_count(int kind) const {
  auto* slots = engine::services::get<PotionSlotsView>();
  return slots ? slots->potion_count(kind) : 0;
}

void ActionsPresenter::use_potion(int kind) {
  if (auto* slots = engine::services::get<PotionSlotsView>()) slots->use_potion(kind);
}

QuickUseBarView* ActionsPresenter::quick_bar() const { return engine::services::get<QuickUseBarView>(); }

QuickUseBarView* ActionsPresenter::quick_bar_view() const { return quick_bar(); }

void ActionsPresenter::use_quick(int i) {
  if (auto* bar = quick_bar_view()) bar->use_slot(i);
}

// Each source has at most one entry, found by instance id. A new source goes to the back and
// becomes the current prompt, while a known one is updated in its old place.
void ActionsPresenter::set_interactable(const engine::Object* source, const std::string& verb,
                                        const std::string& target) {
  if (!source) return;
  const uint64_t id = source->instance_id();
  auto it = std::find_if(_near.begin(), _near.end(), [id](const Near& n) { return n.source == id; });
  if (it != _near.end()) {
    // Sources may repeat the same prompt freely; only a change reaches the listeners.
    if (it->verb == verb && it->target == target) return;
    it->verb = verb;
    it->target = target;
  } else {
    _near.push_back({id, verb, target});
  }
  interactable_changed.emit(verb, target);
}

void ActionsPresenter::clear_interactable(const engine::Object* source) {
  if (!source) return;
  const uint64_t id = source->instance_id();
  auto it = std::find_if(_near.begin(), _near.end(), [id](const Near& n) { return n.source == id; });
  if (it == _near.end()) return;
  _near.erase(it);
  // After the removal the newest remaining source supplies the prompt. With A then B registered,
  // clearing B brings A back, and clearing A as well emits two empty strings.
  auto [verb, target] = interactable();
  interactable_changed.emit(verb, target);
}

std::pair<std::string, std::string> ActionsPresenter::interactable() const {
  if (_near.empty()) return {"", ""};
  return {_near.back().verb, _near.back().target};
}

}  // namespace client
