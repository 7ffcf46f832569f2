/*
 * Shows an ArcModel as a cluster of round buttons and links it to the feed. Fingers arrive in the
 * parent's space, are converted by _local and go to the model, whose requests come back through
 * Forward to the feed. After a touch that the model takes or ends, and on each processed frame,
 * _update copies presses, cooldowns and mana state onto the buttons. What the skill buttons depict
 * is set in refresh_skills, which must run again when the skills or the page change.
 */
#include "client/ui/mobile/hud/combate/attack_arc.h"

#include "engine/core/clock.h"

namespace client {

using M = ArcModel;

namespace {
int64_t now_ms() { return int64_t(engine::clock().ticks_msec()); }
}  // namespace

void MAttackArc::Forward::set_attack_held(bool held) { _arc._feed.set_attack_held(held); }
void MAttackArc::Forward::interact() { _arc._feed.interact(); }
void MAttackArc::Forward::use_skill(int slot) { _arc._feed.use_skill(slot); }
void MAttackArc::Forward::next_target() { _arc._feed.next_target(); }
void MAttackArc::Forward::nearest_target() { _arc._feed.nearest_target(); }
void MAttackArc::Forward::style_requested() {
  _arc._feed.style_requested();
  _arc.style_requested.emit();
}

MAttackArc::MAttackArc(ArcFeed& feed) : _feed(feed) {
  set_mouse_filter(engine::MouseFilter::Ignore);
  set_custom_minimum_size({M::arc_width(), M::arc_height()});
  set_size({M::arc_width(), M::arc_height()});
  // The arc owns the buttons as children; the array keeps plain pointers, indexed by the model's
  // Button values.
  for (int b = 0; b < M::BUTTONS; ++b) _buttons[size_t(b)] = add_child(std::make_unique<MHudBtn>(M::diameter(b)));
  _buttons[M::ATTACK]->set_gold(true);
  _buttons[M::ATTACK]->set_glyph(MHudBtn::Glyph::SWORD);
  _buttons[M::TARGET]->set_glyph(MHudBtn::Glyph::CROSSHAIR);
  _place();
  // Asks the feed for its skills during construction, so the feed must be able to answer by then.
  refresh_skills();
}

void MAttackArc::_place() {
  for (int b = 0; b < M::BUTTONS; ++b) {
    const float d = M::diameter(b);
    // The model gives centres, while a control is placed by its corner, so half the diameter is
    // taken off.
    _buttons[size_t(b)]->set_position(_model.center(b) - engine::Vector2(d, d) * 0.5f);
  }
}

void MAttackArc::set_mirror(bool mirror) {
  _model.set_mirror(mirror);
  _place();
}

engine::Vector2 MAttackArc::_local(engine::Vector2 p) const {
  // Only the x scale is read, so the arc must be scaled evenly. At position (100, 50) and scale 2,
  // the point (140, 90) becomes (20, 20); a scale of zero or less counts as 1.
  const float s = get_scale().x > 0 ? get_scale().x : 1.0f;
  return (p - get_position()) / s;
}

bool MAttackArc::touch_down(int index, engine::Vector2 p) {
  if (!is_visible_in_tree()) return false;
  const bool taken = _model.touch_down(index, _local(p), now_ms());
  if (taken) _update(now_ms());
  return taken;
}

bool MAttackArc::touch_up(int index, engine::Vector2) {
  const bool held = _model.touch_up(index);
  if (held) _update(now_ms());
  return held;
}

bool MAttackArc::over_held(int index, engine::Vector2 p) const {
  const int b = _model.held_button(index);
  // Measures against the held button alone, so a finger that has slid nearer to a neighbour still
  // counts while it is within the radius.
  return b >= 0 && _local(p).distance_to(_model.center(b)) <= ArcModel::HIT_RADIUS;
}

void MAttackArc::release_all() {
  _model.release_all();
  _update(now_ms());
}

void MAttackArc::set_page(int page) {
  _model.set_page(page);
  refresh_skills();
}

void MAttackArc::refresh_skills() {
  // The slots of all pages are marked, not just the shown ones, so a page turn finds them ready.
  for (int s = 0; s < M::SLOTS; ++s) _model.set_slot_filled(s, _feed.skill_at(s).present);
  for (int i = 0; i < M::SKILLS_PER_PAGE; ++i) {
    MHudBtn& b = *_buttons[size_t(M::SKILL0 + i)];
    const ArcSkill sk = _feed.skill_at(_model.slot_of(M::SKILL0 + i));
    b.set_dimmed(!sk.present);
    b.set_icon(sk.present ? sk.icon : nullptr);
    b.set_initials(sk.present && !sk.icon ? M::initials(sk.name) : std::string());
  }
  _buttons[M::PAGE]->set_caption(M::page_caption(_model.page()), true);
  _shown_page = _model.page();
}

void MAttackArc::start_cooldown(int slot, double seconds) { _model.start_cooldown(slot, seconds, now_ms()); }

void MAttackArc::set_cooldown(int slot, int64_t left_ms, int64_t total_ms) {
  // Starts the cooldown in the past: with 4000 ms left of 10000, it began 6000 ms ago, so it ends
  // 4000 ms from now and the sweep stands at 0.4.
  _model.start_cooldown(slot, double(total_ms) / 1000.0, now_ms() - (total_ms - left_ms));
}

void MAttackArc::set_gather(bool active, const std::string& verb, std::shared_ptr<engine::Texture> icon) {
  // The caller repeats its state on a poll, so an unchanged one leaves the button alone.
  if (active == _gather && verb == _gather_verb && icon == _gather_icon) return;
  _gather = active;
  _gather_verb = verb;
  _gather_icon = icon;
  _model.set_gathering(active);
  MHudBtn& a = *_buttons[M::ATTACK];
  a.set_icon(active ? icon : nullptr);
  a.set_glyph(active ? MHudBtn::Glyph::NONE : MHudBtn::Glyph::SWORD);
  a.set_caption(active ? verb : std::string());
}

void MAttackArc::_update(int64_t now) {
  // A touch on the page button turns the page inside the model; this is where the view notices,
  // before the slots are read below.
  if (_model.page() != _shown_page) refresh_skills();
  for (int b = 0; b < M::BUTTONS; ++b) _buttons[size_t(b)]->set_pressed(_model.pressed(b));
  for (int i = 0; i < M::SKILLS_PER_PAGE; ++i) {
    MHudBtn& b = *_buttons[size_t(M::SKILL0 + i)];
    const int slot = _model.slot_of(M::SKILL0 + i);
    b.set_cooldown_frac(_model.cooldown_frac(slot, now));
    b.set_cooldown_text(M::cooldown_text(_model.cooldown_left(slot, now)));
    b.set_no_mana(_model.slot_filled(slot) && _feed.lacks_mana(slot));
  }
}

void MAttackArc::_process(double) {
  const int64_t now = now_ms();
  _model.tick(now, _feed.has_target());
  _update(now);
}

}  // namespace client
