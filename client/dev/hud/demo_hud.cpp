/*
 * Builds a HUD scene that runs without the world and stands in for it towards the HUD's extras.
 * _enter_tree calls _start once, which adds the background and HUD, seeds the hub from the
 * session's character or sample values, fills the bag, builds the windows and then links the
 * session. Windows come from the catalogue through _make, which records them in _made; window and
 * _face look them up there by id. The hub and the session are services fetched at each use, and
 * most steps are skipped when one is absent.
 */
#include "client/dev/hud/demo_hud.h"

#include <cstdio>

#include "client/combat/skill_feedback.h"
#include "client/effects/level_up_effect.h"
#include "client/faces/chat_face.h"
#include "client/faces/friends_face.h"
#include "client/faces/hero_face.h"
#include "client/faces/invite_face.h"
#include "client/faces/party_face.h"
#include "client/faces/player_menu_face.h"
#include "client/faces/window_faces.h"
#include "client/hud/desktop/hud_clean.h"
#include "client/hud/desktop/hud_docks.h"
#include "client/hud/desktop/hud_extras.h"
#include "client/hud/items/inventory_panel.h"
#include "client/hud/items/item_data.h"
#include "client/hud/items/loot_popup_manager.h"
#include "client/hud/mobile/hud_clean_mobile.h"
#include "client/windows/catalogue/window_catalogue.h"
#include "client/windows/merchant/stash_window.h"
#include "client/world/actors/monster_entity.h"
#include "client/world/actors/monster_manager.h"
#include "client/world/actors/remote_player_entity.h"
#include "client/world/actors/remote_player_manager.h"
#include "client/world/world_scene_model.h"
#include "client/hud/desktop/hud_layer.h"
#include "client/hud/hud_manager.h"
#include "client/hud/ui_scale_manager.h"
#include "client/net/net_dispatch.h"
#include "client/session/auth_manager.h"
#include "engine/app/app.h"
#include "engine/core/input_event.h"
#include "engine/core/log.h"
#include "engine/core/scene_registry.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/input/input_map.h"
#include "engine/io/dict.h"
#include "engine/render/viewport.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/label.h"

namespace client::dev {

namespace {

using demo_hud::Command;

constexpr engine::Vector2 LOOT_SIZE{320, 400};
// In a 1280x720 view the loot list's left edge is at 1280 - 340 = 940, so with its width of 320 it
// ends at 1260, 20 short of the right edge. The chat's top is at 720 - 240 = 480.
constexpr float LOOT_FROM_RIGHT = 340, LOOT_TOP = 80, CHAT_X = 16, CHAT_FROM_BOTTOM = 240;
constexpr const char* BAG_SAMPLES[] = {"resources/hud/items/potion_health", "resources/hud/items/sword_iron",
                                       "resources/hud/items/helmet_steel"};
// Paired by index with BAG_SAMPLES: five potions, one sword, one helmet. Keep both arrays the same
// length, since the filling loop takes its bound from BAG_SAMPLES alone.
constexpr int BAG_SAMPLE_COUNTS[] = {5, 1, 1};
constexpr const char* HELP_TEXT =
    "F1 ajuda · ↑↓ vida · ←→ mana · Enter ouro · T baú · B/C personagem · E bolsa\n"
    "K/;/H ataques · Tab alvo · N acelerar/recusar · Y aceitar · O party · L saque · G banco\n"
    "Q W R Espaço: habilidades";

}  // namespace

// A part made through its catalogue row: the node and the faces it serves.
struct DemoHud::Made {
  std::string id;
  engine::Ref<engine::Node> node;
  WindowPart part;
};

DemoHud::DemoHud() : engine::Node2D("DemoHud") {}
// Defined here because Made is incomplete in the header, and destroying the unique_ptrs in _made
// needs the full type.
DemoHud::~DemoHud() = default;

engine::Node* DemoHud::window(std::string_view id) const {
  for (const auto& m : _made)
    if (m->id == id) return m->node.get();
  return nullptr;
}

// The ids keep the order of _skills, so a position in this list is the index that
// set_server_skill_slot and server_skill_entry take.
std::vector<std::string> DemoHud::server_skill_ids() const {
  std::vector<std::string> ids;
  for (const SkillDataClient& s : _skills) ids.push_back(s.id);
  return ids;
}

void DemoHud::set_server_skill_slot(size_t index, int slot) {
  if (index < _skills.size()) _skills[index].slot = slot;
}

// An index past the end gives a default AbilityData; the setter above ignores one.
AbilityData DemoHud::server_skill_entry(size_t index) const {
  return index < _skills.size() ? AbilityData::from_skill_data(_skills[index]) : AbilityData{};
}

engine::Node* DemoHud::monster_manager_node() const { return _monsters.get(); }

// The body is visible in this file only, so a face type used from another source file needs an
// explicit instantiation below, or the program does not link. The part is asked for its face only
// while its node still exists.
template <class Face>
Face* DemoHud::_face(std::string_view id) const {
  for (const auto& m : _made)
    if (m->id == id && m->node) return m->part.face<Face>();
  return nullptr;
}
// The faces the session links and keys reach (demo_hud_session.cpp).
template InviteFace* DemoHud::_face<InviteFace>(std::string_view) const;
template CombatPanel* DemoHud::_face<CombatPanel>(std::string_view) const;
template CombatFriendsPanel* DemoHud::_face<CombatFriendsPanel>(std::string_view) const;

// The same factory the world uses; a row nothing builds here is left out.
engine::Node* DemoHud::_make(std::string_view id) {
  WindowPart part = WindowCatalogue::current().make_part(id);
  if (!part.node) {
    engine::log_line("[DemoHUD] sem fábrica para " + std::string(id));
    return nullptr;
  }
  // The tree takes ownership of the node, while the rest of the part is kept in _made for its
  // faces.
  std::unique_ptr<engine::Node> node = std::move(part.node);
  const WindowRow* row = WindowCatalogue::find(id);
  // Hidden before it is added, so a window that starts closed never enters the tree visible.
  if (row && row->hidden)
    if (auto* item = dynamic_cast<engine::CanvasItem*>(node.get())) item->set_visible(false);
  engine::Node* added = add_child(std::move(node));
  auto made = std::make_unique<Made>();
  made->id = std::string(id);
  made->node = engine::Ref<engine::Node>(added);
  made->part = std::move(part);
  // Must come before the _share calls, because _share finds the face by searching _made.
  _made.push_back(std::move(made));
  // The parts the HUD's presenters reach as services, as the world installs them.
  namespace w = window_id;
  if (id == w::PARTY_MANAGER) _share<PartyFace>(id);
  if (id == w::FRIENDS_MANAGER) _share<FriendsFace>(id);
  if (id == w::CHAT) _share<ChatFace>(id);
  if (id == w::INVITES) _share<InviteFace>(id);
  return added;
}

template <class Face>
void DemoHud::_share(std::string_view id) {
  // A part without this face installs nothing, so a null never replaces a service.
  if (Face* f = _face<Face>(id)) engine::services::install<Face>(f);
}

HUDManager* DemoHud::_hub() const { return engine::services::get<HUDManager>(); }
AuthManager* DemoHud::_auth() const { return engine::services::get<AuthManager>(); }

bool DemoHud::help_shown() const { return _help && _help->is_visible(); }

void DemoHud::_enter_tree() {
  // The node can enter the tree more than once; a second run would build a second HUD and a second
  // set of windows.
  if (_started) return;
  _started = true;
  set_process(true);
  set_process_unhandled_input(true);
  _start();
}

void DemoHud::_fit_background() {
  if (!_bg) return;
  engine::Vector2 view{1280, 720};
  if (engine::App* app = engine::App::current()) view = app->viewport().get_visible_size();
  _bg->set_position({0, 0});
  _bg->set_size(view);
}

// Refitted each frame, so the background follows a resized window without a resize signal.
void DemoHud::_process(double) { _fit_background(); }

void DemoHud::_note(const demo_hud::Notice& n) {
  if (HUDManager* hub = _hub()) hub->notify(n.text, n.colour, n.important);
}

void DemoHud::_start() {
  auto bg = std::make_unique<engine::ColorRect>();
  bg->set_name("BG");
  bg->set_color({0.09f, 0.11f, 0.13f});
  _bg = engine::Ref<engine::ColorRect>(add_child(std::move(bg)));
  _fit_background();

  _hud = engine::Ref<HUD>(add_child<HUD>());

  auto help = std::make_unique<engine::Label>("HelpLabel", HELP_TEXT);
  help->set_position({16, 250});  // below the hero frame and the quest line
  help->hide();
  _help = engine::Ref<engine::Label>(add_child(std::move(help)));

  HUDManager* hub = _hub();
  AuthManager* auth = _auth();
  // A named empty record, so that the reference below has something to refer to for the whole
  // method when there is no session.
  const engine::Dict none = engine::Dict::object();
  const engine::Dict& character = auth ? auth->get_current_character() : none;
  const demo_hud::StartValues v = demo_hud::start_values(character);
  if (hub) {
    hub->player_name = v.name;
    hub->set_level(v.level);
    hub->set_health(v.hp.current, v.hp.max);
    hub->set_mana(v.mp.current, v.mp.max);
    hub->set_xp(v.xp.current, v.xp.max);
    hub->set_gold(demo_hud::START_GOLD);
    hub->set_quest(demo_hud::QUEST_TITLE, demo_hud::QUEST_OBJECTIVE, demo_hud::QUEST_PROGRESS);
  }
  // One empty entry per slot: the bar starts blank, not with sample skills.
  _hud->setup_abilities(std::vector<std::optional<AbilityData>>(demo_hud::SLOT_COUNT));
  _hud->add_buff(BuffData{"fury", "Fúria", {}, {}, 15.0, false});
  _hud->add_buff(BuffData{"poison", "Veneno", {}, {}, 8.0, true});
  _fill_bag();
  _note(demo_hud::welcome_notice());
  _build_windows();
  // Comes after _build_windows so that the faces the session's links look up are already in _made.
  if (auth) _connect_session(*auth);
  // Built from the same v as the bars above, so the character panel and the bars show the same
  // health, mana and experience.
  if (hub) hub->set_stats(demo_hud::stats_record(character, v));
}

void DemoHud::_fill_bag() {
  // The HUD holds a stand-in bag; the demo's scene has the real one there.
  engine::Node* center = _hud->get_node_or_null("Center");
  if (!center) return;
  if (engine::Node* stand_in = center->get_node_or_null("InventoryPanel")) center->remove_child(stand_in);
  auto* bag = center->add_child<InventoryPanel>();
  bag->set_visible(false);
  _bag = engine::Ref<InventoryPanel>(bag);
  // A sample whose data does not load is left out and the others still go in.
  for (size_t i = 0; i < std::size(BAG_SAMPLES); ++i)
    if (std::optional<ItemData> item = ItemData::load(BAG_SAMPLES[i])) bag->add_item(*item, BAG_SAMPLE_COUNTS[i]);
}

void DemoHud::_build_windows() {
  namespace w = window_id;
  engine::Vector2 view{1280, 720};
  if (engine::App* app = engine::App::current()) view = app->viewport().get_visible_size();
  // Half the leftover space goes on each side: a 400x500 panel in a 1280x720 view lands at (440,
  // 110). When _make returns null the cast gives null too, and the step is skipped.
  if (auto* panel = dynamic_cast<engine::Control*>(_make(w::EQUIPMENT)))
    panel->set_position((view - panel->get_size()) / 2);
  _make(w::SKILLS);
  if (auto* chooser = _face<SubclassChooser>(w::SKILLS)) {
    chooser->subclass_choose_requested.connect(this, [this](const std::string& id) {
      // The session is fetched when the signal fires, not captured, so a choice made without one
      // does nothing.
      if (AuthManager* auth = _auth()) auth->choose_subclass(id);
    });
  }
  add_child<HudExtras>();
  if (UIScaleManager::is_touch_compact()) {
    add_child<HudCleanMobile>();
  } else {
    add_child<HudClean>();
  }
  add_child<HudDocks>();
  auto* loot = add_child<LootPopupManager>();
  loot->set_size(LOOT_SIZE);
  loot->set_position({view.x - LOOT_FROM_RIGHT, LOOT_TOP});
  if (auto* chat = dynamic_cast<engine::Control*>(_make(w::CHAT))) {
    chat->set_visible(true);
    chat->set_position({CHAT_X, view.y - CHAT_FROM_BOTTOM});
  }
  _make(w::PARTY_MANAGER);
  _make(w::PARTY_SETTINGS);
  _make(w::FRIENDS_MANAGER);
  _make(w::FRIENDS);
  _make(w::INVITES);
  _monsters = engine::Ref<MonsterManager>(add_child<MonsterManager>());
  // Both managers are made before the player menu, whose block below connects to _players.
  _players = engine::Ref<RemotePlayerManager>(add_child<RemotePlayerManager>());
  _make(w::PLAYER_MENU);
  if (auto* menu = _face<PlayerMenuFace>(w::PLAYER_MENU)) {
    using S = std::string;
    menu->inspect_requested.connect(this, [this](const S& user) {
      if (AuthManager* auth = _auth()) auth->inspect_request(user);
    });
    menu->party_invite_requested.connect(this, [this](const S& user) {
      if (AuthManager* auth = _auth()) auth->party_invite(user);
    });
    menu->friend_add_requested.connect(this, [this](const S& user) {
      if (AuthManager* auth = _auth()) auth->friend_add(user);
    });
    menu->trade_requested.connect(this, [this](const S& user) {
      if (AuthManager* auth = _auth()) auth->trade_request(user);
    });
    _players->player_right_clicked.connect(this, [menu](RemotePlayerEntity* p) {
      if (p) menu->show_for_player(p->username, p->char_name, p->char_class, p->level, true);
    });
  }
  _make(w::TRADE);
  _make(w::BANK);
}

// Feeds what the session has already cached through the handlers that take live data, so that
// skills, monsters and players received earlier still appear. Item definitions are only counted
// and printed.
void DemoHud::_replay_caches() {
  AuthManager* auth = _auth();
  if (!auth) return;
  // An empty cache means nothing to replay, so on_skill_list is not called with an empty list.
  if (!auth->get_cached_skills().empty()) on_skill_list(auth->get_cached_skills());
  if (const engine::Dict& defs = auth->get_cached_item_definitions(); !defs.empty())
    std::printf("[DemoHUD] Recebidas %d definições de itens do servidor\n", int(defs.size()));
  if (MonsterManager* m = _monsters.get())
    for (const engine::Dict& record : auth->get_cached_monsters()) m->_on_spawn(record);
  if (RemotePlayerManager* p = _players.get()) {
    for (const engine::Dict& r : auth->get_cached_players()) {
      // Entries that are not objects are skipped; in the others a missing position reads as 0, 0
      // and a missing level as 1.
      if (!r.is_object()) continue;
      p->_on_spawn(engine::get_str(r, "username"), engine::get_str(r, "charName"), engine::get_float(r, "x", 0),
                   engine::get_float(r, "y", 0), engine::get_str(r, "class"), engine::get_int(r, "level", 1),
                   engine::get_str(r, "subclassId"), engine::get_dict(r, "look"));
    }
  }
}

std::string DemoHud::_target_id() const { return _monsters ? _monsters->target_id() : std::string(); }

void DemoHud::_target_nearest() {
  MonsterManager* m = _monsters.get();
  if (!m) return;
  // Measured from the fixed HERO_SPOT, not from a hero node. With no monster in reach the method
  // returns early, so the current target stays and no notice is shown.
  MonsterEntity* nearest = m->find_nearest_to(HERO_SPOT, demo_hud::TARGET_REACH_PX);
  if (!nearest) return;
  m->set_target(nearest->id);
  _note(demo_hud::target_notice(nearest->monster_name, nearest->level));
}

// Closes the bank if it is open; otherwise opens it for the nearest shop NPC in reach of the hero,
// or shows a notice. Without a tree or a hero there is no NPC to search, which ends in the same
// notice as being too far away.
void DemoHud::_toggle_bank() {
  auto* bank = dynamic_cast<StashWindow*>(window(window_id::BANK));
  if (bank && bank->is_visible()) {
    bank->_close();
    return;
  }
  engine::SceneTree* tree = get_tree();
  engine::Node2D* hero = tree ? local_hero() : nullptr;
  std::vector<engine::Node2D*> shops;
  std::vector<demo_hud::NpcSpot> spots;
  if (hero) {
    for (const char* group : {"outdoor_npcs", "interior_npcs"}) {
      for (engine::Node* n : tree->get_nodes_in_group(group)) {
        auto* npc = dynamic_cast<engine::Node2D*>(n);
        if (!npc) continue;
        // shops and spots grow together, so the index nearest_shop returns for spots also picks
        // the node in shops. NPCs that are not shops are added to both as well and are filtered
        // out by their flag.
        shops.push_back(npc);
        spots.push_back({npc->get_global_position(), npc->get_meta("shop", false) == true});
      }
    }
  }
  const std::optional<size_t> at = hero ? demo_hud::nearest_shop(hero->get_global_position(), spots) : std::nullopt;
  if (!at || !bank) {
    _note(demo_hud::bank_far_notice());
    return;
  }
  const engine::Dict npc_id = shops[*at]->get_meta("npc_id", "");
  // A text id is passed as it is, because dump() would put quotes around it; a number such as 7
  // becomes "7".
  bank->open_for_npc(npc_id.is_string() ? npc_id.get<std::string>() : npc_id.dump());
}

void register_demo_hud(engine::SceneRegistry& registry) {
  registry.add(demo_hud::DEMO_HUD_SCENE, [] { return std::make_unique<DemoHud>(); });
}

}  // namespace client::dev
