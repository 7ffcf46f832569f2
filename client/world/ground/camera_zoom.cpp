/*
 * Works out the zoom from the setting and the viewport, and every 0.3 seconds puts it on the
 * current camera if it differs. Polling lets a new setting, window size or camera take effect
 * without any signal.
 */
#include "client/world/ground/camera_zoom.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "client/util/current_camera.h"
#include "client/util/settings_store.h"
#include "client/world/ground/world_grid.h"
#include "engine/app/app.h"
#include "engine/core/scene_tree.h"
#include "engine/render/camera_2d.h"
#include "engine/render/viewport.h"

namespace client {

double camera_zoom_target(std::string_view setting, engine::Vector2 viewport) {
  double z = 0.0;
  if (setting == "auto") {
    z = viewport.y >= 1000 ? 1.5 : 1.25;
  } else {
    const std::string text(setting);
    char* end = nullptr;
    // Text that does not start with a finite number becomes 0 and so ends at the 0.75 floor.
    z = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || !std::isfinite(z)) z = 0.0;
  }
  z = std::min({z, double(viewport.x) / (20.0 * world::TILE_PX), double(viewport.y) / (9.0 * world::TILE_PX)});
  // The floor comes last, so in a very small viewport it wins over the tile limit.
  return std::max(z, 0.75);
}

CameraZoom::CameraZoom() { set_name("CameraZoom"); }

void CameraZoom::_process(double delta) {
  _clock += delta;
  if (_clock < PERIOD) return;
  _clock = 0.0;
  engine::Camera2D* cam = _test_camera;
  if (!cam && get_tree()) cam = current_camera(*get_tree());
  if (!cam) return;
  engine::Vector2 view = _test_viewport;
  if (view.x <= 0 && view.y <= 0) {
    engine::App* app = engine::App::current();
    if (!app) return;
    view = app->viewport().get_visible_size();
  }
  const double z = camera_zoom_target(SettingsStore::get_string("video", "zoom"), view);
  // The camera's own zoom is compared too, so a new camera is corrected even when the target has
  // not changed.
  if (std::abs(z - _applied) > 0.001 || std::abs(z - double(cam->get_zoom().x)) > 0.001) {
    _applied = z;
    cam->set_zoom({float(z), float(z)});
  }
}

}  // namespace client
