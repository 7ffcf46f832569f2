#pragma once
// What the hub attaches to each world: the day/night and weather nodes,
// made by factories the world environment registers (none registered,
// nothing made), and the rule of which learned passive earns a mark.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/dict_value.h"

namespace engine {
class Camera2D;
class Node;
class SceneTree;
}  // namespace engine

namespace client {

class WorldEnvFactories {
 public:
  static constexpr const char* DAY_NIGHT = "DayNight";
  static constexpr const char* WEATHER = "Weather";
  // Builds the node for the loader (its parent is the world scene root) and
  // the camera; null for nothing.
  using Factory = std::function<std::unique_ptr<engine::Node>(engine::Node* loader, engine::Camera2D* camera)>;
  // The run's table (state of the tree).
  static WorldEnvFactories& of(engine::SceneTree& tree);
  void set(const std::string& name, Factory f) { _factories[name] = std::move(f); }
  const Factory* find(const std::string& name) const;

 private:
  std::unordered_map<std::string, Factory> _factories;
};

namespace world_attach {
inline constexpr const char* LEAP_MARK = "w2_lancer_javelin_leap_mark";
inline constexpr const char* LEAP_SPEARS = "w2_lancer_javelin_leap_spears";
inline constexpr const char* LEAP_LAND = "w2_lancer_javelin_leap_land";
inline constexpr double LEAP_SCALE = 1.4;
inline constexpr int CAPTURE_IDLE_MS = 8000;

struct PassiveMark {
  std::string skill_id, element;
  int rank = 1;
};
// The passive newly learned or ranked up in `list` against the previous
// table (skill id -> entry); the last in list order. Empty id for none.
PassiveMark passive_mark(const std::unordered_map<std::string, engine::Dict>& before, const engine::Dict& list);
// The capture result's sound event.
std::string capture_sound(bool success, const std::string& rating);
}  // namespace world_attach

}  // namespace client
