// The attack arc in the real window, pressed by fingers: the attack hold,
// skills with initials, icon, no mana and a cooldown, an empty slot, page
// turns and the mirrored layout.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/tokens/ui_tokens.h"
#include "client/ui/mobile/hud/combate/attack_arc.h"
#include "client/ui/shared/theme/mobile_theme.h"
#include "client/ui_kit/kit_textures.h"
#include "engine/app/app.h"
#include "engine/core/deferred.h"
#include "engine/core/scene_tree.h"
#include "engine/io/image.h"
#include "engine/io/vfs.h"
#include "engine/render/texture.h"
#include "engine/render/viewport.h"
#include "engine/ui/label.h"
#include "hud_screen_fixture.h"
#include "support/screen_test.h"

namespace client::test {
namespace {

using engine::Vector2;
using engine::Vector2i;
using B = ArcModel;

// Plays both sides of the arc: it supplies the skills and logs the actions. Slots 0, 1, 2 and 5
// are filled, one of them with an icon, and the rest return an empty skill. Only slot 2 lacks
// mana, so each look of a button can be checked on its own slot.
struct Feed : ArcFeed {
  std::vector<std::string> log;
  std::shared_ptr<engine::Texture> icon =
      engine::Texture::create_from_image(engine::Image(16, 16, 0x50A0E0FF), engine::TextureFilter::Nearest);
  ArcSkill skill_at(int slot) const override {
    switch (slot) {
      case 0: return {true, "Golpe Feroz", nullptr};
      case 1: return {true, "Raio", icon};
      case 2: return {true, "Fúria", nullptr};
      case 5: return {true, "Escudo", nullptr};
      default: return {};
    }
  }
  bool lacks_mana(int slot) const override { return slot == 2; }
  bool has_target() const override { return false; }
  void set_attack_held(bool held) override { log.push_back(held ? "hold" : "unhold"); }
  void interact() override { log.push_back("interact"); }
  void use_skill(int slot) override { log.push_back("skill" + std::to_string(slot)); }
  void next_target() override { log.push_back("next"); }
  void nearest_target() override { log.push_back("nearest"); }
  void style_requested() override { log.push_back("style"); }
};

class ArcScreens : public HudScreenTest {
 protected:
  // Adds a right-handed and a mirrored arc to one page, both writing to the same feed. Returns
  // false when the page cannot be opened; the pointers are then still null, so the caller must
  // skip.
  bool open(Vector2i size, int bp_k) {
    if (!open_page(size, bp_k)) return false;
    // Positions are in units, not pixels: 2048 x 1536 at 3 pixels per unit is about 682.7 x 512.
    const Vector2 units = Vector2(float(size.x), float(size.y)) / float(bp_k);
    // The page takes ownership, and arc and mirrored only point at what it holds.
    arc = root->add_child(std::make_unique<MAttackArc>(feed));
    // Leaves 12 units to the right and below. On the phone this is x 844 - 12 - 136 = 696 and y
    // 390 - 12 - 172 = 206.
    arc->set_position(units - Vector2(12 + B::arc_width(), 12 + B::arc_height()));
    mirrored = root->add_child(std::make_unique<MAttackArc>(feed));
    mirrored->set_mirror(true);
    mirrored->set_position({12, units.y - 12 - B::arc_height()});
    screen->frames(2);
    return true;
  }
  // Turns a centre inside the arc into a page position, which is what touch_down expects. On the
  // phone the attack centre is (696 + 104, 206 + 140) = (800, 346).
  Vector2 at(const MAttackArc& a, int b) const { return a.get_position() + a.model().center(b); }

  void drive(const std::string& name) {
    arc->start_cooldown(0, 9.45);
    screen->frames(1);
    // Real time passes during the frame, so only the start of the 9.45 s text can be compared.
    EXPECT_EQ(arc->button(B::SKILL0).cooldown_label().get_text().substr(0, 2), "9.");
    EXPECT_EQ(arc->button(B::SKILL0).initials(), "GO");
    EXPECT_TRUE(arc->button(B::SKILL2).no_mana());
    // Slot 3 is empty, and an empty slot is drawn dimmed.
    EXPECT_TRUE(arc->button(B::SKILL3).dimmed());
    // The same miss as in the model's test, now through the widget. The finger is not taken, so it
    // can press again at once.
    EXPECT_FALSE(arc->touch_down(0, at(*arc, B::ATTACK) + Vector2(0, 25)));
    ASSERT_TRUE(arc->touch_down(0, at(*arc, B::ATTACK)));
    // A second finger on the other arc while the first still holds the attack: each arc keeps its
    // own fingers.
    EXPECT_TRUE(mirrored->touch_down(1, at(*mirrored, B::SKILL1)));
    screen->frames(2);
    EXPECT_TRUE(arc->button(B::ATTACK).pressed());
    // Taken before the release, so the picture shows the buttons pressed.
    screen->shot(name);
    arc->touch_up(0);
    mirrored->touch_up(1);
    arc->touch_down(2, at(*arc, B::SKILL3));  // empty: nothing
    arc->touch_up(2);
    // The one log proves the order across both arcs, and that the press on the empty slot added
    // nothing.
    EXPECT_EQ(feed.log, (std::vector<std::string>{"hold", "skill1", "unhold"}));
    // Page 2 shows slots 4 to 7; the first page's cooldown waits on its slot.
    arc->touch_down(3, at(*arc, B::PAGE));
    arc->touch_up(3);
    screen->frames(1);
    EXPECT_EQ(arc->model().page(), 1);
    // The same button now stands for slot 4, which is empty, and its neighbour for slot 5,
    // "Escudo".
    EXPECT_TRUE(arc->button(B::SKILL0).dimmed());
    EXPECT_EQ(arc->button(B::SKILL1).initials(), "ES");
    EXPECT_EQ(arc->button(B::SKILL0).cooldown_label().get_text(), "");
    arc->set_page(0);
    screen->frames(1);
    // The text returns with the page, so the cooldown was only out of sight and not lost.
    EXPECT_FALSE(arc->button(B::SKILL0).cooldown_label().get_text().empty());
  }

  Feed feed;
  MAttackArc *arc = nullptr, *mirrored = nullptr;
};

TEST_F(ArcScreens, OnAPhone) {
  if (!open({844, 390}, 1)) GTEST_SKIP() << why;
  drive("mobile_hud_arc_phone_844x390");
}

TEST_F(ArcScreens, OnATablet) {
  // At 3 pixels per unit the page is lower in units than it is in pixels, so the same steps run at
  // another scale.
  if (!open({2048, 1536}, 3)) GTEST_SKIP() << why;
  drive("mobile_hud_arc_tablet_2048x1536");
}

TEST_F(ArcScreens, GatheringTurnsTheAttackButtonIntoTheGatherButton) {
  if (!open({844, 390}, 1)) GTEST_SKIP() << why;
  arc->set_gather(true, "Coletar", feed.icon);
  screen->frames(1);
  EXPECT_EQ(arc->button(B::ATTACK).caption_label().get_text(), "Coletar");
  // The given icon takes the place of the sword, so no glyph may be drawn as well.
  EXPECT_EQ(arc->button(B::ATTACK).glyph(), MHudBtn::Glyph::NONE);
  arc->touch_down(0, at(*arc, B::ATTACK));
  arc->touch_up(0);
  // One "interact" and neither "hold" nor "unhold": while gathering, the button never starts an
  // attack.
  EXPECT_EQ(feed.log, (std::vector<std::string>{"interact"}));
  screen->shot("mobile_hud_arc_gathering_phone_844x390");
  // Leaving must undo both changes, bringing the sword back and hiding the caption.
  arc->set_gather(false, "", nullptr);
  EXPECT_EQ(arc->button(B::ATTACK).glyph(), MHudBtn::Glyph::SWORD);
  EXPECT_FALSE(arc->button(B::ATTACK).caption_label().is_visible());
}

}  // namespace
}  // namespace client::test
