/*
 * Passes viewport resizes on to the text style whose unit the combat numbers share.
 */
#include "client/ui/mobile/world/mobile_world_text.h"

#include "engine/core/scene_tree.h"
#include "engine/render/viewport.h"

namespace client {

MobileWorldText::MobileWorldText(engine::Viewport* view)
    : Node("MobileWorldText"), _style(view), _numbers(&_style) {
  set_process(false);
}

void MobileWorldText::_enter_tree() {
  // Entering the tree a second time must not connect a second handler.
  if (_watching) return;
  engine::Viewport* vp = _style.viewport();
  if (!vp) return;
  _watching = true;
  vp->size_changed.connect(this, [this] {
    if (engine::SceneTree* tree = get_tree()) _style.resized(*tree);
  });
}

}  // namespace client
