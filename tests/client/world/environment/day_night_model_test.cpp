/*
 * Checks the day and night rules as plain functions, with no scene and no real clock. parse()
 * turns JSON into a Data; from it come the hour, the sky colour for that hour, the night amount
 * for that colour and finally the target tint and light level. Beside that chain, LightDefs
 * collects lights from village layouts, cave torches and props, and pick_lights() chooses which of
 * their positions are lit under a cap. The last test covers the drawn light, the flame and the
 * flicker.
 */
#include "client/world/environment/day_night_model.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/io/dict.h"

namespace client::daynight {
namespace {

using engine::Color;
using engine::Dict;
using engine::Vector2;

// The sky has the same colour at 0 and at 24, so midnight shows no jump. Keys left out here, such
// as the frame rate limits used by next_cap(), take their defaults. The camp entry has no type on
// purpose.
Data sample() {
  return parse(Dict::parse(R"({
    "sky": [[0, "#101830"], [6, "#ffd0a0"], [12, "#ffffff"], [20, "#806080"], [24, "#101830"]],
    "settings": {"max_lights": 28, "day_length_s": 1200},
    "biome_tint": {"2": "#8080ff"},
    "layouts": {"vila": [{"type": "lamp"}, {"type": "fire", "off": [10, 0]}], "camp": [{"off": [1, 1]}]},
    "lights": {"lamp": {"radius": 64, "energy": 0.9}, "fire": {"logs": true}},
    "props": {"lamp_post": {"type": "lamp", "at": [12, 4], "halos": [-3, 3]}}
  })"));
}

// An override of -1 means none. Otherwise the hour is the time within the day scaled to 24: 600 of
// 1200 s is 12, and 1100 s is 22, which an offset of 3 carries past midnight to 1. The cases hold
// pointers to the local Data objects, so those must outlive the table.
TEST(DayNightModel, TheHourComesFromTheOverrideTheFixedModeOrTheClock) {
  const Data clock = sample();
  Data fixed = clock;
  fixed.mode = "fixed";
  fixed.fixed_hour = 9.5;
  Data offset = clock;
  offset.hour_offset = 3;
  Data tiny = clock;
  tiny.day_length_s = 1;  // taken as 10 s
  struct Case {
    const char* name;
    const Data* data;
    double override_hour, unix_s, hour;
  };
  const std::vector<Case> cases = {
      {"the override wins", &fixed, 22, 0, 22},
      {"fixed mode", &fixed, -1, 12345, 9.5},
      {"the clock: half a day in", &clock, -1, 600, 12},
      {"the clock wraps", &clock, -1, 1200 * 7 + 300, 6},
      {"an offset wraps too", &offset, -1, 1100, 1},
      {"a day shorter than 10 s", &tiny, -1, 5, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(game_hour(*c.data, c.override_hour, c.unix_s), c.hour, 1e-9);
  }
}

TEST(DayNightModel, SkyAndNightAmount) {
  struct Case {
    const char* name;
    Color sky;
    float night;
  };
  for (const Case c : {Case{"luma 0.95", Color(0.95f, 0.95f, 0.95f), 0}, Case{"brighter", Color(1, 1, 1), 0},
                       Case{"luma 0.40", Color(0.4f, 0.4f, 0.4f), 1}, Case{"darker", Color(0, 0, 0), 1},
                       Case{"luma 0.675", Color(0.675f, 0.675f, 0.675f), 0.5f}}) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(night_amount(c.sky), c.night, 1e-5);
  }
  // The stops cover hours 1 to 3 only. Between them colours blend, and before the first or after
  // the last the sky is white, with no wrap around midnight.
  const std::vector<SkyStop> late = {{1, Color(0, 0, 0)}, {3, Color(1, 0, 0)}};
  struct Hour {
    double h;
    Color c;
  };
  for (const Hour h : {Hour{0.5, Color(1, 1, 1)}, Hour{1, Color(0, 0, 0)}, Hour{2, Color(0.5f, 0, 0)},
                       Hour{3, Color(1, 0, 0)}, Hour{5, Color(1, 1, 1)}}) {
    SCOPED_TRACE(h.h);
    const Color got = sky_color(late, h.h);
    EXPECT_NEAR(got.r, h.c.r, 1e-5);
    EXPECT_NEAR(got.g, h.c.g, 1e-5);
  }
}

// The setting and the quality are checked before the place, so a cave with the setting off stays
// plain. In a cave the day cycle is off, but the light level is 1 with a fixed tint even at noon.
// A house has neither. Outdoors the biome's tone multiplies the sky, and #80 is 128 / 255, about
// 0.502.
TEST(DayNightModel, TheTargetFollowsTheSettingQualityAndPlace) {
  const Data d = sample();
  struct Case {
    const char* name;
    Conditions c;
    double hour;
    bool on, cave;
    Color tint;
    float level;
  };
  const Color night_sky = sky_color(d.sky, 22);
  const float n = night_amount(night_sky);
  const std::vector<Case> cases = {
      {"the setting off (the default)", {true, false, 1, false, false, 0, true}, 22, false, false, Color(1, 1, 1), 0},
      {"quality 0", {true, true, 0, false, false, 0, true}, 22, false, false, Color(1, 1, 1), 0},
      {"night outdoors", {true, true, 1, false, false, 0, true}, 22, true, false, night_sky, n},
      {"noon", {true, true, 1, false, false, 0, true}, 12, true, false, Color(1, 1, 1), 0},
      {"winter's tone", {true, true, 1, false, false, 2, true}, 12, true, false, Color(0.502f, 0.502f, 1), 0},
      {"the tone switched off", {true, true, 1, false, false, 2, false}, 12, true, false, Color(1, 1, 1), 0},
      {"in a cave", {true, true, 1, true, true, 0, true}, 12, false, true, Color::hex(0x6a6272ff), 1},
      {"in a house", {true, true, 1, true, false, 0, true}, 22, false, false, Color(1, 1, 1), 0},
      {"a cave with the setting off", {true, false, 1, true, true, 0, true}, 22, false, false, Color(1, 1, 1), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Target t = target(d, c.c, c.hour);
    EXPECT_EQ(t.on, c.on);
    EXPECT_EQ(t.cave, c.cave);
    // The tolerance leaves room for colours that come from 8-bit channels.
    EXPECT_NEAR(t.tint.r, c.tint.r, 2e-3);
    EXPECT_NEAR(t.tint.b, c.tint.b, 2e-3);
    EXPECT_NEAR(t.light_level, c.level, 1e-5);
  }
  // Makes sure that the "night outdoors" case compares with a real night. At 22 the sky is halfway
  // between #806080 and #101830, its brightest channel is 88 / 255 or about 0.35, and anything
  // under 0.40 is full night.
  EXPECT_GT(n, 0.9f);
}

TEST(DayNightModel, TheNearestLightsUnderACapThatFollowsTheFrameRate) {
  const Data d = sample();
  std::vector<Vector2> markers;
  // The markers alternate left and right at 10, 17, 24 px and so on, so the index is also the rank
  // by distance and the kept list must read 0 to 27.
  for (int i = 0; i < 40; ++i) markers.push_back({static_cast<float>((i % 2 ? 1 : -1) * (10 + i * 7)), 0});
  const auto kept = pick_lights(markers, {0, 0}, {2000, 2000}, d.max_lights);
  ASSERT_EQ(kept.size(), 28u);
  for (size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(kept[i], static_cast<int>(i)) << "nearest first";
  // Outside the light area: not lit.
  EXPECT_EQ(pick_lights({{1500, 0}, {10, 0}}, {0, 0}, {2000, 1000}, 28), std::vector<int>{1});

  std::vector<int> caps;
  int cap = d.max_lights;
  // Feeds each cap into the next call. At 30 frames a second it falls by 4 and stops at 6, so 8
  // goes to 6 and not to 4. At 60 it climbs by 2 and stops at the maximum, so 27 goes to 28.
  for (int i = 0; i < 7; ++i) caps.push_back(cap = next_cap(cap, d.max_lights, 30, d));
  EXPECT_EQ(caps, (std::vector<int>{24, 20, 16, 12, 8, 6, 6}));
  EXPECT_EQ(next_cap(6, 28, 0, d), 6) << "no measure yet";
  EXPECT_EQ(next_cap(6, 28, 50, d), 6) << "between the limits";
  EXPECT_EQ(next_cap(6, 28, 60, d), 8);
  EXPECT_EQ(next_cap(27, 28, 60, d), 28);
}

TEST(DayNightModel, PhonesTakeTheirOwnCapAndLeaveWeakLightTypesDark) {
  Data d = parse(Dict::parse(R"({
    "settings": {"max_lights": 28, "max_lights_mobile": 3, "min_energy_mobile": 0.7},
    "layouts": {"vila": [{"type": "lamp"}, {"type": "glow", "off": [5, 0]}, {"type": "fire", "off": [10, 0]},
                         {"type": "unknown", "off": [15, 0]}, {"type": "lamp", "off": [20, 0]}]},
    "lights": {"lamp": {"energy": 0.9}, "glow": {"energy": 0.5}, "fire": {"energy": 0.7}}
  })"));
  LightDefs defs;
  defs.add_layouts(d, {{"vila", {0, 0}}});
  struct Case {
    const char* name;
    bool phone;
    std::vector<int> lit;
  };
  for (const Case& c : {Case{"desktop", false, {0, 1, 2, 3, 4}},
                        Case{"phone: no glow, three at most", true, {0, 2, 3}}}) {
    SCOPED_TRACE(c.name);
    // The picks are indexes into the definitions, so positions() must keep a place even for a
    // light held dark. If it dropped the glow, the fire would come out as 1 and not 2.
    EXPECT_EQ(pick_lights(defs.positions(d, c.phone), {0, 0}, {500, 500}, base_cap(d, c.phone)), c.lit);
  }
  EXPECT_EQ(defs.all()[0].halos, std::vector<float>{0}) << "a marker's light glows at its point";
}

// The torches stand 40 px to either side of the cell's centre and 8 px above it. Cell (1, 1) has
// its centre at (48, 48), which gives (8, 40) and (88, 40). The door comes first and the links
// follow in order. A link without a cell or with an unreadable one is skipped, and a floor not
// marked as a dungeon gets none.
TEST(DayNightModel, DungeonFloorsGetTwoTorchesPerCell) {
  auto center = [](int cx, int cy) { return Vector2{cx * 32.0f + 16, cy * 32.0f + 16}; };
  struct Case {
    const char* name;
    const char* floor;
    std::vector<Vector2> torches;
  };
  const std::vector<Case> cases = {
      {"a door and two links",
       R"({"dungeon": true, "door": {"cell": [1, 1]}, "links": [{"cell": [2, 0]}, {"cell": [0, 3]}, {"to": "x"}]})",
       {{8, 40}, {88, 40}, {40, 8}, {120, 8}, {-24, 104}, {56, 104}}},
      {"spawns and loot", R"({"dungeon": true, "monster_spawns": [{"cell": [0, 0]}], "loot": [{"cell": "bad"}]})",
       {{-24, 8}, {56, 8}}},
      {"a house", R"({"door": {"cell": [1, 1]}})", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto got = cave_torches(Dict::parse(c.floor), 40, center);
    ASSERT_EQ(got.size(), c.torches.size());
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_FLOAT_EQ(got[i].x, c.torches[i].x);
      EXPECT_FLOAT_EQ(got[i].y, c.torches[i].y);
    }
  }
  LightDefs defs;
  defs.set_cave("torch", cave_torches(Dict::parse(cases[0].floor), 40, center));
  EXPECT_EQ(defs.all().size(), 6u);
  // Setting the cave's torches replaces the earlier ones, so an empty list clears them on leaving.
  defs.set_cave("torch", {});
  EXPECT_TRUE(defs.all().empty());
}

// The light's point is shifted by the picture's offset, scaled and added to the prop's position:
// 100 + (12 - 8) × 2 = 108. When flipped, x is first mirrored in the width of 20, so 12 becomes 8
// and the light lands at 100. The halos scale as well and change sign.
TEST(DayNightModel, PropLightsMirrorWhenFlippedAndKeepOneDefinitionPerPlace) {
  const Data d = sample();
  const PropDef& post = d.props.at("lamp_post");
  struct Case {
    const char* name;
    bool flipped;
    Vector2 at;
    std::vector<float> halos;
  };
  for (const Case& c : {Case{"as drawn", false, {100 + (12 - 8) * 2, 200 + (4 - 16) * 2}, {-6, 6}},
                        Case{"flipped", true, {100 + (20 - 12 - 8) * 2, 200 + (4 - 16) * 2}, {6, -6}}}) {
    SCOPED_TRACE(c.name);
    const PropLight p = prop_light(post, {100, 200}, {-8, -16}, {2, 2}, c.flipped, 20);
    EXPECT_FLOAT_EQ(p.at.x, c.at.x);
    EXPECT_FLOAT_EQ(p.at.y, c.at.y);
    EXPECT_EQ(p.halos, c.halos);
  }
  LightDefs defs;
  defs.add_layouts(d, {{"vila", {0, 0}}, {"camp", {50, 50}}, {"Capital", {9, 9}}});
  ASSERT_EQ(defs.all().size(), 2u);  // the camp entry has no type; no layout for "Capital"
  EXPECT_FLOAT_EQ(defs.all()[1].pos.x, 10);
  const PropLight p = prop_light(post, {100, 200}, {-8, -16}, {2, 2}, false, 20);
  EXPECT_TRUE(defs.add_prop(post.type, p));
  // A refused light leaves the list as it was, so the count stays at 3 and the place is not lit
  // twice.
  EXPECT_FALSE(defs.add_prop(post.type, p)) << "the same prop loaded again";
  EXPECT_EQ(defs.all().size(), 3u);
}

// The light falls off in steps of a twelfth, which is why the expected values are written as
// fractions of 12. The flicker takes its share off the product: 0.9 × 0.5 × (1 - 0.1) = 0.405.
TEST(DayNightModel, TheLightTextureAndTheFlicker) {
  struct Case {
    int x, y;
    float v;
  };
  for (const Case c : {Case{64, 64, 11.0f / 12}, Case{63, 63, 12.0f / 12}, Case{0, 0, 0}, Case{127, 64, 0},
                       Case{96, 64, 3.0f / 12}}) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    EXPECT_NEAR(light_texel(c.x, c.y), c.v, 1e-6);
  }
  EXPECT_NEAR(light_energy(0.9f, 0.5f, 0.1f, 1), 0.405f, 1e-6);
  EXPECT_NEAR(halo_alpha(1, 0.1f, 0.5f), 0.725f, 1e-6);
  EXPECT_EQ(LOG_PILE[2][3], 3);
  EXPECT_EQ(LOG_PILE[0][0], 0);
  // The flame: every frame stands on the same three-wide base, the tip moves.
  for (int f = 0; f < FLAME_FRAMES; ++f) {
    SCOPED_TRACE(f);
    EXPECT_EQ(flame_texel(f, 3, FLAME_H - 1), 1);
    EXPECT_EQ(flame_texel(f, 0, FLAME_H - 1), 0);
    EXPECT_EQ(flame_texel(f, 3, 7), 4) << "the white core";
  }
  // The tip stands in column 3 in the first frame and in column 4 in the second. A frame or column
  // outside the picture reads as 0, an empty texel.
  EXPECT_EQ(flame_texel(0, 3, 0), 1);
  EXPECT_EQ(flame_texel(1, 4, 0), 1);
  EXPECT_EQ(flame_texel(9, 3, 7), 0);
  EXPECT_EQ(flame_texel(0, -1, 0), 0);
  EXPECT_EQ(flame_frame(0.0, 0.0, 4, 8), 0);
  EXPECT_EQ(flame_frame(0.5, 0.0, 4, 8), 0) << "four frames at eight a second come round in half a second";
  // The second argument shifts the flame in time, so that fires need not move in step: (0.1 + 0.3)
  // × 8 = 3.2, which is frame 3.
  EXPECT_EQ(flame_frame(0.1, 0.3, 4, 8), 3);
  EXPECT_EQ(flame_frame(5.0, 0.0, 1, 12), 0);
  // A Data without any table still knows the hero's light, so its radius and energy come from
  // defaults.
  const LightType hero = Data{}.light("player");
  EXPECT_EQ(hero.radius, 118);
  EXPECT_NEAR(hero_light_energy(hero, 1, 0), 0.8f * (1 - 0.1f * 0.5f), 1e-6);
}

}  // namespace
}  // namespace client::daynight
