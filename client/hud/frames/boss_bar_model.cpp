/*
 * Turns the two monster files into lookups by template id and works out from them what the boss
 * bar shows. `bind` picks the monster and copies its phases and enrage mark; `refresh`, `ticks`
 * and `phase_index` then work on that copy. `refresh` also ends the display when the monster dies,
 * vanishes or no longer matches the bound id. Casts are followed by name only, with the caller
 * running the timer.
 */
#include "client/hud/frames/boss_bar_model.h"

#include <algorithm>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/io/dict.h"
#include "engine/io/vfs.h"

namespace client {

// Either argument may be null: that half stays empty with one warning, and the other is still
// read.
BossData BossData::parse(const engine::Dict* ai_skills, const engine::Dict* bosses) {
  BossData data;
  const engine::Dict* kits = ai_skills ? engine::find(*ai_skills, "boss_kits") : nullptr;
  if (kits && kits->is_object()) {
    bool skipped = false;
    for (auto it = kits->begin(); it != kits->end(); ++it) {
      std::vector<BossPhase> phases;
      for (const engine::Dict& ph : engine::array_ref(it.value(), "phases")) {
        if (!ph.is_object()) {
          skipped = true;
          continue;
        }
        // A phase without limits covers the whole health range, 1.0 down to 0.0.
        phases.push_back({engine::get_float(ph, "hp_from", 1.0), engine::get_float(ph, "hp_to", 0.0)});
      }
      // The kit is stored even when it has no usable phases, and `has_kit` then still makes the
      // monster a boss.
      data._kits[it.key()] = std::move(phases);
    }
    if (skipped) engine::log_warning("boss data: phases that are not records skipped");
  } else {
    engine::log_warning("boss data: no boss kits in " + std::string(AI_SKILLS_FILE));
  }
  if (bosses && bosses->is_array()) {
    for (const engine::Dict& b : *bosses) {
      const std::string id = engine::get_id_str(b, "id");
      if (id.empty()) continue;
      data._enrage[id] = engine::get_float(engine::dict_ref(b, "stats"), "enrage_hp_pct", DEFAULT_ENRAGE);
    }
  } else {
    engine::log_warning("boss data: no boss list in " + std::string(BOSSES_FILE));
  }
  return data;
}

BossData BossData::load() {
  auto read = [](const char* path) -> std::optional<engine::Dict> {
    const auto text = engine::vfs::read(path);
    // A missing file is passed over here because `parse` warns about the null it gets.
    if (!text) return std::nullopt;
    std::string error;
    auto d = engine::parse_json(*text, &error);
    if (!d) engine::log_warning(std::string("boss data: ") + path + " unreadable: " + error);
    return d;
  };
  const auto ai = read(AI_SKILLS_FILE);
  const auto bosses = read(BOSSES_FILE);
  return parse(ai ? &*ai : nullptr, bosses ? &*bosses : nullptr);
}

std::vector<BossPhase> BossData::phases(std::string_view template_id) const {
  auto it = _kits.find(template_id);
  return it == _kits.end() ? std::vector<BossPhase>{} : it->second;
}

double BossData::enrage(std::string_view template_id) const {
  auto it = _enrage.find(template_id);
  return it == _enrage.end() ? DEFAULT_ENRAGE : it->second;
}

// Either test is enough: a rank in any letter case, or a kit under the template id whatever the
// rank.
bool BossBarModel::is_boss(const BossTarget* m, const BossData& data) {
  if (!m) return false;
  const std::string rank = engine::to_lower_ascii(m->rank);
  return rank == "boss" || rank == "miniboss" || data.has_kit(m->template_id);
}

// Amounts below 10,000 are written out: 9999 stays "9999", 12,500 becomes "12.5k" and 1,500,000
// becomes "1.5M".
std::string BossBarModel::compact(int64_t amount) {
  if (amount >= 1'000'000) return engine::format("%.1fM", {amount / 1'000'000.0});
  if (amount >= 10'000) return engine::format("%.1fk", {amount / 1000.0});
  return std::to_string(amount);
}

bool BossBarModel::bind(const BossTarget* m, const BossData& data) {
  // `is_boss` is false for null, so `m->state` is read only on a real monster.
  if (!is_boss(m, data) || m->state == "dead") {
    _id.clear();
    _phases.clear();
    _cast.clear();
    _visible = false;
    return false;
  }
  _id = m->id;
  _phases = data.phases(m->template_id);
  _enrage = data.enrage(m->template_id);
  _visible = true;
  return true;
}

std::string BossBarModel::name_line(const BossTarget& m) const {
  return engine::format("%s   Nv. %d", {m.monster_name, m.level});
}

engine::Color BossBarModel::fill(const BossTarget& m) const {
  return engine::to_lower_ascii(m.rank) == "boss" ? engine::Color(0.85f, 0.42f, 0.05f)
                                                  : engine::Color(0.78f, 0.16f, 0.13f);
}

std::vector<BossBarModel::Tick> BossBarModel::ticks() const {
  std::vector<Tick> out;
  for (const BossPhase& ph : _phases)
    if (ph.hp_to > 0.001 && ph.hp_to < 0.999) out.push_back({ph.hp_to, {0, 0, 0, 0.85f}, 2});
  if (_enrage > 0) out.push_back({_enrage, {1.0f, 0.3f, 0.2f, 0.55f}, 1});
  return out;
}

// On a shared limit the later phase wins: at 0.6, both 1.0 to 0.6 and 0.6 to 0.0 match, and index
// 1 is returned. A gap between phases gives 0.
size_t BossBarModel::phase_index(double p) const {
  size_t found = 0;
  for (size_t i = 0; i < _phases.size(); ++i)
    if (p <= _phases[i].hp_from + 0.0001 && p >= _phases[i].hp_to - 0.0001) found = i;
  return found;
}

BossBarModel::View BossBarModel::refresh(const BossTarget* m) {
  View v;
  if (!_visible || !m || m->id != _id || m->state == "dead") {
    _visible = false;
    return v;
  }
  v.visible = true;
  // At least 1, so that the division below is never by zero.
  v.max = std::max<int64_t>(m->max_hp, 1);
  v.hp = std::clamp<int64_t>(m->current_hp, 0, v.max);
  // A shield larger than the maximum just fills its bar, while the text gives the full amount.
  v.shield = std::clamp<int64_t>(m->shield_hp, 0, v.max);
  v.shield_visible = m->shield_hp > 0;
  v.hp_text = compact(m->current_hp) + " / " + compact(v.max);
  if (v.shield_visible) v.hp_text += "   +" + compact(m->shield_hp) + " escudo";
  const double p = double(m->current_hp) / double(v.max);
  if (_phases.size() > 1)
    v.phase_text = engine::format("Fase %d/%d", {int64_t(phase_index(p) + 1), int64_t(_phases.size())});
  // The limit itself counts: 300 of 1200 is 0.25, which is enraged at the default 0.25.
  v.enraged = p <= _enrage;
  return v;
}

std::optional<double> BossBarModel::on_cast(std::string_view type, const engine::Dict& msg) {
  if (!_visible || engine::get_id_str(msg, "mobId") != _id) return std::nullopt;
  if (type == "mob_cast_start") {
    _cast = engine::get_str(msg, "name");
    // Milliseconds become seconds with a floor of MIN_CAST_S, so a 200 ms cast is still shown for
    // 0.6 s and one without a length for 1.5 s.
    return std::max(MIN_CAST_S, engine::get_float(msg, "castMs", 1500) / 1000.0);
  }
  if (type == "mob_cast_end" || type == "mob_cast_cancel") _cast.clear();
  return std::nullopt;
}

void BossBarModel::cast_timer_done(const std::string& name) {
  // A timer from an earlier spell finds another name here and changes nothing.
  if (_cast == name) _cast.clear();
}

}  // namespace client
