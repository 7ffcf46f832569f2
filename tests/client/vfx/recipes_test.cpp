// The pet and level-up recipes as layer lists, and the warm-up's rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/vfx/level_up_vfx.h"
#include "client/vfx/pet_fx.h"
#include "client/vfx/vfx_warmup_model.h"
#include "engine/io/dict.h"

namespace client {
namespace {

using engine::Dict;

// Order and repeats are kept, so a comparison covers the whole recipe: two rings in a row must
// show up as two entries.
std::vector<std::string> types(const Dict& layers) {
  std::vector<std::string> out;
  for (const Dict& L : layers) out.push_back(engine::get_str(L, "type"));
  return out;
}
// Returns a pointer into the list passed in, or null if no layer has the type. With a temporary
// list the result has to be used within the same full expression.
const Dict* first(const Dict& layers, const char* type) {
  for (const Dict& L : layers)
    if (engine::get_str(L, "type") == type) return &L;
  return nullptr;
}

TEST(PetRecipes, ZoneLastsTheClampedTimeOut) {
  struct Row {
    double ms, want;
  };
  // Milliseconds become seconds held between 1 and 9: 500 is raised to 1, 20000 is cut to 9, and
  // zero or negative input also ends at 1.
  for (const Row& r : {Row{8000, 8}, Row{500, 1}, Row{20000, 9}, Row{0, 1}, Row{-50, 1}}) {
    SCOPED_TRACE(r.ms);
    const Dict z = PetFx::zone_layers(r.ms);
    EXPECT_EQ(types(z), (std::vector<std::string>{"sigil", "marker"}));
    for (const Dict& L : z) EXPECT_DOUBLE_EQ(engine::get_float(L, "dur"), r.want);
  }
}

TEST(PetRecipes, Results) {
  struct Row {
    const char* what;
    bool success;
    const char* rating;
    std::vector<std::string> types;
    double w, h;
    int stars;
    const char* col;
  };
  // The failure row carries the rating "perfect" and still expects dust and its own colour, so a
  // rating does not lift a failed result. Its zero width and height are not compared.
  const Row rows[] = {
      {"perfect", true, "perfect", {"lightcol", "ring", "ring", "burst", "halo"}, 40, 130, 18, "#ffd24a"},
      {"ordinary", true, "good", {"lightcol", "ring", "ring", "burst", "halo"}, 30, 90, 10, "#7ae0a0"},
      {"failure", false, "perfect", {"burst", "ring"}, 0, 0, 12, "#c06050"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    const Dict L = PetFx::result_layers(r.success, r.rating);
    EXPECT_EQ(types(L), r.types);
    const Dict* burst = first(L, "burst");
    ASSERT_TRUE(burst);
    EXPECT_EQ(engine::get_int(*burst, "n"), r.stars);
    EXPECT_EQ(engine::get_str(*burst, "p"), r.success ? "star" : "dust");
    if (r.success) {
      const Dict* col = first(L, "lightcol");
      EXPECT_DOUBLE_EQ(engine::get_float(*col, "w"), r.w);
      EXPECT_DOUBLE_EQ(engine::get_float(*col, "h"), r.h);
      EXPECT_EQ(engine::get_str(*col, "color"), r.col);
    } else {
      EXPECT_EQ(engine::get_str(*first(L, "ring"), "color"), r.col);
    }
  }
}

TEST(PetRecipes, StrikeAndSummon) {
  EXPECT_EQ(types(PetFx::strike_layers()), (std::vector<std::string>{"ring", "burst"}));
  EXPECT_EQ(engine::get_str(*first(PetFx::strike_layers(), "burst"), "p"), "plus");
  const Dict s = PetFx::summon_layers();
  EXPECT_EQ(types(s), (std::vector<std::string>{"ring", "burst"}));
  EXPECT_EQ(engine::get_str(*first(s, "ring"), "mode"), "rune");
}

TEST(LevelUpRecipe, AnotherPlayerGetsTheGroundAndBurstSpritesOnly) {
  struct Row {
    bool other;
    std::vector<std::string> sprites_and_bursts;
  };
  // Another player's level-up drops the pillar sprite and the particle burst. Here "levelup_burst"
  // is a sprite's name, while "burst" is a layer type.
  const Row rows[] = {
      {false, {"craft_levelup", "levelup_pillar", "levelup_burst", "burst"}},
      {true, {"craft_levelup", "levelup_burst"}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.other);
    std::vector<std::string> got;
    for (const Dict& L : LevelUpVfx::layers(r.other)) {
      const std::string t = engine::get_str(L, "type");
      // Sprite layers are told apart by their sprite and other layers by type, so one ordered list
      // covers both kinds.
      got.push_back(t == "sprite" ? engine::get_str(L, "sprite") : t);
    }
    EXPECT_EQ(got, r.sprites_and_bursts);
  }
}

TEST(LevelUpRecipe, TextTimeline) {
  EXPECT_EQ(LevelUpVfx::text(12), "NIVEL 12");
  struct Row {
    double t, alpha, rise;
  };
  // Opacity is halfway in at 0.55 s and falls from 2.75 to 3.15. The rise is linear from 0.45 over
  // 1.6 s: at 0.55 it is 0.1 / 1.6 * 14 = 0.875, and it stays at 14 from 2.05 on.
  const Row rows[] = {{0, 0, 0},       {0.45, 0, 0},     {0.55, 0.5, 0.875}, {1.25, 1, 7},
                      {2.05, 1, 14},   {2.75, 1, 14},    {2.95, 0.5, 14},    {3.15, 0, 14}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.t);
    EXPECT_NEAR(LevelUpVfx::text_alpha(r.t), r.alpha, 1e-9);
    EXPECT_NEAR(LevelUpVfx::text_rise(r.t), r.rise, 1e-9);
  }
}

TEST(Warmup, SheetFramesAndSoundNames) {
  EXPECT_EQ(warmup::sheet_frames(30), 5);
  EXPECT_EQ(warmup::sheet_frames(31), 5);
  EXPECT_EQ(warmup::sheet_frames(5), 0);
  struct Row {
    const char* file;
    bool loads;
    const char* base;
    const char* pick;
  };
  // The base name loses the extension; the pick name also loses a trailing underscore with digits,
  // so x_2 becomes x. A suffix with a letter, as in 2b, or without digits stays. A file that is
  // not .wav, or has nothing before the extension, gives no value.
  const Row rows[] = {
      {"x_2.wav", true, "sfx/spell/x_2", "sfx/spell/x"},
      {"fire_bolt.wav", true, "sfx/spell/fire_bolt", "sfx/spell/fire_bolt"},
      {"hit_2b.wav", true, "sfx/spell/hit_2b", "sfx/spell/hit_2b"},
      {"hit_.wav", true, "sfx/spell/hit_", "sfx/spell/hit_"},
      {"plain.wav", true, "sfx/spell/plain", "sfx/spell/plain"},
      {"x_2.ogg", false, "", ""},
      {"notes.txt", false, "", ""},
      {".wav", false, "", ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.file);
    const auto n = warmup::sound_names("sfx/spell", r.file);
    ASSERT_EQ(n.has_value(), r.loads);
    if (!n) continue;
    EXPECT_EQ(n->base, r.base);
    EXPECT_EQ(n->pick, r.pick);
  }
}

}  // namespace
}  // namespace client
