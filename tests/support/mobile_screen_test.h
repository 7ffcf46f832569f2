#pragma once
// A touch screen in the real app window (software GL): a page carrying the
// mobile theme over the whole window at a phone's or a tablet's size and
// pixel factor, taps of a finger through SDL's queue, typing, and shots held
// against the reviewed references of the screen family's folder; or the
// page standing in for the world with the kit's screen host over it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "client/tokens/ui_tokens.h"
#include "client/ui/mobile/kit/m_screen.h"
#include "client/ui/mobile/kit/screen_host.h"
#include "client/ui/shared/theme/mobile_theme.h"
#include "client/ui_kit/kit_textures.h"
#include "engine/app/app.h"
#include "engine/core/deferred.h"
#include "engine/core/scene_registry.h"
#include "engine/core/scene_tree.h"
#include "engine/io/image.h"
#include "engine/io/user_dir.h"
#include "engine/io/vfs.h"
#include "engine/render/viewport.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/control.h"
#include "engine/ui/scroll_container.h"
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
      : MobileScreenTest(family, "tests/client/ui/mobile/screens/" + family + "/references/") {}
  // `references`: the folder of the shots, for a family kept elsewhere.
  MobileScreenTest(const std::string& family, std::string references)
      : _references(std::move(references)), tmp{"quintarra-" + family + "-screens"} {}

  void SetUp() override {
    engine::clear_deferred();
    user = std::make_unique<engine::user_dir::ScopedOverride>(tmp.path() + "/user");
    ASSERT_TRUE(engine::vfs::init(""));
    KitTextures::clear();
  }
  void TearDown() override {
    close_window();
    KitTextures::clear();
    engine::vfs::deinit();
    user.reset();
  }
  // The window and all on it gone, so a test may open another size.
  virtual void close_window() {
    if (screen) screen->tree().get_root()->free_children();
    engine::clear_deferred();
    screen.reset();
    page = nullptr;
  }
  // What lies under the screens: a plain dark ground that takes no input.
  virtual void add_ground(engine::Control& p) { add_plain_ground(p, "Ground", UITokens::INK_900); }
  static void add_plain_ground(engine::Control& p, const char* name, engine::Color colour) {
    auto* bg = p.add_child<engine::ColorRect>(name);
    bg->set_color(colour);
    bg->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
    bg->set_mouse_filter(engine::MouseFilter::Ignore);
  }
  // The window at `size` pixels with `bp_k` pixels to a base pixel, nothing
  // in it yet.
  bool open_window(engine::Vector2i size, int bp_k) {
    close_window();
    screen = std::make_unique<engine::test::ScreenTest>();
    if (!screen->open(size, &why, {std::max(size.x, 1920), std::max(size.y, 1080)})) return false;
    engine::Viewport& vp = screen->app().viewport();
    vp.set_content_scale_factor(float(bp_k) / vp.get_stretch_scale());
    screen->frames(1);
    return true;
  }
  // A themed page over the whole window, its ground under it.
  engine::Control* add_page() {
    auto p = std::make_unique<engine::Control>("Page");
    p->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
    p->set_theme(MobileTheme::get_theme());
    add_ground(*p);
    page = screen->tree().get_root()->add_child(std::move(p));
    return page;
  }
  // The window and an empty themed page over it.
  bool open(engine::Vector2i size, int bp_k) {
    if (!open_window(size, bp_k)) return false;
    add_page();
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
  // Scrolled into view by the nearest scroll area around it; false where
  // none holds it.
  static bool scroll_into_view(engine::Control& c) {
    for (engine::Node* n = c.get_parent(); n; n = n->get_parent())
      if (auto* sc = dynamic_cast<engine::ScrollContainer*>(n)) {
        sc->ensure_control_visible(&c);
        return true;
      }
    return false;
  }
  bool shows(const engine::Control& c, int min_pixels = 20) {
    return engine::test::shows_text(screen->shot(), screen->rect_of(c), min_pixels);
  }
  engine::Image compare(const std::string& name) {
    const engine::Image img = screen->shot(name);
    std::string message;
    EXPECT_TRUE(engine::test::matches_reference(img, _references + name + ".png", &message)) << message;
    return img;
  }

 private:
  std::string _references;

 protected:
  engine::test::ScopedTempDir tmp;
  std::unique_ptr<engine::user_dir::ScopedOverride> user;
  std::unique_ptr<engine::test::ScreenTest> screen;
  engine::Control* page = nullptr;
  std::string why;
};

// The screens over a page standing in for the world, opened by the kit's
// screen host from the test's registry inside the safe margins.
class HostedScreenTest : public MobileScreenTest {
 protected:
  using MobileScreenTest::MobileScreenTest;

  void close_window() override {
    if (screen) screen->tree().get_root()->free_children();
    engine::clear_deferred();
    host.reset();
    MobileScreenTest::close_window();
  }
  void add_ground(engine::Control& p) override { add_plain_ground(p, "World", UITokens::SURFACE_400); }
  // The window, `bp_k` pixels to a base pixel, and the page with the host.
  bool open(engine::Vector2i size, int bp_k, MScreen::Insets safe) {
    if (!open_window(size, bp_k)) return false;
    host = std::make_unique<ScreenHost>(*add_page(), registry);
    host->set_margins(safe);
    screen->frames(2);
    return true;
  }

  engine::SceneRegistry registry;
  std::unique_ptr<ScreenHost> host;
};

}  // namespace client::test
