#pragma once
// Every skill's effect without a game server: a small stage (a ground, the
// local hero in any of the eight classes, three monsters) on which a skill
// plays by imitating the server's echo on the network client's own event,
// so the real combat-feedback hub and effect engine react as in play. Keys
// step through the list, play, cycle the class and imitate an error and a
// monster cast; a capture switch runs one of the scripted captures instead
// (skill_capture_modes.h). The rules are skill_records.h.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/debug/dev_switches.h"
#include "client/dev/vfx/skill_records.h"
#include "client/player/player.h"
#include "client/world/ground/place_host.h"
#include "engine/core/object.h"
#include "engine/core/tween.h"
#include "engine/render/node_2d.h"

namespace engine {
class Label;
struct InputEvent;
}  // namespace engine

namespace client {
class CraftStations;
class MonsterManager;
class NetworkClient;
class WorldCombatActors;
}  // namespace client

namespace client::dev {

class CaptureRun;

inline constexpr const char* SKILL_VFX_PREVIEW_SCENE = "scripts/vfx/skill_vfx_preview";

namespace preview {
inline constexpr const char* NODE_NAME = "SkillVfxPreview";
inline constexpr const char* NOT_MAIN = "preview: rode como cena principal";
inline constexpr engine::Vector2 CAMERA_AT{60, 0};
inline constexpr float CAMERA_ZOOM = 2;
inline constexpr double MOVE_S = 0.5;
// The capture switches in the order that picks the mode; "" when none is
// given (interactive).
inline constexpr std::string_view CAPTURE_MODES[20] = {
    "gif",         "petcap",      "mobcast", "castbar", "levelup", "elemental", "leaptest",
    "hits",        "dots",        "ground",  "ringpos", "stationsview", "gatherworld", "enchaura",
    "gather",      "qa",          "seq",     "basic",   "mobskills",    "shots"};
std::string capture_mode(const debug::DevSwitches& switches);
// The three sample monsters as the server would announce them.
std::vector<engine::Dict> sample_monsters();
}  // namespace preview

// The places a capture sets on the stage (the crafting stations) find the
// hero through it as their host.
class SkillVfxPreview : public engine::Node2D, public PlaceHost {
 public:
  explicit SkillVfxPreview(debug::DevSwitches switches = debug::DevSwitches::from_command_line());
  ~SkillVfxPreview() override;
  // How a capture ends (the app's quit by default).
  std::function<void(int code)> finish;
  std::string_view get_class() const override { return "SkillVfxPreview"; }

  void _enter_tree() override;
  void _exit_tree() override;
  void _process(double delta) override;
  void _unhandled_input(engine::InputEvent& event) override;

  // The hero, for nodes that look the player up through their parent.
  Player* get_player() const override;
  // A place's standing images stay below the place, so moving it moves
  // them.
  void _add_holder(std::unique_ptr<engine::Node2D> holder) override;
  // Places the crafting stations a capture walks past; their standing
  // images go under them.
  CraftStations* add_stations();
  MonsterManager* monsters() const { return _monsters; }
  engine::Label* label() const { return _label; }
  const std::vector<std::string>& list() const { return _list; }
  const skills::Records& records() const { return _records; }
  int index() const { return _index; }
  int class_index() const { return _class; }
  std::string_view hero_class() const { return skills::CLASSES[size_t(_class)]; }
  bool auto_on() const { return _auto; }
  double auto_countdown() const { return _countdown; }
  const std::string& mode() const { return _mode; }
  const debug::DevSwitches& switches() const { return _switches; }
  CaptureRun* capture() const { return _capture.get(); }

  // Operations the captures share.
  void select(int index);
  void set_class(int index);
  // Emits the imitated echo of `id` (without its move).
  void cast(const std::string& id);
  // Puts the hero and its camera back, then acts out `id`'s move.
  void act_move(const std::string& id);
  void play_selected();
  void error_selected();
  void mob_cast();
  void emit_skill_list(skills::ListMode mode);
  void refresh_label();
  void clear_stage();
  void build_hero();
  NetworkClient* net() const;

 private:
  debug::DevSwitches _switches;
  bool _built = false;
  bool _installed_actors = false;
  std::string _mode;
  skills::Records _records;
  std::vector<std::string> _list;
  int _index = 0, _class = 0;
  bool _auto = false;
  double _countdown = 0;
  engine::Ref<Player> _hero;
  engine::Ref<CraftStations> _stations;
  MonsterManager* _monsters = nullptr;
  WorldCombatActors* _actors = nullptr;
  engine::Label* _label = nullptr;
  engine::Ref<engine::Tween> _move;
  std::unique_ptr<CaptureRun> _capture;
};

}  // namespace client::dev
