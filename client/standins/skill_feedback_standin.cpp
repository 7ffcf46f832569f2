/*
 * Sends skill uses through the AuthManager service, held back by the ability bar's cooldown, and
 * finds target nodes and shows hit numbers. Ground aiming runs from begin_ground_targeting through
 * touch moves to end_touch_targeting, and a non-empty _aimed_skill is what marks it as running. A
 * confirmed aim goes through request_use like any other use. Uses and aiming steps are also noted
 * in a short log.
 */
#include "client/standins/skill_feedback_standin.h"

#include <cmath>

#include "client/hud/ability_bar.h"
#include "client/hud/hud_manager.h"
#include "client/hud/monster_manager_view.h"
#include "client/session/auth_manager.h"
#include "client/util/node_cache.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"

namespace client {

namespace {

std::string point(engine::Vector2 p) {
  // Rounds to the nearest whole number, halves away from zero: (2.5, -2.5) gives "3,-3".
  return std::to_string(static_cast<int>(std::lround(p.x))) + "," + std::to_string(static_cast<int>(std::lround(p.y)));
}

}  // namespace

engine::SceneTree* SkillFeedbackStandin::tree() const { return _tree ? _tree : get_tree(); }

void SkillFeedbackStandin::note(std::string what) {
  // A whole session of skill uses must not pile up.
  if (_asked.size() >= ASKED_KEPT) _asked.erase(_asked.begin());
  _asked.push_back(std::move(what));
}

bool SkillFeedbackStandin::request_use(const std::string& skill_id, const std::string& target_id) {
  // Noted before the checks, so a refused use appears in the log too.
  note("use " + skill_id + " " + target_id);
  engine::SceneTree* t = tree();
  if (!t) return false;
  AbilitySlot* slot = nullptr;
  if (auto* bar = NodeCache::find<AbilityBar>(*t, AbilityBar::NODE_NAME))
    for (AbilitySlot* s : bar->_get_slots())
      if (s->ability() && s->ability()->id == skill_id) {
        slot = s;
        break;
      }
  // A skill with no slot on the bar skips this check and is sent without any cooldown here.
  if (slot && slot->cooldown_remaining() > COOLING_S) return false;
  auto* auth = engine::services::get<AuthManager>();
  if (!auth) return false;
  auth->use_skill(skill_id, target_id);
  if (slot) slot->start_cooldown(slot->ability()->cooldown);
  return true;
}

engine::Node* SkillFeedbackStandin::target_node_of(const std::string& target_name, const std::string& target_id) {
  engine::SceneTree* t = tree();
  if (!t) return nullptr;
  auto* hub = engine::services::get<HUDManager>();
  // Empty names are ruled out first, or a hub whose player name is empty would match them to the
  // hero.
  if (!target_name.empty() && hub && target_name == hub->player_name)
    return t->get_first_node_in_group("player");
  // An empty id, or one that no monster bears, falls through to the search by name.
  if (!target_id.empty())
    if (auto* monsters = dynamic_cast<engine::Node*>(MonsterManagerView::find(*t)))
      if (engine::Node* n = monsters->find_child(target_id, false)) return n;
  if (!target_name.empty())
    if (engine::Node* scene = t->current_scene()) return scene->find_child(target_name, true);
  return nullptr;
}

void SkillFeedbackStandin::hit_number(const std::string&, engine::Vector2 position, const std::string& text,
                                      engine::Color color, const std::string& attacker, bool taken) {
  auto* hub = engine::services::get<HUDManager>();
  engine::SceneTree* t = tree();
  if (!hub || !t || !hub->damage_visible(attacker, taken)) return;
  hub->show_combat_text(t->current_scene(), position, text, color);
}

void SkillFeedbackStandin::begin_ground_targeting(const std::string& skill_id, engine::Vector2 screen_pos) {
  if (skill_id.empty()) return;
  note("aim " + skill_id);
  // A new aim replaces a running one without a "cancel" note.
  _aimed_skill = skill_id;
  _reticle = screen_pos;
}

void SkillFeedbackStandin::cancel_targeting() {
  if (!is_targeting()) return;
  note("cancel");
  _aimed_skill.clear();
}

void SkillFeedbackStandin::update_touch_targeting(engine::Vector2 screen_pos) {
  if (!is_targeting()) return;
  _reticle = screen_pos;
  note("move " + point(screen_pos));
}

void SkillFeedbackStandin::end_touch_targeting(bool confirm) {
  if (!is_targeting()) return;
  // Copied and cleared first, so is_targeting() is already false when request_use runs, and a
  // refused use leaves no aim open.
  const std::string skill = _aimed_skill;
  _aimed_skill.clear();
  if (!confirm) {
    note("drop " + skill);
    return;
  }
  note("confirm " + skill + " " + point(_reticle));
  // No range or screen-to-ground map here: the use goes without a target.
  request_use(skill, "");
}

}  // namespace client
