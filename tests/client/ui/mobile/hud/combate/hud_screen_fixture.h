#pragma once
// The touch HUD's widgets in the real window on software GL: a window at a
// size and breakpoint factor (one HUD unit is bp_k pixels), a page under
// the root with the mobile theme for the widgets, the shipped data folder
// or, with `with_art` false, a scratch one holding only the theme's faces
// (no sprite art: the widgets draw their plain looks).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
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
#include "support/scoped_temp_dir.h"
#include "support/screen_test.h"

namespace client::test {

class HudScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::clear_deferred();
    if (with_art) {
      ASSERT_TRUE(engine::vfs::init(""));
    } else {
      const char* src = std::getenv("QUINTARRA_SOURCE_DIR");
      for (const char* f : {MobileTheme::FONT_MEDIUM, MobileTheme::FONT_SEMIBOLD, MobileTheme::FONT_BOLD,
                            MobileTheme::FONT_NUM}) {
        std::ifstream in((src ? std::string(src) + "/" : std::string()) + f, std::ios::binary);
        ASSERT_TRUE(bare.put(f, std::string(std::istreambuf_iterator<char>(in), {}))) << f;
      }
      ASSERT_TRUE(engine::vfs::init(bare.path()));
    }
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

  // Set before SetUp.
  bool with_art = true;
  engine::test::ScopedTempDir bare{"quintarra-hud-screens"};
  std::unique_ptr<engine::test::ScreenTest> screen;
  engine::Control* root = nullptr;
  std::string why;
};

}  // namespace client::test
