/*
 * Turns sheet table entries into animated sprites that free themselves. A name goes through
 * sheet(), which parses and caches the entry, then make_sprite(), which adds texture, grid and
 * anchor geometry; the callers parent the node and drive its frames with a tween whose last step
 * frees it. Sheets, textures, preset materials and the names already warned about live in one
 * shared Caches state. Sheet pointers lead into that cache and last until the table is replaced,
 * so the tween callbacks copy the frame data they need instead of keeping the pointer.
 */
#include "client/vfx/vfx_sprites.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <unordered_map>

#include "client/vfx/layers/quad_plan.h"
#include "client/vfx/vfx_budget.h"
#include "client/vfx/vfx_db.h"
#include "client/vfx/vfx_fx.h"
#include "client/vfx/vfx_programs.h"
#include "client/vfx/vfx_shaders.h"
#include "client/vfx/vfx_tables.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/core/tween.h"
#include "engine/io/dict.h"
#include "engine/render/material.h"
#include "engine/render/shader_registry.h"
#include "engine/render/sprite_2d.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"

namespace client::vfx_sprites {
namespace {

using engine::Color;
using engine::Dict;
using engine::Vector2;

// Null textures and materials are stored too, so a failed lookup is neither retried nor logged
// again. `table` is the sheet table that `sheets` was parsed from.
struct Caches {
  std::unordered_map<std::string, std::shared_ptr<engine::Texture>> textures;
  std::unordered_map<std::string, std::shared_ptr<engine::Material>> presets;
  std::unordered_map<std::string, Sheet> sheets;
  std::set<std::string> warned;
  const Dict* table = nullptr;
};
// Go through this function rather than the service state, since the reload check happens here. A
// reload is noticed by the address of the table, and clearing `sheets` invalidates every Sheet
// pointer handed out before. Textures, presets and warnings do not depend on the table and stay.
Caches& caches() {
  auto& c = engine::services::state<Caches>();
  const Dict* now = &VfxDb::sprites();
  if (c.table != now) {  // a reloaded table: the sheets read from it go
    c.sheets.clear();
    c.table = now;
  }
  return c;
}

// insert() reports whether the key was new, so the set doubles as the test for the first warning.
void warn_once(const std::string& key, const std::string& text) {
  if (caches().warned.insert(key).second) engine::log_warning(text);
}

// A faulty entry comes back with `ok` false and is cached like a good one, which keeps the log to
// one line per name until the table is reloaded.
Sheet read_sheet(const std::string& name, const Dict& e) {
  Sheet s;
  s.path = engine::get_str(e, "path");
  const Dict* cols = engine::find(e, "cols");
  const Dict* frames = engine::find(e, "frames");
  if (!cols || !frames || !cols->is_number() || !frames->is_number() || cols->get<double>() < 1 ||
      frames->get<double>() < 1 || s.path.empty()) {
    engine::log_warning("vfx: sheet \"" + name + "\" lacks a valid path, cols or frames; it draws nothing");
    return s;
  }
  s.cols = cols->get<int>();
  s.frames = frames->get<int>();
  // Rounds up so that a partly filled last row counts: 10 frames in 4 columns give (10 + 3) / 4 =
  // 3 rows.
  s.rows = (s.frames + s.cols - 1) / s.cols;
  s.fps = engine::get_float(e, "fps", DEFAULT_FPS);
  // Written as a negated comparison so that NaN also falls back; fps is a divisor later.
  if (!(s.fps > 0)) s.fps = DEFAULT_FPS;
  s.base_scale = engine::get_float(e, "base_scale", 1.0);
  s.anchor = engine::get_str(e, "anchor", "center");
  s.ecy = engine::get_float(e, "ecy", 0);
  s.squash = engine::get_float(e, "squash", 1.0);
  // The frame height matters to "bottom", and to "base" when no explicit base_off replaces the
  // value derived from it.
  const bool needs_fh = s.anchor == "bottom" || (s.anchor == "base" && !engine::has(e, "base_off"));
  if (needs_fh && !engine::has(e, "fh"))
    engine::log_warning("vfx: sheet \"" + name + "\" anchored \"" + s.anchor + "\" lacks \"fh\"; taken as 0");
  s.fh = engine::get_float(e, "fh", 0);
  // Half a frame up by default, which puts the frame's lower edge on the origin: fh 64 gives -32.
  s.base_off = engine::get_float(e, "base_off", -s.fh / 2);
  s.base_x_off = engine::get_float(e, "base_x_off", 0);
  s.zfront = engine::get_bool(e, "zfront");
  if (const Dict* r = engine::find(e, "ranges"); r && r->is_object()) s.ranges = *r;
  s.ok = true;
  return s;
}

// The square root softens the effect scale for sprites: an area scale of 4 doubles their size.
// Negative scales count as 0.
double root_s(const VfxContext& ctx) { return std::sqrt(std::max(0.0, ctx.scale)); }

// Frees the node once its single playback or lifetime is over.
void free_at_end(engine::Tween& tw, engine::Node* node) {
  // Append this after the playback steps, because it ends the chain. The Ref covers a node that
  // was freed earlier, for instance along with its parent.
  tw.tween_callback([ref = engine::Ref<engine::Node>(node)] {
    if (ref) ref->queue_free();
  });
}

// Any key other than "target" or "impact" means the caster. The result is null both when the
// context holds no reference and when the referenced node is gone.
engine::Node2D* actor_of(const VfxContext& ctx, const std::string& key) {
  const auto& r = key == "target" ? ctx.target : key == "impact" ? ctx.impact_node : ctx.caster;
  return r ? r->get() : nullptr;
}

}  // namespace

// An empty name gives null without a warning, so a layer may leave its sprite blank. Unknown names
// are cached as a default Sheet, whose `ok` is false, and later calls stop at the same test as for
// faulty entries.
const Sheet* sheet(const std::string& name) {
  if (name.empty()) return nullptr;
  auto& c = caches();
  auto it = c.sheets.find(name);
  if (it == c.sheets.end()) {
    const Dict* e = engine::find(VfxDb::sprites(), name);
    if (!e || !e->is_object() || e->empty()) {
      warn_once("sheet:" + name, "vfx: no sprite sheet named \"" + name + "\"");
      it = c.sheets.emplace(name, Sheet{}).first;
    } else {
      it = c.sheets.emplace(name, read_sheet(name, *e)).first;
    }
  }
  return it->second.ok ? &it->second : nullptr;
}

// Squash flattens the height alone. "bottom" replaces the ecy shift with half the frame height,
// "base" uses its own two offsets and ignores ecy, and any other anchor shifts up by ecy. With
// scale 2, base_scale 0.5 and squash 0.6 the sprite gets (1, 0.6).
Fit fit(const Sheet& s, double scale) {
  Fit f;
  const float k = float(scale * s.base_scale);
  f.scale = {k, k * float(s.squash)};
  f.offset = {0, 0};
  if (s.anchor != "base") f.offset.y -= float(s.ecy);
  if (s.anchor == "bottom") f.offset = {0, float(-s.fh / 2)};
  if (s.anchor == "base") f.offset += Vector2{float(s.base_x_off), float(s.base_off)};
  return f;
}

// Nearest filtering keeps the pixel art sharp. The result may be null and callers must check it.
std::shared_ptr<engine::Texture> texture(const std::string& path) {
  auto& c = caches();
  auto it = c.textures.find(path);
  if (it != c.textures.end()) return it->second;
  std::shared_ptr<engine::Texture> t = engine::texture_cache().get(path, engine::TextureFilter::Nearest);
  if (!t) engine::log_warning("vfx: texture " + path + " is missing");
  c.textures.emplace(path, t);
  return t;
}

std::shared_ptr<engine::Texture> tex(const std::string& name) { return texture(std::string(vfx::TEX_DIR) + name + ".png"); }

// One material is shared by every sprite with the same preset, so a uniform changed on it shows on
// all of them.
std::shared_ptr<engine::Material> preset_mat(const std::string& id) {
  if (id.empty()) return nullptr;
  auto& c = caches();
  auto it = c.presets.find(id);
  if (it != c.presets.end()) return it->second;
  // The programs have to be registered before has() is asked; otherwise a valid preset would be
  // cached as missing for good.
  vfx_programs::ensure();
  const std::string path = std::string(vfx_shaders::PRESET_PREFIX) + id;
  std::shared_ptr<engine::Material> m;
  if (engine::ShaderRegistry::shared().has(path))
    m = engine::Material::make(path);
  else
    engine::log_warning("vfx: no program for the preset material \"" + id + "\"");
  c.presets.emplace(id, m);
  return m;
}

// Returns an unparented sprite showing frame 0, or null when the sheet or its texture is
// unavailable. The caller owns it until it is added to a parent.
std::unique_ptr<engine::Sprite2D> make_sprite(const std::string& name, double scale) {
  const Sheet* s = sheet(name);
  if (!s) return nullptr;
  auto t = texture(s->path);
  if (!t) return nullptr;
  auto sp = std::make_unique<engine::Sprite2D>("VfxSprite");
  sp->set_texture(t);
  sp->set_hframes(s->cols);
  sp->set_vframes(s->rows);
  sp->set_frame(0);
  sp->set_texture_filter(engine::TextureFilter::Nearest);
  const Fit f = fit(*s, scale);
  sp->set_scale(f.scale);
  sp->set_offset(f.offset);
  return sp;
}

// Progress 1 would land one past the end, so it is clamped: with n 4, u 0.5 gives frame 2 and u 1
// gives 3, not 4.
int frame_at(double u, int n) { return std::clamp(int(std::floor(u * n)), 0, std::max(0, n - 1)); }

void play_sprite_at(engine::Node* parent, const std::string& name, Vector2 world, double scale, Color tint, int z,
                    bool additive) {
  if (!parent) return;
  auto sp = make_sprite(name, scale);
  if (!sp) return;
  // Not null here, since make_sprite() has just found the same sheet.
  const Sheet* s = sheet(name);
  auto* placed = parent->add_child(std::move(sp));
  // Set after add_child, because a world position can only be turned into a local one once the
  // parent is known.
  placed->set_global_position(world);
  placed->set_z_index(z);
  placed->set_modulate(tint);
  if (additive) placed->set_blend_mode(engine::BlendMode::Add);
  const int n = s->frames;
  auto tw = placed->create_tween();
  tw->tween_method(
      [ref = engine::Ref<engine::Sprite2D>(placed), n](const double& u) {
        if (ref) ref->set_frame(frame_at(u, n));
      },
      n / s->fps);
  free_at_end(*tw, placed);
}

// `seq` takes precedence over `range`. A part is a range name with an optional repeat count, and
// its bounds are inclusive: with "spin" as [2, 4], "spin*2" gives 2, 3, 4, 2, 3, 4. An unknown
// range name stands for the whole sheet. The result is never empty, which the callers rely on for
// front() and the modulo.
std::vector<int> frame_list(const std::string& name, const Dict& L) {
  std::vector<int> out;
  const Sheet* s = sheet(name);
  const int frames = s ? s->frames : 1;
  std::vector<std::string> parts;
  if (const Dict* seq = engine::find(L, "seq"); seq && seq->is_array()) {
    for (const Dict& p : *seq)
      if (p.is_string()) parts.push_back(p.get<std::string>());
  } else if (const Dict* r = engine::find(L, "range"); r && r->is_string()) {
    parts.push_back(r->get<std::string>());
  }
  for (const std::string& part : parts) {
    std::string range = part;
    int count = 1;
    if (const size_t star = part.find('*'); star != std::string::npos) {
      range = part.substr(0, star);
      // atoi yields 0 for text that is not a number, so such a part adds nothing.
      count = std::max(0, std::atoi(part.c_str() + star + 1));
    }
    int first = 0, last = frames - 1;
    if (s)
      if (const Dict* r = engine::find(s->ranges, range);
          r && r->is_array() && r->size() >= 2 && (*r)[0].is_number() && (*r)[1].is_number()) {
        first = (*r)[0].get<int>();
        last = (*r)[1].get<int>();
      }
    for (int k = 0; k < count; ++k)
      for (int f = first; f <= last; ++f) out.push_back(f);
  }
  if (out.empty())
    for (int f = 0; f < frames; ++f) out.push_back(f);
  return out;
}

// Fades in over 0.3 s and out over the last 0.5 s. With life 2, t 0.15 and t 1.75 both give 0.5.
// Lives under 0.8 s never reach full opacity, as the two ramps cross first.
double loop_alpha(double t, double life) { return std::max(0.0, std::min({t / 0.3, 1.0, (life - t) / 0.5})); }

// The fade-in scales alpha, while the fade-out is a cap running from 1 to 0. With alpha 0.9 the
// icon therefore starts to dim 0.45 s before the end, not at 0.5 s.
double status_alpha(double t, double life, double alpha) {
  double a = alpha * std::min(1.0, t / STATUS_FADE_IN);
  if (life - t < STATUS_FADE_OUT) a = std::min(a, (life - t) / STATUS_FADE_OUT);
  return std::max(0.0, a);
}

// Resolves everything the copies share first, then builds, mounts and animates each copy. The
// order inside the loop matters: later steps overwrite or add to the transform left by earlier
// ones.
void draw_sprite(const Dict& L, const VfxContext& ctx) {
  const Dict* sv = engine::find(L, "sprite");
  const std::string name = VfxFx::_sub(sv ? *sv : Dict(""), ctx);
  const Sheet* s = sheet(name);
  if (!s) return;
  const std::vector<int> frames = frame_list(name, L);
  const double fps = engine::get_float(L, "fps", s->fps) > 0 ? engine::get_float(L, "fps", s->fps) : DEFAULT_FPS;
  const Dict* sc = engine::find(L, "scale");
  double size = (sc ? VfxFx::_num(*sc, ctx) : 1.0) * root_s(ctx) * engine::get_float(L, "k", 1.0);
  const bool base = s->anchor == "base";
  Dict placed_layer = L;
  // A "base" sheet takes its size from the effect alone, so the layer's scale and k are dropped,
  // and its offset is removed from a copy of the layer because the sheet's own anchor places it.
  if (base) {
    size = root_s(ctx);
    placed_layer.erase("off");
  }
  const Dict* scatter = engine::find(L, "scatter");
  const bool scattered = scatter && scatter->is_object();
  const int copies = scattered ? std::max(0, engine::get_int(*scatter, "n", 4)) : 1;
  const double scatter_r = scattered ? engine::get_float(*scatter, "r", 30) : 0;
  const bool cloud = name == CLOUD;
  auto& rng = vfx_layers::rng();
  // A boolean is used as it is and a "$name" string looks up a variable. A missing variable counts
  // as true, an empty string as false, and a string without "$" leaves blending normal.
  const Dict* addv = engine::find(L, "add");
  bool additive = false;
  if (addv && addv->is_boolean()) additive = addv->get<bool>();
  if (addv && addv->is_string()) {
    const std::string a = addv->get<std::string>();
    if (!a.empty() && a[0] == '$') {
      const Dict* v = engine::find(ctx.vars, a.substr(1));
      additive = !v || (v->is_boolean() ? v->get<bool>() : v->is_string() ? !v->get<std::string>().empty() : true);
    }
  }
  const auto preset = preset_mat(engine::get_str(L, "shader"));
  // A "$name" tint whose variable is missing or empty leaves this unset, and the sprite stays
  // white.
  std::optional<Color> tint;
  if (const Dict* tv = engine::find(L, "tint"); tv && !tv->is_null()) {
    if (tv->is_string() && !tv->get<std::string>().empty() && tv->get<std::string>()[0] == '$') {
      const Dict* v = engine::find(ctx.vars, tv->get<std::string>().substr(1));
      if (v && v->is_string() && !v->get<std::string>().empty()) tint = VfxFx::_col(*v, ctx);
    } else {
      tint = VfxFx::_col(*tv, ctx);
    }
  }
  const double alpha = vfx_layers::field(L, "alpha", 1.0);
  const bool loop = engine::get_bool(L, "loop");
  // A single playback lasts as long as its frame list: 7 frames at 14 fps take 0.5 s. A loop takes
  // its duration from the layer, with the damage time clamped to 1.5 to 8 s as the fallback.
  const double life = loop ? VfxFx::duration(L, ctx, std::clamp(ctx.dot_s, 1.5, 8.0)) : frames.size() / fps;
  auto& budget = VfxBudget::state();
  for (int i = 0; i < copies; ++i) {
    // The budget is shared by all effects, so once it is used up the remaining copies are skipped.
    if (cloud && budget.cloud_live >= VfxBudget::CLOUD_MAX) break;
    auto sp = make_sprite(name, size);
    if (!sp) break;
    Vector2 scatter_off{0, 0};
    if (scattered) {
      const double ang = rng.randf() * 2 * M_PI;
      // The square root spreads the copies evenly over the area instead of crowding the centre:
      // with r 30 and scale 1, a draw of 0.25 gives 15 px, not 7.5.
      const double d = scatter_r * ctx.scale * std::sqrt(rng.randf());
      scatter_off = {float(std::cos(ang) * d), float(std::sin(ang) * d * vfx::GROUND_ASPECT)};
    }
    auto* node = static_cast<engine::Sprite2D*>(VfxFx::_mount(std::move(sp), placed_layer, ctx));
    if (!node) break;
    if (s->zfront) {
      node->set_z_index(ZFRONT);
    } else if (base) {
      node->set_z_index(-1);
      engine::Node2D* layer = ctx.layer.get();
      engine::Node2D* ground = VfxFx::ground_layer(layer);
      // Moves a base sprite that sits directly in the effect layer to the ground layer. The world
      // position is saved first and restored afterwards, since the new parent may have another
      // transform.
      if (node->get_parent() == layer && ground && ground != layer) {
        const Vector2 world = node->get_global_position();
        auto owned = layer->remove_child(node);
        ground->add_child(std::move(owned));
        node->set_global_position(world);
        node->set_z_index(0);
      }
    }
    node->set_position(node->get_position() + scatter_off);
    float rot = 0;
    if (engine::get_str(L, "rot") == "aim") rot = vfx_layers::angle_of(ctx.dir);
    rot += float(engine::get_float(L, "rot_off", 0) * M_PI / 180);
    node->set_rotation(rot);
    // Stretches the sprite from caster to target, replacing the position, rotation and x scale set
    // so far, scatter included. Points 240 px apart with span_len 120 give an x scale of 2; the
    // floor of 0.2 keeps a sprite visible when both ends meet. Random rotation and jitter come
    // later and still apply.
    if (engine::get_bool(L, "span")) {
      const Vector2 a = ctx.caster && ctx.caster->get() ? ctx.caster->get()->get_global_position() + vfx::TARGET_LIFT
                                                        : ctx.caster_pos.value_or(Vector2{0, 0});
      const Vector2 b = ctx.target && ctx.target->get() ? ctx.target->get()->get_global_position() + vfx::TARGET_LIFT
                                                        : ctx.target_pos.value_or(a + ctx.dir * 100.0f);
      node->set_global_position((a + b) * 0.5f);
      node->set_rotation(vfx_layers::angle_of(b - a));
      const double span_len = engine::get_float(L, "span_len", SPAN_LEN);
      node->set_scale({float(std::max(0.2, (b - a).length() / span_len)), node->get_scale().y});
    }
    if (const double rr = engine::get_float(L, "rot_rand", 0); rr > 0)
      node->set_rotation(node->get_rotation() + float(rng.randf_range(-rr, rr) * M_PI / 180));
    if (const double j = engine::get_float(L, "jitter", 0); j > 0)
      node->set_position(node->get_position() + Vector2{float(rng.randf_range(-j, j)), float(rng.randf_range(-j, j))});
    if (engine::get_bool(L, "flip_rand") && rng.randf() < 0.5) node->set_flip_v(true);
    // A preset material takes precedence, and the layer's `add` is then ignored.
    if (preset)
      node->set_material(preset);
    else if (additive)
      node->set_blend_mode(engine::BlendMode::Add);
    Color c = tint.value_or(Color::white());
    c.a *= float(alpha);
    // Clouds are capped at half opacity and 3 times size. The slot is taken and its release
    // connected after the ground move above, so that move cannot release it early.
    if (cloud) {
      c.a = std::min(c.a, 0.5f);
      const Vector2 k = node->get_scale();
      node->set_scale({std::clamp(k.x, 0.0f, 3.0f), std::clamp(k.y, 0.0f, 3.0f)});
      ++budget.cloud_live;
      node->tree_exiting.connect(node, [] {
        auto& b = VfxBudget::state();
        b.cloud_live = std::max(0, b.cloud_live - 1);
      });
    }
    node->set_modulate(c);
    node->set_frame(frames.front());
    auto tw = node->create_tween();
    const float opacity = c.a;
    auto ref = engine::Ref<engine::Sprite2D>(node);
    // Several copies start up to 0.12 s apart and stay hidden while they wait, so they do not
    // flash in unison.
    if (copies > 1) {
      node->hide();
      tw->tween_interval(rng.randf() * COPY_DELAY_MAX);
      tw->tween_callback([ref] {
        if (ref) ref->show();
      });
    }
    if (loop) {
      // Starts transparent, so the sprite does not show at full opacity before the tween's first
      // step.
      node->set_modulate(c.with_alpha(0));
      tw->tween_method(
          [ref, frames, fps, life, opacity](const double& u) {
            if (!ref) return;
            const double t = u * life;
            // Wraps round the list: at 14 fps with 7 entries, t 0.75 is step 10, which shows entry
            // 3.
            ref->set_frame(frames[size_t(std::floor(t * fps)) % frames.size()]);
            Color m = ref->get_modulate();
            m.a = float(opacity * loop_alpha(t, life));
            ref->set_modulate(m);
          },
          std::max(life, 0.01));
    } else {
      tw->tween_method(
          [ref, frames](const double& u) {
            if (ref) ref->set_frame(frames[size_t(frame_at(u, int(frames.size())))]);
          },
          std::max(life, 0.01));
    }
    free_at_end(*tw, node);
  }
}

// Keeps one live icon per sheet on an actor by using the sheet name in the node name: a repeated
// status replaces its icon and restarts the timer, while different statuses coexist.
void draw_status(const Dict& L, const VfxContext& ctx) {
  const Dict* sv = engine::find(L, "sprite");
  const std::string name = VfxFx::_sub(sv ? *sv : Dict("$status"), ctx);
  const Sheet* s = sheet(name);
  engine::Node2D* actor = actor_of(ctx, engine::get_str(L, "on", "caster"));
  if (!s || !actor) return;
  auto sp = make_sprite(name, vfx_layers::field(L, "scale", 1.0));
  if (!sp) return;
  const std::string key = std::string(STATUS_META) + name;
  if (engine::Node* old = actor->get_node_or_null(key)) {
    // queue_free is deferred, so the old icon is renamed to free the key for its successor and
    // hidden so that the two do not overlap.
    old->set_name(key + "_old");
    old->queue_free();
    if (auto* c = dynamic_cast<engine::CanvasItem*>(old)) c->hide();
  }
  sp->set_name(key);
  auto* icon = actor->add_child(std::move(sp));
  const Dict* off = engine::find(L, "off");
  icon->set_position(off ? VfxFx::_vec(*off) : Vector2{0, -18});
  icon->set_z_index(engine::get_int(L, "z", 1));
  icon->set_modulate(Color::white().with_alpha(0));
  const double life = VfxFx::duration(L, ctx, std::clamp(ctx.buff_s, 1.5, 45.0));
  const double alpha = vfx_layers::field(L, "alpha", 0.9), fps = s->fps;
  const int n = s->frames;
  auto tw = icon->create_tween();
  tw->tween_method(
      [ref = engine::Ref<engine::Sprite2D>(icon), life, alpha, fps, n](const double& u) {
        if (!ref) return;
        const double t = u * life;
        ref->set_frame(int(std::floor(t * fps)) % n);
        ref->set_modulate(Color::white().with_alpha(float(status_alpha(t, life, alpha))));
      },
      std::max(life, 0.01));
  free_at_end(*tw, icon);
}

void register_all() {
  VfxFx::register_type("sprite", &draw_sprite);
  VfxFx::register_type("status", &draw_status);
}

}  // namespace client::vfx_sprites
