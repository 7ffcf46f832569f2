/*
 * Checks the basic attack's texts and timing without a window or a network. M turns the server's
 * style list into button data and the share of damage into a sentence, tolerating absent fields
 * and list items of the wrong kind. UnlockToasts and NewMarks are small state machines that read
 * no clock themselves: the caller passes the time to each call, so the tests can jump straight to
 * the moments that matter.
 */
#include "client/hud/bars/basic_attack_model.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/io/dict.h"

namespace client {
namespace {

using M = BasicAttackModel;

// Reads through the parse result without looking, so the texts passed in must be valid JSON.
engine::Dict json(const char* text) { return *engine::parse_json(text); }

TEST(BasicAttackModel, ButtonsPerStyle) {
  const auto list = json(R"({"selected": "plain", "styles": [
      {"id": "flame", "name": "Chama", "element": "fire", "desc": "queima", "iconSkill": "fire_bolt"},
      "junk",
      {"id": "plain", "name": "Golpe", "element": ""},
      {"id": "odd", "name": "Raro", "element": "dark_MATTER"}]})");
  const auto buttons = M::buttons(list);
  ASSERT_EQ(buttons.size(), 3u);
  struct Case {
    const char* text;
    const char* variation;
    const char* color;
    bool chosen;
  };
  // Entries that aren't records are skipped and the rest keep their order, so "junk" leaves no gap
  // in the indexes. The chosen style gets the "> " and the gold button. The colour keeps the raw
  // id, "dark_MATTER", while the text shows it tidied as "Dark Matter".
  const Case cases[] = {
      {"Chama  -  Fogo", "PrimaryButton", "fire", false},
      {"> Golpe  -  Neutro", "GoldButton", "", true},
      {"Raro  -  Dark Matter", "PrimaryButton", "dark_MATTER", false},
  };
  for (size_t i = 0; i < buttons.size(); ++i) {
    SCOPED_TRACE(cases[i].text);
    EXPECT_EQ(buttons[i].text, cases[i].text);
    EXPECT_EQ(buttons[i].variation, cases[i].variation);
    EXPECT_EQ(buttons[i].color_element, cases[i].color);
    EXPECT_EQ(buttons[i].chosen, cases[i].chosen);
  }
  EXPECT_EQ(buttons[0].tooltip, "queima");
  EXPECT_EQ(buttons[0].icon_skill, "fire_bolt");
  EXPECT_EQ(buttons[1].icon_skill, "");
  EXPECT_TRUE(M::buttons(json(R"({"selected": "x"})")).empty());
  // No style chosen: "" ids never match an absent "selected".
  EXPECT_FALSE(M::buttons(json(R"({"styles": [{"id": "a"}]})"))[0].chosen);
}

TEST(BasicAttackModel, ElementNames) {
  // Known ids are looked up with their exact case. An unknown one has its underscores turned into
  // spaces and its words capitalised; "Fire" therefore comes back as "Fire" and not as "Fogo".
  const std::map<std::string, std::string> cases = {
      {"", "Neutro"},          {"water", "Água"},     {"lightning", "Elétrico"}, {"bleed", "Sangramento"},
      {"arcane", "Arcano"},    {"holy", "Sagrado"},   {"void_storm", "Void Storm"}, {"Fire", "Fire"},
  };
  for (const auto& [id, shown] : cases) {
    SCOPED_TRACE(id);
    EXPECT_EQ(M::element_name(id), shown);
  }
}

TEST(BasicAttackModel, InformationText) {
  const std::string early =
      "Nos primeiros níveis o ataque básico é sua principal fonte de dano. O estilo só muda elemento e efeito.";
  struct Case {
    const char* list;
    std::string text;
  };
  // The share becomes a rounded percentage: 0.125 is 12.5 and shows as 13. The limit of 9 applies
  // to the raw share and not to the rounded figure, so 8.999 still gets the sentence with 900%,
  // while 9.0 or no share at all gives the early-level text.
  const Case cases[] = {
      {R"({"share": 0.4})",
       "O ataque básico rende até 40% do dano de uma rotação de habilidades neste nível. O estilo só muda elemento e "
       "efeito."},
      {R"({"share": 0.125})",
       "O ataque básico rende até 13% do dano de uma rotação de habilidades neste nível. O estilo só muda elemento e "
       "efeito."},
      {R"({"share": 8.999})",
       "O ataque básico rende até 900% do dano de uma rotação de habilidades neste nível. O estilo só muda elemento e "
       "efeito."},
      {R"({"share": 9.0})", early},
      {R"({})", early},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    EXPECT_EQ(M::info_text(json(c.list)), c.text);
  }
}

TEST(BasicAttackModel, UnlockToastsPlayOneAfterAnother) {
  UnlockToasts t;
  t.push(json(R"({"id": "a"})"));
  t.push(json(R"({"id": "b"})"));
  // step returns a toast only in the call that starts it; afterwards it returns nothing until the
  // next one may begin.
  auto first = t.step(0);
  ASSERT_TRUE(first);
  EXPECT_EQ(engine::get_str(*first, "id"), "a");
  struct Case {
    double at;
    float opacity;
  };
  // A toast fades in for 0.3 s, stays for 3 s and fades out for 0.5 s, 3.8 s in all. At 3.55 it is
  // 0.25 s into the fade out, hence half visible. The second runs from 3.8 to 7.6.
  const Case cases[] = {{0.15, 0.5f}, {0.3, 1.0f}, {3.3, 1.0f}, {3.55, 0.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.at);
    EXPECT_NEAR(t.opacity(c.at), c.opacity, 1e-4);
    EXPECT_FALSE(t.step(c.at));  // the second waits its turn
  }
  auto second = t.step(3.8);
  ASSERT_TRUE(second);
  EXPECT_EQ(engine::get_str(*second, "id"), "b");
  EXPECT_FALSE(t.step(7.5));
  EXPECT_FALSE(t.playing(7.6));
  EXPECT_FLOAT_EQ(t.opacity(7.6), 0);
}

TEST(BasicAttackModel, MarksWithTheirRetries) {
  struct Case {
    const char* name;
    double placed_on_bar_at;  // when the skill reaches the bar after the unlock
    bool marked;
  };
  // Tries come every 0.7 s, five in all, the last at about 3.5 s. A skill on the bar from 2.0 is
  // found at 2.1, one from 3.4 at 3.5, and one from 4.0 comes too late.
  const Case cases[] = {
      {"already on the bar", -1, true},
      {"placed after 2 s: the third try", 2.0, true},
      {"placed after 3.4 s: the last try", 3.4, true},
      {"placed after 4 s: dropped", 4.0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewMarks marks;
    marks.unlock("a", 0);
    double clock = 0;
    // Reads the clock by reference, so the answer changes as the frames go by; -1 means that the
    // skill is not on the bar.
    auto slot_of = [&](std::string_view id) { return id == "a" && clock >= c.placed_on_bar_at ? 3 : -1; };
    std::vector<int> placed;
    for (int frame = 1; frame <= 6 * 60; ++frame) {
      clock = frame / 60.0;
      for (int s : marks.step(clock, slot_of)) placed.push_back(s);
    }
    // One mark at most: a try that succeeds ends the retries. Found or dropped, nothing may stay
    // pending.
    EXPECT_EQ(placed.size(), c.marked ? 1u : 0u);
    EXPECT_EQ(marks.pending(), 0u);
  }
}

TEST(BasicAttackModel, OneMarkPerSlotRemovedAfterTenSeconds) {
  NewMarks marks;
  marks.unlock("a", 0);
  marks.unlock("b", 0);
  auto same_slot = [](std::string_view) { return 2; };
  EXPECT_TRUE(marks.step(0.5, same_slot).empty());
  // Both skills resolve to slot 2, which is reported and marked once, and both leave the queue.
  EXPECT_EQ(marks.step(0.7, same_slot), std::vector<int>{2});
  EXPECT_EQ(marks.marks().size(), 1u);
  EXPECT_EQ(marks.pending(), 0u);
  EXPECT_TRUE(marks.expire(10.6).empty());
  // The ten seconds count from the mark at 0.7 and not from the unlock at 0.
  EXPECT_EQ(marks.expire(10.7), std::vector<int>{2});
  EXPECT_TRUE(marks.marks().empty());
  // No bar at all: every try misses and the skill is dropped.
  NewMarks none;
  none.unlock("a", 0);
  for (double t : {0.7, 1.4, 2.1, 2.8}) none.step(t, nullptr);
  EXPECT_EQ(none.pending(), 1u);
  none.step(3.5, nullptr);
  EXPECT_EQ(none.pending(), 0u);
}

}  // namespace
}  // namespace client
