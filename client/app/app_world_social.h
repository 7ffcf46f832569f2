#pragma once
// The world scene's router actions as the app has them.
#include <string>

#include "client/world/world_social.h"
#include "engine/core/node.h"

namespace client {

class AppWorldActions final : public engine::Node, public WorldActions {
 public:
  AppWorldActions() : engine::Node("AppWorldActions") {}
  // The presenter's own events; without a router, events nobody raises.
  engine::Signal<>& target_clear_requested() override;
  engine::Signal<>& target_next_requested() override;
  engine::Signal<>& target_nearest_requested() override;
  engine::Signal<int>& skill_requested() override;
  engine::Signal<engine::Vector2>& world_tapped() override;
  bool has_mobile_screen(const std::string& id) const override;
  void open_panel(const std::string& id, const engine::Dict& args) override;

 private:
  engine::Signal<> _clear, _next, _nearest;
  engine::Signal<int> _skill;
  engine::Signal<engine::Vector2> _tap;
};

}  // namespace client
