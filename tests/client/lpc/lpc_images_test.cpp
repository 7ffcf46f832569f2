#include "client/lpc/lpc_images.h"

#include <gtest/gtest.h>

#include <string>

#include "client/lpc/lpc_fixture.h"
#include "client/lpc/lpc_palette.h"

namespace client::test {
namespace {

class LoadedSheet : public LpcFixture {
 protected:
  // A sheet of `w` × `h` with one drawn pixel, at assets/lpc/{name}/walk.png.
  std::string sheet(const std::string& name, int w, int h) {
    engine::Image img(w, h);
    img.set_pixel(1, 1, 0xe5e6c7ff);
    const std::string path = "assets/lpc/" + name + "/walk.png";
    EXPECT_TRUE(tmp.put("assets/lpc/" + name + "/.d", ""));
    EXPECT_TRUE(img.save_png(tmp.file(path)));
    return path;
  }
  static size_t decoded() { return sheet_bytes(SheetBytes::Decoded); }
};

TEST_F(LoadedSheet, ASheetIsReadWhenFirstAskedForAndARecolourFoundByItsFileName) {
  const std::string path = sheet("torso", 64, 64);
  const SheetSet set{{{"walk", path}}};
  ImageSet first = load_sheets(set);
  EXPECT_FALSE(first.made("walk"));
  EXPECT_EQ(decoded(), 0u);  // loading only names the files
  ASSERT_TRUE(LPCPalette::apply_cloth_recolor(first, "blue"));
  EXPECT_FALSE(first.made("walk"));
  const SheetImage blue = first.get("walk");
  ASSERT_NE(blue, nullptr);
  EXPECT_EQ(blue->get_pixel(1, 1), 0x5a78c8ffu);
  EXPECT_EQ(decoded(), 64u * 64 * 4);

  // The same recolour of the same file, for another figure: the cached copy.
  ImageSet second = load_sheets(set);
  ASSERT_TRUE(LPCPalette::apply_cloth_recolor(second, "blue"));
  EXPECT_EQ(second.get("walk"), blue);
  EXPECT_EQ(decoded(), 64u * 64 * 4);
}

TEST_F(LoadedSheet, ASheetReadOnlyForARecolourIsLetGoAndAHeldOneShared) {
  const std::string torso = sheet("torso", 64, 64), body = sheet("body", 64, 64);
  const size_t bytes = 64 * 64 * 4;
  ImageSet cloth = load_sheets(SheetSet{{{"walk", torso}}});
  ASSERT_TRUE(LPCPalette::apply_cloth_recolor(cloth, "blue"));
  ASSERT_NE(cloth.get("walk"), nullptr);
  const SheetImage held = load_sheet(body);
  ASSERT_EQ(decoded(), 2 * bytes);

  EXPECT_EQ(load_sheet(body), held);  // held: shared
  EXPECT_EQ(decoded(), 2 * bytes);
  EXPECT_NE(load_sheet(torso), nullptr);  // only the recolour held it: read again
  EXPECT_EQ(decoded(), 3 * bytes);
}

TEST_F(LoadedSheet, ADamagedSheetShowsAsNoneAndIsNamedOnce) {
  ASSERT_TRUE(tmp.put("assets/lpc/bad/walk.png", "not a png"));
  const ImageSet set = load_sheets(SheetSet{{{"walk", "assets/lpc/bad/walk.png"}}});
  EXPECT_EQ(set.size(), 1u);  // known to exist until asked for
  EXPECT_EQ(set.get("walk"), nullptr);
  EXPECT_EQ(load_sheet("assets/lpc/bad/walk.png"), nullptr);
  EXPECT_EQ(logs.count("bad/walk.png"), 1u);
}

}  // namespace
}  // namespace client::test
