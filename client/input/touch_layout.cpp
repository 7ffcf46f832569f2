#include "client/input/touch_layout.h"

#include "client/hud/top/menu_bar.h"
#include "client/faces/touch_controls_view.h"
#include "client/ui_kit/draggable_window.h"
#include "client/ui_kit/window_stack.h"
#include "client/util/node_cache.h"
#include "engine/core/deferred.h"
#include "engine/core/scene_tree.h"
#include "engine/core/timer.h"
#include "engine/render/canvas_layer.h"
#include "engine/ui/gui.h"

namespace client {

namespace {

// The chat as the window it is: collapsing it is a window's business.
DraggableWindow* chat_window(engine::SceneTree& tree) {
  return NodeCache::find<DraggableWindow>(tree, WindowStack::CHAT_WINDOW);
}

}  // namespace

void TouchLayout::_enter_tree() {
  if (_started) return;
  _started = true;
  set_name(NODE_NAME);
  engine::Ref<TouchLayout> self(this);
  engine::call_deferred([self] {
    if (self) self->_find_controls();
  });
}

void TouchLayout::_find_controls() {
  if (!is_inside_tree()) return;
  auto* controls = NodeCache::find<engine::CanvasLayer>(*get_tree(), TouchControlsView::NODE_NAME);
  if (!controls) return;
  _controls = engine::Ref<engine::CanvasLayer>(controls);
  controls->visibility_changed.connect(this, [this] { resync(); });
  engine::Gui::of(*get_tree()).viewport_size_changed.connect(this, [this] { resync(); });
  engine::Ref<TouchLayout> self(this);
  engine::call_deferred([self] {
    if (self) self->resync();
  });
}

void TouchLayout::_reposition_bar() {
  if (auto* bar = NodeCache::find<MenuBar>(*get_tree(), MenuBar::NODE_NAME)) bar->_reposition();
}

void TouchLayout::resync() {
  if (!_controls || !is_inside_tree()) return;
  DraggableWindow* chat = chat_window(*get_tree());
  const bool shown = _controls->is_visible();
  if (shown && !_applied) {
    _applied = true;
    if (chat) {
      _was_minimized = chat->is_minimized();
      if (!_was_minimized) {
        const int gen = ++_generation;
        engine::Ref<TouchLayout> self(this);
        get_tree()->create_timer(COLLAPSE_WAIT_S)->timeout.connect(this, [self, gen] {
          if (!self || gen != self->_generation || !self->_controls || !self->_controls->is_visible()) {
            if (self) self->_reposition_bar();
            return;
          }
          if (DraggableWindow* c = chat_window(*self->get_tree())) c->_set_minimized(true);
          self->_reposition_bar();
        });
        return;
      }
    }
  } else if (!shown && _applied) {
    _applied = false;
    ++_generation;
    if (chat && !_was_minimized && chat->is_minimized()) chat->_set_minimized(false);
  }
  _reposition_bar();
}

}  // namespace client
