#pragma once
// The NPCs of the village the hero is in: asked of the server every 4 s
// while there is no village or the hero has walked 1700 px from its respawn
// point, placed nearest first under the frame budget's "npcs", and turned
// into the bank, the auction house or the shop by a click, a tap or F.
#include <string>
#include <utility>
#include <vector>

#include "client/faces/outdoor_npcs_view.h"
#include "engine/core/dict_value.h"
#include "engine/core/object.h"
#include "engine/render/node_2d.h"

namespace client {

class NpcActor;

namespace outdoor_npcs {
inline constexpr double ASK_EVERY = 4.0;
inline constexpr float DROP_DIST = 1700.0f;
inline constexpr float TOUCH_REACH = 48.0f;
inline constexpr float MOUSE_REACH = 30.0f;
inline constexpr float CLICK_RISE = 26.0f;
inline constexpr float DEFAULT_RANGE = 96.0f;
inline constexpr const char* DEFAULT_PROMPT = "[F] Falar/Comprar";
// The fallback person name of a vendor without one, stable for its id.
std::string fallback_name(const std::string& id);
bool is_vendor(const engine::Dict& record);
// The records in placing order: nearest to `from` first (stable on ties).
std::vector<engine::Dict> placing_order(const engine::Dict& npcs, const engine::Vector2* from);
}  // namespace outdoor_npcs

class OutdoorNpcs : public engine::Node2D, public OutdoorNpcsView {
 public:
  OutdoorNpcs();
  std::string_view get_class() const override { return "OutdoorNpcs"; }

  // Without a network client nothing will come: nothing to wait for.
  bool is_settled() const override { return (_offline || _answered || hero_inside()) && _pending.empty(); }
  std::pair<int, int> progress() const override { return {int(_placed.size()), int(_placed.size() + _pending.size())}; }
  void expect_answer() override { _answered = false; }
  void poke() override;
  int spawned_count() const { return _spawned; }
  const std::string& village() const { return _village; }
  engine::Vector2 respawn() const { return _respawn; }
  std::vector<NpcActor*> placed() const;

  void on_list(const std::string& village, const engine::Dict& respawn, const engine::Dict& npcs);
  // Activation by the NPC's service; true when something opened.
  bool activate(NpcActor* npc);

  void _input(engine::InputEvent& e) override;
  void _unhandled_input(engine::InputEvent& e) override;

 protected:
  void _enter_tree() override;
  void _process(double delta) override;

 private:
  engine::Node2D* hero() const;
  bool hero_inside() const;
  bool near_respawn() const;
  void place(const engine::Dict& record);
  void clear();
  void ask();

  std::string _village;
  engine::Vector2 _respawn;
  std::vector<engine::Ref<NpcActor>> _placed;
  std::vector<engine::Dict> _pending;
  double _ask_timer = ASK_START;
  bool _answered = false;
  int _spawned = 0;
  bool _started = false;
  bool _offline = false;
  static constexpr double ASK_START = outdoor_npcs::ASK_EVERY;
};

}  // namespace client
