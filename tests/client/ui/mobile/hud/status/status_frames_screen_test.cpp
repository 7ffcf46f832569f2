// The status area's widgets in the real window: the party frame's texts,
// ring, far look and mana blink, the own frame, the quest chips' count,
// compact line, progress and width, and the member menu's entries, place
// inside the safe area and ways to close.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/tokens/ui_tokens.h"
#include "client/ui/mobile/hud/status/member_menu.h"
#include "client/ui/mobile/hud/status/party_frame.h"
#include "client/ui/mobile/hud/status/quest_chips.h"
#include "client/ui/mobile/hud/status/status_frame.h"
#include "client/ui/mobile/kit/m_bar.h"
#include "client/ui/mobile/kit/m_button.h"
#include "client/ui/mobile/kit/m_portrait.h"
#include "engine/core/object.h"
#include "engine/io/image.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_container.h"
#include "../combate/hud_screen_fixture.h"
#include "support/screen_test.h"

namespace client::test {
namespace {

using T = UITokens;
using engine::Rect2;
using engine::Vector2;

// Places the status widgets one at a time in a rendered page and checks them through their
// accessors, their laid-out rectangles and the pixels of a shot. Each test opens its own page
// first and skips if that fails, then adds widgets to the page's root, which owns them. Changes
// are followed by a few frames before anything is measured, since layout, animation and the
// removal of closed menus need frames to take effect.
uint32_t rgba(engine::Color c) { return c.to_rgba32(); }

// Builds a party member with health fixed at 80 of 100, leaving mana to the caller. The character
// name differs from the username, so a test can tell which of the two a frame shows.
engine::Dict member(const char* user, int mp, int max_mp) {
  return {{"username", user}, {"charName", std::string("Heroi ") + user}, {"class", "warrior"}, {"level", 7},
          {"currentHp", 80},  {"maxHp", 100},                             {"currentMp", mp},   {"maxMp", max_mp}};
}

class StatusFrameScreens : public HudScreenTest {};

TEST_F(StatusFrameScreens, PartyFrameTextsRingAndFarLook) {
  if (!open_page({844, 390}, 1)) GTEST_SKIP() << why;
  MPartyFrame* f = root->add_child(std::make_unique<MPartyFrame>());
  f->set_position({20, 20});
  f->set_member(member("caio", 50, 100));
  screen->frames(30);
  // The frame keeps the username as the member's key while its text shows the character name.
  EXPECT_EQ(f->username, "caio");
  EXPECT_EQ(f->lines().name->get_text(), "Heroi caio");
  EXPECT_EQ(f->lines().level->get_text(), "Nv 7");
  // No size was set above, so 148 by 46 is the frame's own.
  EXPECT_EQ(screen->rect_of(*f).size, engine::Vector2i(148, 46));
  const engine::Rect2i r = screen->rect_of(*f);
  engine::Image img = screen->shot();
  // The party stripe down the left; the ring, inset by half its width, goes over it.
  EXPECT_GT(engine::test::count_colour(img, {r.position.x, r.position.y + 10, 2, r.size.y - 20}, rgba(T::NP_PARTY), 60),
            10);
  f->set_targeted(true);
  screen->frames(2);
  img = screen->shot("mobile_hud_party_frame_844x390");
  // The strip along the top edge is 128 by 2, or 256 pixels. More than 148 gold ones cannot fit in
  // one row, so the ring has to fill both.
  EXPECT_GT(engine::test::count_colour(img, {r.position.x + 10, r.position.y, r.size.x - 20, 2}, rgba(T::GOLD_500), 30),
            r.size.x);
  EXPECT_TRUE(engine::test::shows_text(img, screen->rect_of(*f->lines().name)));
  f->set_targeted(false);
  f->set_far(true);
  screen->frames(2);
  EXPECT_FLOAT_EQ(f->get_modulate().a, T::OPACITY_FAR);
  img = screen->shot();
  // The same strip must hold no gold at all once the target is cleared, even with the frame now
  // dimmed.
  EXPECT_EQ(engine::test::count_colour(img, {r.position.x + 10, r.position.y, r.size.x - 20, 2}, rgba(T::GOLD_500), 30),
            0);

  // Level 0 and a class without an icon: no level, the class's initial in the corner.
  engine::Dict odd = member("bia", 1, 1);
  odd["level"] = 0;
  odd["class"] = "zzzunknown";
  // Without a character name the frame falls back to the username.
  odd.erase("charName");
  f->set_member(odd);
  EXPECT_EQ(f->lines().level->get_text(), "");
  EXPECT_EQ(f->lines().name->get_text(), "bia");
  EXPECT_EQ(f->lines().portrait->mark_text(), "Z");
}

TEST_F(StatusFrameScreens, ManaBlinksTwiceWhenLowThenStaysDim) {
  if (!open_page({844, 390}, 1)) GTEST_SKIP() << why;
  MPartyFrame* f = root->add_child(std::make_unique<MPartyFrame>());
  f->set_position({20, 20});
  struct Case {
    const char* name;
    int mp, max_mp;
    bool low;
  };
  // No maximum never blinks.
  f->set_member(member("caio", 0, 0));
  // Long enough for a whole blink to have shown itself, had one started.
  screen->frames(40);
  EXPECT_FALSE(f->mana_low());
  EXPECT_FLOAT_EQ(f->mp_alpha(), 1.0f);
  // 19 %: up, down, up, down over 0.54 s, then dim for good.
  f->set_member(member("caio", 19, 100));
  // Low mana is known as soon as the member is set, before a frame has run.
  ASSERT_TRUE(f->mana_low());
  std::vector<float> seen;
  // One sample per frame, over enough frames to outlast the 0.54 s blink, so the last sample is
  // the resting opacity.
  for (int i = 0; i < 40; ++i) {
    screen->frames(1);
    seen.push_back(f->mp_alpha());
  }
  int dips = 0;
  // A dip is a sample below the one before it and not above the one after. Accepting an equal
  // neighbour lets the final settling count, and it counts once, because later equal samples are
  // no longer falling. Both neighbours are needed, hence the loop's bounds.
  for (size_t i = 1; i + 1 < seen.size(); ++i)
    if (seen[i] < seen[i - 1] && seen[i] <= seen[i + 1] && seen[i] < 0.5f) ++dips;
  EXPECT_EQ(dips, 2) << "the second dip is where it stays";
  EXPECT_NEAR(seen.back(), T::OPACITY_DISABLED, 1e-3);
  screen->frames(60);
  EXPECT_NEAR(f->mp_alpha(), T::OPACITY_DISABLED, 1e-3);
  // A second low reading does not start it again.
  f->set_member(member("caio", 18, 100));
  // The blink opens at full opacity, so a restart would still be bright after three frames.
  screen->frames(3);
  EXPECT_NEAR(f->mp_alpha(), T::OPACITY_DISABLED, 1e-3);
  // 20 % is not low: full opacity again.
  f->set_member(member("caio", 20, 100));
  screen->frames(1);
  EXPECT_FALSE(f->mana_low());
  EXPECT_FLOAT_EQ(f->mp_alpha(), 1.0f);
}

TEST_F(StatusFrameScreens, OwnFrameShowsIdentityAndBars) {
  if (!open_page({844, 390}, 1)) GTEST_SKIP() << why;
  MStatusFrame* s = root->add_child(std::make_unique<MStatusFrame>());
  s->set_position({20, 20});
  s->set_identity("Aurora", 12, "mage");
  s->set_hp(50, 200, false);
  s->set_mp(30, 60, false);
  screen->frames(2);
  EXPECT_EQ(s->lines().level->get_text(), "Nv 12");
  // The portrait's mark is the class's first letter in upper case.
  EXPECT_EQ(s->portrait().mark_text(), "M");
  // The bar's target is in health points, 50, not the fraction 50 / 200.
  EXPECT_DOUBLE_EQ(s->lines().hp->target(), 50);
  const engine::Image img = screen->shot("mobile_hud_status_frame_844x390");
  EXPECT_TRUE(engine::test::shows_text(img, screen->rect_of(*s->lines().name)));
  EXPECT_EQ(screen->rect_of(*s).size, engine::Vector2i(148, 46));
}

TEST_F(StatusFrameScreens, QuestChipsCountCompactProgressAndWidth) {
  if (!open_page({844, 390}, 1)) GTEST_SKIP() << why;
  auto* safe = root->add_child<engine::Control>();
  // Filling the page puts the parent's right edge at 844, which the chips' anchors below depend
  // on.
  safe->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
  MQuestChips* chips = safe->add_child(std::make_unique<MQuestChips>());
  // Both side anchors sit on the right edge, so the chips' width comes from their content and has
  // to extend to the left.
  chips->set_anchor(engine::SIDE_LEFT, 1);
  chips->set_anchor(engine::SIDE_RIGHT, 1);
  chips->set_offset(engine::SIDE_TOP, 100);
  chips->set_offset(engine::SIDE_BOTTOM, 100);
  int opens = 0;
  chips->open_requested.connect(chips, [&] { ++opens; });
  // Four quests against room for three. Between them they cover a title too long for its chip,
  // counts that disagree with the progress text, and a quest with neither objective nor progress.
  std::vector<QuestListEntry> quests(4);
  quests[0] = {"1", "A caça aos lobos cinzentos da floresta antiga do norte", "Derrote lobos perto da vila", "3 / 8",
               0, 0};
  quests[1] = {"2", "Ervas", "Colha ervas", "1 / 5", 3, 8};
  quests[2] = {"3", "Entrega", "", "", 0, 0};
  quests[3] = {"4", "Quarta", "x", "0 / 1", 0, 0};
  chips->set_quests(quests);
  screen->frames(3);
  ASSERT_EQ(chips->chip_count(), 3);
  // Looks the chip up again on each call, so it also works after the chips are rebuilt. It gives
  // null when the chip has no such label, which is how a missing objective is checked.
  auto label = [&](int chip, const char* name) {
    return dynamic_cast<engine::Label*>(chips->chip(chip)->find_child(name, true));
  };
  EXPECT_EQ(label(0, "Progress")->get_text(), "· 3/8");
  EXPECT_EQ(label(1, "Progress")->get_text(), "· 3/8") << "current and max win over the text";
  EXPECT_EQ(label(2, "Objective"), nullptr);
  const engine::Image img = screen->shot("mobile_hud_quest_chips_844x390");
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const engine::Rect2i r = screen->rect_of(*chips->chip(i));
    EXPECT_LE(r.size.x, 180);
    EXPECT_NEAR(r.position.x + r.size.x, 844, 1) << "grows leftwards from the right edge";
  }
  EXPECT_TRUE(engine::test::shows_text(img, screen->rect_of(*label(0, "Title"))));
  // A long title takes what the chip leaves of 180, not the objective's room.
  EXPECT_GT(screen->rect_of(*label(0, "Title")).size.x, 90);
  // The long title should use nearly all of the 180 allowed, so a chip that shrinks too far fails
  // here.
  EXPECT_GE(screen->rect_of(*chips->chip(0)).size.x, 170);
  screen->click(*chips->chip(1));
  screen->frames(2);
  EXPECT_EQ(opens, 1);
  chips->set_compact(true);
  screen->frames(2);
  // Compact mode keeps one chip, and the "+3" below counts the other 4 - 1 quests.
  ASSERT_EQ(chips->chip_count(), 1);
  EXPECT_EQ(label(0, "Progress")->get_text(), "· 3/8  +3");
  EXPECT_EQ(label(0, "Objective"), nullptr);
  // With no quests the whole widget hides.
  chips->set_quests({});
  screen->frames(2);
  EXPECT_FALSE(chips->is_visible());
}

TEST_F(StatusFrameScreens, MemberMenuEntriesPlaceAndClosing) {
  if (!open_page({844, 390}, 1)) GTEST_SKIP() << why;
  struct Case {
    const char* name;
    bool kick;
    Rect2 frame;
    size_t entries;
  };
  // The right limit is 47 + 750 = 797 and the bottom is 369, the bounds the panel is checked
  // against below.
  const Rect2 safe(47, 0, 750, 369);
  // The first frame leaves room on its right. The second already ends at 649 + 148 = 797, so the
  // menu has to be pushed back. The third starts at 300, too low for the panel to fit beneath its
  // top.
  const Case cases[] = {{"member at the left", false, {47, 60, 148, 46}, 3},
                        {"leader, frame at the right edge", true, {649, 60, 148, 46}, 4},
                        {"frame near the bottom", true, {47, 300, 148, 46}, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MMemberMenu* menu = root->add_child(MMemberMenu::make("Beatriz", c.kick));
    menu->place(c.frame, safe);
    screen->frames(3);
    ASSERT_NE(menu->panel(), nullptr);
    // Kicking is offered only when the menu is made for a leader.
    EXPECT_EQ(menu->button("kick") != nullptr, c.kick);
    EXPECT_NE(menu->button("whisper"), nullptr);
    if (c.kick) EXPECT_EQ(menu->button("kick")->get_text(), "Expulsar…");
    const engine::Rect2i p = screen->rect_of(*menu->panel());
    EXPECT_GE(p.size.x, 112);
    EXPECT_GE(p.position.x, 47);
    EXPECT_LE(p.position.x + p.size.x, 797);
    EXPECT_LE(p.position.y + p.size.y, 369);
    // A frame at 47 ends at 195, and a gap of 4 puts the panel at 199.
    if (c.frame.position.x < 100) EXPECT_EQ(p.position.x, int(c.frame.end().x) + 4);
    if (c.frame.position.y < 100) EXPECT_EQ(p.position.y, int(c.frame.position.y));
    else EXPECT_LT(p.position.y, int(c.frame.position.y)) << "moved up";
    // The reference does not keep the menu alive. It turns false once the menu is freed, so it can
    // be tested where the raw pointer could no longer be used.
    engine::Ref<MMemberMenu> alive(menu);
    menu->close();
    screen->frames(2);
    EXPECT_FALSE(alive);
  }
  // A button acts then closes; a tap outside closes; so does the cancel key.
  std::vector<std::string> acts;
  MMemberMenu* menu = root->add_child(MMemberMenu::make("Beatriz", true));
  menu->place({47, 60, 148, 46}, safe);
  menu->action.connect(root, [&](const std::string& id) { acts.push_back(id); });
  screen->frames(3);
  screen->shot("mobile_member_menu_widget_844x390");
  engine::Ref<MMemberMenu> alive(menu);
  // One click must both report the id and close the menu.
  screen->click(*menu->button("trade"));
  screen->frames(2);
  EXPECT_EQ(acts, std::vector<std::string>{"trade"});
  EXPECT_FALSE(alive);
  menu = root->add_child(MMemberMenu::make("Beatriz", false));
  menu->place({47, 60, 148, 46}, safe);
  alive = menu;
  screen->frames(3);
  // The panel itself (its name line, not a button) keeps the menu.
  screen->click_at({screen->rect_of(*menu->panel()).position.x + 20, screen->rect_of(*menu->panel()).position.y + 6});
  screen->frames(2);
  EXPECT_TRUE(alive);
  // Clear of the panel, which opens beside the frame at the left.
  screen->click_at({600, 300});
  screen->frames(2);
  EXPECT_FALSE(alive);
  // This menu is never placed, as the cancel key does not depend on where the panel is.
  menu = root->add_child(MMemberMenu::make("Beatriz", false));
  alive = menu;
  screen->frames(3);
  screen->escape();
  screen->frames(2);
  EXPECT_FALSE(alive);
  EXPECT_EQ(acts.size(), 1u);
}

}  // namespace
}  // namespace client::test
