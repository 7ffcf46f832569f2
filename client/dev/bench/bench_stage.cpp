/*
 * Prepares a repeatable scene and window for measuring frames. The window and the hero's choice
 * are set through shared state, the current App and the GameSession service, while build_stage
 * hangs its nodes under the bench's node and returns plain pointers into that tree. Those pointers
 * are good for as long as the bench keeps the nodes. Functions that find no app or session skip
 * that part of their work.
 */
#include "client/dev/bench/bench_stage.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <memory>

#include "client/debug/dev_switches.h"
#include "client/dev/vfx/checker_ground.h"
#include "client/lpc/lpc_registry.h"
#include "client/player/player.h"
#include "client/session/game_session.h"
#include "client/world/actors/monster_entity.h"
#include "client/world/actors/monster_manager.h"
#include "client/world/environment/day_night.h"
#include "client/world/world_combat_actors.h"
#include "engine/app/app.h"
#include "engine/core/log.h"
#include "engine/core/services.h"
#include "engine/render/camera_2d.h"
#include "engine/render/renderer.h"

namespace client::dev::bench {
namespace {
// The actors' view, installed for as long as it stands in the tree.
class StageActors : public WorldCombatActors {
 public:
  void _enter_tree() override {
    WorldCombatActors::_enter_tree();
    // An actors' view already installed keeps its place; _installed records whether this node put
    // itself there and so has something to undo.
    if (!engine::services::has<CombatActors>()) {
      engine::services::install<CombatActors>(this);
      _installed = true;
    }
  }
  void _exit_tree() override {
    // The service is cleared just when it still points here, so a view installed later by someone
    // else survives. Without this step the service would keep a pointer to a node that has left
    // the tree.
    if (_installed && engine::services::get<CombatActors>() == this) engine::services::install<CombatActors>(nullptr);
    _installed = false;
    WorldCombatActors::_exit_tree();
  }

 private:
  bool _installed = false;
};
}  // namespace

// Splits at the first x, and each side must be a number to its last character. "1280x720" gives
// 1280 and 720; "1280x720x2" fails because the right side stops at its own x; an empty side or a
// number too large for int fails in from_chars.
std::optional<std::pair<int, int>> parse_size(std::string_view text) {
  const size_t x = text.find('x');
  if (x == std::string_view::npos) return std::nullopt;
  int w = 0, h = 0;
  const std::string_view a = text.substr(0, x), b = text.substr(x + 1);
  auto ra = std::from_chars(a.data(), a.data() + a.size(), w);
  auto rb = std::from_chars(b.data(), b.data() + b.size(), h);
  if (ra.ec != std::errc() || ra.ptr != a.data() + a.size() || rb.ec != std::errc() || rb.ptr != b.data() + b.size())
    return std::nullopt;
  // from_chars accepts a minus sign, so "-5x3" gets this far and is turned away here along with
  // zeros.
  if (w <= 0 || h <= 0) return std::nullopt;
  return std::pair{w, h};
}

void measure_window(const debug::DevSwitches& switches, std::string_view who) {
  engine::App* app = engine::App::current();
  if (app) {
    app->set_vsync(false);
    app->set_max_fps(0);
  }
  // The sync and frame cap above are lifted even when no size was asked for.
  if (!switches.has("size")) return;
  const std::string text = switches.get_str("size");
  const auto size = parse_size(text);
  if (!size)
    engine::log_warning(std::string(who) + " size ignorado (esperado LxA com números positivos): " + text.substr(0, 32));
  else if (app)
    app->set_window_size(size->first, size->second);
}

void choose_hero(const std::string& klass) {
  // The choice is stored in the session, not handed to the Player; without a session nothing is
  // kept.
  if (auto* s = engine::services::get<GameSession>()) {
    s->selected_class = LPCRegistry::get_lpc_class(klass);
    s->selected_race = LPCRegistry::get_race("Human");
    s->player_name = HERO_NAME;
  }
}

Stage build_stage(engine::Node2D& bench) {
  CheckerSpec ground{.cell = 16,
                     .col_from = -40,
                     .col_to = 39,
                     .row_from = -30,
                     .row_to = 29,
                     .even = engine::Color(0.20f, 0.36f, 0.20f),
                     .odd = engine::Color(0.22f, 0.39f, 0.22f)};
  bench.add_child(std::make_unique<CheckerGround>(ground))->set_z_index(-10);
  Stage stage;
  stage.hero = bench.add_child<Player>();
  if (engine::Camera2D* cam = stage.hero->camera()) {
    cam->set_zoom({CAMERA_ZOOM, CAMERA_ZOOM});
    cam->make_current();
  }
  stage.monsters = bench.add_child<MonsterManager>();
  stage.monsters->set_name("MonsterManager");
  // Added last, when the hero and the monster manager already stand under the bench.
  bench.add_child<StageActors>();
  return stage;
}

void despawn_all_but(MonsterManager& monsters, const std::vector<std::string>& keep) {
  // Ids are gathered first and despawned afterwards, so the manager's monsters don't change while
  // they are being walked. An empty `keep` removes them all.
  std::vector<std::string> ids;
  for (MonsterEntity* m : monsters.get_all())
    if (m && std::find(keep.begin(), keep.end(), m->id) == keep.end()) ids.push_back(m->id);
  for (const std::string& id : ids) monsters._on_despawn(id);
}

std::unique_ptr<DayNight> fixed_day_night(engine::Camera2D* camera, double hour) {
  auto dn = std::make_unique<DayNight>();
  if (camera) dn->camera = engine::Ref<engine::Camera2D>(camera);
  dn->override_hour = hour;
  // The capture copies the present function before the new one replaces it, so base() calls the
  // former and not itself. Quality is raised to at least 1, 0 becoming 1 and 3 staying 3; the
  // other conditions pass through.
  dn->conditions = [base = dn->conditions] {
    daynight::Conditions c = base();
    c.setting_on = true;
    c.quality = std::max(c.quality, 1);
    return c;
  };
  return dn;
}

ScreenFacts screen_facts() {
  ScreenFacts f;
  if (engine::App* app = engine::App::current()) {
    // The size is read even without a renderer; without an app the defaults stay, an empty name
    // and 0 by 0.
    if (engine::Renderer* r = app->renderer()) f.gpu = r->gl_renderer_name();
    app->window_size(f.width, f.height);
  }
  return f;
}

void print_line(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

}  // namespace client::dev::bench
