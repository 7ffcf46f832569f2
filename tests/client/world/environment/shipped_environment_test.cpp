// The shipped day-and-night and weather files: whole, with what the world
// and the sound hooks count on.
#include <gtest/gtest.h>

#include "client/world/environment/day_night_model.h"
#include "client/world/environment/weather_model.h"
#include "engine/core/log.h"
#include "engine/io/vfs.h"
#include "support/shipped_data.h"

namespace client {
namespace {

// Mounts the real data folder for each test. GoogleTest still calls TearDown after a skip in
// SetUp, so `deinit` can run with nothing mounted.
struct ShippedData : ::testing::Test {
  void SetUp() override {
    const std::string dir = engine::test::shipped_data_dir();
    if (dir.empty()) GTEST_SKIP() << "no source tree above the test binary";
    ASSERT_TRUE(engine::vfs::init(dir));
  }
  void TearDown() override { engine::vfs::deinit(); }
};

TEST_F(ShippedData, DayAndNightHasASkyLayoutsAndLampPosts) {
  const daynight::Data d = daynight::load();
  ASSERT_TRUE(d.loaded);
  // An assertion, because `front()` and `back()` below need a non-empty list.
  ASSERT_GE(d.sky.size(), 2u);
  EXPECT_EQ(d.sky.front().hour, 0);
  EXPECT_EQ(d.sky.back().hour, 24);
  // Strictly rising hours, from 0 to 24, leave no gap in the day and no two keys at the same hour.
  for (size_t i = 1; i < d.sky.size(); ++i) EXPECT_LT(d.sky[i - 1].hour, d.sky[i].hour);
  EXPECT_LT(daynight::night_amount(daynight::sky_color(d.sky, 12)), 0.01f) << "noon is day";
  EXPECT_GT(daynight::night_amount(daynight::sky_color(d.sky, 23)), 0.6f) << "late evening is night";
  for (const char* kind : {"capital", "vila", "camp", "miniboss", "boss", "caverna"}) {
    SCOPED_TRACE(kind);
    ASSERT_TRUE(d.layouts.count(kind));
    EXPECT_FALSE(d.layouts.at(kind).empty());
    // A layout entry names its light by type, so a misspelt type would match no entry in `lights`.
    for (const auto& e : d.layouts.at(kind)) EXPECT_TRUE(d.lights.count(e.type)) << e.type;
  }
  for (const char* prop : {"lamp_post.1", "lamp_post.2", "lamp_post.3", "wild.torch_post"}) {
    SCOPED_TRACE(prop);
    ASSERT_TRUE(d.props.count(prop));
    EXPECT_TRUE(d.lights.count(d.props.at(prop).type));
  }
  EXPECT_TRUE(d.lights.count(d.cave_torch));
}

TEST_F(ShippedData, WeatherCoversTheNineBiomesWithinTheBudget) {
  const weather::Data d = weather::load();
  ASSERT_TRUE(d.loaded);
  for (int b = 0; b < 9; ++b) {
    const std::string id(weather::loader_id(b));
    SCOPED_TRACE(id);
    ASSERT_TRUE(d.biomes.count(id));
    int total = 0;
    // Sums the counts after density is applied, the same figure the budget is compared with. At or
    // below `max_particles` the cap stays 1 and a lone biome is not thinned.
    for (const auto& l : d.biomes.at(id).layers) total += weather::built_amount(l, d.density);
    EXPECT_FALSE(d.biomes.at(id).layers.empty());
    EXPECT_LE(total, d.max_particles) << "one biome alone stays within the budget";
  }
  // The capital letter checks lower-casing as well as the way from "forest" to "spring".
  EXPECT_EQ(weather::resolve(d, "Forest"), "spring");
}

}  // namespace
}  // namespace client
