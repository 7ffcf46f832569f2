#pragma once
// The one audio service: the buses and their effects, two pools of reused
// voices behind one gate (cooldown, distance, file, voices per name,
// stealing), the named game sounds, the aura loops and the soundscape.
// Lives for the whole run and keeps running while the game is paused.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "client/audio/audio_tables.h"
#include "client/audio/sound_files.h"
#include "client/audio/sound_world.h"
#include "client/audio/soundscape_model.h"
#include "client/util/audio_buses.h"
#include "engine/audio/audio_player.h"
#include "engine/core/dict_value.h"
#include "engine/core/node.h"
#include "engine/core/random.h"
#include "engine/core/signal.h"
#include "engine/core/tween.h"

namespace client {

class AudioManager : public engine::Node, public AudioBuses {
 public:
  static constexpr const char* NAME = "AudioManager";
  using Pos = std::optional<engine::Vector2>;
  // The listener (the camera's screen centre); false without a camera.
  using Listener = std::function<bool(engine::Vector2& out)>;
  // Finds the world to bind in the current scene (null: none yet).
  using WorldFinder = std::function<std::shared_ptr<audio::SoundWorld>(engine::Node& scene)>;

  // Null files: the game's data folder.
  explicit AudioManager(std::unique_ptr<audio::SoundFiles> files = nullptr);
  ~AudioManager() override;
  std::string_view get_class() const override { return "AudioManager"; }

  // One report per attempt of play (and per started aura loop).
  engine::Signal<engine::Dict> traced;
  bool trace_print = false;
  // The hero's weapon kind (set from the hero's class by the hooks).
  std::string weapon = "sword";

  void set_listener(Listener l) { _listener = std::move(l); }
  void set_world_finder(WorldFinder f) { _finder = std::move(f); }
  // The sounds' own chances (pitch, variants, offsets, the village's
  // bells), apart from the engine's generator so sound never shifts what
  // the game draws.
  engine::Rng& rng() { return _rng; }

  // ---- the gate
  bool play(std::string_view base, Pos pos = {}, float vol_db = 0, float pitch_var = 0.08f,
            std::string_view bus = "SFX", std::string_view key = "");

  // ---- the game's sounds
  void ui(std::string_view name, float vol_db = 0);
  void event(std::string_view name, const engine::Dict& d = engine::Dict::object());
  void swing(std::string_view w = "", Pos pos = {}, float vol_db = -3);
  void hit(std::string_view w = "", Pos pos = {}, bool is_crit = false, bool blocked = false, bool own = true,
           float vol_db = 0);
  void miss(Pos pos = {}, bool own = true);
  void spell(std::string_view element = "arcane", Pos pos = {}, std::string_view kind = "cast", bool own = true,
             float extra_db = 0);
  void step(Pos pos = {}, int biome = -1, int terrain = -1, std::string_view surface = "", bool running = false,
            std::string_view key = "me", float vol_db = -9);
  void gather(std::string_view craft, std::string_view kind = "hit", Pos pos = {});
  float after_depleted(std::string_view craft) const;
  void craft_level_up(std::string_view craft);
  void aura(std::string_view style, std::string_view phase = "in", Pos pos = {}, bool own = true);
  bool aura_loop_start(std::string_view style, engine::Node* host);
  void aura_loop_stop(engine::Node* host);
  void hurt(Pos pos = {});
  void death(Pos pos = {}, bool monster = false);
  void level_up();
  void potion();
  void duck(float db = audio::DUCK_DB, double hold = 0.6);
  void apply_settings();

  // The file a name plays now (a random variant), "" when none.
  std::string _pick(std::string_view base);
  // The stream of a file below the sound folder (looping form apart).
  std::shared_ptr<const engine::AudioStream> _stream(std::string_view rel, bool loop = false);

  // ---- the soundscape
  void set_biome(int biome) { _scape.set_biome(biome); }
  void set_context(std::string_view context) { _scape.set_context(context); }
  void set_night(bool night) { _scape.set_night(night); }
  void set_weather(std::string_view key) { _scape.set_weather(key); }
  void set_boss(bool boss) { _scape.set_boss(boss); }
  void combat_ping() { _scape.combat_ping(); }
  void bind_world(std::shared_ptr<audio::SoundWorld> world);
  audio::SoundWorld* world() const;
  const audio::SoundscapeModel& soundscape() const { return _scape; }
  // Looks for the world now (the manager does it every second).
  void find_world();

  // ---- AudioBuses
  bool has_bus(std::string_view name) const override;
  void set_bus_volume_db(std::string_view name, double db) override;

  // The application's focus: muting while away when the settings say so.
  void on_focus_changed(bool focused);

  // For tests and the warm-up: the voices.
  int playing_voices() const;
  int pool_size(bool positional) const { return positional ? static_cast<int>(_pos.size()) : static_cast<int>(_flat.size()); }
  int loop_count() const { return static_cast<int>(_loops.size()); }
  engine::AudioPlayer* scape_player(int slot) const { return _scape_players[static_cast<size_t>(slot)]; }
  float duck_db() const;
  // For the developer checks: a sound free of its cool-down, and the level-up
  // that holds back a craft's as long past.
  void forget_cooldown(std::string_view key) { _last_start.erase(std::string(key)); }
  void forget_level_up() { _level_up_at = -100000; }

  void _enter_tree() override;
  void _process(double delta) override;

 private:
  struct Voice {
    engine::AudioPlayer* flat = nullptr;
    engine::AudioPlayer2D* pos = nullptr;
    std::string name;
    int64_t start_ms = -1;
    bool playing() const;
  };
  void _ensure_buses();
  void _report(std::string_view base, std::string_view bus, float vol, const Pos& pos, std::string_view result,
               std::string_view stream = "", float pitch = 1, std::string_view stolen = "");
  void _print_trace(std::string_view base, std::string_view bus, float vol, bool positional, std::string_view result,
                    std::string_view stream, float pitch);
  void _skill_event(const engine::Dict& d, const Pos& pos);
  void _sync_scape();
  static int64_t _now();

  engine::Rng _rng{0};
  std::shared_ptr<audio::SoundFiles> _files;  // shared with the streams that read music from it
  Listener _listener;
  WorldFinder _finder;
  std::vector<Voice> _flat, _pos;
  std::unordered_map<std::string, int64_t> _last_start;  // by cooldown key
  std::string _file_of(std::string_view stem) const;
  std::unordered_map<std::string, int> _variants;         // by name: 0 = unnumbered, -1 = none
  std::map<std::string, std::shared_ptr<const engine::AudioStream>, std::less<>> _streams, _loops_cache;
  std::unordered_map<std::string, long long> _loop_end;  // by file, in frames
  std::unordered_map<std::string, int64_t> _depleted_at;  // by gathering kind
  int64_t _foreign_family_at = -100000;
  int64_t _level_up_at = -100000;
  struct Loop {
    engine::Ref<engine::Node> host;
    engine::Ref<engine::AudioPlayer2D> player;
  };
  std::map<const engine::Node*, Loop> _loops;
  bool _muted_by_focus = false;

  audio::SoundscapeModel _scape;
  std::array<engine::AudioPlayer*, audio::SoundscapeModel::SLOTS> _scape_players{};
  std::array<uint32_t, audio::SoundscapeModel::SLOTS> _scape_starts{};
  uint64_t _scape_revision = 0;
  std::shared_ptr<audio::SoundWorld> _world;
  engine::Connection _world_conn;
  double _find_left = 0;
  std::shared_ptr<engine::AudioEffectAmplify> _duck;
  engine::Ref<engine::Tween> _duck_tween;
};

}  // namespace client
