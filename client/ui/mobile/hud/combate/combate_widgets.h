#pragma once
// The touch HUD's combat area: the joystick, the attack arc, the quick
// items and the interact pill docked in the bottom corners of the safe
// area, every finger routed to the control that owns it, a short still tap
// no control took sent to the world as a tap, and every held input let go
// whenever the controls hide or the window loses focus.
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "client/ui/mobile/hud/combate/attack_arc.h"
#include "client/ui/mobile/hud/combate/interact_pill.h"
#include "client/ui/mobile/hud/combate/joystick.h"
#include "client/ui/mobile/hud/combate/quick_items.h"
#include "client/ui/mobile/hud/combate/touch_router.h"
#include "client/ui/mobile/hud/mobile_hud.h"
#include "engine/core/object.h"

namespace engine {
struct InputEvent;
}

namespace client {

class ActionsPresenter;
class SkillDataClient;

class CombateWidgets : public HudArea, public ArcFeed, public QuickFeed, public InteractFeed {
 public:
  static constexpr const char* PATH = "ui/mobile/hud/Combate/combate_widgets";

  CombateWidgets();
  ~CombateWidgets() override;
  std::string_view get_class() const override { return "CombateWidgets"; }

  void install(MobileHud& hud) override;

  // False: the settings are not read (preview scenes).
  bool follow_settings = true;
  // Sample answers in place of the game's (developer previews); unset, the
  // presenters answer. Quick items: {count, template id} by strip index.
  std::function<const SkillDataClient*(int slot)> skill_source;
  std::function<std::pair<int, std::string>(int index)> quick_source;
  void set_mirror(bool on);
  bool mirror() const { return _mirror; }
  void set_btn_scale(float k);
  float btn_scale() const { return _btn_scale; }
  // Lets go of every finger, hold and press; the move actions come up.
  void release_held();

  MJoystick* joy() const { return _joy; }
  MAttackArc* arc() const { return _arc; }
  MQuickItems* quick() const { return _quick; }
  MInteract* interact_pill() const { return _interact; }
  const TouchRouter& taps() const { return _taps; }

  // ---- the feeds, over the router's actions
  void set_attack_held(bool held) override;
  void interact() override;
  void use_skill(int slot) override;
  void next_target() override;
  void nearest_target() override;
  void style_requested() override;
  ArcSkill skill_at(int slot) const override;
  bool lacks_mana(int slot) const override;
  bool has_target() const override;
  void use_potion(int kind) override;
  void use_quick() override;
  void open_bag() override;
  int potion_count(int kind) const override;
  std::string free_item() const override;
  int bag_count(const std::string& template_id) const override;
  std::shared_ptr<engine::Texture> icon(const std::string& template_id) const override;
  std::pair<std::string, std::string> interactable() const override;

 protected:
  void _process(double delta) override;
  void _input(engine::InputEvent& e) override;
  void _unhandled_input(engine::InputEvent& e) override;
  void _exit_tree() override;

 private:
  void _layout();
  void _poll();
  void _gathering();
  void _read_settings();
  bool _blocked(engine::Vector2 viewport) const;
  // Viewport position to the controls' space (the safe area's).
  engine::Vector2 _to_safe(engine::Vector2 viewport) const;
  void _press(int index, engine::Vector2 viewport, engine::InputEvent& e);
  void _drag(int index, engine::Vector2 viewport);
  void _release(int index, engine::Vector2 viewport);
  static ActionsPresenter* _actions();

  MobileHud* _hud = nullptr;
  bool _mirror = false;
  float _btn_scale = 1.0f;
  MJoystick* _joy = nullptr;
  MAttackArc* _arc = nullptr;
  MQuickItems* _quick = nullptr;
  MInteract* _interact = nullptr;
  TouchRouter _taps;
  double _poll_s = 0;
  bool _holding = false;  // something may be held: release_held has work
};

// The combat area's factory for the layer's area table.
std::unique_ptr<HudArea> make_combate_widgets();

}  // namespace client
