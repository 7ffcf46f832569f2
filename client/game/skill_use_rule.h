#pragma once
// Whether the hero may use a skill now, and how long each skill still cools,
// on the engine clock. The combat asks before it sends a use and starts the
// cooldown once the use went out; the skill bar only reads what is held
// here to draw its sweep. Cooldowns belong to skills, not to bar places, so
// a skill moved to another slot keeps cooling there.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/signal.h"

namespace engine {
class SceneTree;
}  // namespace engine

namespace client {

// One skill's cooldown at the moment it was read.
struct SkillCooldown {
  double remaining = 0, total = 0;  // seconds
  bool running() const { return remaining > 0; }
  // Share still to run, 0..1 (0 without a length).
  double fraction() const { return total > 0 ? remaining / total : 0.0; }
};

class SkillUseRule {
 public:
  // A skill cooling longer than this refuses a new use: the last frames of
  // a sweep are not worth a refusal the player cannot see.
  static constexpr double COOLING_S = 0.05;
  static constexpr double MAX_COOLDOWN_S = 300.0;

  // The run's rule (state of the tree, so a fresh tree starts with none
  // cooling); without a tree, the current one's.
  static SkillUseRule& of(engine::SceneTree* tree);

  bool may_use(std::string_view skill_id) const { return cooldown(skill_id).remaining <= COOLING_S; }
  // Starts (or restarts) the skill's cooldown, held to 0..300 s; a length of
  // 0 or less ends a running one.
  void start(std::string_view skill_id, double seconds);
  // Ends the skill's cooldown now.
  void end(std::string_view skill_id);
  // The server refused a use: unless the reason is the cooldown itself
  // ("recarga", "cooldown", any case), the predicted cooldown ends.
  void refused(std::string_view skill_id, std::string_view reason);
  SkillCooldown cooldown(std::string_view skill_id) const;
  // A cooldown the player should see began or was set again from the
  // server's list (skill id, seconds): for controls that draw their own
  // sweep instead of reading it here.
  engine::Signal<std::string, double> announced;
  void announce(std::string_view skill_id, double seconds) { announced.emit(std::string(skill_id), seconds); }
  // Grows on every start and end, so a reader knows when to look again.
  uint64_t serial() const { return _serial; }

 private:
  struct Running {
    uint64_t ends_usec = 0, total_usec = 0;
  };
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
  };
  std::unordered_map<std::string, Running, Hash, std::equal_to<>> _running;
  uint64_t _serial = 0;
};

}  // namespace client
