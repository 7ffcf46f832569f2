#pragma once
// The world's monsters as the windows read them: the minimap's marks and
// the cast alerts' question of whom a caster fights. The monster manager
// serves it; the world scene installs it as a service.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace client {

class MonstersFace {
 public:
  static constexpr const char* FACE = "MonstersFace";
  // One monster as it stands now; the views end with the call.
  struct Mark {
    std::string_view id, state, rank, aggro_target;
    bool is_elite = false;
    engine::Vector2 position;  // global
  };
  virtual ~MonstersFace() = default;
  // The selected monster's id, "" for none.
  virtual const std::string& target_id() const = 0;
  // Every registered monster, dead ones included, in registry order.
  virtual void for_each_mark(const std::function<void(const Mark&)>& visit) const = 0;
  // One monster; none when it is not registered.
  virtual std::optional<Mark> mark(const std::string& id) const = 0;
};

}  // namespace client
