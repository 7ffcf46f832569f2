/*
 * Checks popup menus, the option button that opens one and the confirmation dialog, mostly through
 * real clicks and keys. Menus are opened, an item is chosen by click, key or direct call, and the
 * signals are compared with a local log. Indexes and ids are kept apart throughout: an index is a
 * row's place, separators included, while an id is the number given when the item was added. Menus
 * close on an outside press, but the dialog stays open; in both cases the press goes no further.
 */
#include "engine/ui/popup_menu.h"

#include <SDL2/SDL_keycode.h>
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/confirmation_dialog.h"
#include "engine/ui/option_button.h"
#include "ui_test_fixture.h"

namespace engine {
namespace {

using test_ui::Probe;
using test_ui::UiTest;

// Item rects are relative to the menu, so its global position is added to get a point to click.
// The menu must be open and placed before this is called.
Vector2 item_center(PopupMenu* m, int index) {
  return m->get_global_position() + m->get_item_rect(index).center();
}

TEST_F(UiTest, OptionButtonSelectsFromItsPopup) {
  auto* opt = ui->add_child<OptionButton>("Quality");
  opt->set_rect({100, 100, 160, 30});
  opt->add_item("Baixa", 10);
  opt->add_item("Média", 20);
  opt->add_separator();
  opt->add_item("Alta", 30);
  EXPECT_EQ(opt->get_selected(), 0);  // the first item is taken
  std::vector<int> picked;
  opt->item_selected.connect([&](int i) { picked.push_back(i); });
  // The separator takes index 2, so "Alta" is index 3 although it is the third real item.
  opt->select(3);  // from code: silent
  EXPECT_EQ(opt->get_selected_id(), 30);
  EXPECT_EQ(opt->get_text(), "Alta");
  opt->select(2);  // a separator cannot be selected
  EXPECT_EQ(opt->get_selected(), 3);

  click(150, 115);
  PopupMenu* menu = opt->get_popup();
  ASSERT_TRUE(menu->is_open());
  // The button's top is at 100 and it is 30 high, so the menu starts at 130.
  EXPECT_EQ(menu->get_global_position(), Vector2(100, 130));  // under the button
  Vector2 p = item_center(menu, 1);
  click(p.x, p.y);
  EXPECT_FALSE(menu->is_open());
  // The signal carries the index, 1, not the item's id, 20.
  EXPECT_EQ(picked, std::vector<int>{1});
  EXPECT_EQ(opt->get_selected_id(), 20);

  // Picking the selected item again, or a separator, reports nothing.
  click(150, 115);
  p = item_center(menu, 1);
  click(p.x, p.y);
  EXPECT_EQ(picked.size(), 1u);
}

TEST_F(UiTest, PopupClosesOnOutsidePressAndEatsIt) {
  auto* under = ui->add_child<Probe>("Under");
  under->set_rect({600, 400, 100, 100});
  auto* menu = ui->add_child<PopupMenu>("Menu");
  menu->add_item("Inspecionar", 1);
  menu->add_item("Sussurrar", 2);
  int hides = 0;
  menu->popup_hide.connect([&] { ++hides; });
  menu->popup_at({50, 50});
  EXPECT_TRUE(menu->is_open());
  EXPECT_EQ(gui().top_exclusive(), menu);
  click(650, 450);
  EXPECT_FALSE(menu->is_open());
  EXPECT_FALSE(menu->is_visible());
  EXPECT_EQ(hides, 1);
  EXPECT_EQ(under->presses(), 0);  // the closing press did not go through
  click(650, 450);
  EXPECT_EQ(under->presses(), 1);
}

TEST_F(UiTest, PopupMenuIdsChecksAndDisabledItems) {
  auto* menu = ui->add_child<PopupMenu>("Menu");
  menu->add_item("A", 7);
  menu->add_check_item("B", 8);
  menu->add_item("C", 9);
  menu->set_item_disabled(2, true);
  std::vector<int> ids;
  menu->id_pressed.connect([&](int id) { ids.push_back(id); });
  menu->popup_at({0, 0});
  // A disabled item neither reports its id nor closes the menu.
  menu->activate_item(2);  // disabled
  EXPECT_TRUE(menu->is_open());
  menu->activate_item(1);
  EXPECT_TRUE(menu->is_item_checked(1));
  menu->popup_at({0, 0});
  // In a menu just opened, the first Down lands on index 0, so Return reports id 7 after the 8
  // logged earlier.
  send(InputEvent::key(SDLK_DOWN, true));
  send(InputEvent::key(SDLK_RETURN, true));
  EXPECT_EQ(ids, (std::vector<int>{8, 7}));
  menu->popup_at({0, 0});
  send(InputEvent::back());
  EXPECT_FALSE(menu->is_open());
  EXPECT_EQ(menu->get_item_index(9), 2);
  // An id that no item has gives -1, not an error.
  EXPECT_EQ(menu->get_item_index(99), -1);
}

TEST_F(UiTest, ConfirmationDialogCaptionsAndSignals) {
  auto* dlg = ui->add_child<ConfirmationDialog>("Leave");
  dlg->set_title("Sair do jogo?");
  dlg->set_text("Você voltará para a tela inicial.");
  dlg->set_ok_button_text("Ir");
  dlg->set_cancel_button_text("Ficar");
  std::vector<std::string> log;
  dlg->confirmed.connect([&] { log.push_back("ok"); });
  dlg->canceled.connect([&] { log.push_back("cancel"); });
  dlg->popup_centered();
  const Rect2 r = dlg->get_global_rect();
  // 640, 360 is the middle of a 1280 by 720 area; the margin of 1 allows for rounding.
  EXPECT_NEAR(r.center().x, 640, 1);
  EXPECT_NEAR(r.center().y, 360, 1);
  EXPECT_GE(r.size.x, 240);
  // An outside press is eaten and leaves it open (it is modal).
  click(5, 5);
  EXPECT_TRUE(dlg->is_open());
  Button* ok = dlg->get_ok_button();
  Button* cancel = dlg->get_cancel_button();
  EXPECT_EQ(ok->get_text(), "Ir");
  EXPECT_EQ(cancel->get_text(), "Ficar");
  EXPECT_LT(cancel->get_global_rect().position.x, ok->get_global_rect().position.x);
  Vector2 c = cancel->get_global_rect().center();
  click(c.x, c.y);
  EXPECT_FALSE(dlg->is_open());
  dlg->popup_centered();
  // The same button is used again, but its place is read anew after the dialog has been reopened.
  c = ok->get_global_rect().center();
  click(c.x, c.y);
  dlg->popup_centered();
  // A back request counts as a cancel, which adds the third log entry.
  send(InputEvent::back());
  EXPECT_EQ(log, (std::vector<std::string>{"cancel", "ok", "cancel"}));
}

}  // namespace
}  // namespace engine
