// The bar on the fake clock and the list row's tap rule and looks.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <utility>

#include "client/tokens/ui_tokens.h"
#include "client/ui/mobile/kit/m_bar.h"
#include "client/ui/mobile/kit/m_button.h"
#include "client/ui/mobile/kit/m_row.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/style_box.h"
#include "kit_fixture.h"

namespace client::test {
namespace {

using engine::Color;
using engine::Vector2;
using T = UITokens;
using Size = MBar::Size;
using Role = MBar::Role;

// Checks the health bar and the list row by driving real controls under a test root and reading
// back what they show. Bar tests set values, step the clock in whole frames and compare the value,
// number, colours and bands; the expected numbers rest on the helper's fixed 200-wide bar. Row
// tests send presses at points inside a row placed at a known spot and count the two signals in
// fixture members. Those counts add up over a whole test, so a test that makes several rows has to
// reset them itself.
class BarTest : public KitTest {
 protected:
  // The bar lies at (10, 10), 200 wide and as high as the model says for its size. The band widths
  // and the tap-through test depend on this rectangle, so changing it means recomputing their
  // numbers. The root owns the bar; the returned pointer is borrowed.
  MBar* bar(Size s = Size::LG, Role r = Role::HP) {
    auto* b = root->add_child<MBar>(s, r);
    b->set_position({10, 10});
    b->set_size({200, float(BarModel::height(s))});
    return b;
  }
  // Reads the colour from the theme box now in force, so it sees what the bar would draw. The cast
  // has no run-time check: it holds only while the bar's boxes are flat ones.
  static Color track(const MBar& b) {
    return std::static_pointer_cast<engine::StyleBoxFlat>(b.get_theme_stylebox("background"))->bg_color;
  }
  static Color fill(const MBar& b) {
    return std::static_pointer_cast<engine::StyleBoxFlat>(b.get_theme_stylebox("fill"))->bg_color;
  }
};

// Bad input has to end as a printable pair and a ratio from 0 to 1. A maximum that is zero, NaN or
// infinite becomes 1, so 50 of 0 is clamped to 1 of 1; a current value that is negative, NaN or
// infinite becomes 0. The number is rounded while the fill is not: 99.6 of 100 reads "100 / 100"
// at a ratio of 0.996.
TEST_F(BarTest, ValuesAreClampedAndTheNumberReadsTheTarget) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    double current, max;
    double ratio;
    const char* number;
    bool bands;
  };
  for (const Case& c : {Case{50, 0, 1, "1 / 1", true}, Case{-5, 100, 0, "0 / 100", false},
                        Case{920, 1000, 0.92, "920 / 1000", true}, Case{nan, 100, 0, "0 / 100", false},
                        Case{50, nan, 1, "1 / 1", true}, Case{inf, 100, 0, "0 / 100", false},
                        Case{10, -inf, 1, "1 / 1", true}, Case{99.6, 100, 0.996, "100 / 100", true}}) {
    SCOPED_TRACE(std::to_string(c.current) + " of " + std::to_string(c.max));
    MBar* b = bar();
    // Passing false skips the slide, so the ratio can be read at once without running a frame.
    b->set_values(c.current, c.max, false);
    // The slack of 0.006 accepts a ratio rounded to the nearest hundredth, which is off by at most
    // 0.005.
    EXPECT_NEAR(b->displayed_ratio(), c.ratio, 0.006);
    EXPECT_EQ(b->number().get_text(), c.number);
    EXPECT_TRUE(b->number().is_visible());
    // An empty fill has no bands: the rows that expect false are exactly those with a ratio of 0.
    EXPECT_EQ(b->bands().has_value(), c.bands);
    b->queue_free();
  }
}

// Pins both edges of the middle band: 0.75 and 0.40 still belong to it, while 0.76 is high and
// 0.399 is low. The colour-blind set uses the same edges with its own three colours.
TEST_F(BarTest, HealthColoursByRatioAndTheColourBlindSet) {
  struct Case {
    double ratio;
    bool colorblind;
    Color fill;
  };
  for (const Case& c : {Case{1.0, false, T::HP_HIGH}, Case{0.76, false, T::HP_HIGH}, Case{0.75, false, T::HP_MID},
                        Case{0.40, false, T::HP_MID}, Case{0.399, false, T::HP_500}, Case{0.0, false, T::HP_500},
                        Case{0.76, true, T::CB_HP_HIGH}, Case{0.75, true, T::CB_HP_MID},
                        Case{0.40, true, T::CB_HP_MID}, Case{0.399, true, T::CB_HP_LOW}}) {
    SCOPED_TRACE(std::to_string(c.ratio) + (c.colorblind ? " colour-blind" : ""));
    MBar* b = bar();
    b->set_colorblind(c.colorblind);
    // Scaled to a maximum of 1000 so the bar has to work out the ratio itself: 0.399 goes in as
    // 399 of 1000.
    b->set_values(c.ratio * 1000, 1000, false);
    EXPECT_EQ(fill(*b), c.fill);
    // The model is asked directly as well, so the bar and the model cannot drift apart on a
    // threshold.
    EXPECT_EQ(BarModel::fill_color(Role::HP, c.ratio, c.colorblind), c.fill);
    b->queue_free();
  }
  struct RoleCase {
    Role role;
    Color track, fill;
  };
  for (const RoleCase& c : {RoleCase{Role::MP, T::MP_900, T::MP_500}, RoleCase{Role::EXP, T::EXP_900, T::EXP_500},
                            RoleCase{Role::SP, T::SP_900, T::SP_500}, RoleCase{Role::HP, T::HP_900, T::HP_500}}) {
    SCOPED_TRACE(int(c.role));
    MBar* b = bar(Size::MD, c.role);
    // One per cent puts health in its lowest band, which is why the HP row can expect HP_500. A
    // fuller health bar would show another fill and fail here.
    b->set_values(1, 100, false);
    EXPECT_EQ(track(*b), c.track);
    EXPECT_EQ(fill(*b), c.fill);
    b->queue_free();
  }
}

// The fall from 100 to 30 takes 0.25 s, or 15 frames, so each frame takes off 70 / 15, about 4.67.
// The number shows the target before any frame has run; the fill follows behind.
TEST_F(BarTest, AFallSlidesAtAConstantRateWhileTheNumberJumps) {
  MBar* b = bar();
  b->set_values(100, 100, false);
  frames(1);
  b->set_values(30, 100);
  EXPECT_EQ(b->number().get_text(), "30 / 100");
  EXPECT_TRUE(b->sliding());
  // The first colour is taken before any frame, so a fill that jumped straight to the colour for
  // 30 per cent would show up as a wrong first entry.
  std::vector<Color> colours{fill(*b)};
  std::vector<double> shown;
  for (int i = 0; i < 15; ++i) {  // 0.25 s at 60 frames a second
    frames(1);
    shown.push_back(b->get_value());
    // Recording changes alone gives the order of colours passed through; a flicker back to an
    // earlier colour would add an entry and break the comparison below.
    if (fill(*b) != colours.back()) colours.push_back(fill(*b));
  }
  // One frame in, the bar stands at about 95.33; after seven frames it stands at about 67.33. Two
  // points on the same line are what show the rate to be constant rather than eased.
  EXPECT_NEAR(shown[0], 100 - 70.0 / 15, 0.02);
  EXPECT_NEAR(shown[6], 100 - 70.0 * 7 / 15, 0.02);
  EXPECT_NEAR(b->get_value(), 30, 1e-9);
  EXPECT_FALSE(b->sliding());
  // The colour follows the sliding fill, not the target: frame 6 reaches 72 and turns to the
  // middle colour, frame 13 reaches 39.33 and turns to the low one.
  EXPECT_EQ(colours, (std::vector<Color>{T::HP_HIGH, T::HP_MID, T::HP_500}));
  // A new value during a slide starts from where the fill is.
  b->set_values(90, 100);
  frames(3);
  const double mid = b->get_value();
  b->set_values(30, 100);
  frames(1);
  // Strictly between 30 and the earlier reading: a slide begun at the old target of 90 would still
  // be above it, and a jump would already be at 30.
  EXPECT_LT(b->get_value(), mid);
  EXPECT_GT(b->get_value(), 30);
}

// Each case has one reason not to slide. No frame runs between setting and reading, so the value
// has to be final when set_values returns.
TEST_F(BarTest, ReducedMotionAndNoAnimationJump) {
  struct Case {
    const char* what;
    bool reduced, animate, in_tree;
  };
  for (const Case& c : {Case{"reduced motion", true, true, true}, Case{"animate false", false, false, true},
                        Case{"outside the tree", false, true, false}}) {
    SCOPED_TRACE(c.what);
    // Called for the false cases too, because the setting from the first case would otherwise stay
    // on and hide whether the other two reasons work alone.
    reduce_motion(c.reduced);
    std::unique_ptr<MBar> loose;
    MBar* b = nullptr;
    if (c.in_tree) {
      b = bar();
    } else {
      // This bar never gets a parent, so the unique_ptr owns it and frees it at the end of the
      // case. Bars made by the helper belong to the root and are queued for freeing instead.
      loose = std::make_unique<MBar>();
      b = loose.get();
    }
    b->set_values(100, 100, false);
    b->set_values(20, 100, c.animate);
    EXPECT_FALSE(b->sliding());
    EXPECT_NEAR(b->get_value(), 20, 1e-9);
    if (c.in_tree) b->queue_free();
  }
}

// The ring's thickness sets the bands' thickness and inset. For LG the light band is floor((200 -
// 4) * 0.5) = 98 wide at (2, 2) and the shade starts at 16 - 4 = 12, ending at 14 where the lower
// ring begins. SM has no ring and so no bands, even with a half-full bar.
TEST_F(BarTest, SizesShowNumbersAndBandsAsTheirRingAllows) {
  struct Case {
    Size size;
    int height;
    bool number;
    float ring;
  };
  for (const Case& c : {Case{Size::LG, 16, true, 2}, Case{Size::MD, 10, false, 1}, Case{Size::SM, 3, false, 0}}) {
    SCOPED_TRACE(int(c.size));
    MBar* b = bar(c.size);
    b->set_values(50, 100, false);
    EXPECT_EQ(b->get_custom_minimum_size().y, c.height);
    EXPECT_EQ(b->number().is_visible(), c.number);
    EXPECT_EQ(b->ring_width(), c.ring);
    EXPECT_EQ(b->bands().has_value(), c.ring > 0);
    if (auto bands = b->bands()) {
      // floor((200 - 2 ring) * 0.5) wide, ring thick, inside the ring.
      EXPECT_EQ(bands->light, engine::Rect2(c.ring, c.ring, std::floor((200 - 2 * c.ring) * 0.5f), c.ring));
      EXPECT_EQ(bands->shade.position.y, c.height - 2 * c.ring);
    }
    b->queue_free();
  }
  MBar* off = bar();
  // Tried on LG, the one size in the table that shows its number, so the hiding can come only from
  // this call.
  off->set_show_number(false);
  EXPECT_FALSE(off->number().is_visible());
}

TEST_F(BarTest, TheFillIsRemadeOnlyWhenItsColourChanges) {
  MBar* b = bar();
  b->set_values(90, 100, false);
  // Holding this pointer keeps the first box alive, so a box made later cannot reuse its address
  // and pass for the same one.
  const engine::StyleBoxPtr first = b->get_theme_stylebox("fill");
  b->set_values(80, 100, false);  // still above 0.75: the same colour
  EXPECT_EQ(b->get_theme_stylebox("fill"), first);
  b->set_values(70, 100, false);
  EXPECT_NE(b->get_theme_stylebox("fill"), first);
  EXPECT_EQ(fill(*b), T::HP_MID);
}

TEST_F(BarTest, ARoleChangeOnScreenRecoloursTrackAndFill) {
  MBar* b = bar();
  b->set_values(80, 100, false);
  EXPECT_EQ(track(*b), T::HP_900);
  EXPECT_EQ(fill(*b), T::HP_HIGH);
  // No new values are set after this, so the setter itself has to redo both boxes. MP at 80 per
  // cent takes its own fill colour instead of a health band.
  b->set_role(Role::MP);
  EXPECT_EQ(track(*b), T::MP_900);
  EXPECT_EQ(fill(*b), T::MP_500);
  // A new size rebuilds the track box, and it has to do so with the role set just before, not with
  // the one the bar was made with.
  b->set_bar_size(Size::SM);
  auto t = std::static_pointer_cast<engine::StyleBoxFlat>(b->get_theme_stylebox("background"));
  EXPECT_EQ(t->border_color, T::MP_900);  // no ring: the ring takes the track's colour
}

TEST_F(BarTest, ATapOnTheBarReachesWhatLiesBeneath) {
  auto* under = root->add_child<engine::Button>("Under");
  under->set_position({10, 10});
  under->set_size({200, 16});
  // Added after the button and covering the same rectangle, so the bar is on top where the tap
  // lands.
  MBar* b = bar();
  b->set_values(50, 100, false);
  frames(1);
  int presses = 0;
  under->pressed.connect([&] { ++presses; });
  tap(centre(*b));
  EXPECT_EQ(presses, 1);
}

class RowTest : public KitTest {
 protected:
  // The row spans y 100 to 152, so the 126 used for taps in these tests is its middle line. Two
  // frames settle the layout before the signals are connected.
  MRow* row() {
    auto* r = root->add_child<MRow>();
    r->set_position({0, 100});
    r->set_size({400, 52});
    r->set_title("Taverna do Javali");
    r->set_subtitle("Online");
    frames(2);
    r->pressed.connect([this] { ++taps; });
    r->more_pressed.connect([this] { ++mores; });
    return r;
  }
  int taps = 0, mores = 0;
};

// The subtitle needs both a two-line kind and some text: "Online" stays hidden in ROW_1, and an
// empty text hides the label even in ROW_2.
TEST_F(RowTest, OnlyATwoLineRowShowsItsSubtitle) {
  MRow* r = row();
  r->set_kind(MRow::Kind::ROW_1);
  EXPECT_FALSE(r->subtitle_label().is_visible());
  EXPECT_EQ(r->get_custom_minimum_size().y, T::ROW_1);
  r->set_kind(MRow::Kind::ROW_2);
  EXPECT_TRUE(r->subtitle_label().is_visible());
  EXPECT_EQ(r->get_custom_minimum_size().y, T::ROW_2);
  r->set_subtitle("");
  EXPECT_FALSE(r->subtitle_label().is_visible());
}

// Drift is measured from the press point, with 8 still allowed. Once 9 is reached the tap is lost
// for good, even if the finger returns, and the release point counts though no move came before
// it. The points all lie within the row, so it is the distance that decides, not leaving the row.
TEST_F(RowTest, APressThatDriftsPastEightIsNoTap) {
  struct Case {
    const char* what;
    std::vector<Vector2> path;  // after the press at the start point
    Vector2 release;
    int taps;
  };
  const Vector2 at(200, 126);
  for (const Case& c : {Case{"still", {}, at, 1}, Case{"drift 8 and release there", {at + Vector2(8, 0)}, at + Vector2(8, 0), 1},
                        Case{"drift 9 and back", {at + Vector2(0, 9), at}, at, 0},
                        Case{"release 9 away", {}, at + Vector2(9, 0), 0}}) {
    SCOPED_TRACE(c.what);
    MRow* r = row();
    press(at);
    for (Vector2 p : c.path) move(p);
    release(c.release);
    EXPECT_EQ(taps, c.taps);
    // The counter belongs to the fixture, so it has to be cleared before the next case counts from
    // zero.
    taps = 0;
    r->queue_free();
    // Each case puts its row in the same place; this frame lets the queued free run before the
    // next press.
    frames(1);
  }
}

// Locking changes the look and leaves the signal alone, so whoever listens to the row still hears
// the tap and has to deal with the locked state.
TEST_F(RowTest, ALockedRowIsDimmedAndStillTaps) {
  MRow* r = row();
  r->set_locked(true);
  EXPECT_FLOAT_EQ(r->get_modulate().a, 0.45f);
  tap({200, 126});
  EXPECT_EQ(taps, 1);
  r->set_locked(false);
  EXPECT_FLOAT_EQ(r->get_modulate().a, 1.0f);
}

TEST_F(RowTest, AnOwnersOpacityOutlivesEverySetterButTheLock) {
  MRow* r = row();
  const std::pair<const char*, std::function<void()>> setters[] = {
      {"title", [r] { r->set_title("Outro"); }},
      {"subtitle", [r] { r->set_subtitle("Linha"); }},
      {"subtitle state", [r] { r->set_subtitle_state(MRow::SubState::DANGER); }},
      {"kind", [r] { r->set_kind(MRow::Kind::ROW_2); }},
      {"icon shown", [r] { r->set_show_icon(true); }},
      {"more shown", [r] { r->set_show_more(true); }},
      {"selected", [r] { r->set_selected(true); }},
      {"title colour", [r] { r->set_title_color(engine::Color(1, 0, 0)); }},
      {"still unlocked", [r] { r->set_locked(false); }},
  };
  for (const auto& [what, set] : setters) {
    SCOPED_TRACE(what);
    // Set again before each setter, so one that resets the opacity fails under its own name and
    // does not spoil the next. The other changes pile up on the same row.
    r->set_modulate(engine::Color(1, 1, 1, 0.6f));
    set();
    EXPECT_FLOAT_EQ(r->get_modulate().a, 0.6f);
  }
  // The lock replaces the owner's 0.6 instead of multiplying it: the result is 0.45, not 0.27.
  r->set_locked(true);
  r->set_title("Trancada");
  EXPECT_FLOAT_EQ(r->get_modulate().a, 0.45f) << "a locked row stays dimmed through a setter";
}

TEST_F(RowTest, TheMoreButtonEmitsOnlyItsOwnSignal) {
  MRow* r = row();
  r->set_show_more(true);
  frames(2);
  MButton& more = r->more_button();
  EXPECT_EQ(more.get_tooltip_text(), "Mais ações");
  EXPECT_EQ(more.get_size(), Vector2(32, 32));
  // The button lies inside the row's own rectangle, so the same touch could count for both; the
  // row has to stay silent.
  tap(centre(more));
  EXPECT_EQ(mores, 1);
  EXPECT_EQ(taps, 0);
}

TEST_F(RowTest, ATapGivesFocusAndTheAcceptKeyTaps) {
  MRow* r = row();
  EXPECT_FALSE(r->has_focus());
  tap({50, 126});
  EXPECT_TRUE(r->has_focus());
  EXPECT_EQ(taps, 1);
  // Calls the accept handler directly with no key event; it has to return true and emit the same
  // signal as a tap.
  EXPECT_TRUE(r->_gui_activate());
  EXPECT_EQ(taps, 2);
}

TEST_F(RowTest, LongTextsKeepTheHeightAndEndInAnEllipsis) {
  MRow* r = row();
  // Far wider than the 400 the row has. The row has to keep its 52 height, trim the title and
  // leave the full text in the tooltip.
  r->set_title(std::string(200, 'W'));
  r->set_subtitle(std::string(200, 'w'));
  frames(2);
  EXPECT_EQ(r->get_size().y, 52);
  EXPECT_EQ(r->title_label().get_text_overrun_behavior(), engine::TextOverrun::Ellipsis);
  EXPECT_LT(r->title_label().get_size().x, 400);
  EXPECT_EQ(r->title_label().get_tooltip_text(), std::string(200, 'W'));
}

TEST_F(RowTest, TransparentTitleColourAndNoSubStateBringBackTheTheme) {
  MRow* r = row();
  // Both colours are read before anything is changed, so the resets below are compared with what
  // the theme really gave.
  const Color title = r->title_label().get_theme_color("font_color");
  const Color sub = r->subtitle_label().get_theme_color("font_color");
  EXPECT_EQ(sub, T::TEXT_200);
  r->set_title_color(T::RAR_EPIC);
  EXPECT_EQ(r->title_label().get_theme_color("font_color"), T::RAR_EPIC);
  // Red with an alpha of 0: the zero alpha alone means "no own colour", and the red must not show.
  r->set_title_color(Color(1, 0, 0, 0));
  EXPECT_EQ(r->title_label().get_theme_color("font_color"), title);
  struct Case {
    MRow::SubState state;
    Color colour;
  };
  // NONE comes last, after WARNING has set a colour, so it really has something to undo.
  for (const Case& c : {Case{MRow::SubState::SUCCESS, T::SUCCESS}, Case{MRow::SubState::DANGER, T::DANGER},
                        Case{MRow::SubState::WARNING, T::WARNING}, Case{MRow::SubState::NONE, sub}}) {
    r->set_subtitle_state(c.state);
    EXPECT_EQ(r->subtitle_label().get_theme_color("font_color"), c.colour) << int(c.state);
  }
  r->set_selected(true);
  EXPECT_EQ(r->get_theme_type_variation(), "MRowSelected");
}

TEST_F(RowTest, TheRightSlotHoldsOneControlWithItsOwnInput) {
  MRow* r = row();
  auto first = std::make_unique<engine::Button>("A");
  first->set_custom_minimum_size({40, 30});
  r->set_right(std::move(first));
  auto second = std::make_unique<engine::Button>("B");
  second->set_custom_minimum_size({40, 30});
  // Taken before the move, since the unique_ptr is empty afterwards. The pointer stays good only
  // while the slot keeps the control.
  engine::Button* b = second.get();
  r->set_right(std::move(second));
  frames(2);
  // The second control has to replace the first, not sit beside it. The assertion stops the test
  // here, as the tap below relies on the slot's layout.
  ASSERT_EQ(r->right_slot().get_child_count(), 1);
  int presses = 0;
  b->pressed.connect([&] { ++presses; });
  tap(centre(*b));
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(taps, 0);
}

}  // namespace
}  // namespace client::test
