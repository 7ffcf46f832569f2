#pragma once
// Stateless rules for choosing a monster target, over plain records of the
// monsters (what the rules need of each, no nodes): scores that favour
// monsters fighting the hero, ahead of its facing and already chosen
// before; the nearest foe or ally; the list by distance and cycling through
// it; picking under a point. Answers are indexes into the records, -1 for
// none, so the caller maps them back to whatever it keeps.
#include <array>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace client {

// One monster as the rules see it. The texts are views: a record lives only
// as long as what it was made from.
struct TargetCandidate {
  std::string_view id;
  engine::Vector2 position;
  bool alive = true;
  bool ally = false;  // summoned: the hero's side, never a foe's target
  std::string_view state;
  std::string_view aggro_target;
  int current_hp = 0;
  engine::Rect2 hit_rect;  // where a press lands on it, in world pixels
};

class TargetSelector {
 public:
  TargetSelector() = delete;
  using List = std::vector<TargetCandidate>;
  using Indexes = std::vector<int>;

  static constexpr float SELECT_RANGE = 480.0f;
  static constexpr float AGGRO_BONUS = 60.0f;
  static constexpr float CONE_BONUS = 40.0f;
  static constexpr float CONE_HALF_ANGLE = 60.0f;  // degrees
  static constexpr float PREVIOUS_BONUS = 30.0f;
  static constexpr float PICK_RADIUS = 24.0f;
  static constexpr std::array<std::string_view, 2> PASSIVE_STATES{"dead", "returning"};

  // Alive and not an ally.
  static bool is_valid(const TargetCandidate& monster) { return monster.alive && !monster.ally; }
  static bool is_aggro_on(const TargetCandidate& monster, std::string_view username);
  // Lower is better.
  static float score(const TargetCandidate& monster, engine::Vector2 position, engine::Vector2 facing,
                     std::string_view username, std::string_view previous_id);
  // Best score among valid, non-passive monsters at most `radius` away; a
  // tie goes to the weaker one.
  static int pick_best(const List& monsters, engine::Vector2 position, engine::Vector2 facing = {},
                       std::string_view username = "", std::string_view previous_id = "",
                       float radius = SELECT_RANGE);
  // The nearest living foe (or, with `allies`, living ally) strictly within
  // `radius`; the earlier record on a tie.
  static int nearest(const List& monsters, engine::Vector2 position, float radius, bool allies = false);
  // Living monsters at most `radius` away, nearest first (list order on
  // ties); allies only when asked.
  static Indexes sorted_by_distance(const List& monsters, engine::Vector2 position, float radius = SELECT_RANGE,
                                    bool include_allies = false);
  // The next (direction 1, farther) or previous (-1, nearer) foe after
  // `current_id`, wrapping; without a current one among them, the nearest
  // going forward and the farthest going back.
  static int cycle(const List& monsters, engine::Vector2 position, std::string_view current_id, int direction = 1,
                   float radius = SELECT_RANGE);
  static int nearest_aggressive(const List& monsters, engine::Vector2 position, std::string_view username,
                                float radius = SELECT_RANGE);
  // The valid monster whose hit rectangle, grown by half the radius, holds
  // the point; the nearest centre wins.
  static int pick_at_point(const List& monsters, engine::Vector2 point, float radius = PICK_RADIUS);
};

}  // namespace client
