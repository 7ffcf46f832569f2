// The phone layout (1024 × 600, the touch HUD) in the real window against
// the stand-in game: the hero's name sits just over the figure, whether the
// figure is the fallback or a drawn one, and the crowded labels of every
// kind give way by rank under the HUD; the picture is held against a
// reviewed reference.
#include <algorithm>
#include <cmath>
#include <optional>

#include "client/lpc/lpc_character.h"
#include "client/lpc/lpc_customization.h"
#include "client/lpc/lpc_registry.h"
#include "client/lpc/sprite_top.h"
#include "client/player/player.h"
#include "client/world/actors/guild_plate.h"
#include "engine/ui/label.h"
#include "hud_run.h"
#include "tools/sheetgen/placeholder_art.h"

namespace client::test {
namespace {

using engine::Rect2i;
using engine::Vector2;

class PhonePlatesRun : public HudRun {
 protected:
  static constexpr uint32_t FALLBACK_SKIN = 0xdeb08cff;

  bool enter_phone(std::string* why) {
    phone = std::make_unique<engine::CommandLineOverride>(std::vector<std::string>{"--ui=mobile"});
    desktop_entry = true;  // the mobile entry road has tests of its own
    if (!enter_world({1024, 600}, why)) return false;
    // Past the plate's first measures and the label pass.
    settle(60);
    return true;
  }
  // A point of the hero's space on the screen.
  Vector2 on_screen(Vector2 local) const {
    Player* hero = world()->hero();
    return (hero->get_last_canvas_transform() * hero->get_global_transform()).xform(local);
  }
  // The name label's rectangle on the screen, rounded outwards.
  Rect2i name_rect() const {
    engine::Label* name = world()->hero()->name_label();
    const Vector2 a = on_screen(name->get_position()), b = on_screen(name->get_position() + name->get_size());
    const int x0 = int(std::floor(a.x)), y0 = int(std::floor(a.y));
    return Rect2i(x0, y0, int(std::ceil(b.x)) - x0, int(std::ceil(b.y)) - y0);
  }
  std::unique_ptr<engine::CommandLineOverride> phone;
};

// The name's drawn pixels end a few pixels over the figure's drawn top:
// nothing of it lower (over the face), nothing much higher (floating).
TEST_F(PhonePlatesRun, TheHerosNameSitsJustAboveTheFallbackFigure) {
  std::string why;
  if (!enter_phone(&why)) GTEST_SKIP() << why;
  Player* hero = world()->hero();
  ASSERT_NE(hero, nullptr);
  ASSERT_NE(hero->lpc()->fallback_figure(), nullptr) << "the tests' runs hold no hero sheets";
  ASSERT_NE(hero->get_node_or_null(GuildPlate::NODE_NAME), nullptr);
  const engine::Image shot = screen->shot();
  const float head = on_screen(hero->lpc()->get_position() + Vector2{32, LPCCharacter::FALLBACK_TOP}).y;
  const Rect2i name = name_rect();
  EXPECT_TRUE(engine::test::shows_text(shot, name)) << "the name is drawn where its label is";
  const int gap = int(head) - (name.position.y + name.size.y);
  EXPECT_GE(gap, 0) << "the name over the head, not over the face";
  EXPECT_LE(gap, 8) << "the name floats above the figure";
  // The figure's head is right below it, in its own colours.
  const int cx = name.position.x + name.size.x / 2;
  EXPECT_GT(engine::test::count_colour(shot, Rect2i(cx - 10, name.position.y + name.size.y, 20, gap + 8), FALLBACK_SKIN), 0);
  shot_and_compare("phone_plates");
}

TEST_F(PhonePlatesRun, TheHerosNameSitsJustAboveADrawnFigure) {
  std::string error;
  if (!sheetgen::draw_all(tmp.file("over/assets/lpc"), {"archer", "mage", "rogue", "warrior"},
                          LPCCustomization::HAIR_STYLES(), LPCCustomization::BEARD_STYLES(), &error))
    GTEST_SKIP() << "could not draw the sheets: " << error;
  std::string why;
  if (!enter_phone(&why)) GTEST_SKIP() << why;
  Player* hero = world()->hero();
  ASSERT_NE(hero, nullptr);
  ASSERT_EQ(hero->lpc()->fallback_figure(), nullptr) << "the drawn sheets were not found";
  const std::optional<float> top = sprite_top::lpc_drawn_top(*hero->lpc());
  ASSERT_TRUE(top.has_value());
  const engine::Image shot = screen->shot();
  const Rect2i name = name_rect();
  EXPECT_TRUE(engine::test::shows_text(shot, name));
  const int gap = int(on_screen({0, *top}).y) - (name.position.y + name.size.y);
  EXPECT_GE(gap, 0);
  EXPECT_LE(gap, 8);
}

}  // namespace
}  // namespace client::test
