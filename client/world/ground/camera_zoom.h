#pragma once
// Keeps the world camera's zoom at the player's choice ("video"/"zoom"),
// limited so at least 20 × 9 tiles stay in view, never below 0.75.
#include <string_view>

#include "engine/core/math.h"
#include "engine/core/node.h"

namespace engine {
class Camera2D;
}

namespace client {

// The zoom for a setting text and a visible viewport size.
double camera_zoom_target(std::string_view setting, engine::Vector2 viewport);

class CameraZoom : public engine::Node {
 public:
  static constexpr double PERIOD = 0.3;
  CameraZoom();
  std::string_view get_class() const override { return "CameraZoom"; }
  // Test seams: the camera and viewport size the pass works on.
  void set_camera_for_test(engine::Camera2D* c) { _test_camera = c; }
  void set_viewport_for_test(engine::Vector2 v) { _test_viewport = v; }

 protected:
  void _process(double delta) override;

 private:
  double _clock = 0.0;
  double _applied = 0.0;
  engine::Camera2D* _test_camera = nullptr;
  engine::Vector2 _test_viewport;
};

}  // namespace client
