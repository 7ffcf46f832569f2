/*
 * Walks a fixed set of effects and sound names so that each is asked for before play needs it.
 * run() attaches the node to a layer and builds the fixed part at once under one shared holder.
 * _process() then advances a state machine: sheets in batches, one light, a short hold that ends
 * with the holder's release, then one sound file a frame. The holder is watched through _holder,
 * and if it disappears early the remaining drawing is skipped while the sounds still load. The
 * node frees itself at the end.
 */
#include "client/vfx/vfx_warmup.h"

#include <algorithm>

#include "client/vfx/audio_sink.h"
#include "client/vfx/cast_tag.h"
#include "client/vfx/elemental_entity.h"
#include "client/vfx/layers/ground_layers.h"
#include "client/vfx/vfx_db.h"
#include "client/vfx/vfx_fx.h"
#include "client/vfx/vfx_number.h"
#include "client/vfx/vfx_particles.h"
#include "client/vfx/vfx_programs.h"
#include "client/vfx/vfx_shaders.h"
#include "client/vfx/vfx_sprites.h"
#include "client/vfx/vfx_warmup_model.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "engine/io/vfs.h"
#include "engine/render/light_2d.h"
#include "engine/render/material.h"
#include "engine/render/particle_emitter_2d.h"
#include "engine/render/sprite_2d.h"

namespace client {

using engine::Color;
using engine::Dict;
using engine::Vector2;

namespace {

std::unique_ptr<engine::Sprite2D> tiny_quad(const std::string& shader) { return VfxFx::_quad(shader, {8, 8}); }

// Draws a small white triangle with the world's telegraph program.
class WarmTriangle : public engine::Node2D {
 public:
  WarmTriangle() : engine::Node2D("WarmTriangle") { set_material(engine::Material::make("shaders/vfx/vfx_telegraph")); }
  void _draw(engine::DrawList& list) override { list.draw_rect({0, 0, 4, 4}, Color::white()); }
};

}  // namespace

// All staged work happens in _process(), so processing is switched on from construction.
VfxWarmup::VfxWarmup() : engine::Node("VfxWarmup") { set_process(true); }

// The tree owns the new node through add_child, and the caller gets a plain pointer that is valid
// only until the node frees itself after the last sound.
VfxWarmup* VfxWarmup::run(engine::Node2D* layer, Vector2 at) {
  if (!layer || !layer->is_inside_tree()) return nullptr;
  VfxWarmup* w = layer->add_child(std::make_unique<VfxWarmup>());
  // Has to follow add_child, because _immediate() finds the layer through get_parent().
  w->_immediate(at);
  return w;
}

void VfxWarmup::_immediate(Vector2 at) {
  vfx_programs::ensure();
  auto* layer = dynamic_cast<engine::Node2D*>(get_parent());
  auto h = std::make_unique<engine::Node2D>(HOLDER);
  h->set_modulate(Color{1, 1, 1, float(warmup::HOLDER_OPACITY)});
  engine::Node2D* holder = layer->add_child(std::move(h));
  holder->set_global_position(at);
  // Kept as a Ref because the layer owns the holder and may drop it while later frames are still
  // adding to it; _process() tests it each frame.
  _holder = holder;
  for (const char* s : QUAD_SHADERS) holder->add_child(tiny_quad(s));
  auto flame = VfxFx::_quad(vfx_programs::FLAME, {6, 4});
  holder->add_child(std::move(flame));
  VfxContext ctx;
  ctx.layer = holder;
  ctx.c = VfxDb::element_colors_record("fire");
  for (const char* v : {"a", "b", "c"}) {
    auto d = ground_layers::make_decal(8, v, ctx, Dict::object());
    // A decal may come back without a sprite, and that variant is then skipped.
    if (d.sprite) holder->add_child(std::move(d.sprite));
  }
  for (const auto& shape : vfx_particles::SHAPES) {
    auto e = vfx_particles::make(shape.kind, Dict{{"n", 2}, {"life", 0.3}}, Color::white(), Color::white(), {1, 0},
                                 false);
    if (!e) continue;
    // The emitter is started only once it hangs under the holder, through the pointer add_child
    // returns, since the unique_ptr has been moved away.
    engine::ParticleEmitter2D* p = holder->add_child(std::move(e));
    vfx_particles::start(*p);
  }
  auto add = std::make_unique<engine::Sprite2D>("WarmAdd");
  add->set_texture(VfxFx::white());
  add->set_blend_mode(engine::BlendMode::Add);
  holder->add_child(std::move(add));
  // The same arrow shader is used for all four strips; only the texture differs.
  for (const char* strip : {"arrows", "javelin", "lances", "knives"}) {
    auto q = VfxFx::_quad(vfx_shaders::ARROW, {0.1f, 0.1f});
    q->set_texture(vfx_sprites::tex(strip));
    holder->add_child(std::move(q));
  }
  holder->add_child(std::make_unique<WarmTriangle>());
  ElementalEntity::spawn(holder, nullptr, "water");
  // The text holds all ten digits, both signs and the letters of "miss", so each kind is laid out
  // with them once.
  for (const char* kind : {"dmg", "crit", "miss", "heal"})
    FloatingNumber::spawn(holder, at, "0123456789+!miss", Color::white(), kind);
  auto tag = std::make_unique<CastTag>();
  CastTag* t = holder->add_child(std::move(tag));
  t->setup(holder, "Aquecimento", Color::white(), 400);

  // Only the names are gathered here. Making the sprites is left to the Sheets stage, which
  // spreads the cost over several frames.
  for (const auto& [name, rec] : VfxDb::sprites().items()) {
    (void)rec;
    _sheets.push_back(name);
  }
}

void VfxWarmup::_process(double dt) {
  engine::Node2D* holder = _holder.get();
  switch (_stage) {
    case Stage::Sheets: {
      // With the holder gone there is nothing to draw into, so Light and Hold are passed over.
      // _held_done stays false on this path.
      if (!holder) {
        _stage = Stage::Sounds;
        _list_sounds();
        return;
      }
      // Takes up to SHEETS_PER_FRAME names. With 14 sheets the ends are 6, 12 and 14, so three
      // frames are spent and the light follows in the fourth.
      const size_t end = std::min(_sheets.size(), _next_sheet + warmup::SHEETS_PER_FRAME);
      for (; _next_sheet < end; ++_next_sheet)
        if (auto s = vfx_sprites::make_sprite(_sheets[_next_sheet], warmup::SHEET_SCALE)) holder->add_child(std::move(s));
      // end is 0 only when the sheet table is empty. No frame is counted then, and control falls
      // through to the light within the same call.
      if (end > 0) ++_sheet_frames;
      if (_next_sheet >= _sheets.size()) _stage = Stage::Light;
      if (end > 0) return;
    }
      [[fallthrough]];
    case Stage::Light: {
      // A lost holder skips the light but still moves on to Hold, which then finishes on its first
      // frame.
      if (holder) {
        auto light = std::make_unique<engine::Light2D>("WarmLight");
        light->set_texture(VfxFx::white());
        light->set_texture_scale(float(warmup::LIGHT_TEXTURE_SCALE));
        light->set_energy(float(warmup::LIGHT_ENERGY));
        holder->add_child(std::move(light));
      }
      _stage = Stage::Hold;
      return;
    }
    case Stage::Hold:
      _hold += dt;
      // The small tolerance lets a sum of frame times that lands just under HOLD_S through
      // rounding count as complete. A missing holder ends the wait at once.
      if (_hold + 1e-9 < warmup::HOLD_S && holder) return;
      // Releasing the holder takes every warm-up child with it, so nothing has to be removed one
      // by one.
      if (holder) holder->queue_free();
      _held_done = true;
      _stage = Stage::Sounds;
      _list_sounds();
      return;
    case Stage::Sounds: {
      AudioSink* a = engine::services::get<AudioSink>();
      // Ends when the list is used up, and also when the audio service is absent or has gone away
      // since the files were listed.
      if (!a || _next_sound >= _sound_files.size()) {
        _stage = Stage::Done;
        queue_free();
        return;
      }
      const std::string& f = _sound_files[_next_sound++];
      // Entries are built as folder, slash, file, so a slash is always found. The last one is the
      // split: "sfx/spell/fire_02.wav" gives "sfx/spell" and "fire_02.wav".
      const size_t slash = f.rfind('/');
      if (auto names = warmup::sound_names(f.substr(0, slash), f.substr(slash + 1))) {
        a->_stream(names->base);
        a->_pick(names->pick);
        // Counts files asked for; the results of the two calls are not looked at.
        ++_sounds;
      }
      return;
    }
    // Keeps any further call harmless between queue_free() and the node's actual removal.
    case Stage::Done:
      return;
  }
}

void VfxWarmup::_list_sounds() {
  _sound_files.clear();
  // Without an audio service the list stays empty, and the Sounds stage closes on the next frame.
  if (!engine::services::get<AudioSink>()) return;
  for (const char* dir : warmup::SFX_DIRS) {
    std::vector<std::string> names = engine::vfs::list(std::string("assets/audio/") + dir);
    // Sorting makes the loading order independent of the order in which the file system lists the
    // names.
    std::sort(names.begin(), names.end());
    // Files that yield no sound name are dropped here, so they don't use up a frame in the Sounds
    // stage.
    for (const std::string& n : names)
      if (warmup::sound_names(dir, n)) _sound_files.push_back(std::string(dir) + "/" + n);
  }
}

}  // namespace client
