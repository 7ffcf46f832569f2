/*
 * Checks the quick-use bar's rules as plain function calls: JSON text, a key or a rectangle goes
 * in, and the returned kind, count, file name, slot pair or position is compared. The functions
 * are called on the class itself, so no test leaves state behind for another. Most tests walk a
 * table of cases, and SCOPED_TRACE names the failing row.
 */
#include "client/hud/items/quick_use_model.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

#include "client/game/item_session_standin.h"
#include "engine/core/math.h"

namespace client {
namespace {

using test::json;
using M = QuickUseModel;

TEST(QuickUseModel, QuickKinds) {
  struct Case {
    const char* item;
    const char* kind;
  };
  // Bait is decided by the id even when the item is also a healing consumable (healHp 5). Template
  // ids are compared with case, while the item type accepts CONSUMABLE under either key. A
  // consumable that restores nothing has no kind.
  const Case cases[] = {
      {R"({"templateId": "tame_wolf"})", "bait"},
      {R"({"id": "pet_bait_herbivore_t1", "itemTypeStr": "consumable", "healHp": 5})", "bait"},
      {R"({"templateId": "pet_food_meat_t1"})", "food"},
      {R"({"templateId": "x", "itemTypeStr": "consumable", "healMpPct": 0.1})", "potion"},
      {R"({"templateId": "x", "item_type": "CONSUMABLE", "healHp": 1})", "potion"},
      {R"({"templateId": "x", "itemTypeStr": "consumable"})", ""},
      {R"({"templateId": "x", "itemTypeStr": "material", "healHp": 30})", ""},
      {R"({"templateId": "Tame_wolf"})", ""},
      {"[]", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    EXPECT_EQ(M::quick_kind(json(c.item)), c.kind);
  }
}

TEST(QuickUseModel, CountsAndTheFirstStackOfATemplate) {
  const auto bag = json(R"([{"id": "s1", "templateId": "p", "quantity": 3}, "junk", {"id": "s2", "templateId": "p",
      "quantity": 4}, {"id": "q"}, {"id": "p"}])");
  // A stack without a quantity counts as one, and an entry without a templateId is matched by its
  // id. Text entries in the bag are skipped.
  EXPECT_EQ(M::count(bag, "p"), 3 + 4 + 1);
  EXPECT_EQ(M::count(bag, "q"), 1);
  EXPECT_EQ(M::count(bag, ""), 0);
  EXPECT_EQ(M::find(bag, "p")["id"], "s1");
  EXPECT_TRUE(M::find(bag, "nothing").empty());
}

TEST(QuickUseModel, FileNamesPerHero) {
  const std::string long_key(140, 'a');
  struct Case {
    const char* name;
    std::string key, file;
  };
  const Case cases[] = {
      {"plain id", "42", "quickbar_42.json"},
      {"unsafe characters", "a/b:c\\d?e*f\"g|h%i<j>k", "quickbar_a_b_c_d_e_f_g_h_i_j_k.json"},
      {"control characters and a leading dot", std::string(".x\ty\n", 5), "quickbar__x_y_.json"},
      {"no hero", "_default", "quickbar__default.json"},
      {"accents kept", "Aventureira_ç", "quickbar_Aventureira_ç.json"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(M::file_name(c.key), c.file);
  }
  // The two keys differ only in length, so cutting them to fit the limit would give both heroes
  // the same file. The name must also be repeatable, or a saved bar would not be found again.
  const std::string a = M::file_name(long_key), b = M::file_name(long_key + "b");
  EXPECT_LE(a.size(), M::MAX_FILE_NAME);
  EXPECT_NE(a, b);
  EXPECT_TRUE(a.starts_with("quickbar_aaaa"));
  EXPECT_TRUE(a.ends_with(".json"));
  EXPECT_EQ(M::file_name(long_key), a);
  struct KeyCase {
    const char* character;
    const char* key;
  };
  for (const KeyCase& k : {KeyCase{"{}", "_default"}, KeyCase{R"({"id": 77, "name": "Ana"})", "77"},
                           KeyCase{R"({"id": "", "name": "Ana"})", "Ana"}, KeyCase{R"({"name": ""})", "_default"}}) {
    SCOPED_TRACE(k.character);
    // The id comes first, then the name; an empty text counts as absent.
    EXPECT_EQ(M::save_key(json(k.character)), k.key);
  }
}

TEST(QuickUseModel, SlotsFileReading) {
  struct Case {
    const char* text;
    std::array<std::string, 2> slots;
  };
  // The result has exactly two slots: a third entry is dropped, a short list is padded with empty
  // text, and a number becomes text.
  const Case cases[] = {{R"(["a", "b", "c"])", {"a", "b"}}, {R"(["a"])", {"a", ""}}, {R"({"0": "a"})", {"", ""}},
                        {"not json", {"", ""}},            {R"([7, "b"])", {"7", "b"}}, {"[]", {"", ""}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(M::parse_slots(c.text), c.slots);
  }
  EXPECT_EQ(M::write_slots({"potion_health", ""}), R"(["potion_health",""])");
}

TEST(QuickUseModel, PlacementAboveTheAbilityBar) {
  // The bar's middle is 400 + 480 / 2 = 640 and the result starts 43 px left of it. In the next
  // case 1440 - 43 = 1397 would leave the 1280 px screen, so x is held at 1186.
  EXPECT_EQ(M::place(engine::Rect2(400, 600, 480, 60), {1280, 720}), engine::Vector2(597, 550));
  EXPECT_EQ(M::place(engine::Rect2(1200, 600, 480, 60), {1280, 720}), engine::Vector2(1186, 550));
  EXPECT_EQ(M::place(std::nullopt, {1280, 720}), engine::Vector2(597, 610));
}

}  // namespace
}  // namespace client
