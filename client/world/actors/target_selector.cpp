/*
 * Weighs monster records against a position and answers with indexes into the given list. Distance
 * is the starting measure: pick_best turns it into a score through score, while cycle and
 * nearest_aggressive walk the list that sorted_by_distance builds afresh on each call. No state is
 * kept between calls, so an index holds only for the list it was computed from.
 */
#include "client/world/actors/target_selector.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace client {

using engine::Vector2;

namespace {

float dist(const TargetCandidate& m, Vector2 at) { return at.distance_to(m.position); }

bool passive(const TargetCandidate& m) {
  return std::find(TargetSelector::PASSIVE_STATES.begin(), TargetSelector::PASSIVE_STATES.end(), m.state) !=
         TargetSelector::PASSIVE_STATES.end();
}

}  // namespace

// Without the empty check, a monster whose aggro_target is empty would match an empty username.
bool TargetSelector::is_aggro_on(const TargetCandidate& m, std::string_view username) {
  return !username.empty() && m.aggro_target == username;
}

// The score is a distance with bonuses taken off, so it can fall below zero. A monster 200 away
// that fights the hero, stands in the cone and was chosen before scores 200 - 60 - 40 - 30 = 70,
// and beats a plain one at 80.
float TargetSelector::score(const TargetCandidate& m, Vector2 position, Vector2 facing, std::string_view username,
                            std::string_view previous_id) {
  float s = dist(m, position);
  if (is_aggro_on(m, username)) s -= AGGRO_BONUS;
  const Vector2 to = m.position - position;
  // A zero vector has no direction, so the cone bonus is skipped without a facing or when both
  // stand on the same spot.
  if (facing != Vector2() && to != Vector2()) {
    const float cos_a = facing.normalized().dot(to.normalized());
    // Rounding can push the dot product just past 1, where acos gives NaN. The margin in the next
    // test keeps a monster at exactly 60 degrees inside.
    const float angle = std::acos(std::clamp(cos_a, -1.0f, 1.0f)) * 180.0f / float(M_PI);
    if (angle <= CONE_HALF_ANGLE + 1e-4f) s -= CONE_BONUS;
  }
  if (!previous_id.empty() && m.id == previous_id) s -= PREVIOUS_BONUS;
  return s;
}

int TargetSelector::pick_best(const List& monsters, Vector2 position, Vector2 facing, std::string_view username,
                              std::string_view previous_id, float radius) {
  int best = -1;
  float best_s = std::numeric_limits<float>::max();
  for (int i = 0; i < int(monsters.size()); ++i) {
    const TargetCandidate& m = monsters[size_t(i)];
    if (!is_valid(m) || passive(m) || dist(m, position) > radius) continue;
    const float s = score(m, position, facing, username, previous_id);
    // best_s stays unchanged when the weaker monster takes over, so a run of near-equal scores
    // can't drift from the first one. Equal HP keeps the earlier record.
    if (best >= 0 && std::abs(s - best_s) <= 1e-4f) {
      // A tie goes to the weaker monster.
      if (m.current_hp < monsters[size_t(best)].current_hp) best = i;
      continue;
    }
    if (s < best_s) {
      best = i;
      best_s = s;
    }
  }
  return best;
}

int TargetSelector::nearest(const List& monsters, Vector2 position, float radius, bool allies) {
  int best = -1;
  float best_d = std::numeric_limits<float>::max();
  for (int i = 0; i < int(monsters.size()); ++i) {
    const TargetCandidate& m = monsters[size_t(i)];
    // Passive states are not filtered here, unlike in pick_best.
    if (!m.alive || m.ally != allies) continue;
    const float d = dist(m, position);
    if (d < radius && d < best_d) {
      best = i;
      best_d = d;
    }
  }
  return best;
}

TargetSelector::Indexes TargetSelector::sorted_by_distance(const List& monsters, Vector2 position, float radius,
                                                           bool include_allies) {
  std::vector<std::pair<float, int>> found;
  for (int i = 0; i < int(monsters.size()); ++i) {
    const TargetCandidate& m = monsters[size_t(i)];
    if (!m.alive || (m.ally && !include_allies)) continue;
    // The distance is kept beside the index so that sorting need not compute it again.
    if (const float d = dist(m, position); d <= radius) found.emplace_back(d, i);
  }
  std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  Indexes out;
  out.reserve(found.size());
  for (const auto& f : found) out.push_back(f.second);
  return out;
}

int TargetSelector::cycle(const List& monsters, Vector2 position, std::string_view current_id, int direction,
                          float radius) {
  const Indexes list = sorted_by_distance(monsters, position, radius);
  if (list.empty()) return -1;
  const auto it = current_id.empty() ? list.end() : std::find_if(list.begin(), list.end(), [&](int i) {
    return monsters[size_t(i)].id == current_id;
  });
  if (it == list.end()) return direction < 0 ? list.back() : list.front();
  const long n = long(list.size());
  // The remainder of a negative number is negative in C++, hence the added n: with three entries,
  // stepping back from 0 gives -1, then 2, the last one.
  const long at = ((long(it - list.begin()) + direction) % n + n) % n;
  return list[size_t(at)];
}

int TargetSelector::nearest_aggressive(const List& monsters, Vector2 position, std::string_view username,
                                       float radius) {
  // The list runs nearest first, so the first match is the nearest; an empty username matches
  // none.
  for (int i : sorted_by_distance(monsters, position, radius))
    if (is_aggro_on(monsters[size_t(i)], username)) return i;
  return -1;
}

int TargetSelector::pick_at_point(const List& monsters, Vector2 point, float radius) {
  int best = -1;
  float best_d = std::numeric_limits<float>::max();
  for (int i = 0; i < int(monsters.size()); ++i) {
    const TargetCandidate& m = monsters[size_t(i)];
    if (!is_valid(m)) continue;
    const engine::Rect2 r = m.hit_rect.grow(radius * 0.5f);
    if (!r.has_point(point)) continue;
    const float d = point.distance_to(r.center());
    if (d < best_d) {
      best = i;
      best_d = d;
    }
  }
  return best;
}

}  // namespace client
