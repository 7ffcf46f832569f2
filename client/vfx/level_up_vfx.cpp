/*
 * Plays the level-up effect at an actor: play() hands the records from layers() one by one to
 * VfxFx::run_layer and then, for the local player only, adds a LevelText node to the same layer.
 * That node keeps its own clock and asks text_alpha() and text_rise() how it looks at each moment,
 * so those two functions hold the whole text timeline and no tween is involved.
 */
#include "client/vfx/level_up_vfx.h"

#include <algorithm>
#include <cmath>

#include "client/ui_kit/kit_textures.h"
#include "client/vfx/vfx_fx.h"
#include "engine/render/draw_list.h"
#include "engine/text/font.h"
#include "engine/core/format.h"
#include "engine/core/scene_tree.h"
#include "engine/core/tween.h"
#include "engine/render/node_2d.h"

namespace client {

using engine::Dict;

namespace {
constexpr double IN_AT = 0.45, IN_S = 0.2, RISE_S = 1.6, HOLD_S = 0.7, OUT_S = 0.4;
bool live(const engine::Node2D* n) { return n && n->is_inside_tree() && !n->is_queued_for_deletion(); }
}  // namespace

Dict LevelUpVfx::layers(bool other) {
  Dict out = Dict::array();
  out.push_back(Dict{{"type", "sprite"}, {"sprite", "craft_levelup"}, {"at", "caster"}, {"t", 0.0}, {"scale", 1.5},
                     {"alpha", 0.95}, {"add", true}});
  if (!other)
    out.push_back(Dict{{"type", "sprite"}, {"sprite", "levelup_pillar"}, {"at", "caster"}, {"t", 0.1},
                       {"scale", 1.0}, {"alpha", 0.95}, {"add", true}});
  out.push_back(Dict{{"type", "sprite"}, {"sprite", "levelup_burst"}, {"at", "caster"}, {"t", 0.3}, {"scale", 0.85},
                     {"alpha", 0.85}, {"add", true}, {"off", Dict::array({0, -52})}});
  if (!other)
    out.push_back(Dict{{"type", "burst"}, {"p", "star"}, {"at", "caster"}, {"t", 0.2}, {"n", 12}, {"life", 1.3},
                       {"speed", Dict::array({30, 90})}, {"dir", "up"}, {"spread", 40},
                       {"size", Dict::array({1, 2})}, {"color", C2}, {"color2", C1}});
  return out;
}

std::string LevelUpVfx::text(int level) { return "NIVEL " + std::to_string(level); }

// Opacity climbs from 0.45 to 0.65 s, stays at 1 until 2.75 s and falls to 0 at 3.15 s; at 2.95 s
// it is 1 - 0.2 / 0.4 = 0.5.
double LevelUpVfx::text_alpha(double t) {
  const double shown = IN_AT + std::max(IN_S, RISE_S);  // both animations done
  if (t < IN_AT) return 0;
  if (t < IN_AT + IN_S) return (t - IN_AT) / IN_S;
  if (t < shown + HOLD_S) return 1;
  if (t < TEXT_GONE_S) return 1 - (t - shown - HOLD_S) / OUT_S;
  return 0;
}

// The clamp holds the text at its base before IN_AT and at full height once the rise is over; at
// 1.25 s the result is 14 * 0.8 / 1.6 = 7 px.
double LevelUpVfx::text_rise(double t) { return TEXT_RISE * std::clamp((t - IN_AT) / RISE_S, 0.0, 1.0); }

}  // namespace client

namespace client {

namespace {

// The level text: drawn with its outline by the font, animated by the
// recipe's timeline and freed at its end.
class LevelText : public engine::Node2D {
 public:
  LevelText(std::string text, engine::Vector2 base) : engine::Node2D("LevelText"), _text(std::move(text)), _base(base) {
    set_z_index(LevelUpVfx::TEXT_Z);
    set_texture_filter(engine::TextureFilter::Nearest);
    set_process(true);
    // The font and the width must be set before _apply(), which centres the text by _w. With no
    // font the width is 0 and _draw() shows nothing, yet the node still lives out its time.
    _font = KitTextures::font(LevelUpVfx::FONT, LevelUpVfx::FONT_SIZE);
    _w = _font ? _font->string_width_utf8(_text) : 0.0f;
    _apply();
  }
  std::string_view get_class() const override { return "LevelText"; }
  const std::string& text() const { return _text; }
  double alpha() const { return LevelUpVfx::text_alpha(_t); }

  void _process(double dt) override {
    _t += dt;
    if (_t >= LevelUpVfx::TEXT_GONE_S) {
      queue_free();
      return;
    }
    _apply();
  }
  void _draw(engine::DrawList& list) override {
    const float a = float(alpha());
    if (a <= 0 || !_font) return;
    // Both results are dereferenced untested, so C2 and OUTLINE must stay valid colour strings.
    const engine::Color c = *engine::Color::from_html(LevelUpVfx::C2);
    const engine::Color o = *engine::Color::from_html(LevelUpVfx::OUTLINE);
    list.draw_text(_font, {0, float(LevelUpVfx::FONT_SIZE)}, _text, LevelUpVfx::FONT_SIZE, c.with_alpha(a),
                   LevelUpVfx::OUTLINE_SIZE, o.with_alpha(a));
  }

 private:
  void _apply() {
    set_position({std::round(_base.x - _w / 2), std::round(_base.y - float(LevelUpVfx::text_rise(_t)))});
    // Asked for even when the rounded position has not moved, because the opacity changes between
    // frames too.
    queue_redraw();
  }
  std::string _text;
  engine::Vector2 _base;
  std::shared_ptr<engine::text::Font> _font;
  float _w = 0;
  double _t = 0;
};

}  // namespace

void LevelUpVfx::play(engine::Node2D* layer, engine::Node2D* actor, int level, bool other) {
  if (!live(layer) || !live(actor)) return;
  VfxContext ctx;
  ctx.layer = layer;
  ctx.caster = engine::Ref<engine::Node2D>(actor);
  ctx.target = engine::Ref<engine::Node2D>(actor);
  ctx.c = Dict{{"c1", C1}, {"c2", C2}, {"c3", C3}};
  ctx.scale = 1.0;
  ctx.dir = {1, 0};
  ctx.default_at = "caster";
  for (const Dict& L : layers(other)) VfxFx::run_layer(L, ctx);
  if (other) return;
  // Taken once, in the layer's own space because the text becomes its child; the text does not
  // follow an actor that walks on.
  const engine::Vector2 at = layer->to_local(actor->get_global_position()) - engine::Vector2{0, float(TEXT_ABOVE)};
  layer->add_child(std::make_unique<LevelText>(text(level), at));
}

}  // namespace client
