/*
 * Draws a glowing outline behind a character by copying its child sprites into an off-screen view
 * and showing that view's texture through a shader. SilhouetteAuraFx::attach lets
 * silhouette::decide settle the contest with the current aura, retires the loser and adds the new
 * node. Entering the tree builds the view, material and emitter; after that _process ages, fades
 * and re-mirrors the aura. Two metas on the host carry the options of its aura and those of an
 * ambient one waiting to return, while the list of live auras and the particle dot are shared by
 * all hosts.
 */
#include "client/vfx/silhouette_aura.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "client/lpc/lpc_character.h"
#include "client/vfx/actor_programs.h"
#include "client/vfx/audio_sink.h"
#include "client/vfx/silhouette_aura_model.h"
#include "client/vfx/vfx_color.h"
#include "engine/core/deferred.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "engine/render/gradient.h"
#include "engine/io/image.h"
#include "engine/render/material.h"
#include "engine/render/particle_emitter_2d.h"
#include "engine/render/sprite_2d.h"
#include "engine/render/sub_viewport.h"
#include "engine/render/texture.h"

namespace client {

using engine::Color;
using engine::Dict;
using engine::Ref;
using engine::Vector2;

namespace {

// Meta on the host with the options of the aura attached last; cleared when that aura runs out or
// when a showing ambient aura is removed.
constexpr const char* CURRENT = "_silhouette_aura";
// Meta with the options of a priority 1 aura waiting behind a stronger one; _process takes it when
// the stronger aura runs out.
constexpr const char* AMBIENT = "_aura_ambient";

// Entries in auras may point to nodes already gone, so readers check for null; attach drops such
// entries. The dot is one white 2x2 texture made by the first aura, coloured by each emitter's
// ramp.
struct Live {
  std::vector<Ref<SilhouetteAuraNode>> auras;
  std::shared_ptr<engine::Texture> dot;
};
Live& live_auras() { return engine::services::state<Live>(); }

// Colours come as texts ("#rrggbb") or as [r, g, b(, a)] arrays.
Color colour_of(const Dict& o, const char* key, Color def) {
  // A missing key, a short array or another type gives def, but a malformed text goes through
  // parse_color and comes out black.
  const Dict* v = engine::find(o, key);
  if (!v) return def;
  if (v->is_string()) return vfx::parse_color(v->get<std::string>());
  if (v->is_array() && v->size() >= 3)
    return {float(engine::as_float((*v)[0])), float(engine::as_float((*v)[1])), float(engine::as_float((*v)[2])),
            v->size() > 3 ? float(engine::as_float((*v)[3])) : 1.0f};
  return def;
}

// A node queued for deletion can still be in the tree, so it is tested separately and counts as
// gone.
bool alive_node(const engine::Node* n) { return n && n->is_inside_tree() && !n->is_queued_for_deletion(); }

bool own_character(const engine::Node* c) {
  const engine::Node* p = c ? c->get_parent() : nullptr;
  return p && p->is_in_group("player");
}

AudioSink* audio() { return engine::services::get<AudioSink>(); }

// Looks at direct children and passes over auras already queued for deletion, so one displaced
// moments ago is not taken for the current aura.
SilhouetteAuraNode* current_of(engine::Node* c) {
  for (engine::Node* ch : c->get_children())
    if (auto* a = dynamic_cast<SilhouetteAuraNode*>(ch); a && !a->is_queued_for_deletion()) return a;
  return nullptr;
}

}  // namespace

SilhouetteAuraNode::SilhouetteAuraNode(Dict options, double duration)
    : engine::Node2D(NAME), _options(std::move(options)) {
  _prio = engine::get_int(_options, "prio", 2);
  _duration = silhouette::duration_of(duration);
  set_z_index(-2);
  set_process(true);
}

SilhouetteAuraNode::~SilhouetteAuraNode() = default;

engine::Sprite2D* SilhouetteAuraNode::mirror_of(const engine::Sprite2D* source) const {
  auto it = _mirrors.find(source);
  return it == _mirrors.end() ? nullptr : it->second.second.get();
}

void SilhouetteAuraNode::_enter_tree() {
  // An aura that enters the tree again keeps its parts and does not start its sound a second time.
  if (_view) return;
  actor_programs::ensure();
  _host = dynamic_cast<engine::Node2D*>(get_parent());
  const std::string style = engine::get_str(_options, "style", "fire");
  // Auras of priority 1 or less are silent. _sounded remembers that a loop was started, so
  // leave_quietly stops just what was begun here.
  if (_prio > 1) {
    if (AudioSink* a = audio(); a && _host) {
      Dict info{{"style", style}, {"phase", "in"}, {"own", own_character(_host.get())}};
      const Vector2 p = _host->get_global_position();
      info["pos"] = Dict::array({p.x, p.y});
      a->event("aura", info);
      a->aura_loop_start(_host.get(), style);
      _sounded = true;
    }
  }
  auto view = std::make_unique<engine::SubViewport>("View");
  view->set_size({silhouette::VP_SIZE, silhouette::VP_SIZE});
  view->set_clear_color(Color::transparent());
  view->set_update_mode(engine::SubViewport::UpdateMode::Always);
  _view = add_child(std::move(view));
  auto root = std::make_unique<engine::Node2D>("Root");
  // Half of 192 puts the root at (96, 96): what sits at the host's origin lands in the middle of
  // the view, and the centred Outline sprite brings it back over that origin.
  root->set_position({silhouette::VP_SIZE / 2.0f, silhouette::VP_SIZE / 2.0f});
  root->set_texture_filter(engine::TextureFilter::Nearest);
  _root = _view->add_child(std::move(root));

  _mat = engine::Material::make(actor_programs::SILHOUETTE);
  _mat->set_uniform("col_core", colour_of(_options, "core", Color(1.0f, 0.96f, 0.6f)));
  _mat->set_uniform("col_edge", colour_of(_options, "edge", Color(1.0f, 0.55f, 0.12f)));
  _mat->set_uniform("radius", float(engine::get_float(_options, "radius", 3.0)));
  _mat->set_uniform("rise", float(engine::get_float(_options, "rise", 14.0)));
  _mat->set_uniform("alpha", float(engine::get_float(_options, "alpha", 0.92)));
  _mat->set_uniform("speed", float(engine::get_float(_options, "speed", 5.0)));
  _mat->set_uniform("fade", 0.0f);
  auto shown = std::make_unique<engine::Sprite2D>("Outline");
  shown->set_texture(_view->get_texture());
  shown->set_centered(true);
  shown->set_texture_filter(engine::TextureFilter::Nearest);
  shown->set_material(_mat);
  shown->set_visible(false);
  _shown = add_child(std::move(shown));

  const silhouette::Particles& ps = silhouette::particles_of(style);
  Live& l = live_auras();
  if (!l.dot) l.dot = engine::Texture::create_from_image(engine::Image(2, 2, 0xffffffffu));
  auto em = std::make_unique<engine::ParticleEmitter2D>("Particles");
  em->set_texture(l.dot);
  em->set_texture_filter(engine::TextureFilter::Nearest);
  em->set_amount(silhouette::particle_amount(ps.count, engine::get_float(_options, "density", 1.0)));
  em->set_lifetime(float(ps.life));
  // Simulating one whole lifetime ahead shows a full cloud from the start instead of one that
  // fills up slowly.
  em->set_preprocess(float(ps.life));
  em->set_emission_shape(engine::ParticleEmitter2D::Shape::Rect);
  em->set_emission_rect_extents({11, 22});
  // This client's layered characters draw their 64 px frame from the
  // node's top-left corner: the cloud rises from the body's middle.
  em->set_position({LPCCharacter::FRAME_SIZE / 2.0f, LPCCharacter::FRAME_SIZE / 2.0f + 4});
  em->set_direction({0, -1});
  em->set_spread(float(ps.spread));
  em->set_initial_velocity(float(ps.speed_min), float(ps.speed_max));
  em->set_gravity({0, float(ps.gravity)});
  em->set_scale_amount(float(ps.scale_min), float(ps.scale_max));
  const Color core = colour_of(_options, "core", Color::white()), edge = colour_of(_options, "edge", Color::white());
  // Particles are born in the core colour, reach the edge colour at 55% of their life and then
  // keep that hue while their opacity falls to zero.
  em->set_color_ramp(engine::Gradient({{0.0f, core}, {0.55f, edge}, {1.0f, edge.with_alpha(0)}}));
  em->set_z_index(2);
  _particles = add_child(std::move(em));
  _particles->set_emitting(true);
  // Copies the sprites at once so the view has content before the first _process.
  _mirror();
}

// The flag is cleared first, so the stop and the "out" event go out at most once. A displaced aura
// gets here twice, from attach and later from _exit_tree; without the flag the second call would
// stop the loop its successor has started on the same host.
void SilhouetteAuraNode::leave_quietly() {
  if (!_sounded) return;
  _sounded = false;
  if (AudioSink* a = audio()) {
    if (engine::Node2D* h = _host.get()) {
      a->aura_loop_stop(h);
      const Vector2 p = h->get_global_position();
      a->event("aura", Dict{{"style", engine::get_str(_options, "style", "fire")},
                            {"phase", "out"},
                            {"pos", Dict::array({p.x, p.y})}});
    }
  }
}

void SilhouetteAuraNode::_exit_tree() { leave_quietly(); }

void SilhouetteAuraNode::_process(double dt) {
  engine::Node2D* host = _host.get();
  if (!alive_node(host)) {
    queue_free();
    return;
  }
  _age += dt;
  // The outline shows from the third processed frame on, which leaves the render target time to
  // receive a picture.
  if (++_frames >= 3 && _shown) _shown->set_visible(true);
  if (_mat) _mat->set_uniform("fade", float(silhouette::fade_at(_age, _duration)));
  if (_age >= _duration) {
    host->remove_meta(CURRENT);
    queue_free();
    // A stronger aura that ran its time gives way to the ambient one. The meta is removed as it is
    // read, so the restore happens once.
    if (_prio > 1 && host->has_meta(AMBIENT)) {
      const Dict ambient = host->get_meta(AMBIENT);
      host->remove_meta(AMBIENT);
      Ref<engine::Node2D> hr(host);
      // The new aura is attached after the current processing rather than in the middle of it. The
      // Ref covers a host that disappears before then, and the options travel as a copy because
      // their meta is already gone.
      engine::call_deferred([hr, ambient] {
        if (engine::Node2D* h = hr.get()) SilhouetteAuraFx::attach(h, ambient, silhouette::AMBIENT_DURATION_S);
      });
    }
    return;
  }
  _mirror();
}

// Keeps one mirror under _root for each sprite that is a direct child of the host, creating it on
// first sight and copying the source's drawing state on each call.
void SilhouetteAuraNode::_mirror() {
  engine::Node2D* host = _host.get();
  if (!host || !_root) return;
  std::vector<const engine::Sprite2D*> seen;
  for (engine::Node* c : host->get_children()) {
    auto* s = dynamic_cast<engine::Sprite2D*>(c);
    if (!s || s == _shown) continue;
    seen.push_back(s);
    // The raw pointer serves as a key; the pair holds the source and its mirror as Refs, so either
    // may vanish without leaving a dangling access.
    auto& slot = _mirrors[s];
    engine::Sprite2D* m = slot.second.get();
    if (!m) {
      slot.first = s;
      auto own = std::make_unique<engine::Sprite2D>("Mirror");
      own->set_texture_filter(engine::TextureFilter::Nearest);
      m = _root->add_child(std::move(own));
      slot.second = m;
    }
    if (m->get_texture() != s->get_texture()) m->set_texture(s->get_texture());
    m->set_centered(s->is_centered());
    m->set_region_enabled(s->is_region_enabled());
    m->set_region_rect(s->get_region_rect());
    m->set_offset(s->get_offset());
    m->set_position(s->get_position());
    m->set_scale(s->get_scale());
    m->set_rotation(s->get_rotation());
    m->set_flip_h(s->is_flipped_h());
    m->set_flip_v(s->is_flipped_v());
    m->set_visible(s->is_visible());
    // The frame grid is copied before the frame number, because that number counts cells of the
    // grid.
    if (m->get_hframes() != s->get_hframes()) m->set_hframes(s->get_hframes());
    if (m->get_vframes() != s->get_vframes()) m->set_vframes(s->get_vframes());
    if (m->get_frame() != s->get_frame()) m->set_frame(s->get_frame());
  }
  for (auto it = _mirrors.begin(); it != _mirrors.end();) {
    // A mirror goes when its source left the host or was freed. Testing the Ref as well catches a
    // new sprite that took a freed one's address: the stale pair is dropped and the next pass
    // makes a fresh one.
    if (!it->second.first.get() || std::find(seen.begin(), seen.end(), it->first) == seen.end()) {
      if (engine::Sprite2D* m = it->second.second.get()) m->queue_free();
      it = _mirrors.erase(it);
    } else {
      ++it;
    }
  }
}

// Returns null when the host is not alive in the tree or the rules refuse. With a priority 1 aura
// showing and priority 2 asked, the old options go to the ambient meta, the old aura is queued for
// deletion and the new one is added.
SilhouetteAuraNode* SilhouetteAuraFx::attach(engine::Node2D* c, const Dict& options, double duration) {
  if (!alive_node(c)) return nullptr;
  const int p = engine::get_int(options, "prio", 2);
  SilhouetteAuraNode* old = current_of(c);
  Live& l = live_auras();
  // Dead entries must go before decide is asked, since the list's size is the count it holds
  // against the cap.
  std::erase_if(l.auras, [](const Ref<SilhouetteAuraNode>& r) {
    SilhouetteAuraNode* a = r.get();
    return !a || a->is_queued_for_deletion();
  });
  const silhouette::Attach d =
      silhouette::decide(old ? std::optional<int>(old->prio()) : std::nullopt, p, int(l.auras.size()));
  if (d.remember_new) c->set_meta(AMBIENT, options);
  if (d.remember_old && old) c->set_meta(AMBIENT, old->options());
  if (d.free_old && old) {
    // Its loop stops before the new aura asks for its own, so the new one keeps it.
    old->leave_quietly();
    old->queue_free();
  }
  if (!d.made) return nullptr;
  auto own = std::make_unique<SilhouetteAuraNode>(options, duration);
  SilhouetteAuraNode* a = c->add_child(std::move(own));
  c->set_meta(CURRENT, options);
  l.auras.push_back(a);
  return a;
}

// Skips dead entries without removing them, so the count is right between two calls of attach.
int SilhouetteAuraFx::alive() {
  Live& l = live_auras();
  int n = 0;
  for (const auto& r : l.auras)
    if (SilhouetteAuraNode* a = r.get(); a && !a->is_queued_for_deletion()) ++n;
  return n;
}

// A host that is not a Node2D casts to null, which the static attach refuses.
void SilhouetteAuraFx::attach(engine::Node& host, const Dict& options, double duration_s) {
  attach(dynamic_cast<engine::Node2D*>(&host), options, duration_s);
}

// Dropping the meta first keeps a stronger aura from bringing the ambient one back when it ends. A
// stronger aura that is showing plays on, and its CURRENT meta stays.
void SilhouetteAuraFx::remove_ambient(engine::Node& host) {
  host.remove_meta(AMBIENT);
  for (engine::Node* ch : host.get_children())
    if (auto* a = dynamic_cast<SilhouetteAuraNode*>(ch); a && a->prio() == 1 && !a->is_queued_for_deletion()) {
      host.remove_meta(CURRENT);
      a->queue_free();
    }
}

}  // namespace client
