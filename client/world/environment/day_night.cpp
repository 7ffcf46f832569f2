/*
 * Turns the clock into a game hour, blends the world's tint towards the target for that hour and
 * place, and keeps a limited set of lights burning around the camera. Light definitions gather in
 * _defs from map markers, cave floors and props; refresh_lights picks among them at intervals and
 * builds or frees the nodes held in _active, which _update_lights then animates every frame. Some
 * props carry their own light and enter _active directly, under keys starting with "g:". The data
 * must be loaded before any definition is added, so both _detach and _enter_tree call _load.
 */
#include "client/world/environment/day_night.h"

#include <algorithm>
#include <cmath>

#include "client/util/settings_store.h"
#include "client/util/touch_mode.h"
#include "client/world/environment/environment_loader.h"
#include "client/world/ground/world_loader.h"
#include "client/world/places/interior_model.h"
#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "engine/io/image.h"
#include "engine/render/sprite_2d.h"
#include "engine/render/texture.h"

namespace client {

using engine::Color;
using engine::Vector2;

namespace {
// The falloff is written into the colour with full alpha, since the halos are added to the picture
// and black adds nothing. A texel of 0.5 becomes 128, stored as 0x808080ff.
std::shared_ptr<engine::Texture> make_light_texture() {
  engine::Image img(daynight::LIGHT_PX, daynight::LIGHT_PX);
  for (int y = 0; y < daynight::LIGHT_PX; ++y)
    for (int x = 0; x < daynight::LIGHT_PX; ++x) {
      const uint32_t g = static_cast<uint32_t>(std::lround(daynight::light_texel(x, y) * 255));
      img.set_pixel(x, y, (g << 24) | (g << 16) | (g << 8) | 0xffu);
    }
  return engine::Texture::create_from_image(std::move(img), engine::TextureFilter::Nearest);
}

// LOG_PILE holds palette indices, one per pixel. _make_light doubles the 7 by 5 picture to 14 by
// 10.
std::shared_ptr<engine::Texture> make_logs_texture() {
  engine::Image img(7, 5);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x) img.set_pixel(x, y, daynight::LOG_COLORS[daynight::LOG_PILE[y][x]].to_rgba32());
  return engine::Texture::create_from_image(std::move(img), engine::TextureFilter::Nearest);
}

// The frames side by side, for a sprite of FLAME_FRAMES horizontal frames.
std::shared_ptr<engine::Texture> make_flame_texture() {
  // Frame f fills the columns from f * FLAME_W up to the next frame's start, so the sprite's
  // hframes must equal FLAME_FRAMES.
  engine::Image img(daynight::FLAME_W * daynight::FLAME_FRAMES, daynight::FLAME_H);
  for (int f = 0; f < daynight::FLAME_FRAMES; ++f)
    for (int y = 0; y < daynight::FLAME_H; ++y)
      for (int x = 0; x < daynight::FLAME_W; ++x)
        img.set_pixel(f * daynight::FLAME_W + x, y, daynight::FLAME_COLORS[daynight::flame_texel(f, x, y)].to_rgba32());
  return engine::Texture::create_from_image(std::move(img), engine::TextureFilter::Nearest);
}

// Without a TouchMode service the answer is false, which means the desktop light limits.
bool on_phone() {
  const auto* touch = engine::services::get<TouchMode>();
  return touch && touch->touch_compact();
}

// Depth first, the node itself before its children, so with several tints the first in tree order
// wins.
engine::CanvasTint* first_tint(engine::Node& n) {
  if (auto* t = dynamic_cast<engine::CanvasTint*>(&n)) return t;
  for (int i = 0; i < n.get_child_count(); ++i)
    if (auto* t = first_tint(*n.get_child(i))) return t;
  return nullptr;
}
}  // namespace

// The function members get defaults here and can be replaced later. They read the fields when
// called, not now, so a camera or biome set afterwards counts.
DayNight::DayNight() : engine::Node2D(NAME) {
  _rng.randomize();
  conditions = [this] {
    daynight::Conditions c;
    c.enabled = enabled;
    c.setting_on = SettingsStore::get_bool("ui", "daynight");
    c.quality = SettingsStore::quality();
    c.biome_tone = SettingsStore::get_bool("ui", "biome_tone");
    c.inside = _env() && _env()->streaming_is_suspended();
    c.dungeon = _dungeon;
    c.biome = _biome;
    return c;
  };
  view_size = [this] {
    // The visible world shrinks as the zoom grows: zoom 2 shows 640 by 360 world pixels. The 0.01
    // floor avoids a division by zero.
    const Vector2 zoom = camera ? camera->get_zoom() : Vector2{1, 1};
    return Vector2{1280.0f / std::max(zoom.x, 0.01f), 720.0f / std::max(zoom.y, 0.01f)};
  };
  fps = [] { return 0.0; };
  phone = on_phone;
}

// One attempt only, whether or not it succeeds; _process stays idle while the data is not loaded.
// The light cap starts at the full limit and refresh_lights adjusts it from there.
void DayNight::_load() {
  if (_tried_load) return;
  _tried_load = true;
  _d = daynight::load(data_path);
  _cap = _d.max_lights;
}

void DayNight::_enter_tree() {
  // The sounds and the vignette ask whether it is night typed.
  engine::services::install<NightSource>(this);
  engine::services::install<DayNightView>(this);
  // What is drawn over the world reads the tint typed.
  engine::services::install<WorldTintView>(this);
  _load();
  // A tint already in the tree is adopted and from then on gets its colour from _process; a new
  // one is added only when there is none.
  if (!_mod && get_tree()) {
    engine::CanvasTint* t = first_tint(*get_tree()->get_root());
    _mod = t ? t : add_child<engine::CanvasTint>("DayNightModulate");
  }
}

std::optional<engine::Color> DayNight::world_tint() const {
  if (!_mod) return std::nullopt;
  return _mod->get_color();
}

void DayNight::attach_loader(WorldLoader* loader) {
  if (!loader) {
    _detach();
    return;
  }
  // The view is held in a local until attach() returns, because attach() begins with _detach(),
  // which resets _world_view. Stored earlier, the adapter would be destroyed while being bound.
  auto view = world_environment(*loader);
  attach(*view);
  _world_view = std::move(view);
}

// Forgets the loader and the definitions but leaves _active alone: the next refresh_lights frees
// the lights whose keys are no longer picked.
void DayNight::_detach() {
  // The factories bind the loader before the node enters the tree: the
  // marker lights need the layouts now.
  _load();
  _loader = nullptr;
  _loader_node.reset();
  _world_view.reset();
  _defs.clear();
}

void DayNight::attach(EnvironmentLoader& loader) {
  _detach();
  _loader = &loader;
  _loader_node = loader.loader_node();
  loader.biome_changed_signal().connect(this, [this](const int& b) { _biome = b; });
  // The signal only brings later changes, so the present biome is read once by hand.
  _biome = loader.current_biome_id();
  InteriorSource& interiors = loader.interiors();
  interiors.interior_entered.connect(this, [this](const std::string& interior, const std::string& floor, const std::string&) {
    EnvironmentLoader* env = _env();
    if (!env) return;
    // The floor's own data is preferred, but only if it is marked as a dungeon; otherwise the
    // interior as a whole is used. An empty floor name asks for the interior directly.
    engine::Dict data = env->interiors().get_interior_data(floor.empty() ? interior : floor);
    if (!engine::get_bool(data, "dungeon", false)) data = env->interiors().get_interior_data(interior);
    set_floor(data);
  });
  interiors.interior_exited.connect(this, [this](const std::string&) { set_floor(engine::Dict::object()); });
  _markers_done = false;
  _add_marker_lights();
}

// The loader may read its markers after it is bound: until it has some,
// each refresh tries again.
void DayNight::_add_marker_lights() {
  EnvironmentLoader* env = _env();
  if (_markers_done || !env) return;
  std::vector<std::pair<std::string, Vector2>> markers;
  // The marker named "Capital" is given the kind "capital" whatever its own kind, so that it gets
  // the capital's layout.
  for (const auto& m : env->marker_list()) markers.emplace_back(m.name == "Capital" ? "capital" : m.kind, m.pos);
  // Adds the capital from its position when no marker stood for it. A position of (0, 0) counts as
  // no capital.
  if (env->get_capital_px() != Vector2{} && std::none_of(markers.begin(), markers.end(),
                                                         [](const auto& m) { return m.first == "capital"; }))
    markers.emplace_back("capital", env->get_capital_px());
  if (markers.empty()) return;
  _markers_done = true;
  _defs.add_layouts(_d, markers);
}

// Replaces the cave lights with those of the given floor; the dungeon state is simply whether that
// floor has torches. Leaving an interior calls this with an empty object.
void DayNight::set_floor(const engine::Dict& floor) {
  const auto points = daynight::cave_torches(floor, _d.torch_side_px, [](int x, int y) {
    return interior::cell_center(interior::Cell{x, y});
  });
  _dungeon = !points.empty();
  // The old cave lights go now instead of at the next refresh: refresh_lights skips keys that are
  // already active, so a key reused by the new floor would keep the light at its old place.
  for (auto it = _active.begin(); it != _active.end();)
    if (it->first.rfind("cave:", 0) == 0) {
      if (it->second.node) it->second.node->queue_free();
      it = _active.erase(it);
    } else {
      ++it;
    }
  _defs.set_cave(_d.cave_torch, points);
  // Makes the next _process with a camera refresh at once, so the new floor does not wait out the
  // sample interval.
  _sample_left = 0;
}

// Builds one light under parent, at pos relative to it. With prop set, logs and flame are left out
// and only the light and its halos are made. Light and halos start dark, and _update_lights brings
// them up in the same frame's pass. The textures are made on first use and shared by all lights.
DayNight::Active DayNight::_make_light(engine::Node* parent, Vector2 pos, const daynight::LightType& t, bool prop,
                                      const std::vector<float>& halos) {
  if (!_texture) _texture = make_light_texture();
  Active a;
  auto* holder = parent->add_child<engine::Node2D>("Light");
  holder->set_position(pos);
  holder->set_z_index(2);
  a.node = holder;
  if (!prop && t.logs) {
    if (!_logs) _logs = make_logs_texture();
    auto* logs = holder->add_child<engine::Sprite2D>("Logs");
    logs->set_texture(_logs);
    logs->set_scale({2, 2});
    logs->set_position({0, 2});
    logs->set_texture_filter(engine::TextureFilter::Nearest);
  }
  if (!prop && t.flame == daynight::TORCH_FLAME) {
    if (!_flame) _flame = make_flame_texture();
    auto* flame = holder->add_child<engine::Sprite2D>("Flame");
    flame->set_texture(_flame);
    flame->set_hframes(daynight::FLAME_FRAMES);
    flame->set_centered(false);
    // Its foot 4 px below the node, the tongue rising above it.
    flame->set_offset({-daynight::FLAME_W / 2.0f, -static_cast<float>(daynight::FLAME_H)});
    flame->set_position({0, 4});
    flame->set_scale({2 * t.flame_scale, 2 * t.flame_scale});
    flame->set_z_index(1);
    flame->set_texture_filter(engine::TextureFilter::Nearest);
    a.flame = flame;
    a.frames = daynight::FLAME_FRAMES;
    a.fps = daynight::FLAME_FPS;
  }
  auto* light = holder->add_child<engine::Light2D>("PointLight");
  light->set_texture(_texture);
  // The scale stretches the texture to the light's diameter: were LIGHT_PX 64, a radius of 96
  // would give 3, that is 192 pixels across.
  light->set_texture_scale(t.radius * 2 / daynight::LIGHT_PX);
  light->set_color(t.color);
  light->set_energy(0);
  light->set_texture_filter(engine::TextureFilter::Nearest);
  a.light = light;
  for (size_t i = 0; i < halos.size(); ++i) {
    const float x = halos[i];
    auto* halo = holder->add_child<engine::Sprite2D>(i == 0 ? std::string("Halo") : "Halo" + std::to_string(i + 1));
    halo->set_texture(_texture);
    halo->set_position({x, 0});
    const float k = t.halo_px * 2 / daynight::LIGHT_PX;
    halo->set_scale({k, k});
    // Additive and lit like the rest: an unshaded item here keeps the
    // night's tint without the light, so flames and halos would go dark
    // exactly when they should glow.
    halo->set_blend_mode(engine::BlendMode::Add);
    halo->set_texture_filter(engine::TextureFilter::Nearest);
    halo->set_modulate(engine::Color(t.color.r, t.color.g, t.color.b, 0));
    halo->set_visible(false);
    a.halos.emplace_back(halo);
  }
  a.energy = t.energy;
  a.flicker = t.flicker;
  // A random phase keeps neighbouring flames from moving in step.
  a.phase = _rng.randf_range(0, 10);
  return a;
}

// Brings _active in line with the definitions worth lighting near the camera. Lights that stay are
// not rebuilt, so their phase and flicker carry on.
void DayNight::refresh_lights() {
  const Vector2 cam = camera ? camera->get_global_position() : Vector2{};
  const bool on_phone = phone && phone();
  const int cap = daynight::base_cap(_d, on_phone);
  // The running cap is first cut to the device's limit, so a switch to the phone layout takes
  // effect at once: a cap of 20 against a limit of 12 enters next_cap as 12.
  _cap = daynight::next_cap(std::min(_cap, cap), cap, fps(), _d);
  const auto kept = daynight::pick_lights(_defs.positions(_d, on_phone), cam,
                                          view_size() * static_cast<float>(_d.activate_margin), _cap);
  std::map<std::string, bool> keep;
  // The picks are indices into _defs.all(), so positions() must keep the same order and length as
  // that list.
  for (int i : kept) {
    const daynight::LightDef& def = _defs.all()[static_cast<size_t>(i)];
    keep[def.key] = true;
    if (_active.count(def.key)) continue;
    _active[def.key] = _make_light(this, def.pos, _d.light(def.type), def.prop, def.halos);
  }
  for (auto it = _active.begin(); it != _active.end();) {
    // Lights keyed "g:" have no definition to be picked by, so they stay for as long as their node
    // lives.
    if (keep.count(it->first) || (it->first.rfind("g:", 0) == 0 && it->second.node)) {
      ++it;
      continue;
    }
    if (it->second.node) it->second.node->queue_free();
    it = _active.erase(it);
  }
}

// Restarts the animation from a given seed. As time returns to 0, next_change must be cleared too:
// a light due to change at 300 would otherwise hold its level for 300 seconds.
void DayNight::reseed(uint64_t seed) {
  _rng.seed(seed);
  _time = 0;
  for (auto& [key, a] : _active) {
    a.phase = _rng.randf_range(0, 10);
    a.next_change = 0;
  }
}

// Handles each node of the group "light_source" once. Props listed in the data, with a textured
// sprite as first child, become definitions and compete under the light cap. The others get a
// light as their own child, outside the cap.
void DayNight::_register_props() {
  if (!get_tree()) return;
  for (engine::Node* n : get_tree()->get_nodes_in_group("light_source")) {
    auto* prop = dynamic_cast<engine::Node2D*>(n);
    if (!prop || _props_seen.count(prop)) continue;
    // Keyed by address but held by a reference that goes null with the node. The sweep at the end
    // drops such entries, so a new prop at a reused address is not taken for one already seen.
    _props_seen[prop] = engine::Ref<engine::Node>(prop);
    const engine::Dict id = prop->get_meta("prop_id");
    auto* sprite = prop->get_child_count() > 0 ? dynamic_cast<engine::Sprite2D*>(prop->get_child(0)) : nullptr;
    auto def = _d.props.find(id.is_string() ? id.get<std::string>() : std::string());
    if (def != _d.props.end() && sprite && sprite->get_texture()) {
      const float w = static_cast<float>(sprite->get_texture()->width());
      _defs.add_prop(def->second.type, daynight::prop_light(def->second, prop->get_global_position(), sprite->get_offset(),
                                                            sprite->get_scale(), sprite->is_flipped_h(), w));
      continue;
    }
    const engine::Dict type = prop->get_meta("light_type");
    const daynight::LightType t = _d.light(type.is_string() ? type.get<std::string>() : "torch");
    // Parented to the prop at its origin, so the light moves and dies with it. The address makes
    // the key unique among living props.
    _active["g:" + std::to_string(reinterpret_cast<uintptr_t>(prop))] = _make_light(prop, {}, t, false, {0});
  }
  for (auto it = _props_seen.begin(); it != _props_seen.end();) it = it->second ? std::next(it) : _props_seen.erase(it);
}

void DayNight::_update_lights(float v) {
  // Flicker, halos and flames are animation: drawn at its pace.
  engine::AnimationStep step;
  engine::Rng& rng = _rng;
  for (auto it = _active.begin(); it != _active.end();) {
    Active& a = it->second;
    // A light can vanish with its parent, as when a prop is removed, so its entry is dropped here
    // before anything touches it.
    if (!a.light) {
      it = _active.erase(it);
      continue;
    }
    // Flicker moves in steps: a level of 0, 0.5 or 1 is held for 0.06 to 0.12 seconds and then
    // drawn again, separately for each light.
    if (_time >= a.next_change) {
      a.next_change = _time + rng.randf_range(0.06, 0.12);
      a.level = static_cast<float>(rng.randi_bounded(3)) * 0.5f;
    }
    a.light->set_energy(daynight::light_energy(a.energy, v, a.flicker, a.level));
    const bool shown = v > 0.01f;
    a.light->set_visible(shown);
    const float alpha = daynight::halo_alpha(v, a.flicker, a.level);
    for (auto& h : a.halos) {
      if (!h) continue;
      h->set_visible(shown);
      if (shown) {
        // Only the alpha changes, which keeps the colour the halo got from its light type.
        engine::Color c = h->get_modulate();
        c.a = alpha;
        h->set_modulate(c);
      }
    }
    if (a.flame && a.frames > 1) {
      const int f = daynight::flame_frame(_time, a.phase, a.frames, a.fps);
      if (f != a.flame->get_frame()) a.flame->set_frame(f);
    }
    ++it;
  }
  // The hero may appear long after this node, so the light is made on the first frame that has
  // one. As the hero's child it follows without further work.
  if (!_hero_light && _env())
    if (engine::Node* player = _env()->get_player()) {
      const daynight::LightType t = _d.light("player");
      auto* l = player->add_child<engine::Light2D>("NightLight");
      if (!_texture) _texture = make_light_texture();
      l->set_texture(_texture);
      l->set_texture_scale(t.radius * 2 / daynight::LIGHT_PX);
      l->set_color(t.color);
      l->set_energy(0);
      _hero_light = l;
    }
  if (_hero_light) {
    const float e = daynight::hero_light_energy(_d.light("player"), v, _time);
    _hero_light->set_energy(e);
    _hero_light->set_visible(e > 0.01f);
  }
}

void DayNight::_process(double delta) {
  if (!_d.loaded) return;
  _time += delta;
  _hour = daynight::game_hour(_d, override_hour, engine::clock().unix_time());
  const daynight::Target t = daynight::target(_d, conditions(), _hour);
  _night = t.night;
  if (_mod) {
    // With the cycle off the tint snaps to white without blending; a cave still gets its own tint.
    if (!t.on && !t.cave) {
      _mod->set_color(Color(1, 1, 1));
    } else {
      // The blend covers a share of the remaining distance: at speed 2, a frame of 0.016 seconds
      // moves 3.2 percent of the way. The limit of 1 keeps a long frame from overshooting the
      // target.
      const float k = std::min(1.0f, static_cast<float>(delta * _d.blend_speed));
      _mod->set_color(_mod->get_color().lerp(t.tint, k));
    }
  }
  // Whole hours are compared, so 17.2 to 17.9 is silent and 18.0 emits 18.
  const int whole = static_cast<int>(std::floor(_hour));
  if (whole != _last_hour) {
    _last_hour = whole;
    hour_changed.emit(whole);
  }
  if (is_night() != _was_night) {
    _was_night = is_night();
    night_changed.emit(_was_night);
  }
  _sample_left -= delta;
  // Without a camera the countdown keeps falling, so the first frame that has one samples at once.
  if (_sample_left <= 0 && camera) {
    _sample_left = _d.sample_interval;
    _add_marker_lights();
    refresh_lights();
    // Runs after the pick, so props that become definitions light up at the next sample.
    _register_props();
  }
  _update_lights(t.light_level);
}

}  // namespace client
