// The widget-free rules of the screen frame, the state placeholder, the
// slot, the coin display, the quantity picker, the item card and the
// portrait.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "client/tokens/ui_tokens.h"
#include "client/ui/mobile/kit/coin_rules.h"
#include "client/ui/mobile/kit/item_card_rows.h"
#include "client/ui/mobile/kit/portrait_geometry.h"
#include "client/ui/mobile/kit/quantity_model.h"
#include "client/ui/mobile/kit/rarity_tier.h"
#include "client/ui/mobile/kit/screen_layout.h"
#include "client/ui/mobile/kit/slot_gestures.h"
#include "client/ui/mobile/kit/state_view.h"
#include "engine/core/clock.h"

namespace client {
namespace {

using engine::Rect2;
using engine::Vector2;
using T = UITokens;
using P = ScreenLayout::Presentation;

// Expected width and left edge of a side panel for a host width. A right panel ends at the right
// inset: 1280 - 40 - 520 = 720. A left one takes half the room between the insets: (1280 - 80) / 2
// = 600, starting at 40. At 800 the right panel's 440 is 55 percent of the host; the same share of
// 600 would be 330, and the minimum holds it at 340. A host of 300 is narrower than the minimum,
// so the panel fills it.
TEST(ScreenLayout, PanelsOverHostsAndInsets) {
  struct Case {
    const char* name;
    P p;
    float host_w;
    ScreenLayout::Insets m;
    float w, x;
  };
  const Case cases[] = {
      {"right 1280", P::PANEL_RIGHT, 1280, {}, 520, 760},
      {"left 1280", P::PANEL_LEFT, 1280, {}, 640, 0},
      {"right 800", P::PANEL_RIGHT, 800, {}, 440, 360},
      {"left 800", P::PANEL_LEFT, 800, {}, 400, 0},
      {"right 300", P::PANEL_RIGHT, 300, {}, 300, 0},
      {"left 300", P::PANEL_LEFT, 300, {}, 300, 0},
      {"right 1280 sides 40", P::PANEL_RIGHT, 1280, {40, 0, 40, 0}, 520, 720},
      {"left 1280 sides 40", P::PANEL_LEFT, 1280, {40, 0, 40, 0}, 600, 40},
      {"right 600 stays at its minimum", P::PANEL_RIGHT, 600, {}, 340, 260},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto panel = ScreenLayout::panel(c.p, {c.host_w, 400}, c.m);
    EXPECT_FLOAT_EQ(panel.size.x, c.w);
    EXPECT_FLOAT_EQ(panel.position.x, c.x);
  }
  // Top and bottom insets shorten the panel; the catcher covers the host.
  const auto p = ScreenLayout::panel(P::PANEL_RIGHT, {1280, 400}, {0, 10, 0, 21});
  // The height is 400 - 10 - 21 = 369.
  EXPECT_EQ(p.position, Vector2(760, 10));
  EXPECT_EQ(p.size, Vector2(520, 369));
  // The catcher is given in the panel's own space, so it starts at minus the panel's position and
  // has the host's full size.
  EXPECT_EQ(p.catcher, Rect2(-760, -10, 1280, 400));
  // The full presentation ignores the insets here and covers the host; its content is kept clear
  // by column_margins instead.
  EXPECT_EQ(ScreenLayout::panel(P::FULL, {1280, 400}, {40, 10, 40, 21}).size, Vector2(1280, 400));
}

TEST(ScreenLayout, MarginsSlideAndTheTopScreen) {
  const ScreenLayout::Insets safe{47.6f, 10, 47, 21};
  const auto panel = ScreenLayout::column_margins(P::PANEL_RIGHT, safe);
  // These margins don't follow the safe insets of 47 and 21, because the panel's rectangle has
  // already been moved in by them.
  EXPECT_EQ((std::array{panel.left, panel.top, panel.right, panel.bottom}), (std::array<float, 4>{12, 4, 12, 12}));
  const auto full = ScreenLayout::column_margins(P::FULL, safe);
  // At full size the side insets become the margins, and 47.6 drops to the whole pixel 47.
  EXPECT_EQ((std::array{full.left, full.top, full.right, full.bottom}), (std::array<float, 4>{47, 0, 47, 0}));
  // The slide is a quarter of the width, 400 / 4 = 100, towards the side the panel stands on; a
  // full screen doesn't slide.
  EXPECT_FLOAT_EQ(ScreenLayout::slide_offset(P::PANEL_LEFT, 400), -100);
  EXPECT_FLOAT_EQ(ScreenLayout::slide_offset(P::PANEL_RIGHT, 400), 100);
  EXPECT_FLOAT_EQ(ScreenLayout::slide_offset(P::FULL, 400), 0);

  using C = ScreenLayout::Child;
  // Children are listed from back to front. The first flag marks a screen, the second one that is
  // closing; the result is the index of the frontmost screen that isn't closing, or nullopt.
  struct Case {
    const char* name;
    std::vector<C> children;
    std::optional<size_t> top;
  };
  const Case cases[] = {
      {"none", {}, std::nullopt},
      {"front screen", {{true, false}, {true, false}}, 1},
      {"a closing front gives way", {{true, false}, {true, true}}, 0},
      {"other controls are passed over", {{true, false}, {false, false}}, 0},
      {"all closing", {{true, true}}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ScreenLayout::top_index(c.children), c.top);
  }
  // Closing needs the last flag true and the first three false; each false case below changes one
  // flag from the true one.
  EXPECT_TRUE(ScreenLayout::back_closes(false, false, false, true));
  EXPECT_FALSE(ScreenLayout::back_closes(true, false, false, true));
  EXPECT_FALSE(ScreenLayout::back_closes(false, true, false, true));
  EXPECT_FALSE(ScreenLayout::back_closes(false, false, true, true));
  EXPECT_FALSE(ScreenLayout::back_closes(false, false, false, false));
}

// A tap outside closes when the release lies near the press and no modal is open. From (10, 10), a
// release 8 away counts and one 20 away doesn't.
TEST(ScreenLayout, OutsideTapNeedsAStillPressAndNoModal) {
  struct Case {
    const char* name;
    Vector2 release;
    bool modal;
    bool closes;
  };
  const Case cases[] = {
      {"still", {10, 10}, false, true},
      {"8 away still counts", {18, 10}, false, true},
      {"dragged 20", {30, 10}, false, false},
      {"modal open", {10, 10}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScreenLayout::OutsideTap tap;
    tap.press({10, 10});
    EXPECT_EQ(tap.release(c.release, c.modal), c.closes);
    // The press is used up by the release whether or not it closes, so it can't pair with a later
    // one.
    EXPECT_FALSE(tap.pending());
  }
  // A release with no press before it, such as one whose press went elsewhere, closes nothing.
  ScreenLayout::OutsideTap none;
  EXPECT_FALSE(none.release({0, 0}, false));
}

// Fills the input in the order title, message, loading name, action. `retries` keeps its default,
// and the cases about an error that nothing retries turn it off themselves.
StateView::Input input(StateView::Kind kind, bool visible = false, std::string title = {},
                       std::string message = {}, std::string what = {}, std::string action = {}) {
  StateView::Input in;
  in.kind = kind;
  in.loading_visible = visible;
  in.title = std::move(title);
  in.message = std::move(message);
  in.loading_what = std::move(what);
  in.action_text = std::move(action);
  return in;
}

// Covers which parts each kind shows and with what text. Loading drops the title, message and
// action it was given and builds its own title; a retrying error replaces the action's text with
// its own; a hint uses the message part for its title, or for its message when the title is empty.
TEST(StateView, WhatEachKindShows) {
  using K = StateView::Kind;
  struct Case {
    const char* name;
    StateView::Input in;
    bool skeleton, icon, title, message, button;
    std::string title_text, message_text, button_text;
  };
  const Case cases[] = {
      {"loading, blank during the delay", input(K::LOADING, false, "t", "m", "banco", "a"), false, false, false, false,
       false, "Carregando banco…", "", ""},
      {"loading, shown", input(K::LOADING, true, "t", "m", "banco", "a"), true, false, true, false, false,
       "Carregando banco…", "", ""},
      {"loading, nothing named", input(K::LOADING, true), true, false, true, false, false, "Carregando…", "", ""},
      {"error retries whatever the action", input(K::ERROR, false, "Falhou", "", "", "Criar"), false, true, true, false,
       true, "Falhou", "", "Tentar de novo"},
      {"an error nothing retries shows its action", [] {
         // The helper has no argument for `retries`, so a lambda builds the input and changes it
         // in place.
         StateView::Input in = input(K::ERROR, false, "Troca cancelada", "Nada", "", "Fechar");
         in.retries = false;
         return in;
       }(), false, true, true, true, true, "Troca cancelada", "Nada", "Fechar"},
      {"an error nothing retries, without an action", [] {
         StateView::Input in = input(K::ERROR, false, "Troca cancelada", "Nada");
         in.retries = false;
         return in;
       }(), false, true, true, true, false, "Troca cancelada", "Nada", ""},
      {"empty without action text", input(K::EMPTY, false, "Nada", ""), false, true, true, false, false, "Nada", "",
       ""},
      {"empty with action and message", input(K::EMPTY, false, "Nada", "Crie um", "", "Criar"), false, true, true, true,
       true, "Nada", "Crie um", "Criar"},
      {"hint shows the title alone", input(K::HINT, false, "Dica", "Outra", "", "x"), false, false, false, true, false,
       "", "Dica", ""},
      {"hint falls back to the message", input(K::HINT, false, "", "Outra"), false, false, false, true, false, "",
       "Outra", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto v = StateView::view(c.in);
    EXPECT_EQ(v.skeleton, c.skeleton);
    // The spinner has no column of its own, since it appears together with the skeleton.
    EXPECT_EQ(v.spinner, c.skeleton);
    EXPECT_EQ(v.icon, c.icon);
    EXPECT_EQ(v.title, c.title);
    // Text is compared just for parts that show. In the blank loading case the title in the table
    // is therefore not checked.
    if (c.title) {
      EXPECT_EQ(v.title_text, c.title_text);
    }
    EXPECT_EQ(v.message, c.message);
    if (c.message) {
      EXPECT_EQ(v.message_text, c.message_text);
    }
    EXPECT_EQ(v.button, c.button);
    if (c.button) {
      EXPECT_EQ(v.button_text, c.button_text);
    }
    // The button may show without retrying, as "Fechar" does, so the flag is checked apart from
    // the button.
    EXPECT_EQ(v.button_retries, c.in.kind == K::ERROR && c.in.retries);
    EXPECT_EQ(v.message_muted, c.in.kind == K::HINT);
  }
}

TEST(StateView, IconsLooksScaleAndSpinner) {
  using K = StateView::Kind;
  const auto err = StateView::view(input(K::ERROR));
  EXPECT_STREQ(err.icon_path, StateView::ERROR_ICON);
  EXPECT_TRUE(err.icon_tinted);
  EXPECT_STREQ(err.slot_style, "MSlotError");
  EXPECT_FLOAT_EQ(err.icon_opacity, 1);
  // With a custom icon the view gives no path and no tint, leaving the caller's picture as it is.
  StateView::Input custom = input(K::ERROR);
  custom.custom_icon = true;
  EXPECT_FALSE(StateView::view(custom).icon_tinted);
  EXPECT_EQ(StateView::view(custom).icon_path, nullptr);
  const auto empty = StateView::view(input(K::EMPTY));
  EXPECT_STREQ(empty.icon_path, StateView::EMPTY_ICON);
  EXPECT_FALSE(empty.icon_tinted);
  EXPECT_STREQ(empty.slot_style, "MSlotEmpty");
  EXPECT_FLOAT_EQ(empty.icon_opacity, T::OPACITY_DISABLED);

  // Icons grow by whole factors towards 32 and aren't shrunk: 16 doubles to 32, 12 doubles to 24
  // because three times would pass 32, and 40 stays at 40. Width 0 is in the list because a
  // division by it must not happen.
  for (auto [w, drawn] : {std::pair{16, 32}, {12, 24}, {40, 40}, {32, 32}, {0, 0}}) {
    SCOPED_TRACE(w);
    EXPECT_EQ(StateView::icon_scale(w) * w, drawn);
  }
  // Clockwise, 0.15 s a cell, a turn in 0.6 s.
  for (auto [t, head] : {std::pair{0.0, 0}, {0.149, 0}, {0.15, 1}, {0.31, 2}, {0.45, 3}, {0.6, 0}, {0.76, 1}}) {
    // The head is the number of whole 0.15 s steps, modulo the four cells: 0.31 s is step 2, and
    // 0.76 s is step 5, so cell 1. Times on a boundary, 0.15, 0.45 and 0.6, belong to the cell
    // that begins there.
    SCOPED_TRACE(t);
    EXPECT_EQ(StateView::spinner_head(t), head);
  }
}

// NONE takes the common colour but has an empty name, so a caller can colour it without showing a
// word.
TEST(RarityTier, ColoursNamesAndWords) {
  struct Case {
    RarityTier tier;
    engine::Color colour;
    const char* name;
  };
  const Case cases[] = {
      {RarityTier::NONE, T::RAR_COMMON, ""},          {RarityTier::COMMON, T::RAR_COMMON, "Comum"},
      {RarityTier::UNCOMMON, T::RAR_UNCOMMON, "Incomum"}, {RarityTier::RARE, T::RAR_RARE, "Raro"},
      {RarityTier::EPIC, T::RAR_EPIC, "Épico"},       {RarityTier::LEGENDARY, T::RAR_LEGENDARY, "Lendário"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(rarity_color(c.tier), c.colour);
    EXPECT_STREQ(rarity_name(c.tier), c.name);
  }
  // Words match in either case. "MYTHIC" has no tier of its own and counts as legendary; an
  // unknown or empty word gives COMMON, not NONE.
  for (auto [word, tier] : {std::pair{"uncommon", RarityTier::UNCOMMON}, {"RARE", RarityTier::RARE},
                            {"Epic", RarityTier::EPIC}, {"legendary", RarityTier::LEGENDARY},
                            {"MYTHIC", RarityTier::LEGENDARY}, {"common", RarityTier::COMMON},
                            {"junk", RarityTier::COMMON}, {"", RarityTier::COMMON}}) {
    SCOPED_TRACE(word);
    EXPECT_EQ(tier_of_word(word), tier);
  }
}

class SlotGesturesTest : public ::testing::Test {
 protected:
  // Moves the fake clock in microseconds, so 0.45 s is 450,000 and the test takes no real time.
  void wait(double s) { clock.advance_usec(uint64_t(s * 1e6)); }
  engine::FakeClock clock{1'000'000'000};
  // Declared after the clock, so it is destroyed first and the override doesn't outlive the clock
  // it points to.
  engine::ClockOverride guard{clock};
};

// Each case presses, moves out by `travel`, returns, waits and then polls before the release. A
// hold reports from update() and the release after it reports nothing, so one gesture gives one
// event. Travel of 8 is still allowed; 9 spoils both the tap and the hold.
TEST_F(SlotGesturesTest, TapsHoldsAndMoves) {
  using E = MSlotGestures::Event;
  struct Case {
    const char* name;
    float travel;
    double hold;
    bool locked;
    E polled, released;
  };
  const Case cases[] = {
      {"release at 0.3", 0, 0.3, false, E::NONE, E::PRESSED},
      {"held 0.45", 0, 0.45, false, E::LONG_PRESSED, E::NONE},
      {"moved 8 still taps", 8, 0.3, false, E::NONE, E::PRESSED},
      {"moved 8 still holds", 8, 0.45, false, E::LONG_PRESSED, E::NONE},
      {"moved 9 and back", 9, 0.3, false, E::NONE, E::NONE},
      {"moved 9, held", 9, 0.5, false, E::NONE, E::NONE},
      {"locked", 0, 0.5, true, E::NONE, E::NONE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MSlotGestures s;
    s.locked = c.locked;
    s.press({20, 20});
    s.move({20 + c.travel, 20});
    // Back at the start before the wait, so a case with travel 9 fails through the distance it
    // reached, not the one it ended at.
    s.move({20, 20});
    wait(c.hold);
    EXPECT_EQ(s.update(), c.polled);
    EXPECT_EQ(s.update(), E::NONE);  // once
    // Holding stays true just while a release could still be a tap: not after a long press, a
    // spoiled move or a locked press.
    EXPECT_EQ(s.holding(), c.released == E::PRESSED);  // still wants its frame poll
    EXPECT_EQ(s.release({20, 20}), c.released);
    // accept() presses without a pointer. Earlier moves or holds don't matter to it, but the lock
    // does.
    EXPECT_EQ(s.accept(), c.locked ? E::NONE : E::PRESSED);
  }
}

TEST(SlotGeometry, SizesPadsRingsAndCount) {
  EXPECT_EQ(MSlotGestures::icon_side(MSlotGestures::side(false)), 24);
  EXPECT_EQ(MSlotGestures::icon_side(MSlotGestures::side(true)), 22);
  struct Case {
    int side, gap;
    float pad;
  };
  // The pad on each side brings a slot up to 44: 36 + 2 × 4 and 40 + 2 × 2. It is held to half the
  // gap so that neighbours' areas don't overlap: 36 with a gap of 4 gets 2, and with a gap of 0
  // gets none. A gap of -1 sets no such bound, and 48 needs no pad.
  for (const Case& c : {Case{40, -1, 2}, Case{36, -1, 4}, Case{36, 4, 2}, Case{40, 8, 2}, Case{36, 0, 0},
                        Case{48, -1, 0}}) {
    SCOPED_TRACE(testing::Message() << c.side << " gap " << c.gap);
    EXPECT_FLOAT_EQ(MSlotGestures::hit_pad(c.side, c.gap), c.pad);
  }
  // A single item shows no number.
  EXPECT_FALSE(MSlotGestures::count_shown(true, 1));
  EXPECT_TRUE(MSlotGestures::count_shown(true, 12));
  EXPECT_FALSE(MSlotGestures::count_shown(false, 12));  // a ghost hides it
  EXPECT_FALSE(MSlotGestures::ring_shown(false, false));
  EXPECT_TRUE(MSlotGestures::ring_shown(true, false));
  EXPECT_FALSE(MSlotGestures::ring_shown(true, true));
  EXPECT_FLOAT_EQ(MSlotGestures::ring_inset(true), 2);
  EXPECT_FLOAT_EQ(MSlotGestures::ring_inset(false), 1);
}

// 100 copper make a silver and 100 silver a gold; `first` and `last` index the units shown, 0 for
// gold to 2 for copper. Zeros at either end are dropped, but one between two shown units stays:
// 10080 reads "1 ouro 0 prata 80 cobre" while 18000 stops at silver. Zero itself shows as copper,
// and a negative amount shows as zero.
TEST(CoinRules, DisplayTable) {
  struct Case {
    int64_t copper;
    int first, last;
    const char* described;
  };
  const Case cases[] = {
      {0, 2, 2, "0 cobre"},
      {7, 2, 2, "7 cobre"},
      {100, 1, 1, "1 prata"},
      {4520, 1, 2, "45 prata 20 cobre"},
      {10000, 0, 0, "1 ouro"},
      {10080, 0, 2, "1 ouro 0 prata 80 cobre"},
      {18000, 0, 1, "1 ouro 80 prata"},
      {10005, 0, 2, "1 ouro 0 prata 5 cobre"},
      {113190000, 0, 0, "11.319 ouro"},
      {-50, 2, 2, "0 cobre"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.copper);
    const auto u = CoinRules::shown_units(c.copper);
    EXPECT_EQ(u.first, c.first);
    EXPECT_EQ(u.last, c.last);
    EXPECT_EQ(CoinRules::describe(c.copper), c.described);
  }
  EXPECT_EQ(CoinRules::split(4520), (std::array<int64_t, 3>{0, 45, 20}));
  // The largest amount must split without overflow on the way.
  EXPECT_EQ(CoinRules::split(INT64_MAX)[0], INT64_MAX / 10000);
  // INT64_MIN is here because its positive value doesn't fit in int64_t, so the digits can't come
  // from a plain negation.
  for (auto [n, text] : {std::pair<int64_t, const char*>{999, "999"}, {-1500, "-1.500"}, {113190000, "113.190.000"},
                         {INT64_MIN, "-9.223.372.036.854.775.808"}, {INT64_MAX, "9.223.372.036.854.775.807"}}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(CoinRules::group_thousands(n), text);
    EXPECT_EQ(QuantityModel::fmt(n), text);
  }
}

// Follows one model through its uses: selling from a stack, a limit below the stack, nothing
// owned, buying, halving and a total too large to hold.
TEST(QuantityModel, SellingLimitsAndNothingOwned) {
  QuantityModel sell;
  sell.verb = "Vender";
  sell.set_item(7);
  sell.set_unit_price(4);
  // Set after the item, whose count of 7 is the maximum. 5 lies inside 1 to 7, so the controls
  // checked below are on, and the total is 5 × 4 = 20.
  sell.set_amount(5);
  auto d = sell.display();
  EXPECT_EQ(d.owned_text, "7");
  EXPECT_EQ(d.price_text, "· 4 cobre cada");
  EXPECT_EQ(d.total_text, "20 cobre");
  EXPECT_EQ(d.confirm_text, "Vender 5");
  EXPECT_TRUE(d.minus_on && d.plus_on && d.half_on && d.max_on && d.confirm_on && d.slider_editable);

  QuantityModel limited;
  limited.set_item(99);
  limited.set_limit(3, "Ouro insuficiente acima de 3.");
  // The limit of 3 wins over the 99 owned, so this gives 3, and there plus and max turn off. The
  // reason shows, and with no unit price set the display isn't priced.
  limited.to_max();
  d = limited.display();
  EXPECT_EQ(limited.max_amount, 3);
  EXPECT_FALSE(d.plus_on);
  EXPECT_FALSE(d.max_on);
  EXPECT_TRUE(d.reason_shown);
  EXPECT_FALSE(d.priced);

  QuantityModel none;
  // An owned count of 0 with no limit leaves nothing to choose: the controls go off, and the
  // confirm text carries no number.
  none.set_item(0);
  d = none.display();
  EXPECT_EQ(none.max_amount, 0);
  EXPECT_FALSE(d.minus_on || d.plus_on || d.half_on || d.max_on || d.field_editable || d.confirm_on ||
               d.slider_editable);
  EXPECT_EQ(d.confirm_text, "Confirmar");

  // Buy mode: nothing owned, the limit is the maximum.
  QuantityModel buy;
  buy.set_item(0);
  // With nothing owned the limit sets the maximum instead of lowering it, so the order is item
  // first, then limit. No reason text was given, so none shows.
  buy.set_limit(5);
  EXPECT_EQ(buy.max_amount, 5);
  EXPECT_FALSE(buy.display().reason_shown);

  // Half.
  for (auto [max, amount, on] : {std::tuple{7, 3, true}, {1, 1, false}, {2, 1, true}}) {
    SCOPED_TRACE(max);
    QuantityModel q;
    q.set_item(max);
    // Half rounds down: 7 gives 3. A maximum of 1 can't be halved, so the amount stays 1 and the
    // button is off; with 7 it stays on even when the amount is already the half.
    q.half();
    EXPECT_EQ(q.amount, amount);
    EXPECT_EQ(q.display().half_on, on);
  }
  // The total saturates.
  QuantityModel dear;
  dear.set_item(INT64_MAX);
  dear.set_unit_price(INT64_MAX / 2);
  dear.set_amount(4);
  // Half of INT64_MAX times 4 doesn't fit, so the total stops at INT64_MAX instead of wrapping to
  // a wrong or negative price.
  EXPECT_EQ(dear.total(), INT64_MAX);
}

// `rewrite` is the text the field must be changed to, and nullopt leaves what was typed. A "0"
// stays in the field while the amount is 1, so the typing can go on; an empty field or letters
// alone leave the amount at 4.
TEST(QuantityModel, Typing) {
  struct Case {
    const char* name;
    int64_t owned;
    const char* typed;
    std::optional<std::string> rewrite;
    int64_t amount;
  };
  // A number longer than the maximum is over it by length alone, which is how thirty digits are
  // handled without parsing them, and why "0005" becomes "99".
  const Case cases[] = {
      {"above the maximum", 99, "1500", "99", 99},
      {"letters dropped", 99, "1a2", "12", 12},
      {"zero kept in the field", 99, "0", std::nullopt, 1},
      {"empty leaves the amount", 99, "", std::nullopt, 4},
      {"letters only", 99, "ab", "", 4},
      {"a very long number", 99, "123456789012345678901234567890", "99", 99},
      {"same length, larger", 99, "100", "99", 99},
      {"leading zeros are length", 99, "0005", "99", 99},
      {"nothing owned types 1 at most", 0, "7", "1", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QuantityModel q;
    q.set_item(c.owned);
    q.set_amount(4);
    // Reads the result of the one call to typed(); the line after it checks the amount that call
    // left in the model.
    EXPECT_EQ(q.typed(c.typed).rewrite, c.rewrite);
    EXPECT_EQ(q.amount, c.amount);
  }
  QuantityModel big;
  big.set_item(INT64_MAX);
  big.typed("9223372036854775807");
  EXPECT_EQ(big.amount, INT64_MAX);
  // As many digits as INT64_MAX but larger, so length can't decide, and the value doesn't fit in
  // int64_t either; it must still end at the maximum.
  EXPECT_EQ(big.typed("9999999999999999999").rewrite, "9223372036854775807");
}

TEST(ItemCardRows, NumbersTierAndRequirement) {
  // Dots group thousands and a comma marks decimals, with one decimal at most. 2.25 is exact in
  // binary, so it is a real tie and shows that halves go up, to "2,3". NaN gives "0" so that it
  // doesn't reach the card as text.
  for (auto [v, text] : {std::pair{4520.0, "4.520"}, {1.5, "1,5"}, {-2.0, "-2"}, {0.0, "0"}, {2.25, "2,3"},
                         {std::nan(""), "0"}}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(ItemCardRows::number(v), text);
  }
  auto r = ItemCardRecord::from({{"rarity", "epic"}, {"type", "Arma"}, {"subtype", "Mão direita"},
                                 {"requirement", "Nv 20"}, {"requirement_met", false}});
  EXPECT_EQ(ItemCardRows::tier_line(r), "Épico · Arma · Mão direita");
  EXPECT_EQ(ItemCardRows::requirement_line(r), "✕ Nv 20");
  r.requirement_met = true;
  EXPECT_EQ(ItemCardRows::requirement_line(r), "✓ Nv 20");
  // Empty parts are skipped along with their separator, and a missing rarity counts as common.
  EXPECT_EQ(ItemCardRows::tier_line(ItemCardRecord::from({{"subtype", "Anel"}})), "Comum · Anel");
}

TEST(ItemCardRows, RecordDefaultsAndBadKeys) {
  const auto d = ItemCardRecord::from(engine::Dict::object());
  EXPECT_TRUE(d.empty);
  // -1 stands for no price, because 0 is a price a record may carry.
  EXPECT_EQ(d.price, -1);
  EXPECT_EQ(d.price_label, "Preço de venda");
  EXPECT_EQ(d.rarity, RarityTier::COMMON);
  // Each key of the wrong type falls back to its own default and leaves the rest of the record
  // alone. "10" isn't read as a number, 99 is past the last tier and gives COMMON, and "no" isn't
  // a boolean, so the requirement counts as met.
  const auto bad = ItemCardRecord::from(engine::Dict::parse(R"({
      "name": 5, "quantity": "x", "rarity": 99, "price": "10", "price_label": [], "requirement_met": "no",
      "attrs": [3, {"label": "Ataque", "value": "x", "suffix": 1}, {"label": "<b>Def</b>", "value": 2}]})"));
  EXPECT_FALSE(bad.empty);
  EXPECT_EQ(bad.name, "");
  EXPECT_EQ(bad.quantity, 0);
  EXPECT_EQ(bad.rarity, RarityTier::COMMON);
  EXPECT_EQ(bad.price, -1);
  EXPECT_EQ(bad.price_label, "Preço de venda");
  EXPECT_TRUE(bad.requirement_met);
  // The bare 3 isn't an object and is dropped, which leaves two attributes. The first keeps its
  // label though its value and suffix are bad.
  ASSERT_EQ(bad.attrs.size(), 2u);
  EXPECT_EQ(bad.attrs[0].value, 0);
  EXPECT_EQ(bad.attrs[0].suffix, "");
  // Markup in a label is kept as it came; the record doesn't strip or escape it.
  EXPECT_EQ(bad.attrs[1].label, "<b>Def</b>");
  // Built in code because JSON text has no way to write infinity.
  engine::Dict inf = {{"attrs", {{{"label", "A"}, {"value", std::numeric_limits<double>::infinity()}}}}};
  EXPECT_EQ(ItemCardRecord::from(inf).attrs.at(0).value, 0);
  EXPECT_EQ(ItemCardRecord::from({{"price", 0}, {"rarity", 5}}).price, 0);
  EXPECT_EQ(ItemCardRecord::from({{"rarity", 5}}).rarity, RarityTier::LEGENDARY);
  // A number beyond int64_t is held at the largest value, since converting it directly would be
  // undefined.
  EXPECT_EQ(ItemCardRecord::from({{"price", 1e300}}).price, INT64_MAX);
}

// Compares an item with the worn one by label. The difference uses `value` even where `text` is
// what the row shows: "Dano" reads "3–6" but compares 4.5 with 3 and gives +1,5. The suffix stays
// with the shown value and isn't repeated in the difference.
TEST(ItemCardRows, DifferencesToTheEquipped) {
  const auto item = ItemCardRecord::from(engine::Dict::parse(R"({"attrs": [
      {"label": "Dano", "value": 4.5, "text": "3–6"}, {"label": "Defesa", "value": 5},
      {"label": "Vida", "value": 10}, {"label": "Cura", "value": 2, "suffix": "%"},
      {"label": "Força", "value": 4520}]})"));
  const auto worn = ItemCardRecord::from(engine::Dict::parse(R"({"attrs": [
      {"label": "Dano", "value": 3}, {"label": "Defesa", "value": 9}, {"label": "Defesa", "value": 5},
      {"label": "Vida", "value": 12}, {"label": "Sorte", "value": 3}]})"));
  using D = ItemCardRows::Diff;
  struct Want {
    const char* label;
    const char* shown;
    D diff;
    const char* diff_text;
  };
  const Want want[] = {
      {"Dano", "3–6", D::UP, "▲ +1,5"},
      {"Defesa", "5", D::SAME, "="},  // the last of the repeated label counts
      {"Vida", "10", D::DOWN, "▼ \u22122"},
      {"Cura", "2%", D::UP, "▲ +2"},  // missing on the worn item: against 0
      {"Força", "4.520", D::UP, "▲ +4.520"},
  };
  const auto rows = ItemCardRows::rows(item, worn);
  // Rows follow the item's own attributes in their order. The size check is fatal because the loop
  // below indexes `want` by row.
  ASSERT_EQ(rows.size(), std::size(want));  // "Sorte" of the worn item is not shown
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(want[i].label);
    EXPECT_EQ(rows[i].label, want[i].label);
    EXPECT_EQ(rows[i].shown, want[i].shown);
    EXPECT_EQ(rows[i].diff, want[i].diff);
    EXPECT_EQ(rows[i].diff_text, want[i].diff_text);
  }
  // An empty worn record means there is nothing to compare with, so the rows carry no difference;
  // that is not the same as a label missing on a worn item, which counts as 0.
  for (const auto& r : ItemCardRows::rows(item, ItemCardRecord::from(engine::Dict::object()))) {
    SCOPED_TRACE(r.label);
    EXPECT_EQ(r.diff, D::NONE);
  }
}

TEST(PortraitGeometry, SizesMarkAndSilhouette) {
  struct Case {
    int size;
    float clip;
    int scale;
    Vector2 shift;
    bool mark;
  };
  // The clip loses 3 pixels on both sides, so 40 gives 34. The lift of 3 stops between 32 and 40,
  // and the mark starts between 30 and 32.
  for (const Case& c : {Case{30, 24, 1, {0, -3}, false}, Case{32, 26, 1, {0, -3}, true}, Case{40, 34, 1, {}, true},
                        Case{48, 42, 1, {}, true}, Case{64, 58, 2, {}, true}}) {
    SCOPED_TRACE(c.size);
    EXPECT_EQ(PortraitGeometry::clip(c.size), Rect2(3, 3, c.clip, c.clip));
    EXPECT_EQ(PortraitGeometry::pixel_scale(c.size), c.scale);
    EXPECT_EQ(PortraitGeometry::head_shift(c.size), c.shift);
    EXPECT_EQ(PortraitGeometry::mark_shown(c.size, "G"), c.mark);
    // Without text there is no mark, even at 64.
    EXPECT_FALSE(PortraitGeometry::mark_shown(c.size, ""));
  }
  // A 16 pixel square in the lower right corner: 48 - 16 = 32 both ways.
  EXPECT_EQ(PortraitGeometry::mark_rect(48), Rect2(32, 32, 16, 16));
  // Inner 42: head 14 square at 14, 7 of the inner square; shoulders 31 x 12 on its bottom.
  const auto s = PortraitGeometry::silhouette(48);
  EXPECT_EQ(s.head, Rect2(3 + 14, 3 + 7, 14, 14));
  // Centring leaves (42 - 31) / 2 = 5.5, and the half pixel is dropped to keep the edge on whole
  // pixels.
  EXPECT_EQ(s.shoulders, Rect2(3 + 5, 3 + 42 - 12, 31, 12));
  const auto hero = PortraitGeometry::frame(PortraitGeometry::Role::HERO);
  EXPECT_EQ(hero.ring, T::BRONZE_500);
  EXPECT_EQ(hero.top_line, T::BRONZE_300);
  EXPECT_EQ(hero.bottom_line, T::BRONZE_700);
  const auto boss = PortraitGeometry::frame(PortraitGeometry::Role::BOSS);
  EXPECT_EQ(boss.ring, T::NP_BOSS);
  // A boss has the ring alone, while the hero's frame adds a line above and one below.
  EXPECT_FALSE(boss.top_line || boss.bottom_line);
  EXPECT_EQ(PortraitGeometry::frame(PortraitGeometry::Role::PET).ring, T::NP_PET);
}

}  // namespace
}  // namespace client
