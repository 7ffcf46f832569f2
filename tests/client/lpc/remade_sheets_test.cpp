// A figure's sheets live once: when the driver holds a sheet's texture, its
// pixels go from every cache and figure, and come back from their recipe
// (the file, the recolour, the mirroring, the drawn mouth) the same, byte
// for byte, whenever the CPU or a new context asks; another figure of the
// same look meanwhile makes nothing. The sheet textures stay within their
// budget whatever order figures are met in, the least recently drawn going
// first.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client/lpc/lpc_character.h"
#include "client/lpc/lpc_dual_wield.h"
#include "client/lpc/lpc_fixture.h"
#include "client/lpc/lpc_images.h"
#include "client/lpc/lpc_mouth.h"
#include "client/lpc/lpc_palette.h"
#include "engine/render/gl_window.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace client::test {
namespace {

// A walk sheet (nine frames, four rows) with a cloth colour, a pair of
// eyes and a fainter pixel in every frame, each frame a little apart, so
// every making changes something and a wrong frame shows.
engine::Image walk_art() {
  engine::Image img(9 * 64, 4 * 64);
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 9; ++c) {
      img.fill_rect(c * 64 + 20 + c, r * 64 + 30, 8, 12, 0xe5e6c7ff);
      img.set_pixel(c * 64 + 28, r * 64 + 20 + r, 0xffffffff);
      img.set_pixel(c * 64 + 35, r * 64 + 20 + r, 0xffffffff);
      img.set_pixel(c * 64 + 40, r * 64 + 50, 0x00000080);
    }
  return img;
}

bool same_bytes(const engine::Image* a, const engine::Image& b) {
  return a && a->width() == b.width() && a->height() == b.height() &&
         std::memcmp(a->data(), b.data(), b.byte_size()) == 0;
}

class RemadeSheets : public LpcFixture {
 protected:
  static constexpr const char* PATH = "assets/lpc/torso/walk.png";
  void SetUp() override {
    LpcFixture::SetUp();
    ASSERT_TRUE(tmp.put("assets/lpc/torso/.d", ""));
    ASSERT_TRUE(walk_art().save_png(tmp.file(PATH)));
  }
  static ImageSet from_file() { return load_sheets(SheetSet{{{"walk", PATH}}}); }
  // A figure of one walking layer showing `set`.
  static std::unique_ptr<LPCCharacter> figure(ImageSet set) {
    auto c = std::make_unique<LPCCharacter>();
    c->add_layer("body", std::move(set));
    c->play("walk", "left");
    return c;
  }
  static size_t made_bytes() { return sheet_bytes(SheetBytes::Decoded) + sheet_bytes(SheetBytes::Made); }

  struct Recipe {
    const char* name;
    std::function<ImageSet(ImageSet)> make;
  };
  static std::vector<Recipe> recipes() {
    return {
        {"read from its file", [](ImageSet s) { return s; }},
        {"recoloured", [](ImageSet s) { return LPCPalette::apply_cloth_recolor(s, "blue") ? s : ImageSet{}; }},
        {"mirrored", [](ImageSet s) { return LPCDualWield::mirror_textures(s); }},
        {"a mouth drawn from it", [](ImageSet s) { return LPCMouth::build_textures(s, ANIM_DEFS, "smile", "red"); }},
        {"recoloured, then mirrored",
         [](ImageSet s) {
           LPCPalette::apply_cloth_recolor(s, "blue");
           return LPCDualWield::mirror_textures(s);
         }},
    };
  }
};

TEST_F(RemadeSheets, UploadedPixelsGoFromEveryHolderAndComeBackTheSame) {
  for (const Recipe& r : recipes()) {
    SCOPED_TRACE(r.name);
    // What the sheet is, made by hand without any figure.
    const SheetImage want_held = r.make(from_file()).get("walk");
    ASSERT_TRUE(want_held);
    const engine::Image want = *want_held;

    auto shown = figure(r.make(from_file()));
    const std::shared_ptr<engine::Texture> tex = shown->get_layer("body")->get_texture();
    ASSERT_TRUE(tex);
    ASSERT_TRUE(same_bytes(tex->upload_pixels(), want)) << "the texture shows the sheet";
    std::weak_ptr<const engine::Image> pixels;
    tex->read_once([](const engine::Image&) {});
    {
      const engine::Image* p = tex->upload_pixels();
      ASSERT_TRUE(p);
      pixels = shown->get_layer("body")->textures().get("walk");
      ASSERT_FALSE(pixels.expired());
    }
    // Uploaded: the texture lets go, and nothing else held them.
    EXPECT_TRUE(tex->release_pixels());
    EXPECT_FALSE(shown->get_layer("body")->textures().sheet("walk")->holds()) << "the figure's sheet let go";
    // The hand-made copy above is the one other holder; without it, gone.
    const std::weak_ptr<const engine::Image> hand = want_held;
    EXPECT_EQ(hand.lock(), pixels.lock()) << "one image, shared";

    // Asked again on the CPU: made the same from the recipe.
    const size_t before = made_bytes();
    EXPECT_TRUE(same_bytes(tex->image(), want));
    EXPECT_TRUE(tex->holds_pixels()) << "a CPU reader keeps them";
    EXPECT_EQ(made_bytes(), before) << "still held by the hand-made copy: nothing made";
  }
}

TEST_F(RemadeSheets, LetGoEverywhereTheyAreMadeAgainByteForByteAndASecondFigureMakesNothing) {
  for (const Recipe& r : recipes()) {
    SCOPED_TRACE(r.name);
    engine::Image want;
    {
      const SheetImage made = r.make(from_file()).get("walk");
      ASSERT_TRUE(made);
      want = *made;
    }
    made_sheets().release_unheld();
    auto shown = figure(r.make(from_file()));
    const std::shared_ptr<engine::Texture> tex = shown->get_layer("body")->get_texture();
    ASSERT_TRUE(tex);
    std::weak_ptr<const engine::Image> pixels = shown->get_layer("body")->textures().get("walk");
    ASSERT_TRUE(tex->release_pixels());
    EXPECT_TRUE(pixels.expired()) << "no cache, figure or source keeps them";
    EXPECT_EQ(made_sheets().kept(), 0u);

    // A second figure of the same look finds the texture: nothing read or
    // made, the same frame and the same box of pixels.
    const size_t before = made_bytes();
    auto again = figure(r.make(from_file()));
    LPCLayer* layer = again->get_layer("body");
    EXPECT_EQ(layer->get_texture(), tex);
    EXPECT_EQ(made_bytes(), before);
    EXPECT_EQ(layer->get_region_rect(), shown->get_layer("body")->get_region_rect());
    EXPECT_EQ(layer->drawn_box(), shown->get_layer("body")->drawn_box());
    EXPECT_TRUE(layer->drawn_box().has_area());
    EXPECT_EQ(made_bytes(), before) << "the box was found as the sheet was made";

    // Read on the CPU: made again, the same bytes.
    EXPECT_TRUE(same_bytes(tex->upload_pixels(), want));
    EXPECT_GT(made_bytes(), before);
    EXPECT_TRUE(tex->release_pixels()) << "the upload's read does not keep them";
  }
}

TEST_F(RemadeSheets, AWeaponSheetShownElsewhereKeepsItsFrameSizeUnmade) {
  // Oversize frames: a 128-pixel walk sheet, known from its height.
  engine::Image big(9 * 128, 4 * 128);
  big.fill_rect(40, 40, 30, 30, 0xe5e6c7ff);
  ASSERT_TRUE(tmp.put("assets/lpc/weapon/.d", ""));
  ASSERT_TRUE(big.save_png(tmp.file("assets/lpc/weapon/walk.png")));
  const SheetSet set{{{"walk", "assets/lpc/weapon/walk.png"}}};
  auto first = figure(load_sheets(set));
  ASSERT_TRUE(first->get_layer("body")->get_texture()->release_pixels());
  const size_t before = made_bytes();
  auto second = figure(load_sheets(set));
  LPCLayer* layer = second->get_layer("body");
  EXPECT_FALSE(layer->textures().made("walk")) << "shown through the first figure's texture";
  EXPECT_EQ(layer->frame_size("walk"), 128);
  EXPECT_EQ(layer->get_region_rect(), engine::Rect2(128, 128, 128, 128)) << "the walk's second frame, facing left";
  EXPECT_EQ(made_bytes(), before);
}

// On a real context: a figure whose sheet went after the upload draws the
// same frames, and so does a new context, which makes the sheet once more.
TEST_F(RemadeSheets, DrawnTheSameAfterLettingGoAndOnANewContext) {
  engine::GlWindow window;
  std::string why;
  if (!window.open({96, 96, true, false, "remade sheets"}, &why)) GTEST_SKIP() << "no GL context: " << why;
  ImageSet set = from_file();
  ASSERT_TRUE(LPCPalette::apply_cloth_recolor(set, "blue"));
  auto shown = figure(std::move(set));
  LPCLayer* layer = shown->get_layer("body");
  const std::shared_ptr<engine::Texture> tex = layer->get_texture();
  engine::DrawList picture;
  picture.draw_texture_rect_region(tex, engine::Rect2(16, 16, 64, 64), layer->get_region_rect());
  auto shot = [&](engine::Renderer& renderer, engine::Image& out) {
    engine::CanvasFrame frame;
    engine::CanvasItemRecord item;
    item.list = &picture;
    item.filter = engine::TextureFilter::Nearest;
    frame.add_layer(0).items.push_back(item);
    renderer.set_clear_color(engine::Color(0.1f, 0.2f, 0.1f, 1));
    renderer.render(frame, {96, 96});
    ASSERT_TRUE(renderer.read_pixels(out));
  };
  engine::Image first, again, fresh;
  {
    engine::Renderer renderer;
    if (!renderer.init(&why)) GTEST_SKIP() << "renderer: " << why;
    shot(renderer, first);
    EXPECT_FALSE(tex->holds_pixels()) << "let go after the upload";
    const size_t before = made_bytes();
    shot(renderer, again);
    EXPECT_EQ(made_bytes(), before) << "later frames ask nothing";
    EXPECT_TRUE(same_bytes(&again, first));
  }
  const size_t before = made_bytes();
  engine::Renderer renderer;
  ASSERT_TRUE(renderer.init(&why)) << why;
  shot(renderer, fresh);
  EXPECT_GT(made_bytes(), before) << "the new context's upload made it again";
  EXPECT_TRUE(same_bytes(&fresh, first));
  EXPECT_FALSE(tex->holds_pixels());
}

// Figures met and left in many orders under a budget of two sheets: what is
// kept never passes it, and it is what was drawn last.
TEST_F(RemadeSheets, TheBudgetHoldsAndKeepsTheLastDrawnWhateverTheOrder) {
  struct Case {
    const char* order;    // figures met, one letter a look
    const char* kept;     // the looks whose textures remain, in any order
  };
  const Case cases[] = {
      {"abc", "bc"},
      {"abca", "ca"},
      {"aaab", "ab"},
      {"abcdcba", "ab"},
      {"abab", "ab"},
      {"dcbadcba", "ba"},
  };
  const size_t one = size_t(9 * 64) * size_t(4 * 64) * 4;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.order);
    engine::SceneTree tree;  // a run of its own
    LPCCharacter::set_sheet_texture_budget(2 * one);
    std::map<char, std::weak_ptr<engine::Texture>> textures;
    std::map<char, SheetImage> art;
    for (char look : std::string(c.order)) {
      if (!art.count(look)) {
        engine::Image img = walk_art();
        img.set_pixel(1, 1, 0x01010100u | uint32_t(look));
        img.set_identity(std::string("look:") + look);
        art[look] = std::make_shared<const engine::Image>(std::move(img));
      }
      ImageSet set;
      set.set("walk", art[look]);
      auto met = figure(std::move(set));
      const auto tex = met->get_layer("body")->get_texture();
      tex->mark_drawn();
      textures[look] = tex;
      EXPECT_LE(LPCCharacter::sheet_texture_bytes(), 2 * one);
    }
    std::string kept;
    for (const auto& [look, tex] : textures)
      if (!tex.expired()) kept += look;
    std::string want = c.kept;
    std::sort(want.begin(), want.end());
    EXPECT_EQ(kept, want);
  }
}

}  // namespace
}  // namespace client::test
