#pragma once
// The audio manager as the rest of the client reaches it: the settings
// store's buses, the widgets' interface sounds, the places' events, the
// hero's steps and swings, and the world loader it follows.
#include <memory>
#include <string>

#include "client/audio/sound_world.h"
#include "client/player/player_neighbours.h"
#include "client/vfx/audio_sink.h"
#include "client/world/ground/place_host.h"
#include "client/world/places/sound_context.h"
#include "engine/core/node.h"

namespace engine {
class App;
class SceneTree;
}  // namespace engine

namespace client {

class AudioManager;
class WorldLoader;

// The places' events and prompts, their context (a house's door sounds on
// the way in and out), the hero's sounds and the effects' sounds and aura
// loops, on the manager.
class AppAudioEvents final : public engine::Node,
                             public AudioEvents,
                             public PlayerSounds,
                             public AudioSink,
                             public SoundContext {
 public:
  explicit AppAudioEvents(AudioManager* manager);
  void event(const std::string& name, const engine::Dict& data) override;
  void ui(const std::string& name, float volume_offset = 0) override;
  void step(engine::Vector2 at) override;
  void swing(const std::string& kind, engine::Vector2 at) override;
  void set_context(const std::string& context) override;
  void aura_loop_start(engine::Node* host, const std::string& style) override;
  void aura_loop_stop(engine::Node* host) override;
  void _stream(const std::string& base) override;
  void _pick(const std::string& base) override;

 private:
  engine::Ref<AudioManager> _manager;
};

// The world loader as the footsteps and the soundscape ask it.
std::shared_ptr<audio::SoundWorld> sound_world_of(WorldLoader* loader);
// The first world loader below `scene` (the manager's finder).
std::shared_ptr<audio::SoundWorld> find_sound_world(engine::Node& scene);

// Makes the manager under the root and installs it for its neighbours.
AudioManager* serve_audio(engine::SceneTree& tree);
// Its child "Hooks", once the services it listens to exist.
void add_audio_hooks();
// The window's focus mutes the manager while away.
void connect_app_audio(engine::App& app);

}  // namespace client
