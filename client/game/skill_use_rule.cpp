/*
 * Stores for each cooling skill the clock time at which it ends, and works out the rest on demand,
 * so nothing has to count down per frame. An entry that has run out stays in the map until end or
 * a new start touches it, and running out does not move the serial; a reader must follow the clock
 * for that.
 */
#include "client/game/skill_use_rule.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/core/text.h"

namespace client {

SkillUseRule& SkillUseRule::of(engine::SceneTree* tree) {
  return tree ? tree->state<SkillUseRule>() : engine::services::state<SkillUseRule>();
}

void SkillUseRule::start(std::string_view skill_id, double seconds) {
  const double s = std::clamp(seconds, 0.0, MAX_COOLDOWN_S);
  // Written as a negation so that a NaN also fails the test and ends the cooldown.
  if (!(s > 0)) {
    end(skill_id);
    return;
  }
  const uint64_t length = static_cast<uint64_t>(std::llround(s * 1e6));
  Running run{engine::clock().ticks_usec() + length, length};
  if (auto it = _running.find(skill_id); it != _running.end())
    it->second = run;
  else
    _running.emplace(std::string(skill_id), run);
  ++_serial;
}

void SkillUseRule::end(std::string_view skill_id) {
  auto it = _running.find(skill_id);
  if (it == _running.end()) return;
  _running.erase(it);
  ++_serial;
}

void SkillUseRule::refused(std::string_view skill_id, std::string_view reason) {
  const std::string why = engine::to_lower_ascii(reason);
  if (why.find("recarga") != std::string::npos || why.find("cooldown") != std::string::npos) return;
  end(skill_id);
}

SkillCooldown SkillUseRule::cooldown(std::string_view skill_id) const {
  auto it = _running.find(skill_id);
  if (it == _running.end()) return {};
  const uint64_t now = engine::clock().ticks_usec();
  const Running& run = it->second;
  // The times are unsigned, so subtracting past the end would wrap to a huge remainder instead of
  // going below 0.
  if (now >= run.ends_usec) return {0, run.total_usec / 1e6};
  return {(run.ends_usec - now) / 1e6, run.total_usec / 1e6};
}

}  // namespace client
