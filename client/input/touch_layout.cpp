/*
 * Entering the tree defers one lookup of the controls; after that their visibility signal and the
 * viewport's size signal both end in resync(). It compares the layer's visibility with _applied,
 * so the chat is touched only when that changes, while other calls just re-place the bar.
 */
#include "client/input/touch_layout.h"

#include "client/faces/chat_face.h"
#include "client/faces/touch_controls_view.h"
#include "client/hud/top/menu_bar.h"
#include "engine/core/deferred.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/core/timer.h"
#include "engine/render/canvas_layer.h"
#include "engine/ui/gui.h"

namespace client {

namespace {

// The chat while it stands in the tree.
ChatFace* chat_window() {
  ChatFace* chat = engine::services::get<ChatFace>();
  const engine::Node* node = chat ? chat->window_node() : nullptr;
  return node && node->is_inside_tree() ? chat : nullptr;
}

}  // namespace

void TouchLayout::_enter_tree() {
  // A node may enter the tree again; without this flag a second entry would connect both signals
  // twice.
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
  // The layer's own visibility tells when the controls come and go.
  auto* controls = dynamic_cast<engine::CanvasLayer*>(engine::services::get<TouchControlsView>());
  if (!controls || !controls->is_inside_tree()) return;
  _controls = engine::Ref<engine::CanvasLayer>(controls);
  controls->visibility_changed.connect(this, [this] { resync(); });
  engine::Gui::of(*get_tree()).viewport_size_changed.connect(this, [this] { resync(); });
  // The signals report later changes only, so controls already visible now need this first pass.
  engine::Ref<TouchLayout> self(this);
  engine::call_deferred([self] {
    if (self) self->resync();
  });
}

void TouchLayout::_reposition_bar() {
  if (auto* bar = engine::services::get<MenuBar>(); bar && bar->is_inside_tree()) bar->_reposition();
}

void TouchLayout::resync() {
  if (!_controls || !is_inside_tree()) return;
  ChatFace* chat = chat_window();
  const bool shown = _controls->is_visible();
  if (shown && !_applied) {
    _applied = true;
    if (chat) {
      _was_minimized = chat->chat_minimized();
      if (!_was_minimized) {
        // The timer acts only if its number still stands. Controls shown (1), hidden (2) and shown
        // again (3) within 0.6 s leave the first timer holding 1, so it just re-places the bar.
        const int gen = ++_generation;
        engine::Ref<TouchLayout> self(this);
        get_tree()->create_timer(COLLAPSE_WAIT_S)->timeout.connect(this, [self, gen] {
          if (!self || gen != self->_generation || !self->_controls || !self->_controls->is_visible()) {
            if (self) self->_reposition_bar();
            return;
          }
          if (ChatFace* c = chat_window()) c->set_chat_minimized(true);
          self->_reposition_bar();
        });
        // The bar waits for the timer too, to be placed after the chat has collapsed.
        return;
      }
    }
  } else if (!shown && _applied) {
    _applied = false;
    ++_generation;
    if (chat && !_was_minimized && chat->chat_minimized()) chat->set_chat_minimized(false);
  }
  _reposition_bar();
}

}  // namespace client
