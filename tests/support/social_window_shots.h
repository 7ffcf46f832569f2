#pragma once
// A scene tree with the HUD's theme, the shipped data and the scaling
// service, for pictures of the social windows held against reviewed
// references beside their tests.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "client/hud/scaling_fixture.h"
#include "client/ui_kit/hud_theme.h"
#include "engine/core/scene_tree.h"
#include "engine/io/vfs.h"
#include "support/shipped_data.h"
#include "support/ui_screenshot.h"

namespace client::test {

class SocialWindowShots : public ::testing::Test {
 protected:
  explicit SocialWindowShots(std::string references) : _references(std::move(references)) {}
  void SetUp() override {
    data = engine::test::shipped_data_dir();
    if (!data.empty()) engine::vfs::init(data);
    HudTheme::reset();
  }
  void TearDown() override {
    tree.get_root()->free_children();
    tree.step(0.016);
    clear_scaling();
    engine::vfs::deinit();
    HudTheme::reset();
  }
  // The scaling service at `w` × `h`, then the node.
  template <class W, class... A>
  W* add(int w, int h, A&&... args) {
    if (!scaler) scaler = add_scaling(*tree.get_root());
    scaler->set_window_size(w, h);
    W* node = tree.get_root()->add_child<W>(std::forward<A>(args)...);
    tree.step(0.016);
    return node;
  }
  void settle(int steps = 20) {
    for (int i = 0; i < steps; ++i) tree.step(0.05);
  }
  void shot(int w, int h, const char* file) {
    settle();
    std::string why;
    const auto r = save_ui_screenshot(tree, w, h, float(scaler->content_factor()), std::string(SHOT_DIR) + file, &why);
    if (r == ShotResult::NoGl) GTEST_SKIP() << "no GL: " << why;
    ASSERT_EQ(r, ShotResult::Saved) << why;
    expect_matches_reference(std::string(SHOT_DIR) + file, _references + file);
  }
  std::string data;
  engine::SceneTree tree;
  UIScaleManager* scaler = nullptr;

 private:
  std::string _references;
};

}  // namespace client::test
