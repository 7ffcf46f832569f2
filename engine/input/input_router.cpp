#include "engine/input/input_router.h"

#include "engine/core/node.h"
#include "engine/core/scene_tree.h"
#include "engine/input/input_map.h"

namespace engine {

void InputRouter::_collect(Node* n) {
  _order.emplace_back(n);
  for (int i = 0, c = n->get_child_count(); i < c; ++i) _collect(n->get_child(i));
}

void InputRouter::dispatch(SceneTree& tree, InputEvent& event) {
  if (!event.synthetic || event.type != InputType::Text) input_map().feed(event);
  _order.clear();
  _collect(tree.get_root());

  auto stage = [&](auto&& call) {
    for (auto it = _order.rbegin(); it != _order.rend() && !event.handled; ++it) {
      Node* n = it->get();
      if (!n || !n->is_inside_tree() || n->is_queued_for_deletion() || !n->can_process()) continue;
      call(n);
    }
  };
  stage([&](Node* n) { n->_input(event); });
  if (!event.handled && _gui && _gui(event)) event.handled = true;
  if (!event.handled && event.type == InputType::Key) stage([&](Node* n) { n->_unhandled_key_input(event); });
  if (!event.handled) stage([&](Node* n) { n->_unhandled_input(event); });
  _order.clear();
  if (!event.handled && _pick) _pick(tree, event);
}

InputRouter& input_router() {
  static InputRouter r;
  return r;
}

}  // namespace engine
