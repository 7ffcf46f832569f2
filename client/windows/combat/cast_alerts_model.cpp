/*
 * Decides what the cast bar and the toast show at a given time. The event methods store a phase,
 * times and texts; bar and toast are const and work out phase, progress and alpha from those and
 * the time passed in, so the model needs no tick. The stored _phase can therefore lag: it stays
 * FILLING after a cast has run out, which is why the other methods ask bar(now_ms) what is on
 * screen. _owner, a monster's id or PLAYER, decides whose end message counts.
 */
#include "client/windows/combat/cast_alerts_model.h"

#include <algorithm>

#include "client/tokens/palette.h"
#include "client/util/i18n_pt.h"
#include "engine/io/dict.h"

namespace client {

// An unknown or empty reason gets the plain text for a cancelled cast.
std::string CastAlertsModel::reason_text(std::string_view reason) {
  if (reason == "moved") return "Cancelado: você se moveu";
  if (reason == "control" || reason == "dead") return "Interrompido";
  return "Cancelado";
}

CastAlertsModel::Layout CastAlertsModel::layout(bool compact, engine::Vector2 window, std::optional<engine::Rect2> badge) {
  Layout l;
  const float w = compact ? 220 : 260, h = 20;
  float top = window.y - (compact ? 112 : 128);
  const float left = (window.x - w) * 0.5f;
  if (badge) {
    const engine::Rect2 grown(badge->position - engine::Vector2(4, 4), badge->size + engine::Vector2(8, 8));
    const engine::Rect2 area(left - 36, top - 6, w + 36, 32);
    // The area is the bar plus the icon's slot on its left, and the badge is grown by 4 px on each
    // side. In a 1280 by 720 window that is not compact, the bar starts at (510, 592) and the area
    // at (474, 586). A badge under it at y 600 lifts the bar to 568, so its lower edge at 588
    // stays 12 px above the badge.
    if (grown.intersects(area)) top = badge->position.y - 32;
  }
  l.bar = engine::Rect2(left, top, w, h);
  const bool small = compact || window.y < 600;
  l.toast_font = small ? 18 : 26;
  l.toast_top = compact ? 46 : window.y < 600 ? 96 : 176;
  return l;
}

std::pair<std::string, engine::Dict> CastAlertsModel::skill_for(std::string_view skill_id, const engine::Dict& skills) {
  std::string name(skill_id);
  engine::Dict record{{"id", std::string(skill_id)}};
  if (skills.is_array()) {
    for (const engine::Dict& s : skills) {
      // The loop does not stop at a match, so the last record with this id wins. With no match the
      // id itself is the name and the record holds nothing else.
      if (!s.is_object() || engine::get_id_str(s, "id") != skill_id) continue;
      std::string server = engine::get_str(s, "name");
      name = I18nPt::skill(skill_id, server.empty() ? skill_id : std::string_view(server));
      record = s;
    }
  }
  return {name, record};
}

// _owner stays set after the bar has gone, so the phase has to be asked as well.
bool CastAlertsModel::own_cast_showing(int64_t now_ms) const {
  return _owner == PLAYER && bar(now_ms).phase != Phase::HIDDEN;
}

bool CastAlertsModel::on_mob_cast(std::string_view type, const engine::Dict& msg, const MobContext& ctx, int64_t now_ms) {
  const std::string mob = engine::get_id_str(msg, "mobId");
  if (type == "mob_cast_end" || type == "mob_cast_cancel") {
    // The test for an empty id keeps a message without a mobId from matching an _owner that was
    // never set.
    if (!mob.empty() && mob == _owner) hide_bar(now_ms);
    return false;
  }
  if (type != "mob_cast_start") return false;
  // The hero's own cast keeps the bar until its fade is over, while one monster's cast may replace
  // another's.
  if (ctx.new_mobile_hud || !ctx.concerns_player || own_cast_showing(now_ms)) return false;
  const std::string name = engine::get_str(msg, "name");
  const double cast_ms = engine::get_float(msg, "castMs", 0);
  const std::string element = engine::get_str(msg, "element");
  const engine::Color color =
      !element.empty() && element != "none" ? Palette::element_color(element) : Palette::XP_GOLD;
  _owner = mob;
  _icon = false;
  // Comes before the duration test, so a cast with no duration still announces its name.
  if (!name.empty() && !(ctx.compact && ctx.rift_plate_visible)) show_toast(name, color, now_ms);
  if (cast_ms <= 0) return false;
  show_bar(name.empty() ? engine::get_id_str(msg, "skillId") : name, cast_ms / 1000.0, color, now_ms);
  return true;
}

// Takes the bar over whatever it shows; the end message of a monster that had it no longer matches
// _owner.
bool CastAlertsModel::on_player_cast_started(const std::string& name, int64_t cast_ms, int64_t now_ms) {
  if (cast_ms <= 0) return false;
  _owner = PLAYER;
  _icon = true;
  show_bar(name, cast_ms / 1000.0, Palette::XP_GOLD, now_ms);
  return true;
}

void CastAlertsModel::on_player_cast_ended(bool success, std::string_view reason, int64_t now_ms) {
  if (_owner != PLAYER) return;
  if (success) {
    hide_bar(now_ms);
    return;
  }
  // Read before the fields below change, since bar works from them. A failure that arrives during
  // the fade still shows; one that arrives after it does not.
  const Bar now = bar(now_ms);
  if (now.phase == Phase::HIDDEN) return;
  _frozen = now.progress;
  _text = reason_text(reason);
  _color = FAILED_RED;
  _phase = Phase::FAILED;
  _phase_at_ms = now_ms;
}

void CastAlertsModel::show_bar(std::string text, double seconds, engine::Color color, int64_t now_ms) {
  _text = std::move(text);
  _color = color;
  _phase = Phase::FILLING;
  _start_ms = now_ms;
  // Adding 0.5 rounds to the nearest millisecond, where the cast alone would cut the fraction off.
  _duration_ms = static_cast<int64_t>(seconds * 1000.0 + 0.5);
}

void CastAlertsModel::hide_bar(int64_t now_ms) {
  const Bar now = bar(now_ms);
  // A fade already under way keeps its start time, so a late end message does not begin it again.
  if (now.phase == Phase::HIDDEN || now.phase == Phase::FADING) return;
  _frozen = now.progress;
  _phase = Phase::FADING;
  _phase_at_ms = now_ms;
}

void CastAlertsModel::show_toast(std::string text, engine::Color color, int64_t now_ms) {
  _toast = std::move(text);
  _toast_color = color.lerp(TOAST_GOLD, 0.5f);
  _toast_at_ms = now_ms;
}

double CastAlertsModel::progress_at(int64_t now_ms) const {
  // Guards the division when a very short cast rounds to 0 ms.
  if (_duration_ms <= 0) return 1;
  return std::clamp(double(now_ms - _start_ms) / double(_duration_ms), 0.0, 1.0);
}

CastAlertsModel::Bar CastAlertsModel::bar(int64_t now_ms) const {
  Bar b;
  b.text = _text;
  b.color = _color;
  b.icon = _icon;
  Phase phase = _phase;
  int64_t fade_from = _phase_at_ms;
  double progress = _frozen;
  // The timeline runs on by itself: a fill ends in a fade, a failure after
  // half a second too.
  if (phase == Phase::FILLING) {
    progress = progress_at(now_ms);
    // The fade counts from the end of the cast, not from the next call. For a 1500 ms cast begun
    // at 10000, progress is 0.5 at 10750, alpha is 0.5 at 11625 and the phase is HIDDEN from
    // 11750.
    if (now_ms >= _start_ms + _duration_ms) {
      phase = Phase::FADING;
      fade_from = _start_ms + _duration_ms;
      progress = 1;
    }
  }
  // A cast that failed at 10750 keeps its text until 11250 and is hidden from 11500.
  if (phase == Phase::FAILED && now_ms >= _phase_at_ms + FAILED_MS) {
    phase = Phase::FADING;
    fade_from = _phase_at_ms + FAILED_MS;
  }
  if (phase == Phase::FADING && now_ms >= fade_from + FADE_MS) phase = Phase::HIDDEN;
  b.phase = phase;
  b.progress = progress;
  switch (phase) {
    case Phase::HIDDEN: b.alpha = 0; break;
    case Phase::FADING: b.alpha = 1.0 - double(now_ms - fade_from) / FADE_MS; break;
    default: b.alpha = 1; break;
  }
  return b;
}

CastAlertsModel::Toast CastAlertsModel::toast(int64_t now_ms) const {
  Toast t{_toast, _toast_color, 0};
  if (!_toast_at_ms) return t;
  const int64_t age = now_ms - *_toast_at_ms;
  // Full for 1400 ms, then down over 500 ms: an age of 1650 gives 0.5, and from 1900 on alpha
  // stays 0.
  if (age < TOAST_HOLD_MS)
    t.alpha = 1;
  else if (age < TOAST_HOLD_MS + TOAST_FADE_MS)
    t.alpha = 1.0 - double(age - TOAST_HOLD_MS) / TOAST_FADE_MS;
  return t;
}

}  // namespace client
