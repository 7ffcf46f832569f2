/*
 * Works out how a combat number looks and moves from its kind, its age in seconds and the unit u,
 * without touching a node. The functions keep no state, so a number can ask again each frame;
 * Groups alone remembers something, the ids per target from oldest to newest.
 */
#include "client/ui/mobile/world/number_rules.h"

#include <algorithm>
#include <cmath>

namespace client::number_rules {

using engine::Color;

namespace {
int whole(double v) { return int(std::lround(v)); }
}  // namespace

// A kind that matches no case gets the look of plain damage.
Spec spec_for(std::string_view kind) {
  if (kind == "crit") return {24, CRIT_TOP, UITokens::FX_CRIT, UITokens::FX_CRIT_SHADE, true};
  if (kind == "taken") return {16, TAKEN_TOP, UITokens::NP_ENEMY, UITokens::FX_TAKEN_SHADE, false};
  if (kind == "taken_crit") return {24, TAKEN_TOP, UITokens::NP_ENEMY, UITokens::FX_TAKEN_SHADE, true};
  if (kind == "heal") return {16, HEAL_TOP, UITokens::HP_HIGH, UITokens::FX_HEAL_SHADE, false};
  if (kind == "mana") return {13, MANA_TOP, UITokens::INFO, MANA_SHADE, false};
  if (kind == "exp") return {13, UITokens::GOLD_300, UITokens::GOLD_500, UITokens::GOLD_700, false};
  if (kind == "status" || kind == "miss") return {13, STATUS_TOP, UITokens::TEXT_200, STATUS_SHADE, false};
  return {16, DMG_TOP, DMG_BASE, UITokens::FX_DMG_SHADE, false};
}

// Must name the same kinds that spec_for() marks critical: the cap asks here, while the number
// itself follows its spec.
bool is_critical(std::string_view kind) { return kind == "crit" || kind == "taken_crit"; }

Color glow_color(std::string_view kind) { return kind == "taken_crit" ? TAKEN_TOP : GLOW; }

bool admits(int live, bool critical) { return critical || live < MAX_LIVE; }

std::string group_key(const std::string& target_key, engine::Vector2 world_pos) {
  if (!target_key.empty()) return target_key;
  // floor() keeps cells equally wide across zero: a point just left of it falls into cell -1, not
  // 0.
  const auto cell = [](float v) { return std::isfinite(v) ? int64_t(std::floor(v / TARGET_CELL)) : int64_t(0); };
  return "cell:" + std::to_string(cell(world_pos.x)) + "," + std::to_string(cell(world_pos.y));
}

// Size 13 at unit 0.25 would round to 3, so it is held at 6.
int font_px(int size, float u) { return std::max(6, whole(double(size) * u)); }

Passes passes(float u_pass) {
  return {std::max(1, whole(THICK_BP * u_pass)), std::max(1, whole(u_pass)), whole(3.0 * u_pass)};
}

float rise(double t, float u) {
  // Fast at first, then slowing: at half its life the number has covered 0.75 of the rise.
  const double f = 1.0 - std::clamp(t / LIFE_S, 0.0, 1.0);
  return float(RISE_BP * u * (1.0 - f * f));
}

float opacity(double t, bool dimmed) {
  double a;
  if (t <= FADE_MID_S)
    a = 1.0;
  else if (t <= FADE_55_S)
    a = 1.0 - (1.0 - OLDER_ALPHA) * (t - FADE_MID_S) / (FADE_55_S - FADE_MID_S);
  else
    a = OLDER_ALPHA * std::max(0.0, 1.0 - (t - FADE_55_S) / (LIFE_S - FADE_55_S));
  return float(dimmed ? a * OLDER_ALPHA : a);
}

float pop_scale(double t, bool critical) {
  if (!critical) return 1.0f;
  if (t < POP_S / 2) return POP_FROM;
  if (t < POP_S) return (POP_FROM + 1.0f) / 2;
  return 1.0f;
}

bool shakes(double t, bool critical, bool reduced) { return critical && !reduced && t < SHAKE_S; }

float shake_step(float u) { return std::max(1.0f, u); }

float flash(double t) { return t < FLASH_S ? 1.0f : 0.0f; }

float glow_intensity(double t) {
  const double f = std::clamp(t / GLOW_S, 0.0, 1.0);
  return float(1.0 - (1.0 - GLOW_REST) * f);
}

bool sparks_on(double t, bool reduced) {
  if (reduced || t < 0 || t > SPARK_S) return false;
  // Blinks in steps of 25 ms, two on and two off: 0.03 s gives step 1, on, and 0.06 s gives step
  // 2, off.
  return int64_t(std::floor(t * 40)) % 4 < 2;
}

bool alive(double t) { return t < LIFE_S; }

std::vector<Spark> sparks(float w, float h, float u) {
  const int arm = whole(2.0 * u), thick = std::max(1, whole(u));
  const auto at = [](double x, double y) { return engine::Vector2(float(std::round(x)), float(std::round(y))); };
  return {{at(-w / 2.0 - 2.0 * u, -0.55 * h), arm, thick},
          {at(w / 2.0 + 2.0 * u, -0.35 * h), arm, thick},
          {at(0.1 * w, -0.9 * h), arm, thick}};
}

Canvas canvas(float text_w2, float font_h2, float u) {
  Canvas c;
  // The text sizes come in already enlarged, while u does not. With CANVAS_K at 2, unit 1 gives a
  // pad of 22, so text 100 wide needs 144.
  c.pad = int(std::ceil(8.0 * u * CANVAS_K)) + 6;
  c.size = {int(std::ceil(text_w2)) + 2 * c.pad, int(std::ceil(font_h2 + 3.0 * u * CANVAS_K)) + 2 * c.pad};
  return c;
}

Groups::Added Groups::add(const std::string& key, uint64_t id) {
  Added out;
  std::vector<uint64_t>& g = _groups[key];
  // Copied before the new id joins, so a number never dims itself.
  out.dimmed = g;
  g.push_back(id);
  while (int(g.size()) > MAX_PER_TARGET) {
    out.evicted.push_back(g.front());
    g.erase(g.begin());
  }
  // An evicted id is reported just as evicted. With a limit of four, adding e to a, b, c, d evicts
  // a and dims b, c and d.
  std::erase_if(out.dimmed, [&](uint64_t d) { return std::find(out.evicted.begin(), out.evicted.end(), d) != out.evicted.end(); });
  return out;
}

void Groups::remove(const std::string& key, uint64_t id) {
  auto it = _groups.find(key);
  if (it == _groups.end()) return;
  std::erase(it->second, id);
  // Empty groups are dropped, or the map would grow with each new target or cell.
  if (it->second.empty()) _groups.erase(it);
}

const std::vector<uint64_t>* Groups::members(const std::string& key) const {
  auto it = _groups.find(key);
  // The pointer leads into the map and is valid only while the group exists.
  return it == _groups.end() ? nullptr : &it->second;
}

}  // namespace client::number_rules
