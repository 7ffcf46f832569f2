#pragma once
// The touch HUD's widgets in the real window on software GL: a window at a
// size and breakpoint factor (one HUD unit is bp_k pixels), a page under
// the root with the mobile theme for the widgets, no data folder (so no
// sprite art: the widgets draw their plain looks).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "client/ui/shared/theme/mobile_theme.h"
#include "client/ui_kit/kit_textures.h"
#include "engine/app/app.h"
#include "engine/core/deferred.h"
#include "engine/core/scene_tree.h"
#include "engine/io/vfs.h"
#include "engine/render/viewport.h"
#include "engine/ui/control.h"
#include "support/screen_test.h"

namespace client::test {

class HudScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::clear_deferred();
    ASSERT_TRUE(engine::vfs::init(""));
    KitTextures::clear();
  }
  void TearDown() override {
    if (screen) screen->tree().get_root()->free_children();
    engine::clear_deferred();
    screen.reset();
    KitTextures::clear();
    engine::vfs::deinit();
  }
  // False, with the reason in `why`, where no GL context can be made.
  bool open_page(engine::Vector2i size, int bp_k) {
    screen = std::make_unique<engine::test::ScreenTest>();
    if (!screen->open(size, &why, {std::max(size.x, 1920), std::max(size.y, 1080)})) return false;
    engine::Viewport& vp = screen->app().viewport();
    vp.set_content_scale_factor(float(bp_k) / vp.get_stretch_scale());
    screen->frames(1);
    auto page = std::make_unique<engine::Control>();
    page->set_theme(MobileTheme::get_theme());
    page->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
    root = screen->tree().get_root()->add_child(std::move(page));
    return true;
  }

  std::unique_ptr<engine::test::ScreenTest> screen;
  engine::Control* root = nullptr;
  std::string why;
};

}  // namespace client::test
