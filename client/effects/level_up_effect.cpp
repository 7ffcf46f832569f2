/*
 * Plays a one-shot show over a hero: it swaps the materials of the hero's sprites for a flash and
 * drives a ring, a vignette, particles and a title of its own from a single clock. play() makes
 * sure the parts exist, stores the sprites' materials and sets the clock to zero. After that
 * _process() advances the clock and _apply() turns it into uniforms, visibility and positions. The
 * sprites belong to the hero, so cleanup, leaving the tree and destruction all go through
 * _restore() to give their materials back.
 */
#include "client/effects/level_up_effect.h"

#include <algorithm>

#include "client/lpc/lpc_character.h"
#include "client/ui_kit/hud_theme.h"
#include "client/ui_kit/kit_textures.h"
#include "client/vfx/actor_programs.h"
#include "client/vfx/vfx_fx.h"
#include "engine/app/app.h"
#include "engine/render/viewport.h"
#include "engine/render/canvas_layer.h"
#include "engine/render/draw_list.h"
#include "engine/render/gradient.h"
#include "engine/render/material.h"
#include "engine/render/particle_emitter_2d.h"
#include "engine/render/sprite_2d.h"
#include "engine/io/image.h"
#include "engine/render/texture.h"
#include "engine/text/font.h"

namespace client {

using engine::Color;
using engine::Vector2;
namespace lu = level_up;

namespace {

// The title's box. _apply() adds half of it to the top left corner to find the centre, because
// Title draws around its own origin and so scales from the middle.
constexpr float TITLE_W = 300, TITLE_H = 40;

// The full-screen vignette quad; sized to the window each frame it shows.
class Vignette : public engine::Node2D {
 public:
  Vignette() : engine::Node2D("Vignette") {}
  void _draw(engine::DrawList& list) override {
    engine::App* app = engine::App::current();
    const Vector2 size = app ? app->viewport().get_visible_size() : Vector2(1280, 720);
    list.draw_texture_rect(VfxFx::white(), {0, 0, size.x, size.y});
  }
};

class Title : public engine::Node2D {
 public:
  Title() : engine::Node2D("Title") {
    set_z_index(101);
    _font = KitTextures::font(HudTheme::PIXEL_FONT, lu::TITLE_SIZE);
  }
  // The width is measured once here for both fit() and the centring in _draw(). Without a font it
  // is 0, so fit() gives 1 and nothing is drawn.
  void set_text(std::string t) {
    _text = std::move(t);
    _w = _font ? _font->string_width_utf8(_text) : 0.0f;
    queue_redraw();
  }
  // The title keeps to its box: a long one is drawn smaller.
  float fit() const { return _w > TITLE_W ? TITLE_W / _w : 1.0f; }
  void _draw(engine::DrawList& list) override {
    if (!_font) return;
    const Vector2 base{-_w / 2, float(lu::TITLE_SIZE) / 2};
    list.draw_text(_font, base + Vector2{2, 2}, _text, lu::TITLE_SIZE, Color(0, 0, 0, 0.8f), 4, Color(0, 0, 0, 0.8f));
    list.draw_text(_font, base, _text, lu::TITLE_SIZE, lu::GOLD);
  }

 private:
  std::string _text;
  std::shared_ptr<engine::text::Font> _font;
  float _w = 0;
};

// Accepts the character itself or a node that has one as a child. Null means no character was
// found, and play() then runs without the flash.
LPCCharacter* layered(engine::Node* target) {
  if (auto* c = dynamic_cast<LPCCharacter*>(target)) return c;
  return target ? target->get_first_child_of<LPCCharacter>() : nullptr;
}

}  // namespace

LevelUpEffect::LevelUpEffect() : engine::Node2D("LevelUpEffect") {
  set_z_index(lu::LAYER);
  set_process(true);
}

LevelUpEffect::~LevelUpEffect() { _restore(); }

void LevelUpEffect::_enter_tree() { _build(); }

// Called from _enter_tree() and play(), whichever comes first; the flag keeps a second call from
// adding the parts twice. The parts start hidden or idle until play() wakes them.
void LevelUpEffect::_build() {
  if (_built) return;
  _built = true;
  actor_programs::ensure();

  auto ring = std::make_unique<engine::Sprite2D>("Ring");
  ring->set_texture(VfxFx::white());
  ring->set_centered(true);
  ring->set_offset({-0.5f, -0.5f});
  ring->set_scale({lu::RING_SIZE, lu::RING_SIZE});
  ring->set_texture_filter(engine::TextureFilter::Linear);
  _ring_mat = engine::Material::make(actor_programs::LEVELUP_RING);
  _ring_mat->set_uniform("progress", 0.0f);
  ring->set_material(_ring_mat);
  ring->set_visible(false);
  _ring = add_child(std::move(ring));

  auto p = std::make_unique<engine::ParticleEmitter2D>("Particles");
  p->set_texture(engine::Texture::create_from_image(engine::Image(4, 4, 0xffffffffu)));
  p->set_amount(lu::PARTICLES);
  p->set_lifetime(float(lu::PARTICLES_S));
  p->set_one_shot(true);
  p->set_explosiveness(0.3f);
  p->set_local_coords(false);
  p->set_direction({0, -1});
  p->set_spread(30);
  p->set_initial_velocity(40, 80);
  p->set_gravity({0, -30});
  p->set_scale_amount(0.3f, 0.8f);
  p->set_color_ramp(engine::Gradient({{0.0f, lu::GOLD}, {1.0f, lu::GOLD.with_alpha(0)}}));
  p->set_emitting(false);
  _particles = add_child(std::move(p));

  auto layer = std::make_unique<engine::CanvasLayer>(VIGNETTE_LAYER);
  layer->set_layer(lu::LAYER);
  layer->set_input_stage(engine::InputStage::Gui, false);
  _vlayer = add_child(std::move(layer));
  auto v = std::make_unique<Vignette>();
  _vignette_mat = engine::Material::make(actor_programs::LEVELUP_VIGNETTE);
  _vignette_mat->set_uniform("intensity", 0.0f);
  v->set_material(_vignette_mat);
  v->set_visible(false);
  _vignette = _vlayer->add_child(std::move(v));

  auto t = std::make_unique<Title>();
  t->set_text(_text);
  t->set_visible(false);
  _title = add_child(std::move(t));
}

void LevelUpEffect::play(engine::Node* target, int new_level) {
  _build();
  // Must come before the swap below: a second play during a flash would otherwise store the flash
  // material as the sprites' own, and they would never get their real one back.
  _restore();
  if (auto* t2 = dynamic_cast<engine::Node2D*>(target)) set_global_position(t2->get_global_position());
  if (LPCCharacter* c = layered(target)) {
    _flash_mat = engine::Material::make(actor_programs::LEVELUP_FLASH);
    _flash_mat->set_uniform("flash_intensity", 1.0f);
    for (engine::Node* ch : c->get_children())
      if (auto* s = dynamic_cast<engine::Sprite2D*>(ch)) {
        // Only direct Sprite2D children are flashed. The Ref lets _restore() notice a sprite that
        // was deleted in the meantime, and the shared pointer keeps its old material alive.
        _kept.emplace_back(engine::Ref<engine::Sprite2D>(s), s->get_material());
        s->set_material(_flash_mat);
      }
  }
  _particles->set_global_position(get_global_position());
  _particles->restart();
  _text = lu::title(new_level);
  static_cast<Title*>(_title)->set_text(_text);
  _t = 0;
  _playing = true;
  // Shows the state at time 0 at once instead of waiting for the next _process().
  _apply();
}

double LevelUpEffect::title_alpha() const { return _title && _title->is_visible() ? _title->get_modulate().a : 0.0; }

// The timeline gives -1 once the vignette is hidden; callers see that as 0.
double LevelUpEffect::vignette_intensity() const { return std::max(0.0, lu::vignette_at(_t)); }

void LevelUpEffect::_apply() {
  // Comes before the restore, which drops _flash_mat.
  if (_flash_mat) _flash_mat->set_uniform("flash_intensity", float(lu::flash_at(_t)));
  if (_t >= lu::FLASH_S) _restore();
  const double ring = lu::ring_at(_t);
  _ring->set_visible(ring >= 0);
  if (ring >= 0) _ring_mat->set_uniform("progress", float(ring));
  const double v = lu::vignette_at(_t);
  _vignette->set_visible(v >= 0);
  if (v >= 0) {
    _vignette_mat->set_uniform("intensity", float(v));
    _vignette->queue_redraw();
  }
  const lu::Title t = lu::title_at(_t);
  _title->set_visible(t.visible);
  if (t.visible) {
    _title->set_modulate(Color{1, 1, 1, float(t.alpha)});
    // The timeline's scale times the fit: a title 400 wide has a fit of 300 / 400 = 0.75, so at
    // the 1.2 peak it is drawn at 0.9.
    const float k = float(t.scale) * static_cast<Title*>(_title)->fit();
    _title->set_scale({k, k});
    // With the box 300 by 40, x is -150 + 150 = 0, centred on the effect, and y runs from -60 up
    // to -120.
    _title->set_position({lu::TITLE_AT.x + TITLE_W / 2, t.y + TITLE_H / 2});
  }
}

void LevelUpEffect::_process(double dt) {
  if (!_playing) return;
  _t += dt;
  if (_t >= lu::CLEANUP_S) {
    // Stops the clock, so a further _process() before the queued deletion does nothing.
    _playing = false;
    _restore();
    queue_free();
    return;
  }
  _apply();
}

// Can be called repeatedly: once _kept is empty there is nothing to put back, which is why
// _apply() may call it each frame after the flash.
void LevelUpEffect::_restore() {
  for (auto& [ref, mat] : _kept)
    if (engine::Sprite2D* s = ref.get()) s->set_material(mat);
  _kept.clear();
  _flash_mat.reset();
}

void LevelUpEffect::_exit_tree() { _restore(); }

}  // namespace client
