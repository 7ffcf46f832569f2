/*
 * Shows the wheel on screen while TameWheelModel decides its motion and outcome. Starting,
 * finishing and aborting change the model and then call _sync, which copies the shown state to
 * visibility and processing and asks for a redraw. Each processed frame advances the model and
 * syncs again if the picture changed, so the wheel switches itself off once the model hides it.
 * Drawing only reads the model.
 */
#include "client/windows/pets/tame_wheel.h"

#include <cmath>

#include "client/tokens/palette.h"
#include "client/ui_kit/hud_theme.h"
#include "client/ui_kit/kit_textures.h"
#include "engine/core/scene_tree.h"
#include "engine/render/draw_list.h"
#include "engine/text/font.h"
#include "engine/ui/gui.h"
#include "engine/ui/theme.h"

namespace client {

using namespace engine;
using W = TameWheelModel;

TameWheel::TameWheel() : Control(NODE_NAME) {
  set_mouse_filter(MouseFilter::Ignore);
  // This gives 188 × 212. The wheel's centre is at (94, 94) and its ring ends at 180, leaving room
  // below for the text, whose y is 210.
  set_size({2 * W::R + 16, 2 * W::R + 40});
  set_visible(false);
  set_process(false);
}

void TameWheel::_enter_tree() {
  Control::_enter_tree();
  _place();
  if (SceneTree* tree = get_tree())
    Gui::of(*tree).viewport_size_changed.connect(this, [this] { _place(); });
}

void TameWheel::_place() {
  SceneTree* tree = get_tree();
  if (!tree) return;
  const Vector2 vp = Gui::of(*tree).viewport_rect().size;
  // Rounding keeps the wheel on whole pixels, 30 above the middle: a 1280 × 720 viewport gives
  // (546, 224).
  set_position({std::round((vp.x - get_size().x) / 2), std::round((vp.y - get_size().y) / 2 - 30)});
}

void TameWheel::_sync() {
  set_visible(_model.shown());
  // The model only moves through _process, so processing must be on for as long as the wheel is
  // shown.
  set_process(_model.shown());
  queue_redraw();
}

void TameWheel::start() {
  // The pictures are looked up once, at the first start; a missing one leaves its pointer null and
  // _draw uses plain shapes instead.
  if (!_looked) {
    _looked = true;
    if (KitTextures::exists(RING)) _ring = KitTextures::get(RING);
    if (KitTextures::exists(POINTER)) _pointer = KitTextures::get(POINTER);
  }
  _model.start();
  _sync();
}

void TameWheel::finish(const Dict& result, Rng& rng) {
  _model.finish(result, rng);
  _sync();
}

void TameWheel::abort(const std::string& reason) {
  _model.abort(reason);
  _sync();
}

void TameWheel::_process(double delta) {
  if (_model.advance(delta)) _sync();
}

void TameWheel::_draw(DrawList& list) {
  const Vector2 c{get_size().x / 2, W::R + 8};
  const float a = float(_model.angle());
  list.draw_circle(c, W::R + 2, Color(0, 0, 0, 0.35f));
  for (int i = 0; i < W::SEG; ++i) {
    std::vector<Vector2> fan{c};
    const double from = i * W::WEDGE + a;
    // Seven rim points make six steps of 7.5°, so the wedge's outer edge looks round and ends
    // where the next begins.
    for (int k = 0; k < 7; ++k) {
      const double t = from + W::WEDGE * k / 6.0;
      fan.push_back({c.x + W::WEDGE_R * float(std::cos(t)), c.y + W::WEDGE_R * float(std::sin(t))});
    }
    // Even wedges must stay green, because the model picks an even wedge for success.
    list.draw_colored_polygon(fan, i % 2 == 0 ? Palette::SUCCESS_GREEN : Palette::NEGATIVE);
  }
  if (_ring) {
    list.set_transform(c, a);
    list.draw_texture_rect(_ring, Rect2(-W::R, -W::R, 2 * W::R, 2 * W::R));
    list.reset_transform();
  } else {
    list.draw_ring(c, W::R, Palette::GOLD, 3, 64);
  }
  const Vector2 tip{c.x, c.y - W::R + 2};
  if (_pointer) {
    list.set_transform({tip.x, tip.y + 13}, float(std::numbers::pi));
    list.draw_texture_rect(_pointer, Rect2(-13, -13, 26, 26));
    list.reset_transform();
  } else {
    list.draw_colored_polygon({{tip.x - 9, tip.y - 12}, {tip.x + 9, tip.y - 12}, {tip.x, tip.y + 6}},
                              Palette::GOLD_BRIGHT);
  }
  list.draw_circle(c, 11, Palette::BG_PANEL);
  list.draw_ring(c, 11, Palette::GOLD, 2, 24);
  if (_model.text_shown()) {
    ThemePtr theme = HudTheme::get();
    auto font = theme ? theme->default_font() : nullptr;
    if (font) {
      auto f = font->variant(18, 0);
      const float w = f->string_width_utf8(_model.text());
      list.draw_text(f, {c.x - w / 2, c.y + W::R + 30}, _model.text(), 18,
                     _model.success() ? Palette::GOLD_BRIGHT : Palette::NEGATIVE, 4, Color(0, 0, 0, 0.9f));
    }
  }
}

}  // namespace client
