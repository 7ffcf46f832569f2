/*
 * Checks how a label turns its text into lines, a minimum size and draw commands. The wrap table
 * sets mode, overrun, line limit and size on a label and compares the lines it reports. The other
 * tests read the minimum size, which depends on wrapping, clipping and the width bound, or fill
 * the draw list and read the text entries back. Expected numbers follow from the fixed font
 * measures, so a change of test font or default theme size would change nearly all of them.
 */
#include "engine/ui/label.h"

#include <gtest/gtest.h>

#include "ui_test_fixture.h"

// The default theme measures with the test font at 16 px: every code point
// is 8 px wide and a line 19.2 px high, so widths below count code points.
namespace engine {
namespace {

using test_ui::UiTest;

// One row of the wrap table. The width is in pixels, so 64 holds 8 code points, and a line limit
// of 0 means no limit.
struct WrapCase {
  const char* name;
  const char* text;
  float width;
  text::Autowrap wrap;
  TextOverrun overrun;
  int max_lines;
  std::vector<std::string> want;
};

// Joins the UI fixture, which supplies the parent for the labels, with the table's parameter.
class LabelWrap : public UiTest, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(LabelWrap, LinesInCodePoints) {
  const WrapCase& c = GetParam();
  auto* l = ui->add_child<Label>("L", c.text);
  l->set_autowrap_mode(c.wrap);
  l->set_text_overrun_behavior(c.overrun);
  l->set_max_lines_visible(c.max_lines);
  // The height of 200 has room for ten lines of 19.2, so only the width, the wrap mode and the
  // line limit shape the result.
  l->set_size({c.width, 200});
  EXPECT_EQ(l->get_visible_lines(), c.want);
}

// "Olá mundo" is 9 code points, 72 px: it stays whole at 72 and breaks at 64. The ellipsis takes a
// place of its own, so "Conexão…" is 7 + 1 = 8. "três…" is marked though "três" fits, because a
// further line was dropped. The names become test names, so they must be unique and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, LabelWrap,
    ::testing::Values(
        WrapCase{"word", "Olá mundo cruel", 64, text::Autowrap::Word, TextOverrun::None, 0, {"Olá", "mundo", "cruel"}},
        WrapCase{"word_fits_two", "Olá mundo cruel", 72, text::Autowrap::Word, TextOverrun::None, 0,
                 {"Olá mundo", "cruel"}},
        WrapCase{"word_long_overflows", "Paralelepípedo", 64, text::Autowrap::Word, TextOverrun::None, 0,
                 {"Paralelepípedo"}},
        WrapCase{"smart_breaks_long_word", "Paralelepípedo", 64, text::Autowrap::WordSmart, TextOverrun::None, 0,
                 {"Paralele", "pípedo"}},
        WrapCase{"off_keeps_one_line", "Olá mundo cruel", 64, text::Autowrap::Off, TextOverrun::None, 0,
                 {"Olá mundo cruel"}},
        WrapCase{"ellipsis_cuts_accented", "Conexão perdida", 64, text::Autowrap::Off, TextOverrun::Ellipsis, 0,
                 {"Conexão…"}},
        WrapCase{"ellipsis_not_needed", "Conexão", 64, text::Autowrap::Off, TextOverrun::Ellipsis, 0, {"Conexão"}},
        WrapCase{"max_lines_mark_last", "um dois três quatro", 64, text::Autowrap::Word, TextOverrun::Ellipsis, 2,
                 {"um dois", "três…"}},
        WrapCase{"max_lines_no_ellipsis", "um dois três quatro", 64, text::Autowrap::Word, TextOverrun::None, 2,
                 {"um dois", "três"}},
        WrapCase{"hard_breaks", "a\nb\r\nc", 64, text::Autowrap::Off, TextOverrun::None, 0, {"a", "b", "c"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The change applies to the displayed text alone; the stored text keeps its case. The width is 9
// code points times 8, although the accented letters take two bytes each.
TEST_F(UiTest, LabelUppercaseKeepsAccentsAndLength) {
  auto* l = ui->add_child<Label>("L", "ação é já");
  l->set_uppercase(true);
  EXPECT_EQ(l->get_displayed_text(), "AÇÃO É JÁ");
  EXPECT_EQ(l->get_text(), "ação é já");
  EXPECT_FLOAT_EQ(l->get_minimum_size().x, 9 * 8);
}

TEST_F(UiTest, LabelMinimumSizeFitsTextUnlessWrappedOrCut) {
  auto* l = ui->add_child<Label>("L", "abc");
  EXPECT_EQ(l->get_minimum_size(), Vector2(24, 20));  // ceil(19.2)
  l->set_text("abc\ndefgh");
  EXPECT_EQ(l->get_minimum_size(), Vector2(40, 39));  // ceil(38.4)

  l->set_text("um dois três");
  l->set_autowrap_mode(text::Autowrap::Word);
  // "um dois três" needs 96 px and gets 64, so it wraps after "um dois" into two lines. The height
  // of 10 is too small for them and must not lower the minimum.
  l->set_size({64, 10});
  // Wrapped: no width of its own; the height of its lines at this width.
  EXPECT_EQ(l->get_minimum_size(), Vector2(0, 39));
  l->set_max_lines_visible(1);
  EXPECT_EQ(l->get_minimum_size().y, 20);

  auto* clip = ui->add_child<Label>("C", "longo demais");
  // With clipping on, the label no longer asks for the 96 px its 12 code points would need, so a
  // container may make it narrower than its text.
  clip->set_clip_text(true);
  EXPECT_EQ(clip->get_minimum_size().x, 0);
}

// Text from outside: as wide as it is up to the bound, then cut with "…",
// however long it gets.
TEST_F(UiTest, LabelMaxWidthFitsTextUpToItsBoundThenEndsInAnEllipsis) {
  // A bound of 0 means none. At 80 px there is room for 10 code points: a text of exactly 10 stays
  // whole, and a longer one keeps 9 plus the ellipsis.
  struct Case {
    const char* name;
    std::string text;
    float max_width;
    float want_width;
    std::string want_line;
  };
  const std::string huge(65536, 'x');
  const Case cases[] = {
      {"short_fits", "Lobo", 80, 32, "Lobo"},
      {"exact_fits", "0123456789", 80, 80, "0123456789"},
      {"long_cut", "Espada Longa do Crepúsculo", 80, 80, "Espada Lo…"},
      {"huge_cut", huge, 80, 80, std::string(9, 'x') + "…"},
      {"unbounded", "abc", 0, 24, "abc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* l = ui->add_child<Label>("M", c.text);
    l->set_max_width(c.max_width);
    EXPECT_FLOAT_EQ(l->get_minimum_size().x, c.want_width);
    // Given exactly the size it asked for, the label must show the expected line, so measuring and
    // cutting have to agree to the pixel.
    l->set_size(l->get_minimum_size());
    ASSERT_EQ(l->get_visible_lines().size(), 1u);
    EXPECT_EQ(l->get_visible_lines()[0], c.want_line);
    l->queue_free();
  }
}

TEST_F(UiTest, LabelDrawsLinesAlignedWithOutlineAndShadow) {
  auto* l = ui->add_child<Label>("L", "ab\ncdef");
  l->set_size({100, 60});
  l->set_horizontal_alignment(HAlignment::Right);
  l->set_vertical_alignment(VAlignment::Bottom);
  l->add_theme_color_override("font_shadow_color", Color(0, 0, 0, 0.5f));
  l->add_theme_constant_override("shadow_offset_x", 1);
  l->add_theme_constant_override("shadow_offset_y", 2);
  l->add_theme_constant_override("outline_size", 3);
  // No frame is drawn in this test, so the draw list is filled by hand before it is read.
  l->update_draw_list();
  const auto& texts = l->draw_list().texts();
  // Entries come in pairs, the shadow before its text so that the text lies on top: 0 and 1 for
  // "ab", 2 and 3 for "cdef".
  ASSERT_EQ(texts.size(), 4u);  // shadow + text per line
  EXPECT_EQ(texts[1].text, "ab");
  EXPECT_EQ(texts[3].text, "cdef");
  EXPECT_EQ(texts[1].outline_size, 3);
  // Right-aligned: "ab" ends at 100; bottom-aligned: two lines end at 60.
  EXPECT_FLOAT_EQ(texts[1].transform.origin.x, 100 - 16);
  EXPECT_FLOAT_EQ(texts[3].transform.origin.x, 100 - 32);
  // The last line starts at 60 - 19.2 = 40.8 and its text origin lies 12.8 below that, at 53.6.
  // The tolerance absorbs float rounding.
  EXPECT_NEAR(texts[3].transform.origin.y, 60 - 19.2f + 12.8f, 0.01f);
  EXPECT_FLOAT_EQ(texts[0].transform.origin.x, texts[1].transform.origin.x + 1);
  EXPECT_FLOAT_EQ(texts[0].transform.origin.y, texts[1].transform.origin.y + 2);
}

TEST_F(UiTest, LabelIgnoresTheMouseByDefault) {
  auto* l = ui->add_child<Label>("L", "x");
  EXPECT_EQ(l->get_mouse_filter(), MouseFilter::Ignore);
}

TEST_F(UiTest, LabelClipCutsAtTheBoxWithoutEllipsisAndDropsLinesThatDoNotFit) {
  auto* l = ui->add_child<Label>("L", "Conexão perdida\nsegunda\nterceira");
  l->set_clip_text(true);
  l->set_size({64, 40});  // 8 code points, 2 whole lines
  l->update_draw_list();
  std::vector<std::string> drawn;
  for (const auto& t : l->draw_list().texts()) drawn.push_back(t.text);
  // The cut falls after 8 code points, so the space following "Conexão" is kept. A third line
  // would need 57.6 px of the 40 and is left out whole.
  EXPECT_EQ(drawn, (std::vector<std::string>{"Conexão ", "segunda"}));
}

}  // namespace
}  // namespace engine
