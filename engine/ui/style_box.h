#pragma once
#include <memory>
#include <string_view>

#include "engine/core/color.h"
#include "engine/core/math.h"

namespace engine {

class DrawList;
class Texture;

enum Side : int { SIDE_LEFT = 0, SIDE_TOP = 1, SIDE_RIGHT = 2, SIDE_BOTTOM = 3 };
enum Corner : int { CORNER_TOP_LEFT = 0, CORNER_TOP_RIGHT = 1, CORNER_BOTTOM_RIGHT = 2, CORNER_BOTTOM_LEFT = 3 };

// How a control's rect is painted behind its content, and how far the
// content sits from the edges. Style boxes are shared between controls and
// themes: change a copy (`duplicate`), never one handed out by a theme.
class StyleBox {
 public:
  enum class Kind { Empty, Flat, Texture, Line };

  virtual ~StyleBox() = default;
  virtual Kind kind() const = 0;
  virtual std::string_view get_class() const = 0;
  bool is_flat() const { return kind() == Kind::Flat; }
  bool is_texture() const { return kind() == Kind::Texture; }

  // Content margin of a side; a negative stored value means "the style's own
  // default" (border width for flat, slice margin for texture, 0 otherwise).
  void set_content_margin(Side side, float px) { _content[side] = px; }
  void set_content_margin_all(float px);
  float get_content_margin_raw(Side side) const { return _content[side]; }
  float get_margin(Side side) const;
  Vector2 get_offset() const { return {get_margin(SIDE_LEFT), get_margin(SIDE_TOP)}; }
  // What the margins need: content of a control never shrinks below this.
  Vector2 get_minimum_size() const;
  Rect2 content_rect(Rect2 rect) const;

  virtual void draw(DrawList& list, Rect2 rect) const = 0;
  virtual std::shared_ptr<StyleBox> duplicate() const = 0;

 protected:
  virtual float _default_margin(Side) const { return 0; }
  float _content[4] = {-1, -1, -1, -1};
};

using StyleBoxPtr = std::shared_ptr<StyleBox>;

// Draws nothing; only margins.
class StyleBoxEmpty : public StyleBox {
 public:
  Kind kind() const override { return Kind::Empty; }
  std::string_view get_class() const override { return "StyleBoxEmpty"; }
  void draw(DrawList&, Rect2) const override {}
  StyleBoxPtr duplicate() const override { return std::make_shared<StyleBoxEmpty>(*this); }
};

class StyleBoxFlat : public StyleBox {
 public:
  Kind kind() const override { return Kind::Flat; }
  std::string_view get_class() const override { return "StyleBoxFlat"; }

  Color bg_color{0.6f, 0.6f, 0.6f, 1};
  bool draw_center = true;
  float border_width[4] = {0, 0, 0, 0};  // per Side
  Color border_color{0.8f, 0.8f, 0.8f, 1};
  bool border_blend = false;
  float corner_radius[4] = {0, 0, 0, 0};  // per Corner
  int corner_detail = 8;                  // 1 cuts the corner straight
  bool anti_aliasing = true;
  float anti_aliasing_size = 1;
  // Grows the drawn box past the rect (a focus ring +1; negative insets it);
  // does not change the content margins.
  float expand_margin[4] = {0, 0, 0, 0};
  Color shadow_color{0, 0, 0, 0.6f};
  float shadow_size = 0;
  Vector2 shadow_offset;

  void set_border_width_all(float w);
  void set_corner_radius_all(float r);
  void set_expand_margin_all(float m);
  void set_bg_color(Color c) { bg_color = c; }
  void set_border_color(Color c) { border_color = c; }

  void draw(DrawList& list, Rect2 rect) const override;
  StyleBoxPtr duplicate() const override { return std::make_shared<StyleBoxFlat>(*this); }

 protected:
  float _default_margin(Side s) const override { return border_width[s]; }
};

// A nine-slice of a texture.
class StyleBoxTexture : public StyleBox {
 public:
  Kind kind() const override { return Kind::Texture; }
  std::string_view get_class() const override { return "StyleBoxTexture"; }

  std::shared_ptr<Texture> texture;
  Rect2 region;                           // empty = the whole texture
  float texture_margin[4] = {0, 0, 0, 0};  // slice margins per Side
  float expand_margin[4] = {0, 0, 0, 0};
  Color modulate = Color::white();
  bool draw_center = true;
  bool tile_h = false, tile_v = false;

  void set_texture_margin_all(float m);
  void set_expand_margin_all(float m);

  // A missing texture draws nothing.
  void draw(DrawList& list, Rect2 rect) const override;
  StyleBoxPtr duplicate() const override { return std::make_shared<StyleBoxTexture>(*this); }

 protected:
  float _default_margin(Side s) const override { return texture_margin[s]; }
};

// A separator line through the middle of the rect.
class StyleBoxLine : public StyleBox {
 public:
  Kind kind() const override { return Kind::Line; }
  std::string_view get_class() const override { return "StyleBoxLine"; }

  Color color{0, 0, 0, 1};
  float thickness = 1;
  bool vertical = false;
  float grow_begin = 1, grow_end = 1;

  void draw(DrawList& list, Rect2 rect) const override;
  StyleBoxPtr duplicate() const override { return std::make_shared<StyleBoxLine>(*this); }

 protected:
  float _default_margin(Side s) const override {
    return vertical ? (s == SIDE_LEFT || s == SIDE_RIGHT ? thickness / 2 : 0)
                    : (s == SIDE_TOP || s == SIDE_BOTTOM ? thickness / 2 : 0);
  }
};

}  // namespace engine
