#pragma once
// The plate that warns of an area above the hero's level: from the server's
// "gate_warning" and from a half-second check of the hero's distance to the
// gates of data/world/gates.json. A drawing layer of the world scene.
#include "client/windows/notices/gate_notice_model.h"
#include "engine/core/object.h"
#include "engine/render/canvas_layer.h"

namespace engine {
class Label;
class PanelContainer;
class Tween;
}  // namespace engine

namespace client {

class GateNotice : public engine::CanvasLayer {
 public:
  static constexpr const char* NODE_NAME = "GateNotice";
  static constexpr int LAYER = 40;

  GateNotice();
  explicit GateNotice(GateNoticeModel::FileReader reader);
  std::string_view get_class() const override { return "GateNotice"; }

  // A warning record (name or biome, recommendedLevel, level).
  void warn(const engine::Dict& warning);
  const engine::Dict& gates() const { return _model.gates; }
  const GateNoticeModel& model() const { return _model; }
  engine::PanelContainer* plate() const { return _plate; }
  engine::Label* title_label() const { return _title; }
  engine::Label* line_label() const { return _line; }

  void _enter_tree() override;
  void _ready() override;
  void _process(double delta) override;

 private:
  void _show(const GatePlate& plate);
  void _place();

  GateNoticeModel _model;
  bool _wired = false;
  engine::PanelContainer* _plate = nullptr;
  engine::Label* _title = nullptr;
  engine::Label* _line = nullptr;
  engine::Ref<engine::Tween> _anim;
};

}  // namespace client
