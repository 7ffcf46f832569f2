/*
 * Turns style settings into margins and draw calls. All content geometry rests on get_margin,
 * which takes a side's stored value or, when that is negative, the style's own default; the
 * minimum size and the content rect are both built from it. Each draw works out a rectangle from
 * the rect it is given and hands the draw list a single primitive. Drawing changes nothing in the
 * style, so one style can paint many controls.
 */
#include "engine/ui/style_box.h"

#include "engine/render/draw_list.h"
#include "engine/render/texture.h"

namespace engine {

void StyleBox::set_content_margin_all(float px) {
  for (float& m : _content) m = px;
}

// Zero is a real setting, not "unset": a flat box with a border of 2 gives 2 while the stored
// value is -1, and 0 once it is set to 0.
float StyleBox::get_margin(Side side) const { return _content[side] >= 0 ? _content[side] : _default_margin(side); }

Vector2 StyleBox::get_minimum_size() const {
  return {get_margin(SIDE_LEFT) + get_margin(SIDE_RIGHT), get_margin(SIDE_TOP) + get_margin(SIDE_BOTTOM)};
}

Rect2 StyleBox::content_rect(Rect2 rect) const {
  float l = get_margin(SIDE_LEFT), t = get_margin(SIDE_TOP);
  Vector2 size = rect.size - get_minimum_size();
  // Only the size is clamped, not the position: a rect 10 wide with margins of 8 on both sides
  // gives width 0, starting 8 in.
  return Rect2(rect.position + Vector2(l, t), {std::max(0.0f, size.x), std::max(0.0f, size.y)});
}

void StyleBoxFlat::set_border_width_all(float w) {
  for (float& b : border_width) b = w;
}
void StyleBoxFlat::set_corner_radius_all(float r) {
  for (float& c : corner_radius) c = r;
}
void StyleBoxFlat::set_expand_margin_all(float m) {
  for (float& e : expand_margin) e = m;
}

void StyleBoxFlat::draw(DrawList& list, Rect2 rect) const {
  Rect2 r = rect.grow_sides(expand_margin[SIDE_LEFT], expand_margin[SIDE_TOP], expand_margin[SIDE_RIGHT],
                            expand_margin[SIDE_BOTTOM]);
  // Negative expand margins can inset the box to nothing: a width of 10 with -5 on both sides
  // leaves 0, and then not even the shadow is drawn.
  if (r.size.x <= 0 || r.size.y <= 0) return;
  FlatBox box;
  box.bg_color = bg_color;
  box.draw_center = draw_center;
  box.border_left = border_width[SIDE_LEFT];
  box.border_top = border_width[SIDE_TOP];
  box.border_right = border_width[SIDE_RIGHT];
  box.border_bottom = border_width[SIDE_BOTTOM];
  box.border_color = border_color;
  box.radius_top_left = corner_radius[CORNER_TOP_LEFT];
  box.radius_top_right = corner_radius[CORNER_TOP_RIGHT];
  box.radius_bottom_right = corner_radius[CORNER_BOTTOM_RIGHT];
  box.radius_bottom_left = corner_radius[CORNER_BOTTOM_LEFT];
  // A detail of zero or less is raised to 1, the straight cut.
  box.corner_detail = std::max(1, corner_detail);
  box.shadow_color = shadow_color;
  box.shadow_size = shadow_size;
  box.shadow_offset = shadow_offset;
  box.anti_aliased = anti_aliasing;
  box.aa_size = anti_aliasing_size;
  list.draw_flat_box(r, box);
}

void StyleBoxTexture::set_texture_margin_all(float m) {
  for (float& t : texture_margin) t = m;
}
void StyleBoxTexture::set_expand_margin_all(float m) {
  for (float& e : expand_margin) e = m;
}

void StyleBoxTexture::draw(DrawList& list, Rect2 rect) const {
  if (!texture) return;
  Rect2 r = rect.grow_sides(expand_margin[SIDE_LEFT], expand_margin[SIDE_TOP], expand_margin[SIDE_RIGHT],
                            expand_margin[SIDE_BOTTOM]);
  if (r.size.x <= 0 || r.size.y <= 0) return;
  NineSlice s;
  s.src = region;
  s.margin_left = texture_margin[SIDE_LEFT];
  s.margin_top = texture_margin[SIDE_TOP];
  s.margin_right = texture_margin[SIDE_RIGHT];
  s.margin_bottom = texture_margin[SIDE_BOTTOM];
  s.draw_center = draw_center;
  // Each axis chooses by itself, so a box may tile across and stretch down.
  s.axis_h = tile_h ? NineSliceAxis::Tile : NineSliceAxis::Stretch;
  s.axis_v = tile_v ? NineSliceAxis::Tile : NineSliceAxis::Stretch;
  s.modulate = modulate;
  list.draw_nine_slice(texture, r, s);
}

void StyleBoxLine::draw(DrawList& list, Rect2 rect) const {
  if (vertical) {
    float x = rect.position.x + rect.size.x / 2 - thickness / 2;
    list.draw_rect(Rect2(x, rect.position.y - grow_begin, thickness, rect.size.y + grow_begin + grow_end), color);
  } else {
    float y = rect.position.y + rect.size.y / 2 - thickness / 2;
    list.draw_rect(Rect2(rect.position.x - grow_begin, y, rect.size.x + grow_begin + grow_end, thickness), color);
  }
}

}  // namespace engine
