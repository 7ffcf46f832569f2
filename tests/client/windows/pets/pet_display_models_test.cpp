// The pet window's, the frame's and the stable's rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/tokens/palette.h"
#include "client/windows/pets/pet_frame_model.h"
#include "client/windows/pets/pet_stable_model.h"
#include "client/windows/pets/pet_window_model.h"
#include "engine/io/dict.h"

namespace client {
namespace {

// The parse result is dereferenced unchecked, so the text handed in has to be valid JSON.
PetRecord pet(const char* json) { return PetRecord::read(*engine::parse_json(json)); }

// Feeds one record through the window model's static text helpers. The first row carries nothing
// but an id, so it pins the default of each helper at once; the later rows show given values
// replacing them.
TEST(PetWindowModel, HeadNeedsAndMarks) {
  struct Row {
    const char* json;
    const char* name;
    const char* head;
    const char* faint;
    const char* stance;
    const char* mode;
    const char* species;
  };
  // Remaining time is cut to whole seconds: 61999 ms gives 61 s and so 1:01, while faintedSecs 272
  // gives 4 minutes 32. A missing species name still leaves its two spaces and the bullet in the
  // head line, which is why that text starts with blanks.
  const Row rows[] = {
      {R"({"id":"a"})", "-", "  •  Nível 1", "Desmaiado: volta em 0:00", "follow", "auto", "forest_wolf"},
      {R"({"id":"a","name":"Rex","speciesName":"Lobo","level":4,"stance":"attack","skillMode":"manual",
          "species":"boar","faintedSecs":272})",
       "Rex", "Lobo  •  Nível 4", "Desmaiado: volta em 4:32", "attack", "manual", "boar"},
      {R"({"id":"a","faintedRemainingMs":61999,"speciesId":"cave_bat"})", "-", "  •  Nível 1",
       "Desmaiado: volta em 1:01", "follow", "auto", "cave_bat"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.json);
    const PetRecord p = pet(r.json);
    EXPECT_EQ(PetWindowModel::name_text(p), r.name);
    EXPECT_EQ(PetWindowModel::head_line(p), r.head);
    EXPECT_EQ(PetWindowModel::faint_line(p), r.faint);
    EXPECT_EQ(PetWindowModel::stance_of(p), r.stance);
    EXPECT_EQ(PetWindowModel::mode_of(p), r.mode);
    EXPECT_EQ(PetWindowModel::species_of(p), r.species);
  }
  EXPECT_EQ(PetWindowModel::percent_text(55), "55%");
}

// The window has three card places whatever the number of skills: a fourth skill is dropped and
// missing ones become "Slot Vazio". The expected vectors are indexed by place, so each needs three
// values.
TEST(PetWindowModel, SkillCards) {
  struct Row {
    const char* name;
    const char* json;
    std::vector<std::string> names, details;
    std::vector<bool> clickable, selected;
  };
  // Cooldowns are shown in seconds: 8000 ms reads 8s, 1499 reads 1s and 2400 reads 2s. Cutting and
  // rounding agree on all three, so these rows do not tell one from the other. In manual mode the
  // unlocked skills are marked selected; without skillMode none is.
  const Row rows[] = {
      {"four skills show three, manual marks the unlocked",
       R"({"skillMode":"manual","skills":[{"id":"bite","name":"Mordida","sp":12,"cooldownMs":8000},
          {"id":"howl","name":"Uivo","unlocked":false,"unlockLevel":10},{"id":"dash","spCost":3,"cooldownMs":1499},
          {"id":"fourth"}]})",
       {"Mordida", "Uivo", "?"},
       {"SP 12  •  8s", "🔒 Nível 10", "SP 3  •  1s"},
       {true, false, true},
       {true, false, true}},
      {"one skill in auto mode: still clickable, two empty slots",
       R"({"skills":[{"id":"bite","name":"Mordida","cooldownMs":2400}]})",
       {"Mordida", "Slot Vazio", "Slot Vazio"},
       {"SP 0  •  2s", "", ""},
       {true, false, false},
       {false, false, false}},
      {"a locked skill without a level reads level 1", R"({"skills":[{"id":"x","unlocked":false}]})",
       {"?", "Slot Vazio", "Slot Vazio"},
       {"🔒 Nível 1", "", ""},
       {false, false, false},
       {false, false, false}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const auto cards = PetWindowModel::cards(pet(r.json));
    // Stops the test before the loop indexes cards that may not be there.
    ASSERT_EQ(cards.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(cards[i].name, r.names[i]);
      EXPECT_EQ(cards[i].detail, r.details[i]);
      EXPECT_EQ(cards[i].clickable(), r.clickable[i]);
      EXPECT_EQ(cards[i].selected_style, r.selected[i]);
      // The hand cursor goes with the selected style and not with clickable(): in the auto row the
      // first card can be clicked, yet it has neither style nor cursor.
      EXPECT_EQ(cards[i].hand_cursor, r.selected[i]);
    }
  }
  // One locked skill, one unlocked and one unfilled place, so a single call covers the name colour
  // of all three card states.
  const auto locked = PetWindowModel::cards(pet(R"({"skills":[{"id":"x","unlocked":false},{"id":"y"}]})"));
  EXPECT_EQ(locked[0].name_color, Palette::TEXT_DIM);
  EXPECT_EQ(locked[0].detail_color, Palette::HP_YELLOW);
  EXPECT_EQ(locked[1].name_color, Palette::GOLD_BRIGHT);
  EXPECT_EQ(locked[2].name_color, Palette::TEXT_FAINT);
}

// Trimming comes before the length check: "  Lu  " is six characters as typed but two once
// trimmed, so it is refused, while the three letters of "Lupo" cut to "a b" would pass with the
// inner space kept.
TEST(PetWindowModel, Renaming) {
  struct Row {
    const char* typed;
    const char* sent;  // null: nothing raised
  };
  const Row rows[] = {{"Lupo", "Lupo"}, {"  Lupo  ", "Lupo"}, {"Lu", nullptr}, {"  Lu  ", nullptr},
                      {"", nullptr},     {"Çéu", "Çéu"},      {"a b", "a b"},   {"\t  \t", nullptr}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.typed);
    const auto name = PetWindowModel::rename(r.typed);
    // Also guards the dereference below, since a refused name comes back as an empty optional.
    ASSERT_EQ(name.has_value(), r.sent != nullptr);
    if (r.sent) EXPECT_EQ(*name, r.sent);
  }
  // Sixteen code points, not bytes.
  EXPECT_EQ(PetWindowModel::clip_name("ÁÉÍÓÚáéíóúÇçÃãÕõXYZ"), "ÁÉÍÓÚáéíóúÇçÃãÕõ");
  EXPECT_EQ(PetWindowModel::clip_name("Rex"), "Rex");
}

// Pins the order in which clicks walk the stances: defend, attack, follow, passive and back to
// defend. The model only names the stance to request; the icon and tooltip follow the record it
// was given.
TEST(PetFrameModel, StanceCycleIconsAndTexts) {
  struct Row {
    const char* stance;  // null: no record yet
    const char* next;
    const char* icon;
    const char* tooltip;
  };
  // No record and an empty stance both show the defend icon and request "attack", but the tooltip
  // names the stance only once a record exists.
  const Row rows[] = {
      {nullptr, "attack", "assets/ui/kit/stance_defend.png", "Postura: Clique para alternar"},
      {"defend", "attack", "assets/ui/kit/stance_defend.png", "Postura: Defender (Clique para alternar)"},
      {"attack", "follow", "assets/ui/kit/stance_attack.png", "Postura: Atacar (Clique para alternar)"},
      {"follow", "passive", "assets/ui/kit/stance_follow.png", "Postura: Seguir (Clique para alternar)"},
      {"passive", "defend", "assets/ui/kit/stance_passive.png", "Postura: Passivo (Clique para alternar)"},
      {"", "attack", "assets/ui/kit/stance_defend.png", "Postura: Defender (Clique para alternar)"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.stance ? r.stance : "(none)");
    PetFrameModel m;
    // The stance is pasted into the JSON text as it is, so a row's value must not need escaping.
    // The null row skips this call and leaves the model without a pet.
    if (r.stance) m.set_pet(pet((std::string(R"({"id":"a","stance":")") + r.stance + "\"}").c_str()));
    EXPECT_EQ(m.requested_stance(), r.next);
    EXPECT_EQ(m.icon(), r.icon);
    EXPECT_EQ(m.tooltip(), r.tooltip);
  }
  // An unknown stance keeps the icon and tooltip it had and requests "defend".
  PetFrameModel m;
  // Starts from attack because a fresh model already shows the defend icon; from there, keeping
  // the old icon and falling back to the default would look the same.
  m.set_pet(pet(R"({"id":"a","stance":"attack"})"));
  m.set_pet(pet(R"({"id":"a","stance":"dance"})"));
  EXPECT_EQ(m.icon(), "assets/ui/kit/stance_attack.png");
  EXPECT_EQ(m.tooltip(), "Postura: Atacar (Clique para alternar)");
  EXPECT_EQ(m.kept_stance(), "dance");
  // Unlike an empty stance, which counts as defend and moves on to "attack", an unknown one leads
  // into the cycle at "defend".
  EXPECT_EQ(m.requested_stance(), "defend");
}

// One model takes both records in turn, so the second half shows that a new record replaces the
// fainted opacity and the fallback name left by the first.
TEST(PetFrameModel, NameBarsAndOpacity) {
  PetFrameModel m;
  EXPECT_EQ(m.name(), "Pet");
  m.set_pet(pet(R"({"id":"a","fainted":true})"));
  EXPECT_EQ(m.name(), "Pet");
  EXPECT_FLOAT_EQ(m.opacity(), 0.5f);
  m.set_pet(pet(R"({"id":"a","name":"Rex"})"));
  EXPECT_EQ(m.name(), "Rex");
  EXPECT_FLOAT_EQ(m.opacity(), 1.0f);
  // A maximum of 0 is shown as 1, so a record without bar values still gives a readable pair.
  EXPECT_EQ(PetFrameModel::bar_text(0, 0), "0 / 1");
  EXPECT_EQ(PetFrameModel::bar_text(30, 80), "30 / 80");
}

// For JSON arrays of pets; the order of the entries is the order of the places in the stable.
std::vector<PetRecord> pets(const char* json) { return read_pets(*engine::parse_json(json)); }

// The capacity is the given maximum held to 6..10, so -4 and 3 give 6 and 12 gives 10. Six places
// use three columns and more use five. The extra place can be used only while the maximum is below
// 10.
TEST(PetStableModel, PlacesColumnsAndTheExtraPlace) {
  struct Row {
    int max;
    int capacity, columns;
    bool slot;
  };
  for (const Row& r : {Row{3, 6, 3, true}, Row{6, 6, 3, true}, Row{7, 7, 5, true}, Row{10, 10, 5, false},
                       Row{12, 10, 5, false}, Row{-4, 6, 3, true}}) {
    SCOPED_TRACE(r.max);
    PetStableModel m;
    m.set_pets(pets(R"([{"id":"a","name":"Rex","level":3},{"id":"b"}])"), "a", r.max);
    EXPECT_EQ(m.capacity(), r.capacity);
    EXPECT_EQ(m.columns(), r.columns);
    EXPECT_EQ(m.can_use_slot(), r.slot);
    // The star marks the pet whose id equals the active id passed to set_pets; the second pet
    // shows the fallbacks for a missing name and level.
    EXPECT_EQ(m.place(0).text, "Rex *\nNv 3");
    EXPECT_EQ(m.place(1).text, "?\nNv 1");
    EXPECT_TRUE(m.place(1).has_pet);
    EXPECT_EQ(m.place(2).text, "vazio");
    // Names are held to nine characters, the ellipsis included: "Garra Longa" keeps eight and
    // gains the mark. The accented name is nine code points but eighteen bytes and stays whole, so
    // the limit is not in bytes.
    EXPECT_EQ(PetStableModel::fit_name("Garra Longa"), "Garra Lo…");
    EXPECT_EQ(PetStableModel::fit_name("Çáéíóúãõê"), "Çáéíóúãõê");
    EXPECT_FALSE(m.place(2).has_pet);
    EXPECT_TRUE(m.place(r.capacity - 1).shown);
    // place() must accept an index one past the last place, even at the capacity of 10, and answer
    // with a hidden one.
    EXPECT_FALSE(m.place(r.capacity).shown);
  }
}

// Each row refreshes the list, presses places in order, may refresh again, and then checks the
// chosen pet, both buttons and the status line together.
TEST(PetStableModel, SelectionAndButtons) {
  const char* three = R"([{"id":"a","name":"Rex"},{"id":"b","name":"Bolt","fainted":true,"faintedSecs":272},
                          {"id":"c","name":"Mel"}])";
  struct Row {
    const char* name;
    const char* list;
    const char* active;
    std::vector<int> presses;
    const char* then_list;  // null: no second refresh
    const char* chosen;     // "" for none
    bool summon, dismiss;
    const char* status;
  };
  // Pets fill places 0 to 2, so press 4 hits an empty place and leaves the choice alone. When the
  // chosen pet is gone after a refresh nothing is chosen, even though "a" is still active; only
  // the first refresh picks the active pet here.
  const Row rows[] = {
      {"a refresh selects the active pet", three, "a", {}, nullptr, "a", false, true, "Ativo"},
      {"a stored pet", three, "a", {2}, nullptr, "c", true, false, "No estábulo"},
      {"a fainted pet cannot be summoned", three, "a", {1}, nullptr, "b", false, false, "Desmaiado: volta em 4:32"},
      {"pressing the selected place keeps it", three, "a", {2, 2}, nullptr, "c", true, false, "No estábulo"},
      {"an empty place selects nothing", three, "a", {2, 4}, nullptr, "c", true, false, "No estábulo"},
      {"the selection survives a refresh", three, "a", {2}, three, "c", true, false, "No estábulo"},
      {"the selected pet left the list", three, "a", {2}, R"([{"id":"a"},{"id":"b"}])", "", false, false, ""},
      {"no active pet and no selection", three, "", {}, nullptr, "", false, false, ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    PetStableModel m;
    m.set_pets(pets(r.list), r.active, 6);
    for (int p : r.presses) m.press(p);
    if (r.then_list) m.set_pets(pets(r.then_list), r.active, 6);
    const PetRecord* c = m.chosen();
    // chosen() is null when nothing is selected, which the rows write as an empty id.
    EXPECT_EQ(c ? c->id : "", r.chosen);
    EXPECT_EQ(m.can_summon(), r.summon);
    EXPECT_EQ(m.can_dismiss(), r.dismiss);
    EXPECT_EQ(m.status(), r.status);
    for (int i = 0; i < m.capacity(); ++i) {
      SCOPED_TRACE(i);
      // The lists name their pets a, b, c in place order, so the index gives the expected id. The
      // i < 3 test has to come before "abc"[i], because i runs to 5 and would read past the
      // literal.
      EXPECT_EQ(m.place(i).pressed, c && m.place(i).has_pet && i < 3 && std::string(r.chosen) == std::string(1, "abc"[i]));
    }
  }
}

}  // namespace
}  // namespace client
