/*
 * Checks the zoom in two stages: camera_zoom_target as a plain function from a setting text and a
 * viewport size to a factor, then the CameraZoom node applying that factor to a camera. The node
 * test steps a SceneTree by hand with chosen deltas, so nothing depends on real time.
 */
#include "client/world/ground/camera_zoom.h"

#include <gtest/gtest.h>

#include "client/util/settings_store.h"
#include "engine/core/scene_tree.h"
#include "engine/render/camera_2d.h"

namespace client {
namespace {

TEST(CameraZoom, TargetFromSettingAndViewport) {
  // An explicit setting still yields to a small viewport: "1.5" gives 1.25 at 800x480 and 0.75 at
  // 400x300. Text that is no number gives 0.75 even at 1920x1080, where "auto" gives 1.5.
  struct Case {
    const char* setting;
    float w, h;
    double want;
  } cases[] = {
      {"auto", 1920, 1080, 1.5},  {"auto", 1280, 720, 1.25}, {"1.5", 800, 480, 1.25},
      {"1.5", 400, 300, 0.75},    {"auto", 400, 300, 0.75},  {"2", 1920, 1080, 2.0},
      {"muito", 1920, 1080, 0.75}, {"1", 1280, 720, 1.0},     {"auto", 1600, 999, 1.25},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.setting << " " << c.w << "x" << c.h);
    EXPECT_DOUBLE_EQ(camera_zoom_target(c.setting, {c.w, c.h}), c.want);
  }
}

TEST(CameraZoom, PassEveryThirdOfASecondCorrectsTheCamera) {
  engine::SceneTree tree;
  auto* cam = tree.get_root()->add_child<engine::Camera2D>("Cam");
  auto* zoom = tree.get_root()->add_child<CameraZoom>();
  zoom->set_camera_for_test(cam);
  zoom->set_viewport_for_test({1280, 720});
  SettingsStore::set_value("video", "zoom", std::string("auto"));
  tree.step(0.2);
  EXPECT_FLOAT_EQ(cam->get_zoom().x, 1.0f) << "nothing before 0.3 s";
  tree.step(0.11);
  EXPECT_FLOAT_EQ(cam->get_zoom().x, 1.25f);
  EXPECT_FLOAT_EQ(cam->get_zoom().y, 1.25f);
  cam->set_zoom({3, 3});  // someone else moved it
  // Another 0.31 s is enough for one more pass, whether or not the 0.01 s left over from the last
  // one was carried on.
  tree.step(0.31);
  EXPECT_FLOAT_EQ(cam->get_zoom().x, 1.25f);
  SettingsStore::set_value("video", "zoom", std::string("auto"));
}

}  // namespace
}  // namespace client
