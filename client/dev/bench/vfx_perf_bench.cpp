/*
 * Measures what skill effects cost in frame time, call time and created nodes. Entering the tree
 * applies the switches, builds the stage, hooks node creation and defers the run, which sends the
 * skill list, warms up if asked and picks a mode. Modes step through their work by timed waits,
 * each step scheduling the next. Between begin and end, _process collects frames and _on_node
 * collects nodes into shared state, so only one measurement may be open at a time. Results pass
 * through _keep; the report closes the run, except for the passive test, which finishes by itself.
 */
#include "client/dev/bench/vfx_perf_bench.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>

#include "client/combat/skill_feedback.h"
#include "client/debug/dev_json.h"
#include "client/debug/dev_paths.h"
#include "client/net/network_client.h"
#include "client/player/player.h"
#include "client/vfx/passive_mark.h"
#include "client/vfx/vfx_budget.h"
#include "client/vfx/vfx_db.h"
#include "client/vfx/vfx_fx.h"
#include "client/world/actors/monster_manager.h"
#include "client/world/actors/remote_player_manager.h"
#include "engine/app/app.h"
#include "engine/core/frame_times.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/core/wait.h"
#include "engine/io/dict.h"
#include "engine/io/user_dir.h"
#include "engine/render/particle_emitter_2d.h"
#include "engine/render/renderer.h"

namespace client::dev {
namespace {
void print(const std::string& line) { bench::print_line(line); }
// Looked up anew at each use and may be null, which the callers check.
NetworkClient* net() { return engine::services::get<NetworkClient>(); }
// Uses the steady clock, so a change of the system time cannot distort a measurement.
double ms_since(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}
}  // namespace

VfxPerfBench::VfxPerfBench(debug::DevSwitches switches)
    : engine::Node2D("VfxPerfBench"), _switches(std::move(switches)) {
  finish = [](int code) {
    if (engine::App* app = engine::App::current()) app->request_quit(code);
  };
}

VfxPerfBench::~VfxPerfBench() = default;

void VfxPerfBench::_enter_tree() {
  engine::Node2D::_enter_tree();
  // A second entry must not spawn the stage again or start another run.
  if (_built) return;
  _built = true;
  _win = std::max(0.0, _switches.get_real("win", vfxperf::WIN_S));
  _trace = _switches.has("trace");
  bench::measure_window(_switches, "[VfxPerfBench]");
  SkillFeedback* hub = engine::services::get<SkillFeedback>();
  if (hub) {
    // The switches are applied before the stage is built, so everything spawned here already runs
    // under them.
    if (_switches.has("low")) hub->low_detail = true;
    if (_switches.has("novfx")) hub->set_enabled(false);
  }
  if (_switches.has("nobudget")) VfxBudget::state().enabled = false;
  if (_switches.has("nopool")) VfxBudget::state().pool_on = false;
  // Seeded before the skill list and the stage are made, so their random draws from the global
  // generator also start from the given seed.
  if (_switches.has("seed")) engine::global_rng().seed(static_cast<uint64_t>(_switches.get_int("seed", 0)));
  _skills = vfxperf::skill_list(VfxDb::fallback_ids(), VfxDb::fallback_records(),
                                _switches.has("ids") ? std::optional<std::string>(_switches.get_str("ids")) : std::nullopt);
  bench::choose_hero("mage");
  const bench::Stage stage = bench::build_stage(*this);
  _hero = stage.hero;
  _monsters = stage.monsters;
  // Places the three at (110, -30), (135, 0) and (160, 30). The first is plain "Goblin", the name
  // the casts aim at; the others are "Goblin1" and "Goblin2", so the target name fits one monster
  // only.
  for (int i = 0; i < 3; ++i)
    _monsters->_on_spawn(engine::Dict{{"id", "m" + std::to_string(i)},
                                      {"name", i == 0 ? std::string("Goblin") : "Goblin" + std::to_string(i)},
                                      {"templateId", "goblin_scout"},
                                      {"level", 3},
                                      {"maxHp", 400},
                                      {"currentHp", 400},
                                      {"state", "idle"},
                                      {"x", 110 + 25 * i},
                                      {"y", -30 + 30 * i}});
  _monsters->set_target("m0");
  _players = add_child<RemotePlayerManager>();
  _players->set_name("RemotePlayerManager");
  // A screen set beforehand, even a null one, is kept; otherwise the app's is used.
  if (!_screen_set) _screen = bench::app_screen(engine::App::current());
  _node_hook = get_tree()->node_added.connect(this, &VfxPerfBench::_on_node);
  engine::call_deferred([self = engine::Ref<VfxPerfBench>(this)] {
    if (self) self->_run();
  });
}

void VfxPerfBench::_exit_tree() {
  // Disconnected before the base class leaves the tree, so nodes added later no longer reach the
  // bench.
  _node_hook.disconnect();
  engine::Node2D::_exit_tree();
}

// Each node is held twice: as a reference that can tell whether it still lives, and as a bare
// pointer used only to look up parents, never to reach the node.
void VfxPerfBench::_on_node(engine::Node* n) {
  if (!_counting || !n) return;
  vfxperf::count_node(*n, _counts);
  _kept.emplace_back(n);
  _kept_set.insert(n);
}

// Clears the last measurement in full before both flags go on; whatever is created from here to
// end() counts as this one's.
void VfxPerfBench::begin() {
  _frames.clear();
  _draw_max = 0;
  _since_ms = 0;
  _counts = {};
  _kept.clear();
  _kept_set.clear();
  _sampling = _counting = true;
}

// Stops both collectors before summarising, so nodes made while the result is handled are not
// counted.
engine::Dict VfxPerfBench::end(std::string_view name, const engine::Dict& extra) {
  _sampling = _counting = false;
  return bench::vfx_summary(name, _frames, _draw_max, _counts, extra);
}

// Frees what the measurement created, topmost nodes only. Those already queued are passed over,
// and those under the hub are left to it. A node without a parent is freed too, as the set never
// holds null.
void VfxPerfBench::free_created() {
  SkillFeedback* hub = engine::services::get<SkillFeedback>();
  for (const auto& r : _kept) {
    engine::Node* n = r.get();
    if (!n || n->is_queued_for_deletion()) continue;
    if (hub && hub->is_ancestor_of(n)) continue;
    if (_kept_set.count(n->get_parent())) continue;  // goes with its parent
    n->queue_free();
  }
  _kept.clear();
  _kept_set.clear();
}

void VfxPerfBench::_process(double delta) {
  // A ticker may add another or clear them all: run over a copy's count.
  for (size_t i = 0; i < _tickers.size(); ++i) {
    Ticker& t = _tickers[i];
    t.left -= delta;
    if (t.left > 0) continue;
    // Adds the period instead of resetting, so the excess carries over: 0.1 s left, a 0.12 s frame
    // and a period of 0.5 s leave 0.48 s. A ticker fires at most once a frame.
    t.left += t.every;
    // Copied because the call may grow or clear _tickers and so destroy the function while it
    // runs.
    auto fn = t.fn;
    fn();
  }
  // Tickers run before this check and so also outside a measurement.
  if (!_sampling) return;
  const double ms = delta * 1000.0;
  _frames.push_back(ms);
  if (engine::App* app = engine::App::current())
    if (engine::Renderer* r = app->renderer()) _draw_max = std::max<int64_t>(_draw_max, r->stats().draw_calls);
  if (_trace && ms > vfxperf::SPIKE_MS)
    print(bench::vfx_spike_line(ms, static_cast<int>(_since_ms), get_tree()->state<engine::FrameTimes>().process_ms));
  // Added after the spike line, which therefore shows the time before the slow frame: 0 for the
  // first one.
  _since_ms += ms;
}

// Prints the line at once, so a run that stops early has still shown its finished results.
void VfxPerfBench::_keep(engine::Dict result) {
  print("PERF " + debug::dev_json(result, 0));
  _results.push_back(std::move(result));
}

// The hub gets its skill list before anything is measured, and LIST_S gives it time to take it in.
void VfxPerfBench::_run() {
  engine::wait_seconds(this, vfxperf::START_S, [this] {
    if (NetworkClient* n = net())
      n->skill_list_received.emit(vfxperf::skill_list_event(VfxDb::fallback_ids(), VfxDb::fallback_records()));
    // Counting is still off here, so nodes this call may add are not charged to the first
    // measurement.
    if (SkillFeedback* hub = engine::services::get<SkillFeedback>()) VfxFx::ground_layer(hub->layer());
    engine::wait_seconds(this, vfxperf::LIST_S, [this] {
      SkillFeedback* hub = engine::services::get<SkillFeedback>();
      // Passed on by copy into the later wait, because this local is gone when that wait ends.
      auto next = [this] { _switches.has("passivetest") ? _passive_test() : _mode(); };
      if (!_switches.has("warm") || !hub) return next();
      begin();
      const auto t0 = std::chrono::steady_clock::now();
      hub->warmup();
      // Covers the warmup call alone; the frames of the following second show what it causes
      // afterwards.
      const double cpu = bench::round_to(ms_since(t0), 0.01);
      engine::wait_seconds(this, 1.0, [this, cpu, next] {
        _keep(end("warmup", engine::Dict{{"cpu_ms", cpu}}));
        next();
      });
    });
  });
}

void VfxPerfBench::_passive_test() {
  const std::string element = _switches.get_str("passivetest");
  std::string dir = _switches.get_str("shots");
  if (dir.empty()) dir = engine::user_dir::root();
  NetworkClient* n = net();
  // The passive is sent as not learned first, so that the second list brings a change for the hub
  // to react to.
  if (n) n->skill_list_received.emit(vfxperf::passive_list(element, false));
  engine::wait_seconds(this, vfxperf::PASSIVE_LEARN_S, [this, dir] {
    // Learned now: the hub plays the mark over the hero.
    if (NetworkClient* n = net()) n->skill_list_received.emit(vfxperf::passive_list(_switches.get_str("passivetest"), true));
    _passive_shot(0, dir);
  });
}

// Takes shot `i` and schedules the next only once it is saved, so saving time adds to the spacing.
// After the last shot it prints the mark's state twice, PASSIVE_AFTER_S apart, and ends without a
// report.
void VfxPerfBench::_passive_shot(int i, std::string dir) {
  // Fetched again at each use, since the mark may vanish between waits; one outside the tree
  // counts as absent.
  auto mark = [] {
    engine::Node2D* r = passive_mark::root();
    return r && r->is_inside_tree() ? r : nullptr;
  };
  if (i >= vfxperf::PASSIVE_SHOTS) {
    print(vfxperf::passive_nodes_line(mark()));
    engine::wait_seconds(this, vfxperf::PASSIVE_AFTER_S, [this, mark] {
      print(vfxperf::passive_visible_line(mark()));
      if (finish) finish(0);
    });
    return;
  }
  engine::wait_seconds(this, vfxperf::PASSIVE_SHOT_S, [this, i, dir = std::move(dir)] {
    _save_shot(dir + "/passive_" + std::to_string(i) + ".png", [this, i, dir] { _passive_shot(i + 1, dir); });
  });
}

// Goes on to `then` even when there is no screen or the save fails, so one lost picture does not
// halt the sequence. Only a bench that no longer exists stops it.
void VfxPerfBench::_save_shot(const std::string& path, std::function<void()> then) {
  if (!_screen) {
    engine::log_warning("[VfxPerfBench] sem tela para a imagem: " + path);
    return then();
  }
  engine::Ref<VfxPerfBench> self(this);
  _screen->next_frame([self, path, then = std::move(then)](const engine::Image* frame) {
    if (!self) return;
    // This reason stands when there was no frame; a failed save can put its own in its place.
    std::string why = "leitura do quadro falhou";
    if (!frame || !debug::save_png_file(*frame, path, &why)) engine::log_error("[VfxPerfBench] " + path + ": " + why);
    then();
  });
}

void VfxPerfBench::_mode() {
  const std::string mode = _switches.get_str("mode", "tmpl");
  if (mode == "tmpl") return _tmpl(0, 1, engine::Dict::object());
  if (mode == "idle") return _idle(0, std::max(0, _switches.get_int("n", vfxperf::IDLE_N)));
  if (mode == "parts") return _parts(0, 1, engine::Dict::object());
  if (mode == "leak") return _leak();
  if (mode == "scen") {
    _secs = std::max(0.0, _switches.get_real("secs", vfxperf::SCEN_SECS));
    _heavy = vfxperf::heavy_skills(
        _skills, _switches.has("heavy") ? std::optional<std::string>(_switches.get_str("heavy")) : std::nullopt);
    _scens = vfxperf::chosen_scenarios(_switches.has("only") ? std::optional<std::string>(_switches.get_str("only"))
                                                             : std::nullopt);
    return _scen(0);
  }
  // An unknown mode still writes a report and ends the run, so a mistyped switch does not leave
  // the program waiting. At most 32 characters of it are logged.
  engine::log_warning("[VfxPerfBench] modo sem medição: " + mode.substr(0, 32));
  _report();
}

// Casts each skill twice and merges both passes into one row: a key k becomes k1 and k2. Pass 2
// repeats the cast with whatever the first left loaded, so the difference shows the cost of first
// use.
void VfxPerfBench::_tmpl(size_t i, int pass, engine::Dict row) {
  if (i >= _skills.size()) return _report();
  const std::string& id = _skills[i];
  if (pass == 1) {
    engine::Dict meta = VfxDb::fallback_meta(id);
    // The hub's own record replaces the fallback when there is a hub, so the row names the
    // template resolved from it.
    if (SkillFeedback* hub = engine::services::get<SkillFeedback>()) meta = hub->meta(id);
    row = engine::Dict{{"id", id}, {"tmpl", VfxDb::resolve(meta).name}};
  }
  begin();
  const engine::Dict* record = engine::find(VfxDb::fallback_records(), id);
  const auto t0 = std::chrono::steady_clock::now();
  if (NetworkClient* n = net()) n->skill_used.emit(vfxperf::cast_dict(id, vfxperf::HERO_NAME, "Goblin", record));
  // Times the emit, that is the work its handlers do before returning; what follows in later
  // frames shows in the frame times.
  const double cpu = bench::round_to(ms_since(t0), 0.01);
  // Captures the index and a copy of the row, not the `id` reference; mutable lets the row be
  // filled and moved on.
  engine::wait_seconds(this, _win, [this, i, pass, row, cpu]() mutable {
    const engine::Dict s = end(_skills[i], engine::Dict{{"cpu_ms", cpu}});
    // Runs after end(), and AFTER_PASS_S follows, so freeing the nodes stays out of both this pass
    // and the next.
    free_created();
    for (const std::string& k : vfxperf::row_keys()) row[k + std::to_string(pass)] = s[k];
    engine::wait_seconds(this, vfxperf::AFTER_PASS_S, [this, i, pass, row]() mutable {
      if (pass == 1) return _tmpl(i, 2, std::move(row));
      _keep(std::move(row));
      _tmpl(i + 1, 1, engine::Dict::object());
    });
  });
}

// Measures windows of the same length with nothing cast, which gives the level and spread to hold
// the skill results against.
void VfxPerfBench::_idle(int i, int n) {
  if (i >= n) return _report();
  begin();
  engine::wait_seconds(this, _win, [this, i, n] {
    _keep(end("idle" + std::to_string(i)));
    _idle(i + 1, n);
  });
}

// Splits a hit into sound, effect and number and times each call alone, in two passes as in _tmpl.
// Frames are not sampled here. Without a hub the three calls are skipped and the times are close
// to 0.
void VfxPerfBench::_parts(size_t i, int pass, engine::Dict row) {
  if (i >= _skills.size()) return _report();
  const std::string& id = _skills[i];
  if (pass == 1) row = engine::Dict{{"id", id}};
  SkillFeedback* hub = engine::services::get<SkillFeedback>();
  engine::Node2D* target = _monsters ? _monsters->get_monster("m0") : nullptr;
  // If the target is gone, sound and number play at the origin.
  const engine::Vector2 at = target ? target->get_global_position() : engine::Vector2{};
  const engine::Dict* record = engine::find(VfxDb::fallback_records(), id);
  const std::string p = std::to_string(pass);

  auto t0 = std::chrono::steady_clock::now();
  if (hub) hub->audio_event.emit("skill.hit", at, vfxperf::hit_sound_info(id, record));
  row["audio" + p] = bench::round_to(ms_since(t0), 0.01);

  // Only the effect's own nodes are kept for freeing; the number frees itself.
  _counts = {};
  _kept.clear();
  _kept_set.clear();
  _counting = true;
  t0 = std::chrono::steady_clock::now();
  if (hub) {
    SkillFeedback::PlayOptions o;
    o.local = true;
    hub->play_skill(hub->meta(id), _hero, target, o);
  }
  row["vfx" + p] = bench::round_to(ms_since(t0), 0.01);
  // Switched off before the number is made, which keeps its nodes out of free_created.
  _counting = false;

  t0 = std::chrono::steady_clock::now();
  if (hub) hub->hit_number("dmg", at, "65", engine::Color::white(), vfxperf::HERO_NAME, false);
  row["num" + p] = bench::round_to(ms_since(t0), 0.01);

  engine::wait_seconds(this, vfxperf::PARTS_AFTER_S, [this, i, pass, row]() mutable {
    free_created();
    if (pass == 1) return _parts(i, 2, std::move(row));
    _keep(std::move(row));
    _parts(i + 1, 1, engine::Dict::object());
  });
}

// Notes child counts, tree size and orphans before the first cast; _leak_end compares against
// them. The ground layer is fetched before the tree is counted, so it belongs to the base.
void VfxPerfBench::_leak() {
  SkillFeedback* hub = engine::services::get<SkillFeedback>();
  engine::Node2D* layer = hub ? hub->layer() : nullptr;
  _watched.clear();
  auto watch = [this](engine::Node* n) {
    if (n) _watched.push_back({engine::Ref<engine::Node>(n), std::string(n->get_name()), n->get_child_count()});
  };
  watch(_hero);
  watch(this);
  if (_monsters)
    for (engine::Node* m : _monsters->get_all()) watch(m);
  watch(layer);
  watch(layer ? VfxFx::ground_layer(layer) : nullptr);
  _nodes_base = _nodes_peak = get_tree()->get_node_count();
  _orphans_base = engine::Node::orphan_count();
  _leak_step(0);
}

// Casts one skill every two frames without waiting for its effect to end, so effects pile up. The
// hold time after the last one lets them run out before anything is judged as left over.
void VfxPerfBench::_leak_step(size_t i) {
  if (i >= _skills.size()) {
    const double hold = std::max(0.0, _switches.get_real("hold", vfxperf::LEAK_HOLD_S));
    engine::wait_seconds(this, hold, [this] { _leak_end(); });
    return;
  }
  const std::string& id = _skills[i];
  if (NetworkClient* n = net()) {
    n->skill_used.emit(vfxperf::cast_dict(id, vfxperf::HERO_NAME, "Goblin", engine::find(VfxDb::fallback_records(), id)));
    n->dot_tick_received.emit(vfxperf::leak_dot("Goblin", vfxperf::HERO_NAME));
  }
  engine::wait_frames(this, 2, [this, i] {
    // Read once per skill, after its two frames, so a shorter peak in between can be missed.
    _nodes_peak = std::max<int64_t>(_nodes_peak, get_tree()->get_node_count());
    _leak_step(i + 1);
  });
}

void VfxPerfBench::_leak_end() {
  SkillFeedback* hub = engine::services::get<SkillFeedback>();
  engine::Dict left = engine::Dict::object();
  for (const Watched& w : _watched)
    if (engine::Node* n = w.node.get(); n && n->get_child_count() != w.children)
      left[w.name] = n->get_child_count() - w.children;
  int layer_children = 0;
  if (engine::Node2D* layer = hub ? hub->layer() : nullptr) {
    layer_children += layer->get_child_count();
    // The ground layer may be the layer itself; the check keeps its children from being counted
    // twice.
    if (engine::Node* ground = VfxFx::ground_layer(layer); ground && ground != layer)
      layer_children += ground->get_child_count();
  }
  _keep(engine::Dict{{"name", "leak"},
                     {"skills", _skills.size()},
                     {"nodes_base", _nodes_base},
                     {"nodes_peak", _nodes_peak},
                     {"nodes_after", get_tree()->get_node_count()},
                     {"orphans_base", _orphans_base},
                     {"orphans_after", engine::Node::orphan_count()},
                     {"left_by_parent", std::move(left)},
                     {"layer_children", layer_children},
                     {"tags", hub ? hub->live_tags() : 0},
                     {"recent_keys", hub ? hub->recent_casts() : 0}});
  _report();
}

void VfxPerfBench::_report() {
  const bench::ScreenFacts screen = bench::screen_facts();
  const std::string path = _switches.get_str("out", engine::user_dir::path("vfx_perf.json"));
  const std::string text = debug::dev_json(
      bench::vfx_report(screen.gpu, screen.width, screen.height, _switches.has("low"), _switches.has("warm"), _results),
      1);
  const bool ok = bench::write_report(path, text, "[VfxPerfBench]");
  // Printed whether or not the file was written; the number is that of the kept results. The exit
  // code carries the outcome of the write.
  print("PERF_DONE " + std::to_string(_results.size()));
  if (finish) finish(ok ? 0 : 1);
}

}  // namespace client::dev
