// The emblem code: its validity, the default design cell by cell, the
// picture and the view players see, and the editor's fill.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "client/guild/guild_emblem.h"
#include "engine/render/texture.h"
#include "engine/ui/texture_rect.h"

namespace client {
namespace {

namespace ge = guild_emblem;

int count(const std::string& code, char digit) { return static_cast<int>(std::count(code.begin(), code.end(), digit)); }

// A row of the design from its column ranges: {first, last, digit}.
struct Span {
  // Both ends are included: {5, 11} covers seven cells.
  int first, last;
  char digit;
};
// Columns that no span covers stay '0', and where spans overlap the later one wins.
std::string row_of(std::initializer_list<Span> spans) {
  std::string row(ge::N, '0');
  for (const Span& s : spans)
    for (int x = s.first; x <= s.last; ++x) row[x] = s.digit;
  return row;
}

TEST(GuildEmblem, DefaultDesignIsTheShieldWithTheCrossRowByRow) {
  const std::string code = ge::default_code();
  ASSERT_TRUE(ge::valid(code));
  // The two halves meet between columns 11 and 12, the middle of the 24 columns, with a border
  // cell at each side.
  const std::string upper = row_of({{4, 4, '4'}, {5, 11, '8'}, {12, 18, '9'}, {19, 19, '4'}});
  const std::string cross_arm = row_of({{4, 4, '4'}, {5, 10, '8'}, {11, 12, '5'}, {13, 18, '9'}, {19, 19, '4'}});
  const std::string cross_bar = row_of({{4, 4, '4'}, {5, 7, '8'}, {8, 15, '5'}, {16, 18, '9'}, {19, 19, '4'}});
  // Holds only the rows that have something drawn; the loop below expects every row missing from
  // the map to be all '0'.
  const std::map<int, std::string> rows = {
      {3, row_of({{4, 19, '4'}})},
      {4, upper}, {5, upper}, {6, upper}, {7, upper},
      {8, cross_arm}, {9, cross_arm}, {10, cross_bar}, {11, cross_bar}, {12, cross_arm}, {13, cross_arm},
      {14, row_of({{3, 3, '4'}, {4, 10, '8'}, {11, 12, '5'}, {13, 19, '9'}, {20, 20, '4'}})},
      {15, row_of({{5, 5, '4'}, {6, 11, '8'}, {12, 17, '9'}, {18, 18, '4'}})},
      {16, row_of({{6, 6, '4'}, {7, 11, '8'}, {12, 16, '9'}, {17, 17, '4'}})},
      {17, row_of({{7, 7, '4'}, {8, 11, '8'}, {12, 15, '9'}, {16, 16, '4'}})},
      {18, row_of({{8, 8, '4'}, {9, 11, '8'}, {12, 14, '9'}, {15, 15, '4'}})},
      {19, row_of({{9, 9, '4'}, {10, 11, '8'}, {12, 13, '9'}, {14, 14, '4'}})},
      {20, row_of({{10, 10, '4'}, {11, 11, '8'}, {12, 12, '9'}, {13, 13, '4'}})},
      {21, row_of({{11, 12, '4'}})},
  };
  for (int y = 0; y < ge::N; ++y) {
    SCOPED_TRACE("row " + std::to_string(y));
    auto it = rows.find(y);
    EXPECT_EQ(code.substr(y * ge::N, ge::N), it == rows.end() ? std::string(ge::N, '0') : it->second);
  }
  // The totals follow from the rows. For '5', four cross_arm rows give 2 each, two cross_bar rows
  // give 8 each and row 14 gives 2: 8 + 16 + 2 = 26. The fill test further down relies on the same
  // four counts, so a change to the design has to be carried there too.
  EXPECT_EQ(count(code, '8'), 86);
  EXPECT_EQ(count(code, '9'), 86);
  EXPECT_EQ(count(code, '4'), 52);
  EXPECT_EQ(count(code, '5'), 26);
}

TEST(GuildEmblem, ValidityAndWhatPlayersAreShown) {
  const std::string def = ge::default_code();
  std::string upper = def;
  // The default design uses decimal digits only, so this pass leaves it as it is and the 'F' below
  // becomes the code's one letter. The cast to unsigned char is needed because toupper is
  // undefined for negative values.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  upper[0] = 'F';  // a visible corner, so the code is neither blank nor the default
  std::string with_g = def;
  with_g[100] = 'g';
  struct Case {
    const char* name;
    std::string code;
    bool valid;
    bool shows_itself;
  };
  // Validity and display are separate questions: the blank code is valid, yet players see the
  // default in its place. A code that is shown comes back unchanged, upper-case letters included.
  const Case cases[] = {
      {"blank", ge::blank(), true, false},
      {"default", def, true, true},
      {"upper case", upper, true, true},
      {"575 digits", def.substr(0, 575), false, false},
      {"577 digits", def + "0", false, false},
      {"a g among them", with_g, false, false},
      {"empty", "", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ge::valid(c.code), c.valid);
    EXPECT_EQ(ge::shown(c.code), c.shows_itself ? c.code : def);
  }
  EXPECT_EQ(ge::blank(), std::string(576, '0'));
  EXPECT_EQ(ge::LEN, 576);
  // HEX lists its digits in lower case, and a digit's position is its value.
  EXPECT_EQ(ge::HEX.find('a'), 10u);
}

TEST(GuildEmblem, CellsReadEitherCaseAndCodesAreWrittenInLowerCase) {
  std::string upper(ge::LEN, 'A');
  upper[ge::LEN - 1] = 'F';
  const auto cells = ge::cells(upper);
  EXPECT_EQ(cells[0], 10);
  EXPECT_EQ(cells[ge::LEN - 1], 15);
  EXPECT_EQ(ge::code_of(cells), std::string(ge::LEN - 1, 'a') + "f");
  // Values outside 0..15 are held to the nearest end, so 40 is written as 'f' and -3 as '0'.
  // Keeping only the low four bits would give "8d" instead.
  ge::Cells out_of_range{};
  out_of_range[0] = 40;
  out_of_range[1] = -3;
  EXPECT_EQ(ge::code_of(out_of_range).substr(0, 2), "f0");
  EXPECT_EQ(ge::cells("zz"), ge::Cells{}) << "an invalid code has no cells";
}

TEST(GuildEmblem, ImageTakesThePaletteCellByCellAndAnInvalidCodeIsTransparent) {
  std::string code = ge::blank();
  code[0] = '8';                    // (0, 0) red
  code[23] = 'D';                   // (23, 0) blue, upper case
  // Cells lie row by row, so (x, y) is at y * N + x: here 5 * 24 + 7 = 127.
  code[5 * ge::N + 7] = '1';        // (7, 5) near black
  const engine::Image img = ge::to_image(code);
  ASSERT_EQ(img.width(), 24);
  ASSERT_EQ(img.height(), 24);
  // A pixel reads as red, green, blue, alpha from the high byte down; the trailing ff is full
  // opacity.
  EXPECT_EQ(img.get_pixel(0, 0), 0xd23a2bffu);
  EXPECT_EQ(img.get_pixel(23, 0), 0x3a78e0ffu);
  EXPECT_EQ(img.get_pixel(7, 5), 0x0b0705ffu);
  EXPECT_EQ(img.get_pixel(1, 0), 0u) << "index 0 is transparent";
  // One digit short, so invalid: the image keeps its 24 by 24 size, but no pixel in it is used.
  const engine::Image bad = ge::to_image(code.substr(1));
  ASSERT_EQ(bad.width(), 24);
  EXPECT_EQ(bad.used_rect(), (engine::Image::Rect{0, 0, 0, 0}));
}

TEST(GuildEmblem, ViewShowsTheDefaultForBlankOrInvalidSharpAndLettingTheMouseThrough) {
  std::string mine = ge::blank();
  // A single non-zero cell is enough to make the code count as the guild's own design and not as
  // blank.
  mine[0] = '6';
  struct Case {
    const char* name;
    std::string code;
    std::string drawn;
    int size;
  };
  const Case cases[] = {{"blank", ge::blank(), ge::default_code(), 16},
                        {"invalid", "abc", ge::default_code(), 48},
                        {"its own", mine, mine, 192}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto v = ge::view(c.code, c.size);
    ASSERT_TRUE(v->get_texture());
    const engine::Image* drawn = v->get_texture()->image();
    ASSERT_TRUE(drawn);
    const engine::Image want = ge::to_image(c.drawn);
    // i % 24 is the column and i / 24 the row. ASSERT stops at the first wrong pixel, where EXPECT
    // could report up to 576 of them.
    for (int i = 0; i < ge::LEN; ++i) ASSERT_EQ(drawn->get_pixel(i % 24, i / 24), want.get_pixel(i % 24, i / 24)) << i;
    EXPECT_EQ(v->get_texture()->filter(), engine::TextureFilter::Nearest);
    EXPECT_EQ(v->get_stretch_mode(), engine::StretchMode::KeepAspectCentered);
    EXPECT_EQ(v->get_custom_minimum_size(), (engine::Vector2{float(c.size), float(c.size)}));
    EXPECT_EQ(v->get_mouse_filter(), engine::MouseFilter::Ignore);
  }
}

TEST(GuildEmblem, FillRecoloursOneSideConnectedRegion) {
  const ge::Cells shield = ge::cells(ge::default_code());
  struct Case {
    const char* name;
    int x, y, value;
    int changed;  // cells whose value moved
  };
  // The first three fills cover a whole region each, so their counts are the design's totals; the
  // background is what the four colours leave, 326 cells. For (24, 0) the formula y * N + x gives
  // 24, which is really cell (0, 1), so a check of the index alone would let it through: x and y
  // must each be checked.
  const Case cases[] = {
      {"a red cell recolours the whole red half", 6, 5, 11, 86},
      {"a cell of the cross recolours only the cross", 12, 11, 11, 26},
      {"the background around the shield", 0, 0, 7, 576 - 86 - 86 - 52 - 26},
      {"the colour already there", 6, 5, 8, 0},
      {"off the grid", 24, 0, 3, 0},
      {"above the grid", 0, -1, 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case fills its own copy, and the untouched shield serves to find the cells that moved.
    ge::Cells cells = shield;
    ge::flood_fill(cells, c.x, c.y, c.value);
    int changed = 0;
    for (int i = 0; i < ge::LEN; ++i)
      if (cells[i] != shield[i]) {
        ++changed;
        EXPECT_EQ(cells[i], c.value);
      }
    EXPECT_EQ(changed, c.changed);
  }
  // Cells touching only at a corner are not connected.
  ge::Cells diagonal{};
  diagonal[0] = 1;
  // N + 1 is cell (1, 1), which meets (0, 0) only at a corner.
  diagonal[ge::N + 1] = 1;
  ge::flood_fill(diagonal, 0, 0, 2);
  EXPECT_EQ(diagonal[0], 2);
  EXPECT_EQ(diagonal[ge::N + 1], 1);
}

TEST(GuildEmblem, MirrorColumnPairsEachColumnWithItsOpposite) {
  // The opposite of x is 23 - x, so 5 pairs with 18. With an even number of columns none is its
  // own mirror, and mirroring twice gives the column back.
  for (auto [x, m] : {std::pair{0, 23}, std::pair{23, 0}, std::pair{11, 12}, std::pair{12, 11}, std::pair{5, 18}}) {
    SCOPED_TRACE(x);
    EXPECT_EQ(ge::mirror_column(x), m);
  }
}

}  // namespace
}  // namespace client
