#pragma once
// A scene tree with the session hub's item view stood in, an empty data
// folder (no icons, no rule files) and a clock the test moves.
#include <gtest/gtest.h>

#include "client/game/game_item.h"
#include "client/hud/item_icons.h"
#include "client/game/item_session_standin.h"
#include "engine/core/clock.h"
#include "engine/core/input_event.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/input/input_router.h"
#include "engine/io/vfs.h"
#include "support/scoped_temp_dir.h"

namespace client::test {

class ItemWidgetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameItem::reset_shared_tables();
    item_icons::forget_all();
    engine::services::install<ItemSession>(&session);  // into the fixture's tree
    ASSERT_TRUE(engine::vfs::init(data.path()));
  }
  void TearDown() override {
    tree.get_root()->free_children();
    item_icons::forget_all();
    GameItem::reset_shared_tables();
    engine::vfs::deinit();
  }
  void frames(int n = 2) {
    for (int i = 0; i < n; ++i) tree.step(0.016);
  }
  void press_at(engine::Vector2 p) {
    auto down = engine::InputEvent::mouse_button(engine::MOUSE_LEFT, true, p.x, p.y);
    engine::input_router().dispatch(tree, down);
    auto up = engine::InputEvent::mouse_button(engine::MOUSE_LEFT, false, p.x, p.y);
    engine::input_router().dispatch(tree, up);
  }
  void move_to(engine::Vector2 p) {
    auto e = engine::InputEvent::mouse_motion(p.x, p.y);
    engine::input_router().dispatch(tree, e);
  }

  engine::test::ScopedTempDir data{"quintarra-item-widgets"};
  engine::FakeClock fake_clock{1'000'000'000};
  engine::ClockOverride clock_override{fake_clock};
  engine::LogCapture log;  // missing icons are logged, quietly
  ItemSessionStandin session;
  engine::SceneTree tree;
};

}  // namespace client::test
