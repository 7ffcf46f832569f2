// The guild chat's kept lines and their markup, and the emblem pad's rules:
// mirror pairs, the cell under a point, fills that stop at a diagonal gap
// or change nothing and still report, the colour grid and the tools, codes
// in and out, and the cell size fitted to the width.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "client/guild/guild_emblem.h"
#include "client/ui/mobile/kit/m_button.h"
#include "client/ui/mobile/kit/m_check.h"
#include "client/ui/mobile/kit/m_tabs.h"
#include "client/ui/mobile/screens/guild/guilda/emblem_pad.h"
#include "client/ui/mobile/screens/guild/guilda/guild_chat_lines.h"
#include "client/ui/mobile/screens/guild/guilda/pad_layout.h"
#include "engine/io/dict.h"
#include "engine/text/bbcode.h"

namespace client {
namespace {

using engine::Dict;
namespace pl = pad_layout;

// Tests the guild chat's line store and the emblem editor, from the plain layout functions up to
// the pad itself. The layout functions turn points into cells or colours and give no value outside
// their grid. The pad takes touches in pixels, applies the chosen tool and colour to a grid of 24
// by 24 cells, and reports the result as a text code through its changed signal. The fixture
// counts those reports, because some actions must report and others must stay silent.
TEST(GuildChatLines, KeepsTheNewestHundred) {
  GuildChatLines lines;
  // The log holds 101 entries, but the first is plain text and not a record. It is dropped, and
  // the hundred real messages remain.
  Dict log = Dict::array({"not a record"});
  for (int i = 0; i < 100; ++i) log.push_back({{"from", "u"}, {"text", std::to_string(i)}});
  lines.reset(log);
  ASSERT_EQ(lines.lines().size(), 100u);
  EXPECT_TRUE(lines.append({{"from", "u"}, {"text", "100"}})) << "the 101st drops the first";
  EXPECT_EQ(lines.lines().size(), 100u);
  // Message "0" was the oldest and made room for the new one, so "1" is now in front.
  EXPECT_EQ(engine::get_str(lines.lines().front(), "text"), "1");
  lines.clear();
  EXPECT_FALSE(lines.append({{"text", "x"}}));
}

TEST(GuildChatLines, MarkupShowsLiterally) {
  // The shown name is charName, then from, then a question mark. Tags typed in a name or a message
  // must come out as ordinary letters.
  const struct {
    Dict message;
    std::string plain;
  } cases[] = {{{{"charName", "[b]Ana[/b]"}, {"from", "ana"}, {"text", "[b]x[/b] [color=red]y"}},
                "[b]Ana[/b]: [b]x[/b] [color=red]y"},
               {{{"from", "rui"}, {"text", "oi"}}, "rui: oi"},
               {{{"text", "quem?"}}, "?: quem?"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.plain);
    const std::string markup = GuildChatLines::markup(c.message, "#55aaff");
    std::string plain;
    // The markup is read back by the engine's own parser and the runs are joined, so a tag that
    // had taken effect would be missing from the text.
    for (const auto& run : engine::text::parse_bbcode(markup)) plain += run.text;
    EXPECT_EQ(plain, c.plain);
  }
}

TEST(PadLayout, CellUnderAPointAndCellSizes) {
  // With 9 px cells, 17.9 falls in row 1 and 215.9 in column 23, while 216 is 24 × 9 and already
  // outside. The point at -0.5 must be refused: cutting it to a whole number would land it in row
  // 0.
  const struct {
    float x, y;
    bool cell;
    int cx, cy;
  } points[] = {{0, 0, true, 0, 0}, {8.9f, 17.9f, true, 0, 1}, {-1, 3, false, 0, 0},
                {215.9f, 0, true, 23, 0}, {216, 0, false, 0, 0}, {3, -0.5f, false, 0, 0}};
  for (const auto& p : points) {
    SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
    const auto c = pl::cell_at({p.x, p.y}, 9);
    ASSERT_EQ(c.has_value(), p.cell);
    if (c) {
      EXPECT_EQ(c->x, p.cx);
      EXPECT_EQ(c->y, p.cy);
    }
  }
  const struct {
    // The width leaves this many pixels per cell after the fixed part, and the size is held
    // between 6 and 9: 5 is raised to 6 and 12 is lowered to 9.
    int per_cell;
    int size;
  } widths[] = {{5, 6}, {6, 6}, {9, 9}, {12, 9}};
  for (const auto& w : widths) {
    SCOPED_TRACE(w.per_cell);
    EXPECT_EQ(pl::cell_size(float(200 + 12 + 24 * w.per_cell), 200), w.size);
  }
}

TEST(PadLayout, ColourPicks) {
  // Swatches are 36 px apart, five to a row over three rows, and counted from 1. The point 144, 72
  // is column 4 of row 2, so 2 × 5 + 4 + 1 = 15. At 180 or 108 the grid has ended.
  const struct {
    float x, y;
    int index;  // 0 for none
  } cases[] = {{0, 0, 1}, {35, 0, 1}, {0, 35, 1}, {36, 0, 2}, {0, 36, 6}, {144, 72, 15}, {180, 0, 0},
               {0, 108, 0}, {-1, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    const auto i = pl::colour_at({c.x, c.y});
    EXPECT_EQ(i.value_or(0), c.index);
  }
}

class EmblemPads : public ::testing::Test {
 protected:
  void SetUp() override {
    pad.changed.connect([this](const std::string& code) {
      ++changes;
      last = code;
    });
  }
  // The pad's cells are 9 px before it is laid out.
  void touch(int x, int y) { pad.canvas_touch({x * 9.0f + 4, y * 9.0f + 4}); }
  // Cells are stored row by row, so the column is added to 24 times the row.
  int cell(int x, int y) const { return pad.model().cells()[size_t(y * 24 + x)]; }
  EmblemPad pad;
  int changes = 0;
  std::string last;
};

TEST_F(EmblemPads, MirrorPairsWithoutAMiddleColumn) {
  pad.mirror_switch().set_pressed(true);
  const struct {
    // The mirror of a column is 23 less that column. With an even width, 11 and 12 are partners
    // and no column is its own mirror, so two cells are painted in each case.
    int x, mirror;
  } cases[] = {{0, 23}, {12, 11}, {11, 12}, {23, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    pad.set_code(guild_emblem::blank());
    touch(c.x, 5);
    EXPECT_EQ(cell(c.x, 5), 4);
    EXPECT_EQ(cell(c.mirror, 5), 4);
    int painted = 0;
    for (int v : pad.model().cells()) painted += v != 0;
    EXPECT_EQ(painted, 2);
  }
}

TEST_F(EmblemPads, APointOffTheCanvasPaintsNothing) {
  pad.set_code(guild_emblem::blank());
  pad.canvas_touch({-1, 3 * 9});
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(cell(0, 3), 0);
}

TEST_F(EmblemPads, FillsStopAtDiagonalGapsAndAlwaysReport) {
  guild_emblem::Cells cells{};
  // A wall of colour 1 along the diagonal closes the lower left corner only
  // through corners.
  for (int i = 0; i < 24; ++i) cells[size_t(i * 24 + i)] = 1;
  pad.set_code(guild_emblem::code_of(cells));
  pad.choose_tool(2);
  touch(0, 5);
  EXPECT_EQ(changes, 1);
  // The fill spreads through cell sides and not corners: it runs down to the corner at 0, 23 but
  // cannot slip between the diagonal cells to 5, 0.
  EXPECT_EQ(cell(0, 5), 4);
  EXPECT_EQ(cell(0, 23), 4);
  EXPECT_EQ(cell(5, 0), 0) << "the fill does not pass the diagonal";
  const std::string before = pad.get_code();
  touch(0, 6);
  EXPECT_EQ(changes, 2) << "a fill of the same colour still reports";
  EXPECT_EQ(last, before);
  // The point lies in cell 5, 0, which is still empty, so a fill started there would have changed
  // the picture and reported.
  pad.canvas_drag({9 * 5 + 4, 4});
  EXPECT_EQ(changes, 2) << "a drag does not fill";
}

TEST_F(EmblemPads, ColoursAndTools) {
  pad.choose_tool(1);
  // Column 2 of row 1 is 1 × 5 + 2 + 1, which makes colour 8.
  pad.pick({36 * 2 + 1, 36 + 1});
  EXPECT_EQ(pad.model().colour(), 8);
  EXPECT_EQ(pad.model().tool(), "pen") << "a colour ends the eraser";
  EXPECT_EQ(pad.tools().active(), 0);
  pad.choose_tool(2);
  pad.pick({0, 0});
  EXPECT_EQ(pad.model().colour(), 1);
  EXPECT_EQ(pad.model().tool(), "fill") << "the bucket stays";
  // A point past the last column picks nothing, so the earlier colour stays.
  pad.pick({180, 0});
  EXPECT_EQ(pad.model().colour(), 1);
}

TEST_F(EmblemPads, CodesInAndOut) {
  // A code has 576 digits, one for each of the 24 × 24 cells. Capitals are accepted and come back
  // in lower case.
  const std::string caps = std::string(570, '0') + "ABCDEF";
  pad.set_code(caps);
  EXPECT_EQ(pad.get_code(), std::string(570, '0') + "abcdef");
  EXPECT_EQ(changes, 0) << "silent unless asked";
  // The first is one digit short, and the second has the right length but ends in a letter that is
  // not a hex digit. Both give a blank emblem.
  for (const std::string& bad : {std::string(575, '1'), std::string(575, '1') + "g"}) {
    SCOPED_TRACE(bad.size());
    pad.set_code(bad, true);
    EXPECT_EQ(last, guild_emblem::blank());
  }
  pad.default_button().pressed.emit();
  EXPECT_EQ(last, guild_emblem::default_code());
  pad.clear_button().pressed.emit();
  EXPECT_EQ(last, guild_emblem::blank());
}

}  // namespace
}  // namespace client
