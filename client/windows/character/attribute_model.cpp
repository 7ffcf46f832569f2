/*
 * Turns a stats record and a list of unsent points into the texts, bars and button states of the
 * attribute window. set_stats replaces the record and drops the pending list; plus and minus edit
 * that list alone, so the record stays as received. Nothing derived is stored: free_points and
 * card work their numbers out from both on every call. apply hands the list over as keys and
 * empties it, after which values read as the record has them until the next one.
 */
#include "client/windows/character/attribute_model.h"

#include <algorithm>
#include <climits>

#include "client/tokens/palette.h"
#include "client/ui/shared/presenters/character_presenters.h"
#include "client/util/i18n_pt.h"
#include "engine/core/format.h"
#include "engine/io/dict.h"

namespace client {
namespace {

// Splits 0xRRGGBB into channels from 0 to 1: 0xd2573b gives 210, 87 and 59 over 255, about 0.82,
// 0.34 and 0.23.
constexpr engine::Color hex(uint32_t rgb) {
  return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f};
}

int as_int(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, INT_MIN, INT_MAX)); }

}  // namespace

// The keys double as field names in the stats record and as what apply() returns; the window's
// cards follow this order by index.
const std::array<AttributeModel::Attribute, 6> AttributeModel::ATTRIBUTES{{
    {"str", "FOR", "Força", hex(0xd2573b)},
    {"agi", "AGI", "Agilidade", hex(0x5fb44b)},
    {"dex", "DES", "Destreza", hex(0xe0b43a)},
    {"int", "INT", "Inteligência", hex(0x4f86e0)},
    {"luk", "SOR", "Sorte", hex(0xb070d8)},
    {"vit", "VIT", "Vitalidade", hex(0xd98a3a)},
}};

int64_t AttributeModel::point_cost(int64_t value) {
  // The presenter's scale, past the int range too.
  if (value > INT_MIN && value < INT_MAX) return CharacterPresenter::stat_cost(static_cast<int>(value));
  // Never below 1: 3,000,000,000 costs 300,000,001, while -3,000,000,000 would come out negative
  // and costs 1.
  return std::max<int64_t>(1, value / 10 + 1);
}

void AttributeModel::set_stats(const engine::Dict& stats) {
  _stats = stats.is_object() ? stats : engine::Dict::object();
  _pending.clear();
}

int64_t AttributeModel::first_int(std::initializer_list<const char*> keys, int64_t def) const {
  // The first key present wins, so their order decides when a record carries both spellings.
  for (const char* k : keys)
    if (engine::has(_stats, k)) return engine::get_int64(_stats, k, def);
  return def;
}

double AttributeModel::first_float(std::initializer_list<const char*> keys, double def) const {
  for (const char* k : keys)
    if (engine::has(_stats, k)) return engine::get_float(_stats, k, def);
  return def;
}

int64_t AttributeModel::base(std::string_view key) const { return engine::get_int64(_stats, key, 0); }

int64_t AttributeModel::pending(std::string_view key) const {
  for (const auto& p : _pending)
    if (p.first == key) return p.second;
  return 0;
}

// Priced point by point because the cost follows the value: three points from 5 add the costs at
// 5, 6 and 7.
int64_t AttributeModel::cost_of(std::string_view, int64_t from, int64_t count) const {
  int64_t sum = 0;
  for (int64_t i = 0; i < count; ++i) sum += point_cost(from + i);
  return sum;
}

int64_t AttributeModel::free_points() const {
  int64_t spent = 0;
  for (const auto& p : _pending) spent += cost_of(p.first, base(p.first), p.second);
  return first_int({"stat_points", "statPoints"}, 0) - spent;
}

bool AttributeModel::plus(std::string_view key) {
  const int64_t n = pending(key);
  // The price is taken at the value with its pending points, and free_points() has already paid
  // for those. An enabled button only means some point is free, so the refusal happens here.
  if (free_points() < point_cost(base(key) + n)) return false;
  for (auto& p : _pending) {
    if (p.first == key) {
      ++p.second;
      return true;
    }
  }
  _pending.emplace_back(std::string(key), 1);
  return true;
}

void AttributeModel::minus(std::string_view key) {
  for (auto it = _pending.begin(); it != _pending.end(); ++it) {
    if (it->first != key) continue;
    // Removing the entry at zero keeps has_pending() true to the list; the erase invalidates the
    // loop's iterator, hence the return.
    if (--it->second <= 0) _pending.erase(it);
    return;
  }
}

std::vector<std::string> AttributeModel::apply() {
  std::vector<std::string> out;
  // Presses of str, agi, str are held as str 2, agi 1 and come out as str, str, agi.
  for (const auto& p : _pending)
    for (int64_t i = 0; i < p.second; ++i) out.push_back(p.first);
  _pending.clear();
  return out;
}

std::string AttributeModel::name() const {
  std::string n = engine::get_str(_character, "name");
  if (n.empty()) n = engine::get_str(_stats, "name");
  return n.empty() ? "-" : n;
}

std::string AttributeModel::class_line() const {
  std::string klass = engine::get_str(_character, "class");
  if (klass.empty()) klass = engine::get_str(_stats, "class");
  return engine::format("%s  Nv %d", {I18nPt::klass(klass), first_int({"level"}, 1)});
}

namespace {
AttributeModel::Bar make_bar(int64_t value, int64_t max) {
  AttributeModel::Bar b;
  // A max of at least 1 keeps the range from being empty and the clamp holds the fill inside it;
  // the text keeps the raw numbers, so 120 of 100 fills the bar and reads 120/100.
  b.max = std::max<int64_t>(1, max);
  b.value = std::clamp<int64_t>(value, 0, b.max);
  b.text = engine::format("%d/%d", {value, max});
  return b;
}
}  // namespace

AttributeModel::Bar AttributeModel::hp() const {
  return make_bar(first_int({"current_hp", "currentHp"}, 0), first_int({"max_hp", "maxHp"}, 1));
}
AttributeModel::Bar AttributeModel::mp() const {
  return make_bar(first_int({"current_mp", "currentMp"}, 0), first_int({"max_mp", "maxMp"}, 1));
}
AttributeModel::Bar AttributeModel::xp() const {
  return make_bar(first_int({"experience"}, 0), first_int({"max_xp", "maxXp"}, 1));
}

std::string AttributeModel::points_text() const { return engine::format("Pontos: %d", {free_points()}); }

AttributeModel::Card AttributeModel::card(std::string_view key) const {
  Card c;
  // With base 12 and 3 pending the card reads "15 (+3)", and both the effect and the next cost are
  // those of 15.
  const int64_t b = base(key), n = pending(key);
  c.value = n == 0 ? std::to_string(b + n) : engine::format("%d (+%d)", {b + n, n});
  c.value_color = n > 0 ? Palette::GOLD_BRIGHT : Palette::TEXT;
  c.effect = CharacterPresenter::effect_text(key, as_int(b + n)) +
             engine::format("  ·  +1: %d pt", {point_cost(b + n)});
  c.plus_enabled = free_points() > 0;
  c.minus_enabled = n > 0;
  return c;
}

std::string AttributeModel::combat_summary() const {
  std::string out = engine::format(
      "Ataque a cada %d ms   Conjuração x%.2f   Custo de mana x%.2f",
      {first_int({"attackCooldownMs", "attack_cooldown_ms"}, 0), first_float({"castSpeedMult", "cast_speed_mult"}, 1.0),
       first_float({"manaCostMult", "mana_cost_mult"}, 1.0)});
  const int64_t heal = first_int({"healPower", "heal_power"}, 0);
  if (heal > 0) out += engine::format("   Poder de cura +%d%%", {heal});
  return out;
}

}  // namespace client
