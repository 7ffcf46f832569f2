// The entry screens' fit: the breakpoint factor, the root in layout units
// and the margins with and without a phone's cut-outs.
#include <gtest/gtest.h>

#include "client/tokens/ui_tokens.h"
#include "client/ui/mobile/entry/entry_fit.h"
#include "client/ui/mobile/entry/entry_kit.h"

namespace client::test {
namespace {

// The root's size is the window divided by bp_k, whatever the visible size; the scale then makes
// up the difference between root and visible area.
TEST(EntryFit, TheBreakpointMakesOneUnitBpKPixelsWhateverTheWindowScales) {
  struct Case {
    int w, h;
    float visible_div;  // the viewport's visible size is the window ÷ this
    int bp_k;
    float root_w, root_h;
  };
  // 2400x1080 at factor 3 gives a root of 800x360. Seen at full size it needs a scale of 3; with a
  // visible size already divided by 3 it needs 1. The pair 1200x700 and 1180x660 stands on either
  // side of the step from factor 1 to 2.
  const Case cases[] = {
      {844, 390, 1, 1, 844, 390},   {2400, 1080, 1, 3, 800, 360}, {2400, 1080, 3, 3, 800, 360},
      {1920, 1080, 1, 3, 640, 360}, {1280, 720, 1, 2, 640, 360},  {1280, 720, 2, 2, 640, 360},
      {1200, 700, 1, 2, 600, 350},  {1180, 660, 1, 1, 1180, 660}, {2048, 1536, 1, 3, 682.67f, 512},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " /" + std::to_string(c.visible_div));
    EntryFitInput in;
    in.window = {c.w, c.h};
    in.visible = {c.w / c.visible_div, c.h / c.visible_div};
    const auto f = EntryFitRules::fit(in);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->bp_k, c.bp_k);
    EXPECT_NEAR(f->root_size.x, c.root_w, 0.01);
    EXPECT_NEAR(f->root_size.y, c.root_h, 0.01);
    EXPECT_NEAR(f->scale * f->root_size.x, in.visible.x, 0.01) << "the root fills the visible area";
    for (float m : f->margins) EXPECT_EQ(m, 12);
    // The safe width loses the margin on both sides, 2 × 12 = 24 units.
    EXPECT_NEAR(f->safe_size.x, c.root_w - 24, 0.01);
  }
}

// The fit is empty when either side of the window is 0 or negative, so a caller must test it
// before use; this also keeps such sizes out of the divisions.
TEST(EntryFit, AWindowOfNoWidthChangesNothing) {
  for (engine::Vector2i w : {engine::Vector2i{0, 390}, engine::Vector2i{-5, 390}, engine::Vector2i{844, 0}}) {
    SCOPED_TRACE(std::to_string(w.x) + "x" + std::to_string(w.y));
    EntryFitInput in;
    in.window = w;
    in.visible = {float(w.x), float(w.y)};
    EXPECT_FALSE(EntryFitRules::fit(in));
  }
}

TEST(EntryFit, OnlyAPhoneKeepsClearOfTheCutOuts) {
  struct Case {
    const char* what;
    bool phone;
    engine::SafeArea insets;
    int w, h;
    std::array<float, 4> margins;
  };
  // Margins run left, top, right, bottom. An inset is turned into units and added to the base of
  // 12: 90 / 3 + 12 = 42, 47 / 1 + 12 = 59, 21 / 1 + 12 = 33.
  const Case cases[] = {
      {"phone, 90 px notch at factor 3", true, {90, 0, 0, 0}, 2400, 1080, {42, 12, 12, 12}},
      {"desktop, the same notch", false, {90, 0, 0, 0}, 2400, 1080, {12, 12, 12, 12}},
      {"phone held sideways, both sides and the bar", true, {47, 0, 47, 21}, 844, 390, {59, 12, 59, 33}},
      {"phone reporting no cut-out", true, {0, 0, 0, 0}, 844, 390, {12, 12, 12, 12}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EntryFitInput in;
    in.window = {c.w, c.h};
    in.visible = {float(c.w), float(c.h)};
    // The insets are handed over for the desktop row too, so it is this flag that makes them
    // count.
    in.phone = c.phone;
    in.insets = c.insets;
    const auto f = EntryFitRules::fit(in);
    ASSERT_TRUE(f);
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(f->margins[size_t(i)], c.margins[size_t(i)]) << "side " << i;
    EXPECT_FLOAT_EQ(f->safe_position.x, c.margins[0]);
    // For the notch at factor 3 the safe width is 800 − 42 − 12 = 746, so it is smaller on one
    // side only.
    EXPECT_FLOAT_EQ(f->safe_size.x, f->root_size.x - c.margins[0] - c.margins[2]);
  }
}

TEST(EntryKit, TheKeyboardLiftsTheScrollAreaAboveTheBottomMargin) {
  struct Case {
    int keyboard_px, bp_k;
    float bottom, offset;
  };
  // The offset is minus the part of the keyboard that rises above the bottom margin, and negative
  // moves up: 300 / 3 − 12 = 88 gives −88, and 900 / 3 − 33 = 267 gives −267. A keyboard of 30 / 3
  // = 10 units fits inside the margin of 12, so nothing moves.
  const Case cases[] = {{0, 1, 12, 0}, {300, 1, 12, -288}, {300, 3, 12, -88}, {30, 3, 12, 0}, {900, 3, 33, -267}, {5, 1, 12, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.keyboard_px) + " px at " + std::to_string(c.bp_k));
    EXPECT_FLOAT_EQ(entry_kit::lift_offset(c.keyboard_px, c.bp_k, c.bottom), c.offset);
  }
}

// The long and short texts are compared by content. The offline state uses one text for both.
TEST(EntryKit, EachConnectionStateHasItsColourAndTexts) {
  using entry_kit::Net;
  struct Case {
    Net net;
    const char* long_text;
    const char* short_text;
  };
  const Case cases[] = {{Net::CONNECTING, "Conectando ao servidor...", "Conectando..."},
                        {Net::ONLINE, "Conectado ao servidor", "Conectado"},
                        {Net::OFFLINE, "Servidor offline", "Servidor offline"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.long_text);
    const auto look = entry_kit::status_look(c.net);
    EXPECT_STREQ(look.long_text, c.long_text);
    EXPECT_STREQ(look.short_text, c.short_text);
  }
  // Colours are checked apart from the table and against the shared tokens, so a change of palette
  // does not break the test.
  EXPECT_EQ(entry_kit::status_look(Net::CONNECTING).color, UITokens::WARNING);
  EXPECT_EQ(entry_kit::status_look(Net::ONLINE).color, UITokens::SUCCESS);
  EXPECT_EQ(entry_kit::status_look(Net::OFFLINE).color, UITokens::DANGER);
}

}  // namespace
}  // namespace client::test
