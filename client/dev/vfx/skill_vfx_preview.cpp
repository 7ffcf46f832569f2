/*
 * Builds the preview stage once on entering the tree, then turns key presses, auto play or a
 * scripted capture into signals on the network client, where the effects' listeners pick them up.
 * The list, the selected index and the class index are the shared state: keys and auto play change
 * them, and the cast, error and label methods read them. Index changes go through step_index and
 * class changes are wrapped to 0..7, so the lookups need no range check beyond the one for an
 * empty list. A capture run drives the same public operations, with the label left to it.
 */
#include "client/dev/vfx/skill_vfx_preview.h"

#include "client/combat/skill_feedback.h"
#include "client/dev/vfx/checker_ground.h"
#include "client/dev/vfx/skill_capture_modes.h"
#include "client/lpc/lpc_registry.h"
#include "client/net/network_client.h"
#include "client/player/player.h"
#include "client/session/game_session.h"
#include "client/vfx/vfx_budget.h"
#include "client/vfx/vfx_db.h"
#include "client/vfx/vfx_fx.h"
#include "client/world/actors/monster_manager.h"
#include "client/world/places/craft_stations.h"
#include "client/world/world_combat_actors.h"
#include "engine/core/input_event.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/core/wait.h"
#include "engine/io/dict.h"
#include "engine/render/camera_2d.h"
#include "engine/render/canvas_layer.h"
#include "engine/render/sprite_2d.h"
#include "engine/render/texture.h"
#include "engine/ui/label.h"

namespace client::dev {
namespace preview {

std::string capture_mode(const debug::DevSwitches& switches) {
  // The order of CAPTURE_MODES decides, not that of the command line: with both "shots" and "gif"
  // given, the result is "gif".
  for (std::string_view m : CAPTURE_MODES)
    if (switches.has(m)) return std::string(m);
  return "";
}

// build_hero targets "m1" by this id. It stands at x 110, so a hero who advances 97.5 from the
// origin stops 12.5 short of it.
std::vector<engine::Dict> sample_monsters() {
  return {engine::Dict::parse(R"({"id": "m1", "name": "Goblin", "templateId": "goblin_scout", "level": 3,
            "maxHp": 400, "currentHp": 400, "state": "idle", "x": 110, "y": 0})"),
          engine::Dict::parse(R"({"id": "m2", "name": "Lobo", "templateId": "forest_wolf", "level": 3,
            "maxHp": 400, "currentHp": 400, "state": "idle", "x": 140, "y": 44})"),
          engine::Dict::parse(R"({"id": "m3", "name": "Esqueleto", "templateId": "skeleton_warrior", "level": 5,
            "rank": "elite", "maxHp": 900, "currentHp": 900, "state": "idle", "x": 140, "y": -44})")};
}

}  // namespace preview

namespace {
constexpr int K_RIGHT = 0x4000004F, K_LEFT = 0x40000050;  // SDL keycodes

// Every sprite below `n` whose texture comes from the effect art.
void free_effect_sprites(engine::Node* n) {
  // queue_free defers the removal, so the child list stays intact while it is walked. A matching
  // sprite takes its own children with it, hence no descent below it.
  for (engine::Node* c : n->get_children()) {
    if (auto* s = dynamic_cast<engine::Sprite2D*>(c); s && s->get_texture() &&
                                                    s->get_texture()->path().find("assets/vfx") != std::string::npos) {
      s->queue_free();
      continue;
    }
    free_effect_sprites(c);
  }
}
}  // namespace

SkillVfxPreview::SkillVfxPreview(debug::DevSwitches switches)
    : engine::Node2D(preview::NODE_NAME), _switches(std::move(switches)) {
  set_process_unhandled_input(true);
}

SkillVfxPreview::~SkillVfxPreview() = default;

NetworkClient* SkillVfxPreview::net() const { return engine::services::get<NetworkClient>(); }

Player* SkillVfxPreview::get_player() const { return _hero.get(); }

void SkillVfxPreview::_add_holder(std::unique_ptr<engine::Node2D> holder) {
  // Once a capture has added the stations, holders go under them; until then, or when the
  // reference is empty, they go straight on the stage.
  engine::Node* place = _stations.get();
  (place ? place : this)->add_child(std::move(holder));
}

CraftStations* SkillVfxPreview::add_stations() {
  CraftStations* stations = add_child<CraftStations>();
  _stations = engine::Ref<CraftStations>(stations);
  return stations;
}

void SkillVfxPreview::_enter_tree() {
  engine::Node2D::_enter_tree();
  // Entering the tree a second time must not add a second ground, hero and label.
  if (_built) return;
  _built = true;
  CheckerSpec ground{.cell = 16,
                     .col_from = -32,
                     .col_to = 31,
                     .row_from = -24,
                     .row_to = 23,
                     .even = engine::Color(0.20f, 0.36f, 0.20f),
                     .odd = engine::Color(0.22f, 0.39f, 0.22f)};
  add_child(std::make_unique<CheckerGround>(ground))->set_z_index(-10);

  _records = skills::records(VfxDb::fallback_records());
  if (_switches.has("nobudget")) VfxBudget::state().enabled = false;
  std::optional<std::string> ids, cls;
  // The optionals stay empty unless the switch is present, because build_list treats an absent
  // value differently from a given one, and lets `ids` win over `cls`.
  if (_switches.has("ids")) ids = _switches.get_str("ids");
  if (_switches.has("class")) cls = _switches.get_str("class");
  const skills::SkillList l = skills::build_list(VfxDb::fallback_ids(), _records, ids, cls);
  _list = l.ids;
  _class = l.class_index;
  _auto = _switches.has("auto");
  _mode = preview::capture_mode(_switches);

  // Needs _class, which picks the hero's look, so it comes after the list is built.
  build_hero();

  auto* overlay = add_child<engine::CanvasLayer>("LabelLayer");
  overlay->set_layer(100);
  _label = overlay->add_child<engine::Label>("Label");
  _label->set_position({8, 6});
  _label->set_mouse_filter(engine::MouseFilter::Ignore);
  _label->add_theme_color_override("font_color", engine::Color(1, 1, 1));
  _label->add_theme_color_override("font_outline_color", engine::Color(0, 0, 0));
  _label->add_theme_constant_override("outline_size", 3);

  if (_mode.empty()) {
    refresh_label();
    return;
  }
  _capture = CaptureRun::make(*this, _mode);
  // A per-frame capture is driven from _process alone. The others get a start call one frame
  // later, when the stage has been through a frame. make may yield no run, hence the null check.
  if (_capture && !_capture->per_frame())
    engine::wait_frames(this, 1, [this] { _capture->start(); });
}

void SkillVfxPreview::_exit_tree() {
  // Withdraws the actor view just when this stage installed it and it is still the current one;
  // otherwise another owner's service would be removed.
  if (_installed_actors && engine::services::get<CombatActors>() == _actors) engine::services::install<CombatActors>(nullptr);
  _installed_actors = false;
  engine::Node2D::_exit_tree();
}

void SkillVfxPreview::build_hero() {
  const std::string cls(skills::CLASSES[size_t(_class)]);
  // The session is filled in before the new Player exists, so whatever the player reads from it
  // while entering the tree already belongs to the new class.
  if (auto* s = engine::services::get<GameSession>()) {
    s->selected_class = LPCRegistry::get_lpc_class(cls);
    s->selected_race = LPCRegistry::get_race("Human");
    s->player_name = skills::HERO_NAME;
  }
  if (Player* old = _hero.get()) {
    // Out of the hub's way at once (it finds the hero by name and group),
    // freed at the frame's end.
    old->set_name("PlayerOld");
    old->remove_from_group(Player::GROUP);
    old->queue_free();
  }
  auto hero = std::make_unique<Player>();
  hero->set_position({0, 0});
  Player* h = add_child(std::move(hero));
  _hero = engine::Ref<Player>(h);
  if (engine::Camera2D* cam = h->camera()) {
    cam->set_zoom({preview::CAMERA_ZOOM, preview::CAMERA_ZOOM});
    cam->set_position(preview::CAMERA_AT);
    cam->make_current();
  }
  // Monsters and the actor view are made on the first call and outlive class changes; later calls
  // replace the hero alone.
  if (!_monsters) {
    _monsters = add_child<MonsterManager>();
    _monsters->set_name("MonsterManager");
    for (const engine::Dict& m : preview::sample_monsters()) _monsters->_on_spawn(m);
    _monsters->set_target("m1");
    // The hub finds the monsters through the world's actor view.
    _actors = add_child<WorldCombatActors>();
    // An actor view that is already installed is left in place. The flag records that this one is
    // ours to withdraw in _exit_tree.
    if (!engine::services::has<CombatActors>()) {
      engine::services::install<CombatActors>(_actors);
      _installed_actors = true;
    }
  }
  set_name(preview::NODE_NAME);
  engine::SceneTree* tree = get_tree();
  if (tree && tree->current_scene() != this) engine::log_warning(preview::NOT_MAIN);
}

// A step of 0 moves nothing but brings the index into range: 12 in a list of 10 becomes 2.
void SkillVfxPreview::select(int index) { _index = skills::step_index(index, 0, int(_list.size())); }

void SkillVfxPreview::set_class(int index) {
  // In C++ the remainder keeps the sign, so 8 is added before the second one: -1 gives -1, then 7,
  // while 8 gives 0.
  _class = ((index % 8) + 8) % 8;
  build_hero();
}

void SkillVfxPreview::cast(const std::string& id) {
  NetworkClient* n = net();
  if (!n) return;
  // The caster's name is the one build_hero put in the session. An id without a record passes
  // null, which cast_record accepts.
  n->skill_used.emit(skills::cast_record(id, skills::find(_records, id), skills::HERO_NAME));
}

void SkillVfxPreview::act_move(const std::string& id) {
  Player* h = _hero.get();
  if (!h) return;
  // A move still running would go on writing positions over the reset below.
  if (_move) _move->kill();
  engine::Camera2D* cam = h->camera();
  if (cam) cam->set_position(preview::CAMERA_AT);
  h->set_position({0, 0});
  const std::optional<engine::Vector2> move = skills::mobility_move(id);
  // For a skill without a move the call still had an effect: hero and camera are back at their
  // starting places.
  if (!move) return;
  _move = create_tween();
  // Both tweens must run together with equal time and easing, so that the two positions add up to
  // CAMERA_AT throughout. At the end of an advance the hero is at 97.5 and the camera at 60 - 97.5
  // = -37.5, which still makes 60, and the hero is seen crossing a still view.
  _move->set_parallel(true);
  // A class change can replace the hero in mid-move, so the callbacks hold references they can
  // test instead of bare pointers.
  engine::Ref<Player> hero(h);
  engine::Ref<engine::Camera2D> camera(cam);
  _move->tween_value<engine::Vector2>([hero](const engine::Vector2& p) { if (hero) hero->set_position(p); },
                                      engine::Vector2{0, 0}, *move, preview::MOVE_S)
      .set_trans(engine::Trans::SINE)
      .set_ease(engine::Ease::OUT);
  if (cam)
    _move->tween_value<engine::Vector2>([camera](const engine::Vector2& p) { if (camera) camera->set_position(p); },
                                        preview::CAMERA_AT, preview::CAMERA_AT - *move, preview::MOVE_S)
        .set_trans(engine::Trans::SINE)
        .set_ease(engine::Ease::OUT);
}

void SkillVfxPreview::play_selected() {
  if (_list.empty()) return;
  const std::string& id = _list[size_t(_index)];
  cast(id);
  act_move(id);
}

void SkillVfxPreview::error_selected() {
  NetworkClient* n = net();
  if (!n || _list.empty()) return;
  n->skill_error.emit(_list[size_t(_index)], skills::ERROR_REASON);
}

void SkillVfxPreview::mob_cast() {
  NetworkClient* n = net();
  if (!n) return;
  n->mob_cast_received.emit("mob_cast_start", skills::mob_cast_start());
  // The client is looked up again when the time is up, as the one that heard the start may be gone
  // by then.
  engine::wait_seconds(this, skills::MOB_CAST_S, [this] {
    if (NetworkClient* later = net()) later->mob_cast_received.emit("mob_cast_end", skills::mob_cast_end(skills::HERO_NAME));
  });
}

void SkillVfxPreview::emit_skill_list(skills::ListMode mode) {
  if (NetworkClient* n = net()) n->skill_list_received.emit(skills::skill_list_event(_records, mode));
}

void SkillVfxPreview::refresh_label() {
  if (!_label) return;
  const int count = int(_list.size());
  std::string id, tmpl;
  engine::Dict rec = engine::Dict::object();
  if (count) {
    id = _list[size_t(_index)];
    // Ids from the command line need not have a record; the label then works with an empty one.
    // The id is added to a copy, so resolve can use it while label_line gets the record unchanged.
    if (const engine::Dict* r = skills::find(_records, id)) rec = *r;
    engine::Dict meta = rec;
    meta["id"] = id;
    tmpl = VfxDb::resolve(meta).name;
  }
  _label->set_text(skills::label_line(_index, count, id, rec, tmpl, hero_class()) + "\n" + skills::KEYS_LINE);
}

void SkillVfxPreview::clear_stage() {
  SkillFeedback* hub = engine::services::has<SkillFeedback>() ? engine::services::get<SkillFeedback>() : nullptr;
  // The hub's layer is emptied just when it hangs on this stage. Its ground layer may be null,
  // which the loop checks. The layers themselves stay for the next effect.
  if (engine::Node2D* fx = hub ? hub->placed_layer() : nullptr; fx && fx->get_parent() == this)
    for (engine::Node2D* l : {fx, VfxFx::placed_ground(fx)})
      if (l)
        for (engine::Node* c : l->get_children()) c->queue_free();
  if (Player* h = _hero.get()) {
    for (engine::Node* c : h->get_children())
      if (c->get_name().rfind("VfxAura", 0) == 0) c->queue_free();
    free_effect_sprites(h);
  }
  if (_monsters) free_effect_sprites(_monsters);
}

void SkillVfxPreview::_process(double delta) {
  if (_capture) _capture->frame(delta);
  // A per-frame capture sets its own timing, so auto play stands back for it.
  if (!_auto || _list.empty() || (_capture && _capture->per_frame())) return;
  const skills::AutoStep s = skills::auto_step(_countdown, delta);
  _countdown = s.countdown;
  if (!s.play) return;
  // Steps first and casts after: from index 0 in a list of three, auto play shows 1, 2, 0. Unlike
  // play_selected it acts out no move.
  _index = skills::step_index(_index, 1, int(_list.size()));
  cast(_list[size_t(_index)]);
  refresh_label();
}

void SkillVfxPreview::_unhandled_input(engine::InputEvent& e) {
  // Key repeats are dropped, so a held key counts once.
  if (e.type != engine::InputType::Key || !e.pressed || e.echo) return;
  const int count = int(_list.size());
  switch (e.keycode) {
    case K_RIGHT: _index = skills::step_index(_index, 1, count); break;
    case K_LEFT: _index = skills::step_index(_index, -1, count); break;
    case ' ': play_selected(); break;
    // The countdown is kept while auto play is off and resumes from there.
    case 'a': _auto = !_auto; break;
    case 't': set_class(_class + 1); break;
    case 'e': error_selected(); break;
    case 'm': mob_cast(); break;
    default: break;
  }
  // One refresh serves every key, including the class change, which does not update the label
  // itself.
  refresh_label();
}

}  // namespace client::dev
