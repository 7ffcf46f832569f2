// The entry frame on a tree without a window: a fit to a window of no
// width changes nothing, the phone's cut-outs move "Safe", the back
// gesture waits for the dialogs, and the keyboard lift scrolls the focused
// field into view once per change of the keyboard.
#include <gtest/gtest.h>

#include "client/ui/mobile/entry/conta/conta_mobile.h"
#include "client/ui/mobile/entry/entry_kit.h"
#include "client/ui/mobile/entry/login/login_mobile.h"
#include "client/ui/mobile/entry/m_entry_root.h"
#include "client/ui/mobile/kit/kit_fixture.h"
#include "client/ui/mobile/kit/m_confirm.h"
#include "engine/os/fake_platform.h"
#include "engine/ui/box_container.h"
#include "engine/ui/center_container.h"
#include "engine/ui/grid_container.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/texture_rect.h"
#include "engine/ui/line_edit.h"
#include "engine/ui/scroll_container.h"

namespace client::test {
namespace {

// Counts the calls of the two hooks, so a test can tell a fit that ran the layout from one that
// was dropped, and a back press that reached the screen from one that did not.
class CountingRoot : public MEntryRoot {
 public:
  int fits = 0, backs = 0;

 protected:
  void _on_fit() override { ++fits; }
  void _on_back() override { ++backs; }
};

class EntryRootTest : public KitTest {
 protected:
  // The base fixture goes first because it provides the tree the screen is added to; two frames
  // then pass before a test touches the screen.
  void SetUp() override {
    KitTest::SetUp();
    screen = tree.get_root()->add_child<CountingRoot>();
    frames(2);
  }
  // A phone window with a cut-out of 90 pixels on the left side only, so a test that reads the
  // left margin cannot mistake it for another side's.
  EntryFitInput window(int w, int h) {
    EntryFitInput in;
    in.window = {w, h};
    in.visible = {float(w), float(h)};
    in.phone = true;
    in.insets = {90, 0, 0, 0};
    return in;
  }
  CountingRoot* screen = nullptr;
};

TEST_F(EntryRootTest, AFitPlacesSafeInsideTheCutOutsAndAWindowOfNoWidthKeepsIt) {
  // At scale 3 the window of 2400x1080 pixels is 800x360 units. The left margin is 12 + 90 / 3 =
  // 42 and the other three are 12, which leaves 800 - 42 - 12 = 746 by 360 - 24 = 336.
  screen->fit_to(window(2400, 1080));
  EXPECT_EQ(screen->bp_k(), 3);
  EXPECT_EQ(screen->get_scale(), engine::Vector2(3, 3));
  EXPECT_EQ(screen->root().get_size(), engine::Vector2(800, 360));
  EXPECT_EQ(screen->safe().get_position(), engine::Vector2(42, 12));
  EXPECT_EQ(screen->safe().get_size(), engine::Vector2(800 - 54, 336));
  EXPECT_FALSE(screen->is_wide()) << "746 units is under 760";
  const int fits = screen->fits;
  // The count was taken just before, so a single extra hook call shows. The scale and the position
  // must still be those of the 2400 pixel window.
  screen->fit_to(window(0, 1080));
  EXPECT_EQ(screen->fits, fits) << "no fit, no layout hook";
  EXPECT_EQ(screen->bp_k(), 3);
  EXPECT_EQ(screen->safe().get_position(), engine::Vector2(42, 12));
}

TEST_F(EntryRootTest, TheBackGestureActsOnlyWithoutADialogAndOncePerPress) {
  key(27);
  frames(1);
  EXPECT_EQ(screen->backs, 1);
  screen->root().add_child(MConfirm::make("T", "B", "Ok"));
  frames(1);
  // Without this check the unchanged count below could pass for some other reason than the open
  // dialog.
  ASSERT_FALSE(entry_kit::back_free());
  screen->back_gesture();
  frames(1);
  EXPECT_EQ(screen->backs, 1) << "the dialog takes it";
}

TEST_F(EntryRootTest, TheKeyboardLiftScrollsTheFocusedFieldIntoViewOncePerChange) {
  engine::FakePlatform phone;
  phone.name = "android";
  // The fake is declared before the override, so it is destroyed after it and the override never
  // points at a dead platform.
  engine::ScopedPlatformOverride over(phone);
  screen->fit_to(window(844, 390));
  auto [scroll, centre] = entry_kit::scroll_in(*screen);
  auto* col = centre->add_child<engine::VBoxContainer>();
  // The filler is 600 units tall in a window 390 high, so the field under it starts out of view
  // and only scrolling can show it.
  col->add_child<engine::Control>()->set_custom_minimum_size({100, 600});
  auto* field = col->add_child<engine::LineEdit>();
  field->set_custom_minimum_size({200, 36});
  frames(2);
  field->grab_focus();
  frames(2);
  // Back to the top after the focus settled, so any offset read later comes from the lift.
  scroll->set_v_scroll(0);
  entry_kit::lift(*scroll, *screen);
  frames(1);
  EXPECT_EQ(scroll->get_offset(engine::SIDE_BOTTOM), 0);
  EXPECT_EQ(scroll->get_v_scroll(), 0) << "no keyboard, nothing moves";
  phone.keyboard_height = 200;
  entry_kit::lift(*scroll, *screen);
  frames(2);
  // The scale is 1 here, so 200 pixels of keyboard are 200 units; the safe area already ends 12
  // above the window's edge, which leaves 188 to lift.
  EXPECT_EQ(scroll->get_offset(engine::SIDE_BOTTOM), -188) << "the keyboard less the bottom margin";
  EXPECT_GT(scroll->get_v_scroll(), 0) << "the field scrolled into view";
  // The player scrolls back: the same keyboard never pulls the view again.
  scroll->set_v_scroll(0);
  entry_kit::lift(*scroll, *screen);
  frames(2);
  EXPECT_EQ(scroll->get_v_scroll(), 0);
  // A closed keyboard counts as a change too and must give the full height back.
  phone.keyboard_height = 0;
  entry_kit::lift(*scroll, *screen);
  frames(1);
  EXPECT_EQ(scroll->get_offset(engine::SIDE_BOTTOM), 0);
}

// Both limits are tried one unit to each side. 583 - 24 = 559 stacks and 584 - 24 = 560 does not;
// when stacked, 504 - 24 = 480 keeps the crest and 503 - 24 = 479 hides it. The 844x390 case is
// only 366 high inside but not stacked, so its crest stays.
TEST_F(EntryRootTest, TheLoginStacksUnder560UnitsAndHidesTheCrestWhenStackedUnder480High) {
  auto* login = tree.get_root()->add_child<LoginMobile>();
  frames(2);
  struct Case {
    int w, h;  // the safe area is the window less 12 each side
    bool stacked, crest;
  };
  const Case cases[] = {{583, 390, true, false}, {584, 390, false, true}, {583, 504, true, true},
                        {583, 503, true, false}, {844, 390, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    EntryFitInput in;
    in.window = {c.w, c.h};
    in.visible = {float(c.w), float(c.h)};
    login->fit_to(in);
    frames(1);
    EXPECT_EQ(login->groups().is_vertical(), c.stacked);
    EXPECT_EQ(login->crest().is_visible(), c.crest);
  }
}

// With 12 taken on each side, 543 leaves 519 and one column, while 544 leaves 520 and two. At 900
// there are 876 units to fill, yet the card's minimum width must not pass 560.
TEST_F(EntryRootTest, TheRegistrationCardTakesOneColumnUnder520Units) {
  auto* conta = tree.get_root()->add_child<ContaMobile>();
  frames(2);
  for (auto [w, columns] : {std::pair{543, 1}, std::pair{544, 2}, std::pair{900, 2}}) {
    SCOPED_TRACE(w);
    EntryFitInput in;
    in.window = {w, 390};
    in.visible = {float(w), 390};
    conta->fit_to(in);
    frames(1);
    EXPECT_EQ(conta->grid().get_columns(), columns);
    EXPECT_LE(conta->card().get_custom_minimum_size().x, 560);
    EXPECT_GT(conta->eye_gap().get_custom_minimum_size().y, 4) << "the eye lines up with the text box";
  }
}

}  // namespace
}  // namespace client::test
