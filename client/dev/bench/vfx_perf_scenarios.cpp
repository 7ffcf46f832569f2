// The bench's scenarios: bursts, the crowded town and the night, each
// settled, measured and reported, apart from the bench's passes.
#include "client/dev/bench/vfx_perf_bench.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>

#include "client/combat/skill_feedback.h"
#include "client/dev/bench/green_hunt.h"
#include "client/dev/stub_loader.h"
#include "client/net/network_client.h"
#include "client/player/player.h"
#include "client/vfx/vfx_db.h"
#include "client/vfx/vfx_fx.h"
#include "client/world/actors/monster_manager.h"
#include "client/world/actors/remote_player_manager.h"
#include "client/world/environment/day_night.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/core/wait.h"
#include "engine/io/dict.h"

namespace client::dev {

namespace {
// Runs the chosen scenarios one after another as a chain of timed callbacks. Each run waits a lead
// time, opens a measurement, starts its load, closes after the set seconds, undoes what it spawned
// and clears the effect layers before the next begins. The load comes from repeating tickers that
// emit imitated casts, mob casts and poison-like ticks on the network client's signals. The ticker
// list, the name suffix and the skill counter are shared, so two scenarios must not overlap:
// closing one drops every ticker.
NetworkClient* net() { return engine::services::get<NetworkClient>(); }
}  // namespace

// The counter runs on across scenarios instead of restarting, so each picks up where the last
// stopped. From its start at 1, three skills come as indexes 1, 2, 0, 1. The empty check also
// keeps the modulo from dividing by zero.
std::string VfxPerfBench::_next_heavy() {
  if (_heavy.empty()) return "";
  return _heavy[_heavy_next++ % _heavy.size()];
}

int VfxPerfBench::_live_fx() const {
  SkillFeedback* hub = engine::services::get<SkillFeedback>();
  engine::Node2D* layer = hub ? hub->layer() : nullptr;
  if (!layer) return 0;
  engine::Node* ground = VfxFx::ground_layer(layer);
  // When the ground layer is the hub's layer itself, it is counted once. Only direct children
  // count, not the nodes below them.
  return layer->get_child_count() + (ground && ground != layer ? ground->get_child_count() : 0);
}

// Casts come from the hero through skill_used, while the crowd scenarios use skill_cast_received.
// One per 0.15 s makes about 40 casts in the default 6 s.
void VfxPerfBench::_burst() {
  _every(0.15, [this] {
    const std::string id = _next_heavy();
    if (NetworkClient* n = net(); n && !id.empty())
      n->skill_used.emit(vfxperf::cast_dict(id, vfxperf::HERO_NAME, "Goblin", engine::find(VfxDb::fallback_records(), id)));
  });
}

// The time left starts at a full interval, not at zero. There is no handle to stop one ticker;
// _scenario clears the whole list when it closes.
void VfxPerfBench::_every(double seconds, std::function<void()> fn) {
  _tickers.push_back({seconds, seconds, std::move(fn)});
}

void VfxPerfBench::_scen(size_t i) {
  if (i >= _scens.size()) return _report();
  const std::string& name = _scens[i].name;
  // Captures the index by value because it runs long after this call has returned. Settling comes
  // before the next scenario, so leftover effects don't count towards it.
  auto next = [this, i] { _settle([this, i] { _scen(i + 1); }); };
  if (name == "rajada_1jog") return _scenario(name, [this] { _burst(); }, next);
  if (name == "mmo_20jog_20mob_dot") return _scenario(name, [this] { _mmo_start(); }, [this, next] {
      _mmo_stop();
      next();
    });
  if (name == "fx60_simultaneos") {
    RemotePlayerManager* players = _players;
    return _scenario(name, [this, players] {
      for (int k = 0; k < vfxperf::FX_CASTERS; ++k)
        if (players) players->_on_spawn("c" + std::to_string(k), "C" + std::to_string(k), -200 + 70 * k, 100, "mage", 30);
      // Held on the heap because the ticker goes on using it after this start callback returns.
      auto k = std::make_shared<int>(0);
      _every(0.03, [this, k] {
        // Tops up rather than casting at a fixed rate: nothing is sent while 60 or more effects
        // live. One cast may add several nodes, so the count can pass 60.
        if (_live_fx() >= vfxperf::FX_LIVE) return;
        const std::string id = _next_heavy();
        engine::Dict cast = vfxperf::cast_dict(id, "C" + std::to_string(*k % vfxperf::FX_CASTERS), "Goblin",
                                               engine::find(VfxDb::fallback_records(), id));
        ++*k;
        if (NetworkClient* n = net(); n && !id.empty()) n->skill_cast_received.emit(cast);
      });
    }, [this, players, next] {
      // Despawning goes by the id "c0", while the casts above name the caster by its display name
      // "C0".
      for (int k = 0; k < vfxperf::FX_CASTERS; ++k)
        if (players) players->_on_despawn("c" + std::to_string(k));
      next();
    });
  }
  if (name == "noite") return _night(next);
  next();
}

void VfxPerfBench::_scenario(const std::string& name, const std::function<void()>& start, std::function<void()> done) {
  engine::wait_seconds(this, vfxperf::SCEN_LEAD_S, [this, name, start, done = std::move(done)] {
    // Opened before the load starts, so the nodes and frames of the spawning itself are part of
    // the result.
    begin();
    start();
    auto close = [this, name, done] {
      // The tickers go first so that no further load starts. The two totals are taken before
      // done() runs, so a crowd is still in the node count. The suffix is read here, not at the
      // start, and must stay set until now.
      _tickers.clear();
      _keep(end(name + _suffix, engine::Dict{{"live_fx_end", _live_fx()}, {"node_total", get_tree()->get_node_count()}}));
      done();
    };
    const std::string shots = _switches.get_str("shots");
    if (shots.empty()) {
      engine::wait_seconds(this, _secs, close);
      return;
    }
    // Half way: the hunt when asked, the picture, the other half.
    engine::wait_seconds(this, _secs / 2, [this, name, shots, close] {
      const std::string path = shots + "/" + vfxperf::scenario_shot(name + _suffix, _switches.get_str("tag"));
      // The second half is timed only after the picture is done, so with shots the measurement
      // stays open longer than _secs by whatever the picture and the hunt take.
      auto picture = [this, path, close] {
        _save_shot(path, [this, close] { engine::wait_seconds(this, _secs / 2, close); });
      };
      if (!_switches.has("dbg")) return picture();
      // Kept in a member so that the hunt outlives this callback while it works towards calling
      // picture.
      _hunt = std::make_shared<GreenHunt>(*this, _screen.get(), bench::print_line);
      _hunt->run(picture);
    });
  });
}

void VfxPerfBench::_settle(std::function<void()> done) {
  engine::wait_seconds(this, vfxperf::SETTLE_A_S, [this, done = std::move(done)] {
    SkillFeedback* hub = engine::services::get<SkillFeedback>();
    if (engine::Node2D* layer = hub ? hub->layer() : nullptr) {
      engine::Node2D* ground = VfxFx::ground_layer(layer);
      // The ground entry becomes null when both layers are the same node, so its children are not
      // queued twice.
      for (engine::Node* l : {static_cast<engine::Node*>(layer), static_cast<engine::Node*>(ground == layer ? nullptr : ground)})
        if (l)
          for (engine::Node* c : l->get_children()) c->queue_free();
    }
    // Gives the queued frees time to take effect before the next step. Without a hub both waits
    // still pass and done is still called.
    engine::wait_seconds(this, vfxperf::SETTLE_B_S, done);
  });
}

// Each member has an id and a display name, "bot3" and "Bot3", "x3" and "Mob3", and the signals
// below use one or both. The tickers ask for about 20 player casts, 4 mob casts and 10 ticks a
// second.
void VfxPerfBench::_mmo_start() {
  static constexpr const char* CLASSES[] = {"warrior", "mage", "archer", "rogue", "paladin", "barbarian", "lancer"};
  static constexpr const char* MOBS[] = {"goblin_scout", "forest_wolf", "skeleton_warrior"};
  static constexpr const char* TYPES[] = {"physical", "magic", "poison"};
  static constexpr const char* ELEMENTS[] = {"fire", "ice", "poison"};
  engine::Rng& rng = engine::global_rng();
  RemotePlayerManager* players = _players;
  for (int i = 0; i < vfxperf::CROWD; ++i) {
    const double x = rng.randf_range(-240, 240), y = rng.randf_range(-140, 140);
    // The 7 must equal the length of CLASSES. With 20 players the first six classes appear three
    // times and the last twice.
    if (players) players->_on_spawn("bot" + std::to_string(i), "Bot" + std::to_string(i), x, y, CLASSES[i % 7], 30);
    if (_monsters)
      _monsters->_on_spawn(engine::Dict{{"id", "x" + std::to_string(i)},
                                        {"name", "Mob" + std::to_string(i)},
                                        {"templateId", MOBS[i % 3]},
                                        {"level", 5},
                                        {"maxHp", 900},
                                        {"currentHp", 900},
                                        {"state", "idle"},
                                        {"x", rng.randf_range(-240, 240)},
                                        {"y", rng.randf_range(-140, 140)}});
  }
  auto count = std::make_shared<int>(0);
  _every(0.05, [this, count] {
    const int i = *count % vfxperf::CROWD;
    ++*count;
    const std::string id = _next_heavy();
    // As 3 and 20 share no factor, twenty casters in a row hit twenty different mobs: caster 7
    // hits 21 % 20 = mob 1. Changing CROWD to a multiple of 3 would lose that.
    engine::Dict cast = vfxperf::cast_dict(id, "Bot" + std::to_string(i), "Mob" + std::to_string((3 * i) % vfxperf::CROWD),
                                           engine::find(VfxDb::fallback_records(), id));
    cast["casterId"] = "bot" + std::to_string(i);
    cast["targetId"] = "x" + std::to_string((3 * i) % vfxperf::CROWD);
    if (NetworkClient* n = net(); n && !id.empty()) n->skill_cast_received.emit(cast);
  });
  _every(0.25, [this] {
    const int j = static_cast<int>(engine::global_rng().randi_bounded(vfxperf::CROWD));
    const std::string mob = "x" + std::to_string(j);
    // The element follows from the mob's number, so a mob always casts the same one: mob 7 gives 7
    // % 3 = 1, ice.
    engine::Dict start{{"mobId", mob}, {"skillId", "slam"}, {"name", "Golpe"}, {"castMs", 600},
                       {"element", ELEMENTS[j % 3]}, {"rank", "elite"}};
    if (NetworkClient* n = net()) n->mob_cast_received.emit("mob_cast_start", start);
    // Matches the castMs of 600. This wait is not a ticker, so closing the scenario doesn't cancel
    // it; the mob is therefore kept by id and looked up again when it fires, and the position
    // stays at its default if the mob is gone.
    engine::wait_seconds(this, 0.6, [this, mob, start] {
      engine::Dict end_cast = start;
      engine::Vector2 at;
      if (MonsterEntity* m = _monsters ? _monsters->get_monster(mob) : nullptr) at = m->get_global_position();
      end_cast["shape"] = "circle_target";
      end_cast["x"] = at.x;
      end_cast["y"] = at.y;
      end_cast["size"] = engine::Dict{{"radius_tiles", 2}};
      end_cast["hit"] = engine::Dict::array();
      if (NetworkClient* n = net()) n->mob_cast_received.emit("mob_cast_end", end_cast);
    });
  });
  _every(0.1, [] {
    engine::Rng& r = engine::global_rng();
    engine::Dict tick{{"target", "Mob" + std::to_string(r.randi_bounded(vfxperf::CROWD))},
                      {"caster", "Bot1"},
                      {"amount", 12},
                      {"damageType", TYPES[r.randi_bounded(3)]}};
    if (NetworkClient* n = net()) n->dot_tick_received.emit(tick);
  });
}

// Called from the done callbacks, after the measurement has ended, so the cost of despawning stays
// out of the result. The ids must match those of _mmo_start.
void VfxPerfBench::_mmo_stop() {
  RemotePlayerManager* players = _players;
  for (int i = 0; i < vfxperf::CROWD; ++i) {
    if (players) players->_on_despawn("bot" + std::to_string(i));
    if (_monsters) _monsters->_on_despawn("x" + std::to_string(i));
  }
}

// Measures two loads under one fixed night: the burst, then the crowd. The result names therefore
// differ from the scenario's own name.
void VfxPerfBench::_night(std::function<void()> done) {
  auto stub = std::make_unique<StubLoader>(1);
  engine::Rng& rng = engine::global_rng();
  for (int i = 0; i < vfxperf::CAMPS; ++i)
    stub->add_marker("camp", "c" + std::to_string(i),
                     engine::Vector2{static_cast<float>(rng.randf_range(-250, 250)),
                                     static_cast<float>(rng.randf_range(-140, 140))},
                     1);
  stub->player = engine::Ref<engine::Node>(_hero);
  // Ownership moves to the tree here and `stub` is empty afterwards, so markers and player are set
  // before, and only `loader` is used from now on.
  StubLoader* loader = add_child(std::move(stub));
  _stub = engine::Ref<engine::Node>(loader);
  DayNight* night = add_child(bench::fixed_day_night(_hero ? _hero->camera() : nullptr, vfxperf::NIGHT_HOUR));
  night->attach(*loader);
  engine::Ref<engine::Node> night_ref(night);
  // Runs many seconds later, so both nodes are reached through refs and checked for null. Clearing
  // the suffix keeps later results under their plain names.
  auto finish_night = [this, night_ref, done = std::move(done)] {
    if (engine::Node* n = night_ref.get()) n->queue_free();
    if (engine::Node* s = _stub.get()) s->queue_free();
    _suffix.clear();
    done();
  };
  engine::wait_seconds(this, vfxperf::NIGHT_LEAD_S, [this, finish_night] {
    _scenario("noite_luzes_rajada", [this] { _burst(); }, [this, finish_night] {
      _settle([this, finish_night] {
        // Set only once the first night run has closed, since the closing step reads it. The crowd
        // is then kept as "mmo_20jog_20mob_dot_noite", apart from its day result.
        _suffix = "_noite";
        _scenario("mmo_20jog_20mob_dot", [this] { _mmo_start(); }, [this, finish_night] {
          _mmo_stop();
          finish_night();
        });
      });
    });
  });
}

}  // namespace client::dev
