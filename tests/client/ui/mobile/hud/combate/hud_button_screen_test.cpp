// The HUD button drawn by the real renderer (software GL) at phone and
// tablet sizes: discs without sprite art, the pressed ring, initials that
// give way to the cooldown sweep, the no-mana look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "client/tokens/ui_tokens.h"
#include "client/ui/mobile/hud/combate/arc_model.h"
#include "client/ui/mobile/hud/combate/hud_button.h"
#include "client/ui/shared/theme/mobile_theme.h"
#include "client/ui_kit/kit_textures.h"
#include "engine/app/app.h"
#include "engine/core/deferred.h"
#include "engine/core/scene_tree.h"
#include "engine/io/image.h"
#include "engine/io/vfs.h"
#include "engine/render/viewport.h"
#include "engine/ui/label.h"
#include "hud_screen_fixture.h"
#include "support/screen_test.h"

namespace client::test {
namespace {

using engine::Vector2;
using engine::Vector2i;
using T = UITokens;

int channel(uint32_t px, int shift) { return int((px >> shift) & 0xFF); }
// Within a few steps of a colour on each channel.
bool near(uint32_t px, engine::Color c, int tol = 24) {
  const uint32_t want = c.to_rgba32();
  for (int s : {24, 16, 8})
    if (std::abs(channel(px, s) - channel(want, s)) > tol) return false;
  return true;
}

class HudButtonScreens : public HudScreenTest {
 protected:
  void SetUp() override {
    with_art = false;
    HudScreenTest::SetUp();
  }
  bool open(Vector2i size, int bp_k) {
    if (!open_page(size, bp_k)) return false;
    float x = 20;
    const auto add = [&](float d) {
      auto* b = root->add_child(std::make_unique<MHudBtn>(d));
      b->set_position({x, 40 + (64 - d) / 2});
      x += d + 16;
      return b;
    };
    attack = add(64);
    attack->set_gold(true);
    attack->set_glyph(MHudBtn::Glyph::SWORD);
    pressed_atk = add(64);
    pressed_atk->set_gold(true);
    pressed_atk->set_pressed(true);
    initials = add(40);
    initials->set_initials(ArcModel::initials("Golpe Feroz"));
    cooling = add(40);
    cooling->set_initials("GO");
    cooling->set_cooldown_frac(0.5f);
    cooling->set_cooldown_text(ArcModel::cooldown_text(9400));
    no_mana = add(40);
    no_mana->set_initials("FU");
    no_mana->set_no_mana(true);
    no_mana_pressed = add(40);
    no_mana_pressed->set_no_mana(true);
    no_mana_pressed->set_pressed(true);
    dimmed = add(40);
    dimmed->set_dimmed(true);
    page_btn = add(32);
    page_btn->set_caption(ArcModel::page_caption(0), true);
    screen->frames(3);
    return true;
  }
  // A window pixel of a point in a button's own units.
  Vector2i px(const MHudBtn& b, Vector2 local) const {
    const engine::Rect2i r = screen->rect_of(b);
    const float k = float(r.size.x) / b.diameter();
    return {r.position.x + int(local.x * k), r.position.y + int(local.y * k)};
  }
  uint32_t at(const engine::Image& img, const MHudBtn& b, Vector2 local) const {
    const Vector2i p = px(b, local);
    return img.get_pixel(p.x, p.y);
  }
  void check(const std::string& name) {
    const engine::Image img = screen->shot(name);
    // No sprite art: every button is a disc with a ring.
    EXPECT_FALSE(attack->drew_sprite());
    EXPECT_TRUE(near(at(img, *attack, {32, 1.5f}), T::GOLD_500)) << std::hex << at(img, *attack, {32, 1.5f});
    EXPECT_TRUE(near(at(img, *initials, {20, 1.5f}), T::SURFACE_400));
    // Pressed: shrunk to 0.94 (the top row of the full disc is clear) with a GOLD_300 ring,
    // no-mana or not.
    EXPECT_TRUE(near(at(img, *pressed_atk, {32, 3.0f}), T::GOLD_300)) << std::hex << at(img, *pressed_atk, {32, 3});
    EXPECT_FALSE(near(at(img, *pressed_atk, {32, 0.5f}), T::GOLD_500));
    EXPECT_TRUE(near(at(img, *no_mana_pressed, {20, 2.2f}), T::GOLD_300));
    EXPECT_TRUE(near(at(img, *no_mana, {20, 1.5f}), T::MP_500));
    EXPECT_TRUE(near(at(img, *no_mana, {8, 20}), T::MP_900));
    // Initials show; in a cooldown they give way to the sweep and seconds.
    EXPECT_TRUE(engine::test::shows_text(img, screen->rect_of(*initials), 10));
    EXPECT_TRUE(cooling->cooldown_label().is_visible());
    // The sweep covers the right half (12 to 6 o'clock clockwise), not the left.
    const uint32_t right = at(img, *cooling, {30, 12}), left = at(img, *cooling, {10, 12});
    EXPECT_LT(channel(right, 8), channel(left, 8)) << std::hex << right << " " << left;
    EXPECT_TRUE(page_btn->caption_label().is_visible());
  }

  MHudBtn *attack = nullptr, *pressed_atk = nullptr, *initials = nullptr, *cooling = nullptr, *no_mana = nullptr,
          *no_mana_pressed = nullptr, *dimmed = nullptr, *page_btn = nullptr;
};

TEST_F(HudButtonScreens, OnAPhone) {
  if (!open({844, 390}, 1)) GTEST_SKIP() << why;
  check("mobile_hud_buttons_phone_844x390");
}

TEST_F(HudButtonScreens, OnATablet) {
  if (!open({2048, 1536}, 3)) GTEST_SKIP() << why;
  EXPECT_EQ(screen->rect_of(*attack).size.x, 3 * 64);
  check("mobile_hud_buttons_tablet_2048x1536");
}

// With the shipped sprites the buttons draw them, pressed or not, and the
// glyph still shows over the sprite.
class HudButtonArt : public HudScreenTest {};

TEST_F(HudButtonArt, TheShippedSpritesAreDrawn) {
  if (!open_page({844, 390}, 1)) GTEST_SKIP() << why;
  auto* plain = root->add_child(std::make_unique<MHudBtn>(64));
  plain->set_position({40, 40});
  plain->set_gold(true);
  plain->set_glyph(MHudBtn::Glyph::SWORD);
  auto* pressed = root->add_child(std::make_unique<MHudBtn>(40));
  pressed->set_position({140, 52});
  pressed->set_pressed(true);
  screen->frames(3);
  const engine::Image img = screen->shot("mobile_hud_buttons_art_phone_844x390");
  EXPECT_TRUE(plain->drew_sprite());
  EXPECT_TRUE(pressed->drew_sprite());
  // The sword's blade is drawn in the light text colour inside the disc.
  EXPECT_GT(engine::test::count_colour(img, screen->rect_of(*plain), T::TEXT_100.to_rgba32(), 24), 20);
}

}  // namespace
}  // namespace client::test
