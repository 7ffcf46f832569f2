/*
 * Paints a portrait in layers: the control draws the frame, the background and an image or
 * silhouette, a clipped child holds the live figure, and an overlay child draws the corner mark.
 * The two children are made by the first set_character; until then the control draws the mark
 * itself. Positions and scales derive from _size through PortraitGeometry, so a new size means
 * rebuilding the figure as well as redrawing.
 */
#include "client/ui/mobile/kit/m_portrait.h"

#include <nlohmann/json.hpp>

#include "client/lpc/lpc_character.h"
#include "client/lpc/portrait_util.h"
#include "client/tokens/ui_tokens.h"
#include "client/ui/mobile/kit/kit_classes.h"
#include "client/ui/shared/theme/mobile_theme.h"
#include "client/ui_kit/kit_textures.h"
#include "engine/core/log.h"
#include "engine/io/dict.h"
#include "engine/render/draw_list.h"
#include "engine/text/font.h"

namespace client {

using T = UITokens;
using G = PortraitGeometry;

// Above the figure: the corner mark stays on top of it.
class PortraitMark : public engine::Control {
 public:
  explicit PortraitMark(const MPortrait& owner) : engine::Control("Mark"), _owner(owner) {
    set_mouse_filter(engine::MouseFilter::Ignore);
  }

 protected:
  void _draw(engine::DrawList& list) override { _owner._draw_mark(list); }

 private:
  // Stays valid because the owner creates this node as its own child.
  const MPortrait& _owner;
};

MPortrait::MPortrait() : engine::Control("MPortrait") {
  ensure_kit_classes();
  set_mouse_filter(engine::MouseFilter::Ignore);
  set_size({float(_size), float(_size)});
}

engine::Vector2 MPortrait::_get_minimum_size() const { return {float(_size), float(_size)}; }

// A negative size becomes 0. The figure is built at a pixel scale chosen for the size, so it is
// built anew instead of being stretched.
void MPortrait::set_portrait_size(int size) {
  _size = std::max(0, size);
  update_minimum_size();
  set_size({float(_size), float(_size)});
  if (_has_character) _build_figure();
  if (_overlay) _overlay->set_size(get_size());
  queue_redraw();
}

void MPortrait::set_role(Role r) {
  _role = r;
  queue_redraw();
}

void MPortrait::set_texture(std::shared_ptr<engine::Texture> t) {
  _texture = std::move(t);
  queue_redraw();
}

void MPortrait::set_mark_text(std::string text) {
  _mark = std::move(text);
  queue_redraw();
  // Either the control or the overlay draws the mark, so both are told to redraw.
  if (_overlay) _overlay->queue_redraw();
}

// A record that is not an object is replaced by an empty one and still counts as a character, so
// the silhouette gives way to a figure.
void MPortrait::set_character(const engine::Dict& character, const engine::Dict& equipped) {
  _character = character.is_object() ? character : engine::Dict::object();
  // A server's unreadable appearance text draws the default look; say so once.
  const engine::Dict* ready = engine::find(_character, "_cust");
  const engine::Dict* look = engine::find(_character, "appearance");
  // Warns only when there is no ready "_cust" object and the appearance is a non-empty string that
  // does not parse; a missing or empty appearance passes silently.
  if (!(ready && ready->is_object()) && look && look->is_string() && !look->get_ref<const std::string&>().empty() &&
      !engine::parse_object(look->get_ref<const std::string&>()))
    engine::log_warning("MPortrait: aparência ilegível, visual padrão no lugar");
  _equipped = equipped;
  _has_character = true;
  // Made once and reused by later calls. The clip is added before the overlay, and later siblings
  // draw on top, which keeps the mark above the figure.
  if (!_clip) {
    _clip = add_child<engine::Control>("Clip");
    _clip->set_mouse_filter(engine::MouseFilter::Ignore);
    _clip->set_texture_filter(engine::TextureFilter::Nearest);
    auto overlay = std::make_unique<PortraitMark>(*this);
    _overlay = add_child(std::move(overlay));
  }
  _build_figure();
  queue_redraw();
}

// Needs both children, which is why set_portrait_size calls it only once a character has been set.
void MPortrait::_build_figure() {
  const engine::Rect2 clip = G::clip(_size);
  _clip->set_position(clip.position);
  _clip->set_size(clip.size);
  _overlay->set_position({0, 0});
  _overlay->set_size({float(_size), float(_size)});
  _figure = PortraitUtil::build(*_clip, _character, _equipped, float(G::pixel_scale(_size)), G::head_shift(_size));
  _overlay->queue_redraw();
}

// Each rectangle covers the middle of the one before, leaving its edge as a border. At size 32 the
// dark square is 32 wide and the ring 30 wide from 1, so one dark unit shows outside; the optional
// lines lie at y = 1 and y = 30.
void MPortrait::_draw(engine::DrawList& list) {
  const float s = float(_size);
  list.draw_rect(engine::Rect2(0, 0, s, s), T::INK_900);
  const G::Frame frame = G::frame(_role);
  list.draw_rect(engine::Rect2(1, 1, s - 2, s - 2), frame.ring);
  if (frame.top_line) list.draw_rect(engine::Rect2(1, 1, s - 2, 1), *frame.top_line);
  if (frame.bottom_line) list.draw_rect(engine::Rect2(1, s - 2, s - 2, 1), *frame.bottom_line);
  const engine::Rect2 inner = G::clip(_size);
  list.draw_rect(inner, T::SURFACE_400);
  if (_texture) {
    list.draw_texture_rect(_texture, inner);
  } else if (!_has_character) {
    const G::Silhouette sil = G::silhouette(_size);
    list.draw_rect(sil.head, T::TEXT_300);
    list.draw_rect(sil.shoulders, T::TEXT_300);
  }
  // With an overlay the mark is left to it, since drawn here it would lie beneath the figure.
  if (!_overlay) _draw_mark(list);
}

void MPortrait::_draw_mark(engine::DrawList& list) const {
  if (!mark_shown()) return;
  const engine::Rect2 box = G::mark_rect(_size);
  list.draw_rect(box, T::INK_900);
  // Inset by the ring width on each side, hence twice that width off the size.
  list.draw_rect(engine::Rect2(box.position + engine::Vector2(G::MARK_RING, G::MARK_RING),
                               box.size - engine::Vector2(2 * G::MARK_RING, 2 * G::MARK_RING)),
                 T::SURFACE_300);
  auto font = KitTextures::font(MobileTheme::FONT_NUM, MobileTheme::SIZE_MICRO);
  // The theme's font stands in when the kit has none; with neither, the box stays without its
  // text.
  if (!font) font = get_theme_font("font", "MMicro");
  if (!font) return;
  const float w = font->string_width_utf8(_mark);
  const float h = font->ascent();
  // Offsets are rounded to whole units: in a box 11 wide, a text 6 wide starts at 2.5, rounded to
  // 3.
  const engine::Vector2 baseline(box.position.x + std::round((box.size.x - w) / 2),
                                 box.position.y + std::round(G::mark_baseline(h)));
  list.draw_text(font, baseline, _mark, font->size(), T::GOLD_500);
}

}  // namespace client
