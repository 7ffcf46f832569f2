/*
 * Builds the audio manager and puts it behind the interfaces other client code calls.
 * serve_audio() comes first: it adds the manager and one AppAudioEvents node to the tree and
 * registers both as services; add_audio_hooks() does nothing until that has happened. Calls on the
 * node pass straight to the manager and are dropped once its reference is empty. In the other
 * direction, the manager gets a finder that searches a scene for a world loader and wraps it as a
 * SoundWorld.
 */
#include "client/app/app_audio.h"

#include "client/audio/audio_manager.h"
#include "client/ui_kit/ui_sounds.h"
#include "client/util/audio_buses.h"
#include "client/world/audio_hooks.h"
#include "client/world/ground/world_grid.h"
#include "client/world/ground/world_loader.h"
#include "engine/app/app.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"

namespace client {

AppAudioEvents::AppAudioEvents(AudioManager* manager) : Node("AppAudioEvents"), _manager(manager) {}

void AppAudioEvents::event(const std::string& name, const engine::Dict& data) {
  if (AudioManager* m = _manager.get()) m->event(name, data);
}
void AppAudioEvents::ui(const std::string& name, float volume_offset) {
  if (AudioManager* m = _manager.get()) m->ui(name, volume_offset);
}
void AppAudioEvents::step(engine::Vector2 at) {
  if (AudioManager* m = _manager.get()) m->step(at);
}
void AppAudioEvents::aura_loop_start(engine::Node* host, const std::string& style) {
  // The manager takes the style before the host, the reverse of this interface's order.
  if (AudioManager* m = _manager.get()) m->aura_loop_start(style, host);
}
void AppAudioEvents::aura_loop_stop(engine::Node* host) {
  if (AudioManager* m = _manager.get()) m->aura_loop_stop(host);
}
// The warm-up's loads: the file a name plays, read once into the cache.
void AppAudioEvents::_stream(const std::string& base) {
  // An empty pick stops here, so the manager is never asked to load a file with no name.
  if (AudioManager* m = _manager.get())
    if (const std::string file = m->_pick(base); !file.empty()) m->_stream(file);
}
void AppAudioEvents::_pick(const std::string& base) {
  if (AudioManager* m = _manager.get()) m->_pick(base);
}
void AppAudioEvents::swing(const std::string& kind, engine::Vector2 at) {
  if (AudioManager* m = _manager.get()) m->swing(kind, at);
}
void AppAudioEvents::set_context(const std::string& context) {
  if (AudioManager* m = _manager.get()) m->set_context(context);
}

namespace {

// Holds the loader by reference without owning it, so a caller may keep this object after the
// loader is gone: biomes then read -1, terrain 0 and the signal null, and alive() turns false.
class LoaderSoundWorld final : public audio::SoundWorld {
 public:
  explicit LoaderSoundWorld(WorldLoader* loader) : _loader(loader) {}
  int biome_at(engine::Vector2 pos) const override { return _loader ? _loader->get_biome_at(pos) : -1; }
  int terrain_at(engine::Vector2 pos) const override {
    if (!_loader) return 0;
    const world::WorldMasks& m = _loader->masks();
    // Flooring matters left of and above the origin: x = -1 lands in cell -1, which the check
    // below turns away, where truncation would give cell 0.
    const int gx = world::floor_div(pos.x, world::CELL_PX), gy = world::floor_div(pos.y, world::CELL_PX);
    if (!m.ready() || gx < 0 || gy < 0 || gx >= world::WORLD_CELLS || gy >= world::WORLD_CELLS) return 0;
    return m.terrain_at(gx, gy);
  }
  int current_biome() const override { return _loader ? _loader->current_biome : -1; }
  engine::Signal<int>* biome_changed() override { return _loader ? &_loader->biome_changed : nullptr; }
  bool alive() const override { return static_cast<bool>(_loader); }

 private:
  engine::Ref<WorldLoader> _loader;
};

// Depth first, the node itself before its children, so a loader passed in directly is found too.
WorldLoader* first_loader(engine::Node& n) {
  if (auto* l = dynamic_cast<WorldLoader*>(&n)) return l;
  for (int i = 0; i < n.get_child_count(); ++i)
    if (auto* l = first_loader(*n.get_child(i))) return l;
  return nullptr;
}

}  // namespace

std::shared_ptr<audio::SoundWorld> sound_world_of(WorldLoader* loader) {
  return loader ? std::make_shared<LoaderSoundWorld>(loader) : nullptr;
}

std::shared_ptr<audio::SoundWorld> find_sound_world(engine::Node& scene) { return sound_world_of(first_loader(scene)); }

AudioManager* serve_audio(engine::SceneTree& tree) {
  namespace services = engine::services;
  // A repeated call returns the manager already installed and makes no second events node.
  if (services::has<AudioManager>()) return services::get<AudioManager>();
  auto* manager = services::add(tree, std::make_unique<AudioManager>());
  manager->set_world_finder(&find_sound_world);
  services::install<AudioBuses>(manager);
  // The callback is stored outside the tree, so it holds a reference, not a bare pointer, and
  // stays silent once the manager is gone.
  UiSounds::player() = [m = engine::Ref<AudioManager>(manager)](std::string_view name, double db) {
    if (AudioManager* a = m.get()) a->ui(name, static_cast<float>(db));
  };
  auto* events = services::add(tree, std::make_unique<AppAudioEvents>(manager));
  // The same node answers for all four interfaces.
  services::install<AudioEvents>(events);
  services::install<PlayerSounds>(events);
  services::install<AudioSink>(events);
  services::install<SoundContext>(events);
  return manager;
}

void add_audio_hooks() {
  if (!engine::services::has<AudioManager>()) return;
  AudioManager* manager = engine::services::get<AudioManager>();
  // This check lets the function be called again without adding a second hooks child.
  if (!AudioHooks::of(*manager)) manager->add_child(std::make_unique<AudioHooks>(manager));
}

void connect_app_audio(engine::App& app) {
  app.focus_changed.connect([](const bool& focused) {
    // Looked up at each change, not captured, so the connection is not tied to one manager.
    if (auto* m = engine::services::get<AudioManager>()) m->on_focus_changed(focused);
  });
}

}  // namespace client
