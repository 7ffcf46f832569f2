#pragma once
// The quest client (a service) the presenters read, and the quest tracker
// ("QuestTracker") whose parts the phone layout restyles.
#include <string>

#include "engine/core/signal.h"
#include "engine/core/types.h"

namespace engine {
class Button;
class Control;
}  // namespace engine

namespace client {

class QuestFace {
 public:
  virtual ~QuestFace() = default;
  virtual engine::Dict quests() const = 0;
  virtual std::string npc_name(const std::string& npc_id) const = 0;
  virtual engine::Dict completed() const = 0;
  virtual engine::Dict tracked() const = 0;
  engine::Signal<engine::Dict> tracked_changed;
  engine::Signal<std::string, std::string> track_failed;  // reason, quest id
};

class QuestTrackerFace {
 public:
  static constexpr const char* NODE_NAME = "QuestTracker";
  virtual ~QuestTrackerFace() = default;
  virtual engine::Control* _header() const = 0;
  virtual engine::Control* title_label() const = 0;
  virtual engine::Control* objective_label() const = 0;
  virtual engine::Control* progress_label() const = 0;
  virtual engine::Button* _close_btn() const = 0;
};

}  // namespace client
