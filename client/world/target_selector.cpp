/*
 * Chooses monsters from a list the caller supplies, by score, by distance or by a point. Nothing
 * is kept between calls, so an earlier choice comes in as an id, and a returned pointer is one
 * from the input list, with no ownership passed. is_valid screens the entries before they are
 * dereferenced. The distance sort feeds both cycle and nearest_aggressive, while pick_best and
 * pick_at_point scan the list themselves.
 */
#include "client/world/target_selector.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "client/world/monster_entity.h"

namespace client {

using engine::Vector2;

namespace {

float dist(const MonsterEntity& m, Vector2 at) { return at.distance_to(m.get_global_position()); }

// Only pick_best asks this; cycling and picking at a point can still return a monster in the
// "returning" state.
bool passive(const MonsterEntity& m) {
  return std::find(TargetSelector::PASSIVE_STATES.begin(), TargetSelector::PASSIVE_STATES.end(), m.state) !=
         TargetSelector::PASSIVE_STATES.end();
}

}  // namespace

bool TargetSelector::is_valid(const MonsterEntity* m) { return m && !m->is_dead() && !m->summoned; }

// An empty username is refused first, as it would match a monster whose aggro_target is empty.
bool TargetSelector::is_aggro_on(const MonsterEntity* m, const std::string& username) {
  return m && !username.empty() && m->aggro_target == username;
}

// The score is the distance less the bonuses earned: a monster 200 away that fights the hero,
// stands in the cone and was chosen before scores 200 - 60 - 40 - 30 = 70, and so beats a plain
// one at 100.
float TargetSelector::score(const MonsterEntity& m, Vector2 position, Vector2 facing, const std::string& username,
                            const std::string& previous_id) {
  float s = dist(m, position);
  if (is_aggro_on(&m, username)) s -= AGGRO_BONUS;
  const Vector2 to = m.get_global_position() - position;
  // A zero vector has no direction, so without a facing, or with the monster exactly on the
  // position, there is no cone bonus.
  if (facing != Vector2() && to != Vector2()) {
    const float cos_a = facing.normalized().dot(to.normalized());
    // Rounding can push the cosine just past 1, where acos gives NaN; the clamp prevents that.
    const float angle = std::acos(std::clamp(cos_a, -1.0f, 1.0f)) * 180.0f / float(M_PI);
    if (angle <= CONE_HALF_ANGLE + 1e-4f) s -= CONE_BONUS;
  }
  if (!previous_id.empty() && m.id == previous_id) s -= PREVIOUS_BONUS;
  return s;
}

MonsterEntity* TargetSelector::pick_best(const List& monsters, Vector2 position, Vector2 facing,
                                         const std::string& username, const std::string& previous_id, float radius) {
  MonsterEntity* best = nullptr;
  float best_s = std::numeric_limits<float>::max();
  for (MonsterEntity* m : monsters) {
    if (!is_valid(m) || passive(*m) || dist(*m, position) > radius) continue;
    const float s = score(*m, position, facing, username, previous_id);
    // On a tie best_s keeps its value, so a row of nearly equal scores cannot drift away from the
    // first one.
    if (best && std::abs(s - best_s) <= 1e-4f) {
      // A tie goes to the weaker monster.
      if (m->current_hp < best->current_hp) best = m;
      continue;
    }
    if (s < best_s) {
      best = m;
      best_s = s;
    }
  }
  return best;
}

TargetSelector::List TargetSelector::sorted_by_distance(const List& monsters, Vector2 position, float radius) {
  std::vector<std::pair<float, MonsterEntity*>> found;
  for (MonsterEntity* m : monsters)
    if (is_valid(m))
      if (const float d = dist(*m, position); d <= radius) found.emplace_back(d, m);
  // Stable, so monsters at equal distance keep their list order and cycling does not jump between
  // them.
  std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  List out;
  out.reserve(found.size());
  for (const auto& f : found) out.push_back(f.second);
  return out;
}

MonsterEntity* TargetSelector::cycle(const List& monsters, Vector2 position, const std::string& current_id,
                                     int direction, float radius) {
  const List list = sorted_by_distance(monsters, position, radius);
  if (list.empty()) return nullptr;
  const auto it = std::find_if(list.begin(), list.end(), [&](const MonsterEntity* m) { return m->id == current_id; });
  // A current monster that is unknown, invalid or now out of range restarts the cycle at the
  // nearest.
  if (current_id.empty() || it == list.end()) return list.front();
  const long n = long(list.size());
  // Adding n makes a backward step wrap: with 3 monsters, index 0 and direction -1, -1 % 3 is -1,
  // and (-1 + 3) % 3 is 2, the last one.
  const long at = ((long(it - list.begin()) + direction) % n + n) % n;
  return list[size_t(at)];
}

MonsterEntity* TargetSelector::nearest_aggressive(const List& monsters, Vector2 position, const std::string& username,
                                                  float radius) {
  for (MonsterEntity* m : sorted_by_distance(monsters, position, radius))
    if (is_aggro_on(m, username)) return m;
  return nullptr;
}

MonsterEntity* TargetSelector::pick_at_point(const List& monsters, Vector2 point, float radius) {
  MonsterEntity* best = nullptr;
  float best_d = std::numeric_limits<float>::max();
  for (MonsterEntity* m : monsters) {
    if (!is_valid(m)) continue;
    // Every monster has a hit rectangle (a default one before its look is fitted).
    const engine::Rect2 r = m->hit_rect_global(radius * 0.5f);
    if (!r.has_point(point)) continue;
    const float d = point.distance_to(r.center());
    // Where hit rectangles overlap, the nearest centre wins, and an equal distance keeps the
    // earlier entry.
    if (d < best_d) {
      best = m;
      best_d = d;
    }
  }
  return best;
}

}  // namespace client
