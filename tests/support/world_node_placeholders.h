/*
 * Stand in for the touch controls and the monster manager by returning plain public fields that a
 * test sets beforehand. Each is a node that installs itself as the service for its view interface
 * on entering the tree, so code looking up that interface gets the placeholder.
 */
#pragma once
// Placeholders of the world's touch layer and monster manager, serving
// themselves when they enter the tree as the real ones do.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client/faces/monster_manager_view.h"
#include "client/faces/touch_controls_view.h"
#include "engine/core/node.h"
#include "engine/core/services.h"

namespace client::test {

class TouchControlsPlaceholder : public engine::Node, public TouchControlsView {
 public:
  TouchControlsPlaceholder() : engine::Node(NODE_NAME) {}
  // Installed under the interface type, not the class, as lookups go by interface. Nothing is
  // served until the node is in a tree.
  void _enter_tree() override { engine::services::install<TouchControlsView>(this); }
  float hotbar_left() const override { return left; }
  float buttons_left() const override { return buttons; }
  bool mirror_layout() const override { return mirrored; }
  bool controls_visible() const override { return shown; }
  // The default left edge comes to 168.
  float left = 16 + 2 * 70 + 12, buttons = 1000;
  bool mirrored = false, shown = true;
};

class MonsterManagerPlaceholder : public engine::Node, public MonsterManagerView {
 public:
  MonsterManagerPlaceholder() : engine::Node(NODE_NAME) {}
  void _enter_tree() override { engine::services::install<MonsterManagerView>(this); }
  std::optional<MonsterRef> get_target() const override { return target; }
  // Gives back ally whatever the arguments, and notes each query in order so a test can check
  // position and distance. The list is mutable because the interface method is const.
  std::optional<MonsterRef> find_nearest_ally(engine::Vector2 from, float distance) const override {
    asked.emplace_back(from, distance);
    return ally;
  }
  std::optional<MonsterRef> target, ally;
  mutable std::vector<std::pair<engine::Vector2, float>> asked;
};

}  // namespace client::test
