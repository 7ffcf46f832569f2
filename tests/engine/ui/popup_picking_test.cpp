#include <gtest/gtest.h>

#include "engine/ui/popup.h"
#include "ui_test_fixture.h"

namespace engine::test_ui {
namespace {

// A popup opened by an early control stays clickable where a later sibling
// overlaps it; a press outside still closes it.
TEST_F(UiTest, OpenPopupIsPickedBeforeLaterSiblingsThatOverlapIt) {
  auto* opener = ui->add_child<Control>("Opener");
  opener->set_size({100, 30});
  auto* popup = opener->add_child<Popup>("Menu");
  auto* item = popup->add_child<Probe>("Item");
  item->set_size({120, 40});
  item->accept_all = true;
  auto* later = ui->add_child<Probe>("Later");
  later->set_position({0, 40});
  later->set_size({400, 200});
  later->accept_all = true;
  frame();

  popup->popup(Rect2({0, 40}, {120, 40}));
  frame();
  ASSERT_TRUE(popup->is_open());
  EXPECT_EQ(gui().control_at({10, 50}), item);
  click(10, 50);
  EXPECT_EQ(item->presses(), 1);
  EXPECT_EQ(later->presses(), 0);

  click(300, 200);  // outside the popup: closes it, eaten
  frame();
  EXPECT_FALSE(popup->is_open());
  EXPECT_EQ(later->presses(), 0);
  EXPECT_EQ(gui().control_at({10, 50}), later);
}

}  // namespace
}  // namespace engine::test_ui
