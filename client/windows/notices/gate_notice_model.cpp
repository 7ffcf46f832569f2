/*
 * Decides when the plate for an area above the hero's level appears and what it says. tick paces
 * the proximity check; check reads the gate file on its first call and later looks for gates that
 * are near enough and above the hero's level. What it finds goes through warn, the same door the
 * server's warnings use, so both sources share _last_plate and its gap. _last_warn holds the
 * repeat limit of the proximity warnings, per gate id.
 */
#include "client/windows/notices/gate_notice_model.h"

#include <cmath>

#include "client/tokens/palette.h"
#include "engine/core/log.h"
#include "engine/io/dict.h"
#include "fmt/printf.h"

namespace client {

using engine::Dict;

namespace {
std::optional<engine::Vector2> read_pos(const Dict& gate) {
  const Dict* p = engine::find(gate, "pos_px");
  if (!p || !p->is_array() || p->size() != 2 || !(*p)[0].is_number() || !(*p)[1].is_number()) return std::nullopt;
  const double x = (*p)[0].get<double>(), y = (*p)[1].get<double>();
  if (!std::isfinite(x) || !std::isfinite(y)) return std::nullopt;
  return engine::Vector2(static_cast<float>(x), static_cast<float>(y));
}
}  // namespace

std::vector<GateRecord> GateNoticeModel::parse_gates(const Dict& doc) {
  std::vector<GateRecord> out;
  const Dict& list = doc.is_object() ? engine::array_ref(doc, "gates") : engine::array_ref(Dict(), "gates");
  bool bad = false;
  for (const Dict& g : list) {
    if (!g.is_object()) {
      bad = true;
      continue;
    }
    GateRecord r;
    r.id = engine::get_str(g, "id");
    r.name = engine::get_str(g, "name", "Setor");
    r.recommended_level = engine::get_int(g, "recommendedLevel", 0);
    r.pos = read_pos(g);
    // A gate without pos_px is accepted and simply not checked; one whose pos_px is present but
    // unusable is kept as well, but counts for the warning.
    if (!r.pos && engine::has(g, "pos_px")) bad = true;
    out.push_back(std::move(r));
  }
  if (bad) engine::log_warning(fmt::sprintf("[GateNotice] portais com registro ou pos_px inválido em %s", FILE));
  if (out.empty()) out.push_back(GateRecord{});
  return out;
}

GatePlate GateNoticeModel::plate_for(const Dict& warning, int hud_level) {
  GatePlate p;
  p.title = engine::get_str(warning, "name");
  if (p.title.empty()) p.title = engine::get_str(warning, "biome");
  if (p.title.empty()) p.title = "Setor";
  const int rec = engine::get_int(warning, "recommendedLevel", 0);
  const int level = engine::get_int(warning, "level", hud_level);
  p.line = fmt::sprintf("Nível recomendado %d  (você: %d)", rec, level);
  // A hero at exactly the recommended level still gets the plain colour.
  p.line_color = level < rec ? Palette::NEGATIVE : Palette::TEXT;
  return p;
}

bool GateNoticeModel::tick(double delta_s) {
  _acc += delta_s;
  if (_acc < CHECK_PERIOD_S) return false;
  // The remainder is dropped, not carried over: with frames of 0.3 s the check falls at 0.6 s and
  // then at 1.2 s.
  _acc = 0;
  return true;
}

std::optional<GatePlate> GateNoticeModel::check(std::optional<engine::Vector2> hero, int hero_level, int64_t now_ms) {
  if (!_file_read) {
    _file_read = true;
    std::optional<Dict> doc = _reader ? _reader() : std::nullopt;
    if (!doc) engine::log_warning(fmt::sprintf("[GateNotice] %s ausente ou inválido: avisos de proximidade desligados", FILE));
    _file = parse_gates(doc ? *doc : Dict());
    return std::nullopt;
  }
  if (!hero) return std::nullopt;
  std::optional<GatePlate> shown;
  for (const GateRecord& g : _file) {
    if (!g.pos || g.recommended_level <= hero_level) continue;
    if (hero->distance_to(*g.pos) > REACH_PX) continue;
    auto it = _last_warn.find(g.id);
    if (it != _last_warn.end() && now_ms - it->second < REPEAT_MS) continue;
    _last_warn[g.id] = now_ms;
    const Dict w{{"name", g.name}, {"recommendedLevel", g.recommended_level}, {"level", hero_level}};
    // With two gates in reach, the first in file order gets the plate; the gap turns the second
    // away within the same call.
    if (auto p = warn(w, hero_level, now_ms); p && !shown) shown = p;
  }
  return shown;
}

std::optional<GatePlate> GateNoticeModel::warn(const Dict& warning, int hud_level, int64_t now_ms) {
  if (_last_plate && now_ms - *_last_plate < PLATE_GAP_MS) return std::nullopt;
  _last_plate = now_ms;
  return plate_for(warning.is_object() ? warning : Dict::object(), hud_level);
}

}  // namespace client
