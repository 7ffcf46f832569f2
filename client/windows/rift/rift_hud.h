#pragma once
// The void-rift display ("RiftHud", a child of the world): a portal in the
// world at each known rift, the plate with the nearest rift (or the one the
// hero is in) and its enter or leave button, the dimension shift while
// inside, the result and error flashes. Its rules are the rift model's.
#include <map>
#include <string>

#include "client/faces/hud_place_views.h"
#include "client/faces/minimap_host.h"
#include "client/windows/rift/rift_model.h"
#include "engine/core/node.h"
#include "engine/core/object.h"

namespace engine {
class Button;
class CanvasLayer;
class ColorRect;
class Label;
class Node2D;
class PanelContainer;
}  // namespace engine

namespace client {

class RiftHud : public engine::Node, public RiftView {
 public:
  static constexpr const char* NODE_NAME = "RiftHud";
  static constexpr int PLATE_LAYER = 41;
  static constexpr int SHIFT_LAYER = 30;
  static constexpr double REFRESH_S = 0.1;

  RiftHud();
  ~RiftHud() override;
  std::string_view get_class() const override { return "RiftHud"; }

  engine::Control* _plate() const override;
  bool plate_visible() const;
  const std::string& inside() const { return _model.inside(); }
  const RiftModel& model() const { return _model; }
  engine::Label* title_label() const { return _title; }
  engine::Label* subtitle_label() const { return _subtitle; }
  engine::Button* button() const { return _button; }
  engine::ColorRect* shift() const { return _shift; }
  // The portal node of a rift, or nullptr.
  engine::Node2D* portal(const std::string& id) const;

  void on_rift_message(const std::string& type, const engine::Dict& data);
  void refresh();

 protected:
  void _enter_tree() override;
  void _exit_tree() override;
  void _process(double delta) override;

 private:
  void _publish();
  void _sync_portal(const std::string& id);
  void _on_button();
  std::optional<engine::Vector2> _hero() const;
  void _set_shift(bool on);

  RiftModel _model;
  engine::CanvasLayer* _plate_layer = nullptr;
  engine::CanvasLayer* _shift_layer = nullptr;
  engine::PanelContainer* _panel = nullptr;
  engine::Label* _title = nullptr;
  engine::Label* _subtitle = nullptr;
  engine::Button* _button = nullptr;
  engine::ColorRect* _shift = nullptr;
  std::map<std::string, engine::Ref<engine::Node>> _portals;
  double _acc = 0;
  double _shift_target = 0, _shift_value = 0;
  bool _connected = false;
};


}  // namespace client
