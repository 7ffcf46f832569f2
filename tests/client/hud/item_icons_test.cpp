/*
 * Checks how an item's record becomes a short icon spec, and how that spec becomes a picture. Rule
 * files in a temporary data directory steer the first step, spec_for, which loads no image. The
 * second, image_for_spec, loads a whole file or cuts a cell out of a sheet, and remembers both
 * pictures and misses in a bounded cache. The rules and the cache outlive a single call, so they
 * are forgotten around each test, before another data directory is used.
 */
#include "client/hud/item_icons.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/io/dict.h"
#include "engine/io/image.h"
#include "engine/io/vfs.h"
#include "engine/render/texture.h"
#include "support/scoped_temp_dir.h"

namespace client {
namespace {

// The check is an EXPECT because ASSERT cannot be used in a function that returns a value. On bad
// text the test is marked as failed and goes on with an empty value.
engine::Dict json(std::string_view text) {
  auto d = engine::parse_json(text);
  EXPECT_TRUE(d.has_value()) << text;
  return d ? *d : engine::Dict();
}

// Builds a JSON list of numbered names: the prefix S with n of 3 gives S1, S2 and S3, and an n of
// 0 gives an empty list. The length matters, since it decides how tiers are spread over a series.
std::string names(const char* prefix, int n) {
  std::string out = "[";
  for (int i = 1; i <= n; ++i) out += (i > 1 ? ", \"" : "\"") + std::string(prefix) + std::to_string(i) + "\"";
  return out + "]";
}

class ItemIconsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    item_icons::forget_all();
    // Warnings given once per key are remembered across tests. Without this reset, a file already
    // named by an earlier test would log nothing here and the counts would be too low.
    engine::reset_warn_once_keys();
    ASSERT_TRUE(engine::vfs::init(data.path()));
  }
  void TearDown() override {
    // Cached pictures and rules go before the file system they were read from is closed.
    item_icons::forget_all();
    engine::vfs::deinit();
  }
  void put(std::string_view path, std::string_view text) { ASSERT_TRUE(data.put(path, text)); }
  void put_rule_files() {
    // Some entries are unusable on purpose: a number in place of a spec, an empty list, numbers
    // and nulls among names, a text in place of a list. Upper_Key can never match, since item keys
    // are lower-cased before the lookup.
    put("data/item_icons.json", R"({"sword_iron": "item:Explicit_Sword", "Upper_Key": "item:never", "odd": 5})");
    put("data/item_icon_index.json", "{\"W_Sword\": " + names("S", 11) + ", \"C_Elm\": " + names("E", 22) +
                                         ", \"E_Wood\": " + names("W", 5) + R"(,
        "W_Dagger": ["D1", "D2"], "W_Bow": ["B1"], "W_Staff": ["St1", "St2", "St3"], "W_Spear": ["Sp1"],
        "W_Axe": ["Ax1"], "W_Mace": ["M1"], "A_Armour": ["Ar1"], "Ac_Ring": ["R1", "R2", "R3"],
        "I_C_Fish": ["F1"], "I_C_RawFish": ["RF1", "RF2"], "I_Crystal": ["C1", "C2"], "S_Shield": [],
        "Ac_Quiver": ["Q1", 7, null], "I_Rock": ["Rock"], "broken": "not a list"})");
    // Each number is the form's row in the life-skill sheet. The column is not stored here but
    // comes from the item.
    put("data/item_icon_forms.json",
        R"({"lamp": 4, "scroll_protect": 1, "scroll_enchant": 2, "stone_marble": 7, "gem_raw": 3, "pet_food": 9,
            "pet_name_tag": 5, "bad": "x"})");
  }
  // A PNG of w × h cells of 32 px, each cell filled with its own colour.
  void put_sheet(std::string_view path, int columns, int rows) {
    engine::Image img(columns * 32, rows * 32);
    // The cell's number, row times 16 plus column, goes into the second lowest byte, so row 1,
    // column 1 gives 17 and the value 0x000011ff. Colours stay distinct for up to 16 columns.
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < columns; ++c) img.fill_rect(c * 32, r * 32, 32, 32, 0x000000ffu | uint32_t(r * 16 + c) << 8);
    // An empty file is put first, so the path exists when save_png writes over it.
    ASSERT_TRUE(data.put(path, ""));
    ASSERT_TRUE(img.save_png(data.file(path)));
  }

  engine::test::ScopedTempDir data{"quintarra-icons"};
};

// The first rule that matches wins, so the order of the checks is part of the result. The enchant
// protection scroll must be tried before the plain enchant scroll, whose name it contains, and a
// weapon called Adaga is a dagger even when its damage type is magic. A life-skill item whose form
// has no row, such as stone_granite, falls through to its words. An item that matches nothing gets
// the plain rock, while an unknown slot or an empty series gives no spec.
TEST_F(ItemIconsTest, SpecRulesInOrder) {
  put_rule_files();
  struct Case {
    const char* item;
    const char* spec;
  };
  // Atlas columns are the tier less one, held to 0 to 10, so rod_t15 gives 10 and hatchet_t0 gives
  // 0. Series spread eleven tiers over their names: with 22 helmets, tier 2 is offset 1 x 22 / 11
  // = 2, so E3, and tier 11 is offset 20, so E21. Materials known only by name go by level on
  // another scale: level 85 picks W5, while log_t9 picks W4.
  const Case cases[] = {
      // The explicit map wins over every rule; the key is lower-cased first.
      {R"({"templateId": "SWORD_IRON", "equipSlotStr": "helmet", "name": "Poção"})", "item:Explicit_Sword"},
      {R"({"templateId": null, "id": "Sword_Iron"})", "item:Explicit_Sword"},
      {R"({"id": "upper_key"})", "item:I_Rock01"},
      // Life-skill items.
      {R"({"templateId": "tame_wolf_t3"})", "item:tame_item"},
      {R"({"templateId": "pickaxe_t3"})", "atlas:tool:2:0"},
      {R"({"templateId": "rod_t15"})", "atlas:tool:10:3"},
      {R"({"templateId": "hatchet_t0"})", "atlas:tool:0:1"},
      {R"({"templateId": "sickle_t2"})", "atlas:tool:1:2"},
      {R"({"templateId": "pickaxe_t3x"})", "item:I_Rock01"},
      {R"({"templateId": "herb_t0"})", "atlas:herb:0:0"},
      {R"({"templateId": "herb_t7"})", "atlas:herb:6:0"},
      {R"({"templateId": "ore_t4"})", "atlas:ore:3:0"},
      {R"({"templateId": "ore_obsidian"})", "atlas:ore:13:0"},
      {R"({"templateId": "ore_bog_iron", "levelReq": 90})", "atlas:ore:11:0"},
      {R"({"templateId": "potion_health_t1"})", "sheet:potions:24"},
      {R"({"templateId": "potion_health_t5"})", "sheet:potions:10"},
      {R"({"templateId": "potion_mana_t1"})", "sheet:potions:36"},
      {R"({"templateId": "meal_t20"})", "sheet:potions:29"},
      {R"({"templateId": "grilled_fish_t2"})", "item:F1"},
      {R"({"templateId": "fish_t11"})", "item:RF2"},
      {R"({"templateId": "wood_oak"})", "item:W1"},
      {R"({"templateId": "log_t9"})", "item:W4"},
      {R"({"templateId": "craft_xp_lamp_medium"})", "ls:lamp:3"},
      {R"({"templateId": "pet_name_tag"})", "ls:pet_name_tag:0"},
      {R"({"templateId": "scroll_enchant_protect_t2"})", "ls:scroll_protect:1"},
      {R"({"templateId": "scroll_enchant_t2"})", "ls:scroll_enchant:1"},
      {R"({"templateId": "gem_raw_t12"})", "ls:gem_raw:10"},
      {R"({"templateId": "pet_food_carnivore_t1"})", "ls:pet_food:0"},
      {R"({"templateId": "stone_marble"})", "ls:stone_marble:0"},
      {R"({"templateId": "stone_granite", "name": "Cristal de Granito"})", "item:C1"},
      {R"({"templateId": "essence_fire", "levelReq": 30})", "item:C2"},
      // Slots, with the slot inferred from "gear_" keys.
      {R"({"templateId": "gear_helm_t2"})", "item:E3"},
      {R"({"templateId": "helm_x_t11", "equipSlotStr": "HELMET"})", "item:E21"},
      {R"({"templateId": "helm_x", "equipSlot": "helmet"})", "item:E1"},
      {R"({"templateId": "gear_chest_t3"})", "item:Ar1"},
      {R"({"templateId": "gear_leg_guard"})", "equip:legs"},
      {R"({"templateId": "pads", "equipSlotStr": "shoulders"})", "equip:shoulders"},
      {R"({"templateId": "gear_boot_x"})", "sheet:boots:56"},
      {R"({"templateId": "amulet_x", "equipSlotStr": "amulet"})", "sheet:ammies:28"},
      {R"({"templateId": "gear_sword_t2"})", "item:S2"},
      {R"({"templateId": "gear_ring_t3"})", "item:R1"},
      {R"({"templateId": "r_t11", "equipSlotStr": "ring_left"})", "item:R3"},
      {R"({"templateId": "gear_x", "name": "Capa"})", "item:I_Rock01"},
      {R"({"templateId": "quiver_t1", "equipSlotStr": "quiver"})", "item:Q1"},
      {R"({"templateId": "shield_potion", "equipSlotStr": "shield"})", ""},
      {R"({"templateId": "wing_x", "equipSlotStr": "wings"})", ""},
      // Weapon families by words, then by damage type.
      {R"({"templateId": "blade_x", "equipSlotStr": "weapon", "name": "Adaga Curva"})", "item:D1"},
      {R"({"templateId": "w_x", "equipSlot": "weapon", "damageTypeStr": "projectile"})", "item:B1"},
      {R"({"templateId": "w_y", "equipSlotStr": "weapon", "damageType": "MAGIC"})", "item:St1"},
      {R"({"templateId": "w_y", "equipSlotStr": "weapon", "damageTypeStr": "magic", "name": "Adaga"})", "item:D1"},
      {R"({"templateId": "lanca_t5", "equipSlotStr": "weapon"})", "item:Sp1"},
      {R"({"templateId": "w_z", "equipSlotStr": "weapon", "name": "Machado de Guerra"})", "item:Ax1"},
      {R"({"templateId": "w_m", "equipSlotStr": "weapon", "name": "MAÇA PESADA"})", "item:M1"},
      {R"({"templateId": "w_q", "equipSlotStr": "weapon", "levelReq": 45})", "item:S5"},
      // Consumables.
      {R"({"templateId": "drink_x", "itemTypeStr": "consumable", "name": "Poção de Mana"})", "sheet:potions:9"},
      {R"({"templateId": "tonic", "itemType": "Consumable", "name": "Tônico de Vida"})", "sheet:potions:10"},
      {R"({"templateId": "pot_mp_small"})", "sheet:potions:9"},
      {R"({"templateId": "elixir_odd"})", "sheet:potions:24"},
      // Materials by whole words, prefixes of 4 letters or more, any script.
      {R"({"templateId": "mat_1", "name": "Barra de Prata"})", "item:I_SilverBar"},
      {R"({"templateId": "mat_2", "name": "Barras de Ouro"})", "item:I_GoldBar"},
      {R"({"templateId": "mat_3", "name": "Lingote"})", "item:I_IronBar"},
      {R"({"templateId": "mat_4", "name": "Minério de Estanho"})", "item:I_Ore_Tin"},
      {R"({"templateId": "mat_5", "name": "Minerio de ferro"})", "item:I_Ore_Iron"},
      {R"({"templateId": "mat_6", "name": "Madeira", "levelReq": 85})", "item:W5"},
      {R"({"templateId": "mat_7", "name": "Carvão"})", "item:I_Coal"},
      {R"({"templateId": "mat_8", "name": "Cristalino"})", "item:C1"},
      {R"({"templateId": "mat_9", "name": "tecido42fino"})", "item:I_Fabric"},
      {R"({"templateId": "mat_10", "name": "Barco"})", "item:I_Rock01"},
      {R"({"templateId": "mat_11", "name": "λosso"})", "item:I_Rock01"},
      {R"({"templateId": "mat_12", "name": "Osso λ"})", "item:I_Bone"},
      {R"({"templateId": "mat_13", "name": "Minério"})", "item:I_Rock01"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    EXPECT_EQ(item_icons::spec_for(json(c.item)), c.spec);
  }
}

// The index is valid JSON but a list, not an object, and the other two rule files are absent.
// Series then give nothing, except that wood has a fixed name to fall back on. Specs made without
// those files, such as the mana potion's cell, still work.
TEST_F(ItemIconsTest, WithoutRuleFilesSeriesAndFormsGiveNothing) {
  put("data/item_icon_index.json", "[1, 2]");
  engine::LogCapture log;
  struct Case {
    const char* item;
    const char* spec;
  };
  const Case cases[] = {
      {R"({"templateId": "gear_helm_t2"})", ""},
      {R"({"templateId": "stone_marble"})", ""},
      {R"({"templateId": "scroll_enchant_t2"})", "ls:scroll_enchant:1"},
      {R"({"templateId": "mat_1", "name": "Madeira"})", "item:E_Wood"},
      {R"({"templateId": "mat_2", "name": "Pedra"})", ""},
      {R"({"templateId": "potion_mana_t3"})", "sheet:potions:9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    EXPECT_EQ(item_icons::spec_for(json(c.item)), c.spec);
  }
  // The enchant scroll gets a spec without the forms file, but its row is unknown, so no picture
  // can be cut.
  EXPECT_EQ(item_icons::image_for_spec("ls:scroll_enchant:1"), nullptr);
  // The malformed index is named once; the missing files are not errors.
  EXPECT_EQ(log.count("data/item_icon_index.json"), 1u);
  EXPECT_EQ(log.entries().size(), 1u);
}

// The tier is read from an underscore, a t and digits anywhere in the key, so a_tx_t7 passes over
// the first t and gives 7. Without digits the level decides, at level / 10 + 1: level 55 gives 6,
// and a negative level gives 1. A written 0 stays 0 whatever the level, so users of the tier must
// bound it themselves. Too many digits stop at 1000000000 and do not overflow.
TEST_F(ItemIconsTest, TierFromTheKeyElseFromTheLevel) {
  struct Case {
    const char* key;
    int level, tier;
  };
  const Case cases[] = {{"sword_t4", 1, 4},     {"gear_t4_helm", 1, 4}, {"a_tx_t7", 1, 7}, {"a_t", 55, 6},
                        {"plain", 9, 1},        {"plain", 10, 2},       {"plain", -30, 1}, {"x_t99999999999", 1, 1000000000},
                        {"x_t0", 50, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(item_icons::tier_of(c.key, c.level), c.tier);
  }
}

TEST_F(ItemIconsTest, SheetCellsShareTheSheetAndAreCached) {
  put_rule_files();
  put_sheet("assets/ui/equipment/potions.png", 8, 2);
  put_sheet("assets/ui/items/ls_atlas.png", 11, 8);
  auto sheet = item_icons::load("assets/ui/equipment/potions.png");
  ASSERT_NE(sheet, nullptr);
  auto cell = item_icons::image_for_spec("sheet:potions:9");
  ASSERT_NE(cell, nullptr);
  EXPECT_TRUE(cell->is_region());
  // A cell is a region of the loaded sheet and not a copy of its pixels, so all icons of a sheet
  // share one texture.
  EXPECT_EQ(cell->root(), sheet.get());
  // The sheet is 8 cells wide, so index 9 is column 9 % 8 = 1 and row 9 / 8 = 1, which puts the
  // cell at 32, 32.
  EXPECT_EQ(cell->region(), engine::Rect2(32, 32, 32, 32));
  EXPECT_EQ(item_icons::image_for_spec("sheet:potions:9"), cell);
  EXPECT_TRUE(item_icons::cache_has("potions:9"));
  EXPECT_EQ(item_icons::for_item(json(R"({"templateId": "potion_health_t3"})"))->region(),
            engine::Rect2(0, 0, 32, 32));
  // Life-skill cells: the form's row, the column clamped to 0..10.
  auto lamp = item_icons::image_for_spec("ls:lamp:15");
  ASSERT_NE(lamp, nullptr);
  // The lamp's row 4 gives y = 4 x 32 = 128, and column 15 is held to 10, so x = 320.
  EXPECT_EQ(lamp->region(), engine::Rect2(320, 128, 32, 32));
  // The cache key is built from the bounded column, so specs for columns 10 and 15 share one
  // entry.
  EXPECT_TRUE(item_icons::cache_has("ls:4:10"));
  EXPECT_EQ(item_icons::image_for_spec("ls:unknown_form:1"), nullptr);
}

// A missing file is cached as a miss under its path, so asking again neither looks for it nor logs
// it. A malformed spec is refused before any file is looked for, and leaves no entry and no log
// line.
TEST_F(ItemIconsTest, MissingImagesAndBadSpecsGiveNothing) {
  put_rule_files();
  engine::LogCapture log;
  struct Case {
    const char* spec;
    const char* cached;  // "" when nothing may be cached
  };
  const Case cases[] = {
      {"sheet:boots:3", "assets/ui/equipment/boots.png"},
      {"atlas:ore:13:0", "assets/world/gather/ore_atlas.png"},
      {"item:I_Coal", "assets/ui/items/I_Coal.png"},
      {"equip:legs", "assets/ui/equip/legs.png"},
      {"sheet:potions", ""},
      {"sheet:potions:x", ""},
      {"sheet:potions:-1", ""},
      {"atlas:ore:1", ""},
      {"bogus:1", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.spec);
    EXPECT_EQ(item_icons::image_for_spec(c.spec), nullptr);
    // The second request has to come from the cached miss. A fresh attempt would break the count
    // of log lines below.
    EXPECT_EQ(item_icons::image_for_spec(c.spec), nullptr);
    // Tests the first character, so the empty text stands for a spec that may cache nothing.
    if (*c.cached) {
      EXPECT_TRUE(item_icons::cache_has(c.cached));
    }
  }
  EXPECT_FALSE(item_icons::cache_has("boots:3"));  // no sheet, no cell entry
  // Four of the ten specs name a file, and each leaves one entry although it was asked for twice.
  EXPECT_EQ(item_icons::cache_size(), 4u);
  EXPECT_EQ(log.entries().size(), 4u);  // one line per missing file, however often asked
  EXPECT_EQ(log.count("assets/ui/items/I_Coal.png"), 1u);
}

// A fetched picture that is cut short or no picture at all draws nothing (the
// slot's own glyph then) and is named once in the log, however often asked.
TEST_F(ItemIconsTest, ABrokenImageFileGivesNothingAndOneLineNamingIt) {
  put_rule_files();
  put_sheet("assets/ui/items/Good.png", 1, 1);
  // The real bytes of a sound PNG are the source for the damaged ones, so the cut file has a
  // proper start and fails only further on.
  const std::string whole = *engine::vfs::read("assets/ui/items/Good.png");
  struct Case {
    const char* what;
    const char* name;
    std::string bytes;
  };
  const Case cases[] = {
      {"cut short", "Cut", whole.substr(0, whole.size() / 2)},
      {"only the signature", "Sig", whole.substr(0, 8)},
      {"text", "Text", "not a picture"},
      {"empty", "Empty", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = std::string("assets/ui/items/") + c.name + ".png";
    // The bytes are passed as a string with its length, so zero bytes inside the PNG do not end it
    // early.
    put(path, c.bytes);
    // A new capture for each case keeps the count to this one file.
    engine::LogCapture log;
    EXPECT_EQ(item_icons::image_for_spec(std::string("item:") + c.name), nullptr);
    EXPECT_EQ(item_icons::image_for_spec(std::string("item:") + c.name), nullptr);
    EXPECT_EQ(log.count(path), 1u) << "one line, naming the file";
  }
  EXPECT_NE(item_icons::image_for_spec("item:Good"), nullptr) << "a sound file beside them still loads";
}

TEST_F(ItemIconsTest, CacheDropsItsHundredOldestAtTheBound) {
  engine::LogCapture log;
  // Misses take up cache entries just as pictures do, so the cache can be filled without making
  // any image files. The capture above holds the warnings they cause.
  for (size_t i = 0; i < item_icons::CACHE_MAX; ++i) item_icons::load("assets/ui/items/miss_" + std::to_string(i) + ".png");
  EXPECT_EQ(item_icons::cache_size(), 400u);
  // Asking again does not make an entry younger. If it did, the hundred oldest would be 1 to 100,
  // and miss_100 would be gone below.
  item_icons::load("assets/ui/items/miss_0.png");  // already there: nothing stored
  EXPECT_EQ(item_icons::cache_size(), 400u);
  item_icons::load("assets/ui/items/one_more.png");
  // Storing a new entry in the full cache first drops the hundred oldest, so 400 - 100 + 1 = 301
  // remain. They are miss_0 to miss_99, which the two checks below pin at the border.
  EXPECT_EQ(item_icons::cache_size(), 301u);
  EXPECT_FALSE(item_icons::cache_has("assets/ui/items/miss_99.png"));
  EXPECT_TRUE(item_icons::cache_has("assets/ui/items/miss_100.png"));
  EXPECT_TRUE(item_icons::cache_has("assets/ui/items/one_more.png"));
}

// A plain test without the fixture, since it reads the shipped data and not a temporary directory.
// It therefore has to forget, open and close by itself.
TEST(ItemIconsShipped, ShippedRuleFilesReadCleanly) {
  item_icons::forget_all();
  ASSERT_TRUE(engine::vfs::init(""));
  engine::LogCapture log;
  EXPECT_EQ(item_icons::spec_for(json(R"({"templateId": "sword_iron"})")), "item:W_Sword_iron");
  // Tier 11 picks the eleventh name of the shipped sword series, so this result depends on the
  // data file as well as on the rule.
  EXPECT_EQ(item_icons::spec_for(json(R"({"templateId": "gear_sword_t11"})")), "item:W_Sword011");
  EXPECT_EQ(item_icons::spec_for(json(R"({"templateId": "scroll_enchant_t3"})")), "ls:scroll_enchant:2");
  EXPECT_EQ(item_icons::spec_for(json(R"({"templateId": "stone_marble"})")), "ls:stone_marble:0");
  // A malformed rule file would be named in the log, so an empty log shows that the files used
  // above were read without complaint.
  EXPECT_TRUE(log.entries().empty()) << log.joined();
  // The shipped rules must not stay behind for a later test that brings its own.
  item_icons::forget_all();
  engine::vfs::deinit();
}

}  // namespace
}  // namespace client
