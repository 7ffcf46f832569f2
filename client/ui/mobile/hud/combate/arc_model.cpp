/*
 * Turns finger positions and timestamps into requests to the game, and keeps the cooldown clock of
 * the skill slots. A press goes through hit() to a button, takes an entry in the finger table and
 * raises the finger count of that button; touch_up finds the entry by finger index and undoes
 * both. Long presses fire only from tick(), which therefore has to run while fingers are down. The
 * model reads no clock, so callers must pass times from one and the same source.
 */
#include "client/ui/mobile/hud/combate/arc_model.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/utf8.h"

namespace client {

std::string ArcModel::cooldown_text(int64_t left_ms) {
  if (left_ms <= 0) return {};
  char buf[32];
  // 2340 ms gives "2.3"; 10001 ms gives "11", because adding 999 before the integer division
  // rounds up.
  if (left_ms < 10000)
    std::snprintf(buf, sizeof buf, "%.1f", double(left_ms) / 1000.0);
  else
    std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>((left_ms + 999) / 1000));
  return buf;
}

std::string ArcModel::page_caption(int page) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%d/%d", page + 1, PAGES);
  return buf;
}

std::string ArcModel::initials(std::string_view name) {
  return engine::utf8_upper(engine::utf8_substr(name, 0, 2));
}

void ArcModel::set_mirror(bool mirror) {
  if (mirror == _mirror) return;
  _mirror = mirror;
  _layout();
}

void ArcModel::_layout() {
  const float s = _mirror ? -1.0f : 1.0f;
  const float h = ATQ / 2;
  const engine::Vector2 c{_mirror ? h : arc_width() - h, arc_height() - h};
  _centers[ATTACK] = c;
  for (int i = 0; i < SKILLS_PER_PAGE; ++i) {
    const double a = double(ARC_ANGLES[size_t(i)]) * M_PI / 180.0;
    // The angles count y upwards while screen y grows downwards, hence the negated sine. Mirroring
    // flips x only, so 180 degrees lies left of the attack button normally and right of it when
    // mirrored.
    _centers[size_t(SKILL0 + i)] = c + engine::Vector2(float(std::cos(a)) * s, -float(std::sin(a))) * RADIUS;
  }
  // With arc_height() put in for c.y this comes to SMALL / 2, so the top edge of the row lies
  // exactly on the top of the arc's box.
  const float row_y = c.y - RADIUS - SKILL / 2 - SWAP_ABOVE - SMALL / 2;
  const float target_x = c.x + SMALL / 2 * s;
  _centers[TARGET] = {target_x, row_y};
  _centers[PAGE] = {target_x - (SMALL + SWAP_GAP) * s, row_y};
}

int ArcModel::hit(engine::Vector2 p) const {
  int best = -1;
  float best_d = 0;
  for (int b = 0; b < BUTTONS; ++b) {
    const float d = (p - _centers[size_t(b)]).length();
    if (d > HIT_RADIUS) continue;
    if (best < 0 || d < best_d) {
      best = b;
      best_d = d;
    }
  }
  return best;
}

void ArcModel::set_page(int page) {
  // The second modulo is for negative pages, where % gives a negative result: -1 becomes 1, and 2
  // wraps to 0.
  _page = ((page % PAGES) + PAGES) % PAGES;
}

void ArcModel::set_slot_filled(int slot, bool filled) {
  if (slot >= 0 && slot < SLOTS) _filled[size_t(slot)] = filled;
}

int ArcModel::_finger_slot(int index) const {
  for (int i = 0; i < FINGERS; ++i)
    if (_fingers[size_t(i)].button >= 0 && _fingers[size_t(i)].index == index) return i;
  return -1;
}

bool ArcModel::pressed(int button) const {
  return button >= 0 && button < BUTTONS && _press[size_t(button)].fingers > 0;
}

bool ArcModel::touch_down(int index, engine::Vector2 p, int64_t now_ms) {
  if (owns(index)) return true;
  const int b = hit(p);
  if (b < 0) return false;
  int free = -1;
  for (int i = 0; i < FINGERS && free < 0; ++i)
    if (_fingers[size_t(i)].button < 0) free = i;
  if (free < 0) return false;
  Finger& f = _fingers[size_t(free)];
  f = {index, b, false};
  Press& pr = _press[size_t(b)];
  pr.down_ms = now_ms;
  pr.long_fired = false;
  ++pr.fingers;
  switch (b) {
    case ATTACK:
      if (_gathering) {
        _actions.interact();
      } else {
        // Kept per finger, so the release undoes what this press did even if gathering starts in
        // between.
        f.holds_attack = true;
        _actions.set_attack_held(true);
      }
      break;
    case PAGE: set_page(_page + 1); break;
    case TARGET: break;
    default: {
      const int slot = slot_of(b);
      const size_t s = size_t(slot);
      // _used marks a real first use; without it a press soon after the clock's zero would be
      // measured against the initial 0 and dropped.
      if (slot_filled(slot) && (!_used[s] || now_ms - _last_use[s] >= SKILL_DEBOUNCE_MS)) {
        _used[s] = true;
        _last_use[s] = now_ms;
        _actions.use_skill(slot);
      }
    }
  }
  return true;
}

bool ArcModel::touch_up(int index) {
  const int at = _finger_slot(index);
  if (at < 0) return false;
  Finger f = _fingers[size_t(at)];
  // Cleared before the requests below go out, so owns(index) is already false while they run; f is
  // a copy for that reason.
  _fingers[size_t(at)] = {};
  Press& pr = _press[size_t(f.button)];
  pr.fingers = std::max(0, pr.fingers - 1);
  if (f.holds_attack)
    _actions.set_attack_held(false);
  else if (f.button == TARGET && !pr.long_fired)
    _actions.next_target();
  if (pr.fingers == 0) pr = {};
  return true;
}

void ArcModel::release_all() {
  for (const Finger& f : _fingers)
    if (f.button >= 0) touch_up(f.index);
}

void ArcModel::tick(int64_t now_ms, bool has_target) {
  for (int b = 0; b < BUTTONS; ++b) {
    Press& pr = _press[size_t(b)];
    if (pr.fingers == 0 || pr.long_fired || now_ms - pr.down_ms < LONG_PRESS_MS) continue;
    // Makes the long press fire once, and tells touch_up not to ask for the next target as well.
    pr.long_fired = true;
    if (b == ATTACK && !_gathering && !has_target)
      _actions.style_requested();
    else if (b == TARGET)
      _actions.nearest_target();
  }
}

void ArcModel::start_cooldown(int slot, double seconds, int64_t now_ms) {
  if (slot < 0 || slot >= SLOTS || !(seconds > 0) || !std::isfinite(seconds)) return;
  const auto ms = static_cast<int64_t>(std::llround(seconds * 1000.0));
  _cd_end[size_t(slot)] = now_ms + ms;
  // A length of 0.0004 s rounds to 0 ms; the floor of 1 keeps the divisor in cooldown_frac above
  // zero.
  _cd_total[size_t(slot)] = std::max<int64_t>(1, ms);
}

int64_t ArcModel::cooldown_left(int slot, int64_t now_ms) const {
  if (slot < 0 || slot >= SLOTS) return 0;
  return std::max<int64_t>(0, _cd_end[size_t(slot)] - now_ms);
}

float ArcModel::cooldown_frac(int slot, int64_t now_ms) const {
  const int64_t left = cooldown_left(slot, now_ms);
  if (left <= 0) return 0;
  return std::clamp(float(double(left) / double(_cd_total[size_t(slot)])), 0.0f, 1.0f);
}

}  // namespace client
