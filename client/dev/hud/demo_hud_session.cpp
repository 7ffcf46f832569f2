// The demo HUD's session links, its skills and its keys, apart from the
// parts it makes and places.
#include "client/dev/hud/demo_hud.h"

#include <cstdio>

#include "client/combat/skill_feedback.h"
#include "client/effects/level_up_effect.h"
#include "client/faces/invite_face.h"
#include "client/windows/catalogue/window_catalogue.h"
#include "client/windows/merchant/stash_window.h"
#include "client/world/actors/remote_player_manager.h"
#include "client/world/world_scene_model.h"
#include "client/hud/desktop/hud_layer.h"
#include "client/hud/hud_manager.h"
#include "client/hud/ui_scale_manager.h"
#include "client/session/auth_manager.h"
#include "engine/input/input_map.h"
#include "engine/io/dict.h"
#include "engine/ui/label.h"
#include "engine/core/input_event.h"
#include "engine/core/services.h"

namespace client::dev {

namespace {

using demo_hud::Command;

// Used just for the number shown on a level-up; the burst itself is played on the demo node by
// trigger_demo_level_up.
constexpr engine::Vector2 LEVEL_UP_SPOT{640, 280};
// Order matters: _unhandled_input stops at the first action that matches, so a key bound to two of
// these counts as the earlier one.
constexpr const char* NAV_ACTIONS[] = {"ui_up", "ui_down", "ui_right", "ui_left", "ui_accept"};

}  // namespace

// Most handlers turn a session signal into a notice and keep no state. The exceptions are the
// pending trade, the skill list and the hub's meters. _replay_caches comes last, so the handlers
// above are already connected when it runs.
void DemoHud::_connect_session(AuthManager& auth) {
  using S = std::string;
  auth.trade_error.connect(this, [this](const S& r) { _note(demo_hud::trade_error_notice(r)); });
  auth.trade_invite_received.connect(this, [this](const S& user, const S& name) {
    // A non-empty _pending_trade is itself the sign that a trade waits: _unhandled_input and _run
    // test it with empty(). A second invitation overwrites the first, so an answer clears the one
    // remembered name.
    _pending_trade = user;
    _note(demo_hud::trade_invite_notice(name));
  });
  auth.stash_error.connect(this, [this](const S& r) { _note(demo_hud::stash_error_notice(r)); });
  auth.inspect_response_received.connect(this,
                                         [this](const engine::Dict& d) { _note(demo_hud::inspect_notice(d)); });
  auth.xp_rewarded.connect(this, [this](int64_t amount, const S& m) { _note(demo_hud::xp_notice(amount, m)); });
  auth.level_up_received.connect(this, [this](int level, int points, int max_hp, int max_mp, int skill_points) {
    _note(demo_hud::level_up_notice(level, points, skill_points));
    // Called outside the hub test, so the effect does not depend on a hub being there.
    trigger_demo_level_up(level);
    if (HUDManager* hub = _hub()) {
      hub->show_damage(this, LEVEL_UP_SPOT, 0);
      // The maximum is passed as the current value too, so a level-up refills the bar: with max_hp
      // 120 the hub gets 120 of 120. Mana is treated alike.
      hub->set_health(max_hp, max_hp);
      hub->set_mana(max_mp, max_mp);
    }
  });
  auth.party_member_left.connect(this, [this](const S& member, const S& reason, const S&) {
    _note(demo_hud::party_member_left_notice(member, reason));
  });
  auth.party_disbanded.connect(this, [this](const S& r) { _note(demo_hud::party_disbanded_notice(r)); });
  auth.party_error.connect(this, [this](const S& r) { _note(demo_hud::party_error_notice(r)); });
  auth.friend_added.connect(this, [this](const engine::Dict& f) { _note(demo_hud::friend_added_notice(f)); });
  auth.friend_removed.connect(this, [this](const S& u) { _note(demo_hud::friend_removed_notice(u)); });
  auth.friend_online_changed.connect(this,
                                     [this](const S& u, bool on) { _note(demo_hud::friend_online_notice(u, on)); });
  auth.friend_error.connect(this, [this](const S& r) { _note(demo_hud::friend_error_notice(r)); });
  auth.skill_error.connect(this, [this](const S& skill, const S&) { _note(demo_hud::skill_error_notice(skill)); });
  auth.skill_list_received.connect(this, [this](const engine::Dict& list) { on_skill_list(list); });
  auth.skill_used.connect(this, [this](const engine::Dict& d) { _on_skill_used(d); });
  // Captures nothing, since the definitions are merely counted for the console. The count is cast
  // because printf's %d takes an int.
  auth.item_definitions_received.connect(this, [](const engine::Dict& defs) {
    std::printf("[DemoHUD] Recebidas %d definições de itens do servidor\n", int(defs.size()));
  });
  auth.damage_dealt.connect(this, [this](const Damage& d) {
    HUDManager* hub = _hub();
    // Without the world there is no node to resolve a name to: only the
    // hero's own numbers show.
    if (!hub || d.target != hub->player_name) return;
    // Evasion is tested before the critical flag, so a record carrying both shows a miss and no
    // amount.
    if (d.evaded) {
      hub->show_miss(this, HERO_SPOT);
      _note(demo_hud::evaded_notice());
    } else if (d.isCritical) {
      hub->show_crit(this, HERO_SPOT, d.amount);
    } else {
      hub->show_damage(this, HERO_SPOT, d.amount);
      hub->set_health(d.targetHp, d.targetMaxHp);
    }
  });
  // Each party invitation is shown as a card of the invite centre, as in the world.
  auth.party_invite_received.connect(this, [this](const S& user, const S& char_name) {
    InviteFace* centre = _face<InviteFace>(window_id::INVITES);
    // Without an invite centre there is no card, and so no answer is sent from here.
    if (!centre) return;
    const InviteCard card = WorldInvites::party(user, char_name);
    // The first callback accepts and the second declines. Both look the session up when they run
    // instead of capturing `auth`, so a card answered after the service has gone does nothing
    // rather than using a dead reference.
    centre->add_invite(
        card.kind, card.key, card.who, card.detail, card.seconds,
        [] {
          if (auto* a = engine::services::get<AuthManager>()) a->party_invite_response(true);
        },
        [] {
          if (auto* a = engine::services::get<AuthManager>()) a->party_invite_response(false);
        },
        card.decline_on_timeout);
  });
  auth.player_level_updated.connect(this, [this](const std::string& user, int level) {
    // With no player manager the new level is dropped; nothing here keeps it for later.
    if (RemotePlayerManager* p = _players.get()) p->update_player_level(user, level);
  });
  _replay_caches();
}

// Returns how many bursts the demo itself has played. With the count at 2, a call while the
// feedback hub is enabled returns 2 and adds nothing; otherwise a burst is added and the result is
// 3.
int DemoHud::trigger_demo_level_up(int level) {
  // The combat-feedback hub plays its own level-up while it is on.
  if (engine::services::has<SkillFeedback>()) {
    if (SkillFeedback* fb = engine::services::get<SkillFeedback>(); fb && fb->enabled()) return _level_ups;
  }
  // The demo places no hero node: the burst rises from the demo itself.
  add_child(std::make_unique<LevelUpEffect>())->play(this, level);
  return ++_level_ups;
}

// Replaces the whole skill list. A value that is not an array leaves _skills empty and sends a bar
// of empty slots, so old skills do not linger.
void DemoHud::on_skill_list(const engine::Dict& list) {
  _skills.clear();
  std::vector<int> slots;
  if (list.is_array()) {
    for (const engine::Dict& entry : list) {
      _skills.push_back(SkillDataClient::from_dict(entry));
      // `slots` grows in step with _skills: entry i of one belongs to entry i of the other.
      // slot_owners returns such indices, so skipping an entry in just one list would put the
      // wrong skill on the bar.
      slots.push_back(_skills.back().slot);
    }
  }
  // Every slot starts as nullopt, and those whose owner is -1 stay so. If skills 0 and 2 both land
  // in slot 1, owners[1] is 2 and skill 2 is shown there. bar[s] is not range-checked, so
  // slot_owners must not return more than SLOT_COUNT entries.
  std::vector<std::optional<AbilityData>> bar(demo_hud::SLOT_COUNT);
  const std::vector<int> owners = demo_hud::slot_owners(slots);
  for (size_t s = 0; s < owners.size(); ++s)
    if (owners[s] >= 0) bar[s] = AbilityData::from_skill_data(_skills[size_t(owners[s])]);
  if (_hud) _hud->setup_abilities(bar);
}

void DemoHud::_on_skill_used(const engine::Dict& data) {
  const std::string id = engine::get_str(data, "skillId");
  // Stays empty when the id is not in the current list; if several skills share the id, the last
  // one's name is kept.
  std::string display;
  for (const SkillDataClient& s : _skills)
    if (s.id == id) display = s.name;
  // Done before the hub test, so the notices are passed on even when there are no meters to
  // update.
  for (const demo_hud::Notice& n : demo_hud::skill_used_notices(data, display)) _note(n);
  HUDManager* hub = _hub();
  if (!hub) return;
  hub->set_mana(engine::get_int(data, "currentMp", 0), engine::get_int(data, "maxMp", 0));
  // Health is touched just for a skill that healed. A field missing from the record falls back to
  // the hub's own value, so a record with currentHp alone leaves the maximum as it was.
  if (engine::get_int(data, "heal", 0) > 0) {
    hub->set_health(engine::get_int(data, "currentHp", hub->current_health),
                    engine::get_int(data, "maxHp", hub->max_health));
  }
}

// Sends at most one request, for the first skill in list order whose slot equals `slot`. A slot
// without a skill does nothing, and neither does a missing session.
void DemoHud::use_slot(int slot) {
  for (const SkillDataClient& s : _skills) {
    if (s.slot != slot) continue;
    if (AuthManager* auth = _auth()) auth->use_skill(s.id, _target_id());
    return;
  }
}

void DemoHud::_unhandled_input(engine::InputEvent& event) {
  // Releases stop here, but repeats from a held key go on: `echo` is passed along for command_for
  // to judge.
  if (event.type != engine::InputType::Key || !event.pressed) return;
  demo_hud::Press press;
  for (const char* action : NAV_ACTIONS) {
    if (engine::input_map().event_is_action(event, action)) {
      press.action = action;
      break;
    }
  }
  press.keycode = event.keycode;
  press.echo = event.echo;
  UIScaleManager* scaler = engine::services::get<UIScaleManager>();
  // The `typing` callback, when set, replaces the scale manager's answer altogether. With neither
  // present the player counts as not typing, and by the same fallback on the next line debug keys
  // count as off.
  press.typing = typing ? typing() : (scaler && scaler->typing());
  const bool debug = debug_keys ? debug_keys() : (scaler && scaler->debug_keys());
  _run(demo_hud::command_for(press, debug, !_pending_trade.empty()));
}

// Carries out one command. Hub and session may each be null, so the cases test what they use.
// There is no default: a new Command needs its own case here, or the key does nothing.
void DemoHud::_run(Command c) {
  HUDManager* hub = _hub();
  AuthManager* auth = _auth();
  switch (c) {
    case Command::None:
      return;
    case Command::ToggleHelp:
      if (_help) _help->set_visible(!_help->is_visible());
      return;
    case Command::HurtHero:
      if (!hub) return;
      // step_meter keeps the result within 0..max: with 10 health left, a step of -15 gives 0, not
      // -5.
      hub->set_health(demo_hud::step_meter(hub->current_health, -demo_hud::HP_STEP, hub->max_health),
                      hub->max_health);
      hub->show_damage(this, HERO_SPOT, demo_hud::HP_STEP);
      return;
    case Command::HealHero:
      if (!hub) return;
      hub->set_health(demo_hud::step_meter(hub->current_health, demo_hud::HP_STEP, hub->max_health),
                      hub->max_health);
      hub->show_heal(this, HERO_SPOT, demo_hud::HP_STEP);
      return;
    case Command::SpendMana:
    case Command::RestoreMana:
      if (!hub) return;
      // Both mana commands share this call and differ in the sign of the step. At 95 of 100,
      // restoring 10 stops at 100.
      hub->set_mana(demo_hud::step_meter(hub->current_mana,
                                         c == Command::SpendMana ? -demo_hud::MP_STEP : demo_hud::MP_STEP,
                                         hub->max_mana),
                    hub->max_mana);
      return;
    case Command::AddGold:
      if (!hub) return;
      hub->add_gold(demo_hud::GOLD_STEP);
      _note(demo_hud::gold_notice());
      return;
    case Command::ToggleChestPrompt:
      if (!hub) return;
      // Flipped after the hub test, so the flag keeps matching what the hub was last told to show.
      _chest_prompt = !_chest_prompt;
      if (_chest_prompt) {
        hub->show_interaction("Baú do Tesouro", "Abrir");
      } else {
        hub->hide_interaction();
      }
      return;
    case Command::ToggleBag:
      if (hub) hub->toggle_inventory();
      return;
    case Command::AttackPhysical:
      if (auth) auth->attack("", "physical", _target_id());
      return;
    case Command::AttackMagic:
      if (auth) auth->attack("", "magic", _target_id());
      return;
    case Command::AttackProjectile:
      if (auth) auth->attack("", "projectile", _target_id());
      return;
    case Command::RefuseTradeOrHaste:
      // A waiting trade takes the key before the haste buff does, and the return keeps one press
      // from doing both.
      if (!_pending_trade.empty()) {
        if (auth) auth->trade_response(false);
        _pending_trade.clear();
        _note(demo_hud::trade_refused_notice());
        return;
      }
      if (!hub) return;
      // The counter rises before it is used, giving haste_1, haste_2 and so on, so repeated
      // presses add buffs with different ids.
      hub->add_buff(BuffData{"haste_" + std::to_string(++_haste_count), "Acelerar", {}, {}, 10.0, false});
      _note(demo_hud::haste_notice());
      return;
    case Command::AcceptTrade:
      if (_pending_trade.empty()) return;
      if (auth) auth->trade_response(true);
      // Cleared after the answer so that a second press cannot answer the same trade again, and so
      // that the refuse key goes back to giving haste.
      _pending_trade.clear();
      _note(demo_hud::trade_accepted_notice());
      return;
    case Command::CreateParty:
      if (auth) auth->party_create();
      _note(demo_hud::party_created_notice());
      return;
    case Command::RequestLoot:
      if (auth) auth->request_loot();
      return;
    case Command::ToggleBank:
      _toggle_bank();
      return;
    case Command::UseSlot0:
      use_slot(0);
      return;
    case Command::UseSlot1:
      use_slot(1);
      return;
    case Command::UseSlot3:
      use_slot(3);
      return;
    case Command::UseSlot5:
      use_slot(5);
      return;
    case Command::ToggleCharacter:
      if (auto* panel = _face<CombatPanel>(window_id::EQUIPMENT)) panel->toggle();
      return;
    case Command::TargetNearest:
      _target_nearest();
      return;
    case Command::OpenParty:
      if (auto* friends = _face<CombatFriendsPanel>(window_id::FRIENDS)) friends->open_party_tab();
      return;
    case Command::ToggleFriends:
      if (auto* friends = _face<CombatFriendsPanel>(window_id::FRIENDS)) friends->toggle();
      return;
  }
}

}  // namespace client::dev
