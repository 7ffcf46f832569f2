/*
 * Turns one template into drawn nodes. play asks the budget, then passes the layer records in
 * array order to run_layer, which draws at once or on a timer; both ways end in spawn, which looks
 * up the drawer for the layer's type and may send flat ground art to a node beneath the actors.
 * The remaining functions serve the drawers: they read layer fields against the context, work out
 * time and place, and mount nodes that tweens later free. The drawer table, white texture, warning
 * set and random generator are shared through FxState, so types must be registered before a layer
 * spawns.
 */
#include "client/vfx/vfx_fx.h"

#include <algorithm>
#include <set>
#include <unordered_map>

#include "client/vfx/vfx_budget.h"
#include "client/vfx/vfx_color.h"
#include "client/vfx/vfx_tables.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/core/tween.h"
#include "engine/io/dict.h"
#include "engine/io/image.h"
#include "engine/render/node_2d.h"
#include "engine/render/sprite_2d.h"
#include "engine/render/texture.h"

namespace client {
namespace {

using engine::Dict;
using engine::Vector2;

struct FxState {
  std::unordered_map<std::string, VfxFx::Drawer> types;
  std::shared_ptr<engine::Texture> white;
  std::set<std::pair<const void*, int>> warned;  // (template, kind of fault)
  engine::Rng rng{0xf00d};
};
FxState& fx() { return engine::services::state<FxState>(); }

enum Fault { LAYERS_NOT_ARRAY, LAYER_NOT_OBJECT };

// Keyed by the template's address and the kind of fault, so replaying one broken template logs a
// fault once, while a copy at another address would log again.
void warn_once(const Dict& tmpl, Fault f, const std::string& text) {
  if (fx().warned.insert({&tmpl, int(f)}).second) engine::log_warning(text);
}

engine::Node2D* live(const std::optional<engine::Ref<engine::Node2D>>& r) { return r ? r->get() : nullptr; }

bool in_tree(engine::Node2D* n) { return n && n->is_inside_tree(); }

}  // namespace

void VfxFx::register_type(const std::string& type, Drawer drawer) { fx().types[type] = std::move(drawer); }
bool VfxFx::has_type(const std::string& type) { return fx().types.count(type) != 0; }
// Empties the drawer table alone; the white texture and the record of warnings stay.
void VfxFx::clear_types() { fx().types.clear(); }

// A template without "layers" plays nothing silently, while one of the wrong type is logged. A bad
// layer is skipped and the ones after it still run.
void VfxFx::play(const Dict& tmpl, const VfxContext& ctx) {
  if (!VfxBudget::admit(ctx)) return;
  const Dict* layers = engine::find(tmpl, "layers");
  if (!layers || !layers->is_array()) {
    if (layers) warn_once(tmpl, LAYERS_NOT_ARRAY, "vfx: a template's \"layers\" is no array; it plays nothing");
    return;
  }
  for (const Dict& L : *layers) {
    if (!L.is_object()) {
      warn_once(tmpl, LAYER_NOT_OBJECT, "vfx: a template's layer is no object; skipped");
      continue;
    }
    run_layer(L, ctx);
  }
}

// The budget is asked here, before the delay, so a delayed layer is accepted or dropped when the
// effect starts, not when it appears.
void VfxFx::run_layer(const Dict& L, const VfxContext& ctx) {
  if (VfxBudget::skip_layer(L, ctx)) return;
  const double delay = start_delay(L, ctx);
  if (delay <= NOW_S) {
    spawn(L, ctx);
    return;
  }
  engine::Node2D* layer = ctx.layer.get();
  if (!in_tree(layer)) return;
  auto timer = layer->get_tree()->create_timer(delay);
  // The record and context are captured by value because the caller's references may be gone when
  // the timer fires. spawn checks the tree again, since the layer can leave it during the wait.
  timer->timeout.connect(layer, [L, ctx] { VfxFx::spawn(L, ctx); }, engine::CONNECT_ONE_SHOT);
}

void VfxFx::spawn(const Dict& L, const VfxContext& ctx) {
  engine::Node2D* layer = ctx.layer.get();
  if (!in_tree(layer)) return;
  auto& types = fx().types;
  auto it = types.find(engine::get_str(L, "type"));
  if (it == types.end()) return;
  // Ground art moves beneath the actors only when anchored at the feet; a head or chest anchor
  // keeps it in the context's layer. The redirected flag stops a drawer that spawns further layers
  // with this context from being redirected again.
  if (!ctx.redirected && is_ground(L) && anchor_of(L, ctx) == "feet") {
    engine::Node2D* ground = ground_layer(layer);
    if (ground != layer) {
      VfxContext copy = ctx;
      copy.layer = ground;
      copy.redirected = true;
      // Children from this index on are the ones the drawer has just added. Their z is reset to 0
      // so that a drawer's own z, such as QUAD_Z, does not raise them above the ground node's
      // level.
      const int before = ground->get_child_count();
      Drawer draw = it->second;  // the drawer may register types
      draw(L, copy);
      for (int i = before; i < ground->get_child_count(); ++i)
        if (auto* c = dynamic_cast<engine::CanvasItem*>(ground->get_child(i))) c->set_z_index(0);
      return;
    }
  }
  // Held as a copy because replacing this type or clearing the table from inside the drawer would
  // destroy the function while it runs.
  Drawer draw = it->second;
  draw(L, ctx);
}

// A boolean "ground" decides either way and overrides the type; any other value there is ignored
// and the type, mode or sprite name decides.
bool VfxFx::is_ground(const Dict& L) {
  if (const Dict* g = engine::find(L, "ground"); g && g->is_boolean()) return g->get<bool>();
  const std::string type = engine::get_str(L, "type");
  if (std::find(vfx::GROUND_TYPES.begin(), vfx::GROUND_TYPES.end(), type) != vfx::GROUND_TYPES.end()) return true;
  if (type == "ring") {
    const std::string mode = engine::get_str(L, "mode");
    return mode == "rune" || mode == "disc";
  }
  if (type == "sprite") {
    const std::string sprite = engine::get_str(L, "sprite");
    return std::find(vfx::GROUND_SPRITES.begin(), vfx::GROUND_SPRITES.end(), sprite) != vfx::GROUND_SPRITES.end();
  }
  return false;
}

engine::Node2D* VfxFx::placed_ground(const engine::Node2D* layer) {
  engine::Node* parent = layer ? layer->get_parent() : nullptr;
  if (!parent) return nullptr;
  for (engine::Node* c : parent->get_children())
    if (c->get_name() == GROUND_NAME)
      if (auto* g = dynamic_cast<engine::Node2D*>(c)) return g;
  return nullptr;
}

// Without a parent there is nowhere to put a sibling, so the layer itself comes back, which spawn
// reads as no redirection.
engine::Node2D* VfxFx::ground_layer(engine::Node2D* layer) {
  if (!layer) return nullptr;
  engine::Node* parent = layer->get_parent();
  if (!parent) return layer;
  if (engine::Node2D* g = placed_ground(layer)) return g;
  auto* g = parent->add_child<engine::Node2D>(GROUND_NAME);
  g->set_z_index(GROUND_Z);
  g->set_texture_filter(engine::TextureFilter::Nearest);
  return g;
}

std::shared_ptr<engine::Texture> VfxFx::white() {
  auto& w = fx().white;
  if (!w) w = engine::Texture::create_from_image(engine::Image(1, 1, 0xffffffffu), engine::TextureFilter::Nearest);
  return w;
}

// A palette key missing from the context, or not text there, falls through to parse_color like any
// other text.
engine::Color VfxFx::_col(const Dict& value, const VfxContext& ctx) {
  const std::string text = value.is_string() ? value.get<std::string>() : value.is_null() ? "" : value.dump();
  if (text == "c1" || text == "c2" || text == "c3")
    if (const Dict* c = engine::find(ctx.c, text); c && c->is_string()) return vfx::parse_color(c->get<std::string>());
  if (text == "white") return engine::Color::white();
  return vfx::parse_color(text);
}

// Text without a leading "$" is returned as it is. "$p" falls back to "spark", other unknown names
// to "orb", and a value that is not text becomes empty.
std::string VfxFx::_sub(const Dict& value, const VfxContext& ctx) {
  const std::string text = value.is_string() ? value.get<std::string>() : "";
  if (text.empty() || text[0] != '$') return text;
  const std::string name = text.substr(1);
  if (name == "p") return engine::get_str(ctx.c, "p", "spark");
  const Dict* v = engine::find(ctx.vars, name);
  if (!v) return "orb";
  if (v->is_string()) return v->get<std::string>();
  return v->dump();
}

// With vars holding r = 120, "$r" gives 120. A missing or non-numeric variable gives 1, whereas
// plain text that does not parse gives 0.
double VfxFx::_num(const Dict& value, const VfxContext& ctx) {
  if (value.is_string()) {
    const std::string text = value.get<std::string>();
    if (!text.empty() && text[0] == '$') {
      const Dict* v = engine::find(ctx.vars, text.substr(1));
      return v && v->is_number() ? v->get<double>() : 1.0;
    }
    return engine::find_float_or_numeric_string(Dict{{"v", value}}, "v").value_or(0.0);
  }
  return engine::as_float(value, 0.0);
}

Vector2 VfxFx::_vec(const Dict& value) {
  if (!value.is_array() || value.size() < 2 || !value[0].is_number() || !value[1].is_number()) return {0, 0};
  return {value[0].get<float>(), value[1].get<float>()};
}

// With hit_t 0.5, "hit" gives 0.5, "hitm" 0.4 and "hitm2" 0.44. With hit_t 0.05, "hitm" would be
// negative and is held at 0, so the layer draws immediately. Unknown words also mean 0.
double VfxFx::start_delay(const Dict& L, const VfxContext& ctx) {
  const Dict* t = engine::find(L, "t");
  if (!t) return 0;
  if (t->is_number()) return t->get<double>();
  if (!t->is_string()) return 0;
  const std::string s = t->get<std::string>();
  if (s == "hit") return ctx.hit_t;
  if (s == "hitm") return std::max(0.0, ctx.hit_t - 0.1);
  if (s == "hitm2") return std::max(0.0, ctx.hit_t - 0.06);
  return 0;
}

// Numbers pass unclamped, while the named times are bounded: a buff_s of 60 gives 45 and a cast_s
// of 0 gives 0.2. An unknown word gives DEFAULT_DUR, not the type's default.
double VfxFx::duration(const Dict& L, const VfxContext& ctx, double type_default) {
  const Dict* d = engine::find(L, "dur");
  if (!d) return type_default;
  if (d->is_number()) return d->get<double>();
  if (!d->is_string()) return type_default;
  const std::string s = d->get<std::string>();
  if (s == "buff") return std::clamp(ctx.buff_s, 1.5, 45.0);
  if (s == "dot") return std::clamp(ctx.dot_s, 1.5, 8.0);
  if (s == "cast") return std::clamp(ctx.cast_s, 0.2, 4.0);
  if (s == "debuff") return std::clamp(ctx.debuff_s, 1.5, 12.0);
  return DEFAULT_DUR;
}

// The self-cast switch comes last so that it also catches the defaults; "front", "impact" and
// other places are left alone.
std::string VfxFx::effective_at(const Dict& L, const VfxContext& ctx) {
  std::string at = engine::get_str(L, "at", ctx.default_at.empty() ? "target" : ctx.default_at);
  if (at.empty()) at = "target";
  if (ctx.self_cast && (at == "ground" || at == "target")) at = "caster";
  return at;
}

// Head and chest count only for a skill effect placed at the caster; everything else is "feet",
// which is what lets spawn redirect ground art.
std::string VfxFx::anchor_of(const Dict& L, const VfxContext& ctx) {
  if (!ctx.skill_fx || effective_at(L, ctx) != "caster") return "feet";
  const std::string a = engine::get_str(L, "anchor", ctx.anchor);
  return a == "head" || a == "chest" || a == "feet" ? a : "feet";
}

Vector2 VfxFx::caster_point(const VfxContext& ctx) {
  if (engine::Node2D* c = live(ctx.caster)) return c->get_global_position();
  return ctx.caster_pos.value_or(Vector2{0, 0});
}

// The actor is what a following layer attaches to. It stays null for "ground", "front" and
// unrecognised places, so those remain fixed in the world.
VfxFx::Where VfxFx::_where(const Dict& L, const VfxContext& ctx) {
  Where w;
  w.at = effective_at(L, ctx);
  w.anchor = anchor_of(L, ctx);
  const Vector2 cp = caster_point(ctx);
  const Vector2 ahead = cp + ctx.dir * vfx::AHEAD_PX;
  if (w.at == "caster") {
    w.actor = live(ctx.caster);
    w.point = cp + vfx::anchor_off(w.anchor);
  } else if (w.at == "target" || w.at == "ground") {
    engine::Node2D* t = live(ctx.target);
    if (w.at == "target") w.actor = t;
    const Vector2 lift = w.at == "target" ? vfx::TARGET_LIFT : vfx::GROUND_DROP;
    // The lift is added only to a live target's position; a stored target_pos is used as given,
    // and with neither the point lies AHEAD_PX along the cast direction.
    w.point = t ? t->get_global_position() + lift : ctx.target_pos.value_or(ahead);
  } else if (w.at == "front") {
    w.point = cp + ctx.dir * float(engine::get_float(L, "d", vfx::FRONT_D));
  } else if (w.at == "impact") {
    w.actor = live(ctx.impact_node);
    w.point = ctx.impact_pos.value_or(cp);
  } else {
    w.point = ctx.origin.value_or(cp);
  }
  return w;
}

// A following node is positioned relative to its actor, so w.point is not used for it. If "follow"
// is set but no actor is live, the node goes to the layer at the world point instead.
engine::Node2D* VfxFx::_mount(std::unique_ptr<engine::Node2D> node, const Dict& L, const VfxContext& ctx) {
  if (!node) return nullptr;
  const Where w = _where(L, ctx);
  const Vector2 off = _vec(engine::get_array(L, "off"));
  node->set_texture_filter(engine::TextureFilter::Nearest);
  engine::Node2D* placed = nullptr;
  if (engine::get_bool(L, "follow") && w.actor) {
    placed = w.actor->add_child(std::move(node));
    placed->set_position(off + vfx::anchor_off(w.anchor));
  } else {
    engine::Node2D* layer = ctx.layer.get();
    if (!layer) return nullptr;
    placed = layer->add_child(std::move(node));
    // Set after the node is added, because a global position depends on the parent's transform.
    placed->set_global_position(w.point + off);
  }
  placed->set_z_index(engine::get_int(L, "z", 0));
  return placed;
}

std::unique_ptr<engine::Sprite2D> VfxFx::_quad(const std::string& shader, Vector2 size) {
  auto q = std::make_unique<engine::Sprite2D>("VfxQuad");
  q->set_texture(white());
  // Centring floors half the texture size, which is 0 for one texel: the
  // offset puts the quad's middle on its position.
  q->set_centered(true);
  q->set_offset({-0.5f, -0.5f});
  // The texture is one texel, so the scale equals the size in pixels: {64, 32} draws 64 by 32, and
  // the half-texel offset shifts it by 32 and 16.
  q->set_scale(size);
  q->set_texture_filter(engine::TextureFilter::Nearest);
  auto m = engine::Material::make(shader);
  m->set_uniform("fade", 1.0f);
  q->set_material(std::move(m));
  return q;
}

// The tween runs progress from 0 to 1, holds, runs fade from 1 to 0, then frees the quad. With
// grow 0.2, hold 0.3 and fade 0.25 it lasts about 0.75 seconds, so callers must not keep the
// returned pointer beyond that.
engine::Sprite2D* VfxFx::_timed_quad(const std::string& shader, Vector2 size, Vector2 world, const Dict&,
                                     const VfxContext& ctx, const Uniforms& uniforms, double grow, double hold,
                                     double fade, int z) {
  engine::Node2D* layer = ctx.layer.get();
  if (!layer) return nullptr;
  auto q = _quad(shader, size);
  auto material = q->get_material();
  for (const auto& [name, value] : uniforms) material->set_uniform(name, value);
  // Written after the caller's uniforms, so a "seed" or "progress" passed in is overridden.
  material->set_uniform("seed", float(fx().rng.randf() * 10.0));
  material->set_uniform("progress", 0.0f);
  auto* placed = layer->add_child(std::move(q));
  placed->set_global_position(world);
  placed->set_z_index(z);
  auto tween = placed->create_tween();
  tween->tween_method([material](const double& u) { material->set_uniform("progress", float(u)); },
                      std::max(grow, 0.01));
  tween->tween_interval(std::max(hold, 0.0));
  tween->tween_method([material](const double& u) { material->set_uniform("fade", float(1.0 - u)); },
                      std::max(fade, 0.01));
  tween->tween_callback([ref = engine::Ref<engine::Sprite2D>(placed)] {
    if (ref) ref->queue_free();
  });
  return placed;
}

// Does nothing for a node outside the tree, so mount it first. A negative time counts as 0, and
// the reference is tested because the node may already be gone.
void VfxFx::_free_after(engine::Node* node, double seconds) {
  if (!node || !node->is_inside_tree()) return;
  auto tween = node->create_tween();
  tween->tween_interval(std::max(0.0, seconds));
  tween->tween_callback([ref = engine::Ref<engine::Node>(node)] {
    if (ref) ref->queue_free();
  });
}

}  // namespace client
