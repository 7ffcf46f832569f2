/*
 * Floats a label over an actor. setup stores what is shown, starts a CastTagLife and measures the
 * actor's head once; _process then re-places and repaints the tag until the life ends or the actor
 * is gone. Opacity, bar fill and text height are worked out from the clock at each draw, so
 * finish, cancel and lock merely mark the life object. The position goes from the actor's world
 * point to canvas units for clamping, back to world, then into the parent's space.
 */
#include "client/vfx/cast_tag.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "client/lpc/lpc_character.h"
#include "client/lpc/sprite_top.h"
#include "client/ui_kit/kit_textures.h"
#include "client/ui_kit/ui_router_link.h"
#include "client/vfx/plate_unit.h"
#include "engine/app/app.h"
#include "engine/core/clock.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "engine/render/draw_list.h"
#include "engine/render/texture.h"
#include "engine/render/viewport.h"
#include "engine/text/font.h"
#include "engine/ui/control.h"

namespace client {

namespace ct = cast_tag;
using engine::Color;
using engine::Vector2;

namespace {
int64_t now_ms() { return int64_t(engine::clock().ticks_msec()); }
}  // namespace

float plate_unit_of(const engine::Node* actor) {
  if (auto* unit = engine::services::get<PlateUnit>()) return unit->bp_world(actor);
  return 1.0f;
}

CastTag::CastTag() : engine::Node2D("CastTag") {
  set_z_index(ct::DRAW_ORDER);
  set_texture_filter(engine::TextureFilter::Nearest);
  set_process(true);
}

// Head height and text width are taken here and not refreshed, so a later change of the actor's
// figure or scale leaves the tag's height above it as it was. A null actor leaves _follow empty,
// and the next _process call then frees the tag.
void CastTag::setup(engine::Node2D* actor, const std::string& text, Color color, int64_t bar_ms, int64_t start_ms) {
  _follow = actor;
  _label = text;
  _color = color;
  _life = ct::CastTagLife::begin(now_ms(), bar_ms, start_ms);
  _font = KitTextures::font(ct::FONT, ct::FONT_SIZE);
  _text_w = _font ? _font->string_width_utf8(_label) : 0.0f;
  _head_top = actor ? _measure_head_top(actor) : ct::DEFAULT_HEAD_TOP;
  place();
  queue_redraw();
}

void CastTag::set_icon(std::shared_ptr<engine::Texture> icon) {
  _icon = std::move(icon);
  queue_redraw();
}

void CastTag::finish() { _life.finish(now_ms()); }
void CastTag::cancel() { _life.cancel(now_ms()); }
void CastTag::lock() { _life.locked = true; }

float CastTag::_measure_head_top(const engine::Node* node) {
  if (!node) return ct::DEFAULT_HEAD_TOP;
  float top = ct::NO_PICTURE_TOP;
  const engine::Dict mark = node->get_meta("_visual_top");
  if (mark.is_number()) {
    top = mark.get<float>();
  } else if (const LPCCharacter* figure = node->get_first_child_of<LPCCharacter>();
             const std::optional<float> drawn = figure ? sprite_top::lpc_drawn_top(*figure) : std::nullopt) {
    // What is drawn, the stand-in figure too: a frame's empty rows are no head.
    top = *drawn;
  } else {
    bool any = false;
    float lowest = 0;
    // With neither a mark nor a drawn figure, the highest visible Control above the origin counts:
    // y grows downward, so children at -40 and -58 give -58, and one at 0 or more is ignored.
    for (engine::Node* child : node->get_children()) {
      auto* c = dynamic_cast<engine::Control*>(child);
      if (!c || !c->is_visible() || c->get_position().y >= 0) continue;
      lowest = any ? std::min(lowest, c->get_position().y) : c->get_position().y;
      any = true;
    }
    if (any) top = lowest;
  }
  float sy = 1.0f;
  if (auto* n2 = dynamic_cast<const engine::Node2D*>(node)) sy = std::abs(n2->get_scale().y);
  // The cap keeps the tag off a low picture: a top of -5 becomes -16, and a vertical scale of 1.5
  // makes that -24. Scaling comes last because the tops are in the actor's own units.
  return std::min(top, ct::HIGHEST_TOP) * sy;
}

Vector2 CastTag::place_for(const engine::Node2D* actor, float head_top) {
  Vector2 world = actor->get_global_position() + Vector2(0, head_top - ct::HEAD_GAP);
  if (UIRouterLink::new_mobile_hud()) {
    const engine::Dict plate = actor->get_meta("plate_top_y");
    if (plate.is_number()) {
      const float plate_world = actor->to_global({0, plate.get<float>()}).y;
      // The smaller y is the higher one, so a plate reaching above the head pushes the tag up, and
      // a lower plate never pulls it down.
      world.y = std::min(world.y, plate_world - ct::PLATE_GAP * plate_unit_of(actor));
    }
  }
  engine::Transform2D canvas;
  float screen_w = 1280;
  if (engine::App* app = engine::App::current()) {
    canvas = app->viewport().get_canvas_transform();
    screen_w = app->viewport().get_visible_size().x;
  }
  // The margins belong to the screen, so the clamp works in canvas units and the inverse transform
  // leads back to the world. With no running app the transform keeps its default and the width is
  // 1280.
  const Vector2 screen = ct::clamp_to_screen(canvas.xform(world), screen_w, canvas.get_scale().y);
  return canvas.affine_inverse().xform(screen);
}

void CastTag::place() {
  engine::Node2D* actor = _follow.get();
  if (!actor) return;
  const Vector2 w = place_for(actor, _head_top);
  const Vector2 rounded{std::round(w.x), std::round(w.y)};
  if (auto* p = dynamic_cast<engine::Node2D*>(get_parent()))
    set_position(p->to_local(rounded));
  else
    set_position(rounded);
}

void CastTag::_process(double) {
  const int64_t now = now_ms();
  if (!_follow.get() || !_life.alive(now)) {
    queue_free();
    return;
  }
  place();
  queue_redraw();
}

void CastTag::_draw(engine::DrawList& list) {
  const int64_t now = now_ms();
  const float a = _life.alpha(now);
  if (a <= 0) return;
  const Color colour = _life.text_color(_color);
  const ct::TagLayout at = ct::layout(_text_w, _life.text_top(now), _icon != nullptr);
  if (_icon) {
    list.draw_rect(at.icon.grow(1), ct::OUTLINE.with_alpha(a * 0.95f));
    const Color tint = _life.cancelled() ? ct::ICON_CANCEL_TINT : Color::white();
    list.draw_texture_rect(_icon, at.icon, false, tint.with_alpha(a));
  }
  if (_font) {
    const Vector2 base{at.text_x, _life.text_top(now)};
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy)
        if (dx || dy)
          list.draw_text(_font, base + Vector2(float(dx), float(dy)), _label, ct::FONT_SIZE,
                         ct::OUTLINE.with_alpha(a * 0.95f));
    list.draw_text(_font, base, _label, ct::FONT_SIZE, colour.with_alpha(a));
    list.draw_text(_font, base + Vector2(0, -1), _label, ct::FONT_SIZE, Color::white().with_alpha(a * 0.22f));
  }
  if (_life.bar_ms <= 0) return;
  // With a 34 x 4 bar the frame spans x -18..18 and y -6..0, the track x -17..17 and y -5..-1: a
  // border of one pixel all round. The -17 and -5 below are written out, so they must change along
  // with BAR_W and BAR_H.
  const engine::Rect2 frame{-ct::BAR_W / 2.0f - 1, -ct::BAR_H - 2.0f, ct::BAR_W + 2.0f, ct::BAR_H + 2.0f};
  list.draw_rect(frame, ct::FRAME.with_alpha(a * 0.9f));
  list.draw_rect({-17, -5, float(ct::BAR_W), float(ct::BAR_H)}, ct::TRACK.with_alpha(a));
  const float fill = float(_life.fill_px(now));
  const Color fill_c = _life.finished() ? Color::white() : colour;
  if (fill > 0) {
    list.draw_rect({-17, -5, fill, float(ct::BAR_H)}, fill_c.with_alpha(a));
    list.draw_rect({-17, -5, fill, 1}, Color::white().with_alpha(a * 0.35f));
  }
  if (_life.locked) list.draw_rect(frame, Color::white().with_alpha(a * 0.55f), false, 1);
}

}  // namespace client
