// The wardrobe's tables and make(): sheets by sex, one definition per piece
// with the cape's back, the last piece of a slot winning, the table replaced
// on every call, arms taken off unless armed, and the registry's fallback.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "client/dev/world/wardrobe_presets.h"
#include "client/lpc/lpc_character.h"
#include "client/lpc/lpc_equipment_visuals.h"
#include "engine/core/dict_value.h"
#include "engine/core/log.h"
#include "engine/io/vfs.h"
#include "support/placeholder_sheets.h"

namespace client::dev::test {
namespace {

// Finds the first row with this label, narrowed by who when that is given. The result refers into
// the caller's vector, which must outlive it. A missing label records a failure and returns the
// first row so that the test can go on; the vector must therefore not be empty.
const WardrobeOutfit& outfit(const std::vector<WardrobeOutfit>& rows, std::string_view label, std::string_view who = "") {
  for (const auto& o : rows)
    if (o.label == label && (who.empty() || o.who == who)) return o;
  ADD_FAILURE() << "no outfit " << label;
  return rows.front();
}

// A material the pieces come in: metal in tiers 1 to 9, leather and cloth
// in 1 to 11, the tier written without a leading zero. Read by hand, as
// std::regex costs its file more to compile than all its tests.
bool known_material(const std::string& m) {
  // The whole remainder after the prefix must equal a tier. "metal_t10" leaves "10", which matches
  // none of 1 to 9, and so is refused, while "cloth_t10" passes.
  for (const auto& [kind, top] : {std::pair<std::string_view, int>{"metal_t", 9}, {"leather_t", 11}, {"cloth_t", 11}}) {
    if (!m.starts_with(kind)) continue;
    for (int tier = 1; tier <= top; ++tier)
      if (std::string_view(m).substr(kind.size()) == std::to_string(tier)) return true;
  }
  return false;
}

// Keeps the order of the character's layers, so comparing two results checks the order as well as
// the names.
std::vector<std::string> layer_names(const LPCCharacter& c) {
  std::vector<std::string> out;
  for (auto* l : c.layers()) out.push_back(std::string(l->get_name()));
  return out;
}

bool has_layer(const LPCCharacter& c, std::string_view name) { return c.get_layer(name) != nullptr; }

// Guards the tables by hand-written counts and order. Adding, removing or moving a row means
// changing the numbers here and in the gallery's layout test.
TEST(WardrobePresets, TablesHoldEveryRowWithKnownPiecesAndMaterials) {
  EXPECT_EQ(WARDROBE_PIECES.size(), 30u);
  std::set<std::string> keys;
  // A second piece with the same key makes the insert fail, and the message names the key.
  for (const auto& p : WARDROBE_PIECES) EXPECT_TRUE(keys.insert(p.key).second) << p.key;
  ASSERT_EQ(class_outfits().size(), 35u);
  ASSERT_EQ(townsfolk_outfits().size(), 16u);
  const char* classes[] = {"Warrior", "Archer", "Mage", "Rogue", "Paladin", "Barbarian", "Lancer"};
  // Whole-number division maps five rows to each class: rows 10 to 14 give 2, the Mage.
  for (size_t i = 0; i < 35; ++i) EXPECT_EQ(class_outfits()[i].who, classes[i / 5]) << i;
  for (const auto* rows : {&class_outfits(), &townsfolk_outfits()})
    for (const auto& o : *rows) {
      SCOPED_TRACE(o.label);
      EXPECT_FALSE(o.pieces.empty());
      for (const auto& [key, mat] : o.pieces) {
        // An unknown key wouldn't stop wardrobe_dress: it logs the key and leaves the piece out. A
        // misspelling is therefore caught here, at the table.
        EXPECT_NE(wardrobe_piece(key), nullptr) << key;
        EXPECT_TRUE(known_material(mat)) << mat;
      }
    }
  for (const auto& o : townsfolk_outfits()) EXPECT_TRUE(o.who == "male" || o.who == "female") << o.label;
  // The last two townsfolk rows are fixed by position, the female one before the male.
  EXPECT_EQ(townsfolk_outfits()[14].label, "Nobre");
  EXPECT_EQ(townsfolk_outfits()[14].who, "female");
  EXPECT_EQ(townsfolk_outfits()[15].who, "male");
  const auto& guard = outfit(class_outfits(), "Guarda real");
  EXPECT_EQ(guard.pieces, (WardrobePieces{{"plate", "metal_t4"}, {"plate_legs", "metal_t4"}, {"boots", "leather_t2"},
                                          {"greathelm", "metal_t4"}, {"cape", "cloth_t3"}}));
}

// Checks both halves of a dress: the definitions, one for each known piece in the order given, and
// the equip table, which maps a slot to the id of the piece worn there.
TEST(WardrobePresets, DressGivesSheetsBySexTheCapesBackAndTheLastPieceOfASlot) {
  // What one definition should hold. An empty female sheet is expected as an empty value in the
  // definition; an empty back also matches a definition that has no back at all.
  struct Def {
    const char* id;
    const char* visual;
    const char* female;
    const char* color;
    const char* back;
  };
  struct Case {
    const char* what;
    WardrobePieces pieces;
    std::vector<Def> defs;
    std::map<std::string, std::string> equip;
  };
  // The number in an id is the position of the piece in its list. In the last case both chest
  // pieces get a definition, wr_0 and wr_1, but the slot ends up naming only wr_1.
  const Case cases[] = {
      {"Aldeã: thin legs and feet, the male headband",
       outfit(townsfolk_outfits(), "Aldeã").pieces,
       {{"wr_0", "torso/clothes/longsleeve/longsleeve2_deco/male", "torso/clothes/longsleeve/longsleeve2_deco/female", "cloth_t7", ""},
        {"wr_1", "legs/leggings/male", "legs/leggings/thin", "cloth_t2", ""},
        {"wr_2", "feet/slippers/male", "feet/slippers/thin", "leather_t2", ""},
        {"wr_3", "hat/headband/thick/adult", "", "cloth_t2", ""}},
       {{"chest", "wr_0"}, {"legs", "wr_1"}, {"boots", "wr_2"}, {"helmet", "wr_3"}}},
      {"Aprendiz: three pieces, head and hands bare",
       outfit(class_outfits(), "Aprendiz").pieces,
       {{"wr_0", "torso/clothes/longsleeve/longsleeve2/male", "torso/clothes/longsleeve/longsleeve2/female", "cloth_t3", ""},
        {"wr_1", "legs/pants/male", "legs/pants/thin", "cloth_t2", ""},
        {"wr_2", "feet/slippers/male", "feet/slippers/thin", "leather_t1", ""}},
       {{"chest", "wr_0"}, {"legs", "wr_1"}, {"boots", "wr_2"}}},
      {"a cape draws its back",
       {{"cape", "cloth_t3"}},
       {{"wr_0", "cape/solid/fg", "", "cloth_t3", "cape/solid/bg"}},
       {{"cape", "wr_0"}}},
      {"a later chest replaces the earlier",
       {{"leather", "leather_t1"}, {"plate", "metal_t2"}},
       {{"wr_0", "torso/armour/leather/male", "torso/armour/leather/female", "leather_t1", ""},
        {"wr_1", "torso/armour/plate/male", "torso/armour/plate/female", "metal_t2", ""}},
       {{"chest", "wr_1"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const WardrobeDress d = wardrobe_dress(c.pieces);
    ASSERT_EQ(d.definitions.size(), c.defs.size());
    for (size_t i = 0; i < c.defs.size(); ++i) {
      const auto& got = d.definitions[i];
      EXPECT_EQ(got["id"], c.defs[i].id);
      EXPECT_EQ(got["visual"], c.defs[i].visual);
      EXPECT_EQ(got["visualFemale"], c.defs[i].female);
      EXPECT_EQ(got["visualColor"], c.defs[i].color);
      // Read with a default, because the back may be absent from the definition; the other fields
      // are expected to be there.
      EXPECT_EQ(got.value("visualBack", ""), c.defs[i].back);
    }
    // Copied into a sorted map so that the comparison doesn't depend on the order of the slots.
    std::map<std::string, std::string> equip;
    for (auto it = d.equip.begin(); it != d.equip.end(); ++it) equip[it.key()] = it.value().template get<std::string>();
    EXPECT_EQ(equip, c.equip);
  }
  engine::LogCapture logs;
  // The unknown piece is at position 0 and yields no definition, yet the cap at position 1 is
  // still wr_1. Ids may therefore have gaps, and an id can't serve as an index into the
  // definitions.
  const WardrobeDress odd = wardrobe_dress({{"nope", "cloth_t1"}, {"cap", "leather_t2"}});
  ASSERT_EQ(odd.definitions.size(), 1u);
  EXPECT_EQ(odd.definitions[0]["id"], "wr_1") << "the index still counts";
  EXPECT_TRUE(logs.contains("nope"));
}

// Gives make() a mounted folder with placeholder sheets to build characters from.
struct WardrobeFigures : testing::Test {
  // The sheets and an empty game_info.json are written before the folder is mounted.
  void SetUp() override {
    engine::test::draw_placeholder_human_warrior(tmp);
    ASSERT_TRUE(tmp.put("data/game_info.json", "{}"));
    ASSERT_TRUE(engine::vfs::init(tmp.path()));
  }
  // The definitions table is shared by the whole process, so it is emptied here; otherwise the
  // next test would start with this one's pieces.
  void TearDown() override {
    LPCEquipmentVisuals::set_definitions(engine::Dict::array());
    engine::vfs::deinit();
  }
  // As a member it outlives TearDown, so the folder is still there while the files are unmounted.
  engine::test::ScopedTempDir tmp;
};

// The two outfits differ in size on purpose: Aldeã has four pieces and Aprendiz three, so anything
// left over from the first call would show.
TEST_F(WardrobeFigures, EachCallReplacesTheTableAndStandsTheFigureIdleFacingDown) {
  std::vector<engine::Dict> recorded;
  // Keeps a copy of the definitions each call hands over, so both can be examined after the second
  // call.
  auto record = [&recorded](const engine::Dict& d) { recorded.push_back(d); };
  auto a = make("Warrior", "Human", "female", outfit(townsfolk_outfits(), "Aldeã").pieces, "long", "blonde", false, record);
  auto b = make("Mage", "Human", "male", outfit(class_outfits(), "Aprendiz").pieces, "short", "black", false, record);
  ASSERT_EQ(recorded.size(), 2u);
  EXPECT_EQ(recorded[0].size(), 4u);
  EXPECT_EQ(recorded[1].size(), 3u);
  EXPECT_EQ(b->current_anim(), "idle");
  EXPECT_EQ(b->current_dir(), "down");

  // The shared table itself: the second call's pieces only.
  make("Warrior", "Human", "female", outfit(townsfolk_outfits(), "Aldeã").pieces, "long", "blonde");
  // This check gives the later one its meaning: wr_3 has to exist first for its absence after the
  // three-piece outfit to prove a replacement and not a merge.
  EXPECT_NE(LPCEquipmentVisuals::definition("wr_3"), nullptr);
  make("Mage", "Human", "male", outfit(class_outfits(), "Aprendiz").pieces, "short", "black");
  EXPECT_EQ(LPCEquipmentVisuals::definition_count(), 3u);
  EXPECT_EQ(LPCEquipmentVisuals::definition("wr_3"), nullptr);
  ASSERT_NE(LPCEquipmentVisuals::definition("wr_0"), nullptr);
  // The id wr_0 is used by both outfits. The plain sleeve in place of the "deco" one shows that
  // its content was replaced too.
  EXPECT_EQ(LPCEquipmentVisuals::definition("wr_0")->visual, "torso/clothes/longsleeve/longsleeve2/male");
}

// The two archers differ only in the last argument, which is false when left out, so a difference
// in arms layers comes from that flag alone.
TEST_F(WardrobeFigures, ArmsComeOffUnlessArmedAndAnUnknownClassIsTheRegistrysDefault) {
  const WardrobePieces hunter = outfit(class_outfits(), "Caçador").pieces;
  auto armed = make("Archer", "Human", "male", hunter, "short", "black", true);
  auto bare = make("Archer", "Human", "male", hunter, "short", "black");
  for (const char* layer : ARMS_LAYERS) {
    SCOPED_TRACE(layer);
    EXPECT_FALSE(has_layer(*bare, layer));
  }
  // The counterpart of the loop above: with arms on, at least one such layer is there. Without it
  // the loop would also pass for an outfit that never had arms. A failure prints the layers found.
  EXPECT_TRUE(has_layer(*armed, "quiver") || has_layer(*armed, "weapon")) << testing::PrintToString(layer_names(*armed));

  // Class and race are both unknown here. The result must have the same layers, in the same order,
  // as a human warrior with the same pieces.
  auto fallback = make("Nobody", "Nowhere", "male", hunter, "short", "black", true);
  auto warrior = make("Warrior", "Human", "male", hunter, "short", "black", true);
  EXPECT_EQ(layer_names(*fallback), layer_names(*warrior));
}

}  // namespace
}  // namespace client::dev::test
