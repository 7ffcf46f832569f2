// The entry screens drawn by the real renderer on software GL at the usual
// desktop size and at a compact one, with the flat stand-in look and with the
// shipped interface kit, written to the screenshots folder for people to look
// at; each picture is checked for its panel and its texts.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iterator>
#include <optional>
#include <vector>

#include "client/entry/login_screen.h"
#include "client/entry/register_screen.h"
#include "client/ui_kit/hud_theme.h"
#include "client/ui_kit/kit_textures.h"
#include "client/entry/world_select_screen.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_container.h"
#include "client/entry/entry_screen_fixture.h"
#include "engine/render/batch_builder.h"
#include "engine/render/draw_states.h"
#include "engine/render/viewport.h"
#include "engine/text/text_rasterizer.h"
#include "support/offscreen_shot.h"

namespace client::test {
namespace {

class EntryScenesScreenshot : public EntryScreenFixture {
 protected:
  // Text drawn inside `c` lights some pixels well above the dark panel.
  static int brightest(const engine::Image& img, const engine::Control* c, float scale) {
    const engine::Rect2 r = c->get_global_rect();
    int best = 0;
    for (int y = int(r.position.y * scale); y < int((r.position.y + r.size.y) * scale) && y < img.height(); ++y)
      for (int x = int(r.position.x * scale); x < int((r.position.x + r.size.x) * scale) && x < img.width(); ++x) {
        const uint32_t p = img.get_pixel(x, y);
        best = std::max(best, int((p >> 24) & 0xff) + int((p >> 16) & 0xff) + int((p >> 8) & 0xff));
      }
    return best;
  }
  void settle() {
    for (int i = 0; i < 4; ++i) step(0.2);  // intros finished, panels fitted
  }
  // The kit as shipped, copied into the test's file system (or taken away).
  void use_kit(bool kit) {
    namespace fs = std::filesystem;
    const char* env = std::getenv("QUINTARRA_SOURCE_DIR");
    const std::string root = env ? env : ".";  // tests run in the source folder
    for (const char* dir : {"assets/ui/kit", "assets/ui/kit_v1"}) {
      const fs::path to = fs::path(tmp.path()) / dir;
      fs::remove_all(to);
      if (kit) {
        fs::create_directories(to);
        fs::copy(fs::path(root) / dir, to, fs::copy_options::recursive);
      }
    }
    HudTheme::reset();
    KitTextures::clear();
  }
};

TEST_F(EntryScenesScreenshot, LoginWorldsAndHeroesAtTwoSizes) {
  struct Size {
    int w, h;
    const char* tag;
  };
  struct Look {
    bool kit;
    const char* tag;
  };
  for (const Look look : {Look{false, "_flat"}, Look{true, "_kit"}})
  for (const Size size : {Size{1280, 720, "1280x720"}, Size{800, 560, "800x560"}}) {
    SCOPED_TRACE(std::string(size.tag) + look.tag);
    use_kit(look.kit);
    const std::string tag = std::string(size.tag) + look.tag;
    engine::test::OffscreenShot shot;
    std::string why;
    if (!shot.open({size.w, size.h}, &why)) GTEST_SKIP() << "no GL context: " << why;
    shot.viewport().set_base_size({size.w, size.h});  // one canvas unit per pixel, as the screens see it
    viewport(float(size.w), float(size.h));
    const std::string dir = engine::test::OffscreenShot::output_dir() + "/entry_";
    engine::Image img;

    auto* login = open<LoginScreen>(LoginScreen::SCENE);
    establish();
    settle();
    ASSERT_TRUE(shot.capture(tree->get_root(), img, dir + "login_" + tag + ".png"));
    const float scale = float(img.width()) / engine::Gui::of(*tree).viewport_rect().size.x;
    EXPECT_GT(brightest(img, login->status_label(), scale), 300);
    EXPECT_GT(brightest(img, login->login_button(), scale), 300);

    auto* reg = open<RegisterScreen>(RegisterScreen::SCENE);
    settle();
    ASSERT_TRUE(shot.capture(tree->get_root(), img, dir + "register_" + tag + ".png"));
    EXPECT_GT(brightest(img, reg->register_button(), scale), 300);

    logged_in();
    auto* worlds = open<WorldSelectScreen>(WorldSelectScreen::SCENE);
    feed_line(R"({"type":"world_list","worlds":[{"id":"a","name":"Aurora","region":"Sul","population":12,"max":200},)"
              R"({"id":"b","name":"Brisa","status":"full","population":200,"max":200},)"
              R"({"id":"c","name":"Cinza","status":"offline"}]})");
    settle();
    ASSERT_TRUE(shot.capture(tree->get_root(), img, dir + "worlds_" + tag + ".png"));
    ASSERT_EQ(worlds->cards().size(), 3u);
    EXPECT_GT(brightest(img, worlds->cards()[0].name, scale), 300);

    feed_line(R"({"type":"character_list","characters":[{"name":"Lia","race":"human","class":"mage","sex":"female",)"
              R"("level":7},{"name":"Ruivaldo da Serra","race":"human","class":"warrior","level":23}]})");
    auto* chars = open<CharSelectScreen>(CharSelectScreen::SCENE);
    settle();
    ASSERT_TRUE(shot.capture(tree->get_root(), img, dir + "heroes_" + tag + ".png"));
    EXPECT_GT(brightest(img, chars->info_label(), scale), 300);
    EXPECT_GT(brightest(img, chars->play_button(), scale), 300);
    auth->logout();
    settle();
  }
  use_kit(false);
}

// The login fades in, yet its very first frame already shows the panel,
// dimly: a player sees the screen from the first swap on, not a black one.
TEST_F(EntryScenesScreenshot, LoginFirstFrameShowsThePanelStillFading) {
  engine::test::OffscreenShot shot;
  std::string why;
  if (!shot.open({1280, 720}, &why)) GTEST_SKIP() << "no GL context: " << why;
  shot.viewport().set_base_size({1280, 720});
  viewport(1280, 720);
  auto* login = open<LoginScreen>(LoginScreen::SCENE);
  establish();
  engine::Image first, settled;
  ASSERT_TRUE(shot.capture(tree->get_root(), first));
  settle();
  ASSERT_TRUE(shot.capture(tree->get_root(), settled));
  const float scale = float(first.width()) / engine::Gui::of(*tree).viewport_rect().size.x;
  const int dim = brightest(first, login->login_button(), scale);
  EXPECT_GT(dim, 30) << "the first frame is black";
  EXPECT_LT(dim * 3, brightest(settled, login->login_button(), scale)) << "the first frame skipped the fade";
}

// The login's first frame, as shipped (with the interface kit), draws in
// just the states the renderer's warm-up draws: a state left out makes that
// frame wait for the driver to build its code, and one drawn for nothing
// makes the warm-up, which the frame waits for, the longer.
TEST_F(EntryScenesScreenshot, LoginFirstFrameDrawsInTheWarmUpsStatesAlone) {
  use_kit(true);
  viewport(1280, 720);
  open<LoginScreen>(LoginScreen::SCENE);
  establish();
  engine::Viewport view;
  view.set_window_size({1280, 720});
  view.set_base_size({1280, 720});
  engine::CanvasFrame frame;
  view.gather(tree->get_root(), frame);
  engine::text::TextRasterizer text;
  engine::BatchBuilder builder;
  builder.set_glyph_rasterizer(&text);
  builder.set_cull_size({1280, 720});
  builder.build(frame);
  std::vector<engine::DrawState> drawn;
  for (const engine::Batch& b : builder.batches()) {
    if (b.index_count == 0) continue;
    SCOPED_TRACE(b.texture ? b.texture->root()->identity() : std::string("no texture"));
    const std::optional<engine::DrawState> s = engine::plain_draw_state(b);
    ASSERT_TRUE(s) << "a program or stencil of its own";
    EXPECT_NE(std::find(std::begin(engine::FIRST_FRAME_STATES), std::end(engine::FIRST_FRAME_STATES), *s),
              std::end(engine::FIRST_FRAME_STATES))
        << "format " << int(s->format) << ", nearest " << s->nearest << ", sides of two's powers " << s->pot_width
        << " x " << s->pot_height << ", blend " << int(s->blend);
    if (std::find(drawn.begin(), drawn.end(), *s) == drawn.end()) drawn.push_back(*s);
  }
  for (const engine::DrawState& s : engine::FIRST_FRAME_STATES) {
    SCOPED_TRACE("format " + std::to_string(int(s.format)) + ", nearest " + std::to_string(s.nearest) +
                 ", sides of two's powers " + std::to_string(s.pot_width) + " x " + std::to_string(s.pot_height));
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), s), drawn.end()) << "warmed up, never drawn";
  }
  use_kit(false);
}

}  // namespace
}  // namespace client::test
