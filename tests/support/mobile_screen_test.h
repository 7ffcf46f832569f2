#pragma once
// A touch screen in the real app window (software GL): a page carrying the
// mobile theme over the whole window at a phone's or a tablet's size and
// pixel factor, taps of a finger through SDL's queue, typing, and shots held
// against the reviewed references of the screen family's folder.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "client/tokens/ui_tokens.h"
#include "client/ui/shared/theme/mobile_theme.h"
#include "client/ui_kit/kit_textures.h"
#include "engine/app/app.h"
#include "engine/core/deferred.h"
#include "engine/core/scene_tree.h"
#include "engine/io/image.h"
#include "engine/io/user_dir.h"
#include "engine/io/vfs.h"
#include "engine/render/viewport.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/control.h"
#include "support/scoped_temp_dir.h"
#include "support/screen_test.h"
#include "support/screen_touch.h"

namespace client::test {

inline constexpr engine::Vector2i PHONE{844, 390};
inline constexpr engine::Vector2i TABLET{2048, 1536};

class MobileScreenTest : public ::testing::Test {
 protected:
  // `family`: the folder under tests/client/ui/mobile/screens whose
  // references/ hold the shots.
  explicit MobileScreenTest(std::string family)
      : _family(std::move(family)), tmp{"quintarra-" + _family + "-screens"} {}

  void SetUp() override {
    engine::clear_deferred();
    user = std::make_unique<engine::user_dir::ScopedOverride>(tmp.path() + "/user");
    ASSERT_TRUE(engine::vfs::init(""));
    KitTextures::clear();
  }
  void TearDown() override {
    if (screen) screen->tree().get_root()->free_children();
    engine::clear_deferred();
    screen.reset();
    KitTextures::clear();
    engine::vfs::deinit();
    user.reset();
  }
  // What lies under the screens: a plain dark ground that takes no input.
  virtual void add_ground(engine::Control& p) {
    auto* bg = p.add_child<engine::ColorRect>("Ground");
    bg->set_color(UITokens::INK_900);
    bg->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
    bg->set_mouse_filter(engine::MouseFilter::Ignore);
  }
  // The window at `size` pixels with `bp_k` pixels to a base pixel, and an
  // empty themed page over it.
  bool open(engine::Vector2i size, int bp_k) {
    screen = std::make_unique<engine::test::ScreenTest>();
    if (!screen->open(size, &why, {std::max(size.x, 1920), std::max(size.y, 1080)})) return false;
    engine::Viewport& vp = screen->app().viewport();
    vp.set_content_scale_factor(float(bp_k) / vp.get_stretch_scale());
    screen->frames(1);
    auto p = std::make_unique<engine::Control>("Page");
    p->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
    p->set_theme(MobileTheme::get_theme());
    add_ground(*p);
    page = p.get();
    screen->tree().get_root()->add_child(std::move(p));
    screen->frames(2);
    return true;
  }
  engine::Vector2i centre_px(const engine::Control& c) const {
    const engine::Rect2i r = screen->rect_of(c);
    return {r.position.x + r.size.x / 2, r.position.y + r.size.y / 2};
  }
  void tap(const engine::Control& c, int frames = 1) { tap_px(centre_px(c), frames); }
  void tap_px(engine::Vector2i px, int frames = 1) {
    engine::test::tap_at(*screen, px);
    screen->frames(frames);
  }
  engine::Image compare(const std::string& name) {
    const engine::Image img = screen->shot(name);
    std::string message;
    EXPECT_TRUE(engine::test::matches_reference(
        img, "tests/client/ui/mobile/screens/" + _family + "/references/" + name + ".png", &message))
        << message;
    return img;
  }

 private:
  std::string _family;

 protected:
  engine::test::ScopedTempDir tmp;
  std::unique_ptr<engine::user_dir::ScopedOverride> user;
  std::unique_ptr<engine::test::ScreenTest> screen;
  engine::Control* page = nullptr;
  std::string why;
};

}  // namespace client::test
