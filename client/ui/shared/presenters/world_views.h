#pragma once
// What the presenters alone read of the world scene's nodes and of the
// services that are not built yet (the shared parts are faces,
// client/faces). Each is owned here and implemented by the node or
// service itself; a presenter asks for it as a service and answers neutral
// values when there is none.
#include <string>
#include <vector>

#include "client/game/skill_data_client.h"
#include "engine/core/math.h"
#include "engine/core/signal.h"
#include "engine/core/dict_value.h"
#include "engine/core/types.h"

namespace client {

// The world scene, installed by itself: its list of server skills.
class ServerSkillsView {
 public:
  virtual ~ServerSkillsView() = default;
  virtual const std::vector<SkillDataClient>& server_skills() const = 0;
};

// The potion slots: kind 0 health, 1 mana.
class PotionSlotsView {
 public:
  virtual ~PotionSlotsView() = default;
  virtual int potion_count(int kind) const = 0;
  virtual void use_potion(int kind) = 0;
};

// The quick-use bar.
class QuickUseBarView {
 public:
  virtual ~QuickUseBarView() = default;
  virtual void use_slot(int i) = 0;
  // "potion", "bait", "food" or "" for an item the bar does not take.
  virtual std::string quick_kind(const engine::Dict& item) const = 0;
  virtual bool assign(int slot, const engine::Dict& item) = 0;
};

// The local player.
class PlayerView {
 public:
  virtual ~PlayerView() = default;
  virtual engine::Vector2 position() const = 0;
  virtual engine::Vector2 velocity() const = 0;
  virtual std::string direction() const = 0;
};

}  // namespace client
