#pragma once
#include <memory>

#include "engine/ui/control.h"

namespace engine {

class Texture;

enum class StretchMode : uint8_t {
  Scale,               // fill the rect, aspect lost
  Tile,                // repeat at the texture's size
  Keep,                // own size, top-left
  KeepCentered,        // own size, centred
  KeepAspect,          // largest fit with the aspect, top-left
  KeepAspectCentered,  // largest fit with the aspect, centred
  KeepAspectCovered,   // smallest cover with the aspect, centred, cut to the rect
};

// Whether the texture's size is the control's minimum size.
enum class ExpandMode : uint8_t { KeepSize, IgnoreSize };

// Draws a texture in its rect. Lets the mouse through by default.
class TextureRect : public Control {
 public:
  explicit TextureRect(std::string name = {});
  std::string_view get_class() const override { return "TextureRect"; }

  void set_texture(std::shared_ptr<Texture> t);
  const std::shared_ptr<Texture>& get_texture() const { return _texture; }
  void set_stretch_mode(StretchMode m);
  StretchMode get_stretch_mode() const { return _stretch; }
  void set_expand_mode(ExpandMode m);
  ExpandMode get_expand_mode() const { return _expand; }
  // Keep and KeepAspect* modes scale by whole numbers only (pixel art):
  // the largest whole factor that fits, never below 1.
  void set_integer_scale(bool on);
  bool is_integer_scale() const { return _integer; }
  void set_flip_h(bool on);
  void set_flip_v(bool on);
  bool is_flipped_h() const { return _flip_h; }
  bool is_flipped_v() const { return _flip_v; }

  // Where and which part of the texture is drawn for a rect of `size`.
  struct Placement {
    Rect2 dst;  // local
    Rect2 src;  // texture pixels
    bool tile = false;
  };
  static Placement place(Vector2 texture_size, Vector2 size, StretchMode mode, bool integer_scale);

  Vector2 _get_minimum_size() const override;

 protected:
  void _draw(DrawList& list) override;

 private:
  std::shared_ptr<Texture> _texture;
  StretchMode _stretch = StretchMode::Scale;
  ExpandMode _expand = ExpandMode::KeepSize;
  bool _integer = false;
  bool _flip_h = false, _flip_v = false;
};

}  // namespace engine
