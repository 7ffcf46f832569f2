#pragma once
// The touch HUD layer of the new mobile interface, a child of the world
// scene: it fits a safe area for the touch widgets to the window, installs
// the widget areas into it, keeps the desktop HUD underneath hidden (its
// logic still runs) and opens the mobile screens, one per screen id.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "client/faces/touch_screens_face.h"
#include "client/ui/mobile/hud/desktop_hider.h"
#include "client/ui/mobile/hud/hud_fit.h"
#include "client/ui/mobile/hud/screen_opener.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/core/types.h"
#include "engine/render/canvas_layer.h"
#include "engine/ui/control.h"

namespace engine {
class SceneRegistry;
class Timer;
class VBoxContainer;
}  // namespace engine

namespace client {

class MobileHud;

// One widget area of the touch HUD: added to the layer, then installed,
// building its widgets into the layer's safe area, left stack or root.
class HudArea : public engine::Node {
 public:
  using engine::Node::Node;
  virtual void install(MobileHud& hud) = 0;
};

class MobileHud : public engine::CanvasLayer, public TouchScreensFace {
 public:
  static constexpr int LAYER = 80;
  static constexpr int PRIORITY = 1000;
  static constexpr float NOTIF_DROP_BP = 28;
  static constexpr std::array<const char*, 3> AREAS{"ui/mobile/hud/Status/status_widgets",
                                                    "ui/mobile/hud/Combate/combate_widgets",
                                                    "ui/mobile/hud/Topo/topo_widgets"};
  using AreaFactory = std::function<std::unique_ptr<HudArea>()>;
  using Areas = std::map<std::string, AreaFactory, std::less<>>;

  // `areas` by their AREAS path; `scenes` the screens (the global registry when null).
  explicit MobileHud(Areas areas = {}, const engine::SceneRegistry* scenes = nullptr);
  ~MobileHud() override;
  std::string_view get_class() const override { return "MobileHud"; }

  // Opens or re-opens the screen of an id; null when it has none.
  MScreen* open_screen(const std::string& id, const engine::Dict& args = engine::Dict::object());
  // Any screen under root that is not closing.
  bool screen_open() const override;
  // Anchored by the preset at its minimum size, then moved by `offset`; a
  // control handed over without a parent goes into safe first.
  void place(engine::Control& control, engine::LayoutPreset preset, engine::Vector2 offset = {});
  engine::Control* place(std::unique_ptr<engine::Control> control, engine::LayoutPreset preset,
                         engine::Vector2 offset = {});

  engine::Control* root() const { return _root; }
  engine::Control* safe() const { return _safe; }
  engine::VBoxContainer* left_stack() const { return _left_stack; }
  const std::array<float, 4>& margins() const { return _fit.margins; }
  int bp_k() const { return _fit.bp_k; }
  float ui_mult() const { return _fit.ui_mult; }
  float layer_scale() const { return _fit.scale; }
  // The world: the node searched for the desktop HUD.
  engine::Node* world() const { return get_parent(); }
  DesktopHider* hider() const { return _hider.get(); }
  // The top area's minimap, which the status area's chips sit under; null
  // without that area.
  engine::Control* minimap() const { return _minimap.get(); }
  void set_minimap(engine::Control* minimap) { _minimap = engine::Ref<engine::Control>(minimap); }

  // Reads the window and lays out root and safe; a window of no width keeps
  // the last fit.
  void fit();
  // After every fit that took.
  engine::Signal<> fitted;

 protected:
  void _enter_tree() override;
  void _process(double delta) override;

 private:
  void _start();
  void _connect_presenters();
  void _node_added(engine::Node* node);
  void _install_areas();
  static bool _loading();

  Areas _areas;
  const engine::SceneRegistry* _scenes;
  bool _started = false;
  HudFit _fit;
  engine::Control* _root = nullptr;
  engine::Control* _safe = nullptr;
  engine::VBoxContainer* _left_stack = nullptr;
  engine::Timer* _scan_timer = nullptr;
  std::unique_ptr<ScreenOpener> _opener;
  std::unique_ptr<DesktopHider> _hider;
  // A guard of the windows at the end of this frame is queued.
  bool _guard_queued = false;
  engine::Ref<engine::Control> _minimap;
};

}  // namespace client
