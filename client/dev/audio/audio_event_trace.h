#pragma once
// A headless trace of the game's sounds: scripted game events go through
// the real signal paths (network client, HUD hub, combat-feedback hub, the
// audio hooks and the manager's own calls) against a stub world, each case
// is judged by what played on which bus, then bursts of sound events are
// timed. Prints one line a case and ends with the number of failed cases
// (held to 255).
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "client/audio/sound_world.h"
#include "client/faces/world_ground.h"
#include "client/world/environment/environment_sources.h"
#include "engine/core/dict_value.h"
#include "engine/core/node.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/services.h"
#include "engine/core/signal.h"
#include "engine/render/node_2d.h"

namespace engine {
class Camera2D;
}
namespace client {
class AudioManager;
class AudioHooks;
class NetworkClient;
class HUDManager;
class SkillFeedback;
}  // namespace client
namespace client::debug {
class DevTools;
}

namespace client::dev {

inline constexpr const char* AUDIO_TRACE_TOOL = "audio_trace";
inline constexpr const char* AUDIO_TRACE_SCRIPT = "scripts/audio/tools/audio_event_trace";

// ---- the stub world: only what the audio side reads of it

class TraceLoader final : public engine::Node, public WorldGround {
 public:
  static constexpr int CELL_PX = 256, WORLD_CELLS = 4;
  struct Marker {
    std::string kind, name;
    engine::Vector2 pos;
  };
  TraceLoader();
  engine::Signal<int> biome_changed;
  int current_biome = 0;
  std::array<uint8_t, WORLD_CELLS * WORLD_CELLS> terrain{};
  std::vector<Marker> markers;
  int get_biome_at(engine::Vector2) const { return 2; }
  int terrain_at(engine::Vector2 pos) const;
  engine::Node* ground_node() override { return this; }
  void _enter_tree() override { engine::services::install<WorldGround>(this); }
};

// The loader as the manager binds a world.
std::shared_ptr<audio::SoundWorld> trace_sound_world(TraceLoader* loader);

class TraceDayNight final : public engine::Node, public NightSource {
 public:
  TraceDayNight() : engine::Node("DayNight") {}
  engine::Signal<bool> night_changed;
  bool is_night = false;
  engine::Signal<bool>& night_changed_signal() override { return night_changed; }
  bool night_now() const override { return is_night; }
  // Served as the real one serves itself.
  void _enter_tree() override { engine::services::install<NightSource>(this); }
};

class TraceWeather final : public engine::Node, public WeatherSource {
 public:
  TraceWeather() : engine::Node("Weather") {}
  engine::Signal<std::string> biome_changed;
  std::string current_biome = "spring";
  engine::Signal<std::string>& biome_changed_signal() override { return biome_changed; }
  std::string weather_biome() const override { return current_biome; }
  void _enter_tree() override { engine::services::install<WeatherSource>(this); }
};

class TraceBoss final : public engine::Node2D {
 public:
  TraceBoss() : engine::Node2D("Boss") {}
  std::string rank = "boss", state = "aggro";
};

class TraceMonsters final : public engine::Node {
 public:
  TraceMonsters() : engine::Node("MonsterManager") {}
  std::vector<engine::Ref<TraceBoss>> list;
  std::vector<TraceBoss*> get_all() const;
};

// What a case's stimulus and extra check reach. Any of the services may be
// missing; its cases then fail and the others still run.
struct TraceStage {
  AudioManager* audio = nullptr;
  AudioHooks* hooks = nullptr;
  NetworkClient* net = nullptr;
  HUDManager* hud = nullptr;
  SkillFeedback* feedback = nullptr;
  engine::Node2D* hero = nullptr;
  engine::Camera2D* camera = nullptr;
  TraceLoader* loader = nullptr;
  TraceDayNight* day_night = nullptr;
  TraceWeather* weather = nullptr;
  TraceBoss* boss = nullptr;
  std::vector<engine::Dict> log;  // the manager's reports since the case began
};

struct TraceCase {
  std::string id, description;
  std::function<void(TraceStage&)> stimulus;
  std::string bus;                              // "SFX", "UI" or "" for any
  std::function<bool(TraceStage&)> check;       // may be empty
};

// The cases in the order they run (audio_trace_cases.cpp).
const std::vector<TraceCase>& trace_cases();
// A position as the audio events carry it, and the hero's on the stage.
engine::Dict trace_point(engine::Vector2 p);
engine::Vector2 trace_hero_pos(const TraceStage& s);

// Whether some voice plays that very stream on that very bus.
using VoicePlaying = std::function<bool(const std::string& stream, const std::string& bus)>;
// The case's error ("" when it passed) from its log, its expected bus, the
// voices and its extra check (true when there is none).
std::string verify_trace_case(const std::vector<engine::Dict>& log, const std::string& bus,
                              const VoicePlaying& playing, bool check_passed);
// The printed line of a case.
std::string trace_case_line(const std::string& id, const std::string& description, const std::vector<engine::Dict>& log,
                            const std::string& error);
// True when some "ok" record of the log plays a stream whose path holds `part`.
bool trace_played(const std::vector<engine::Dict>& log, const std::string& part);

class AudioEventTrace : public engine::Node {
 public:
  static constexpr int SETUP_FRAME = 3, FIRST_CASE_FRAME = 5;
  static constexpr int64_t CASE_GAP_MS = 450;
  static constexpr int VERIFY_AFTER = 2;
  static constexpr int COLD_STEP = 60, WARM_STEP = 90, END_STEP = 150, BURST = 30;
  static constexpr const char* HERO_NAME = "TraceHero";
  struct Options {
    std::function<void(int code)> finish;
  };
  explicit AudioEventTrace(Options options);
  std::string_view get_class() const override { return "AudioEventTrace"; }

  void _enter_tree() override;
  void _process(double delta) override;
  int failures() const { return _failures; }
  const TraceStage& stage() const { return _stage; }

 private:
  bool _setup();
  void _case_step();
  void _verify(const TraceCase& c);
  void _cpu_step();
  int64_t _burst();
  int _playing_voices() const;
  bool _voice_plays(const std::string& stream, const std::string& bus) const;
  void _end(int code);

  Options _o;
  TraceStage _stage;
  engine::Ref<AudioManager> _manager;
  engine::Connection _traced;
  engine::Rng _rng{0};
  int _frame = 0;
  size_t _next = 0;
  int64_t _next_at_ms = 0;
  int _verify_frame = -1;
  int _cpu = 0;
  std::vector<double> _samples;
  int64_t _cold_us = 0;
  int _failures = 0;
  bool _done = false;
};

void register_audio_trace(debug::DevTools& tools);

}  // namespace client::dev
