// The pieces the mobile screens compose, in the real app window (software
// GL): a full screen of placeholders; slots, coins and portraits. Each
// picture is held against a reviewed reference in references/.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <SDL2/SDL.h>
#include <memory>
#include <string>
#include "client/tokens/ui_tokens.h"
#include "client/ui/mobile/kit/m_button.h"
#include "client/ui/mobile/kit/m_coin.h"
#include "client/ui/mobile/kit/m_item_card.h"
#include "client/ui/mobile/kit/m_modal.h"
#include "client/ui/mobile/kit/m_portrait.h"
#include "client/ui/mobile/kit/m_quantity.h"
#include "client/ui/mobile/kit/m_screen.h"
#include "client/ui/mobile/kit/m_slot.h"
#include "client/ui/mobile/kit/m_state.h"
#include "client/ui/mobile/kit/m_tabs.h"
#include "client/ui/mobile/kit/screen_host.h"
#include "client/ui/shared/theme/mobile_theme.h"
#include "client/ui_kit/kit_textures.h"
#include "engine/app/app.h"
#include "engine/core/deferred.h"
#include "engine/core/scene_registry.h"
#include "engine/core/scene_tree.h"
#include "engine/io/user_dir.h"
#include "engine/io/vfs.h"
#include "engine/render/viewport.h"
#include "engine/ui/box_container.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/label.h"
#include "engine/ui/line_edit.h"
#include "engine/ui/margin_container.h"
#include "engine/ui/scroll_container.h"
#include "support/mobile_screen_test.h"
#include "support/screen_test.h"
#include "support/screen_touch.h"
#include "frame_screens_fixture.h"

namespace client::test {
namespace {

using engine::Dict;
using engine::Vector2i;
using T = UITokens;

// Drives kit pieces by touch and mouse, then holds the window against a stored picture, so
// whatever state the input leaves behind is part of the comparison. One case opens a registered
// screen through the host, the other builds its rows straight onto the page. Both must open the
// window before they use host, page or screen, and skip with the reason when that fails. Frames
// are run between building, input and checks, because layout, delays and closing advance with
// them.
TEST_F(FrameScreens, AFullScreenOfPlaceholders) {
  if (!open(PHONE, 1, {47, 0, 47, 21})) GTEST_SKIP() << why;
  auto* s = dynamic_cast<DemoFull*>(host->open("friends", "ui/mobile/screens/Amigos/amigos_screen", "",
                                               Dict::object()));
  ASSERT_NE(s, nullptr);
  screen->frames(30);  // past the loading delay
  EXPECT_TRUE(s->loading->loading_visible());
  // The fixture gives this placeholder an empty title, so the text has to come from
  // set_loading_what("amigos").
  EXPECT_EQ(s->loading->title_label().get_text(), "Carregando amigos…");
  // A full screen spans all 844 pixels; the 47 pixel insets at each side do not narrow its rect,
  // unlike a right panel, which ends at 797.
  EXPECT_EQ(screen->rect_of(*s).size.x, 844);
  int retries = 0;
  s->error->retry.connect([&] { ++retries; });
  tap(s->error->action_button());
  EXPECT_EQ(retries, 1);
  compare("mobile_screen_full_phone_844x390");
  screen->click(s->close_button());
  // One frame only: closing is still under way and `s` can be read. Running many more would let
  // the host drop the screen and leave the pointer dangling.
  screen->frames(1);
  EXPECT_TRUE(s->is_closing());
}

TEST_F(FrameScreens, SlotsCoinsAndPortraits) {
  if (!open(PHONE, 1, {47, 0, 47, 21})) GTEST_SKIP() << why;
  auto* margin = page->add_child<engine::MarginContainer>("Safe");
  margin->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
  // The page itself is not inset, so the safe area passed to open (47 left and right, 0 top, 21
  // bottom) is added to the spacing by hand.
  margin->set_margins(47 + T::SPACE_3, T::SPACE_3, 47 + T::SPACE_3, 21 + T::SPACE_3);
  auto* col = margin->add_child<engine::VBoxContainer>("Rows");
  col->add_theme_constant_override("separation", T::SPACE_4);

  auto* slots = col->add_child<engine::HBoxContainer>("Slots");
  slots->add_theme_constant_override("separation", T::SPACE_2);
  // A null icon leaves the slot without a picture, which the first two calls use for the empty and
  // the ghost looks.
  auto slot = [&](const char* icon, RarityTier tier, int64_t count, MSlot::Size size = MSlot::Size::MD) {
    auto* s = slots->add_child<MSlot>();
    s->set_size_kind(size);
    if (icon) s->set_icon(KitTextures::get(icon));
    s->set_rarity(tier);
    s->set_quantity(count);
    return s;
  };
  slot(nullptr, RarityTier::NONE, 0);
  slot(nullptr, RarityTier::LEGENDARY, 5)->set_ghost(KitTextures::get(RING));
  slot(POTION, RarityTier::COMMON, 12);
  slot(SWORD, RarityTier::UNCOMMON, 1);
  slot(RING, RarityTier::RARE, 1);
  slot(SWORD, RarityTier::EPIC, 1);
  slot(RING, RarityTier::LEGENDARY, 1);
  slot(POTION, RarityTier::RARE, 3)->set_selected(true);
  slot(SWORD, RarityTier::EPIC, 1)->set_locked(true);
  // The one slot kept by pointer, since the input below is aimed at it; it also covers the SM
  // size.
  MSlot* focused = slot(POTION, RarityTier::UNCOMMON, 99, MSlot::Size::SM);
  int taps = 0, holds = 0;
  focused->pressed.connect([&] { ++taps; });
  focused->long_pressed.connect([&] { ++holds; });

  auto* coins = col->add_child<engine::HBoxContainer>("Coins");
  coins->add_theme_constant_override("separation", T::SPACE_5);
  for (int64_t c : {int64_t(0), int64_t(4520), int64_t(10080), int64_t(113190000)})
    coins->add_child<MCoin>()->set_copper(c);

  auto* faces = col->add_child<engine::HBoxContainer>("Portraits");
  faces->add_theme_constant_override("separation", T::SPACE_3);
  const Dict hero = Dict{{"race", "Human"}, {"class", "Warrior"}, {"sex", "male"}};
  auto portrait = [&](int size, MPortrait::Role role, const char* mark) {
    auto* p = faces->add_child<MPortrait>();
    p->set_portrait_size(size);
    p->set_role(role);
    p->set_mark_text(mark);
    // The faces are 30 to 64 high in one row; shrinking to the end lines up their bottoms instead
    // of stretching them.
    p->set_v_size_flags(engine::SIZE_SHRINK_END);
    return p;
  };
  portrait(32, MPortrait::Role::HERO, "G")->set_character(hero);
  portrait(48, MPortrait::Role::HERO, "G")->set_character(Dict{{"race", "Elf"}, {"class", "Mage"}, {"sex", "female"}});
  portrait(64, MPortrait::Role::HERO, "")->set_character(Dict{{"race", "Orc"}, {"class", "Barbarian"}});
  portrait(48, MPortrait::Role::PET, "")->set_texture(KitTextures::get(POTION));
  portrait(48, MPortrait::Role::BOSS, "C");
  portrait(30, MPortrait::Role::HERO, "G");  // too small for the mark
  // The tap goes to the slot's place on screen, so the containers must have laid out their
  // children first.
  screen->frames(3);

  tap(*focused);
  EXPECT_EQ(taps, 1);
  // Held for 0.6, long enough to count as a hold. The release that follows must not count as a
  // second tap, so taps stays at 1.
  engine::test::long_press(*screen, centre_px(*focused), 0.6);
  screen->frames(1);
  EXPECT_EQ(holds, 1);
  EXPECT_EQ(taps, 1);
  EXPECT_TRUE(focused->has_focus());
  screen->frames(2);
  compare("mobile_slots_portraits_phone_844x390");
}

}  // namespace
}  // namespace client::test
