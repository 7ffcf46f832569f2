// A small screen of the toolkit drawn by the real renderer on software GL:
// a nine-slice panel holding labels, a button and rich text. The picture is
// written to the build's screenshots folder for people to look at.
#include <gtest/gtest.h>

#include "engine/core/scene_tree.h"
#include "engine/render/canvas_item.h"
#include "engine/text/font_cache.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/rich_text_label.h"
#include "engine/ui/style_box.h"
#include "engine/ui/theme.h"
#include "support/offscreen_shot.h"

namespace engine {
namespace {

constexpr uint32_t BACKDROP = 0x101216ffu;
constexpr uint32_t FRAME = 0xc8a24affu;    // gold border of the nine-slice
constexpr uint32_t INSIDE = 0x1e222bffu;   // its centre
constexpr uint32_t BUTTON = 0x3a86d0ffu;

std::shared_ptr<Texture> panel_texture() {
  Image img(24, 24, FRAME);
  img.fill_rect(4, 4, 16, 16, INSIDE);
  return Texture::create_from_image(std::move(img), TextureFilter::Nearest);
}

::testing::AssertionResult near(uint32_t got, uint32_t want, int tol = 3) {
  for (int shift = 24; shift >= 8; shift -= 8) {
    int a = int((got >> shift) & 0xff), b = int((want >> shift) & 0xff);
    if (std::abs(a - b) > tol)
      return ::testing::AssertionFailure() << std::hex << "got " << got << ", want " << want;
  }
  return ::testing::AssertionSuccess();
}

// Brightest channel sum inside a rect: text drawn there lights some pixels.
int brightest(const Image& img, Rect2 r) {
  int best = 0;
  for (int y = int(r.position.y); y < int(r.position.y + r.size.y); ++y)
    for (int x = int(r.position.x); x < int(r.position.x + r.size.x); ++x) {
      uint32_t p = img.get_pixel(x, y);
      best = std::max(best, int((p >> 24) & 0xff) + int((p >> 16) & 0xff) + int((p >> 8) & 0xff));
    }
  return best;
}

TEST(UiScreenshot, PanelLabelsButtonAndRichTextOnSoftwareGl) {
  test::OffscreenShot shot;
  std::string why;
  // The base canvas is 1280x720; half of it keeps the picture small and
  // the scale at exactly 0.5.
  if (!shot.open({640, 360}, &why)) GTEST_SKIP() << "no GL context: " << why;

  SceneTree tree;
  auto theme = std::make_shared<Theme>();
  theme->set_default_font(text::font_cache().get("assets/fonts/Inter-Variable.ttf", 22));
  theme->set_default_font_size(22);
  auto* ui = tree.get_root()->add_child<Control>("UI");
  ui->set_theme(theme);
  ui->set_size({1280, 720});
  auto* backdrop = ui->add_child<ColorRect>("Backdrop", Color::hex(BACKDROP));
  backdrop->set_anchors_and_offsets_preset(LayoutPreset::FullRect);

  auto* panel = ui->add_child<PanelContainer>("Panel");
  auto frame = std::make_shared<StyleBoxTexture>();
  frame->texture = panel_texture();
  frame->set_texture_margin_all(4);
  frame->set_content_margin_all(24);
  panel->add_theme_stylebox_override("panel", frame);
  panel->set_position({80, 80});
  panel->set_custom_minimum_size({720, 0});

  auto* box = panel->add_child<VBoxContainer>("VBox");
  box->add_theme_constant_override("separation", 16);
  auto* title = box->add_child<Label>("Title");
  title->set_text("Conexão perdida — ação");
  title->add_theme_font_size_override("font_size", 36);
  title->add_theme_color_override("font_color", Color::hex(0xf2e8d0ff));
  auto* body = box->add_child<Label>("Body");
  body->set_text("Tentando reconectar… (tentativa 2 de 5) ★ ✝ ·");
  auto* rich = box->add_child<RichTextLabel>("Rich");
  rich->set_fit_content(true);
  rich->set_text("[color=#f0c040]Ouro[/color] e [b]negrito[/b]; [Sistema] fica como está.");
  auto* button = box->add_child<Button>("Retry");
  button->set_text("Tentar de novo");
  auto normal = std::make_shared<StyleBoxFlat>();
  normal->set_bg_color(Color::hex(BUTTON));
  normal->set_corner_radius_all(6);
  normal->set_content_margin_all(12);
  button->add_theme_stylebox_override("normal", normal);
  button->set_h_size_flags(SIZE_SHRINK_BEGIN);
  tree.step(0);
  tree.step(0);

  Image img;
  const std::string path = test::OffscreenShot::output_dir() + "/ui_toolkit.png";
  ASSERT_TRUE(shot.capture(tree.get_root(), img, path));
  ASSERT_EQ(img.width(), 640);

  // Canvas units are half the window's pixels here.
  auto px = [](Rect2 r) { return Rect2(r.position * 0.5f, r.size * 0.5f); };
  Rect2 p = px(panel->get_global_rect());
  EXPECT_TRUE(near(img.get_pixel(10, 10), BACKDROP));
  EXPECT_TRUE(near(img.get_pixel(int(p.position.x) + 1, int(p.position.y) + 1), FRAME));
  EXPECT_TRUE(near(img.get_pixel(int(p.position.x + p.size.x) - 1, int(p.position.y + p.size.y / 2)), FRAME));
  EXPECT_TRUE(near(img.get_pixel(int(p.position.x) + 6, int(p.position.y + p.size.y) - 6), INSIDE));
  Rect2 b = px(button->get_global_rect());
  EXPECT_TRUE(near(img.get_pixel(int(b.position.x + 4), int(b.position.y + b.size.y / 2)), BUTTON));
  // Every text line drew something bright where layout put it.
  for (Control* c : {static_cast<Control*>(title), static_cast<Control*>(body), static_cast<Control*>(rich),
                     static_cast<Control*>(button)})
    EXPECT_GT(brightest(img, px(c->get_global_rect())), 450) << c->get_name();
  EXPECT_GT(title->get_size().y, 30);
  std::cout << "screenshot: " << path << "\n";
}

}  // namespace
}  // namespace engine
