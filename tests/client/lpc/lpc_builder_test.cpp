/*
 * Builds heroes with LPCBuilder over a small set of generated sheets and checks what comes out:
 * layer names and z order, sheets, materials, and the enchantment aura kept on the character. The
 * Builder fixture registers equipment definitions and writes plain walk, slash and idle PNGs under
 * a temporary tree, so a folder left off its list counts as missing art. Several tests build the
 * same character again and again to see that nothing of the previous look stays on it. The
 * equipment definitions, the animation filter and the aura service outlive a single test, so they
 * are put back after use. The last test works on image sets directly and watches the caches of
 * made sheets let go.
 */
#include "client/lpc/lpc_builder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/lpc/lpc_dual_wield.h"
#include "client/lpc/lpc_equipment_visuals.h"
#include "client/lpc/lpc_fixture.h"
#include "client/lpc/lpc_mouth.h"
#include "client/lpc/lpc_palette.h"
#include "client/lpc/silhouette_aura.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"

namespace client::test {
namespace {

using engine::Dict;
using Strings = std::vector<std::string>;

// Dereferences the parse result without a check, so the text must be valid JSON.
Dict json(const char* text) { return *engine::parse_json(text); }

// Fixture for the builder tests: what a test can find is fixed by the equipment definitions and
// the folder list in SetUp, and adding to either may change the layer stacks expected below.
class Builder : public LpcFixture {
 protected:
  void SetUp() override {
    LpcFixture::SetUp();
    // Two entries are there for the fallback cases: gloves_t1 names a folder that gets no sheets
    // below, and bad_t1 names one that climbs out of the asset tree. chest_t6 has separate male
    // and female art, so the sheet's path tells which sex the builder used.
    LPCEquipmentVisuals::set_definitions(json(R"([
      {"id":"great_t5","visual":"weapon/sword/longsword","visualBack":"weapon/sword/longsword_bg","hands":2,
       "visualFx":"ember","visualColor":"metal_t5"},
      {"id":"sword_t1","visual":"weapon/sword/arming","visualColor":"iron"},
      {"id":"shield_t3","visual":"shield/heater","visualBack":"shield/heater_bg"},
      {"id":"axe_t2","visual":"weapon/axe/hand","visualColor":"steel","visualFx":"shimmer"},
      {"id":"chest_t6","visual":"torso/plate/male","visualFemale":"torso/plate/female","visualColor":"metal_t6"},
      {"id":"boots_t2","visual":"feet/boots"},
      {"id":"gloves_t1","visual":"hands/missing"},
      {"id":"bad_t1","visual":"../../secret"},
      {"id":"cape_t7","visual":"cape/solid","visualBack":"cape/solid_bg"}
    ])"));
    // Race and class sheets.
    for (const char* f : {"races/human/body", "races/human/female/body", "races/human/head", "races/human/ears",
                          "races/human/eyes", "races/orc/body", "races/orc/head", "races/skeleton/body",
                          "races/skeleton/eyes", "classes/warrior/torso", "classes/warrior/female/torso",
                          "classes/shared/legs", "classes/shared/feet", "classes/warrior/weapon",
                          "classes/warrior/weapon_behind", "classes/rogue/weapon", "classes/rogue/weapon_behind",
                          "shared/hair", "customization/hair/bob", "customization/beards/beard_basic",
                          "customization/nose/big", "customization/faces/happy", "weapon/sword/longsword",
                          "weapon/sword/longsword_bg", "weapon/sword/arming", "shield/heater", "shield/heater_bg",
                          "weapon/axe/hand", "torso/plate/male", "torso/plate/female", "feet/boots", "cape/solid",
                          "cape/solid_bg"})
      png_sheets(f);
  }
  void TearDown() override {
    LPCEquipmentVisuals::set_definitions(Dict::array());
    // The filter is shared state: the "idle, walk" list one test sets would hide the slash sheets
    // from the tests that run after it.
    LPCBuilder::only_anims().clear();
    LpcFixture::TearDown();
  }
  // Walk, slash and idle sheets of full size with drawn cells.
  void png_sheets(const std::string& folder) {
    // The number is the sheet's column count; there are four rows, one per facing. A walk sheet is
    // thus 9 * 64 = 576 by 256 pixels, and each of its cells holds one 8 by 3 block from (28, 28)
    // to (35, 30). The block's colour is one that cloth recolouring replaces, which the spellcast
    // test relies on.
    for (const auto& [anim, cols] : {std::pair{"walk", 9}, std::pair{"slash", 6}, std::pair{"idle", 2}}) {
      engine::Image img(cols * 64, 256);
      for (int r = 0; r < 4; ++r)
        for (int c = 0; c < cols; ++c) img.fill_rect(c * 64 + 28, r * 64 + 28, 8, 3, 0xe5e6c7ff);
      ASSERT_TRUE(tmp.put("assets/lpc/" + folder + "/.d", ""));
      ASSERT_TRUE(img.save_png(tmp.file("assets/lpc/" + folder + "/" + anim + ".png")));
    }
  }
  static LPCRace race(const char* name) {
    LPCRace r;
    r.race_name = name;
    return r;
  }
  // "name@z" in drawing order.
  static Strings stack(const LPCCharacter& c) {
    // Follows the order of layers(), so comparing two lists checks both the z values and the order
    // among layers of equal z.
    Strings out;
    for (LPCLayer* l : c.layers()) out.push_back(l->get_name() + "@" + std::to_string(l->z_order()));
    return out;
  }
};

// Builds one fresh character per case and compares its whole stack, so an extra layer fails the
// case just as a missing one does.
TEST_F(Builder, ScenariosGiveTheExpectedLayerStack) {
  struct Case {
    const char* what;
    LPCRace race;
    std::string sex;
    std::optional<LPCCustomization> cust;
    const char* equip;
    Strings layers;
  };
  LPCRace orc = race("Orc");
  orc.body_color = "green";
  // A bald race without gender: asked for as female with a full customization, it still has to
  // find the male class sheets and drop the hair and beard.
  LPCRace skeleton = race("Skeleton");
  skeleton.has_gender = false;
  // A look with every optional head layer the fixture has art for: hair, beard, nose and face.
  const LPCCustomization full = [] {
    LPCCustomization c = LPCCustomization::create("bob", "orange", "beard_basic", "none", "big");
    c.face_expression = "happy";
    return c;
  }();
  const Case cases[] = {
      {"no customization",
       race("Human"),
       "male",
       std::nullopt,
       "{}",
       {"weapon_behind@9", "body@10", "legs@20", "feet@25", "torso@35", "head@100", "ears@105", "eyes@105",
        "mouth@105", "hair@120", "weapon@140"}},
      {"full customization",
       race("Human"),
       "male",
       full,
       "{}",
       {"weapon_behind@9", "body@10", "legs@20", "feet@25", "torso@35", "head@100", "ears@105", "eyes@105",
        "mouth@105", "nose@105", "face@106", "beard@110", "hair@120", "weapon@140"}},
      {"a bald race keeps its own eyes and draws no hair, beard or mouth",
       skeleton,
       "female",
       full,
       "{}",
       {"weapon_behind@9", "body@10", "legs@20", "feet@25", "torso@35", "eyes@105", "nose@105", "weapon@140"}},
      {"a female orc borrows the human female body",
       orc,
       "female",
       std::nullopt,
       "{}",
       {"weapon_behind@9", "body@10", "torso@35", "hair@120", "weapon@140"}},  // no female orc head in the fixture
      {"two hands drop the shield",
       race("Human"),
       "male",
       LPCCustomization::create("none"),
       R"({"weapon":"great_t5","shield":"shield_t3"})",
       {"body@10", "weapon_behind@9", "legs@20", "feet@25", "torso@35", "head@100", "ears@105", "eyes@105",
        "mouth@105", "weapon@140"}},
      {"armour replaces class layers",
       race("Human"),
       "male",
       LPCCustomization::create("none"),
       R"({"chest":"chest_t6","boots":"boots_t2","cape":"cape_t7"})",
       {"eq_cape_bg@6", "weapon_behind@9", "body@10", "legs@20", "eq_boots@25", "eq_chest@60", "eq_cape@85",
        "head@100", "ears@105", "eyes@105", "mouth@105", "weapon@140"}},
      {"a missing or hostile equipment folder keeps the class layer",
       race("Human"),
       "male",
       LPCCustomization::create("none"),
       R"({"gloves":"gloves_t1","chest":"bad_t1"})",
       {"weapon_behind@9", "body@10", "legs@20", "feet@25", "torso@35", "head@100", "ears@105", "eyes@105",
        "mouth@105", "weapon@140"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // Sort by z first (equal z keep insertion order): the expected lists
    // are written in build order.
    Strings expected = k.layers;
    // The number after '@' is compared as an integer, since as text "100" would come before "9".
    // The two-handed case lists body@10 before weapon_behind@9 and the sort swaps them, while
    // ears, eyes and mouth, all at 105, keep their written order because the sort is stable.
    std::stable_sort(expected.begin(), expected.end(), [](const std::string& a, const std::string& b) {
      return std::stoi(a.substr(a.find('@') + 1)) < std::stoi(b.substr(b.find('@') + 1));
    });
    LPCCharacter c;
    LPCBuilder::build(c, k.race, LPCClass{}, k.sex, k.cust, json(k.equip));
    EXPECT_EQ(stack(c), expected);
  }
}

TEST_F(Builder, RaceWithoutGenderAndEquipmentWarnings) {
  LPCRace skeleton = race("Skeleton");
  skeleton.has_gender = false;
  LPCCharacter c;
  // Asks for "female" on a race without gender, with a chest piece that has art for both sexes.
  LPCBuilder::build(c, skeleton, LPCClass{}, "female", std::nullopt, json(R"({"chest":"chest_t6"})"));
  // Built as male throughout: the male equipment visual.
  ASSERT_NE(c.get_layer("eq_chest"), nullptr);
  // A sheet read as it is carries its file path as identity, so this proves which folder the
  // builder chose.
  EXPECT_EQ(c.get_layer("eq_chest")->textures().get("walk")->identity(), "assets/lpc/torso/plate/male/walk.png");
  EXPECT_EQ(c.get_layer("eq_chest")->mat_key, "metal_t6");

  // Drops what the first build logged, so that the counts below belong to the two builds that
  // follow.
  logs.clear();
  LPCBuilder::build(c, race("Human"), LPCClass{}, "male", std::nullopt, json(R"({"gloves":"gloves_t1"})"));
  EXPECT_EQ(logs.count("LPCBuilder: sprites do equipamento não encontrados em assets/lpc/hands/missing"), 1u);
  // A hostile folder finds no sheets and is named once by the path check.
  LPCBuilder::build(c, race("Human"), LPCClass{}, "male", LPCCustomization::create("../../x"),
                    json(R"({"chest":"bad_t1"})"));
  EXPECT_EQ(c.get_layer("hair"), nullptr);
  // Two folders are refused, the hair style ../../x and the chest's ../../secret, and each gives
  // one line.
  EXPECT_EQ(logs.count("LPCPaths:"), 2u);
  EXPECT_FALSE(logs.contains("assets/lpc/../../secret"));
  // The refused chest piece must leave the class torso in place, not an undressed body.
  ASSERT_NE(c.get_layer("torso"), nullptr);
}

// One character goes through all the rows, so each build has to undo the one before: the plain
// figure appears on the first Elf row and must be gone again on the last Human one.
TEST_F(Builder, AMissingBodyIsNamedOnceAndDrawnAsAPlainFigure) {
  struct Row {
    const char* race;
    const char* sex;
    const char* folder;  // "" when the body's sheets are there
  };
  const Row rows[] = {{"Human", "male", ""},
                      {"Elf", "female", "assets/lpc/races/elf/female/body"},
                      {"Elf", "female", "assets/lpc/races/elf/female/body"},  // named once
                      {"Elf", "male", "assets/lpc/races/elf/body"},
                      {"Human", "female", ""}};
  LPCCharacter c;
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.race) + " " + r.sex);
    LPCRace rc = race(r.race);
    // With gender on, a female build looks in the race's female folder, which is the path the
    // warning has to name.
    rc.has_gender = true;
    LPCBuilder::build(c, rc, LPCClass{}, r.sex, std::nullopt, Dict::object());
    const bool missing = *r.folder != 0;
    EXPECT_EQ(c.get_layer("body") == nullptr, missing);
    EXPECT_EQ(c.fallback_figure() != nullptr, missing) << "the figure comes and goes with the body";
    // The log is not cleared between rows, so the repeated Elf female row still expects a total of
    // one. The male row counts separately, because "races/elf/body" is not part of
    // "races/elf/female/body".
    if (missing) EXPECT_EQ(logs.count(std::string("sprites do corpo não encontrados em ") + r.folder), 1u);
  }
}

// Rebuilds one character with four sets of weapons; flags and layers from the set before must not
// leak into the next.
TEST_F(Builder, TwoHandedWeaponsAndDualWieldLayers) {
  LPCCharacter c;
  LPCBuilder::build(c, race("Human"), LPCClass{}, "male", std::nullopt,
                    json(R"({"weapon":"great_t5","shield":"shield_t3"})"));
  EXPECT_TRUE(c.two_handed);
  EXPECT_EQ(c.get_layer("eq_shield"), nullptr);
  LPCLayer* weapon = c.get_layer("weapon");
  ASSERT_NE(weapon, nullptr);
  EXPECT_EQ(weapon->fx, "ember");
  EXPECT_TRUE(weapon->aura);
  EXPECT_FLOAT_EQ(weapon->visual_scale, 1.2f);  // a longsword
  EXPECT_EQ(weapon->mat_key, "metal_t5");

  // An off-hand without art of its own: the main weapon mirrored, half
  // ahead, in the main weapon's material.
  LPCBuilder::build(c, race("Human"), LPCClass{}, "male", std::nullopt,
                    json(R"({"weapon":"great_t1x","offhand":"unknown_t1"})"));
  // great_t1x has no definition and so no "hands": 2. The flag was true after the previous build
  // and has to be reset here.
  EXPECT_FALSE(c.two_handed);
  ASSERT_NE(c.get_layer("offhand"), nullptr);
  EXPECT_DOUBLE_EQ(c.get_layer("offhand")->frame_shift, 0.5);
  // Mirroring flips each cell in place and swaps the left and right rows. Column 28 of the
  // weapon's right-facing cell (row 3) lands in column 63 - 28 = 35 of the off hand's left-facing
  // cell (row 1). Both reads use frame 8, so the half-cycle lead comes from frame_shift and not
  // from moving cells within the sheet.
  EXPECT_EQ(c.get_layer("offhand")->textures().get("walk")->get_pixel(64 * 8 + 63 - 28, 64 + 28),
            c.get_layer("weapon")->textures().get("walk")->get_pixel(64 * 8 + 28, 3 * 64 + 28));

  // Its own visual: the class weapon stays behind, the axe in the off hand.
  LPCBuilder::build(c, race("Human"), LPCClass{}, "male", std::nullopt, json(R"({"offhand":"axe_t2"})"));
  LPCLayer* off = c.get_layer("offhand");
  ASSERT_NE(off, nullptr);
  EXPECT_EQ(off->z_order(), 140);
  EXPECT_DOUBLE_EQ(off->frame_shift, 0.5);
  EXPECT_EQ(off->hold_side_anims, (Strings{"slash", "thrust"}));
  EXPECT_EQ(off->fx, "shimmer");
  ASSERT_NE(c.get_layer("weapon_behind_idle"), nullptr);
  // One above the weapon's 140: in the idle pose this part of the weapon is drawn in front, while
  // weapon_behind hides itself on the idle side views.
  EXPECT_EQ(c.get_layer("weapon_behind_idle")->z_order(), 141);
  EXPECT_TRUE(c.get_layer("weapon_behind")->hide_on_idle_side);
  EXPECT_EQ(c.get_layer("weapon")->idle_column, 0);
  EXPECT_EQ(c.get_layer("weapon")->idle_shift[0], engine::Vector2(13, 2));
  // The body's arm sheets were swapped for mirrored-arm copies.
  EXPECT_NE(c.get_layer("body")->textures().get("slash")->identity(), "assets/lpc/races/human/body/slash.png");
  // Walk keeps the file's own identity, so only attack sheets pay for a mirrored-arm copy.
  EXPECT_EQ(c.get_layer("body")->textures().get("walk")->identity(), "assets/lpc/races/human/body/walk.png");

  // A dagger off-hand without a visual shows the rogue's dagger mirrored.
  LPCBuilder::build(c, race("Human"), LPCClass{}, "male", std::nullopt, json(R"({"offhand":"dagger_t3"})"));
  // dagger_t3 has no definition either, but its art comes from classes/rogue, where the fixture
  // has both a weapon and a weapon_behind folder. That is why a behind layer and its idle twin are
  // expected too.
  ASSERT_NE(c.get_layer("offhand"), nullptr);
  ASSERT_NE(c.get_layer("offhand_behind"), nullptr);
  ASSERT_NE(c.get_layer("offhand_behind_idle"), nullptr);
}

TEST_F(Builder, HeadLayersAndTheAnimationFilter) {
  LPCCharacter c;
  // Must be set before the build, since the filter decides which sheets the layers get. The
  // fixture does have slash files, so their absence below is the filter's doing.
  LPCBuilder::only_anims() = {"idle", "walk"};
  LPCBuilder::build(c, race("Human"), LPCClass{}, "male", LPCCustomization::create("bob"));
  for (LPCLayer* l : c.layers()) {
    SCOPED_TRACE(l->get_name());
    EXPECT_FALSE(l->has_sheet("slash"));
    const bool head = std::find(LPCBuilder::HEAD_LAYERS.begin(), LPCBuilder::HEAD_LAYERS.end(), l->get_name()) !=
                      LPCBuilder::HEAD_LAYERS.end();
    // Compared both ways: a head layer must carry a head scale and any other layer must not.
    EXPECT_EQ(l->head_scale.has_value(), head);
  }
}

// Follows one figure from build to walk to cast, checking after each step which sheets have been
// made, then repeats the cast with a second figure to see the work shared.
TEST_F(Builder, AnAnimationsSheetsAreMadeWhenFirstShownAndOnceForEveryFigure) {
  // Cast sheets for the body (read as it is) and the torso (recoloured).
  for (const char* f : {"races/human/body", "classes/warrior/torso"}) {
    // Seven frames by four facings, with just the first frame of each row drawn. The block has the
    // same place and colour as in the fixture's own sheets.
    engine::Image img(7 * 64, 256);
    for (int r = 0; r < 4; ++r) img.fill_rect(28, r * 64 + 28, 8, 3, 0xe5e6c7ff);
    ASSERT_TRUE(img.save_png(tmp.file("assets/lpc/" + std::string(f) + "/spellcast.png")));
  }
  LPCClass klass;
  klass.torso_cloth = "blue";
  // Two axes: the off hand's sheets are mirrored copies and the body's arms
  // are mirrored in its attack sheets, each a making of its own.
  const Dict equip = json(R"({"weapon":"axe_t2","offhand":"axe_t2"})");
  LPCCharacter a;
  LPCBuilder::build(a, race("Human"), klass, "male", std::nullopt, equip);
  ASSERT_NE(a.get_layer("offhand"), nullptr);
  // Layers that have a sheet for the animation but have not made it yet. A layer without such a
  // sheet is not listed, so an empty result can also mean that no layer has the animation.
  auto unmade = [](const LPCCharacter& c, const char* anim) {
    Strings out;
    for (LPCLayer* l : c.layers())
      for (const auto& [name, sheet] : l->textures().images)
        if (name == anim && !sheet.made()) out.push_back(l->get_name());
    return out;
  };
  // Layers that have the animation at all, made or not. Comparing unmade() with this list says
  // "none made yet", which unmade() alone cannot tell.
  auto with = [](const LPCCharacter& c, const char* anim) {
    Strings out;
    for (LPCLayer* l : c.layers())
      for (const auto& [name, sheet] : l->textures().images)
        if (name == anim) out.push_back(l->get_name());
    return out;
  };
  ASSERT_FALSE(with(a, "slash").empty());
  EXPECT_EQ(with(a, "spellcast"), (Strings{"body", "torso"}));
  // Idle is the one animation whose sheets are ready straight after the build.
  EXPECT_EQ(unmade(a, "idle"), Strings{});
  // A figure that only stands never makes its walk.
  const Strings walk_later = with(a, "walk");
  // Without this check the comparisons below could pass by matching two empty lists.
  ASSERT_FALSE(walk_later.empty());
  EXPECT_EQ(unmade(a, "walk"), walk_later);
  a.play("idle", "left");
  a.step(0.4);
  EXPECT_EQ(unmade(a, "walk"), walk_later) << "standing sideways";

  // Standing and walking about make neither the swing nor the cast.
  for (const char* dir : {"down", "left", "up", "right"}) {
    a.play("walk", dir);
    EXPECT_EQ(unmade(a, "walk"), Strings{}) << dir;
    a.step(0.4);
    a.play("idle", dir);
    a.step(0.4);
  }
  EXPECT_EQ(unmade(a, "slash"), with(a, "slash"));
  EXPECT_EQ(unmade(a, "spellcast"), with(a, "spellcast"));

  // The byte counters also include sheets from earlier work, so the test takes their values now
  // and compares differences.
  const size_t decoded = sheet_bytes(SheetBytes::Decoded), made = sheet_bytes(SheetBytes::Made);
  a.play("spellcast", "down");
  EXPECT_EQ(unmade(a, "spellcast"), Strings{});
  EXPECT_EQ(unmade(a, "slash"), with(a, "slash"));
  // Width 448 by height 256 at four bytes a pixel: 458752 bytes for one spellcast sheet.
  const size_t sheet = 7 * 64 * 256 * 4;
  EXPECT_EQ(sheet_bytes(SheetBytes::Decoded) - decoded, 2 * sheet);  // the body's and the torso's files
  // The body is shown as read and adds nothing here; the torso is the one recoloured copy.
  EXPECT_EQ(sheet_bytes(SheetBytes::Made) - made, sheet);             // the torso in its cloth
  LPCLayer* torso = a.get_layer("torso");
  EXPECT_EQ(torso->get_texture(), torso->texture_for("spellcast"));
  // Row 2 faces down, so its block covers x 28 to 35 and y 156 to 158. The point (30, 157) lies
  // inside it and must have changed from the file's cloth colour to the blue one.
  EXPECT_EQ(torso->get_texture()->image()->get_pixel(30, 2 * 64 + 29), 0x5a78c8ffu);

  // A second figure of the same look shows the same sheets: nothing read or
  // recoloured again.
  LPCCharacter b;
  LPCBuilder::build(b, race("Human"), klass, "male", std::nullopt, equip);
  b.play("spellcast", "down");
  EXPECT_EQ(sheet_bytes(SheetBytes::Decoded) - decoded, 2 * sheet);
  EXPECT_EQ(sheet_bytes(SheetBytes::Made) - made, sheet);
  for (const char* name : {"body", "torso"}) {
    SCOPED_TRACE(name);
    // Compares pointers, not pixels: both figures must hold the very same image.
    EXPECT_EQ(b.get_layer(name)->textures().get("spellcast"), a.get_layer(name)->textures().get("spellcast"));
  }
  // A swing shown by the second figure is made for it alone.
  b.play("slash", "down");
  EXPECT_EQ(unmade(b, "slash"), Strings{});
  // Whether a sheet is made is tracked per figure, so the second figure's swing leaves the first
  // one's slash entries waiting.
  EXPECT_EQ(unmade(a, "slash"), with(a, "slash"));
}

TEST_F(Builder, AFigureThatSurelyWalksHasItsWalkMadeBeforeItsFirstStep) {
  LPCClass klass;
  klass.torso_cloth = "red";
  LPCCharacter hero;
  LPCBuilder::build(hero, race("Human"), klass, "male");
  // Also gathers every layer that has the animation and expects some, so an empty result really
  // means "all made" and not "no such sheets".
  auto unmade = [](const LPCCharacter& c, const char* anim) {
    Strings out, all;
    for (LPCLayer* l : c.layers())
      for (const auto& [name, sheet] : l->textures().images)
        if (name == anim) {
          all.push_back(l->get_name());
          if (!sheet.made()) out.push_back(l->get_name());
        }
    EXPECT_FALSE(all.empty()) << anim;
    return out;
  };
  ASSERT_FALSE(unmade(hero, "walk").empty()) << "a built figure waits for its first step";
  // Makes the sheets without playing the animation, so the cost can be paid before the figure
  // moves.
  LPCBuilder::make_sheets(hero, "walk");
  EXPECT_EQ(unmade(hero, "walk"), Strings{});
  EXPECT_FALSE(unmade(hero, "slash").empty()) << "only the animation asked for is made";
}

TEST_F(Builder, GlowBucketsAndSharedMaterials) {
  struct Case {
    int level, bucket;
  };
  // Levels fall to the nearest step at or below them among 0, 4, 7, 10 and 12: level 6 gives 4, 11
  // gives 10, and 30 stays at 12. Fewer distinct glows mean more layers can share a material.
  for (const Case k : {Case{0, 0}, Case{3, 0}, Case{4, 4}, Case{6, 4}, Case{7, 7}, Case{10, 10}, Case{11, 10},
                       Case{12, 12}, Case{30, 12}}) {
    SCOPED_TRACE(k.level);
    EXPECT_EQ(LPCBuilder::glow_bucket(k.level), k.bucket);
  }
  LPCCharacter a, b;
  const Dict equip = json(R"({"weapon":"great_t5","cape":"cape_t7"})");
  // Weapon level 7 falls in bucket 7 and glows; cape level 3 falls in bucket 0 and does not.
  const Dict enchant = json(R"({"weapon":7,"cape":3})");
  LPCBuilder::build(a, race("Human"), LPCClass{}, "male", std::nullopt, equip, enchant);
  LPCBuilder::build(b, race("Human"), LPCClass{}, "male", std::nullopt, equip, enchant);
  auto mat = [](LPCCharacter& c, const char* layer) { return c.get_layer(layer)->get_material(); };
  ASSERT_NE(mat(a, "weapon"), nullptr);
  // Pointer equality across two characters: the material is shared, so changing a uniform through
  // one figure would show on the other.
  EXPECT_EQ(mat(a, "weapon"), mat(b, "weapon"));
  EXPECT_EQ(mat(a, "weapon_behind"), mat(a, "weapon"));  // same key, level, effect
  EXPECT_EQ(mat(a, "body"), nullptr);                    // nothing to draw: no material
  const auto* glow = mat(a, "weapon")->uniform("glow_on");
  // uniform() gives null for a name that was not set, so the pointer is checked before it is read.
  ASSERT_NE(glow, nullptr);
  EXPECT_TRUE(std::get<bool>(*glow));
  // The number the shader gets for the weapon's "ember" effect.
  EXPECT_EQ(std::get<int>(*mat(a, "weapon")->uniform("fx")), 1);
  EXPECT_TRUE(std::get<bool>(*mat(a, "weapon")->uniform("material_on")));
  EXPECT_FALSE(std::get<bool>(*mat(a, "weapon")->uniform("hue_shift")));
  // The cape sways and at level 3 has no glow.
  EXPECT_FLOAT_EQ(std::get<float>(*mat(a, "eq_cape")->uniform("sway")), 1.0f);
  // With no glow the uniform is left out altogether, not set to false.
  EXPECT_EQ(mat(a, "eq_cape")->uniform("glow_on"), nullptr);
  EXPECT_EQ(mat(a, "eq_cape")->shader_path(), LPCBuilder::GEAR_SHADER);
}

// Records the builder's requests and keeps the priority marks on the host as
// the effects' aura does.
class RecordingAura : public SilhouetteAura {
 public:
  struct Request {
    Dict options;
    double duration_s;
  };
  std::vector<Request> requests;
  void attach(engine::Node& host, const Dict& options, double duration_s) override {
    // Recorded before any priority check, so the list counts requests made and not auras shown.
    requests.push_back({options, duration_s});
    const Dict current = host.get_meta("_silhouette_aura");
    const int prio = engine::get_int(options, "prio", 2);
    // A stronger aura stays. With priority 2 showing and an ambient request of 1, the request is
    // parked under _aura_ambient; a weaker request that is not ambient is dropped. Equal priority
    // falls through and replaces the current aura.
    if (current.is_object() && engine::get_int(current, "prio", 2) > prio) {
      if (prio == 1) host.set_meta("_aura_ambient", options);
      return;
    }
    // The opposite case: a stronger aura takes over from an ambient one, which is parked so that
    // it is not lost.
    if (current.is_object() && engine::get_int(current, "prio", 2) == 1 && prio > 1)
      host.set_meta("_aura_ambient", current);
    host.set_meta("_silhouette_aura", options);
  }
  void remove_ambient(engine::Node& host) override {
    host.remove_meta("_aura_ambient");
    // The ambient aura may be parked, showing, or both, so both marks are looked at; a showing
    // aura of another priority is left alone.
    const Dict current = host.get_meta("_silhouette_aura");
    if (current.is_object() && engine::get_int(current, "prio", 2) == 1) host.remove_meta("_silhouette_aura");
  }
};

TEST_F(Builder, AmbientAuraFromLevelTenAndGoneBelowIt) {
  RecordingAura aura;
  engine::services::install<SilhouetteAura>(&aura);
  LPCCharacter c;
  struct Case {
    const char* enchant;
    const char* style;  // "" : no aura
  };
  // The cases run in order on one character, so the last two also check that an aura already
  // showing is taken away once the level is below ten.
  const Case cases[] = {{R"({"weapon":9})", ""},
                        {R"({"weapon":10,"helmet":3})", "holy"},
                        {R"({"weapon":11})", "holy"},
                        {R"({"chest":12})", "fire"},
                        {R"({"weapon":4})", ""},
                        {"{}", ""}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.enchant);
    LPCBuilder::apply_enchant_aura(c, json(k.enchant));
    const Dict current = c.get_meta("_silhouette_aura");
    EXPECT_EQ(engine::get_str(current, "style"), k.style);
  }
  // Levels 10, 11 and 12 make one request each; the other three cases make none. The indexes below
  // follow that order: 0 and 1 are holy, 2 is fire.
  ASSERT_EQ(aura.requests.size(), 3u);
  EXPECT_EQ(aura.requests[0].duration_s, 99999.0);
  // A reference into the requests vector: the next attach may reallocate it, so holy and fire are
  // read before apply_enchant_aura is called again.
  const Dict& holy = aura.requests[0].options;
  EXPECT_EQ(engine::get_int(holy, "prio"), 1);
  EXPECT_NEAR(holy["core"][1].get<double>(), 0.91, 1e-4);
  EXPECT_NEAR(holy["core"][2].get<double>(), 0.64, 1e-4);
  EXPECT_DOUBLE_EQ(engine::get_float(holy, "rise"), 8.0);
  const Dict& fire = aura.requests[2].options;
  EXPECT_NEAR(fire["core"][1].get<double>(), 0.6625, 1e-4);
  EXPECT_NEAR(fire["core"][2].get<double>(), 0.604, 1e-4);
  EXPECT_DOUBLE_EQ(engine::get_float(fire, "density"), 0.4);
  EXPECT_DOUBLE_EQ(engine::get_float(fire, "rise"), 12.0);
  // A skill aura of higher priority keeps its place; the ambient one waits.
  Dict skill = json(R"({"style":"water","prio":2})");
  // Set directly on the character as if a skill had put it there, so the builder's priority 1
  // request meets a 2 and has to wait.
  c.set_meta("_silhouette_aura", skill);
  LPCBuilder::apply_enchant_aura(c, json(R"({"weapon":12})"));
  EXPECT_EQ(engine::get_str(c.get_meta("_silhouette_aura"), "style"), "water");
  EXPECT_EQ(engine::get_str(c.get_meta("_aura_ambient"), "style"), "fire");
  LPCBuilder::apply_enchant_aura(c, json("{}"));
  EXPECT_FALSE(c.has_meta("_aura_ambient"));
  EXPECT_EQ(engine::get_str(c.get_meta("_silhouette_aura"), "style"), "water");
  // The service was given the address of a local, so it is unset before that object goes out of
  // scope.
  engine::services::install<SilhouetteAura>(nullptr);
}

// What a screen left behind goes: each cache of made sheets lets go of
// what nothing else holds, keeps what something does, and makes the same
// pixels again when asked.
using ReleasedSheets = LpcFixture;

// For each kind of made sheet, checks three stages: held elsewhere it stays cached, unheld it is
// freed, and asked for again it has identical pixels.
TEST_F(ReleasedSheets, OnlyWhatNothingHoldsGoesAndComesBackTheSame) {
  // One slash sheet (six frames, four rows) with a cloth colour and a pair
  // of eyes in every frame, so each making changes something.
  engine::Image img = engine::Image::made(6 * 64, 4 * 64);
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 6; ++c) {
      img.set_pixel(c * 64 + 1, r * 64 + 1, 0xe5e6c7ff);
      img.set_pixel(c * 64 + 28, r * 64 + 29, 0xffffffff);
      img.set_pixel(c * 64 + 35, r * 64 + 30, 0x00000080);
    }
  const SheetImage source = std::make_shared<const engine::Image>(std::move(img));
  const ImageSet set{{{"slash", source}}};
  // The makings keep the sheet's size, so releasing one of them must report exactly this many
  // bytes.
  const size_t one = source->byte_size();

  struct Case {
    const char* name;
    std::function<ImageSet(const ImageSet&)> make;
  };
  const Case cases[] = {
      {"recoloured", [](ImageSet s) { return LPCPalette::apply_cloth_recolor(s, "blue") ? s : ImageSet{}; }},
      {"mouth", [](const ImageSet& s) { return LPCMouth::build_textures(s, ANIM_DEFS, "smile", "red"); }},
      {"mirrored", [](const ImageSet& s) { return LPCDualWield::mirror_textures(s); }},
  };
  std::vector<SheetImage> made_again;  // held to the end
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The set returned by make is a temporary and is gone after this statement, leaving held as
    // the one holder outside the cache.
    SheetImage held = c.make(set).get("slash");
    ASSERT_TRUE(held);
    ASSERT_NE(held, source);
    // A weak pointer sees the image's lifetime without extending it; a second shared pointer would
    // count as a holder and keep the sheet cached.
    const std::weak_ptr<const engine::Image> watch = held;
    EXPECT_EQ(LPCBuilder::release_unheld_sheets(), 0u) << "held: kept";
    EXPECT_EQ(c.make(set).get("slash"), held) << "still the cached one";

    // A deep copy of the pixels, because keeping the shared pointer for the later comparison would
    // stop the release.
    const engine::Image pixels = *held;
    held.reset();
    EXPECT_EQ(LPCBuilder::release_unheld_sheets(), one);
    EXPECT_TRUE(watch.expired()) << "nothing keeps its pixels";
    const SheetImage again = c.make(set).get("slash");
    ASSERT_TRUE(again);
    // Sizes must match first, as memcmp reads that many bytes from both buffers.
    ASSERT_EQ(again->byte_size(), pixels.byte_size());
    EXPECT_EQ(0, std::memcmp(again->data(), pixels.data(), pixels.byte_size())) << "made again the same";
    // Keeps the new sheet alive past this round; otherwise the next case's first release would
    // free it and not return 0.
    made_again.push_back(again);
  }
  EXPECT_EQ(LPCBuilder::release_unheld_sheets(), 0u) << "what is made again is cached again";
}

}  // namespace
}  // namespace client::test
