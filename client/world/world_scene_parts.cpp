// The catalogue's parts the world scene places, the faces it reads of them
// and shares as services, and what the combat and the HUD extras reach
// through it.
#include "client/world/world_scene.h"

#include <memory>

#include "client/faces/friends_face.h"
#include "client/faces/gather_play_face.h"
#include "client/faces/skill_tree_face.h"
#include "client/hud/desktop/hud_extras.h"
#include "client/hud/frames/target_feed.h"
#include "client/ui_kit/ui_router_link.h"
#include "client/windows/catalogue/window_catalogue.h"
#include "client/world/actors/remote_player_manager.h"
#include "client/world/world_level_up_effect.h"
#include "engine/core/log.h"
#include "engine/core/services.h"

namespace client {

bool WorldScene::_made_here(const WindowRow& row) const {
  switch (row.variants) {
    case HudVariants::All:
      return true;
    case HudVariants::OldHud:
      return !UIRouterLink::new_mobile_hud();
    case HudVariants::NewMobileHud:
      return UIRouterLink::new_mobile_hud();
  }
  return false;
}

engine::Node* WorldScene::_make(const WindowRow& row) {
  WindowPart part = WindowCatalogue::current().make_part(row.id);
  std::unique_ptr<engine::Node> node = std::move(part.node);
  if (!node) return nullptr;
  _startup_log.emplace_back(row.step);
  // A face the row promises and its part lacks: said once, and what needs it
  // does without.
  for (std::string_view name : WindowCatalogue::declared_faces(row))
    if (!part.serves(name))
      engine::log_warning("[World] " + std::string(row.id) + " não serve " + std::string(name) + "; segue sem");
  if (row.hidden)
    if (auto* item = dynamic_cast<engine::CanvasItem*>(node.get())) item->set_visible(false);
  engine::Node* raw = node.get();
  if (row.place == WindowPlace::Hud) _add_ui(std::move(node));
  else add_child(std::move(node));
  _parts.push_back({row.id, engine::Ref<engine::Node>(raw), std::move(part)});
  _install_shared(row.id);
  return raw;
}

const WorldScene::Part* WorldScene::_part(std::string_view id) const {
  for (const Part& p : _parts)
    if (p.id == id) return &p;
  return nullptr;
}

engine::Node* WorldScene::window(std::string_view id) const {
  const Part* p = _part(id);
  return p ? p->node.get() : nullptr;
}

// WorldWindows: the faces of the parts this scene places that other folders
// reach as services (a window's factory, the party and guild windows, the
// HUD), installed as each part is placed; each ends with its node.
template <class F>
void WorldScene::_share(std::string_view id) {
  // A part without the face installs nothing (null would forget another's).
  if (F* f = face<F>(id)) engine::services::install<F>(f);
}

void WorldScene::_install_shared(std::string_view id) {
  namespace w = window_id;
  if (id == w::PARTY_MANAGER) _share<PartyFace>(id);
  if (id == w::FRIENDS_MANAGER) _share<FriendsFace>(id);
  if (id == w::CHAT) _share<ChatFace>(id);
  if (id == w::INVITES) _share<InviteFace>(id);
  if (id == w::GATHER_MINIGAME) _share<GatherPlayFace>(id);
  if (id == w::GUILD_MANAGER) _share<GuildFace>(id);
  if (id == w::PARTY_SETTINGS) _share<PartySettingsFace>(id);
  if (id == w::SKILLS) _share<SkillTreeFace>(id);
  if (id == w::RIFT_HUD) _share<RiftView>(id);
}

engine::Node* WorldScene::window_parent() const {
  HudExtras* extras = _extras.get();
  engine::CanvasLayer* layer = extras ? extras->layer() : nullptr;
  return layer && layer->get_parent() == this ? layer : nullptr;
}

engine::Control* WorldScene::chat_control() const { return dynamic_cast<engine::Control*>(window(window_id::CHAT)); }

void WorldScene::_add_ui(std::unique_ptr<engine::Node> node) {
  if (HUD* hud = _hud.get()) hud->add_child(std::move(node));
  else add_child(std::move(node));
}

// The catalogue's world rows in their start-up order; after each, the
// scene's own nodes and connections that follow it.
// ---- the own plate

void WorldScene::_update_local_plate() {
  if (auto* c = _combat.get()) c->_update_local_plate();
}

// ---- what the combat reaches

void WorldScene::select_monster(const MonsterEntity& monster) {
  if (auto* f = engine::services::get<TargetFeed>()) f->select_monster(monster.as_target());
}
void WorldScene::select_entity(const std::string& id, const std::string& name, int level, const std::string& kind) {
  if (auto* f = engine::services::get<TargetFeed>()) f->select_entity(id, name, level, kind);
}
void WorldScene::clear_hud_target() {
  if (auto* f = engine::services::get<TargetFeed>()) f->clear_target();
}
void WorldScene::update_target_hp(const std::string& id, int hp, int max_hp) {
  if (auto* f = engine::services::get<TargetFeed>()) f->update_hp(id, hp, max_hp);
}
CombatPanel* WorldScene::character_panel() const { return face<CombatPanel>(window_id::EQUIPMENT); }
CombatPanel* WorldScene::skill_tree_panel() const { return face<CombatPanel>(window_id::SKILLS); }
CombatFriendsPanel* WorldScene::friends_panel() const { return face<CombatFriendsPanel>(window_id::FRIENDS); }
CombatPanel* WorldScene::guild_window() const { return face<CombatPanel>(window_id::GUILD); }
CombatStashWindow* WorldScene::stash_window() const { return face<CombatStashWindow>(window_id::BANK); }
CombatBindTownWindow* WorldScene::bind_town_window() const { return face<CombatBindTownWindow>(window_id::BIND_TOWN); }
ChatFace* WorldScene::chat_window_view() const { return face<ChatFace>(window_id::CHAT); }
PlayerMenuFace* WorldScene::player_context_menu() const { return face<PlayerMenuFace>(window_id::PLAYER_MENU); }
PartyFace* WorldScene::party_manager() const { return face<PartyFace>(window_id::PARTY_MANAGER); }
GuildFace* WorldScene::guild_manager() const { return face<GuildFace>(window_id::GUILD_MANAGER); }
CombatRelevanceFace* WorldScene::combat_relevance() const { return engine::services::get<CombatRelevanceFace>(); }
std::unique_ptr<engine::Node> WorldScene::make_level_up_effect() const { return std::make_unique<WorldLevelUpEffect>(); }

// ---- skills and targets

RemotePlayerManager* WorldScene::remote_player_manager() const {
  return _remote_player_manager.get();
}

void WorldScene::_clear_target() {
  if (auto* mm = _monster_manager.get()) mm->set_target("");
}

// The combat keeps the one slot-to-record table and fills the bar; the
// number keys, Esc and the target keys are its raw-input step.
void WorldScene::_on_skill_list_received(const engine::Dict& list) {
  if (auto* c = _combat.get()) c->_on_skill_list_received(list);
}

void WorldScene::use_skill_slot(int position) {
  if (auto* c = _combat.get()) c->use_skill_slot(position);
}

// ---- what the HUD extras read

std::vector<std::string> WorldScene::server_skill_ids() const {
  std::vector<std::string> out;
  for (const auto& s : server_skills()) out.push_back(s.id);
  return out;
}

void WorldScene::set_server_skill_slot(size_t index, int slot) {
  if (_combat && index < _combat->server_skills().size()) _combat->server_skills()[index].slot = slot;
}

AbilityData WorldScene::server_skill_entry(size_t index) const {
  const auto& skills = server_skills();
  return index < skills.size() ? AbilityData::from_skill_data(skills[index]) : AbilityData{};
}

const std::vector<SkillDataClient>& WorldScene::server_skills() const {
  return _combat ? static_cast<const WorldCombat*>(_combat.get())->server_skills() : _no_skills;
}

}  // namespace client
