#pragma once
// The touch HUD's top area: the target frame, its effects, the request
// toast and the reconnect banner at the top centre; the minimap with the
// bag and menu buttons at the top right; the chat peek between the stick
// and the combat cluster; pills pointing at allies off screen and the
// experience bar. It feeds them from the presenters and polls what has no
// signal: open screens, pending invites, allies, ping, the left-hand
// setting and the world's minimap view.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "client/hud/frames/target_model.h"
#include "client/ui/mobile/hud/mobile_hud.h"
#include "client/ui/mobile/hud/topo/bag_menu.h"
#include "client/ui/mobile/hud/topo/chat_peek.h"
#include "client/ui/mobile/hud/topo/exp_bar.h"
#include "client/ui/mobile/hud/topo/minimap.h"
#include "client/ui/mobile/hud/topo/offscreen_allies.h"
#include "client/ui/mobile/hud/topo/reconnecting.h"
#include "client/ui/mobile/hud/topo/request_toast.h"
#include "client/ui/mobile/hud/topo/target_frame.h"
#include "engine/core/object.h"
#include "engine/core/types.h"

namespace engine {
class Control;
class VBoxContainer;
}  // namespace engine

namespace client {

class EffectRow;
class InviteFace;

class TopoWidgets : public HudArea {
 public:
  static constexpr const char* PATH = "ui/mobile/hud/Topo/topo_widgets";
  static constexpr double POLL_S = 0.1;
  static constexpr double SLOW_S = 1.0;
  static constexpr int MAP_ATTACH_MAX_TRIES = 40;
  static constexpr float FX_BP = 20;

  struct Widgets {
    engine::VBoxContainer* column = nullptr;
    MTargetFrame* target = nullptr;
    MRequestToast* toast = nullptr;
    MReconnecting* reconnecting = nullptr;
    MMinimap* minimap = nullptr;
    MBagMenu* bagmenu = nullptr;
    MChatPeek* chat = nullptr;
    MOffscreenAllies* allies = nullptr;
    MExpBar* exp = nullptr;
  };
  // The widgets made into a safe area and a root (previews use it too).
  static Widgets build(engine::Control& safe, engine::Control& root);
  static engine::Rect2 chat_rect(engine::Vector2 safe, bool mirrored);
  static void place_chat(MChatPeek& chat, engine::Control& safe, bool mirrored);

  TopoWidgets();
  std::string_view get_class() const override { return "TopoWidgets"; }
  void install(MobileHud& hud) override;

  const Widgets& widgets() const { return _w; }
  // What the poll does, for the bench: one whole 0.1 s step.
  void poll_step();
  int attach_tries() const { return _attach_tries; }
  const TargetExtrasModel& effects_cache() const { return _fx_cache; }
  engine::Control* target_effects() const { return _fx_box; }

 protected:
  void _process(double delta) override;

 private:
  void _on_target(const engine::Dict& target);
  void _target_visibility();
  void _target_effects();
  void _on_extra(const std::string& id, const engine::Dict& effects, bool has_effects);
  void _sync_invites();
  void _sync_allies();
  void _try_attach();
  void _slow();
  void _prune_cache();

  MobileHud* _hud = nullptr;
  Widgets _w;
  engine::Dict _target = engine::Dict::object();
  engine::Control* _fx_box = nullptr;
  EffectRow* _fx_row = nullptr;
  TargetExtrasModel _fx_cache;
  // The invite centre whose own layer was hidden (compared, never called).
  const InviteFace* _hidden_invites = nullptr;
  std::string _signature;
  double _acc = 0, _slow_acc = 0;
  bool _attached = false;
  int _attach_tries = 0;
};

std::unique_ptr<HudArea> make_topo_widgets();

}  // namespace client
