#pragma once
// The effect performance bench: what one skill cast costs (frame times,
// nodes, particles, materials, sprites, draw calls), cold and warm, and
// idle windows; the real combat-feedback hub does the work on imitated
// casts. "PERF " lines as it goes, one report, "PERF_DONE", then the end.
// Two checks instead of a run: the passive mark of a learned passive
// (`passivetest`) and, with scenario shots, the green-pixel hunt (`dbg`).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "client/debug/dev_switches.h"
#include "client/dev/bench/bench_screen.h"
#include "client/dev/bench/bench_stage.h"
#include "client/dev/bench/bench_summary.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/render/node_2d.h"

namespace client {
class MonsterManager;
class RemotePlayerManager;
class Player;
class SkillFeedback;
}  // namespace client

namespace client::dev {

class GreenHunt;

inline constexpr const char* VFX_PERF_SCENE = "scripts/vfx/bench/vfx_perf_bench";

namespace vfxperf {
inline constexpr const char* HERO_NAME = bench::HERO_NAME;
inline constexpr double WIN_S = 1.1, AFTER_PASS_S = 0.15, START_S = 1.0, LIST_S = 0.3;
inline constexpr int IDLE_N = 60;
inline constexpr double SPIKE_MS = 6.0;
inline constexpr double PARTS_AFTER_S = 1.0, LEAK_HOLD_S = 60;
inline constexpr int LEAK_DOT = 9;

// The active skills of `order` (a record's "type", "active" by default, and
// a "category" other than "passive"), or exactly `ids` when given.
std::vector<std::string> skill_list(const std::vector<std::string>& order, const engine::Dict& records,
                                    const std::optional<std::string>& ids);
// What the hub hears as the skill list (the list itself, as the network
// client hands it on): every record with "requiredClass" its class and
// "target" area, self or enemymonster by its targetMode.
engine::Dict skill_list_event(const std::vector<std::string>& order, const engine::Dict& records);
// The imitated skill-used record of `skill` by `caster` on `target`.
engine::Dict cast_dict(const std::string& skill, const std::string& caster, const std::string& target,
                       const engine::Dict* record);
// Adds what one node that entered the tree is to the counters.
void count_node(const engine::Node& node, bench::CreationCounts& counts);
// "max_ms1", "avg_ms2", …: the keys a template row copies per pass.
std::vector<std::string> row_keys();
// What the hub's sound event of a hit carries for a skill.
engine::Dict hit_sound_info(const std::string& skill, const engine::Dict* record);
// The poison tick the leak count sends after each cast.
engine::Dict leak_dot(const std::string& target, const std::string& caster);

// The crowd scenarios in run order, by their key word.
struct Scenario {
  std::string name, word;
};
const std::vector<Scenario>& scenarios();
// The scenarios `only` keeps (all without it): those whose key word it holds.
std::vector<Scenario> chosen_scenarios(const std::optional<std::string>& only);
// The casting skills: `heavy`'s list, else every 7th of `skills` from the first.
std::vector<std::string> heavy_skills(const std::vector<std::string>& skills, const std::optional<std::string>& heavy);
// The picture of a scenario in the shots folder.
std::string scenario_shot(const std::string& scenario, const std::string& tag);

// The passive check: the one-passive skill list, not yet and then learned.
engine::Dict passive_list(const std::string& element, bool learned);
// "PASSIVE_MARK nodes=3 part=14": the mark's children + 1 and the particle
// amount of its second child; -1 for what is missing.
std::string passive_nodes_line(const engine::Node* mark);
// "PASSIVE_MARK_visible_after=false": its first child's visibility, -1
// when there is none.
std::string passive_visible_line(const engine::Node* mark);
inline constexpr double PASSIVE_LEARN_S = 0.2, PASSIVE_SHOT_S = 0.12, PASSIVE_AFTER_S = 0.8;
inline constexpr int PASSIVE_SHOTS = 4;

inline constexpr double SCEN_SECS = 6, SCEN_LEAD_S = 0.8, SETTLE_A_S = 0.2, SETTLE_B_S = 0.6, NIGHT_LEAD_S = 1.0;
inline constexpr double NIGHT_HOUR = 22.0;
inline constexpr int CROWD = 20, FX_CASTERS = 6, FX_LIVE = 60, CAMPS = 28;
}  // namespace vfxperf

class VfxPerfBench : public engine::Node2D {
 public:
  explicit VfxPerfBench(debug::DevSwitches switches = debug::DevSwitches::from_command_line());
  ~VfxPerfBench() override;
  std::string_view get_class() const override { return "VfxPerfBench"; }
  std::function<void(int code)> finish;

  void _enter_tree() override;
  void _exit_tree() override;
  void _process(double delta) override;

  const engine::Dict& results() const { return _results; }
  const std::vector<std::string>& skills() const { return _skills; }

  // One measurement: sampling and counting on, then the summary.
  void begin();
  engine::Dict end(std::string_view name, const engine::Dict& extra = engine::Dict::object());
  // Frees what the measurement created outside the hub.
  void free_created();
  const bench::CreationCounts& counts() const { return _counts; }
  // What the bench reads of the drawn screen (the app's by default, none
  // headless); set before the bench enters the tree.
  void set_screen(std::unique_ptr<bench::BenchScreen> screen) {
    _screen = std::move(screen);
    _screen_set = true;
  }

 private:
  void _run();
  void _mode();
  void _passive_test();
  void _passive_shot(int i, std::string dir);
  void _save_shot(const std::string& path, std::function<void()> then);
  void _tmpl(size_t i, int pass, engine::Dict row);
  void _idle(int i, int n);
  void _parts(size_t i, int pass, engine::Dict row);
  void _leak();
  void _leak_step(size_t i);
  void _leak_end();
  void _scen(size_t i);
  void _scenario(const std::string& name, const std::function<void()>& start, std::function<void()> done);
  void _settle(std::function<void()> done);
  void _every(double seconds, std::function<void()> fn);
  void _burst();
  void _mmo_start();
  void _mmo_stop();
  void _night(std::function<void()> done);
  std::string _next_heavy();
  int _live_fx() const;
  void _report();
  void _keep(engine::Dict result);
  void _on_node(engine::Node* n);

  debug::DevSwitches _switches;
  bool _built = false;
  double _win = vfxperf::WIN_S;
  bool _trace = false;
  Player* _hero = nullptr;
  MonsterManager* _monsters = nullptr;
  RemotePlayerManager* _players = nullptr;
  std::vector<std::string> _skills;
  engine::Connection _node_hook;
  // a measurement
  bool _sampling = false, _counting = false;
  std::vector<double> _frames;
  int64_t _draw_max = 0;
  double _since_ms = 0;
  bench::CreationCounts _counts;
  std::vector<engine::Ref<engine::Node>> _kept;
  std::unordered_set<const engine::Node*> _kept_set;
  engine::Dict _results = engine::Dict::array();
  // the leak count
  struct Watched {
    engine::Ref<engine::Node> node;
    std::string name;
    int children = 0;
  };
  std::vector<Watched> _watched;
  int64_t _nodes_base = 0, _nodes_peak = 0, _orphans_base = 0;
  // the crowd scenarios
  std::vector<vfxperf::Scenario> _scens;
  std::vector<std::string> _heavy;
  size_t _heavy_next = 1;  // the shared counter starts at the second skill
  struct Ticker {
    double every, left;
    std::function<void()> fn;
  };
  std::vector<Ticker> _tickers;
  double _secs = vfxperf::SCEN_SECS;
  std::string _suffix;
  engine::Ref<engine::Node> _stub;
  // the screen, the shots and the hunt
  std::unique_ptr<bench::BenchScreen> _screen;
  bool _screen_set = false;
  std::shared_ptr<GreenHunt> _hunt;
};

}  // namespace client::dev
