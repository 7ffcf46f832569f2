// The hub's skill road: targeting and the reticle, the prediction, and the
// answers that roll it back or end a local cast.
#include <cmath>

#include "client/combat/combat_actors.h"
#include "client/combat/skill_feedback.h"
#include "client/combat/skill_reticle.h"
#include "client/game/skill_use_rule.h"
#include "client/hud/bars/ability_bar.h"
#include "client/hud/hud_manager.h"
#include "client/net/network_client.h"
#include "client/player/player.h"
#include "client/session/auth_manager.h"
#include "client/tokens/palette.h"
#include "client/vfx/cast_tag.h"
#include "client/vfx/vfx_db.h"
#include "client/ui_kit/flat_box.h"
#include "engine/app/app.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/core/text.h"
#include "engine/core/tween.h"
#include "engine/io/dict.h"
#include "engine/render/canvas_layer.h"
#include "engine/text/bbcode.h"
#include "engine/ui/label.h"
#include "engine/render/viewport.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/style_box.h"

namespace client {

namespace {

constexpr engine::Vector2 PUFF_RAISE{0, -20};
constexpr engine::Color SLOT_FLASH{1.6f, 0.45f, 0.45f};

// A skill that is not in the list gives an empty mode, so request_use does not demand a monster
// for it and leaves the decision to _predict_cast.
std::string skill_target_mode(const engine::Dict* entry) {
  return entry ? engine::get_str(*entry, "targetMode") : std::string();
}

}  // namespace

// A reticle queued for deletion still exists for a while; treating it as gone makes is_targeting
// turn false as soon as cancel_targeting has run.
SkillReticle* SkillFeedback::reticle() const {
  SkillReticle* r = _reticle.get();
  return r && !r->is_queued_for_deletion() ? r : nullptr;
}

bool SkillFeedback::is_targeting() const { return reticle() != nullptr; }

// Harmless with no reticle open. The removal is deferred because confirm_ground can arrive here
// from inside the reticle's own confirmed signal. _reticle_skill is wiped as well, so a caller
// that still needs the skill must copy it first.
void SkillFeedback::cancel_targeting() {
  if (SkillReticle* r = reticle()) r->queue_free();
  _reticle = {};
  _reticle_skill.clear();
}

// Returns true only when a direct cast passed _predict_cast and was handed on for sending. Opening
// a reticle returns false, and so does confirming one, even though confirm_ground may then send
// the cast itself.
bool SkillFeedback::request_use(const std::string& skill_id, const std::string& target_id) {
  const engine::Dict m = meta(skill_id);
  const std::string mode = VfxDb::targeting_mode(m);
  Player* me = player();
  CombatActors* a = actors();
  engine::Node2D* target = a && !target_id.empty() ? a->monster(target_id) : nullptr;
  auto it = _skills.find(skill_id);
  const engine::Dict* entry = it == _skills.end() ? nullptr : &it->second;

  // A ground skill also takes this direct branch when there is no player to measure from or no
  // layer to hold a reticle.
  if (mode != "ground" || !me || !layer()) {
    // A skill the server aims at a monster goes nowhere without one.
    if (skill_target_mode(entry) == "target" && !target) {
      _notify(NO_TARGET, REFUSAL_COLOR);
      if (me) deny_puff(me->get_global_position() + PUFF_RAISE, REFUSAL_COLOR);
      _refusal_tag(skill_id, REFUSAL_COLOR);
      return false;
    }
    // Turned before the prediction, which may start the cast animation straight away.
    if (me && target) me->face_towards(target->get_global_position());
    if (!_predict_cast(skill_id, target_id, std::nullopt)) return false;
    if (auto* auth = engine::services::get<AuthManager>()) auth->use_skill(skill_id, target_id);
    else if (NetworkClient* n = net()) n->send_use_skill(skill_id, target_id);
    else return false;
    return true;
  }
  // Pressing the same skill again confirms it, on the given monster if there is one and otherwise
  // where the reticle stands. A different skill falls through and replaces the open reticle.
  if (SkillReticle* open = reticle(); open && _reticle_skill == skill_id) {
    const engine::Vector2 at = target ? target->get_global_position() + engine::Vector2(0, 4) : open->get_global_position();
    cancel_targeting();
    confirm_ground(skill_id, at);
    return false;
  }
  cancel_targeting();
  // The fallback of 280 matches the one in confirm_ground, so the ring on screen and the range
  // tested at confirmation stay the same for a skill without a range. Change both together.
  const float range = entry ? float(engine::get_float(*entry, "range", 280)) : 280.0f;
  const engine::Color c1 = VfxDb::element_colors(engine::get_str(m, "element", "none")).c1;
  auto* r = layer()->add_child<SkillReticle>();
  r->setup(me, range, float(VfxDb::area_radius(m)), c1.lerp(engine::Color(1, 0.9f, 0.5f), 0.35f));
  // The skill id is captured by value, since the signal fires long after this call's argument may
  // be gone.
  r->confirmed.connect(this, [this, skill_id](engine::Vector2 at) { confirm_ground(skill_id, at); });
  r->cancelled.connect(this, [this] { cancel_targeting(); });
  _reticle = engine::Ref<SkillReticle>(r);
  _reticle_skill = skill_id;
  _show_aim_hint();
  return false;
}

void SkillFeedback::update_touch_targeting(engine::Vector2 screen_pos) {
  if (SkillReticle* r = reticle()) r->set_screen_pos(screen_pos);
}

// Point and skill are copied before cancel_targeting clears them. Without confirm this merely
// closes the reticle.
void SkillFeedback::end_touch_targeting(bool confirm) {
  SkillReticle* r = reticle();
  if (!r) return;
  const engine::Vector2 at = r->get_global_position();
  const std::string skill = _reticle_skill;
  cancel_targeting();
  if (confirm) confirm_ground(skill, at);
}

// The range test comes before cancel_targeting, so a click too far away leaves the reticle open
// for another try. The repeated key press and the lifted finger have closed it before they call
// this.
void SkillFeedback::confirm_ground(const std::string& skill_id, engine::Vector2 point) {
  Player* me = player();
  auto it = _skills.find(skill_id);
  const float range = it == _skills.end() ? 280.0f : float(engine::get_float(it->second, "range", 280));
  const double margin = engine::get_float(engine::dict_ref(VfxDb::data(), "targeting"), "confirm_range_margin",
                                          VfxDb::DEFAULT_CONFIRM_MARGIN);
  // With a range of 280 and a margin of 20, a point 295 away passes and one 305 away is refused.
  // Without a player there is nothing to measure from and the test is skipped.
  if (me && !reticle_rules::confirm_in_range((point - me->get_global_position()).length(), range, float(margin))) {
    _notify(OUT_OF_RANGE, REFUSAL_COLOR);
    deny_puff(me->get_global_position() + PUFF_RAISE, REFUSAL_COLOR);
    _refusal_tag(skill_id, REFUSAL_COLOR);
    return;
  }
  cancel_targeting();
  if (me) me->face_towards(point);
  // Stored with its time before the prediction, because _predict_cast can run handle_cast before
  // it returns.
  _pending_ground[skill_id] = Pending{point, now_ms()};
  const double radius = VfxDb::area_radius(meta(skill_id));
  std::string id;
  // Starting at the radius makes the search pick the nearest living monster strictly inside the
  // area. With a radius of 100 and monsters at 120, 60 and 40, the first is passed over and the
  // last wins. If none is inside, the id stays empty and the cast goes out with the point alone.
  double best = radius;
  if (CombatActors* a = actors())
    a->each_monster([&](engine::Node2D* n, const std::string& mid, bool dead) {
      if (dead) return;
      const double d = (n->get_global_position() - point).length();
      if (d < best) {
        best = d;
        id = mid;
      }
    });
  if (!_predict_cast(skill_id, id, point)) return;
  if (NetworkClient* n = net()) n->send_use_skill(skill_id, id, AimPoint{point.x, point.y});
  // Started after _predict_cast, which reads this same cooldown; started earlier, the cast would
  // be judged against its own cooldown. 8000 ms becomes 8 seconds, and a skill missing from the
  // list gets 0.
  SkillUseRule::of(get_tree()).start(skill_id, it == _skills.end() ? 0 : engine::get_float(it->second, "cooldownMs", 0) / 1000.0);
}

void SkillFeedback::_show_aim_hint() {
  engine::SceneTree* t = get_tree();
  if (!t) return;
  engine::PanelContainer* pill = _hint.get();
  // The pill is built once and reused for as long as the reference holds; a lost one is simply
  // built again.
  if (!pill) {
    auto* overlay = t->get_root()->add_child<engine::CanvasLayer>("SkillAimHint");
    overlay->set_layer(45);
    pill = overlay->add_child<engine::PanelContainer>("Pill");
    pill->set_mouse_filter(engine::MouseFilter::Ignore);
    auto box = flat_box(engine::Color(0.05f, 0.03f, 0.02f, 0.85f));
    box->set_corner_radius_all(6);
    box->set_content_margin(engine::SIDE_LEFT, 12);
    box->set_content_margin(engine::SIDE_RIGHT, 12);
    box->set_content_margin(engine::SIDE_TOP, 4);
    box->set_content_margin(engine::SIDE_BOTTOM, 4);
    pill->add_theme_stylebox_override("panel", box);
    auto* label = pill->add_child<engine::Label>("Text", AIM_HINT);
    label->add_theme_color_override("font_color", Palette::GOLD_BRIGHT);
    label->add_theme_color_override("font_outline_color", engine::Color(0, 0, 0));
    label->add_theme_constant_override("outline_size", 5);
    label->set_mouse_filter(engine::MouseFilter::Ignore);
    _hint = engine::Ref<engine::PanelContainer>(pill);
  }
  engine::App* app = engine::App::current();
  const engine::Vector2 screen = app ? app->viewport().get_visible_size() : engine::Vector2(1280, 720);
  const engine::Vector2 size = pill->get_combined_minimum_size();
  // Placed anew on each showing, since the visible size may have changed. On a 1280 by 720 view a
  // pill of 200 by 30 lands at 540, 201.
  pill->set_position({std::round((screen.x - size.x) / 2), std::round(screen.y * 0.3f - size.y / 2)});
  // An earlier showing may have faded the pill to zero alpha, so it has to be made opaque again.
  pill->set_modulate(engine::Color::white());
  // A fade still running from the last showing would go on dimming the pill that has just been
  // restored.
  if (engine::Tween* tw = _hint_tween.get()) tw->kill();
  _hint_tween = pill->create_tween();
  _hint_tween->tween_interval(2.0);
  _hint_tween->tween_property<engine::Color>([pill] { return pill->get_modulate(); },
                                             [pill](const engine::Color& c) { pill->set_modulate(c); },
                                             engine::Color(1, 1, 1, 0), 0.5);
}

// ---- prediction

bool SkillFeedback::_predict_cast(const std::string& skill_id, const std::string& target_id,
                                  std::optional<engine::Vector2> point) {
  // The result tells the caller whether to send the request, not whether anything was predicted:
  // true also covers casts that go out with no local effect.
  const int64_t now = now_ms();
  auto it = _skills.find(skill_id);
  Player* me = player();
  auto* hud = engine::services::get<HUDManager>();
  // Gathers the facts and leaves the judgement to decide. The skill's own numbers are filled in
  // only when it is in the list, and a missing HUD counts as no mana.
  CastPrediction::Ask ask;
  ask.hub_enabled = _enabled;
  ask.have_skill = it != _skills.end();
  ask.have_player = me != nullptr;
  ask.have_layer = layer() != nullptr;
  engine::Node2D* target = nullptr;
  if (ask.have_skill) {
    const engine::Dict& e = it->second;
    ask.slot_cooldown_s = SkillUseRule::of(get_tree()).cooldown(skill_id).remaining;
    ask.mana_cost = engine::get_int(e, "manaCost", 0);
    ask.current_mana = hud ? hud->current_mana : 0;
    ask.range = engine::get_int(e, "range", 0);
    ask.cast_ms = engine::get_int(e, "castMs", 0);
    if (CombatActors* a = actors(); a && !target_id.empty()) target = a->monster(target_id);
    // Left unset without a target or a player, which switches off the range test further down.
    if (target && me) ask.target_dist = (target->get_global_position() - me->get_global_position()).length();
  }
  // Past this switch both the skill entry and the player are used unchecked, so decide has to
  // answer with one of the three named verdicts whenever either is missing.
  switch (_pred.decide(ask, now)) {
    case CastPrediction::Verdict::Send:
      return true;
    case CastPrediction::Verdict::Drop:
      return false;
    case CastPrediction::Verdict::NoMana:
      // Takes the same road as a refusal from the server, so the notice, the tag, the rollback and
      // the slot flash look alike.
      _skill_error_path(skill_id, CastPrediction::NO_MANA);
      return false;
    default:
      break;
  }
  _lock(CastPrediction::ACTION_LOCK_MS);
  if (me->state == Player::State::ATTACK || me->state == Player::State::SHOOT) me->_action_timer = 0;
  // Too far for a believable prediction: the request still goes out, but no mana is taken and no
  // effect is shown, which leaves the outcome to the server. A range of 0 means no test.
  if (ask.range > 0 && ask.target_dist && *ask.target_dist > ask.range + CastPrediction::RANGE_SLACK) return true;

  const engine::Dict& e = it->second;
  const std::string mode = VfxDb::targeting_mode(meta(skill_id));
  engine::Dict rec = engine::Dict::object();
  rec["skillId"] = skill_id;
  rec["targetId"] = target_id;
  rec["targetType"] = mode == "self" ? "self" : mode == "ground" ? "ground" : "monster";
  if (point) {
    rec["targetX"] = point->x;
    rec["targetY"] = point->y;
  }
  const int gcd = engine::get_int(e, "gcdMs", CastPrediction::DEFAULT_GCD_MS);
  // A skill with a cast time only begins its wind-up here. Mana and effect wait for _release_cast,
  // so a cancelled wind-up has cost nothing.
  if (ask.cast_ms > 0) {
    _pred.cast_started(skill_id);
    NetworkClient* n = net();
    if (n) {
      n->local_cast_skill = skill_id;
      n->player_cast_started.emit(skill_id, ask.cast_ms, true);
    }
    me->play_skill_anim(me->skill_attack_anim(), ask.cast_ms / 1000.0,
                        target ? target->get_global_position() : player::infinite_point());
    // The animation has already been started above, so the record tells the later handle_cast
    // about it.
    rec["noAnim"] = true;
    auto timer = get_tree()->create_timer(ask.cast_ms / 1000.0, true);
    // Everything is captured by value because the timer outlives this call. It is not stopped when
    // the cast is cancelled; _release_cast finds the wait gone and does nothing.
    timer->timeout.connect(this, [this, skill_id, cost = ask.mana_cost, gcd, rec] {
      _release_cast(skill_id, cost, gcd, rec);
    });
    return true;
  }
  // Given the mana from before the cost, the figure a rollback needs. With 100 mana and a cost of
  // 30 the HUD drops to 70, and a refusal sets it back to 100.
  _pred.predicted(skill_id, ask.current_mana, gcd, now);
  if (hud) hud->set_mana(ask.current_mana - ask.mana_cost, hud->max_mana);
  handle_cast(rec, true, true);
  return true;
}

void SkillFeedback::_release_cast(const std::string& skill_id, int cost, int gcd, engine::Dict rec) {
  // False when the wait was ended in the meantime by a cancel or a failed cast, and the late timer
  // must then neither charge mana nor show the effect.
  if (!_pred.end_wait(skill_id)) return;
  if (NetworkClient* n = net()) n->player_cast_ended.emit(skill_id, true, "", 0);
  auto* hud = engine::services::get<HUDManager>();
  // Read again instead of reusing the value from the start of the wind-up, as it may have changed
  // since. At 54 mana now and a cost of 30, the HUD shows 24.
  const int mana = hud ? hud->current_mana : 0;
  _pred.predicted(skill_id, mana, gcd, now_ms());
  if (hud) hud->set_mana(mana - cost, hud->max_mana);
  handle_cast(rec, true, true);
}

void SkillFeedback::_end_local_cast(const std::string& skill_id) {
  // Reported as a good end with no reason and no cooldown, so a handler like _on_cast_ended
  // returns at once and shows no cancel notice.
  if (NetworkClient* n = net()) n->player_cast_ended.emit(skill_id, true, "", 0);
}

// No mana is given back, because a waiting cast has not been charged yet.
void SkillFeedback::cancel_predicted_cast() {
  for (const std::string& skill : _pred.take_waiting()) _end_local_cast(skill);
}

// Undoes whichever stage the cast had reached: a wind-up still waiting is ended, and a recorded
// prediction gets its earlier mana back. Without a record the HUD is left alone, since nothing was
// taken from it.
void SkillFeedback::_roll_back(const std::string& skill_id) {
  const CastPrediction::Rollback r = _pred.roll_back(skill_id);
  if (r.was_waiting) _end_local_cast(skill_id);
  if (!r.had_record) return;
  if (auto* hud = engine::services::get<HUDManager>()) hud->set_mana(r.mana, hud->max_mana);
  if (Player* me = player()) me->_action_timer = 0;
}

void SkillFeedback::_skill_error_path(const std::string& skill_id, const std::string& reason) {
  VfxDb::ErrorText e = VfxDb::error_text(reason);
  // The reason is the server's text: inert inside the notice's markup.
  if (const std::string safe = engine::text::escape_bbcode(reason); safe != reason && !reason.empty())
    e.text = engine::replace_all(e.text, reason, safe);
  Player* me = player();
  // Only the notice, the puff and the tag are held back by may_notice. The rollback and the slot
  // flash below run for each refusal, so a repeat that stays silent still returns its mana.
  if (me && _pred.may_notice(e.text, now_ms())) {
    _notify(e.text, e.color);
    deny_puff(me->get_global_position() + PUFF_RAISE, e.color);
    _refusal_tag(skill_id, e.color);
  }
  _roll_back(skill_id);
  // A refusal because of a cooldown leaves the slot's running cooldown in place. For other reasons
  // the skill did not go off, so the cooldown started in advance is cut.
  _flash_slot(skill_id, !CastPrediction::cooldown_reason(reason));
}

void SkillFeedback::_on_skill_error(const std::string& skill_id, const std::string& reason) {
  if (!_enabled) return;
  _skill_error_path(skill_id, reason);
}

void SkillFeedback::_on_skill_error_unlock(const std::string&, const std::string&) { _unlock(); }

void SkillFeedback::_on_cast_ended(const std::string& skill_id, bool ok, const std::string& reason, int cd_ms) {
  if (ok) return;
  // Ended before the rollback, so that _roll_back finds no waiting cast and does not emit
  // player_cast_ended a second time, and so that the pending timer comes to nothing.
  _pred.end_wait(skill_id);
  _roll_back(skill_id);
  _slot_cooldown(skill_id, cd_ms);
  const std::string safe = engine::text::escape_bbcode(reason);
  _notify(CastPrediction::cancel_reason(safe), CANCEL_COLOR);
  _refusal_tag(skill_id, CANCEL_COLOR);
}

// The notice says why; the hero's tag says which skill. Its own unfinished
// tag (a prediction, a wind-up) turns to the cancelled look; another
// skill's running wind-up is left alone; otherwise a short tag in the
// refusal's colour names the skill with its icon.
void SkillFeedback::_refusal_tag(const std::string& skill_id, engine::Color color) {
  Player* me = player();
  if (!me || skill_id.empty()) return;
  const std::string name = engine::get_str(meta(skill_id), "name");
  if (auto it = _tags.find(me->instance_id()); it != _tags.end())
    if (CastTag* live = tag_of(it->second); live && !live->life().finished() && !live->life().cancelled()) {
      if (live->label() == name) {
        live->cancel();
        return;
      }
      if (live->life().bar_ms > 0) return;
    }
  // A live tag of another skill without a wind-up bar does not stop the new one from being shown.
  if (CastTag* tag = show_cast(me, name, color, 0, "mine")) tag->set_icon(skill_icon(skill_id));
}

void SkillFeedback::_on_cast_ended_lock(const std::string&, bool ok, const std::string&, int) {
  if (ok) _lock(CastPrediction::POST_CAST_LOCK_MS);
  else _unlock();
}

void SkillFeedback::_on_attack_blocked(const std::string&, int remaining_ms) { _lock(remaining_ms); }

// ---- slots

void SkillFeedback::_slot_cooldown(const std::string& skill_id, int ms) {
  // Zero or less means the answer brought no cooldown, and one already running is left untouched.
  if (ms <= 0) return;
  SkillUseRule& rule = SkillUseRule::of(get_tree());
  rule.announce(skill_id, ms / 1000.0);
  rule.start(skill_id, ms / 1000.0);
}

void SkillFeedback::_flash_slot(const std::string& skill_id, bool cut) {
  SkillUseRule& rule = SkillUseRule::of(get_tree());
  if (cut && rule.cooldown(skill_id).running()) rule.end(skill_id);
  // Finding the slots walks the whole tree, so they are kept between calls and looked up again
  // only when the list is empty or one of them has been destroyed.
  bool stale = _slots.empty();
  for (const auto& s : _slots) stale = stale || !s.get();
  if (stale) {
    _slots.clear();
    if (engine::SceneTree* t = get_tree())
      for (AbilitySlot* s : t->get_root()->find_children_of<AbilitySlot>(true))
        _slots.emplace_back(s);
  }
  for (const auto& ref : _slots) {
    AbilitySlot* slot = ref.get();
    if (!slot || !slot->ability() || slot->ability()->id != skill_id) continue;
    // The colour jumps to the flash and eases back to white within 0.35 seconds. Only the first
    // slot that holds the skill flashes.
    slot->set_modulate(SLOT_FLASH);
    auto tw = slot->create_tween();
    tw->tween_property<engine::Color>([slot] { return slot->get_modulate(); },
                                      [slot](const engine::Color& c) { slot->set_modulate(c); },
                                      engine::Color::white(), 0.35)
        .set_ease(engine::Ease::OUT);
    break;
  }
}

void SkillFeedback::_restore_cooldowns() {
  SkillUseRule& rule = SkillUseRule::of(get_tree());
  for (const auto& [id, seconds] : CastPrediction::restored_cooldowns(_skill_list)) {
    rule.announce(id, seconds);
    // A cooldown that is already running keeps its own time; only the idle ones are started from
    // the list.
    if (!rule.cooldown(id).running()) rule.start(id, seconds);
  }
}

}  // namespace client
