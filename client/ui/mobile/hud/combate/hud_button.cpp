/*
 * Paints the button in three layers: a base sprite or disc, one piece of content, then the
 * cooldown shade. The setters keep plain state and queue a redraw when a value changes, so callers
 * can push the same values every frame at little cost. `_draw` reads that state and picks the
 * content by priority: icon, then initials, then glyph. Caption and cooldown text live in two
 * child labels instead, which are updated apart from the drawing.
 */
#include "client/ui/mobile/hud/combate/hud_button.h"

#include <algorithm>
#include <cmath>

#include "client/tokens/ui_tokens.h"
#include "client/ui/shared/theme/mobile_theme.h"
#include "client/ui_kit/kit_textures.h"
#include "engine/render/texture.h"
#include "engine/ui/label.h"

namespace client {

using T = UITokens;

namespace {
// Starts hidden, since an empty text means no label, and ignores the mouse like the button itself.
engine::Label* micro_label(engine::Control& parent) {
  auto* l = parent.add_child<engine::Label>();
  l->set_theme_type_variation("MMicro");
  l->set_mouse_filter(engine::MouseFilter::Ignore);
  l->set_horizontal_alignment(engine::HAlignment::Center);
  l->set_vertical_alignment(engine::VAlignment::Center);
  l->set_visible(false);
  return l;
}
}  // namespace

// Minimum size and size both equal the diameter, because `center`, the drawing and the caption
// layout work from `_diameter` and not from the control's current size.
MHudBtn::MHudBtn(float diameter) : _diameter(diameter) {
  set_mouse_filter(engine::MouseFilter::Ignore);
  set_custom_minimum_size({diameter, diameter});
  set_size({diameter, diameter});
  _caption = micro_label(*this);
  _cd_label = micro_label(*this);
  _cd_label->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
}

engine::Vector2 MHudBtn::center() const { return get_position() + engine::Vector2(_diameter, _diameter) * 0.5f; }

void MHudBtn::set_gold(bool on) {
  if (on != _gold) _gold = on, queue_redraw();
}
void MHudBtn::set_glyph(Glyph g) {
  if (g != _glyph) _glyph = g, queue_redraw();
}
void MHudBtn::set_icon(std::shared_ptr<engine::Texture> icon) {
  if (icon != _icon) _icon = std::move(icon), queue_redraw();
}
void MHudBtn::set_initials(std::string text) {
  if (text != _initials) _initials = std::move(text), queue_redraw();
}
void MHudBtn::set_pressed(bool on) {
  if (on != _pressed) _pressed = on, queue_redraw();
}
void MHudBtn::set_no_mana(bool on) {
  if (on != _no_mana) _no_mana = on, queue_redraw();
}
void MHudBtn::set_dimmed(bool on) {
  if (on != _dimmed) _dimmed = on, queue_redraw();
}
void MHudBtn::set_cooldown_frac(float f) {
  // A NaN would pass through the clamp and then differ from itself on each call, redrawing
  // endlessly. NaN and infinity both become 0, which means no cooldown.
  f = std::clamp(std::isfinite(f) ? f : 0.0f, 0.0f, 1.0f);
  if (f != _cooldown) _cooldown = f, queue_redraw();
}

// An empty text hides the caption. The button redraws when the caption appears or goes, because
// that moves the icon or glyph; a mere change of wording leaves the drawing as it is.
void MHudBtn::set_caption(const std::string& text, bool centred) {
  const bool had = _has_caption;
  _has_caption = !text.empty();
  _caption->set_text(text);
  _caption->set_visible(_has_caption);
  if (centred) {
    _caption->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
  } else {
    // Along the bottom edge, raised by SPACE_0.
    _caption->set_anchors_and_offsets_preset(engine::LayoutPreset::BottomWide);
    // The preset has to come first: it resets the label's rectangle, and the height read here is
    // the one it leaves.
    _caption->set_position({0, _diameter - _caption->get_size().y - T::SPACE_0});
    _caption->set_size({_diameter, _caption->get_size().y});
  }
  if (had != _has_caption) queue_redraw();
}

void MHudBtn::set_cooldown_text(const std::string& text) {
  _cd_label->set_text(text);
  _cd_label->set_visible(!text.empty());
}

// Pressed wins over lacking mana, which wins over gold, so a gold button short of mana shows the
// mana colour until a finger is on it.
engine::Color MHudBtn::ring_color() const {
  if (_pressed) return T::GOLD_300;
  if (_no_mana) return T::MP_500;
  return _gold ? T::GOLD_500 : T::SURFACE_400;
}

// Builds a triangle fan: the centre, then steps + 1 points along the rim, joined as (0, i, i + 1).
// With 32 steps that is 34 vertices and 32 triangles. The two buffers are members, so their
// storage is reused from one draw to the next. Without a texture the colour alone fills the shape.
void MHudBtn::_fan(engine::DrawList& list, engine::Vector2 c, float r, float from, float sweep, int steps,
                   engine::Color colour, const std::shared_ptr<engine::Texture>& tex) {
  _verts.clear();
  _idx.clear();
  // Texture coordinates take the middle ICON_ZOOM of the picture.
  const float half_uv = R::ICON_ZOOM / 2;
  // The centre takes the middle of the picture; with a zoom of 0.8 the rim reaches 0.4 either way,
  // so coordinates run from 0.1 to 0.9.
  _verts.push_back({c, {0.5f, 0.5f}, colour});
  for (int i = 0; i <= steps; ++i) {
    const float a = from + sweep * float(i) / float(steps);
    const engine::Vector2 d(std::cos(a), std::sin(a));
    _verts.push_back({c + d * r, {0.5f + d.x * half_uv, 0.5f + d.y * half_uv}, colour});
  }
  for (int i = 1; i <= steps; ++i) {
    _idx.push_back(0);
    _idx.push_back(uint32_t(i));
    _idx.push_back(uint32_t(i + 1));
  }
  list.draw_triangles(_verts, _idx, tex);
}

void MHudBtn::_draw(engine::DrawList& list) {
  // The press shrinks the picture around the same centre: a diameter of 50 is drawn at 47. Size,
  // position and touch radius stay as they were.
  const float k = _pressed ? R::PRESS_SCALE : 1.0f;
  const engine::Vector2 c(_diameter / 2, _diameter / 2);
  const float r = _diameter / 2 * k;
  const float d = _diameter * k;

  // Base: the sprite for this size and state, else a ringed disc.
  auto sprite = KitTextures::get(R::sprite_path(_diameter, _pressed));
  // With a sprite the ring is not drawn, so `ring_color` and the gold flag show on the disc alone.
  _drew_sprite = sprite != nullptr;
  if (sprite) {
    list.draw_texture_rect(sprite, engine::Rect2(c.x - d / 2, c.y - d / 2, d, d), false,
                           _no_mana ? T::MP_500 : engine::Color::white());
  } else {
    list.draw_circle(c, r, _no_mana ? T::MP_900 : T::SURFACE_300, 48);
    list.draw_ring(c, r - 1, ring_color(), R::RING_W, 48);
  }

  engine::Color tint = _no_mana ? T::MP_500 : engine::Color::white();
  // Dimming lowers the alpha of the content; the base keeps its full strength.
  if (_dimmed) tint.a = T::OPACITY_DISABLED;

  // With a caption the icon becomes a plain square raised by 6 to leave room for the text below.
  // Without one it fills the disc as a round cut-out, 3 inside the edge.
  if (_icon && _has_caption) {
    const float box = R::ICON_FRAC * _diameter;
    list.draw_texture_rect(_icon, engine::Rect2(c.x - box / 2, c.y - box / 2 - 6, box, box), false, tint);
  } else if (_icon) {
    // Uses the scaled radius, so this round icon shrinks with the press, while the square one
    // above keeps its size.
    _fan(list, c, r - 3, 0, float(2 * M_PI), 32, tint, _icon);
  } else if (!_initials.empty() && _cooldown <= 0) {
    // Initials give way during a cooldown, leaving the middle to the countdown text. The chain
    // then falls through to the glyph, if one is set.
    std::shared_ptr<engine::text::Font> font = get_theme_font("font", "MMicro");
    if (font) {
      const int size = MobileTheme::SIZE_LABEL;
      // The font measures at its own size, so the width is scaled to the label size; the max
      // avoids dividing by zero.
      const float w = font->string_width_utf8(_initials) * float(size) / float(std::max(1, font->size()));
      engine::Color col = _no_mana ? T::MP_500 : T::TEXT_100;
      col.a = tint.a;
      list.draw_text(font, {std::round(c.x - w / 2), std::round(c.y + 0.35f * size)}, _initials, size, col);
    }
  } else if (_glyph != Glyph::NONE) {
    auto g = KitTextures::get(_glyph == Glyph::SWORD ? SWORD_PATH : TARGET_PATH);
    if (g && g->width() > 0) {
      // A whole factor keeps the pixels of the art even, and rounding the corner puts them on
      // whole positions.
      const int f = R::glyph_factor(_diameter, float(g->width()));
      const float gw = float(g->width() * f), gh = float(g->height() * f);
      const float y = std::round(c.y - gh / 2 - (_has_caption ? 4 : 0));
      list.draw_texture_rect(g, engine::Rect2(std::round(c.x - gw / 2), y, gw, gh), false, tint);
    }
  }

  // The sweep from 12 o'clock clockwise, shrinking back as the cooldown ends.
  if (_cooldown >= 0.999f) {
    // A nearly full cooldown is drawn as a plain disc, so no seam shows where the fan would meet
    // itself.
    list.draw_circle(c, r, T::SCRIM, 48);
  } else if (_cooldown > 0) {
    // Angles grow clockwise because y points down. A fraction of 0.25 runs from -90 degrees to 0,
    // shading from 12 to 3 o'clock.
    _fan(list, c, r - 0.5f, float(-M_PI / 2), _cooldown * float(2 * M_PI), R::ARC_STEPS, T::SCRIM, nullptr);
  }
}

}  // namespace client
