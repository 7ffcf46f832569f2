/*
 * Redraws off-screen textures from node subtrees. render_all() walks the tree, asks the views it
 * finds whether they want an update, and calls render(), which gathers the subtree into a frame
 * and hands it to the renderer. set_size() must come first, because without a texture nothing is
 * drawn.
 */
#include "engine/render/sub_viewport.h"

#include <algorithm>

#include "engine/render/canvas_item.h"
#include "engine/render/renderer.h"

namespace engine {

void SubViewport::set_size(Vector2i size) {
  Vector2i s(std::clamp(size.x, 1, 8192), std::clamp(size.y, 1, 8192));
  // An unchanged size keeps the texture, and with it the pointers others hold; a new size makes
  // another texture, which they must fetch again.
  if (s == _size && _texture) return;
  _size = s;
  _texture = Texture::create_gpu_only(s.x, s.y, "subviewport:" + std::to_string(instance_id()));
  _rendered_once = false;
}

bool SubViewport::wants_update() const {
  if (!_texture) return false;
  switch (_mode) {
    case UpdateMode::Disabled:
      return false;
    case UpdateMode::Once:
      return !_rendered_once;
    case UpdateMode::Always:
      return true;
    case UpdateMode::WhenVisible: {
      // Hidden when an ancestor canvas item is hidden.
      for (Node* n = get_parent(); n; n = n->get_parent())
        if (auto* ci = dynamic_cast<CanvasItem*>(n)) return ci->is_visible_in_tree();
      // With no canvas item above, there is nothing to hide it.
      return true;
    }
  }
  return false;
}

void SubViewport::gather(CanvasFrame& frame) {
  // The gatherer treats this node as the root of its own canvas.
  _gatherer.gather(this, frame, Transform2D(), _canvas, Color::white(), _size.to_float());
}

bool SubViewport::render(Renderer& renderer) {
  if (!_texture) return false;
  gather(_frame);
  bool ok = renderer.render_to_texture(*_texture, _frame, _clear);
  // A failed draw leaves the flag unset, so Once tries again at the next render_all.
  if (ok) _rendered_once = true;
  return ok;
}

namespace {
void collect(Node* n, std::vector<SubViewport*>& out) {
  // Children go in before the node itself, which gives the deepest-first order.
  for (int i = 0; i < n->get_child_count(); ++i) collect(n->get_child(i), out);
  if (n->is_kind(NODE_KIND_SUB_VIEWPORT)) out.push_back(static_cast<SubViewport*>(n));
}
}  // namespace

int SubViewport::render_all(Node* root, Renderer& renderer) {
  if (!root || s_alive <= 0) return 0;
  std::vector<SubViewport*> views;
  collect(root, views);
  int drawn = 0;
  for (SubViewport* sv : views)
    if (sv->wants_update() && sv->render(renderer)) ++drawn;
  return drawn;
}

}  // namespace engine
