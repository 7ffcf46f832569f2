#pragma once
// A scene tree with a "World" node under a viewport this test owns (a phone
// window, the world's camera zoom), the world-text service over it, the
// bold world-text face in a data folder and a settings store in a scratch
// user folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "client/ui/mobile/world/mobile_world_text.h"
#include "client/ui/shared/theme/mobile_theme.h"
#include "client/util/settings_store.h"
#include "engine/core/clock.h"
#include "engine/core/deferred.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_tree.h"
#include "engine/io/user_dir.h"
#include "engine/io/vfs.h"
#include "engine/render/node_2d.h"
#include "engine/render/viewport.h"
#include "engine/text/font_cache.h"
#include "support/scoped_temp_dir.h"

namespace client::test {

class WorldTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* root = std::getenv("QUINTARRA_SOURCE_DIR");
    std::ifstream in((root ? std::string(root) + "/" : std::string()) + MobileTheme::FONT_BOLD, std::ios::binary);
    ASSERT_TRUE(data.put(MobileTheme::FONT_BOLD, std::string(std::istreambuf_iterator<char>(in), {})));
    ASSERT_TRUE(engine::vfs::init(data.path()));
    // The faces come through the data folder, as in the app; what this test
    // read (or missed) is forgotten after it.
    engine::text::font_cache().set_file_reader([](const std::string& p) { return engine::vfs::read(p); });
    SettingsStore::unload();
    view.set_window_size({844, 390});
    view.set_base_size({844, 390});
    zoom(2);
    service = tree.root()->add_child<MobileWorldText>(&view);
    world = tree.root()->add_child<engine::Node2D>("World");
  }
  void TearDown() override {
    tree.root()->free_children();
    engine::clear_deferred();
    SettingsStore::unload();
    engine::text::font_cache().set_file_reader({});
    engine::text::font_cache().clear();
    engine::vfs::deinit();
  }
  void zoom(float z) { view.set_canvas_transform(engine::Transform2D::scaling({z, z})); }
  void frames(int n = 1, double dt = 1.0 / 60) {
    for (int i = 0; i < n; ++i) {
      clock.advance_usec(uint64_t(dt * 1e6));
      tree.step(dt);
    }
  }
  void reduce_motion(bool on) { SettingsStore::set_value("ui", "reduce_motion", on); }

  engine::test::ScopedTempDir data{"quintarra-world-text"};
  engine::test::ScopedTempDir user{"quintarra-world-text-user"};
  engine::user_dir::ScopedOverride user_guard{user.path()};
  engine::FakeClock clock{1'000'000'000};
  engine::ClockOverride clock_override{clock};
  engine::RngOverride seeded{7};
  engine::LogCapture log;
  engine::Viewport view;
  engine::SceneTree tree;
  MobileWorldText* service = nullptr;
  engine::Node2D* world = nullptr;
};

}  // namespace client::test
