/*
 * Plays a list of load scenarios on a stage with a hero and one resident monster, and turns the
 * frame times of each into a summary. Entering the tree builds the stage and defers the run; from
 * then on a chain of timed waits carries control: build, settle, sample, summarise, clean up,
 * pause, next index. _process gathers only while _sampling is set, so the waits decide which
 * frames count. Monsters go to the manager and other load nodes through _add_load, which is how
 * clean_up can take both away before the next build.
 */
#include "client/dev/bench/fps_bench.h"

#include <algorithm>
#include <cstdio>

#include "client/combat/impact/impact_fx.h"
#include "client/combat/skill_feedback.h"
#include "client/debug/dev_json.h"
#include "client/dev/stub_loader.h"
#include "client/net/network_client.h"
#include "client/player/player.h"
#include "client/world/actors/monster_manager.h"
#include "client/world/environment/day_night.h"
#include "client/world/environment/weather_system.h"
#include "engine/app/app.h"
#include "engine/core/frame_times.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/core/timer.h"
#include "engine/core/wait.h"
#include "engine/io/user_dir.h"
#include "engine/render/camera_2d.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_2d.h"
#include "engine/render/texture_cache.h"

namespace client::dev {
namespace fps {

const std::vector<Scenario>& scenarios() {
  static const std::vector<Scenario> list = [] {
    std::vector<Scenario> v;
    // One buffer serves every formatted name: push_back copies it into the scenario's string
    // before the next snprintf overwrites it.
    char name[48];
    v.push_back({"baseline", {}});
    for (int n : {50, 150, 300}) {
      std::snprintf(name, sizeof name, "monstros_%d", n);
      v.push_back({name, {.monsters = n}});
    }
    for (int n : {300, 1200}) {
      std::snprintf(name, sizeof name, "deco_%d", n);
      v.push_back({name, {.decor = n}});
    }
    for (const char* b : {"autumn", "winter", "spring", "desert", "sea"}) {
      std::snprintf(name, sizeof name, "clima_%s", b);
      v.push_back({name, {.weather = b}});
    }
    // With 0 camps the hour is still set, so the day-night layer is built without camp markers;
    // the 10 and 28 runs can be read against it.
    for (int n : {0, 10, 28}) {
      std::snprintf(name, sizeof name, "luzes_noite_%d", n);
      v.push_back({name, {.hour = 22.0, .camps = n}});
    }
    v.push_back({"luzes_dia_28", {.hour = 12.0, .camps = 28}});
    // At 0.0 the events still come 16 times a second; only the strength given to ImpactFx differs
    // between these four.
    for (double x : {0.0, 0.6, 1.0, 1.4}) {
      std::snprintf(name, sizeof name, "impacto_16ps_x%.1f", x);
      v.push_back({name, {.impacts_ps = 16, .intensity = x}});
    }
    v.push_back({"impacto_40ps_x1.0", {.impacts_ps = 40, .intensity = 1.0}});
    v.push_back({"skills_aoe_2ps", {.skills_ps = 2}});
    v.push_back({"skills_aoe_6ps", {.skills_ps = 6}});
    v.push_back({"luzes28_monstros150", {.monsters = 150, .hour = 22.0, .camps = 28}});
    v.push_back({"luzes28_deco1200", {.decor = 1200, .hour = 22.0, .camps = 28}});
    v.push_back({"combinado_denso",
                 {.monsters = 150, .decor = 600, .weather = "autumn", .hour = 22.0, .camps = 28, .impacts_ps = 16}});
    return v;
  }();
  return list;
}

// Walks the full list and keeps the matches, so the order and repeats in `only` do not matter:
// "deco_300,baseline" runs baseline first. Names must match exactly, spaces included; unknown ones
// are dropped, and if nothing matches the run goes straight to a report without results.
std::vector<Scenario> chosen(const std::optional<std::string>& only) {
  if (!only) return scenarios();
  std::vector<std::string> names;
  std::string_view rest = *only;
  while (true) {
    const size_t comma = rest.find(',');
    // Without a further comma the length is npos, which substr cuts to the rest of the text, so
    // the last name is taken before the loop ends.
    names.emplace_back(rest.substr(0, comma));
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  std::vector<Scenario> out;
  for (const Scenario& s : scenarios())
    if (std::find(names.begin(), names.end(), s.name) != names.end()) out.push_back(s);
  return out;
}

namespace {
engine::Dict monster(std::string id, std::string name, std::string tmpl, double x, double y) {
  return engine::Dict{{"id", std::move(id)}, {"name", std::move(name)}, {"templateId", std::move(tmpl)},
                      {"level", 3},          {"maxHp", 400},            {"currentHp", 400},
                      {"state", "idle"},     {"x", x},                  {"y", y}};
}
}  // namespace

engine::Dict resident_record() { return monster(RESIDENT_ID, "Goblin", "goblin_scout", 110, 0); }

// The "b" ids never equal the resident's "m1", which is what lets clean_up spare that one.
// Templates cycle by i % 4: 150 monsters give 38, 38, 37 and 37 of the four. `i` must not be
// negative.
engine::Dict monster_record(int i, double x, double y) {
  static const char* TEMPLATES[4] = {"goblin_scout", "forest_wolf", "skeleton_warrior", "goblin_warrior"};
  return monster("b" + std::to_string(i), "Bench" + std::to_string(i), TEMPLATES[i % 4], x, y);
}

Damage impact_damage(bool crit, int type) {
  static const char* TYPES[3] = {"physical", "projectile", "magic"};
  Damage d;
  d.target = "Goblin";
  d.attacker = HERO_NAME;
  d.amount = crit ? 120 : 60;
  // The remainder of a negative number is negative in C++, hence the second step: -1 gives -1,
  // then 2, "magic".
  d.damageType = TYPES[((type % 3) + 3) % 3];
  d.isCritical = crit;
  d.evaded = false;
  d.targetHp = 300;
  d.targetMaxHp = 400;
  return d;
}

// Wraps any index into the six skills, so a counter can simply keep rising: 7 gives "blizzard", -1
// gives "poison_cloud".
engine::Dict area_skill_record(int index) {
  return engine::Dict{{"skillId", AREA_SKILLS[((index % 6) + 6) % 6]},
                      {"casterName", HERO_NAME},
                      {"targetName", "Goblin"},
                      {"targetHp", 300},
                      {"targetMaxHp", 400},
                      {"damage", 65},
                      {"currentMp", 80},
                      {"maxMp", 100}};
}

}  // namespace fps

namespace {
void print(const std::string& line) { bench::print_line(line); }
double rand_in(double lo, double hi) { return engine::global_rng().randf_range(lo, hi); }
}  // namespace

// The default `finish` is set here so that an owner can replace it before the run ends. It asks
// the current app to quit and does nothing when there is none.
FpsBench::FpsBench(debug::DevSwitches switches) : engine::Node2D("FpsBench"), _switches(std::move(switches)) {
  finish = [](int code) {
    if (engine::App* app = engine::App::current()) app->request_quit(code);
  };
}

FpsBench::~FpsBench() = default;

// Counts the references that are still valid, not the entries, so a node freed before clean_up
// drops out of the number.
size_t FpsBench::load_count() const {
  size_t n = 0;
  for (const auto& r : _loads) n += r.is_valid();
  return n;
}

void FpsBench::_enter_tree() {
  engine::Node2D::_enter_tree();
  // Entering the tree a second time must not build a second stage or start a second run.
  if (_built) return;
  _built = true;
  _secs = std::max(0.0, _switches.get_real("secs", fps::DEFAULT_SECS));
  _trace = _switches.has("trace");
  _list = fps::chosen(_switches.has("only") ? std::optional<std::string>(_switches.get_str("only")) : std::nullopt);
  bench::measure_window(_switches, "[FpsBench]");
  bench::choose_hero("warrior");
  const bench::Stage stage = bench::build_stage(*this);
  _hero = stage.hero;
  _monsters = stage.monsters;
  // clean_up leaves this monster standing, so it is part of every scenario: "baseline" has one
  // monster and "monstros_50" has 51.
  _monsters->_on_spawn(fps::resident_record());
  // The run starts from a deferred call, outside tree entry; the reference tells it whether the
  // bench still exists by then.
  engine::call_deferred([self = engine::Ref<FpsBench>(this)] {
    if (self) self->_run();
  });
}

// With `warm` the hub's warm-up and one more second come before the first scenario, so that work
// stays out of its samples.
void FpsBench::_run() {
  engine::wait_seconds(this, fps::START_S, [this] {
    if (!_switches.has("warm")) return _scenario(0);
    if (auto* hub = engine::services::get<SkillFeedback>()) hub->warmup();
    engine::wait_seconds(this, 1.0, [this] { _scenario(0); });
  });
}

// Each call handles one scenario and schedules the next, so two loads are never built by
// overlapping steps. An index past the end, also with an empty list, leads to the report.
void FpsBench::_scenario(size_t i) {
  if (i >= _list.size()) return _report();
  build(_list[i].load);
  engine::wait_seconds(this, fps::SETTLE_S, [this, i] {
    // Reset after the settle wait, not before the build: frames spent creating the load must not
    // reach the summary.
    _frames.clear();
    _monitors = {};
    _monitor_clock = 0;
    _sampling = true;
    engine::wait_seconds(this, _secs, [this, i] {
      _sampling = false;
      // Taken before clean_up, so the node count still includes what the load added.
      const engine::Dict summary = bench::fps_summary(_list[i].name, _frames, _monitors,
                                                      static_cast<int64_t>(engine::Node::live_count()));
      _results.push_back(summary);
      print("BENCH " + debug::dev_json(summary, 0));
      clean_up();
      engine::wait_seconds(this, fps::PAUSE_S, [this, i] { _scenario(i + 1); });
    });
  });
}

void FpsBench::_process(double delta) {
  if (!_sampling) return;
  const double ms = delta * 1000.0;
  _frames.push_back(ms);
  // The frame is already pushed, so the size is its 1-based index.
  if (_trace && ms > fps::SPIKE_MS) print(bench::fps_spike_line(ms, static_cast<int>(_frames.size())));
  _monitor_clock += delta;
  if (_monitor_clock < fps::MONITOR_S) return;
  // Restarts from zero and drops the excess: with 30 ms frames the clock passes 0.1 s at the
  // fourth frame, so a reading comes every 0.12 s.
  _monitor_clock = 0;
  const double proc = get_tree()->state<engine::FrameTimes>().process_ms;
  // Without an app or renderer zeros are added, and the sample still counts for the processing
  // time.
  double draws = 0, items = 0;
  if (engine::App* app = engine::App::current())
    if (engine::Renderer* r = app->renderer()) {
      draws = r->stats().draw_calls;
      items = r->stats().items;
    }
  _monitors.add(proc, draws, items);
}

void FpsBench::_report() {
  const bench::ScreenFacts screen = bench::screen_facts();
  const std::string path = _switches.get_str("out", engine::user_dir::path("bench.json"));
  const std::string text =
      debug::dev_json(bench::fps_report("opengl", screen.gpu, screen.width, screen.height, _results), 2);
  const bool ok = bench::write_report(path, text, "[FpsBench]");
  if (ok) print("[FpsBench] relatório em " + path);
  // The exit code tells only whether the report was written, not how the scenarios fared.
  if (finish) finish(ok ? 0 : 1);
}

// The tree owns the node; _loads keeps just a reference for clean_up and load_count.
void FpsBench::_add_load(std::unique_ptr<engine::Node> node) {
  engine::Node* n = add_child(std::move(node));
  _loads.emplace_back(n);
}

void FpsBench::build(const fps::Load& l) {
  if (_monsters)
    for (int i = 0; i < l.monsters; ++i) _monsters->_on_spawn(fps::monster_record(i, rand_in(-260, 260), rand_in(-150, 150)));
  if (l.decor > 0) _decor(l.decor);
  if (!l.weather.empty()) _weather(l.weather);
  // Tests whether an hour is set, not its value, so 0.0 would build the layer too.
  if (l.hour) _day_night(*l.hour, l.camps);
  if (l.impacts_ps > 0) _impacts(l.impacts_ps, l.intensity);
  if (l.skills_ps > 0) _skills(l.skills_ps);
}

void FpsBench::_decor(int n) {
  auto sheet = engine::texture_cache().get(fps::DECOR_SHEET, engine::TextureFilter::Nearest);
  for (int i = 0; i < n; ++i) {
    auto s = std::make_unique<engine::Sprite2D>("Deco" + std::to_string(i));
    s->set_texture(sheet);
    s->set_region_enabled(true);
    // Steps through the six cells of the shared sheet: sprite 8 shows cell 2, at x = 64.
    s->set_region_rect({float((i % fps::DECOR_FRAMES) * fps::DECOR_CELL), 0, float(fps::DECOR_CELL),
                        float(fps::DECOR_CELL)});
    s->set_texture_filter(engine::TextureFilter::Nearest);
    s->set_position({float(rand_in(-280, 280)), float(rand_in(-160, 160))});
    _add_load(std::move(s));
  }
}

void FpsBench::_weather(const std::string& biome) {
  auto w = std::make_unique<WeatherSystem>();
  WeatherSystem* ws = w.get();
  if (_hero) ws->camera = engine::Ref<engine::Camera2D>(_hero->camera());
  _add_load(std::move(w));
  // The camera is set before the node enters the tree and the biome after; `ws` stays usable
  // because the move passes on ownership, not the object.
  ws->set_biome(biome);
}

void FpsBench::_day_night(double hour, int camps) {
  auto stub = std::make_unique<StubLoader>(1);
  StubLoader* loader = stub.get();
  loader->player = engine::Ref<engine::Node>(_hero);
  for (int i = 0; i < camps; ++i)
    loader->add_marker("camp", "c" + std::to_string(i), {float(rand_in(-250, 250)), float(rand_in(-140, 140))}, 1);
  _add_load(std::move(stub));
  auto dn = bench::fixed_day_night(_hero ? _hero->camera() : nullptr, hour);
  DayNight* layer = dn.get();
  _add_load(std::move(dn));
  // Attached last, when the loader has its player and markers and both nodes are in the tree.
  layer->attach(*loader);
}

void FpsBench::_impacts(double per_s, double intensity) {
  ImpactFx::set_intensity(intensity);
  // `per_s` must be above zero, which build checks; 16 gives an interval of 0.0625 s.
  auto t = std::make_unique<engine::Timer>("Impacts", 1.0 / per_s);
  engine::Timer* timer = t.get();
  timer->timeout.connect(this, [] {
    auto* net = engine::services::get<NetworkClient>();
    if (!net) return;
    engine::Rng& rng = engine::global_rng();
    const bool crit = rng.randf() < 0.15;
    net->damage_received.emit(fps::impact_damage(crit, static_cast<int>(rng.randi_bounded(3))));
  });
  _add_load(std::move(t));
  timer->start();
}

void FpsBench::_skills(double per_s) {
  auto t = std::make_unique<engine::Timer>("AreaSkills", 1.0 / per_s);
  engine::Timer* timer = t.get();
  timer->timeout.connect(this, [this] {
    auto* net = engine::services::get<NetworkClient>();
    if (net) net->skill_used.emit(fps::area_skill_record(_next_skill));
    // Never reset between scenarios, so a later one goes on where the last stopped. At 2 per
    // second a round of the six skills takes 3 s.
    ++_next_skill;
  });
  _add_load(std::move(t));
  timer->start();
}

// Also ends the timers, which are loads like the rest, so no impact or skill event runs on into
// the next scenario. The pause after it gives queued nodes time to go.
void FpsBench::clean_up() {
  for (auto& r : _loads)
    if (engine::Node* n = r.get()) n->queue_free();
  _loads.clear();
  if (_monsters) bench::despawn_all_but(*_monsters, {fps::RESIDENT_ID});
  // Reset with or without the hub: the strength is the impacts' own data.
  ImpactFx::set_intensity(1.0);
}

}  // namespace client::dev
