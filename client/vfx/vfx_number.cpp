/*
 * Shows short texts that rise, fade and remove themselves. Spawning applies the cap, draws the
 * random drift and jitter, and parents the node; from then on each processed frame advances the
 * age and moves the node, and drawing reads colours and opacity for that same age. All curve maths
 * lives in the motion object, so the node holds little more than text, colour, age and starting
 * point. The live count and the random generator are one service state shared by all numbers.
 */
#include "client/vfx/vfx_number.h"

#include <algorithm>

#include "client/ui_kit/kit_textures.h"
#include "engine/core/services.h"
#include "engine/render/draw_list.h"
#include "engine/render/texture.h"
#include "engine/text/font.h"

namespace client {

namespace vn = vfx_number;

FloatingNumber::Counter& FloatingNumber::counter() { return engine::services::state<Counter>(); }

FloatingNumber* FloatingNumber::spawn(engine::Node* parent, engine::Vector2 world, const std::string& text,
                                      engine::Color color, const std::string& kind, double big) {
  // A null parent and a full cap both end in null, so callers must accept getting no node back.
  if (!parent) return nullptr;
  Counter& c = counter();
  const vn::Kind& k = vn::kind_of(kind);
  // The test comes before any random draw, so a dropped number leaves the shared random sequence
  // untouched. With 28 live a "dmg" is dropped, while a "crit" still goes in and counts as the
  // 29th.
  if (c.live >= vn::MAX_LIVE && !k.crit) return nullptr;
  vn::NumberMotion motion = vn::NumberMotion::make(kind, big, c.rng);
  const float jitter = float(c.rng.randf_range(-vn::JITTER, vn::JITTER));
  auto* n = parent->add_child(std::make_unique<FloatingNumber>(text, color, motion, world + engine::Vector2(jitter, 0)));
  // The node must already be under its parent here, because the world point is turned into a local
  // one by setting the global position and reading the local one back. _process adds its offsets
  // to _start through set_position, so a world point left there would displace the number whenever
  // the parent is not at the origin.
  n->set_global_position(n->_start);
  n->_start = n->get_position();  // the curve runs in the parent's space from here
  return n;
}

FloatingNumber::FloatingNumber(std::string text, engine::Color color, vn::NumberMotion motion, engine::Vector2 start)
    : engine::Node2D("FloatingNumber"), _text(std::move(text)), _color(color), _motion(motion), _start(start) {
  set_z_index(vn::DRAW_ORDER);
  set_texture_filter(engine::TextureFilter::Nearest);
  set_process(true);
  // Applies the birth scale at once (1.2 for "dmg", 1.4 for "crit"), so the number does not wait
  // for its first _process to have it.
  const float pop = _motion.pop(0);
  set_scale({pop, pop});
  _font = KitTextures::font(vn::FONT, _motion.size);
  // Without a font the width is 0 and _draw skips the text, but sparks and motes still appear.
  const float w = _font ? _font->string_width_utf8(_text) : 0.0f;
  // Centres the text on the node's origin: a 30 px text starts at -45 + 30 = -15. Text wider than
  // the box stays centred too, 100 px starting at -50.
  _text_x = -vn::BOX_W / 2 + (vn::BOX_W - w) / 2;
}

FloatingNumber::~FloatingNumber() = default;

// The flag pairs each increment with one decrement, so a repeated enter or exit call cannot count
// the node twice.
void FloatingNumber::_enter_tree() {
  if (_counted) return;
  _counted = true;
  ++counter().live;
}

void FloatingNumber::_exit_tree() {
  if (!_counted) return;
  _counted = false;
  int& live = counter().live;
  live = std::max(0, live - 1);
}

void FloatingNumber::_process(double delta) {
  _age += delta;
  if (_age >= _motion.kind->life) {
    // The return keeps an expired number from being moved or redrawn again while it waits to be
    // freed.
    queue_free();
    return;
  }
  // The shake is added to a position rebuilt from _start each frame, so it never accumulates. It
  // draws from the same generator as spawn.
  set_position(_start + _motion.offset(_age) + _motion.shake(_age, counter().rng));
  const float pop = _motion.pop(_age);
  set_scale({pop, pop});
  queue_redraw();
}

void FloatingNumber::_draw(engine::DrawList& list) {
  const float a = _motion.opacity(_age);
  if (a <= 0) return;
  const engine::Vector2 base{_text_x, 0};
  // The five dark copies go first so that the coloured text, drawn last, covers their middle. The
  // extra {0, 2} offset makes the lower edge thicker.
  if (_font && _motion.kind->outline)
    for (engine::Vector2 o : vn::OUTLINE_OFFSETS)
      list.draw_text(_font, base + o, _text, _motion.size, vn::OUTLINE.with_alpha(a));
  if (_motion.spark_ring(_age)) {
    const engine::Color spark = vn::SPARK.with_alpha(_motion.spark_alpha(_age));
    for (engine::Vector2 p : _motion.spark_points(_age)) list.draw_rect({p.x, p.y, 2, 2}, spark);
  }
  if (_motion.kind->motes)
    for (engine::Vector2 p : _motion.motes(_age)) list.draw_rect({p.x, p.y, 2, 2}, _color.with_alpha(0.8f * a));
  // A critical takes its colour from its age and ignores the one given to spawn.
  const engine::Color main = _motion.kind->crit ? _motion.crit_color(_age) : _color;
  if (_font) list.draw_text(_font, base, _text, _motion.size, main.with_alpha(a));
}

}  // namespace client
