// The vignette as the player sees it: the screen's edges tinted, its middle
// clear, drawn as a frame around the clear middle with the very pixels the
// tint drawn over the whole screen gives.
#include "client/hud/world/vignette.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/render/canvas_layer.h"
#include "engine/ui/color_rect.h"
#include "support/screen_test.h"

namespace client {
namespace {

using engine::test::ScreenTest;

TEST(VignetteScreen, TintsTheEdgesAndDrawsNothingOverTheMiddle) {
  for (const engine::Vector2i size : {engine::Vector2i(320, 180), engine::Vector2i(200, 300)}) {
    SCOPED_TRACE(std::to_string(size.x) + " x " + std::to_string(size.y));
    ScreenTest screen;
    std::string why;
    if (!screen.open(size, &why, size)) GTEST_SKIP() << why;
    engine::Node* root = screen.tree().get_root();
    // Under the whole canvas, as the world is.
    auto* ground = root->add_child<engine::ColorRect>("Ground", engine::Color(0.45f, 0.5f, 0.4f));
    ground->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
    auto* vignette = root->add_child<Vignette>();
    screen.frames(30);  // settled on its look
    const engine::Image framed = screen.shot("vignette_framed_" + std::to_string(size.x) + "x" + std::to_string(size.y));

    // The same tint over the whole screen, as one quad.
    vignette->rect()->hide();
    auto* layer = root->add_child<engine::CanvasLayer>("Whole");
    layer->set_layer(vignette->get_layer());
    auto* whole = layer->add_child<engine::ColorRect>("Rect", engine::Color::white());
    whole->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
    whole->set_material(vignette->material());
    screen.frames(2);
    const engine::Image quad = screen.shot();

    ASSERT_EQ(framed.width(), quad.width());
    EXPECT_EQ(engine::test::difference_box(framed, quad, 1), engine::Rect2i()) << "the same pixels, to a shade";
    const uint32_t plain = quad.get_pixel(framed.width() / 2, framed.height() / 2);
    EXPECT_GT(engine::test::count_unlike(framed, {0, 0, 6, 6}, plain, 4), 30) << "a tinted corner";
    const int w = framed.width(), h = framed.height();
    EXPECT_EQ(engine::test::count_unlike(framed, {w * 2 / 5, h * 2 / 5, w / 5, h / 5}, plain, 0), 0)
        << "a clear middle";
  }
}

// The world tells the vignette the player is inside through the face its
// interior manager installs; none installed reads outside.
TEST(VignetteSituation, ReadsInsideFromTheInstalledInteriors) {
  struct Inside : InteriorsView {
    bool inside = true;
    bool is_inside() const override { return inside; }
  };
  engine::SceneTree tree;
  auto* vignette = tree.get_root()->add_child<Vignette>();
  EXPECT_FALSE(vignette->situation().inside) << "no face";
  Inside in;
  engine::services::Scoped<InteriorsView> installed(&in);
  EXPECT_TRUE(vignette->situation().inside);
  in.inside = false;
  EXPECT_FALSE(vignette->situation().inside);
}

// The day and the weather come from the views they install, whatever else in
// the tree carries their names (the sound's own "Weather" player stands
// under the root, before the world).
TEST(VignetteSituation, ReadsNightAndBiomeFromTheInstalledViewsNotFromNames) {
  struct Day : DayNightView {
    bool night = true;
    bool is_night() const override { return night; }
  };
  struct Sky : WeatherView {
    std::string biome = "swamp";
    std::string current_biome() const override { return biome; }
  };
  engine::SceneTree tree;
  tree.get_root()->add_child<engine::Node>("Weather");
  tree.get_root()->add_child<engine::Node>("DayNight");
  auto* vignette = tree.get_root()->add_child<Vignette>();
  EXPECT_FALSE(vignette->situation().night) << "no view installed";
  EXPECT_EQ(vignette->situation().biome, "") << "no view installed";
  Day day;
  Sky sky;
  engine::services::Scoped<DayNightView> day_installed(&day);
  engine::services::Scoped<WeatherView> sky_installed(&sky);
  EXPECT_TRUE(vignette->situation().night);
  EXPECT_EQ(vignette->situation().biome, "swamp");
  day.night = false;
  sky.biome = "snow";
  EXPECT_FALSE(vignette->situation().night);
  EXPECT_EQ(vignette->situation().biome, "snow");
}

}  // namespace
}  // namespace client
