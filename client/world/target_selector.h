#pragma once
// Stateless rules for choosing a monster target from a list of monsters
// (such as MonsterManager::get_all): scores that favour monsters fighting
// the hero, ahead of its facing and already chosen before; cycling by
// distance; picking under a point. Distances are to the monsters' world
// positions; a null entry counts as a monster that is gone.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace client {

class MonsterEntity;

class TargetSelector {
 public:
  TargetSelector() = delete;
  using List = std::vector<MonsterEntity*>;

  static constexpr float SELECT_RANGE = 480.0f;
  static constexpr float AGGRO_BONUS = 60.0f;
  static constexpr float CONE_BONUS = 40.0f;
  static constexpr float CONE_HALF_ANGLE = 60.0f;  // degrees
  static constexpr float PREVIOUS_BONUS = 30.0f;
  static constexpr float PICK_RADIUS = 24.0f;
  static constexpr std::array<std::string_view, 2> PASSIVE_STATES{"dead", "returning"};

  // Exists, is not dead and is not summoned.
  static bool is_valid(const MonsterEntity* monster);
  static bool is_aggro_on(const MonsterEntity* monster, const std::string& username);
  // Lower is better.
  static float score(const MonsterEntity& monster, engine::Vector2 position, engine::Vector2 facing,
                     const std::string& username, const std::string& previous_id);
  static MonsterEntity* pick_best(const List& monsters, engine::Vector2 position, engine::Vector2 facing = {},
                                  const std::string& username = "", const std::string& previous_id = "",
                                  float radius = SELECT_RANGE);
  static List sorted_by_distance(const List& monsters, engine::Vector2 position, float radius = SELECT_RANGE);
  static MonsterEntity* cycle(const List& monsters, engine::Vector2 position, const std::string& current_id,
                              int direction = 1, float radius = SELECT_RANGE);
  static MonsterEntity* nearest_aggressive(const List& monsters, engine::Vector2 position,
                                           const std::string& username, float radius = SELECT_RANGE);
  static MonsterEntity* pick_at_point(const List& monsters, engine::Vector2 point, float radius = PICK_RADIUS);
};

}  // namespace client
