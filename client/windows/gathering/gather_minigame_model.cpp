/*
 * Keeps the state of one gathering run and turns messages, key presses and frame ticks into
 * changes of it. A start message fills the run record and restarts the clock; a strike sends the
 * elapsed time and freezes the marker until the result arrives. The result brings the verdict and
 * the counts, then either ends the run or merges the next round and restarts the clock. The record
 * outlives the running flag so the last texts can still be drawn, and it goes only when frame()
 * passes the closing time, so frame() must keep being called.
 */
#include "client/windows/gathering/gather_minigame_model.h"

#include <algorithm>
#include <cmath>

#include "client/net/net_requests.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/io/dict.h"

namespace client::minigame {

using engine::Dict;

const char* tool_for(const std::string& kind) {
  if (kind == "tree") return "hatchet";
  if (kind == "herb") return "sickle";
  if (kind == "fish") return "rod";
  return "pickaxe";
}

namespace {
// A finite number under `key`, or nothing.
std::optional<double> number(const Dict& d, const char* key) {
  const Dict* v = engine::find(d, key);
  if (!v || !v->is_number()) return std::nullopt;
  const double x = v->get<double>();
  if (!std::isfinite(x)) return std::nullopt;
  return x;
}
int whole(const Dict& d, const char* key, int def) {
  auto x = number(d, key);
  // Converting a double outside the int range is undefined, so the value is clamped first;
  // fractions are cut, 3.9 becoming 3.
  return x ? int(std::clamp(*x, -1e9, 1e9)) : def;
}
}  // namespace

// The record comes in by value and absent keys leave it alone, so one function serves both a fresh
// Run{} and the merge of a next round into the current run.
Run apply_fields(Run r, const Dict& d) {
  if (!d.is_object()) return r;
  if (engine::has(d, "sessionId")) r.session_id = engine::get_id_str(d, "sessionId");
  if (engine::has(d, "nodeId")) r.node_id = engine::get_id_str(d, "nodeId");
  if (engine::has(d, "kind")) r.kind = engine::get_str(d, "kind");
  r.attempt = whole(d, "attempt", r.attempt);
  r.tier = whole(d, "tier", r.tier);
  // A period that is present but unusable becomes 1500 instead of keeping the old one, unlike
  // attempt and tier, which fall back to the record's own value.
  if (engine::has(d, "periodMs")) r.period_ms = number(d, "periodMs").value_or(1500);
  if (const Dict* z = engine::find(d, "zone")) {
    // A zone that is not an object counts as an empty one, giving 0.5 and 0.2. A zone with only a
    // center likewise gets width 0.2, not the previous width.
    const Dict zone = z->is_object() ? *z : Dict::object();
    r.zone.center = std::clamp(number(zone, "center").value_or(0.5), 0.0, 1.0);
    r.zone.width = std::clamp(number(zone, "width").value_or(0.2), 0.0, 1.0);
  }
  if (engine::has(d, "maxHits")) r.max_hits = std::max(0, whole(d, "maxHits", 5));
  if (engine::has(d, "maxMisses")) r.max_misses = std::max(0, whole(d, "maxMisses", 3));
  r.hits = whole(d, "hits", r.hits);
  r.misses = whole(d, "misses", r.misses);
  return r;
}

// A triangle wave in which the period is one crossing, not the round trip. With 1500, an elapsed
// 2000 gives 1.333 and so 0.667 on the way back; 3000 wraps to 0. The floor of 100 keeps the
// division away from zero.
double marker_at(double e, double period) {
  const double p = std::max(std::isfinite(period) ? period : 1500.0, 100.0);
  const double x = std::fmod(std::max(e, 0.0) / p, 2.0);
  return x <= 1.0 ? x : 2.0 - x;
}

double zone_width(double w, int64_t age) {
  if (age < ZONE_FADE_MS) return 0;
  if (age >= ZONE_GROW_MS) return w;
  // Cubic ease-out that starts once the old zone has faded. At age 150, u is 70/140 = 0.5 and the
  // factor 0.875, so a width of 0.2 is drawn as 0.175.
  const double u = double(age - ZONE_FADE_MS) / double(ZONE_GROW_MS - ZONE_FADE_MS);
  return w * (1.0 - std::pow(1.0 - u, 3.0));
}

double old_zone_alpha(int64_t age) {
  if (age < 0 || age >= ZONE_FADE_MS) return 0;
  return 0.95 * (1.0 - double(age) / double(ZONE_FADE_MS));
}

int64_t GatherMinigameModel::now() const { return int64_t(_clock.ticks_msec()); }

double GatherMinigameModel::marker_pos() const {
  if (!_s) return 0;
  if (!_running || _waiting) return _frozen_pos;
  return marker_at(double(now() - _t0), _s->period_ms);
}

double GatherMinigameModel::marker_pos_ago(double ms) const {
  if (!_s) return 0;
  return marker_at(std::max(0.0, double(now() - _t0) - ms), _s->period_ms);
}

void GatherMinigameModel::frame(double delta, const MinigameWorld* world) {
  _flash = std::max(0.0, _flash - delta);
  _hint.reset();
  // The offer is looked up afresh each frame and stays empty during a run, so a stale node can't
  // be offered.
  if (!_running && world && world->has_layer()) {
    _hint = world->nearest(RANGE_PX);
    if (world->inside_rift()) _hint.reset();
  }
  // Losing the layer or the player ends the run. Offers reach 48 px but a run holds to 72, so a
  // small step at the edge doesn't cancel it. A run without a node id skips the distance check.
  if (_running) {
    const auto player = world ? world->player_pos() : std::nullopt;
    if (!world || !world->has_layer() || !player) {
      cancel();
    } else if (!_s->node_id.empty()) {
      const auto pos = world->node_pos(_s->node_id);
      if (!pos || (*pos - *player).length() > CANCEL_PX) cancel();
    }
  }
  // A closing time is set only where the run stops, and a start message zeroes it, so the record
  // is never dropped while _running is true; the unchecked _s-> uses rely on that.
  if (_close_at > 0 && now() >= _close_at) {
    _close_at = 0;
    _s.reset();
  }
}

// Returning false leaves the key to other handlers. F or E over an offer is consumed even during
// the cooldown, when action() sends nothing.
bool GatherMinigameModel::key(char k, bool typing) {
  if (typing) return false;
  if (k == '\x1b') {
    if (!_running) return false;
    cancel();
    return true;
  }
  if (k != 'f' && k != 'e') return false;
  if (!_running && !_hint) return false;
  action();
  return true;
}

void GatherMinigameModel::action() {
  if (_running) {
    // One attempt may be in flight; further presses are dropped until a result clears the flag.
    if (_waiting) return;
    _waiting = true;
    _strike_ms = now();
    _frozen_pos = marker_at(double(now() - _t0), _s->period_ms);
    Dict m{{"type", "gather_minigame_attempt"}, {"sessionId", _s->session_id}, {"attempt", _s->attempt},
           {"elapsedMs", now() - _t0}};
    _net._send(std::move(m));
    return;
  }
  // Only asks to begin: the run starts when the start message arrives, not here.
  if (_hint && !cooling()) _net._send(Dict{{"type", "gather_minigame_begin"}, {"nodeId", _hint->id}});
}

void GatherMinigameModel::cancel() {
  if (!_running) return;
  _net._send(Dict{{"type", "gather_minigame_cancel"}});
  _running = false;
  _waiting = false;
  // The run stops at once without awaiting a reply; its record stays another 200 ms.
  _close_at = now() + CLOSE_CANCEL_MS;
}

std::optional<Feedback> GatherMinigameModel::on_message(const std::string& type, const Dict& data) {
  if (type == "gather_minigame_start") {
    if (!data.is_object()) {
      engine::log_warning("gather_minigame_start: not a record, ignored");
      return std::nullopt;
    }
    _s = apply_fields(Run{}, data);
    _running = true;
    _waiting = false;
    _t0 = now();
    _close_at = 0;
    _text.clear();
    _prev_zone.reset();
    _pop.clear();
    return std::nullopt;
  }
  if (type == "gather_error") {
    if (!engine::get_bool(data, "minigame", false)) return std::nullopt;
    if (engine::has(data, "cooldownMs")) _cooldown_until = now() + engine::get_int64(data, "cooldownMs", 0);
    return Feedback{"", 0, engine::get_str(data, "reason", "Não deu para coletar.")};
  }
  // The test is on the record, not on _running, so a result arriving shortly after a cancel is
  // still shown.
  if (type != "gather_minigame_result" || !_s) return std::nullopt;
  Feedback fb;
  _waiting = false;
  const bool perfect = engine::get_bool(data, "perfect", false);
  const bool hit = perfect || engine::get_bool(data, "hit", false);
  _flash_kind = perfect ? "perfect" : hit ? "hit" : "miss";
  _flash = FLASH_SEC;
  _text_ms = now();
  if (_touch) fb.vibrate_ms = hit ? VIBRATE_HIT_MS : VIBRATE_MISS_MS;
  // The position in the message replaces the predicted one the marker froze at.
  if (auto p = number(data, "markerPos")) _frozen_pos = std::clamp(*p, 0.0, 1.0);
  fb.sound = hit ? "click" : "error";
  std::vector<std::string> parts;
  if (hit) {
    parts.push_back(perfect ? "Perfeito!" : "Acertou!");
    for (const Dict& it : engine::array_ref(data, "items")) {
      if (!it.is_object()) continue;
      const int q = engine::get_int(it, "quantity", engine::get_int(it, "qty", 1));
      const std::string name = engine::get_str(it, "name", engine::get_str(it, "templateId", "item"));
      parts.push_back("+" + std::to_string(q) + " " + name);
    }
    if (const int xp = engine::get_int(data, "xpGained", 0); xp > 0) parts.push_back("+" + std::to_string(xp) + " XP");
  } else {
    const std::string reason = engine::get_str(data, "reason");
    parts.push_back(reason.empty() ? "Errou." : reason);
  }
  _text.clear();
  // Parts are joined by two spaces, such as "Acertou!  +2 X  +15 XP".
  for (size_t i = 0; i < parts.size(); ++i) _text += (i ? "  " : "") + parts[i];
  _text_miss = !hit;
  _text_perfect = perfect;
  _text_until = now() + TEXT_MS;
  const int hits = whole(data, "hits", _s->hits), misses = whole(data, "misses", _s->misses);
  // Compared before the counts are overwritten. Pips count from zero, so going from 2 to 3 hits
  // stamps "h2".
  if (hits > _s->hits) _pop["h" + std::to_string(hits - 1)] = now();
  if (misses > _s->misses) _pop["m" + std::to_string(misses - 1)] = now();
  _s->hits = hits;
  _s->misses = misses;
  if (engine::get_bool(data, "done", false)) {
    _running = false;
    _cooldown_until = now() + engine::get_int64(data, "cooldownMs", DEFAULT_COOLDOWN_MS);
    _close_at = now() + CLOSE_DONE_MS;
    const std::string end = engine::get_str(data, "endReason");
    const std::string reason = engine::get_str(data, "reason");
    if ((end == "macro" || end == "timeout" || end == "invalid" || end == "rate") && !reason.empty())
      fb.notice = reason;
  } else if (const Dict* next = engine::find(data, "next"); next && next->is_object()) {
    // The old zone must be saved before the merge overwrites it, as the view fades it out.
    // Restarting _t0 makes the next elapsedMs count from this round.
    _prev_zone = _s->zone;
    _zone_ms = now();
    _s = apply_fields(*_s, *next);
    _t0 = now();
  }
  return fb;
}

int64_t GatherMinigameModel::pop_age(char which, int index) const {
  auto it = _pop.find(std::string(1, which) + std::to_string(index));
  return it == _pop.end() ? -1 : now() - it->second;
}

std::string GatherMinigameModel::prompt(bool new_mobile_hud, const std::string& translated) const {
  // Tests the record rather than _running, so no prompt appears until a finished run has closed.
  if (_s || !_hint || new_mobile_hud) return "";
  const std::string name = translated.empty() ? "recurso" : translated;
  if (_touch) return name;
  return std::string("[F] ") + (_hint->kind == "fish" ? "Pescar" : "Coletar") + "  " + name;
}

bool GatherMinigameModel::touch_button_visible(bool touch_controls, bool window_open) const {
  // An open window hides the button for an offer, but not during a run, where it is needed to
  // strike.
  return touch_controls && (_running || (_hint && !window_open));
}

bool GatherMinigameModel::touch_button_enabled() const {
  if (_waiting) return false;
  return _running || !cooling();
}

std::string GatherMinigameModel::touch_icon() const {
  // The run takes precedence over the offer; with neither, the result is "pickaxe_t1".
  const std::string kind = _running && _s ? _s->kind : _hint ? _hint->kind : "";
  const int tier = _running && _s ? _s->tier : _hint ? _hint->tier : 1;
  return std::string(tool_for(kind)) + "_t" + std::to_string(tier);
}

bool GatherMinigameModel::animating() const { return _s.has_value() || _hint.has_value() || _flash > 0; }

}  // namespace client::minigame
