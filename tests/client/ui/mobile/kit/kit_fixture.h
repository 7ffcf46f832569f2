#pragma once
// A scene tree whose root control carries the mobile theme, a data folder
// holding the theme's faces (and the kit's images when asked), a settings
// store in a scratch user folder, and a clock and pointer the test moves.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "client/ui/shared/theme/mobile_theme.h"
#include "client/ui_kit/kit_textures.h"
#include "client/util/settings_store.h"
#include "engine/core/clock.h"
#include "engine/core/deferred.h"
#include "engine/core/input_event.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/input/input_map.h"
#include "engine/input/input_router.h"
#include "engine/io/user_dir.h"
#include "engine/io/vfs.h"
#include "engine/ui/control.h"
#include "support/scoped_temp_dir.h"

namespace client::test {

// The bytes of a file of the source tree.
std::string source_bytes(const std::string& rel);

class KitTest : public ::testing::Test {
 protected:
  // Out of line, so the tree, the theme and the data folder compile once
  // for the kit's test files.
  KitTest();
  ~KitTest() override;
  void SetUp() override;
  void TearDown() override;
  // Copies the shipped kit images into the data folder.
  void ship_art(std::initializer_list<const char*> files) {
    for (const char* f : files) ASSERT_TRUE(data.put(f, source_bytes(f))) << f;
  }
  void frames(int n = 1, double dt = 1.0 / 60) {
    for (int i = 0; i < n; ++i) {
      fake_clock.advance_usec(uint64_t(dt * 1e6));
      tree.step(dt);
    }
  }
  void reduce_motion(bool on) { SettingsStore::set_value("ui", "reduce_motion", on); }

  // Pointer edges in the root's space, as the mouse SDL makes of a finger.
  void press(engine::Vector2 p) { send(engine::InputEvent::mouse_button(engine::MOUSE_LEFT, true, p.x, p.y)); }
  void release(engine::Vector2 p) { send(engine::InputEvent::mouse_button(engine::MOUSE_LEFT, false, p.x, p.y)); }
  void move(engine::Vector2 p) {
    auto e = engine::InputEvent::mouse_motion(p.x, p.y);
    e.button_mask = 1;
    send(e);
  }
  void tap(engine::Vector2 p) {
    press(p);
    release(p);
  }
  void key(int code) {
    send(engine::InputEvent::key(code, true));
    send(engine::InputEvent::key(code, false));
  }
  void send(engine::InputEvent e) { engine::input_router().dispatch(tree, e); }
  static engine::Vector2 centre(const engine::Control& c) { return c.get_global_rect().center(); }

  engine::test::ScopedTempDir data{"quintarra-mobile-kit"};
  engine::test::ScopedTempDir user{"quintarra-mobile-kit-user"};
  engine::user_dir::ScopedOverride user_guard{user.path()};
  engine::FakeClock fake_clock{1'000'000'000};
  engine::ClockOverride clock_override{fake_clock};
  engine::LogCapture log;
  engine::SceneTree tree;
  engine::Control* root = nullptr;
};

}  // namespace client::test
