#pragma once
// The frame-rate bench: the client's real player, monsters, weather,
// day-night, impacts and area skills under 25 load scenarios, each built,
// settled, sampled, summarised and torn down; "BENCH " lines as it goes and
// one report at the end, then the program ends. Server events are the
// network client's own, emitted here.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/debug/dev_switches.h"
#include "client/dev/bench/bench_stage.h"
#include "client/dev/bench/bench_summary.h"
#include "engine/core/object.h"
#include "engine/render/node_2d.h"

namespace engine {
class Timer;
}

namespace client {
class MonsterManager;
class Player;
struct Damage;
}  // namespace client

namespace client::dev {

inline constexpr const char* FPS_BENCH_SCENE = "scripts/vfx/bench/fps_bench";

namespace fps {
inline constexpr const char* HERO_NAME = bench::HERO_NAME;
inline constexpr const char* RESIDENT_ID = "m1";
inline constexpr const char* DECOR_SHEET = "assets/vfx/sheets/fx_fire_nova.png";
inline constexpr int DECOR_FRAMES = 6;
inline constexpr int DECOR_CELL = 32;
inline constexpr double SETTLE_S = 1.0, PAUSE_S = 0.4, START_S = 1.0, MONITOR_S = 0.1;
inline constexpr double SPIKE_MS = 20.0;
inline constexpr double DEFAULT_SECS = 4.0;
inline constexpr const char* AREA_SKILLS[6] = {"fire_storm", "blizzard", "thunderstorm",
                                               "firebolt",   "fireball", "poison_cloud"};

// What a scenario adds, in the order it is built.
struct Load {
  int monsters = 0;
  int decor = 0;
  std::string weather;        // "" none
  std::optional<double> hour;  // day-night fixed at that hour
  int camps = 0;
  double impacts_ps = 0;
  double intensity = 1.0;
  double skills_ps = 0;
};
struct Scenario {
  std::string name;
  Load load;
};

// The 25 scenarios in run order.
const std::vector<Scenario>& scenarios();
// Those named in `only` (comma-separated), in list order; all without it.
std::vector<Scenario> chosen(const std::optional<std::string>& only);
using bench::parse_size;

engine::Dict resident_record();
engine::Dict monster_record(int i, double x, double y);
// The damage event of an impact: `crit`, and the type by `type` (0..2).
Damage impact_damage(bool crit, int type);
engine::Dict area_skill_record(int index);
}  // namespace fps

class FpsBench : public engine::Node2D {
 public:
  explicit FpsBench(debug::DevSwitches switches = debug::DevSwitches::from_command_line());
  ~FpsBench() override;
  std::string_view get_class() const override { return "FpsBench"; }
  // How the run ends (the app's quit by default): 0 with the report
  // written, 1 when it could not be.
  std::function<void(int code)> finish;

  void _enter_tree() override;
  void _process(double delta) override;

  const engine::Dict& results() const { return _results; }
  MonsterManager* monsters() const { return _monsters; }
  // What a scenario built; freed at its clean-up.
  size_t load_count() const;

  void build(const fps::Load& load);
  void clean_up();

 private:
  void _run();
  void _scenario(size_t i);
  void _report();
  void _add_load(std::unique_ptr<engine::Node> node);
  void _decor(int n);
  void _weather(const std::string& biome);
  void _day_night(double hour, int camps);
  void _impacts(double per_s, double intensity);
  void _skills(double per_s);

  debug::DevSwitches _switches;
  std::vector<fps::Scenario> _list;
  double _secs = fps::DEFAULT_SECS;
  bool _trace = false;
  bool _built = false;
  Player* _hero = nullptr;
  MonsterManager* _monsters = nullptr;
  std::vector<engine::Ref<engine::Node>> _loads;
  int _next_skill = 0;
  // sampling
  bool _sampling = false;
  std::vector<double> _frames;
  bench::MonitorSamples _monitors;
  double _monitor_clock = 0;
  engine::Dict _results = engine::Dict::array();
};

}  // namespace client::dev
