/*
 * Runs the DayNight node in a small real scene tree and checks what it leaves there: its signals,
 * the screen tint, and the light nodes with their child sprites. Each test sets the public hooks
 * (`camera`, `override_hour`, `conditions`) on the node, steps the stage so that fades can finish,
 * then reads the results back from the tree. Expected colours, sizes and positions are worked out
 * from the JSON that EnvironmentStage writes, so a change to that data moves the numbers here.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "client/world/environment/day_night.h"
#include "client/world/places/interior_model.h"
#include "engine/io/dict.h"
#include "engine/render/sprite_2d.h"
#include "engine/render/texture.h"
#include "environment_stage_fixture.h"

namespace client {
namespace {

using engine::Vector2;
using Stage = test::EnvironmentStage;

TEST(DayNightNode, TintSignalsAndTorchesFollowTheSettingAndThePlace) {
  struct Case {
    const char* name;
    bool setting_on;
    int quality;
    bool cave;
    bool night_seen;
    int lights;
  };
  const std::vector<Case> cases = {
      {"on, at night", true, 1, false, true, 0},
      {"the setting off", false, 1, false, false, 0},
      {"quality 0", true, 0, false, false, 0},
      {"in a dungeon", true, 1, true, false, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Stage s;
    auto* dn = s.tree.get_root()->add_child<DayNight>();
    dn->camera = s.camera;
    dn->override_hour = 22;
    // The place and the setting reach the node only through this callback. `inside` and `dungeon`
    // are set together, so the cave case is both at once.
    dn->conditions = [&] {
      daynight::Conditions k;
      k.setting_on = c.setting_on;
      k.quality = c.quality;
      k.inside = c.cave;
      k.dungeon = c.cave;
      return k;
    };
    std::vector<int> hours;
    std::vector<bool> nights;
    dn->hour_changed.connect([&](const int& h) { hours.push_back(h); });
    dn->night_changed.connect([&](const bool& n) { nights.push_back(n); });
    if (c.cave) s.camera->set_position(interior::cell_center({2, 2}));  // interiors lie far from the world
    // One door and two links make three openings, and the case expects six lights from them. The
    // other cases set no floor and have no light sources, so they expect 0 even at night.
    if (c.cave)
      dn->set_floor(engine::Dict::parse(
          R"({"dungeon": true, "door": {"cell": [1, 1]}, "links": [{"cell": [3, 1]}, {"cell": [1, 4]}]})"));
    // Sixty steps of 0.05 s let the tint settle. The hour is fixed throughout, so exactly one hour
    // report is expected, not one per step.
    s.run(3.0);
    EXPECT_EQ(hours, std::vector<int>{22}) << "the hour is reported whatever the setting";
    // A node that never emitted counts as "no night", so the day cases accept either silence or a
    // last value of false.
    EXPECT_EQ(!nights.empty() && nights.back(), c.night_seen);
    ASSERT_NE(dn->modulator(), nullptr);
    EXPECT_EQ(dn->modulator()->get_name(), "DayNightModulate");
    const engine::Color tint = dn->modulator()->get_color();
    // Hour 22 lies between the sky keys 14 (white) and 24 (#202040), at (22 - 14) / 10 = 0.8, so
    // red is 1 - 0.8 × (1 - 32/255) ≈ 0.30.
    if (c.night_seen) EXPECT_NEAR(tint.r, 0.3f, 0.01f);  // 0.8 of the way from white to #202040
    else if (c.cave) EXPECT_NEAR(tint.r, 0x6a / 255.0f, 0.01f);
    else EXPECT_EQ(tint, engine::Color(1, 1, 1));
    EXPECT_EQ(dn->active_light_count(), c.lights);
  }
}

TEST(DayNightNode, LightsCarryLogsFlamesAndHalosAndPropsMirrorWhenFlipped) {
  Stage s;
  auto* dn = s.tree.get_root()->add_child<DayNight>();
  dn->camera = s.camera;
  // Hour 2 is 0.2 of the way from #202040 at 0 to white at 10, as dark as hour 22 in the test
  // above.
  dn->override_hour = 2;
  dn->conditions = [] {
    daynight::Conditions k;
    k.setting_on = true;
    return k;
  };
  // A lit part with no prop entry: a fire attached to it.
  auto* fire = s.tree.get_root()->add_child<engine::Node2D>("Fire");
  fire->add_to_group("light_source");
  fire->set_meta("light_type", engine::Dict("fire"));
  // A lamp post drawn flipped, 2× scale, 10 px wide.
  auto* post = s.tree.get_root()->add_child<engine::Node2D>("Post");
  post->set_position({100, 50});
  post->add_to_group("light_source");
  post->set_meta("prop_id", engine::Dict("post"));
  auto* art = post->add_child<engine::Sprite2D>("Art");
  art->set_texture(engine::Texture::create_from_image(engine::Image(10, 20, 0xffffffffu)));
  art->set_flip_h(true);
  art->set_scale({2, 2});
  s.run(1.2);

  // The fire has only a `light_type` and no `prop_id`, so its light hangs under the fire node
  // itself, while the post's light is looked for under the day/night node.
  engine::Node* held = fire->find_child("Light", false);
  ASSERT_NE(held, nullptr);
  std::vector<std::string> order;
  for (int i = 0; i < held->get_child_count(); ++i) order.push_back(std::string(held->get_child(i)->get_name()));
  EXPECT_EQ(order, (std::vector<std::string>{"Logs", "Flame", "PointLight", "Halo"}));
  auto* halo = dynamic_cast<engine::Sprite2D*>(held->find_child("Halo", false));
  ASSERT_NE(halo, nullptr);
  EXPECT_TRUE(halo->is_visible()) << "shown with the light at night";
  EXPECT_EQ(halo->get_blend_mode(), engine::BlendMode::Add);
  EXPECT_FALSE(halo->is_unshaded()) << "lit by its own light, so it glows under the night's tint";
  // `halo_px` is 16 in the stage data, which gives a scale of 0.25.
  EXPECT_FLOAT_EQ(halo->get_scale().x, 16 * 2 / 128.0f);
  // The stage sets the fire's flicker to 0, so the expected alpha depends on the night amount
  // alone and can be compared closely.
  EXPECT_NEAR(halo->get_modulate().a, dn->night_amount() * 0.75f, 1e-4);
  EXPECT_NEAR(halo->get_modulate().r, 1.0f, 1e-4);
  EXPECT_NEAR(halo->get_modulate().g, 0x80 / 255.0f, 1e-2);
  auto* flame = dynamic_cast<engine::Sprite2D*>(held->find_child("Flame", false));
  ASSERT_NE(flame, nullptr);
  std::set<int> frames;
  // Twelve steps cover 0.6 s. The set keeps distinct frames, so a flame stuck on one frame would
  // leave a size of 1.
  for (int i = 0; i < 12; ++i) {
    s.run(0.05);
    frames.insert(flame->get_frame());
  }
  EXPECT_GE(frames.size(), 3u) << "the flame plays its frames";

  // The post: one definition at the mirrored point, its light under the
  // day/night node with mirrored halos and neither logs nor flame.
  ASSERT_EQ(dn->definitions().all().size(), 1u);
  const daynight::LightDef& def = dn->definitions().all()[0];
  // The prop's point [4, 2] is mirrored across the 10 px width to x = 6, then doubled by the
  // scale: (100 + 12, 50 + 4) = (112, 54).
  EXPECT_EQ(def.pos, Vector2(100 + (10 - 4) * 2, 50 + 2 * 2));
  // Halo offsets change sign and double but keep their order: -3 becomes 6 and 5 becomes -10.
  EXPECT_EQ(def.halos, (std::vector<float>{6, -10}));
  engine::Node* lamp = nullptr;
  for (int i = 0; i < dn->get_child_count(); ++i)
    if (dn->get_child(i)->get_name() == "Light") lamp = dn->get_child(i);
  ASSERT_NE(lamp, nullptr);
  // The stage's lamp type does ask for a flame and logs, so their absence here comes from how a
  // prop's light is built, not from the data.
  EXPECT_EQ(lamp->find_child("Flame", false), nullptr);
  EXPECT_EQ(lamp->find_child("Logs", false), nullptr);
  // Halos are matched by name prefix, because a lamp with two of them may not give both the same
  // name.
  std::vector<float> xs;
  for (int i = 0; i < lamp->get_child_count(); ++i)
    if (auto* h = dynamic_cast<engine::Sprite2D*>(lamp->get_child(i)); h && h->get_name().rfind("Halo", 0) == 0)
      xs.push_back(h->get_position().x);
  EXPECT_EQ(xs, (std::vector<float>{6, -10}));

  // By day the lights and halos go dark; logs and flames stay.
  dn->override_hour = 12;
  // Noon falls between the two white sky keys at 10 and 14, so the night amount drops to nothing
  // within these 24 steps.
  s.run(1.2);
  EXPECT_FALSE(halo->is_visible());
  EXPECT_TRUE(flame->is_visible());
}

// The tint has to be in the tree before the node looks for one. The stage is never stepped, so the
// choice must already hold when `modulator()` is first asked, and no second tint may be made.
TEST(DayNightNode, TheFirstTintInTheTreeIsTheOneUsed) {
  Stage s;
  auto* tint = s.tree.get_root()->add_child<engine::CanvasTint>("WorldTint");
  auto* dn = s.tree.get_root()->add_child<DayNight>();
  EXPECT_EQ(dn->modulator(), tint);
  EXPECT_EQ(dn->find_child("DayNightModulate", false), nullptr);
}

}  // namespace
}  // namespace client
