/*
 * Turns the server's rift messages into records, deadlines and a set of entered ids, and works out
 * the plate from them whenever asked. on_message changes the state and returns the effects to
 * carry out. enter_target also writes: it keeps the id it gives out, so that a later
 * "already_entered" error can be tied to that rift. Messages carry time left, which is added to
 * now_ms to make a deadline, so each call must pass the same millisecond clock.
 */
#include "client/windows/rift/rift_model.h"

#include <fmt/printf.h>

#include <algorithm>
#include <cmath>

#include "client/tokens/palette.h"
#include "engine/core/log.h"
#include "engine/io/dict.h"

namespace client {
namespace {

// Rounds down and stops at zero: 1999 ms left gives 1, and a deadline already past gives 0.
int64_t whole_seconds_left(int64_t until, int64_t now) { return std::max<int64_t>(0, (until - now) / 1000); }

float finite_or(double v, float def, bool& bad) {
  if (!std::isfinite(v)) {
    bad = true;
    return def;
  }
  return static_cast<float>(v);
}

}  // namespace

std::string rift_error_text(const std::string& reason) {
  static constexpr std::pair<const char*, const char*> ERRORS[] = {
      {"not_found", "Essa Fenda já fechou."},
      {"too_far", "Chegue mais perto do portal."},
      {"not_open", "O portal ainda não abriu."},
      {"full", "A Fenda está cheia (5 jogadores)."},
      {"level", "Nível baixo demais para a Fenda."},
      {"not_eligible", "Só quem lutou no local (e sua party) pode entrar."},
      {"lockout", "Você precisa descansar antes de outra Fenda."},
      {"already_entered", "Você já entrou nesta Fenda."},
      {"disabled", "Eventos desligados no servidor."},
  };
  for (const auto& [k, v] : ERRORS)
    if (reason == k) return v;
  return "Não foi possível entrar.";
}

std::string rift_result_title(const std::string& outcome) {
  if (outcome == "cleared") return "Fenda selada!";
  if (outcome == "left") return "Você saiu da Fenda";
  return "A Fenda se fechou";
}

std::string rift_portal_name(const std::string& id) {
  std::string out = "RiftPortal_";
  for (char c : id) {
    bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    out += keep ? c : '_';
  }
  return out;
}

// The pointer leads into _rifts, so it must not be kept across on_message, which may grow or
// shrink that vector.
const RiftRecord* RiftModel::find(const std::string& id) const {
  for (const auto& r : _rifts)
    if (r.id == id) return &r;
  return nullptr;
}

// Gives a rift the player is in a record even if it was not announced here before. A new record
// gets just id and position; its open_at and enter_until stay 0, so it counts as open with entry
// over. A known rift keeps its record untouched.
RiftRecord& RiftModel::_ensure(const std::string& id, const engine::Dict& data) {
  for (auto& r : _rifts)
    if (r.id == id) return r;
  RiftRecord r;
  r.id = id;
  bool bad = false;
  r.x = finite_or(engine::get_float(data, "x", 0), 0, bad);
  r.y = finite_or(engine::get_float(data, "y", 0), 0, bad);
  _rifts.push_back(r);
  return _rifts.back();
}

void RiftModel::_remove(const std::string& id, RiftEffects& fx) {
  auto it = std::find_if(_rifts.begin(), _rifts.end(), [&](const RiftRecord& r) { return r.id == id; });
  if (it == _rifts.end()) return;
  _rifts.erase(it);
  // Reached when a record was really erased, so a repeated close does not ask the display to free
  // the portal twice.
  fx.removed.push_back(id);
}

void RiftModel::_leave_if_inside(const std::string& id, RiftEffects& fx) {
  // Without the empty test, a message with no id would match an empty _inside and switch the shift
  // off.
  if (_inside.empty() || _inside != id) return;
  _inside.clear();
  fx.shift = false;
}

RiftEffects RiftModel::on_message(const std::string& type, const engine::Dict& data, int64_t now_ms) {
  RiftEffects fx;
  const std::string id = engine::get_id_str(data, "id");
  if (type == "rift_opened") {
    if (id.empty()) {
      engine::log_warning("[RiftHud] \"rift_opened\" sem id ignorado");
      return fx;
    }
    const RiftRecord* old = find(id);
    bool bad = false;
    RiftRecord r;
    r.id = id;
    r.x = finite_or(engine::get_float(data, "x", 0), 0, bad);
    r.y = finite_or(engine::get_float(data, "y", 0), 0, bad);
    r.radius = finite_or(engine::get_float(data, "radius", 96), 96, bad);
    if (r.radius <= 0) {
      r.radius = 96;
      bad = true;
    }
    r.open_at = now_ms + engine::get_int64(data, "telegraphMs", 0);
    r.enter_until = now_ms + engine::get_int64(data, "enterMs", 0);
    r.level = engine::get_int(data, "level", 0);
    // A repeat announcement keeps the first telegraph length, so the portal goes on opening
    // instead of starting over: with 5000 ms at first and 2000 ms left on the repeat, open_ratio
    // gives 0.6. The floor of 1 keeps the divisor above zero.
    r.tele = std::max<int64_t>(1, old ? old->tele : engine::get_int64(data, "telegraphMs", 5000));
    if (bad) engine::log_warning("[RiftHud] \"rift_opened\" com campos inválidos: valores padrão usados");
    if (old) {
      for (auto& e : _rifts)
        if (e.id == id) e = r;
    } else {
      _rifts.push_back(r);
      fx.thunder = true;
    }
    fx.portals.push_back(id);
  } else if (type == "rift_state") {
    if (id.empty()) return fx;
    _inside = id;
    _entered.insert(id);
    _ends_at = now_ms + engine::get_int64(data, "endsInMs", 0);
    _wave = engine::get_int(data, "wave", 0);
    _waves = engine::get_int(data, "waves", 0);
    _ensure(id, data);
    fx.portals.push_back(id);
    fx.shift = true;
  } else if (type == "rift_closed") {
    _leave_if_inside(id, fx);
    _remove(id, fx);
    // Once closed the id is forgotten here, whereas rift_result adds it and so still blocks entry
    // if that rift is announced again.
    _entered.erase(id);
  } else if (type == "rift_result") {
    _leave_if_inside(id, fx);
    if (!id.empty()) _entered.insert(id);
    const std::string outcome = engine::get_str(data, "outcome");
    _held = {};
    _held.visible = true;
    _held.title = rift_result_title(outcome);
    _held.title_color = outcome == "cleared" ? Palette::GOLD_BRIGHT : Palette::TEXT;
    _held.lines.push_back(fmt::sprintf("Abates: %d   ·   onda %d/%d", engine::get_int(data, "kills", 0),
                                       engine::get_int(data, "wave", 0), engine::get_int(data, "waves", 0)));
    if (int bonus = engine::get_int(data, "bonusXp", 0); bonus > 0)
      _held.lines.push_back(fmt::sprintf("Bônus de conclusão: +%d XP", bonus));
    _result_until = now_ms + static_cast<int64_t>(RESULT_S * 1000);
    // plate looks at the flash first, so an error still showing would cover the new result.
    _flash_until = 0;
    fx.result = true;
    fx.cleared = outcome == "cleared";
    _remove(id, fx);
  } else if (type == "rift_error") {
    const std::string reason = engine::get_str(data, "reason");
    // The rift meant is the one last given by enter_target; marking it entered takes the button
    // away.
    if (reason == "already_entered" && !_last_try.empty()) _entered.insert(_last_try);
    _flash_text = rift_error_text(reason);
    _flash_until = now_ms + static_cast<int64_t>(FLASH_S * 1000);
    fx.flash = true;
  }
  return fx;
}

const RiftRecord* RiftModel::nearest(std::optional<engine::Vector2> player) const {
  if (!player) return nullptr;
  const RiftRecord* best = nullptr;
  float best_d = 0;
  for (const auto& r : _rifts) {
    float d = engine::Vector2(r.x, r.y).distance_to(*player);
    if (!best || d < best_d) {
      best = &r;
      best_d = d;
    }
  }
  return best;
}

std::string RiftModel::enter_target(std::optional<engine::Vector2> player) {
  const RiftRecord* r = nearest(player);
  if (!r) return "";
  _last_try = r->id;
  return r->id;
}

double RiftModel::open_ratio(const RiftRecord& r, int64_t now_ms) const {
  if (now_ms >= r.open_at) return 1.0;
  double left = static_cast<double>(r.open_at - now_ms);
  // With a telegraph of 5000 ms and 1250 ms to go this is 0.75. The clamp covers a repeat that
  // moves the opening further off than the first length: 8000 ms left would give -0.6 and becomes
  // 0.
  return std::clamp(1.0 - left / static_cast<double>(std::max<int64_t>(1, r.tele)), 0.0, 1.0);
}

RiftPlate RiftModel::plate(int64_t now_ms, std::optional<engine::Vector2> player, bool compact_touch) const {
  // A flash keeps the title and the button of the plate beneath it.
  if (now_ms < _flash_until) {
    RiftPlate p = now_ms < _result_until ? _held : _live_plate(now_ms, player, compact_touch);
    p.visible = true;
    p.title_visible = true;
    p.lines = {_flash_text};
    p.negative = true;
    return p;
  }
  if (now_ms < _result_until) return _held;
  return _live_plate(now_ms, player, compact_touch);
}

RiftPlate RiftModel::_live_plate(int64_t now_ms, std::optional<engine::Vector2> player, bool compact_touch) const {
  RiftPlate p;
  p.title_color = Palette::RARITY_EPIC;
  p.title_visible = !compact_touch;
  const RiftRecord* r = _inside.empty() ? nearest(player) : find(_inside);
  // Inside, the text comes from the last rift_state and needs no record or player position. With
  // 125 s left the clock reads 2:05.
  if (!_inside.empty()) {
    int64_t left = whole_seconds_left(_ends_at, now_ms);
    p.visible = true;
    p.lines = {fmt::sprintf("Onda %d/%d   ·   fecha em %d:%02d", _wave, _waves, static_cast<int>(left / 60),
                            static_cast<int>(left % 60))};
    p.button = "Sair da Fenda";
    p.danger = true;
    p.button_visible = true;
    return p;
  }
  if (!r) return p;
  p.visible = true;
  int64_t open_in = r->open_at - now_ms;
  int64_t left = whole_seconds_left(r->enter_until, now_ms);
  if (entered(r->id)) {
    p.lines = {"Você já entrou nesta Fenda."};
  } else if (open_in > 0) {
    // Rounded up, so the countdown does not reach 0 while the portal is shut: 4200 ms reads 5 s
    // and 1 ms reads 1 s.
    p.lines = {fmt::sprintf("A terra racha...  abre em %d s", static_cast<int>((open_in + 999) / 1000))};
  } else {
    p.lines = {fmt::sprintf("Portal aberto   ·   entrada fecha em %d s   ·   nível %d", static_cast<int>(left),
                            r->level)};
  }
  p.button = "Entrar na Fenda";
  // left is in whole seconds, so the button goes during the last 999 ms of the entry time. The
  // player test guards the dereference after it.
  p.button_visible = open_in <= 0 && left > 0 && !entered(r->id) && player &&
                     engine::Vector2(r->x, r->y).distance_to(*player) <= ENTER_PX;
  return p;
}

std::vector<std::pair<std::string, engine::Vector2>> RiftModel::published() const {
  std::vector<std::pair<std::string, engine::Vector2>> out;
  for (const auto& r : _rifts) out.emplace_back(r.id, engine::Vector2(r.x, r.y));
  return out;
}

}  // namespace client
