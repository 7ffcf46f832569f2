// The social action sheet in the real window, driven by a finger: one pick
// for two quick taps, none for a disabled entry or a dismissal, an empty
// list, and a long heading kept on one line.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "client/ui/mobile/kit/m_button.h"
#include "client/ui/mobile/kit/m_modal.h"
#include "client/ui/mobile/screens/social/social_action_sheet.h"
#include "engine/io/dict.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_container.h"
#include "social_screens_fixture.h"

namespace client::test {
namespace {

using engine::Dict;

// Opens a social action sheet on a page and checks what a finger gets out of it: the pick it
// reports, how often it closes and how its entries are laid out. show() builds a sheet, ties its
// two signals to the fixture's records and lets the opening run out; the tests then tap and read
// the records. These belong to the fixture and not to a sheet, so a test that shows several sheets
// has to reset what it compares, and `sheet` points at the latest one alone.
class ActionSheetScreens : public SocialScreens {
 protected:
  SocialActionSheet* show(const std::string& heading, const Dict& items) {
    auto s = SocialActionSheet::make(heading, items);
    s->picked.connect([this](int i) {
      picks.push_back(i);
      // Sampled inside the handler, because once a few more frames have run the sheet would be
      // gone either way and the order of closing and reporting could no longer be told.
      still_open.push_back(MModal::any_open());
    });
    s->closed.connect([this] { ++closes; });
    // The page takes ownership here, so the signals are connected first and only a plain pointer
    // is kept.
    sheet = page->add_child(std::move(s));
    screen->frames(20);  // built, laid out, the open animation run out
    return sheet;
  }
  // One entry of each kind, which the tests address by index: 0 plain, 1 disabled, 2 dangerous.
  static Dict friend_items() {
    return Dict::parse(R"([{"text":"Sussurrar","id":"w"},{"text":"Chamar p/ grupo","disabled":true},
                           {"text":"Remover amigo…","danger":true}])");
  }

  SocialActionSheet* sheet = nullptr;
  std::vector<int> picks;
  std::vector<bool> still_open;
  int closes = 0;
};

TEST_F(ActionSheetScreens, FriendMenuOnAPhone) {
  if (!open(PHONE, 1)) GTEST_SKIP() << why;
  show("Ana Beatriz", friend_items());
  ASSERT_EQ(sheet->buttons().size(), 3u);
  EXPECT_EQ(sheet->heading_label()->get_text(), "ANA BEATRIZ");
  EXPECT_EQ(sheet->panel()->get_size().x, 220);
  for (MButton* b : sheet->buttons()) EXPECT_GE(b->get_size().y, 44);
  EXPECT_EQ(sheet->buttons()[2]->variant(), MButton::Variant::DANGER);
  EXPECT_EQ(sheet->close_button()->get_text(), "Fechar");
  // The entries stand in order, top to bottom, then "Fechar".
  EXPECT_LT(screen->rect_of(*sheet->buttons()[0]).position.y, screen->rect_of(*sheet->buttons()[2]).position.y);
  EXPECT_LT(screen->rect_of(*sheet->buttons()[2]).position.y, screen->rect_of(*sheet->close_button()).position.y);
  const engine::Image img = screen->shot();
  EXPECT_TRUE(engine::test::shows_text(img, screen->rect_of(*sheet->heading_label())));
  EXPECT_TRUE(engine::test::shows_text(img, screen->rect_of(*sheet->buttons()[0])));
  compare("mobile_action_sheet_phone_844x390");
}

TEST_F(ActionSheetScreens, TwoQuickTapsPickOnceAfterClosing) {
  if (!open(PHONE, 1)) GTEST_SKIP() << why;
  show("Ana", friend_items());
  // Both points are taken before the first tap, since that tap may close the sheet the buttons
  // belong to.
  const engine::Vector2i first = centre_px(*sheet->buttons()[0]);
  const engine::Vector2i third = centre_px(*sheet->buttons()[2]);
  engine::test::tap_at(*screen, first);
  engine::test::tap_at(*screen, third);
  screen->frames(3);
  EXPECT_EQ(picks, std::vector<int>{0});
  EXPECT_EQ(still_open, std::vector<bool>{false}) << "the sheet leaves the stack before it reports";
  EXPECT_EQ(closes, 1);
}

TEST_F(ActionSheetScreens, DisabledEntryAndDismissalsPickNothing) {
  if (!open(PHONE, 1)) GTEST_SKIP() << why;
  struct Case {
    const char* what;
    int tap;  // entry index, -1 "Fechar", -2 the scrim
  } cases[] = {{"disabled entry", 1}, {"Fechar", -1}, {"scrim", -2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    picks.clear();
    closes = 0;
    show("Ana", friend_items());
    if (c.tap >= 0)
      tap(*sheet->buttons()[size_t(c.tap)], 3);
    else if (c.tap == -1)
      tap(*sheet->close_button(), 3);
    else {
      engine::test::tap_at(*screen, {10, 10});
      screen->frames(3);
    }
    EXPECT_TRUE(picks.empty());
    if (c.tap == 1) {
      EXPECT_EQ(closes, 0);
      // This pick also closes the sheet that the disabled entry left open, so the next case does
      // not start with two.
      tap(*sheet->buttons()[0], 3);  // the others still pick
      EXPECT_EQ(picks, std::vector<int>{0});
    } else {
      EXPECT_EQ(closes, 1);
    }
    screen->frames(2);
  }
}

TEST_F(ActionSheetScreens, EmptyListAndALongHeading) {
  if (!open(PHONE, 1)) GTEST_SKIP() << why;
  show("Ninguém", Dict::array());
  EXPECT_TRUE(sheet->buttons().empty());
  ASSERT_NE(sheet->close_button(), nullptr);
  // The É shows that the capitals reach past ASCII.
  EXPECT_EQ(sheet->heading_label()->get_text(), "NINGUÉM");
  sheet->close();
  screen->frames(2);

  show("Maximiliano Bartolomeu de Albuquerque Figueiredo", friend_items());
  const engine::Label& h = *sheet->heading_label();
  EXPECT_EQ(h.get_line_count(), 1);
  // One line alone could still mean a label that grew, so its width is bounded too.
  EXPECT_LE(h.get_size().x, 220);
  EXPECT_EQ(sheet->panel()->get_size().x, 220) << "the heading does not widen the sheet";
}

}  // namespace
}  // namespace client::test
