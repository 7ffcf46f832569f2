// The screen frame in the real app window (software GL), driven as a player
// drives it: a right panel opened by the host with a section rail and an
// item card whose "Vender" opens the quantity picker, typing, confirming,
// Escape, an outside tap; the panel and the picker on a tablet. Each picture
// is held against a reviewed reference in references/.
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

TEST_F(FrameScreens, APanelWithARailACardAndThePickerByFingerKeysAndMouse) {
  if (!open(PHONE, 1, {47, 0, 47, 21})) GTEST_SKIP() << why;
  DemoPanel* bag = open_bag();
  ASSERT_NE(bag, nullptr);
  // 750 usable: a right panel of 412 ending at the right inset.
  const engine::Rect2i r = screen->rect_of(*bag);
  EXPECT_EQ(r.size.x, 413);
  EXPECT_EQ(r.position.x + r.size.x, 844 - 47);
  EXPECT_EQ(bag->title_label().get_text(), "BOLSA");
  ASSERT_NE(bag->rail(), nullptr);
  std::vector<int> sections;
  bag->section_changed.connect([&](int i) { sections.push_back(i); });
  tap(*bag->rail()->buttons()[2]);
  EXPECT_EQ(sections, std::vector<int>{2});
  compare("mobile_screen_panel_phone_844x390");

  // "Vender" opens the picker; a typed amount, then the confirm button.
  ASSERT_NE(card_button(*bag, 0), nullptr);
  tap(*card_button(*bag, 0));
  ASSERT_NE(bag->picker, nullptr);
  screen->frames(20);
  EXPECT_TRUE(MModal::any_open());
  compare("mobile_quantity_phone_844x390");
  tap(bag->picker->field());
  for (int i = 0; i < 3; ++i) screen->key(SDLK_BACKSPACE);
  screen->type("3");
  screen->frames(1);
  EXPECT_EQ(bag->picker->amount(), 3);
  EXPECT_EQ(bag->picker->confirm_button().get_text(), "Vender 3");
  screen->click(bag->picker->confirm_button());
  screen->frames(2);
  EXPECT_EQ(bag->sold, std::vector<int64_t>{3});
  EXPECT_FALSE(MModal::any_open());

  // Escape: the picker first, then the panel.
  bag->open_picker();
  screen->frames(20);
  screen->escape();
  screen->frames(1);
  EXPECT_FALSE(MModal::any_open());
  EXPECT_FALSE(bag->is_closing());
  screen->escape();
  screen->frames(1);
  EXPECT_TRUE(bag->is_closing());
  screen->frames(10);
  EXPECT_EQ(host->find("bag"), nullptr);

  // Re-opened, then closed by a tap outside it.
  DemoPanel* again = open_bag();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(host->open("bag", "ui/mobile/screens/Bolsa/bolsa_screen", "right", Dict::object()), again);
  EXPECT_EQ(again->opens, 2);
  engine::test::tap_at(*screen, {200, 200});
  screen->frames(1);
  EXPECT_TRUE(again->is_closing());
}

TEST_F(FrameScreens, APanelAndThePickerOnATablet) {
  if (!open(TABLET, 3, {})) GTEST_SKIP() << why;
  DemoPanel* bag = open_bag();
  ASSERT_NE(bag, nullptr);
  // About 683 units: a right panel of 375 units, three pixels each.
  EXPECT_NEAR(screen->rect_of(*bag).size.x, 3 * 375.5, 3);
  compare("mobile_screen_panel_tablet_2048x1536");
  tap(*card_button(*bag, 0));
  screen->frames(20);
  compare("mobile_quantity_tablet_2048x1536");
  tap(bag->picker->cancel_button());
  EXPECT_FALSE(MModal::any_open());
  EXPECT_TRUE(bag->sold.empty());
}

}  // namespace
}  // namespace client::test
