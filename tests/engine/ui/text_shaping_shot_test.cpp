// Shaped text drawn by the real renderer on software GL: kerned pairs beside
// the same letters set at their plain advances, and a line mixing the body
// face, fallback symbols and colour emoji. The picture is written to the
// build's screenshots folder for people to look at.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/core/scene_tree.h"
#include "engine/core/utf8.h"
#include "engine/text/font_cache.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/label.h"
#include "engine/ui/theme.h"
#include "support/offscreen_shot.h"

namespace engine {
namespace {

constexpr uint32_t BACKDROP = 0x101216ffu;

struct InkSpan {
  int left = -1, right = -1;
  int width() const { return left < 0 ? 0 : right - left + 1; }
};

// Columns of `r` holding any pixel clearly brighter than the backdrop.
InkSpan ink_span(const Image& img, Rect2 r) {
  InkSpan s;
  for (int x = int(r.position.x); x < int(r.position.x + r.size.x); ++x)
    for (int y = int(r.position.y); y < int(r.position.y + r.size.y); ++y) {
      const uint32_t p = img.get_pixel(x, y);
      if (int((p >> 24) & 0xff) + int((p >> 16) & 0xff) + int((p >> 8) & 0xff) > 300) {
        if (s.left < 0) s.left = x;
        s.right = x;
        break;
      }
    }
  return s;
}

// Pixels of `r` with a strong hue (colour emoji; text is tinted one colour).
int coloured_pixels(const Image& img, Rect2 r, uint32_t text_colour) {
  int n = 0;
  for (int y = int(r.position.y); y < int(r.position.y + r.size.y); ++y)
    for (int x = int(r.position.x); x < int(r.position.x + r.size.x); ++x) {
      const uint32_t p = img.get_pixel(x, y);
      const int cr = (p >> 24) & 0xff, cg = (p >> 16) & 0xff, cb = (p >> 8) & 0xff;
      const int hi = std::max({cr, cg, cb}), lo = std::min({cr, cg, cb});
      const int tr = (text_colour >> 24) & 0xff, tb = (text_colour >> 8) & 0xff;
      // Far from both grey and the text's own gold.
      if (hi - lo > 90 && std::abs(cr - tr) + std::abs(cb - tb) > 120) ++n;
    }
  return n;
}

TEST(TextShapingShot, KernedPairsAndEmojiOnSoftwareGl) {
  const char* root = std::getenv("QUINTARRA_SOURCE_DIR");
  const std::string inter = (root ? std::string(root) + "/" : std::string()) + "assets/fonts/Inter-Variable.ttf";
  if (!std::filesystem::exists(inter)) GTEST_SKIP() << "fonts not fetched (tools/fetch-fonts)";
  test::OffscreenShot shot;
  std::string why;
  if (!shot.open({1280, 720}, &why)) GTEST_SKIP() << "no GL context: " << why;

  constexpr int SIZE = 56;
  constexpr uint32_t GOLD = 0xf0c040ffu;
  SceneTree tree;
  auto theme = std::make_shared<Theme>();
  auto font = text::font_cache().get(inter, SIZE);
  ASSERT_EQ(font->name(), inter);
  theme->set_default_font(font);
  theme->set_default_font_size(SIZE);
  auto* ui = tree.get_root()->add_child<Control>("UI");
  ui->set_theme(theme);
  ui->set_size({1280, 720});
  auto* backdrop = ui->add_child<ColorRect>("Backdrop", Color::hex(BACKDROP));
  backdrop->set_anchors_and_offsets_preset(LayoutPreset::FullRect);

  // Left: each pair as one shaped label. Right: the same letters, each its
  // own label, at the plain advances (what the text looked like unkerned).
  const char* pairs[] = {"AV", "Te", "Vo"};
  std::vector<Label*> kerned;
  std::vector<Rect2> kerned_rects, plain_rects;
  for (int i = 0; i < 3; ++i) {
    const float y = 40.0f + i * 110.0f;
    auto* k = ui->add_child<Label>("Kerned", pairs[i]);
    k->set_position({80, y});
    kerned.push_back(k);
    kerned_rects.push_back(Rect2(60, y, 500, 100));
    float x = 680;
    for (char32_t cp : utf8_decode(pairs[i])) {
      auto* l = ui->add_child<Label>("Plain", utf8_encode(std::u32string(1, cp)));
      l->set_position({std::round(x), y});
      x += font->advance(cp);
    }
    plain_rects.push_back(Rect2(660, y, 500, 100));
  }
  auto* line = ui->add_child<Label>("Symbols", "Missão concluída ★ ✝ · 😀 🎉");
  line->add_theme_font_size_override("font_size", 44);
  line->add_theme_color_override("font_color", Color::hex(GOLD));
  line->set_position({80, 420});
  auto* small = ui->add_child<Label>("Small", "AVALIAÇÃO · Vovó Tereza · WAVE · Tópico “Vôo”");
  small->add_theme_font_size_override("font_size", 22);
  small->set_position({80, 540});
  tree.step(0);
  tree.step(0);

  Image img;
  const std::string path = test::OffscreenShot::output_dir() + "/text_kerning_emoji.png";
  ASSERT_TRUE(shot.capture(tree.get_root(), img, path));
  ASSERT_EQ(img.width(), 1280);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(pairs[i]);
    const std::u32string pair = utf8_decode(pairs[i]);
    const float kerning = font->kerning(pair[0], pair[1]);
    ASSERT_LT(kerning, -1.0f);
    const InkSpan k = ink_span(img, kerned_rects[static_cast<size_t>(i)]);
    const InkSpan p = ink_span(img, plain_rects[static_cast<size_t>(i)]);
    ASSERT_GT(k.width(), SIZE / 2);
    // The shaped pair is narrower by its kerning (a pixel of rounding aside).
    EXPECT_NEAR(p.width() - k.width(), -kerning, 1.5f);
  }
  // The emoji are drawn in their own colours, the rest in the label's gold.
  EXPECT_GT(coloured_pixels(img, Rect2(80, 410, 1100, 80), GOLD), 200);
  EXPECT_EQ(coloured_pixels(img, Rect2(80, 30, 1100, 330), GOLD), 0);
  std::cout << "screenshot: " << path << "\n";
}

}  // namespace
}  // namespace engine
