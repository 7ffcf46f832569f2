/*
 * Checks how JSON from the server becomes pet and capture target records, before any display text
 * is made. Each case parses a literal and reads it, expecting a missing, mistyped or out-of-range
 * field to give a usable value instead of a failure. Reading a list also collects faults, which a
 * separate call then writes to the log. The clock test covers the text made from the remaining
 * milliseconds.
 */
#include "client/windows/pets/pet_records.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "engine/io/dict.h"

namespace client {
namespace {

using engine::Dict;

// Needs valid JSON, as the result is dereferenced unchecked. A Dict can also hold an array root,
// which the list and wrong-root cases rely on.
Dict parse(const char* text) { return *engine::parse_json(text); }

TEST(PetRecords, FallbacksAndClamps) {
  struct Row {
    const char* name;
    const char* json;
    // A plain function pointer is enough because the lambdas capture nothing; each one checks just
    // the fields its row is about.
    void (*check)(const PetRecord&);
  };
  const Row rows[] = {
      {"empty object: the displays' defaults", R"({})",
       [](const PetRecord& p) {
         EXPECT_TRUE(p.empty());
         EXPECT_EQ(p.level, 1);
         // The record keeps a missing stance and mode empty; "follow" and "auto" are supplied
         // later by PetWindowModel.
         EXPECT_EQ(p.stance, "");
         EXPECT_EQ(p.skill_mode, "");
         EXPECT_EQ(p.max_hp, 0);
         EXPECT_FALSE(p.fainted);
       }},
      {"numeric id read as text", R"({"id": 7})", [](const PetRecord& p) { EXPECT_EQ(p.id, "7"); }},
      {"species when speciesId is missing", R"({"id":"a","species":"boar"})",
       [](const PetRecord& p) { EXPECT_EQ(p.species_id, "boar"); }},
      {"speciesId wins over species", R"({"id":"a","speciesId":"wolf","species":"boar"})",
       [](const PetRecord& p) { EXPECT_EQ(p.species_id, "wolf"); }},
      {"xpMax when xpToNext is missing", R"({"xp":3,"xpMax":90})",
       [](const PetRecord& p) { EXPECT_EQ(p.xp_to_next, 90); }},
      {"xpToNext wins", R"({"xpToNext":40,"xpMax":90})", [](const PetRecord& p) { EXPECT_EQ(p.xp_to_next, 40); }},
      {"faintedSecs times 1000", R"({"fainted":true,"faintedSecs":272})",
       [](const PetRecord& p) { EXPECT_EQ(p.fainted_remaining_ms, 272000); }},
      {"faintedRemainingMs wins", R"({"faintedRemainingMs":1500,"faintedSecs":272})",
       [](const PetRecord& p) { EXPECT_EQ(p.fainted_remaining_ms, 1500); }},
      {"negative remaining time reads 0", R"({"faintedRemainingMs":-5})",
       [](const PetRecord& p) { EXPECT_EQ(p.fainted_remaining_ms, 0); }},
      {"hunger and loyalty held to 0..100", R"({"hunger":140,"loyalty":-3})",
       [](const PetRecord& p) {
         // Values are moved to the nearest end of the range: 140 becomes 100 and -3 becomes 0.
         EXPECT_EQ(p.hunger, 100);
         EXPECT_EQ(p.loyalty, 0);
       }},
      {"wrong-typed fields take defaults", R"({"level":"x","stance":5,"skills":"no"})",
       [](const PetRecord& p) {
         EXPECT_EQ(p.level, 1);
         // A number is not turned into text here, unlike the id, where 7 reads as "7".
         EXPECT_EQ(p.stance, "");
         EXPECT_TRUE(p.skills.empty());
       }},
      {"skill fallbacks: spCost, level, unlocked", R"({"skills":[{"id":"bite","spCost":12,"level":5},
          {"id":"howl","sp":3,"spCost":9,"unlockLevel":8,"unlocked":false}, 4]})",
       [](const PetRecord& p) {
         // The bare 4 in the array is dropped, leaving two skills. The assertion also protects the
         // indexing below.
         ASSERT_EQ(p.skills.size(), 2u);
         // spCost is used only when sp is missing: the second skill has both and keeps 3, not 9.
         // In the same way level stands in for unlockLevel.
         EXPECT_EQ(p.skills[0].sp, 12);
         EXPECT_EQ(p.skills[0].unlock_level, 5);
         EXPECT_TRUE(p.skills[0].unlocked);
         EXPECT_EQ(p.skills[1].sp, 3);
         EXPECT_EQ(p.skills[1].unlock_level, 8);
         EXPECT_FALSE(p.skills[1].unlocked);
       }},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    r.check(PetRecord::read(parse(r.json)));
  }
}

TEST(PetRecords, ListSkipsEntriesThatAreNotRecordsAndWarnsOncePerKind) {
  engine::LogCapture logs;
  PetReadFaults faults;
  // The 3, the "x" and the null are left out, and the two records keep their order. The second has
  // two values out of range, so it is kept but still adds faults.
  const auto pets = read_pets(parse(R"([{"id":"a"}, 3, "x", {"id":"b","hunger":300,"loyalty":-1}, null])"), &faults);
  ASSERT_EQ(pets.size(), 2u);
  EXPECT_EQ(pets[0].id, "a");
  EXPECT_EQ(pets[1].id, "b");
  log_pet_faults("pet_list", faults);
  // Three bad entries make a single line, because faults are reported by kind and not by entry.
  EXPECT_EQ(logs.count("bad record"), 1u);
  EXPECT_EQ(logs.count("range hunger"), 1u);
  EXPECT_EQ(logs.count("range loyalty"), 1u);
  // An object at the root gives an empty list, even if it looks like a pet. The faults argument
  // may be left out.
  EXPECT_TRUE(read_pets(parse(R"({"id":"a"})")).empty());
}

TEST(PetRecords, FaintClock) {
  struct Row {
    int64_t ms;
    const char* text;
  };
  // Whole seconds only: 272999 ms gives 272 s, so 4:32. Seconds are padded to two digits, minutes
  // never roll over into hours, and negative time reads as zero.
  for (const Row& r : {Row{272000, "4:32"}, Row{272999, "4:32"}, Row{999, "0:00"}, Row{-5, "0:00"},
                       Row{3600000, "60:00"}, Row{65000, "1:05"}}) {
    SCOPED_TRACE(r.ms);
    EXPECT_EQ(faint_clock(r.ms), r.text);
  }
}

TEST(PetRecords, CaptureTarget) {
  struct Row {
    const char* json;
    bool empty;
    const char* monster;
    double hp;
  };
  // A numeric monsterId becomes text, and hpPct is a fraction with 1 as its ceiling, so 3 reads
  // 1.0. An array root gives an empty target.
  const Row rows[] = {
      {R"({})", true, "", 0},
      {R"({"monsterId": 42, "speciesId":"forest_wolf","hpPct":0.4})", false, "42", 0.4},
      {R"({"monsterId": "m1", "hpPct": 3})", false, "m1", 1.0},
      {R"([1,2])", true, "", 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.json);
    const auto t = CaptureTargetRecord::read(parse(r.json));
    EXPECT_EQ(t.empty(), r.empty);
    EXPECT_EQ(t.monster_id, r.monster);
    EXPECT_DOUBLE_EQ(t.hp_pct, r.hp);
  }
}

}  // namespace
}  // namespace client
