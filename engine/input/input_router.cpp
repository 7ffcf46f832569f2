/*
 * Feeds an event to the action map, then offers it to listening nodes and the GUI until one marks
 * it handled, with picking as the last resort. Handlers may call dispatch again, so each nesting
 * level works on its own listener buffer.
 */
#include "engine/input/input_router.h"

#include "engine/core/node.h"
#include "engine/core/scene_tree.h"
#include "engine/input/input_map.h"

namespace engine {

void InputRouter::dispatch(SceneTree& tree, InputEvent& event) {
  if (!event.synthetic || event.type != InputType::Text) input_map().feed(event);

  if (_buffers.size() <= _depth) _buffers.resize(_depth + 1);
  const size_t level = _depth++;
  // A copy per stage: handlers may add or free listeners while it runs.
  auto stage = [&](InputStage which, auto&& call) {
    if (event.handled) return;
    const auto& listeners = tree.input_listeners(which);
    if (listeners.empty()) return;
    std::vector<Ref<Node>>& order = _buffers[level];
    order.assign(listeners.begin(), listeners.end());
    for (size_t i = order.size(); i-- > 0 && !event.handled;) {
      // Indexed afresh through _buffers on each pass: a nested dispatch may grow the outer vector
      // and move its elements, which leaves `order` dangling.
      Node* n = _buffers[level][i].get();
      // An earlier handler may have removed, queued or paused this node since the list was copied.
      if (!n || n->get_tree() != &tree || n->is_queued_for_deletion() || !n->can_process()) continue;
      call(n);
    }
    _buffers[level].clear();
  };
  stage(InputStage::Input, [&](Node* n) { n->_input(event); });
  if (!event.handled)
    if (SceneTree::GuiStage* gui = tree.gui_stage(); gui && gui->handle_input(event)) event.handled = true;
  if (event.type == InputType::Key) stage(InputStage::UnhandledKey, [&](Node* n) { n->_unhandled_key_input(event); });
  stage(InputStage::Unhandled, [&](Node* n) { n->_unhandled_input(event); });
  --_depth;
  if (!event.handled && _pick) _pick(tree, event);
}

InputRouter& input_router() {
  static InputRouter r;
  return r;
}

}  // namespace engine
