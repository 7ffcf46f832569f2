#pragma once
// The HUD restyler beside the HUD layer: turns the HUD's frames (found by
// name, each optional) into translucent dark panels, hides the gold panel,
// makes the minimap round, sets the frame sizes per mode, lays out the top
// band (target frame, target of target, effect rows, boss bar) clear of
// the fixed top-screen items and publishes what it used, shows the place
// name inside interiors and rings the minimap. The phone layout derives
// from it through the virtual steps.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "client/faces/face_link.h"
#include "client/faces/hud_place_views.h"
#include "client/hud/desktop/hud_clean_model.h"
#include "client/hud/desktop/hud_layer.h"
#include "client/hud/frames/target_extras.h"
#include "engine/core/node.h"
#include "engine/core/object.h"

namespace engine {
class CanvasItem;
class Control;
class Label;
class StyleBoxFlat;
}  // namespace engine

namespace client {

class PlayerProfile;
class TargetFrame;

class HudClean : public engine::Node, public TopBandSource, public TopBandLayout {
 public:
  static constexpr const char* NODE_NAME = "HudClean";
  static constexpr const char* PLACE_LABEL = "PlaceLabel";
  static constexpr const char* RING_NAME = "MinimapRing";
  static constexpr float MIN_BAND = HudCleanModel::MIN_BAND;
  static constexpr engine::Color LINE = HudCleanModel::LINE;
  static constexpr engine::Color GOLD_LINE = HudCleanModel::GOLD_LINE;
  HudClean();
  std::string_view get_class() const override { return "HudClean"; }

  static std::shared_ptr<engine::StyleBoxFlat> box(float alpha = 0.58f, engine::Color border = LINE, int radius = 4);
  static engine::Rect2 below(engine::Rect2 r, const std::vector<engine::Rect2>& obstacles);
  static std::string _place_name(const std::string& interior_id) { return HudCleanModel::place_name(interior_id); }

  std::vector<engine::Rect2> top_used() const override { return _top_used; }
  std::vector<engine::Rect2> top_obstacles() const;
  std::pair<float, float> band() const;
  engine::Vector2 slot(engine::Vector2 size, float y) const;
  void place_top() override;

  engine::Label* place_label() const { return _label.get(); }
  engine::Control* ring() const { return _ring.get(); }
  HUD* hud() const { return _hud.get(); }
  engine::Vector2 viewport() const;
  // The first node of that name anywhere in the tree, as a control.
  engine::Control* find(std::string_view name) const;
  // The HUD's own unit and target frames, found as above but typed.
  PlayerProfile* _profile() const;
  TargetFrame* _target_frame() const;
  engine::CanvasItem* _touch_layer() const;
  // The HUD's own minimap, gold panel, quest tracker and ability bar, and
  // the right-hand dock; null without them.
  engine::Control* _minimap_panel() const;
  engine::Control* _gold() const;
  engine::Control* _quest() const;
  engine::Control* _ability_bar() const;
  engine::Control* _right_dock() const;

  void _enter_tree() override;
  void _process(double delta) override;

  std::vector<engine::Rect2> _top_used;

 protected:
  // The steps, in the order the start runs them (each deferred).
  virtual void _start();
  virtual void _style();
  virtual void _place();
  virtual void _place_ornaments();
  void _hook_interiors();
  void _make_ornaments();
  void _watch_top();
  void _apply_mode_sizes();
  void _schedule_top();
  void _on_entered(const std::string& interior, const std::string& floor);
  void _on_exited();

  bool _placing = false;
  engine::Ref<HUD> _hud;

 private:
  bool _started = false;
  bool _styled = false;
  bool _top_queued = false;
  bool _zoom_retry = false;
  engine::Ref<engine::Label> _label;
  engine::Ref<engine::Control> _ring;
  FaceLink<InteriorSource> _loader;  // the installed world loader's interiors
};

}  // namespace client
