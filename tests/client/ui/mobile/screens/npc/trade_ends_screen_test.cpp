// The trade's end states and its sides in the real window over a recording
// link: the partner cancelling closes the screen after 2.5 s, and the
// widest two sides stay inside the panel on a phone and a tablet.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/ui/mobile/kit/m_button.h"
#include "client/ui/mobile/kit/m_confirm.h"
#include "client/ui/mobile/kit/m_quantity.h"
#include "client/ui/mobile/kit/m_slot.h"
#include "client/ui/mobile/kit/m_state.h"
#include "client/ui/mobile/screens/npc/troca/trade_screen.h"
#include "engine/core/dict_value.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "engine/ui/panel_container.h"
#include "trade_screen_suite.h"

namespace client::test {
namespace {

// The partner cancelling: the error look with the reason and no retry,
// then the screen closes by itself.
class TradeCancelled : public TradeScreens {
 protected:
  void cancelled_by_partner(engine::Vector2i size, int bp_k) {
    if (!open(size, bp_k)) GTEST_SKIP() << why;
    show();
    state(1, false, false);
    link->finished.emit(false, "Beatriz cancelou a troca.");
    screen->frames(5);
    ASSERT_NE(trade->state(), nullptr);
    EXPECT_EQ(trade->state()->kind(), MState::Kind::ERROR);
    EXPECT_EQ(trade->state()->message_label().get_text(), "Beatriz cancelou a troca. Nada foi trocado.");
    EXPECT_FALSE(trade->state()->action_button().is_visible()) << trade->state()->action_button().get_text();
    EXPECT_FALSE(trade->action_bar().is_visible());
    const engine::Image img = compare("mobile_trade_cancelled_" + std::to_string(size.x) + "x" + std::to_string(size.y));
    EXPECT_TRUE(engine::test::shows_text(img, screen->rect_of(trade->state()->message_label()), 100));
    EXPECT_TRUE(open_now());
    screen->frames(int(TradeScreenModel::CLOSE_AFTER_S * 60) + 30);
    EXPECT_FALSE(open_now());
  }
};

TEST_F(TradeCancelled, OnAPhone) { cancelled_by_partner(PHONE, 1); }
TEST_F(TradeCancelled, OnATablet) { cancelled_by_partner(TABLET, 3); }

// The widest the two sides get: a long partner name beside "Aceitou", my
// gold with both its buttons and more items than a screen of slots. Both
// columns stay side by side inside the panel, and nothing is drawn past it.
class TradeSides : public TradeScreens {
 protected:
  void stay_inside(engine::Vector2i size, int bp_k) {
    if (!open(size, bp_k)) GTEST_SKIP() << why;
    calls.partner = "Ravi Pedrafria";
    show();
    Dict theirs = Dict::array();
    for (int i = 0; i < 13; ++i) theirs.push_back(Dict{{"id", "t" + std::to_string(i)}, {"name", "Arco Longo"}});
    state(2, false, true, theirs);
    link->gold_changed.emit(50000, 12000);
    screen->frames(5);
    ASSERT_NE(trade->zero_button(), nullptr);
    ASSERT_NE(trade->their_accepted_label(), nullptr);
    ASSERT_EQ(trade->their_slots().size(), 13u);
    const engine::Rect2i panel = screen->rect_of(trade->background());
    const int right = panel.position.x + panel.size.x;
    const engine::Rect2i mine = screen->rect_of(*trade->side_column(true));
    const engine::Rect2i theirs_col = screen->rect_of(*trade->side_column(false));
    EXPECT_LE(mine.position.x + mine.size.x, theirs_col.position.x);
    EXPECT_LE(theirs_col.position.x + theirs_col.size.x, right);
    struct Part {
      const char* what;
      const engine::Control* control;
    };
    for (const Part& p : {Part{"their last slot", trade->their_slots().back()},
                          Part{"their acceptance", trade->their_accepted_label()},
                          Part{"my zero button", trade->zero_button()}, Part{"my gold button", trade->gold_button()}}) {
      SCOPED_TRACE(p.what);
      const engine::Rect2i r = screen->rect_of(*p.control);
      EXPECT_GE(r.position.x, panel.position.x);
      EXPECT_LE(r.position.x + r.size.x, right);
    }
    // A base pixel past the panel's right edge the world's ground shows
    // untouched.
    const engine::Image img = screen->shot("mobile_trade_long_sides_" + std::to_string(size.x));
    // The partner's line whole and drawn, beside the bar's buttons or
    // above the bar, inside the panel.
    const std::string line = "Ravi Pedrafria já confirmou.";
    engine::Label* apart = trade->bar_line();
    ASSERT_NE(apart, nullptr);
    const bool beside = trade->action_text().get_text() == line;
    const engine::Label& shown = beside ? trade->action_text() : *apart;
    EXPECT_TRUE(shown.is_visible_in_tree());
    EXPECT_EQ(shown.get_text(), line);
    std::string drawn;
    for (const std::string& l : shown.get_visible_lines()) drawn += (drawn.empty() ? "" : " ") + l;
    EXPECT_EQ(drawn, line) << "cut";
    const engine::Rect2i at = screen->rect_of(shown);
    EXPECT_GE(at.position.x, panel.position.x);
    EXPECT_LE(at.position.x + at.size.x, right);
    if (!beside) EXPECT_LE(at.position.y + at.size.y, screen->rect_of(trade->action_bar()).position.y);
    EXPECT_TRUE(engine::test::shows_text(img, at, 40));
    const engine::Rect2i past(right + bp_k, 0, size.x - right - bp_k, size.y);
    ASSERT_GT(past.size.x, 0);
    EXPECT_EQ(engine::test::count_colour(img, past, GROUND, 8), past.size.x * past.size.y);
  }
};

TEST_F(TradeSides, StayInsideTheTabletsPanel) { stay_inside(TABLET, 3); }
TEST_F(TradeSides, StayInsideThePhonesPanel) { stay_inside(PHONE, 1); }

}  // namespace
}  // namespace client::test
