#pragma once
#include <memory>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/core/node.h"
#include "engine/render/canvas_frame.h"
#include "engine/render/canvas_gatherer.h"
#include "engine/render/texture.h"

namespace engine {

class Renderer;

// Draws its subtree into a texture of its own size instead of the screen
// (portraits, character previews, 2x text). Show it with any texture draw;
// the texture is premultiplied and bottom-up, which draw lists handle.
// The app renders every sub-viewport before the main frame
// (render_all); the main canvas never draws a sub-viewport's children.
class SubViewport : public Node {
 public:
  enum class UpdateMode { Disabled, Once, WhenVisible, Always };

  explicit SubViewport(std::string name = {}) : Node(std::move(name)) {
    _add_node_kind(NODE_KIND_SUB_VIEWPORT);
    ++s_alive;
  }
  ~SubViewport() override { --s_alive; }
  std::string_view get_class() const override { return "SubViewport"; }

  // Sides of at least 1 and at most 8192; the texture is remade on change.
  void set_size(Vector2i size);
  Vector2i get_size() const { return _size; }
  void set_clear_color(Color c) { _clear = c; }
  Color get_clear_color() const { return _clear; }
  // Once draws at the next render_all from the time it is asked for, so a
  // kept view asked again draws its new subtree again.
  void set_update_mode(UpdateMode m) {
    _mode = m;
    if (m == UpdateMode::Once) _rendered_once = false;
  }
  UpdateMode get_update_mode() const { return _mode; }
  // Subtree space -> target pixels (e.g. an integer scale for pixel art).
  void set_canvas_transform(const Transform2D& t) { _canvas = t; }
  const Transform2D& get_canvas_transform() const { return _canvas; }
  // The target; null until a size is set.
  const std::shared_ptr<Texture>& get_texture() const { return _texture; }

  // Whether the next render_all draws it (Once resets after drawing).
  bool wants_update() const;
  // Gathers the subtree (no GL); render() then draws it.
  void gather(CanvasFrame& frame);
  bool render(Renderer& renderer);
  // Renders every sub-viewport below `root` that wants an update, deepest
  // first so nested views are ready when their parents draw them.
  static int render_all(Node* root, Renderer& renderer);
  // Whether any exists: with none, render_all draws nothing and needs no GL.
  static bool any() { return s_alive > 0; }

 private:
  // How many exist: with none, a frame need not look for them.
  static inline int s_alive = 0;
  Vector2i _size;
  Color _clear = Color::transparent();
  UpdateMode _mode = UpdateMode::WhenVisible;
  Transform2D _canvas;
  std::shared_ptr<Texture> _texture;
  CanvasFrame _frame;
  CanvasGatherer _gatherer;
  bool _rendered_once = false;
};

}  // namespace engine
