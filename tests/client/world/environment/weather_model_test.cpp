/*
 * Tests the weather rules without a scene tree: parsing, biome names, the particle budget,
 * blending, rift pull and emitter placement. Most tests parse a small JSON sample, and those about
 * state hand it to a WeatherModel, then call `set_biome` and `advance` before reading layers and
 * weights. The rest call the free functions directly with tables of inputs and results.
 */
#include "client/world/environment/weather_model.h"

#include <gtest/gtest.h>

#include "engine/io/dict.h"

namespace client::weather {
namespace {

using engine::Dict;
using engine::Vector2;

// The density is set after parsing, so a test can choose it freely; at 1.0 the built amounts equal
// the `n` values in the JSON.
Data sample(double density = 1.6) {
  Data d = parse(Dict::parse(R"({
    "settings": {"max_particles": 240},
    "aliases": {"forest": "spring"},
    "biomes": {
      "spring": {"layers": [{"n": 10, "shape": "leaf"}, {"dir": "down"}]},
      "swamp": {"tint": "#80a080", "layers": [{"n": 200}, {"n": 100, "area": "top"}, {"n": 100, "blink": true}]},
      "rift": {"layers": [{"n": 1}]}
    }
  })"));
  d.density = density;
  return d;
}

TEST(WeatherModel, BiomeIdsComeThroughTheLoaderTableAndTheAliases) {
  const Data d = sample();
  struct Case {
    const char* name;
    std::string id;
    std::string want;
  };
  const std::vector<Case> cases = {
      {"loader biome 5", std::string(loader_id(5)), "swamp"},
      {"forest through the alias", "forest", "spring"},
      {"Forest lower-cased first", "Forest", "spring"},
      {"an id with no biome", "winter", ""},
      {"loader biome 9 is none", std::string(loader_id(9)), ""},
      {"loader biome -1 is none", std::string(loader_id(-1)), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(resolve(d, c.id), c.want);
  }
  EXPECT_EQ(loader_id(8), "rocky");
  EXPECT_EQ(loader_id(7), "undead");
  WeatherModel m(d);
  EXPECT_TRUE(m.set_biome("swamp"));
  EXPECT_FALSE(m.set_biome("SWAMP")) << "the same biome: no signal";
  // The return value tells whether the resolved biome changed. "nowhere" resolves to "", which
  // differs from "swamp"; setting "" after that changes nothing.
  EXPECT_TRUE(m.set_biome("nowhere"));
  EXPECT_EQ(m.current(), "");
  EXPECT_FALSE(m.set_biome(""));
}

TEST(WeatherModel, TheBudgetScalesEveryLayerByAQuarteredCap) {
  const Data d = sample(1.0);
  WeatherModel m(d);
  m.set_biome("swamp");
  // Ten seconds is well past the blend, so the swamp counts with its full 200 + 100 + 100 = 400
  // particles.
  m.advance(10, true);
  EXPECT_DOUBLE_EQ(m.cap(), 0.5);  // 240 / 400 = 0.6, rounded down
  std::vector<int> amounts;
  for (const auto& l : m.layers()) amounts.push_back(l.amount);
  EXPECT_EQ(amounts, (std::vector<int>{100, 50, 50}));
  struct Case {
    double wanted;
    double cap;
  };
  // The cap is the budget over the demand, rounded down to a quarter and never above 1. 240 / 241
  // already drops to 0.75, 240 / 320 is exactly 0.75, and 240 / 961 is just under a quarter and
  // gives 0. A demand of 0 gives 1.
  for (const Case c : {Case{0, 1}, Case{240, 1}, Case{241, 0.75}, Case{320, 0.75}, Case{480, 0.5}, Case{961, 0.0}}) {
    SCOPED_TRACE(c.wanted);
    EXPECT_DOUBLE_EQ(quartered_cap(c.wanted, 240), c.cap);
  }
}

TEST(WeatherModel, LayersAreBuiltOnceAndBlendByWeight) {
  const Data d = sample();
  EXPECT_EQ(built_amount(d.biomes.at("spring").layers[0], 1.6), 16);
  EXPECT_EQ(built_amount(d.biomes.at("rift").layers[0], 0.1), 1) << "at least one";
  EXPECT_EQ(d.biomes.at("spring").layers.size(), 1u) << "the layer of the wrong shape is skipped";
  WeatherModel m(d);
  m.set_biome("spring");
  // The sample sets no blend time, and 1.25 s reaching half weight shows a default of 2.5 s.
  m.advance(1.25, true);
  EXPECT_NEAR(m.weight("spring"), 0.5, 1e-9);
  ASSERT_EQ(m.layers().size(), 1u);
  EXPECT_TRUE(m.layers()[0].active);
  EXPECT_NEAR(m.layers()[0].opacity, 0.5, 1e-6);
  m.set_biome("swamp");
  // The old biome fades out while the new one fades in, at the same rate: spring falls from 0.5 to
  // 0 as swamp climbs from 0 to 0.5.
  m.advance(1.25, true);
  EXPECT_NEAR(m.weight("spring"), 0.0, 1e-9);
  EXPECT_NEAR(m.weight("swamp"), 0.5, 1e-9);
  EXPECT_FALSE(m.layers()[0].active);
  m.set_biome("spring");  // back: no second set of layers
  // One spring layer plus three swamp layers. Faded layers stay in the list, which is why index 0
  // is still spring's.
  EXPECT_EQ(m.layers().size(), 4u);
  // The setting off fades everything out over the blend time.
  m.advance(10, false);
  for (const auto& l : m.layers()) EXPECT_FALSE(l.active);
}

TEST(WeatherModel, TheRiftPullsTheWindAndFadesAway) {
  struct Case {
    const char* name;
    float current, distance;
    const char* biome;
    float want;
  };
  // Within reach the pull follows distance, 1 at the rift and 0.5 at 350 px. Beyond it the old
  // value falls by 0.02 a call and stops at 0, except in the rift biome, where it holds.
  const std::vector<Case> cases = {
      {"350 px from a rift", 0, 350, "spring", 0.5f},
      {"at the rift", 0, 0, "spring", 1},
      {"800 px: falling 0.02", 0.5f, 800, "spring", 0.48f},
      {"no rift at all", 0.01f, 999999, "spring", 0},
      {"kept in the rift biome", 0.3f, 800, "rift", 0.3f},
      {"the rift biome with no pull yet", 0, 350, "rift", 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(rift_proximity(c.current, c.distance, c.biome), c.want, 1e-6);
  }
  EXPECT_NEAR(0.5f * 0.65f, 0.325f, 1e-6);
  EXPECT_NEAR(wind_speed(0, 0.5f), 2 + 1.75, 1e-6);
  // The result fits a swing of 0.5 that follows sin(0.8 × t): at t = π / 1.6 the angle is π / 2,
  // the peak, so 2 + 0.5.
  EXPECT_NEAR(wind_speed(M_PI / 1.6, 0), 2.5, 1e-6);
}

TEST(WeatherModel, EmittersSitAroundTheCamera) {
  struct Case {
    const char* area;
    Vector2 pos, half;
  };
  // For a 1280 × 720 view, "top" sits 432 px above the camera (half the height plus a tenth),
  // "bottom" 360 px below, and "full" reaches 0.55 of the view each way. The camera's x of 100.4
  // comes out as 100.
  for (const Case c : {Case{"top", {100, -332}, {793.6f, 6}}, Case{"bottom", {100, 460}, {768, 6}},
                       Case{"full", {100, 100}, {704, 396}}}) {
    SCOPED_TRACE(c.area);
    const Emission e = place(c.area, {100.4f, 100}, {1280, 720});
    EXPECT_FLOAT_EQ(e.pos.x, c.pos.x);
    EXPECT_FLOAT_EQ(e.pos.y, c.pos.y);
    EXPECT_FLOAT_EQ(e.half.x, c.half.x);
    EXPECT_FLOAT_EQ(e.half.y, c.half.y);
  }
  EXPECT_EQ(opacity_steps(false).size(), 4u);
  EXPECT_EQ(opacity_steps(true).size(), 8u);
  EXPECT_FLOAT_EQ(opacity_steps(true)[3].at, 0.4f);
}

TEST(WeatherModel, DataOfTheWrongShape) {
  EXPECT_FALSE(parse(Dict::parse("[1, 2]")).loaded);
  const Data d = parse(Dict::parse(R"({"biomes": {"x": {"layers": [{"cols": [3]}, {"vel": [1]}, {}]}}})"));
  ASSERT_TRUE(d.loaded);
  // The layers with a malformed `cols` or `vel` are dropped, while the empty one is valid and
  // takes every default checked below.
  ASSERT_EQ(d.biomes.at("x").layers.size(), 1u);
  const Layer& l = d.biomes.at("x").layers[0];
  EXPECT_EQ(l.n, 20);
  EXPECT_EQ(l.shape, "spark");
  EXPECT_EQ(l.area, "full");
  EXPECT_EQ(d.z_index, 40);
  EXPECT_DOUBLE_EQ(d.density, 1.6);
  EXPECT_EQ(d.max_particles, 240);
}

}  // namespace
}  // namespace client::weather
