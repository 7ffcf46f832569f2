/*
 * Makes dot textures by multiplying a base picture by a colour, and places them in image boxes.
 * make() and beside() both go through tinted(), which looks in a per-colour cache first and falls
 * back to base() for the source pixels. The cache and the drawn disc live in the service state, so
 * dots of one colour share a texture. beside() also rearranges the tree around the label and marks
 * the label with metadata, by which later calls find the dot again.
 */
#include "client/ui_kit/status_dot.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "client/ui_kit/kit_textures.h"
#include "engine/core/services.h"
#include "engine/io/image.h"
#include "engine/render/texture.h"
#include "engine/ui/box_container.h"
#include "engine/ui/label.h"
#include "engine/ui/texture_rect.h"

namespace client {

using namespace engine;

namespace {
using Key = std::tuple<int, int, int, int>;
// Components are clamped and rounded to 8 bits (0.5 gives 128), so colours that round alike share
// one texture, and float noise doesn't fill the cache.
Key key_of(Color c) {
  auto q = [](float v) { return int(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  return {q(c.r), q(c.g), q(c.b), q(c.a)};
}
// State of the tree: made on first use, gone with the tree.
struct Dots {
  std::map<Key, std::shared_ptr<Texture>> tints;
  std::shared_ptr<Texture> drawn;
};
std::map<Key, std::shared_ptr<Texture>>& tints() { return engine::services::state<Dots>().tints; }
std::shared_ptr<Texture>& drawn() { return engine::services::state<Dots>().drawn; }
Image disc(int n) {
  Image img(n, n);
  const float r = n / 2.0f;
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
      // Alpha falls from 1 to 0 over the last pixel of the radius. For n = 16, r is 8: pixel (15,
      // 8) has its centre 7.52 from the middle, so a is 0.48 and the stored alpha 123.
      const float a = std::clamp(r - d, 0.0f, 1.0f);  // soft edge
      img.set_pixel(x, y, 0xffffff00u | uint32_t(std::lround(a * 255)));
    }
  return img;
}
}  // namespace

std::shared_ptr<Texture> StatusDot::base() {
  if (auto art = KitTextures::get(TEXTURE)) return art;
  if (!drawn()) drawn() = Texture::create_from_image(disc(16), TextureFilter::Nearest);
  return drawn();
}

std::shared_ptr<Texture> StatusDot::tinted(Color color) {
  const Key k = key_of(color);
  auto& m = tints();
  if (auto it = m.find(k); it != m.end()) return it->second;
  std::shared_ptr<Texture> src = base();
  const Image* from = src ? src->image() : nullptr;
  // With no pixels to read, the source itself is stored for this colour, untinted, and is returned
  // until clear_cache().
  if (!from) return m[k] = src;
  Image out(from->width(), from->height());
  const float mul[4] = {color.r, color.g, color.b, color.a};
  for (int y = 0; y < from->height(); ++y)
    for (int x = 0; x < from->width(); ++x) {
      const uint32_t p = from->get_pixel(x, y);
      uint32_t q = 0;
      for (int i = 0; i < 4; ++i) {
        // Pixels are packed with red in the top byte and alpha in the lowest, as disc() writes
        // them; i = 0 shifts by 24, i = 3 by 0.
        const int shift = 24 - 8 * i;
        const float v = float((p >> shift) & 0xff) * std::clamp(mul[i], 0.0f, 1.0f);
        q |= uint32_t(std::lround(v)) << shift;
      }
      out.set_pixel(x, y, q);
    }
  return m[k] = Texture::create_from_image(std::move(out), TextureFilter::Nearest);
}

std::unique_ptr<TextureRect> StatusDot::make(Color color, float size) {
  auto dot = std::make_unique<TextureRect>("StatusDot");
  dot->set_texture(tinted(color));
  dot->set_expand_mode(ExpandMode::IgnoreSize);
  dot->set_stretch_mode(StretchMode::KeepAspectCentered);
  dot->set_texture_filter(TextureFilter::Nearest);
  dot->set_custom_minimum_size({size, size});
  dot->set_v_size_flags(SIZE_SHRINK_CENTER);
  dot->set_mouse_filter(MouseFilter::Ignore);
  return dot;
}

TextureRect* StatusDot::beside(Label* label, Color color, float size) {
  if (!label) return nullptr;
  // The mark alone is not enough: if the label has since left its row, or the first child there is
  // no image box, a new row is built below.
  if (label->has_meta(DOT_META)) {
    // The dot is the first child of the row the label sits in.
    if (auto* row = label->get_parent())
      if (auto* dot = dynamic_cast<TextureRect*>(row->get_child(0))) {
        dot->set_texture(tinted(color));
        return dot;
      }
  }
  Node* parent = label->get_parent();
  auto row_owned = std::make_unique<HBoxContainer>("StatusRow");
  HBoxContainer* row = row_owned.get();
  row->add_theme_constant_override("separation", 6);
  // The row takes over the label's place in the layout, so it copies the label's flags and
  // alignment here, before the label's own flags are overwritten below.
  row->set_h_size_flags(label->get_h_size_flags());
  row->set_mouse_filter(MouseFilter::Ignore);
  const HAlignment a = label->get_horizontal_alignment();
  row->set_alignment(a == HAlignment::Center ? BoxAlignment::Center
                     : a == HAlignment::Right ? BoxAlignment::End
                                              : BoxAlignment::Begin);
  TextureRect* dot = row->add_child(make(color, size));
  if (parent) {
    // Read the index before the row goes in. The row is added last, moved to that index, and only
    // then takes the label, which lands after the dot and keeps the dot as child 0.
    const int index = label->get_index();
    parent->add_child(std::move(row_owned));
    parent->move_child(row, index);
    label->reparent(row);
  } else {
    // A label outside any parent cannot be moved; the row stays unowned.
    return nullptr;
  }
  // The row now does the stretching and aligning; a label that still expanded would spoil a
  // centred or right-aligned pair.
  label->set_h_size_flags(SIZE_SHRINK_BEGIN);
  label->set_autowrap_mode(text::Autowrap::Off);
  label->set_meta(DOT_META, Dict(true));
  return dot;
}

// Textures already set on existing dots stay alive through their shared pointers; only later
// look-ups build new ones.
void StatusDot::clear_cache() {
  tints().clear();
  drawn().reset();
}

}  // namespace client
