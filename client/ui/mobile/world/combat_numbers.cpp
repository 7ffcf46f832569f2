/*
 * Spawns floating combat numbers and runs each one through its short life. spawn() checks the
 * position and the cap, adds a number under the parent and calls start(), which joins the target's
 * group and builds the glyphs. _process() then ages, moves and fades it until it queues its own
 * freeing, and _exit_tree() gives back its count, canvas and group place. The live count, canvas
 * pool and groups sit in one Shared record, which the numbers lock on each use because the service
 * may go first.
 */
#include "client/ui/mobile/world/combat_numbers.h"

#include <algorithm>
#include <cmath>

#include "client/tokens/ui_tokens.h"
#include "client/ui/mobile/kit/m_motion.h"
#include "client/ui/mobile/world/text_programs.h"
#include "client/ui/mobile/world/world_text_style.h"
#include "client/world/ground/nameplate_style.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/render/canvas_frame.h"
#include "engine/render/draw_list.h"
#include "engine/render/gather_hook.h"
#include "engine/render/material.h"
#include "engine/render/sprite_2d.h"
#include "engine/render/sub_viewport.h"
#include "engine/text/font.h"

namespace client {

using engine::Color;
using engine::Vector2;
namespace nr = number_rules;

namespace {

// The glyph passes of one number at one scale: shadow, stepped outline,
// shaded underside, then the metal fill. The fill's split is a height in
// the target's pixels, so the item follows where it is gathered to.
class GlyphPasses final : public engine::Node2D {
 public:
  GlyphPasses(std::string text, const nr::Spec& spec, int font_px, float u_pass)
      : Node2D("Passes"), _text(std::move(text)), _spec(spec), _px(font_px), _u(u_pass) {
    text_programs::ensure();
    _metal = engine::Material::make(text_programs::METAL);
    _metal->set_uniform("top_color", spec.top);
    _metal->set_uniform("base_color", spec.base);
    set_texture_filter(engine::TextureFilter::Nearest);
    auto f = WorldTextStyle::font(_px);
    const float w = f->string_width_utf8(_text), cap = 0.7f * float(_px);
    // Sets the baseline so that the line box is centred on the node. With an ascent of 12 and a
    // line height of 16 the baseline is at 4, and the box runs from -8 to 8.
    _origin = {std::round(-w / 2), std::round(f->ascent() - f->line_height() / 2)};
    // 55 % down the capitals.
    _split = _origin.y - cap + 0.55f * cap;
    _metal->set_uniform("split_y", _split);
  }
  std::string_view get_class() const override { return "GlyphPasses"; }
  float text_width() const { return WorldTextStyle::font(_px)->string_width_utf8(_text); }

 protected:
  void _draw(engine::DrawList& list) override {
    auto f = WorldTextStyle::font(_px);
    const Vector2 origin = _origin;
    const nr::Passes p = nr::passes(_u);
    const Color ink = UITokens::INK_900;
    list.draw_text(f, origin + Vector2(0, float(p.shadow)), _text, _px, ink.with_alpha(0.5f));
    // Later passes cover earlier ones, so the order matters. A depth of 2 draws outlines at
    // offsets 2, 1 and 0, then the shade at 2 and 1; offset 0 is left for the metal fill.
    for (int off = p.depth; off >= 0; --off)
      list.draw_text(f, origin + Vector2(0, float(off)), _text, _px, Color::transparent(), p.outline, ink);
    for (int off = p.depth; off > 0; --off) list.draw_text(f, origin + Vector2(0, float(off)), _text, _px, _spec.shade);
    // The material is set for the fill alone and taken off again, so that it does not carry over
    // to later draws.
    list.set_material(_metal);
    list.draw_text(f, origin, _text, _px, Color::white());
    list.set_material(nullptr);
  }
  void _gathered(engine::CanvasFrame&, engine::CanvasLayerRecord& layer, const engine::Transform2D& to_layer) override {
    engine::note_gather_hook();
    // Takes the split from the item's own space to the target's, since the node moves and scales
    // while it lives. The uniform is written just when the height really changed; the far negative
    // start value makes the first gather write it.
    const float y = (layer.transform * to_layer).xform(Vector2(0, _split)).y;
    if (std::abs(y - _split_target) < 0.01f) return;
    _split_target = y;
    _metal->set_uniform("split_y", y);
  }

 private:
  std::string _text;
  nr::Spec _spec;
  int _px;
  float _u;
  Vector2 _origin;
  float _split = 0, _split_target = -1e9f;
  std::shared_ptr<engine::Material> _metal;
};

}  // namespace

float CombatNumbers::Shared::unit() const { return style ? style->bp_world() : 1.0f; }

CombatNumbers::CombatNumbers(MobileNameplateStyle* style) : _shared(std::make_shared<Shared>()) {
  _shared->style = style;
}

CombatNumbers::~CombatNumbers() = default;

engine::Node* CombatNumbers::spawn(engine::Node* parent, Vector2 global_pos, const std::string& text,
                                   const std::string& kind, const std::string& target_key) {
  if (!parent || !parent->is_inside_tree()) return nullptr;
  if (!std::isfinite(global_pos.x) || !std::isfinite(global_pos.y)) {
    engine::log_warning_once("MobileCombatText:bad_position", "[Mundo] Número de combate sem posição válida ignorado");
    return nullptr;
  }
  Shared& s = *_shared;
  // Read again at each spawn and kept in Shared, so numbers already in flight follow a changed
  // setting too.
  s.reduced = MMotion::reduced();
  const std::string k = kind.empty() ? "dmg" : kind;
  // Refused before a node is made. Criticals pass even at the cap, but they still count as live
  // and so hold back ordinary numbers.
  if (!nr::admits(s.live, nr::is_critical(k))) return nullptr;
  Vector2 base = global_pos;
  if (auto* item = dynamic_cast<engine::CanvasItem*>(parent))
    base = item->get_global_transform().affine_inverse().xform(global_pos);
  // The group key is taken from the global position, not the local one, so that numbers under
  // different parents can fall into the same cell.
  auto* n = parent->add_child<CombatNumber>(_shared, text, k, base, nr::group_key(target_key, global_pos));
  n->start();
  return n;
}

CombatNumber::CombatNumber(std::weak_ptr<CombatNumbers::Shared> shared, std::string text, std::string kind,
                           Vector2 base, std::string key)
    : Node2D("CombatNumber"),
      _shared(std::move(shared)),
      _text(std::move(text)),
      _kind(std::move(kind)),
      _key(std::move(key)),
      _spec(nr::spec_for(_kind)),
      _base(base) {}

void CombatNumber::start() {
  auto shared = _shared.lock();
  if (_started || !shared) return;
  _started = true;
  _counted = true;
  ++shared->live;
  _u = shared->unit();
  set_z_index(nr::Z);
  set_texture_filter(engine::TextureFilter::Nearest);
  // Rolled once and kept, so the number rises in a straight line instead of jittering sideways
  // each frame.
  _scatter = float(engine::global_rng().randf_range(-nr::FAN_BP, nr::FAN_BP)) * _u;
  place();
  const uint64_t id = instance_id();
  const nr::Groups::Added added = shared->groups.add(_key, id);
  // Registered by id so that later numbers of the same target can find this one to dim or evict
  // it.
  shared->members[id] = engine::Ref<CombatNumber>(this);
  for (uint64_t d : added.dimmed)
    if (auto it = shared->members.find(d); it != shared->members.end())
      if (CombatNumber* n = it->second.get()) n->set_dimmed(true);
  for (uint64_t e : added.evicted) {
    auto it = shared->members.find(e);
    CombatNumber* n = it == shared->members.end() ? nullptr : it->second.get();
    // The entry is erased before free(), because leaving the tree runs _exit_tree(), which works
    // on the same map. Doing all this before build() also lets a new critical reuse a canvas that
    // an evicted one has just returned.
    if (it != shared->members.end()) shared->members.erase(it);
    if (n) n->free();
  }
  build();
}

void CombatNumber::build() {
  if (_spec.critical) {
    if (auto shared = _shared.lock()) build_canvas(*shared);
    return;
  }
  // An ordinary number is built again when a zoom changes its font size, so the old passes go
  // first. A critical is built once and has its sprites rescaled instead.
  if (_passes) _passes->free();
  auto* passes = add_child<GlyphPasses>(_text, _spec, font_px(), _u);
  _text_w = passes->text_width();
  _passes = passes;
}

// Twice the size, drawn once; two sprites show it at half scale, the glow
// over the body.
void CombatNumber::build_canvas(CombatNumbers::Shared& shared) {
  const int px2 = font_px() * nr::CANVAS_K;
  auto font = WorldTextStyle::font(px2);
  const float w2 = font->string_width_utf8(_text);
  // Measured at the normal size, not the doubled one, because the sparks are drawn in the number's
  // own space.
  _text_w = WorldTextStyle::font(font_px())->string_width_utf8(_text);
  const nr::Canvas c = nr::canvas(w2, font->line_height(), _u);
  std::unique_ptr<engine::SubViewport> view;
  if (!shared.pool.empty()) {
    view = std::move(shared.pool.back());
    shared.pool.pop_back();
    // A pooled canvas still holds the glyphs of its last number.
    view->free_children();
  } else {
    view = std::make_unique<engine::SubViewport>("Canvas");
  }
  view->set_size(c.size);
  view->set_clear_color(Color::transparent());
  view->set_update_mode(engine::SubViewport::UpdateMode::Once);
  _canvas = add_child(std::move(view));
  auto* passes = _canvas->add_child<GlyphPasses>(_text, _spec, px2, _u * nr::CANVAS_K);
  passes->set_position({float(c.size.x / 2), float(c.size.y / 2)});
  // Remembers the unit the picture was drawn at; _process() scales the sprites against it after a
  // zoom.
  _canvas_u = _u;
  text_programs::ensure();
  _glow = engine::Material::make(text_programs::GLOW);
  _glow->set_uniform("glow_color", nr::glow_color(_kind));
  _glow->set_uniform("glow_radius", 3.0f * _u * nr::CANVAS_K);
  _glow->set_uniform("intensity", 1.0f);
  _glow->set_uniform("flash", 1.0f);
  for (engine::Sprite2D** s : {&_body, &_glow_sprite}) {
    if (*s) (*s)->free();
    *s = add_child<engine::Sprite2D>(s == &_body ? "Body" : "Glow");
    (*s)->set_texture(_canvas->get_texture());
    (*s)->set_centered(true);
    (*s)->set_texture_filter(engine::TextureFilter::Nearest);
    (*s)->set_scale({1.0f / nr::CANVAS_K, 1.0f / nr::CANVAS_K});
  }
  _glow_sprite->set_material(_glow);
}

void CombatNumber::place() {
  Vector2 at = _base + Vector2(_scatter, -nr::rise(_age, _u));
  // Rounded before the shake is added. The position is worked out from the base each time, so
  // shake offsets never add up into a drift.
  at = {std::round(at.x), std::round(at.y)};
  auto shared = _shared.lock();
  if (nr::shakes(_age, _spec.critical, shared && shared->reduced)) {
    auto& rng = engine::global_rng();
    const float step = nr::shake_step(_u);
    at += Vector2(float(rng.randi_range(-1, 1)), float(rng.randi_range(-1, 1))) * step;
  }
  set_position(at);
  const float s = nr::pop_scale(_age, _spec.critical);
  set_scale({s, s});
  Color m = get_modulate();
  m.a = nr::opacity(_age, _dimmed);
  set_modulate(m);
}

void CombatNumber::_process(double delta) {
  if (!_started) return;
  _age += std::max(0.0, delta);
  if (!nr::alive(_age)) {
    queue_free();
    return;
  }
  auto shared = _shared.lock();
  // Once the service is gone the number keeps its last unit and finishes its life normally.
  const float u = shared ? shared->unit() : _u;
  if (u != _u) {
    // The zoom changed: the letters take the new unit's size on screen.
    _scatter *= u / _u;
    const int old_px = font_px();
    _u = u;
    // Small zoom steps can round to the same font size, and then the existing glyphs are kept.
    if (!_spec.critical && font_px() != old_px) build();
    if (_spec.critical)
      for (engine::Sprite2D* s : {_body, _glow_sprite})
        if (s) s->set_scale(Vector2(1.0f, 1.0f) * (_u / _canvas_u / nr::CANVAS_K));
  }
  place();
  if (!_spec.critical) return;
  // The margin of 1/30 s gives a frame just past the end the chance to write the resting glow and
  // a flash of zero.
  if (_age <= nr::GLOW_S + 1.0 / 30) {
    _glow->set_uniform("flash", nr::flash(_age));
    _glow->set_uniform("intensity", nr::glow_intensity(_age));
  }
  const bool sparks = nr::sparks_on(_age, shared && shared->reduced);
  // One more redraw after the sparks go off clears the last ones; _draw() resets the flag.
  if (sparks || _sparks_shown) queue_redraw();
}

void CombatNumber::_draw(engine::DrawList& list) {
  _sparks_shown = false;
  auto shared = _shared.lock();
  if (!_spec.critical || !nr::sparks_on(_age, shared && shared->reduced)) return;
  _sparks_shown = true;
  for (const nr::Spark& s : nr::sparks(_text_w, float(font_px()), _u)) {
    // Each spark is a cross of two bars: an arm of 2 and a thickness of 1 make them 5 long,
    // reaching 2 to either side of the middle.
    const float len = float(2 * s.arm + s.thick), t = float(s.thick);
    list.draw_rect({{s.at.x - float(s.arm), s.at.y}, {len, t}}, nr::SPARK);
    list.draw_rect({{s.at.x, s.at.y - float(s.arm)}, {t, len}}, nr::SPARK);
  }
}

void CombatNumber::_exit_tree() {
  auto shared = _shared.lock();
  if (!shared) return;
  // The flag makes the count drop once per number, even if the node leaves a tree again.
  if (_counted) shared->live = std::max(0, shared->live - 1);
  _counted = false;
  if (_canvas) {
    engine::SubViewport* canvas = _canvas;
    // The canvas is detached so that it outlives the number. With a full pool it is destroyed at
    // the end of this block; otherwise release() gives up ownership before the pool takes the same
    // pointer.
    std::unique_ptr<engine::Node> view = remove_child(canvas);
    _canvas = nullptr;
    if (view && int(shared->pool.size()) < nr::POOL_MAX) {
      view.release();
      shared->pool.emplace_back(canvas);
    }
  }
  const uint64_t id = instance_id();
  if (auto it = shared->members.find(id); it != shared->members.end() && it->second.refers_to(this))
    shared->members.erase(it);
  // Does nothing for an evicted number, whose id has already left the group. The remaining numbers
  // keep their dimming.
  shared->groups.remove(_key, id);
}

}  // namespace client
