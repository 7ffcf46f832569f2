// The start-up unit's scaling: the developer key through the tree's input
// stages to the hub and the scaling service, and the touch font reading the
// app canvas's scale.
#include "client/app/startup.h"
#include "client/hud/desktop/hud_neighbours.h"

#include <gtest/gtest.h>

#include "client/hud/hud_manager.h"
#include "client/hud/ui_scale_manager.h"
#include "client/util/touch_font.h"
#include "client/util/touch_mode.h"
#include "client/ui_kit/ui_mode_fake.h"
#include "engine/app/app.h"
#include "engine/core/input_event.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/input/input_map.h"
#include "engine/input/input_router.h"
#include "engine/os/command_line.h"
#include "engine/os/fake_platform.h"
#include "engine/render/viewport.h"
#include "engine/ui/line_edit.h"
#include "startup_fixture.h"

namespace client {
namespace {

// The developer key goes through the tree's input stages to the hub, which
// asks the scaling service that started beside it.
TEST_F(ServicesSetupTest, DeveloperKeyAsksTheScalingServiceThroughTheRealServices) {
  auto& map = engine::input_map();
  // A plain key of its own: the bindings an earlier run in this process
  // loaded may be physical keys, which a made-up key event does not match.
  const bool had = map.has_action("toggle_inventory");
  const std::vector<engine::InputBinding> kept = had ? map.action_get_events("toggle_inventory") : std::vector<engine::InputBinding>{};
  if (!had) map.add_action("toggle_inventory");
  map.action_erase_events("toggle_inventory");
  map.action_add_event("toggle_inventory", engine::InputBinding::key('i'));
  const int key = 'i';
  engine::FakePlatform fake;
  engine::ScopedPlatformOverride platform{fake};
  engine::SceneTree tree;
  install_network_client();
  create_global_services(tree);
  auto* hud = engine::services::get<HUDManager>();
  ASSERT_NE(hud, nullptr);
  ASSERT_NE(engine::services::get<UIScaleManager>(), nullptr);
  auto* edit = tree.get_root()->add_child<engine::LineEdit>("Name");
  tree.step(0.016);
  test::UiModeFake ui_mode;  // in place of the router's mode

  struct Case {
    const char* what;
    bool dev_switch, typing, touch, toggles;
  };
  const Case cases[] = {
      {"no developer keys", false, false, false, false},
      {"dev=1", true, false, false, true},
      {"dev=1 while typing", true, true, false, false},
      {"dev=1 on a touch interface", true, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::optional<engine::CommandLineOverride> line;
    if (c.dev_switch) line.emplace(std::vector<std::string>{"--dev=1"});
    if (c.typing) edit->grab_focus();
    ui_mode.is_mobile = c.touch;
    const bool before = hud->is_inventory_open;
    auto press = engine::InputEvent::key(key, true);
    engine::input_router().dispatch(tree, press);
    auto release = engine::InputEvent::key(key, false);
    engine::input_router().dispatch(tree, release);
    EXPECT_EQ(hud->is_inventory_open != before, c.toggles);
    if (c.typing) edit->release_focus();
    ui_mode.is_mobile = false;
  }

  // With the scaling service gone the key stays off.
  engine::services::get<UIScaleManager>()->queue_free();
  tree.step(0.016);
  ASSERT_EQ(engine::services::get<UIScaleManager>(), nullptr);
  engine::CommandLineOverride line(std::vector<std::string>{"--dev=1"});
  const bool before = hud->is_inventory_open;
  auto press = engine::InputEvent::key(key, true);
  engine::input_router().dispatch(tree, press);
  EXPECT_EQ(hud->is_inventory_open, before);
  if (!had) {
    map.erase_action("toggle_inventory");
  } else {
    map.action_erase_events("toggle_inventory");
    for (const engine::InputBinding& b : kept) map.action_add_event("toggle_inventory", b);
  }
}

TEST_F(ServicesSetupTest, TouchFontReadsTheAppCanvasScaleAndOneWithoutAnApp) {
  engine::SceneTree tree;
  install_network_client();
  create_global_services(tree);
  const TouchMode* mode = engine::services::get<TouchMode>();
  ASSERT_NE(mode, nullptr);
  auto* label = tree.get_root()->add_child<engine::Node>("Label");
  EXPECT_DOUBLE_EQ(mode->canvas_scale_x(*label), 1.0);
  test::UiModeFake ui_mode;  // in place of the router's mode
  ui_mode.is_mobile = true;
  EXPECT_EQ(TouchFont::px(label, 12), 17);

  struct Case {
    int w, h;
    float factor;
    double scale;
    int px12;
  };
  // Window fit times the content factor: what a canvas unit is in pixels.
  const Case cases[] = {
      {640, 360, 1.0f, 0.5, 34},
      {1280, 720, 1.0f, 1.0, 17},
      {1920, 1080, 1.0f, 1.5, 12},
      {1366, 768, 0.9375f, 1.0, 17},
      {2560, 1440, 1.0f, 2.0, 12},
  };
  engine::AppConfig config;
  config.headless = true;
  {
    engine::App app(config);
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " factor " << c.factor);
      app.viewport().set_window_size({c.w, c.h});
      app.viewport().set_content_scale_factor(c.factor);
      EXPECT_NEAR(mode->canvas_scale_x(*label), c.scale, 1e-4);
      EXPECT_EQ(TouchFont::px(label, 12), c.px12);
    }
    // The world camera's zoom is not the interface's scale.
    app.viewport().set_canvas_transform(engine::Transform2D::scaling({3.0f, 3.0f}));
    EXPECT_NEAR(mode->canvas_scale_x(*label), 2.0, 1e-4);
  }
  EXPECT_DOUBLE_EQ(mode->canvas_scale_x(*label), 1.0);
}

}  // namespace
}  // namespace client
