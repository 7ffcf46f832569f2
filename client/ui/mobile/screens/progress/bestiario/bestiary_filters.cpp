/*
 * Keeps the filter choices as control positions and converts them from and to BestiaryFilterState.
 * load() turns ids into indices, the step and press methods edit those, and read() turns them back
 * into ids. set_offers() has to come before load(), which resolves the biome and sort against the
 * offers.
 */
#include "client/ui/mobile/screens/progress/bestiario/bestiary_filters.h"

#include <algorithm>

#include "client/windows/bestiary/bestiary_model.h"
#include "engine/io/dict.h"

namespace client {

// The level range counts once however many ends moved, and the sort does not count: 10–50 with two
// ranks and no biome gives 2.
int BestiaryFilters::count_active(const BestiaryFilterState& s) {
  return int(s.lo != LV_MIN || s.hi != LV_MAX) + int(!s.ranks.empty()) + int(!s.biome.empty());
}

BestiaryFilterState BestiaryFilters::from_dict(const engine::Dict& d) {
  BestiaryFilterState s;
  // Numbers are taken unclamped; load() brings them into range.
  s.lo = engine::get_int(d, "lo", s.lo);
  s.hi = engine::get_int(d, "hi", s.hi);
  for (const engine::Dict& r : engine::array_ref(d, "ranks"))
    if (r.is_string()) s.ranks.push_back(r.get<std::string>());
  s.biome = engine::get_str(d, "biome", "");
  s.sort = engine::get_int(d, "sort", 0);
  return s;
}

std::vector<std::string> BestiaryFilters::ranks() {
  std::vector<std::string> out;
  for (const BestiaryRank& r : BestiaryModel::RANKS) out.emplace_back(r.id);
  return out;
}

void BestiaryFilters::set_offers(std::vector<std::pair<std::string, std::string>> biomes, int sort_count) {
  _biomes = std::move(biomes);
  // At least 1, so the upper bound of the sort clamp in load() cannot fall below 0.
  _sort_count = std::max(1, sort_count);
}

void BestiaryFilters::load(const BestiaryFilterState& s) {
  _lo = std::clamp(s.lo, LV_MIN, LV_MAX);
  _hi = std::clamp(s.hi, LV_MIN, LV_MAX);
  const std::vector<std::string> all = ranks();
  // _ranks has five slots, so RANKS may hold at most five entries.
  for (size_t i = 0; i < all.size(); ++i)
    _ranks[i] = std::find(s.ranks.begin(), s.ranks.end(), all[i]) != s.ranks.end();
  _biome = 0;
  for (size_t i = 0; i < _biomes.size(); ++i)
    if (!s.biome.empty() && _biomes[i].first == s.biome) _biome = int(i) + 1;
  _sort = std::clamp(s.sort, 0, _sort_count - 1);
}

BestiaryFilterState BestiaryFilters::read() const {
  BestiaryFilterState s;
  s.lo = _lo;
  s.hi = _hi;
  const std::vector<std::string> all = ranks();
  for (size_t i = 0; i < all.size(); ++i)
    if (_ranks[i]) s.ranks.push_back(all[i]);
  s.biome = _biome > 0 && _biome <= int(_biomes.size()) ? _biomes[size_t(_biome - 1)].first : "";
  s.sort = _sort;
  return s;
}

void BestiaryFilters::step_lo(int value) {
  _lo = std::clamp(value, LV_MIN, LV_MAX);
  // With 10–20, step_lo(25) gives 25–25.
  if (_lo > _hi) _hi = _lo;
}

void BestiaryFilters::step_hi(int value) {
  _hi = std::clamp(value, LV_MIN, LV_MAX);
  if (_hi < _lo) _lo = _hi;
}

void BestiaryFilters::set_rank(int i, bool on) {
  if (i >= 0 && i < int(_ranks.size())) _ranks[size_t(i)] = on;
}

// Releasing a chip that is no longer the chosen one changes nothing, so a late release cannot undo
// a newer choice.
void BestiaryFilters::_single(int& chosen, int chip, bool on, int count) {
  if (chip < 0 || chip >= count) return;
  if (on)
    chosen = chip;
  else if (chip == chosen)
    chosen = 0;  // releasing the pressed chip presses the first
}

}  // namespace client
