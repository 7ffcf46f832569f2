// What NPCs look like: fixed service looks, village guards, and villagers
// drawn by a generator seeded with their identity.
#include "client/world/places/npc_looks.h"

#include <gtest/gtest.h>

#include "client/lpc/lpc_character.h"
#include "engine/core/hash.h"
#include "engine/core/random.h"
#include "engine/io/vfs.h"
#include "support/placeholder_sheets.h"
#include "support/scoped_temp_dir.h"

namespace client {
namespace {

TEST(NpcLooks, ServiceRolesHaveTheirFixedLook) {
  // The smith comes back an Orc although a winter guard is an Elf, so the village argument has no
  // say in a service look.
  const NpcLook smith = npc_looks::look_for("ferreiro", "any", "winter");
  EXPECT_EQ(smith, (NpcLook{"Orc", "male", "Barbarian", "buzzcut", "black", "beard_medium", "forge", false}));
  EXPECT_EQ(npc_looks::look_for("mestre dos ofícios", "x").hair_color, "light_brown");
  for (const auto& f : npc_looks::LOOKS) {
    SCOPED_TRACE(std::string(f.role));
    EXPECT_FALSE(f.look.armed);
    EXPECT_EQ(npc_looks::look_for(f.role, "a"), npc_looks::look_for(f.role, "b")) << "no draw for a fixed look";
  }
}

// The village settles race and class, the identity settles hair and hair colour, and the remaining
// fields are the same for the five villages tried.
TEST(NpcLooks, GuardsTakeTheirVillagesRaceAndClass) {
  struct Case {
    const char* village;
    const char* race;
    const char* klass;
  } cases[] = {{"capital", "Human", "Paladin"}, {"autumn", "Orc", "Warrior"}, {"winter", "Elf", "Lancer"},
               {"dark", "Dark Elf", "Barbarian"}, {"ilha", "Human", "Paladin"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.village);
    const NpcLook g = npc_looks::look_for("guarda_de_ronda", "g7", c.village);
    EXPECT_EQ(g.race, c.race);
    EXPECT_EQ(g.klass, c.klass);
    EXPECT_EQ(g.sex, "male");
    EXPECT_EQ(g.beard, "none");
    EXPECT_EQ(g.icon, "");
    EXPECT_TRUE(g.armed);
    // Hair, then colour, from the identity.
    engine::Rng rng(engine::fnv1a_32(std::string(c.village) + "|g7"));
    // Hair must be checked before colour, because each check takes the next number from the one
    // generator. Swapping the two lines would compare the second draw with the hair table.
    EXPECT_EQ(g.hair, npc_looks::GUARD_HAIR[rng.randi() % 3]);
    EXPECT_EQ(g.hair_color, npc_looks::HAIR_COLORS[rng.randi() % 9]);
  }
}

TEST(NpcLooks, VillagersAreDrawnInOrderFromTheirIdentity) {
  // Replays the draws in the order they are made, to hold the order itself.
  auto replay = [](const std::string& role, const std::string& id, const std::string& village) {
    // The role is not part of the seed, so npc0 in the capital starts from the same numbers as
    // aldeao, crianca or mercador and can differ only in class and icon.
    engine::Rng rng(engine::fnv1a_32(village + "|" + id));
    // Begins at the first row, so a village that matches no row draws from that row's races.
    const auto* races = &npc_looks::RACES_BY_VILLAGE[0].races;
    for (const auto& v : npc_looks::RACES_BY_VILLAGE)
      if (v.village == village) races = &v.races;
    NpcLook l;
    l.race = (*races)[rng.randi() % 4];
    // randf stands left of the && so that a Skeleton uses up a number too. With the operands
    // swapped it would skip that draw and the later picks would shift by one.
    const bool female = rng.randf() < 0.5 && l.race != "Skeleton";
    l.sex = female ? "female" : "male";
    // The number of draws varies here: a female takes none, a male one, and a male under 0.3 a
    // second one for the kind of beard.
    if (!female && rng.randf() < 0.3) l.beard = npc_looks::VILLAGER_BEARDS[rng.randi() % 3];
    l.klass = npc_looks::AMBIENT_CLASSES[rng.randi() % 5];
    // The override follows the class draw, so a child or merchant still spends that number and its
    // hair matches a villager's with the same identity and village.
    if (role == "crianca") l.klass = "Mage";
    if (role == "mercador") l.klass = "Rogue";
    l.hair = female ? npc_looks::AMBIENT_HAIR_F[rng.randi() % 7] : npc_looks::AMBIENT_HAIR_M[rng.randi() % 8];
    l.hair_color = npc_looks::HAIR_COLORS[rng.randi() % 9];
    l.icon = role == "mercador" ? "shop" : "";
    return l;
  };
  // These tallies show that the 1800 looks (200 ids, 3 roles, 3 villages) really reach the rarer
  // branches; without them a loop that met no skeleton or beard would pass unnoticed.
  int skeletons = 0, females = 0, beards = 0, differ = 0;
  for (int i = 0; i < 200; ++i) {
    const std::string id = "npc" + std::to_string(i);
    for (const char* role : {"aldeao", "crianca", "mercador"})
      for (const char* village : {"capital", "dark", "nowhere"}) {
        SCOPED_TRACE(testing::Message() << role << " " << id << " " << village);
        const NpcLook l = npc_looks::look_for(role, id, village);
        ASSERT_EQ(l, replay(role, id, village));
        ASSERT_EQ(l, npc_looks::look_for(role, id, village)) << "the same every call";
        ASSERT_FALSE(l.armed);
        if (l.race == "Skeleton") {
          ++skeletons;
          ASSERT_EQ(l.sex, "male");
        }
        females += l.sex == "female";
        beards += l.beard != "none";
      }
    differ += npc_looks::look_for("aldeao", id, "capital") != npc_looks::look_for("aldeao", id, "winter");
  }
  EXPECT_GT(skeletons, 0);
  EXPECT_GT(females, 0);
  EXPECT_GT(beards, 0);
  EXPECT_GT(differ, 0) << "another village may give another look";
  EXPECT_EQ(npc_looks::look_for("crianca", "c1").klass, "Mage");
  EXPECT_EQ(npc_looks::look_for("mercador", "m1").icon, "shop");
  // The generator and hash are pinned: these looks must stay the same on every machine.
  EXPECT_EQ(npc_looks::look_for("aldeao", "capital_npc_3", "capital"),
            (NpcLook{"Elf", "male", "Archer", "short", "ginger", "none", "", false}));
  EXPECT_EQ(npc_looks::look_for("aldeao", "d9", "dark"),
            (NpcLook{"Dark Elf", "female", "Archer", "high_ponytail", "gray", "none", "", false}));
}

TEST(NpcLooks, TitlesOfOutdoorRoles) {
  EXPECT_EQ(npc_looks::outdoor_label("guarda_de_entrada"), "Guarda");
  EXPECT_EQ(npc_looks::outdoor_label("crianca"), "Criança");
  EXPECT_EQ(npc_looks::outdoor_label("ferreiro"), "") << "the actor capitalises the role then";
}

// The character is built from sheets found through the mounted folder, so the placeholders are
// written and the mount is made before build runs.
TEST(NpcLooks, OnlyGuardsKeepTheirWeapons) {
  engine::test::ScopedTempDir tmp{"quintarra-npc"};
  engine::test::draw_placeholder_human_warrior(tmp);
  ASSERT_TRUE(engine::vfs::init(tmp.path()));
  for (bool armed : {false, true}) {
    SCOPED_TRACE(armed ? "guard" : "villager");
    LPCCharacter c;
    NpcLook look;
    look.armed = armed;
    npc_looks::build(c, look);
    EXPECT_NE(c.get_layer("body"), nullptr);
    EXPECT_EQ(c.get_layer("weapon") != nullptr, armed);
    EXPECT_EQ(c.current_anim(), "idle");
  }
  engine::vfs::deinit();
}

}  // namespace
}  // namespace client
