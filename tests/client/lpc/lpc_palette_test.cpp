/*
 * Checks how sheets are recoloured by swapping the colours of a source ramp for those of a target
 * ramp, index by index. The first tests drive `recolor` directly for matching rules and sheet
 * edges; the later ones go through the cloth, hair, body, eye and dagger calls, which pick their
 * ramps from built-in tables or from JSON files under the fixture's temporary folder. A recolour
 * replaces the image held by the set and leaves the source sheet as it was, so the tests compare
 * image pointers as well as pixels. A call that returns false leaves the set unchanged.
 */
#include "client/lpc/lpc_palette.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "client/lpc/lpc_fixture.h"

namespace client::test {
namespace {

using P = LPCPalette;

// A 64 × 64 sheet with the given pixels (x, y, 0xRRGGBBAA), the rest clear.
SheetImage sheet(std::initializer_list<std::tuple<int, int, uint32_t>> pixels, int w = 64, int h = 64) {
  engine::Image img = engine::Image::made(w, h);
  for (const auto& [x, y, c] : pixels) img.set_pixel(x, y, c);
  // Sheets are shared as const, so a recolour has to make a new image instead of writing into this
  // one.
  return std::make_shared<const engine::Image>(std::move(img));
}

ImageSet one(SheetImage image) { return ImageSet{{{"walk", std::move(image)}}}; }

using PaletteTest = LpcFixture;

TEST_F(PaletteTest, TolerancePrecedenceAndAlphaDecideWhichPixelsChange) {
  // Source 100,100,100 → 10,20,30 and 115,100,100 → 200,0,0 (within 10 of
  // both for the pixel at 108).
  const Ramp source{0x646464ff, 0x736464ff};
  const Ramp target{0x0a141eff, 0xc80000ff};
  struct Case {
    const char* what;
    uint32_t pixel;
    uint32_t expected;
  };
  // A pixel matches when each channel is at most 10 away. Red 108 is 8 from the first source and 7
  // from the second, yet the first wins: order decides, not distance. Red 122 is 22 from the first
  // and 7 from the second, so it takes the second target. Alpha 2 or less is skipped.
  const Case cases[] = {
      {"exact", 0x646464ff, 0x0a141eff},
      {"10 off in each channel", 0x5a6e5aff, 0x0a141eff},
      {"11 off in one channel", 0x646459ff, 0x646459ff},
      {"near both: the earlier source wins", 0x6c6464ff, 0x0a141eff},
      {"only near the second", 0x7a6464ff, 0xc80000ff},
      {"alpha 2 is left alone", 0x64646402, 0x64646402},
      {"alpha 3 changes and keeps its alpha", 0x64646403, 0x0a141e03},
      {"half alpha kept", 0x64646480, 0x0a141e80},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The pixel at (60, 60) matches neither source and stretches the drawn area well beyond the
    // pixel under test.
    ImageSet set = one(sheet({{5, 7, c.pixel}, {60, 60, 0x010101ff}}));
    // True means the set was processed, not that a pixel changed: the "11 off" and "alpha 2" cases
    // return true as well.
    ASSERT_TRUE(P::recolor(set, source, target));
    EXPECT_EQ(set.get("walk")->get_pixel(5, 7), c.expected);
  }
}

TEST_F(PaletteTest, EveryCellIsWalkedWithinItsUsedRectangleToTheSheetEdges) {
  const Ramp source{0xff0000ff}, target{0x00ff00ff};
  // 150 × 100: cells cut at the right and bottom edges.
  ImageSet set = one(sheet({{0, 0, 0xff0000ff}, {63, 63, 0xff0000ff}, {64, 0, 0xff0000ff}, {149, 99, 0xff0000ff},
                            {130, 70, 0x0000ffff}},
                           150, 100));
  ASSERT_TRUE(P::recolor(set, source, target));
  const auto& img = *set.get("walk");
  // With 64-pixel cells, (0, 0) and (63, 63) are opposite corners of the first cell, (64, 0)
  // starts the second, and (149, 99) is the last pixel of a corner cell only 22 × 36 in size.
  for (auto [x, y] : {std::pair{0, 0}, {63, 63}, {64, 0}, {149, 99}}) EXPECT_EQ(img.get_pixel(x, y), 0x00ff00ffu);
  EXPECT_EQ(img.get_pixel(130, 70), 0x0000ffffu);
  // A clear pixel stays fully zero; it does not pick up the target's colour.
  EXPECT_EQ(img.get_pixel(1, 1), 0u);
}

TEST_F(PaletteTest, TheSameSheetAndRampsGiveTheCachedImageAndSourcesStayWhole) {
  const SheetImage src = sheet({{1, 1, 0xe5e6c7ff}});
  ImageSet a = one(src), b = one(src);
  ASSERT_TRUE(P::apply_cloth_recolor(a, "blue"));
  ASSERT_TRUE(P::apply_cloth_recolor(b, "blue"));
  // Both sets hold the same source sheet and ask for the same ramps, so they get one image, not
  // two equal ones.
  EXPECT_EQ(a.get("walk"), b.get("walk"));
  EXPECT_NE(a.get("walk"), src);
  EXPECT_EQ(src->get_pixel(1, 1), 0xe5e6c7ffu);
  EXPECT_EQ(a.get("walk")->get_pixel(1, 1), 0x5a78c8ffu);
  // A second pair applies to the first one's output, a new image.
  ASSERT_TRUE(P::apply_cloth_recolor(a, "forest"));
  EXPECT_EQ(a.get("walk")->get_pixel(1, 1), 0x5a78c8ffu);  // blue is not a cloth source colour
  // Entries without an image are carried over.
  ImageSet with_gap{{{"walk", nullptr}, {"idle", src}}};
  ASSERT_TRUE(P::apply_cloth_recolor(with_gap, "blue"));
  EXPECT_EQ(with_gap.get("walk"), nullptr);
  // The cached image is found by sheet and ramps, not by animation name: "idle" here gets the
  // image made earlier for "walk".
  EXPECT_EQ(with_gap.get("idle"), b.get("walk"));
  ImageSet empty;
  // A set with no entries has nothing to recolour and reports false.
  EXPECT_FALSE(P::apply_cloth_recolor(empty, "blue"));
}

TEST_F(PaletteTest, ColourStringsAndSignatures) {
  struct Case {
    const char* text;
    uint32_t rgba;
  };
  // Leading # signs are dropped, however many. Six digits get alpha ff, eight carry their own, and
  // other lengths (0, 3, 7) give opaque white. A character that is no hex digit counts as 0, so
  // "zz" reads as 00.
  const Case cases[] = {
      {"5a78c8", 0x5a78c8ff}, {"#5a78c8", 0x5a78c8ff}, {"###5A78C8", 0x5a78c8ff}, {"#5a78c880", 0x5a78c880},
      {"#abc", 0xffffffff},   {"", 0xffffffff},        {"#zz78c8", 0x0078c8ff},  {"#1234567", 0xffffffff},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(P::parse_hex_color(c.text), c.rgba);
  }
  Ramp src, dst;
  for (auto c : P::CLASS_CLOTH_SOURCE) src.push_back(P::parse_hex_color(c));
  // Empty slots must be skipped, because "" parses to opaque white and would add a false colour to
  // the ramp.
  for (auto c : P::CLASS_CLOTH[0].colors)
    if (!c.empty()) dst.push_back(P::parse_hex_color(c));
  EXPECT_EQ(P::palette_signature(src, dst), "e5e6c7c4b59f958080ffffff>5a78c83f5aa02b3f788fb0ee");
  // Alpha is left out of the signature, and an empty target still leaves the ">" in place.
  EXPECT_EQ(P::palette_signature({0x12345600}, {}), "123456>");
}

TEST_F(PaletteTest, FileVariantsBuiltInNamesAndWarnings) {
  ASSERT_TRUE(tmp.put("assets/lpc/palettes/cloth.json",
                      R"({"source":["#e5e6c7"],"blue":["#010203"],"teal":["#00ffff"]})"));
  // This file has no "source" entry, so its "red" has nothing to be matched from and counts as not
  // found.
  ASSERT_TRUE(tmp.put("assets/lpc/palettes/hair.json", R"({"red":["#ff0000"]})"));
  ASSERT_TRUE(tmp.put("assets/lpc/palettes/body.json", R"({"source":["#102030","#405060"],"tan":["#aa0000"]})"));
  const SheetImage src = sheet({{1, 1, 0xe5e6c7ff}, {2, 2, 0x102030ff}, {3, 3, 0x405060ff}});

  ImageSet built_in = one(src);
  ASSERT_TRUE(P::apply_cloth_recolor(built_in, "blue"));  // the built-in "blue" wins over the file's
  EXPECT_EQ(built_in.get("walk")->get_pixel(1, 1), 0x5a78c8ffu);

  ImageSet from_file = one(src);
  ASSERT_TRUE(P::apply_cloth_recolor(from_file, "teal"));
  EXPECT_EQ(from_file.get("walk")->get_pixel(1, 1), 0x00ffffffu);

  // "source" missing, a variant missing, a file missing: unchanged, warned.
  struct Case {
    bool (*apply)(ImageSet&, std::string_view);
    const char* variant;
    const char* warning;
  };
  const Case cases[] = {
      {&P::apply_hair_recolor, "red", "LPCPalette: hair variant 'red' not found"},
      {&P::apply_cloth_recolor, "plum", "LPCPalette: cloth variant 'plum' not found"},
      {&P::apply_eye_recolor, "green", "LPCPalette: eye variant 'green' not found"},
      // Another player's hair colour never writes raw control bytes.
      {&P::apply_hair_recolor, "a\nb", "LPCPalette: hair variant 'a\\x0ab' not found"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.variant);
    ImageSet set = one(src);
    EXPECT_FALSE(c.apply(set, c.variant));
    // The same pointer, not just equal pixels: a failed recolour makes no copy.
    EXPECT_EQ(set.get("walk"), src);
    EXPECT_TRUE(logs.contains(c.warning));
  }

  // Unequal ramps pair only the shorter length, with one warning.
  for (int i = 0; i < 2; ++i) {
    // "tan" has one colour for two sources, so 0x102030 becomes 0xaa0000 and 0x405060 has no
    // partner and stays. The second pass proves the warning is not repeated.
    ImageSet set = one(src);
    ASSERT_TRUE(P::apply_body_recolor(set, "tan"));
    EXPECT_EQ(set.get("walk")->get_pixel(2, 2), 0xaa0000ffu);
    EXPECT_EQ(set.get("walk")->get_pixel(3, 3), 0x405060ffu);
  }
  EXPECT_EQ(logs.count("body variant 'tan' has 1 colours for 2"), 1u);
  EXPECT_EQ(P::get_palette(P::CLOTH_FILE, "teal"), (Ramp{0x00ffffff}));
  EXPECT_TRUE(P::get_palette(P::CLOTH_FILE, "nope").empty());
}

TEST_F(PaletteTest, NoFileIsReadForNoRecolouringAndAMissingFileIsTriedAgain) {
  const SheetImage src = sheet({{1, 1, 0x102030ff}});
  ImageSet set = one(src);
  // Cleared so that the empty-log check below covers just the four calls that follow.
  logs.clear();
  // "light", the empty string and "wood" mean the art as drawn: each returns false before any
  // palette is looked up.
  EXPECT_FALSE(P::apply_body_recolor(set, "light"));
  EXPECT_FALSE(P::apply_body_recolor(set, ""));
  EXPECT_FALSE(P::apply_hair_recolor(set, ""));
  EXPECT_FALSE(P::apply_dagger_material(set, "wood"));
  EXPECT_EQ(set.get("walk"), src);
  EXPECT_EQ(logs.joined(), "");  // nothing looked up, nothing warned

  // The failed lookup must not be remembered: once the file is written, the same call finds
  // "violet".
  EXPECT_TRUE(P::get_palette(P::EYES_FILE, "violet").empty());
  ASSERT_TRUE(tmp.put("assets/lpc/palettes/eyes.json", R"({"source":["#102030"],"violet":["#00ff00"]})"));
  EXPECT_EQ(P::get_palette(P::EYES_FILE, "violet"), (Ramp{0x00ff00ff}));
  ASSERT_TRUE(P::apply_eye_recolor(set, "violet"));
  EXPECT_EQ(set.get("walk")->get_pixel(1, 1), 0x00ff00ffu);
}

TEST_F(PaletteTest, DaggerMaterials) {
  EXPECT_TRUE(P::is_dagger_material("iron"));
  EXPECT_TRUE(P::is_dagger_material("mythic"));
  EXPECT_FALSE(P::is_dagger_material("metal_t5"));
  // "iron" is the source ramp: exact colours stay, near ones snap to it.
  ImageSet set = one(sheet({{1, 1, 0x726b7eff}, {2, 2, 0x7c7584ff}, {3, 3, 0x411e05ff}}));
  // Mapping iron to itself still moves near colours: 0x7c7584 is 10, 10 and 6 away from 0x726b7e
  // and becomes it.
  ASSERT_TRUE(P::apply_dagger_material(set, "iron"));
  EXPECT_EQ(set.get("walk")->get_pixel(1, 1), 0x726b7effu);
  EXPECT_EQ(set.get("walk")->get_pixel(2, 2), 0x726b7effu);
  // Applied to the iron result, where the pixel at (3, 3) still has its source colour.
  ASSERT_TRUE(P::apply_dagger_material(set, "gold"));
  EXPECT_EQ(set.get("walk")->get_pixel(3, 3), 0x3c0f0fffu);
}

}  // namespace
}  // namespace client::test
