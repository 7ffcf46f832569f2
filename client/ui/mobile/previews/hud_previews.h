#pragma once
// The touch HUD's and the world text's previews: the combat controls inside
// a whole mobile HUD, the status column widgets, the top widgets and a strip
// of nameplates, name labels and combat numbers, each with the sample
// values, built once when it enters the tree.
#include <memory>
#include <vector>

#include "client/game/skill_data_client.h"
#include "client/ui/mobile/hud/topo/topo_widgets.h"
#include "engine/core/node.h"
#include "engine/render/node_2d.h"
#include "engine/ui/control.h"

namespace engine {
class SceneRegistry;
}

namespace client {

class CombateWidgets;
class MobileHud;
class MobileWorldText;
class MTargetFrame;
class Nameplate;

class HudCombatPreview : public engine::Node {
 public:
  HudCombatPreview();
  std::string_view get_class() const override { return "HudCombatPreview"; }
  MobileHud* hud() const { return _hud; }
  CombateWidgets* area() const { return _area; }

 protected:
  void _enter_tree() override;

 private:
  std::vector<SkillDataClient> _skills;
  MobileHud* _hud = nullptr;
  CombateWidgets* _area = nullptr;
};

class HudStatusPreview : public engine::Control {
 public:
  HudStatusPreview();
  std::string_view get_class() const override { return "HudStatusPreview"; }
  engine::Control* columns() const { return _columns; }

 protected:
  void _enter_tree() override;

 private:
  engine::Control* _columns = nullptr;
};

class HudTopPreview : public engine::Control {
 public:
  HudTopPreview();
  std::string_view get_class() const override { return "HudTopPreview"; }
  engine::Control* safe() const { return _safe; }
  // The widgets the layout built, and the second target frame.
  const TopoWidgets::Widgets& widgets() const { return _w; }
  MTargetFrame* loose_target() const { return _loose; }

 protected:
  void _enter_tree() override;
  void _process(double delta) override;

 private:
  TopoWidgets::Widgets _w;
  engine::Control* _safe = nullptr;
  MTargetFrame* _loose = nullptr;
  int _frames = 0;
};

class WorldStripPreview : public engine::Node2D {
 public:
  WorldStripPreview();
  std::string_view get_class() const override { return "WorldStripPreview"; }
  const std::vector<Nameplate*>& plates() const { return _plates; }
  // Numbers spawned so far.
  int spawned() const { return _spawned; }

 protected:
  void _enter_tree() override;

 private:
  std::vector<Nameplate*> _plates;
  MobileWorldText* _own_text = nullptr;
  bool _built = false;
  int _spawned = 0;
};

void register_hud_previews(engine::SceneRegistry& registry);

}  // namespace client
