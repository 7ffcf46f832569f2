// The emblem editor's rules: where a point lands, what each tool paints,
// the mirror, the bucket's region, swatches, codes in and out, the preview.
#include "client/windows/guild/emblem_editor_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace client {
namespace {

namespace ge = guild_emblem;
using M = EmblemEditorModel;

// Cells are stored row by row, so (17, 5) is index 5 * 24 + 17 = 137. x and y must lie on the
// grid, as nothing here checks them.
int at(const M& m, int x, int y) { return m.cells()[size_t(y * ge::N + x)]; }
int painted(const M& m) {
  return int(std::count_if(m.cells().begin(), m.cells().end(), [](int v) { return v != 0; }));
}

// A cell is 11 px wide and 24 of them make 264 px. Truncation goes towards zero, so -5 / 11 =
// -0.45 becomes column 0, while -11.5 / 11 = -1.05 becomes -1 and is off. On the far side 263.9 is
// still cell 23 and 264 is already out.
TEST(EmblemEditorModel, PointsLandOnCellsByTruncation) {
  struct Case {
    const char* what;
    engine::Vector2 point;
    bool lands;
    int x, y;
  };
  const Case cases[] = {
      {"top left corner", {0, 0}, true, 0, 0},
      {"five px left of the canvas is column 0", {-5, 30}, true, 0, 2},
      {"five px above the canvas is row 0", {30, -5}, true, 2, 0},
      {"a whole cell left is off", {-11.5f, 30}, false, 0, 0},
      {"last pixel", {263.9f, 263.9f}, true, 23, 23},
      {"264 px right is off", {264, 30}, false, 0, 0},
      {"264 px below is off", {30, 264}, false, 0, 0},
      {"cell borders", {22, 11}, true, 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto cell = M::cell_at(c.point);
    ASSERT_EQ(cell.has_value(), c.lands);
    if (!c.lands) continue;
    EXPECT_EQ(cell->x, c.x);
    EXPECT_EQ(cell->y, c.y);
  }
}

// The mirror of column x is 23 - x, so 0 pairs with 23 and 11 with 12; no column is its own
// mirror.
TEST(EmblemEditorModel, PenAndEraserMirrorAtTheOppositeColumn) {
  struct Case {
    const char* what;
    const char* tool;
    bool mirror;
    int x;
    std::vector<int> painted_columns;
  };
  const Case cases[] = {
      {"column 0 mirrored paints 23", M::PEN, true, 0, {0, 23}},
      {"column 11 mirrored paints 12", M::PEN, true, 11, {11, 12}},
      {"column 12 mirrored paints 11", M::PEN, true, 12, {11, 12}},
      {"no mirror paints one", M::PEN, false, 0, {0}},
      {"eraser mirrored clears both", M::ERASE, true, 3, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    M m;
    m.reset();  // something for the eraser to clear
    m.clear();
    // Paints columns 3 and 20, a mirrored pair, one at a time with the mirror off. The eraser then
    // has to clear both with a single stroke at column 3.
    if (std::string(c.tool) == M::ERASE) {
      m.select_swatch(6);
      m.set_mirror(false);
      m.apply(3, 5);
      m.apply(20, 5);
    }
    m.select_tool(c.tool);
    m.set_mirror(c.mirror);
    EXPECT_TRUE(m.apply(c.x, 5));
    std::vector<int> cols;
    for (int x = 0; x < ge::N; ++x)
      if (at(m, x, 5) != 0) cols.push_back(x);
    EXPECT_EQ(cols, c.painted_columns);
    // Counts the whole canvas, so a cell painted outside row 5 would show up too.
    EXPECT_EQ(painted(m), int(c.painted_columns.size()));
  }
}

TEST(EmblemEditorModel, FillRecolorsTheRegionIgnoresTheMirrorAndAlwaysSaysChanged) {
  M m;
  m.reset();
  const std::string before = m.get_code();
  // The red half of the shield, bounded by the edge, the cross and the dark half.
  m.select_swatch(13);
  // Has to follow select_swatch, which switches back to the pen.
  m.select_tool(M::FILL);
  m.set_mirror(true);
  const int rev = m.revision();
  EXPECT_TRUE(m.apply(6, 5));
  EXPECT_GT(m.revision(), rev);
  int changed = 0;
  // Each changed cell must have held '8' before, so the fill stayed in its own colour, and the
  // count of 86 shows that it reached the whole region and no further.
  for (int i = 0; i < ge::LEN; ++i)
    if (m.get_code()[size_t(i)] != before[size_t(i)]) {
      ++changed;
      EXPECT_EQ(before[size_t(i)], '8') << "cell " << i;
    }
  EXPECT_EQ(changed, 86);
  // Column 17 is the mirror of column 6 (23 - 6) and keeps its old colour 9.
  EXPECT_EQ(at(m, 17, 5), 9) << "the mirror does not apply to the bucket";

  // Same colour: nothing changes, `changed` is still due.
  const std::string now = m.get_code();
  // The region already has this colour. The call must return true and finish, leaving the code as
  // it was.
  EXPECT_TRUE(m.apply(6, 5));
  EXPECT_EQ(m.get_code(), now);
}

TEST(EmblemEditorModel, DragsAndMotionWithTheBucketApplyNothing) {
  struct Case {
    const char* what;
    const char* tool;
    int expected_painted;
  };
  // The pen touches x = 5, 16 and 27, which are columns 0, 1 and 2, so 3 cells. The bucket floods
  // the empty canvas on the press: 24 * 24 = 576 cells.
  const Case cases[] = {{"pen paints along the drag", M::PEN, 3}, {"bucket fills on landing only", M::FILL, 576}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    M m;
    m.select_tool(c.tool);
    EXPECT_TRUE(m.press({5, 5}));
    m.select_swatch(7);
    // Picking a swatch selected the pen, so the tool under test is chosen again in the middle of
    // the stroke.
    m.select_tool(c.tool);
    EXPECT_EQ(m.motion({16, 5}), std::string(c.tool) == M::PEN);
    EXPECT_EQ(m.drag({27, 5}), std::string(c.tool) == M::PEN);
    EXPECT_FALSE(m.motion({300, 5})) << "off the canvas";
    m.release();
    // x = 38 would be column 3, on the canvas, so only the release can be why nothing is painted.
    EXPECT_FALSE(m.motion({38, 5})) << "not painting";
    EXPECT_EQ(painted(m), c.expected_painted);
  }
}

// Whatever tool was active, choosing a colour leaves the pen in hand, so callers who want the
// bucket must pick it after the colour.
TEST(EmblemEditorModel, SwatchesSelectThePen) {
  for (const char* tool : {M::PEN, M::ERASE, M::FILL}) {
    SCOPED_TRACE(tool);
    M m;
    m.select_tool(tool);
    m.select_swatch(11);
    EXPECT_EQ(m.tool(), M::PEN);
    EXPECT_EQ(m.colour(), 11);
  }
}

TEST(EmblemEditorModel, CodesInAndOutAndThePreview) {
  std::string upper = ge::default_code();
  std::transform(upper.begin(), upper.end(), upper.begin(), [](char ch) { return char(std::toupper(ch)); });
  // Makes sure that the code holds at least one upper case letter, whatever digits the default
  // has; lower gets the same change so that the two still match.
  upper[0] = 'F';
  std::string lower = ge::default_code();
  lower[0] = 'f';
  struct Case {
    const char* what;
    std::string code;
    std::string read_back;
  };
  const Case cases[] = {
      {"upper case reads back lower", upper, lower},
      {"575 digits load blank", lower.substr(1), ge::blank()},
      {"577 digits load blank", lower + "0", ge::blank()},
      {"a foreign character loads blank", "g" + lower.substr(1), ge::blank()},
      {"blank stays blank", ge::blank(), ge::blank()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    M m;
    // A model that was never given a code previews the default emblem. After set_code the preview
    // follows the cells, even when a bad code left them blank.
    EXPECT_EQ(m.preview_code(), ge::default_code()) << "before any code";
    m.set_code(c.code);
    EXPECT_EQ(m.get_code(), c.read_back);
    EXPECT_EQ(m.preview_code(), c.read_back) << "the cells as they are, blank as empty";
  }
}

TEST(EmblemEditorModel, ClearAndDefaultSayChanged) {
  M m;
  EXPECT_TRUE(m.reset());
  EXPECT_EQ(m.get_code(), ge::default_code());
  EXPECT_TRUE(m.clear());
  EXPECT_EQ(m.get_code(), ge::blank());
  // Cleared on purpose, the preview is blank and does not fall back to the default as it does in a
  // fresh model.
  EXPECT_EQ(m.preview_code(), ge::blank());
}

}  // namespace
}  // namespace client
