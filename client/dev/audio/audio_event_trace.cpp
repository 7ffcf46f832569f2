/*
 * Drives the trace from its own frame counter: frame 3 builds the stub scene, and from frame 5 the
 * cases run one at a time. Each case clears the shared log in TraceStage, fires its stimulus and
 * is judged two frames later from what the manager's traced signal put in that log and from the
 * voices still playing. Once the last case is judged, the same node goes over to timing steps,
 * fires two bursts and averages frame times. Every way out ends in _end, which stops the log and
 * hands over the exit code.
 */
#include "client/dev/audio/audio_event_trace.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>

#include <fmt/format.h>

#include "client/audio/audio_manager.h"
#include "client/audio/audio_tables.h"
#include "client/audio/soundscape_model.h"
#include "client/combat/skill_feedback.h"
#include "client/debug/dev_tools.h"
#include "client/hud/hud_manager.h"
#include "client/net/network_client.h"
#include "client/session/game_session.h"
#include "client/world/audio_hooks.h"
#include "engine/app/app.h"
#include "engine/audio/audio_player.h"
#include "engine/audio/audio_stream.h"
#include "engine/core/clock.h"
#include "engine/core/frame_times.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "engine/render/camera_2d.h"

namespace client::dev {

using engine::Dict;
using engine::Vector2;

namespace {

// The flush pushes each line out at once, since stdout into a pipe or file is normally buffered
// and a run that dies would lose its last lines.
void print(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

// Signed, so that it compares with _next_at_ms without mixing signs.
int64_t now_ms() { return static_cast<int64_t>(engine::clock().ticks_msec()); }

// "sfx/ui/levelup.ogg" gives "levelup.ogg"; a path without a slash comes back whole.
std::string file_name(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool is_ok(const Dict& r) { return engine::get_str(r, "result") == "ok"; }
// Searching backwards from position 0 can match only at the start, so this is a prefix test.
bool is_aura_loop(const Dict& r) { return engine::get_str(r, "base").rfind("sfx/aura/loop_", 0) == 0; }
// Only an array counts: a record whose "pos" is absent or of another type is taken as a flat
// sound.
bool positional(const Dict& r) {
  const auto p = r.find("pos");
  return p != r.end() && p->is_array();
}

// Answers from the loader while the reference holds, then falls back to biome -1, terrain 0 and no
// signal, with alive() false. Whoever keeps this object can thus outlast the stub scene.
class LoaderWorld final : public audio::SoundWorld {
 public:
  explicit LoaderWorld(TraceLoader* l) : _l(l) {}
  int biome_at(Vector2 pos) const override { return _l ? _l->get_biome_at(pos) : -1; }
  int terrain_at(Vector2 pos) const override { return _l ? _l->terrain_at(pos) : 0; }
  int current_biome() const override { return _l ? _l->current_biome : -1; }
  // Points at the loader's own signal, so the pointer must not be kept beyond the loader's life.
  engine::Signal<int>* biome_changed() override { return _l ? &_l->biome_changed : nullptr; }
  bool alive() const override { return static_cast<bool>(_l); }

 private:
  engine::Ref<TraceLoader> _l;
};

}  // namespace

Dict trace_point(Vector2 p) { return Dict::array({p.x, p.y}); }
// Without a hero this is the origin, which cannot be told from a hero standing there.
Vector2 trace_hero_pos(const TraceStage& s) { return s.hero ? s.hero->get_global_position() : Vector2{}; }

// ---- the stub world

TraceLoader::TraceLoader() : engine::Node("WorldLoader") {
  // Index 5 is column 1, row 1 of the 4 by 4 grid, the square from 256 up to 512 px on both axes.
  // The step.own case walks at (300, 300) to hit it; the other cells stay 0.
  terrain[5] = 5;
  // The kind must be "vila", the word the villages reader in _setup filters on. The spot lies
  // outside the 1024 px grid, so terrain_at gives 0 there.
  markers.push_back({"vila", "Vila T", Vector2{3000, 3000}});
}

// The floor matters left of and above the origin: x = -10 gives -0.04, which floors to -1 and is
// refused, where a plain cast would give column 0. Cells are stored row by row.
int TraceLoader::terrain_at(Vector2 pos) const {
  const int gx = static_cast<int>(std::floor(pos.x / CELL_PX)), gy = static_cast<int>(std::floor(pos.y / CELL_PX));
  if (gx < 0 || gy < 0 || gx >= WORLD_CELLS || gy >= WORLD_CELLS) return 0;
  return terrain[static_cast<size_t>(gy * WORLD_CELLS + gx)];
}

std::shared_ptr<audio::SoundWorld> trace_sound_world(TraceLoader* loader) {
  return std::make_shared<LoaderWorld>(loader);
}

// Skips references that no longer hold a boss, so callers may use the pointers without a null
// test, but only at once.
std::vector<TraceBoss*> TraceMonsters::get_all() const {
  std::vector<TraceBoss*> out;
  for (const auto& b : list)
    if (b) out.push_back(b.get());
  return out;
}

// ---- verification

bool trace_played(const std::vector<Dict>& log, const std::string& part) {
  for (const Dict& r : log)
    if (is_ok(r) && engine::get_str(r, "stream").find(part) != std::string::npos) return true;
  return false;
}

// Faults are looked for in a fixed order and the first one is returned: a reported stream that no
// voice plays, no sound at all, a wrong bus, then the extra check. With an empty bus the middle
// two are skipped, so a silent case passes if its check does.
std::string verify_trace_case(const std::vector<Dict>& log, const std::string& bus, const VoicePlaying& playing,
                              bool check_passed) {
  int oks = 0;
  for (const Dict& r : log) {
    if (!is_ok(r)) continue;
    ++oks;
    const std::string stream = engine::get_str(r, "stream"), on = engine::get_str(r, "bus");
    // A loop plays under its host, not among the manager's voices.
    if (!is_aura_loop(r) && !(playing && playing(stream, on)))
      return fmt::format("stream {} não está tocando em {}", stream, on);
  }
  if (!bus.empty()) {
    if (oks == 0) return "nenhum som tocou";
    for (const Dict& r : log) {
      if (!is_ok(r)) continue;
      const std::string on = engine::get_str(r, "bus");
      // The allowance goes one way: a case expecting "SFX" accepts a sound on "UI", but one
      // expecting "UI" fails on "SFX".
      if (on != bus && !(bus == "SFX" && on == "UI")) return fmt::format("bus {} != esperado {}", on, bus);
    }
  }
  return check_passed ? "" : "checagem do evento falhou";
}

// A played sound reads like "levelup.ogg@UI -6.0dB p1.00", with " 2D" added when it has a
// position. If nothing played, the result words of the refused records stand in brackets instead,
// which shows why the case was silent.
std::string trace_case_line(const std::string& id, const std::string& description, const std::vector<Dict>& log,
                            const std::string& error) {
  std::string played;
  for (const Dict& r : log) {
    if (!is_ok(r)) continue;
    if (!played.empty()) played += ", ";
    played += fmt::format("{}@{} {:.1f}dB p{:.2f}{}", file_name(engine::get_str(r, "stream")),
                          engine::get_str(r, "bus"), engine::get_float(r, "vol"), engine::get_float(r, "pitch", 1.0),
                          positional(r) ? " 2D" : "");
  }
  if (played.empty()) {
    played = "[";
    for (size_t i = 0; i < log.size(); ++i) played += (i ? ", " : "") + engine::get_str(log[i], "result");
    played += "]";
  }
  // The id is padded to 22 columns, exactly the length of "skill.impact.lightning"; a longer id
  // would push its line out of step.
  return fmt::format("EVT {:<22} {}  [{}]  {} {}", id, error.empty() ? "OK  " : "FAIL", description, played, error);
}

// ---- the run

AudioEventTrace::AudioEventTrace(Options options) : engine::Node("AudioEventTrace"), _o(std::move(options)) {
  set_process_mode(engine::ProcessMode::Always);
  _rng.randomize();
}

// The hero's name goes into the session before any case runs, because the damage cases tell own
// hits from others' by comparing names with HERO_NAME.
void AudioEventTrace::_enter_tree() {
  namespace services = engine::services;
  _manager = engine::Ref<AudioManager>(services::has<AudioManager>() ? services::get<AudioManager>() : nullptr);
  _stage.net = services::has<NetworkClient>() ? services::get<NetworkClient>() : nullptr;
  if (services::has<GameSession>()) services::get<GameSession>()->player_name = HERO_NAME;
}

void AudioEventTrace::_process(double) {
  if (_done) return;
  ++_frame;
  if (_frame == SETUP_FRAME && !_setup()) return;
  if (_frame < FIRST_CASE_FRAME) return;
  // After the last stimulus _next already equals the case count, while _verify_frame is still two
  // frames ahead. The second test keeps the case branch alive until that last verdict is printed.
  if (_next < trace_cases().size() || _verify_frame >= _frame)
    _case_step();
  else
    _cpu_step();
}

// Only a missing manager ends the run here. The HUD, feedback, network and hooks pointers may stay
// null, and the run goes on.
bool AudioEventTrace::_setup() {
  AudioManager* m = _manager.get();
  if (!m) {
    print("RESULT FAIL 1 (sem AudioManager global)");
    _end(1);
    return false;
  }
  namespace services = engine::services;
  _stage.audio = m;
  _stage.hud = services::has<HUDManager>() ? services::get<HUDManager>() : nullptr;
  _stage.feedback = services::has<SkillFeedback>() ? services::get<SkillFeedback>() : nullptr;
  // Connected before any stimulus, since the log is the only record of what the manager accepted
  // or refused.
  _traced = m->traced.connect(this, [this](const Dict& d) { _stage.log.push_back(d); });
  _stage.hooks = AudioHooks::of(*m);

  // The stage keeps raw pointers into this scene. They stay good after the scene is moved to the
  // tree, but only for as long as it lives there.
  auto scene = std::make_unique<engine::Node2D>("TraceScene");
  _stage.camera = scene->add_child<engine::Camera2D>("Camera");
  _stage.hero = scene->add_child<engine::Node2D>("Hero");
  _stage.hero->add_to_group("player");
  _stage.loader = scene->add_child(std::make_unique<TraceLoader>());
  _stage.day_night = scene->add_child(std::make_unique<TraceDayNight>());
  _stage.weather = scene->add_child(std::make_unique<TraceWeather>());
  _stage.boss = scene->add_child(std::make_unique<TraceBoss>());
  _stage.boss->set_global_position(Vector2{9000, 9000});
  auto* monsters = scene->add_child(std::make_unique<TraceMonsters>());
  monsters->list.emplace_back(_stage.boss);
  get_tree()->change_scene_to_node(std::move(scene));
  _stage.camera->make_current();
  m->bind_world(trace_sound_world(_stage.loader));

  if (AudioHooks* hooks = _stage.hooks) {
    // The hooks' own readers find the day and the weather by name; the hero,
    // the villages and the monsters are the stubs'.
    AudioHooks::World w = AudioHooks::scene_world(*hooks);
    // The readers below stay with the hooks, so they hold references rather than raw pointers and
    // test them on each call. After the scene goes they report no hero, no villages and no
    // monsters.
    engine::Ref<engine::Node2D> hero(_stage.hero);
    engine::Ref<TraceLoader> loader(_stage.loader);
    engine::Ref<TraceMonsters> mm(monsters);
    w.player_pos = [hero]() -> std::optional<Vector2> {
      if (!hero) return std::nullopt;
      return hero->get_global_position();
    };
    w.villages = [loader] {
      std::vector<Vector2> out;
      if (loader)
        for (const auto& mk : loader->markers)
          if (mk.kind == "vila") out.push_back(mk.pos);
      return out;
    };
    w.monsters = [mm] {
      std::vector<AudioHooks::Monster> out;
      if (mm)
        for (TraceBoss* b : mm->get_all()) out.push_back({b->get_global_position(), b->rank, b->state});
      return out;
    };
    hooks->set_world(std::move(w));
  }
  return true;
}

// A case fired on frame 5 is judged on frame 7 and the next can start on frame 8 at the earliest,
// later if 450 ms have not yet passed. Frames give the engine time to start voices; the clock
// keeps cases apart when frames run fast.
void AudioEventTrace::_case_step() {
  const auto& cases = trace_cases();
  // _next was advanced when the case fired, so the one to judge is the one before it.
  if (_verify_frame == _frame && _next > 0) _verify(cases[_next - 1]);
  if (_next >= cases.size() || _frame <= _verify_frame || now_ms() < _next_at_ms) return;
  // Cleared right before the stimulus, so late reports from the previous case are not charged to
  // this one.
  _stage.log.clear();
  cases[_next].stimulus(_stage);
  ++_next;
  _next_at_ms = now_ms() + CASE_GAP_MS;
  _verify_frame = _frame + VERIFY_AFTER;
}

// A case without a check counts as checked. Each failed case adds one to the total, however many
// faults it has.
void AudioEventTrace::_verify(const TraceCase& c) {
  const bool checked = !c.check || c.check(_stage);
  const std::string error = verify_trace_case(
      _stage.log, c.bus, [this](const std::string& s, const std::string& b) { return _voice_plays(s, b); }, checked);
  if (!error.empty()) ++_failures;
  print(trace_case_line(c.id, c.description, _stage.log, error));
}

// Looks through the manager's direct children for an exact match of path and bus. A voice that has
// already ended by the verify frame does not count.
bool AudioEventTrace::_voice_plays(const std::string& stream, const std::string& bus) const {
  const AudioManager* m = _stage.audio;
  if (!m) return false;
  // Generic so that it takes both player types; a failed cast arrives as null and is turned down
  // by the first test.
  auto plays = [&](const auto* p) {
    return p && p->is_playing() && p->get_stream() && p->get_stream()->get_path() == stream && p->get_bus() == bus;
  };
  for (engine::Node* n : m->get_children())
    if (plays(dynamic_cast<const engine::AudioPlayer*>(n)) || plays(dynamic_cast<const engine::AudioPlayer2D*>(n)))
      return true;
  return false;
}

int AudioEventTrace::_playing_voices() const {
  int n = 0;
  if (const AudioManager* m = _stage.audio)
    for (engine::Node* c : m->get_children()) {
      if (auto* p = dynamic_cast<const engine::AudioPlayer*>(c)) n += p->is_playing();
      if (auto* p = dynamic_cast<const engine::AudioPlayer2D*>(c)) n += p->is_playing();
    }
  return n;
}

// Builds all the event data first, so that the measured microseconds cover the manager's calls and
// not the random numbers or formatting.
int64_t AudioEventTrace::_burst() {
  static constexpr const char* NAMES[] = {"hit", "skill", "hurt", "step", "swing", "coin", "chop", "mine", "growl", "chest"};
  static constexpr const char* ELEMENTS[] = {"fire", "ice", "dark"};
  AudioManager* m = _stage.audio;
  if (!m) return 0;
  const Vector2 hero = trace_hero_pos(_stage);
  std::vector<Dict> data;
  for (int i = 0; i < BURST; ++i) {
    const Vector2 p = hero + Vector2{static_cast<float>(_rng.randf_range(-300, 300)),
                                     static_cast<float>(_rng.randf_range(-200, 200))};
    // Ten names and three elements share no factor, so the 30 events hit each pairing once. The
    // distinct keys make the events come from 30 different sources.
    data.push_back(Dict{{"pos", trace_point(p)}, {"element", ELEMENTS[i % 3]}, {"key", fmt::format("bot{}", i)}, {"own", false}});
  }
  const uint64_t t0 = engine::clock().ticks_usec();
  for (int i = 0; i < BURST; ++i) m->event(NAMES[i % 10], data[static_cast<size_t>(i)]);
  return static_cast<int64_t>(engine::clock().ticks_usec() - t0);
}

// One step a frame: a quiet stretch, the first burst at step 60, the second at 90, the summary at
// 150.
void AudioEventTrace::_cpu_step() {
  ++_cpu;
  _samples.push_back(get_tree()->state<engine::FrameTimes>().process_ms);
  if (_cpu == COLD_STEP) _cold_us = _burst();
  if (_cpu == WARM_STEP) {
    // Emptied so that the counts below cover the second burst alone; the log is filled during the
    // calls.
    _stage.log.clear();
    const int64_t warm = _burst();
    // A sorted map keeps the kinds in the same order from run to run.
    std::map<std::string, int> kinds;
    int stolen = 0;
    for (const Dict& r : _stage.log) {
      ++kinds[engine::get_str(r, "result")];
      stolen += !engine::get_str(r, "stolen").empty();
    }
    Dict counts = Dict::object();
    for (const auto& [k, n] : kinds) counts[k] = n;
    print(fmt::format(
        "CPU {} eventos (cache quente): {} us na chamada (frio: {} us); resultados {}; vozes roubadas {}; "
        "vozes tocando {}/{}",
        BURST, warm, _cold_us, engine::to_compact(counts), stolen, _playing_voices(),
        audio::POOL_2D + audio::POOL_FLAT + audio::SoundscapeModel::SLOTS));
  }
  if (_cpu < END_STEP) return;
  // The range is half open and clipped to the samples taken: (89, 149) averages the 60 samples at
  // indices 89 to 148. An empty range gives 0 instead of dividing by zero.
  auto mean = [this](size_t from, size_t to) {
    double sum = 0;
    size_t n = 0;
    for (size_t i = from; i < to && i < _samples.size(); ++i, ++n) sum += _samples[i];
    return n ? sum / static_cast<double>(n) : 0.0;
  };
  // Steps count from 1: the first 59 run before the cold burst, steps 90 to
  // 149 after the warm one.
  print(fmt::format("CPU frame process: base {:.3f} ms, com 30 sons {:.3f} ms (headless: driver Dummy, mixagem real "
                    "não medida)",
                    mean(0, COLD_STEP - 1), mean(WARM_STEP - 1, END_STEP - 1)));
  print(_failures == 0 ? std::string("RESULT OK") : fmt::format("RESULT FAIL {}", _failures));
  _end(debug::DevToolRun::exit_status(_failures));
}

// Marks the run done before calling finish, so that a further frame does nothing, and disconnects
// so that later sounds no longer grow the log.
void AudioEventTrace::_end(int code) {
  _done = true;
  _traced.disconnect();
  if (_o.finish) _o.finish(code);
}

void register_audio_trace(debug::DevTools& tools) {
  tools.add({AUDIO_TRACE_TOOL, AUDIO_TRACE_SCRIPT, false, [](debug::DevToolRun& run) {
               AudioEventTrace::Options o;
               // The run is captured by reference and must outlive the node, which calls back many
               // frames later.
               o.finish = [&run](int code) { run.finish(code); };
               run.app().tree().get_root()->add_child(std::make_unique<AudioEventTrace>(std::move(o)));
             }});
}

}  // namespace client::dev
