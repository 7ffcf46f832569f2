#pragma once
// Makes room for the touch controls: a moment after they appear the chat
// collapses (unless the player had collapsed it already), it opens again
// when they go, and the top bar re-places itself each time. The wait is
// the tree's timer; a chat freed meanwhile is left alone.
#include "engine/core/node.h"
#include "engine/core/object.h"

namespace engine {
class CanvasLayer;
}

namespace client {

class TouchLayout : public engine::Node {
 public:
  static constexpr const char* NODE_NAME = "TouchLayout";
  static constexpr double COLLAPSE_WAIT_S = 0.6;

  TouchLayout() : engine::Node(NODE_NAME) {}
  std::string_view get_class() const override { return "TouchLayout"; }

  bool applied() const { return _applied; }
  bool chat_was_minimized() const { return _was_minimized; }
  void resync();

  void _enter_tree() override;

 private:
  void _find_controls();
  void _reposition_bar();
  engine::Ref<engine::CanvasLayer> _controls;
  bool _applied = false;
  bool _was_minimized = false;
  bool _started = false;
  int _generation = 0;  // a wait started for an earlier appearance does nothing
};

}  // namespace client
