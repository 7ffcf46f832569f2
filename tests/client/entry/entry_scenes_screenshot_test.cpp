// The entry screens drawn by the real renderer on software GL at the usual
// desktop size and at a compact one, written to the screenshots folder for
// people to look at; each picture is checked for its panel and its texts.
#include <cmath>

#include "client/entry/login_screen.h"
#include "client/entry/world_select_screen.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_container.h"
#include "client/entry/entry_screen_fixture.h"
#include "engine/render/viewport.h"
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
};

TEST_F(EntryScenesScreenshot, LoginWorldsAndHeroesAtTwoSizes) {
  struct Size {
    int w, h;
    const char* tag;
  };
  for (const Size size : {Size{1280, 720, "1280x720"}, Size{800, 560, "800x560"}}) {
    SCOPED_TRACE(size.tag);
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
    ASSERT_TRUE(shot.capture(tree->get_root(), img, dir + "login_" + size.tag + ".png"));
    const float scale = float(img.width()) / engine::Gui::of(*tree).viewport_rect().size.x;
    EXPECT_GT(brightest(img, login->status_label(), scale), 300);
    EXPECT_GT(brightest(img, login->login_button(), scale), 300);

    logged_in();
    auto* worlds = open<WorldSelectScreen>(WorldSelectScreen::SCENE);
    feed_line(R"({"type":"world_list","worlds":[{"id":"a","name":"Aurora","region":"Sul","population":12,"max":200},)"
              R"({"id":"b","name":"Brisa","status":"full","population":200,"max":200},)"
              R"({"id":"c","name":"Cinza","status":"offline"}]})");
    settle();
    ASSERT_TRUE(shot.capture(tree->get_root(), img, dir + "worlds_" + size.tag + ".png"));
    ASSERT_EQ(worlds->cards().size(), 3u);
    EXPECT_GT(brightest(img, worlds->cards()[0].name, scale), 300);

    feed_line(R"({"type":"character_list","characters":[{"name":"Lia","race":"human","class":"mage","sex":"female",)"
              R"("level":7},{"name":"Ruivaldo da Serra","race":"human","class":"warrior","level":23}]})");
    auto* chars = open<CharSelectScreen>(CharSelectScreen::SCENE);
    settle();
    ASSERT_TRUE(shot.capture(tree->get_root(), img, dir + "heroes_" + size.tag + ".png"));
    EXPECT_GT(brightest(img, chars->info_label(), scale), 300);
    EXPECT_GT(brightest(img, chars->play_button(), scale), 300);
    auth->logout();
  }
}

}  // namespace
}  // namespace client::test
