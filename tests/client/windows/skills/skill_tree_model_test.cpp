/*
 * Feeds JSON messages to SkillTreeModel and checks both the texts it builds and the learn steps it
 * hands out. Presses first collect as pending points, apply_pending turns them into a queue, and
 * take_step empties that queue one step at a time. The view and the labels add the pending points
 * on top of the stored tree, which changes only when a message is applied. Several tests apply
 * message after message to one model, so the order of their cases matters.
 */
#include "client/windows/skills/skill_tree_model.h"

#include <gtest/gtest.h>

#include "client/windows/skills/talent_layout.h"
#include "engine/core/log.h"
#include "engine/io/dict.h"
#include "client/windows/skills/skill_fixtures.h"

namespace client {
namespace {

using test::json;

// A tree of an unlearned three-rank skill U, a learned L at 1 of 3, a
// learned M at its maximum, with five points.
SkillTreeModel model(int available = 5) {
  SkillTreeModel m;
  // The raw string is cut before the number so that the available points can be spliced in; the
  // closing braces end first the points object and then the message. The order of the skills
  // matters too, since tests read them by index: U is 0 and L is 1.
  m.apply(json(R"({"skills": [
      {"id": "U", "maxRank": 3, "canLearn": true},
      {"id": "L", "learned": true, "rank": 1, "maxRank": 3},
      {"id": "M", "learned": true, "rank": 2, "maxRank": 2},
      {"id": "A", "maxRank": 5, "canLearn": true}, {"id": "B", "maxRank": 5, "canLearn": true}],
      "points": {"earned": 9, "spent": 4, "available": )" +
                   std::to_string(available) + "}}"));
  return m;
}

// Drains the queue that apply_pending filled, so a second call on the same model returns nothing
// until more points are applied.
std::vector<LearnStep> steps(SkillTreeModel& m) {
  std::vector<LearnStep> out;
  while (auto s = m.take_step()) out.push_back(*s);
  return out;
}

TEST(SkillTreeModel, PendingPointsBecomeStepsInTheOrderTheyFirstCame) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, int>> presses;  // id, +1 or -1
    std::vector<LearnStep> steps;
  };
  // In each expected step the flag is true for learning and false for a rank up. U starts
  // unlearned, so three points give one learn and two rank ups. L stands at 1 of 3, so a third
  // press adds no step. A loses its place in the order when its count falls to 0, and the next
  // press puts it behind B.
  const Case cases[] = {
      {"three on an unlearned skill: learn, rank, rank", {{"U", 1}, {"U", 1}, {"U", 1}},
       {{true, "U"}, {false, "U"}, {false, "U"}}},
      {"two on a learned skill: rank, rank", {{"L", 1}, {"L", 1}}, {{false, "L"}, {false, "L"}}},
      {"A fell to 0 and rose again: B first", {{"A", 1}, {"B", 1}, {"A", -1}, {"A", 1}},
       {{true, "B"}, {true, "A"}}},
      {"a skill at its maximum takes nothing", {{"M", 1}}, {}},
      {"a learned skill stops at its maximum", {{"L", 1}, {"L", 1}, {"L", 1}}, {{false, "L"}, {false, "L"}}},
      {"a skill no longer in the tree: one rank, learned", {{"gone", 1}, {"gone", 1}}, {{true, "gone"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SkillTreeModel m = model();
    // The result of pend is ignored here because refused presses belong to some cases, such as the
    // one on M.
    for (const auto& [id, d] : c.presses) m.pend(id, d);
    m.apply_pending();
    // Applying moves the points out of the pending set at once, before any step has been taken
    // from the queue.
    EXPECT_FALSE(m.has_pending());
    EXPECT_EQ(steps(m), c.steps);
  }
  SkillTreeModel none = model(0);
  EXPECT_FALSE(none.pend("U", 1)) << "no points";
}

TEST(SkillTreeModel, ViewTreePointsAndMessages) {
  SkillTreeModel m = model();
  m.pend("U", 1);
  m.pend("L", 1);
  // Five available points less the two pending ones leave 3; the message's own number is not what
  // the label shows.
  EXPECT_EQ(m.points_text(false), "Pontos de habilidade: 3");
  EXPECT_EQ(m.points_text(true), "Pts: 3");
  EXPECT_EQ(m.points_tooltip(), "Ganhos 9, gastos 4");
  const auto view = m.view_tree();
  // The view shows U as if its point had been spent: learned, at rank 1 and no longer learnable. L
  // goes from rank 1 to 2 in the same way.
  EXPECT_TRUE(view[0].learned);
  EXPECT_EQ(view[0].rank, 1);
  EXPECT_FALSE(view[0].can_learn);
  EXPECT_EQ(view[0].pending, 1);
  EXPECT_EQ(view[1].rank, 2);
  EXPECT_FALSE(m.tree()[0].learned) << "the stored tree stays as sent";
  // A message lowering the points below the pending sum: the label goes negative.
  m.apply(json(R"({"skills": [{"id": "U", "maxRank": 3}], "points": {"available": 1}})"));
  // The new message offers 1 point and two are still pending, 1 - 2 = -1. The point on L counts
  // even though L is no longer in the tree.
  EXPECT_EQ(m.available(), -1);
  EXPECT_EQ(m.points_text(false), "Pontos de habilidade: -1");
  // Messages without points keep them; without mastery show +0 %.
  struct Case {
    const char* msg;
    int available;
    const char* mastery;
  };
  // The cases run in order on one model: the 7 set by the second is still there in the third and
  // fourth. Mastery is not kept in that way, a message without it resets it to zero. Percentages
  // are rounded, 4.6 to 5 and 4.4 to 4, with the half in 12.5 going up to 13.
  const Case cases[] = {
      {R"({"mastery": {"damage": 0.046, "support": 0.044}})", 1, "Maestria  dano +5%  suporte +4%"},
      {R"({"points": {"available": 7}})", 7, "Maestria  dano +0%  suporte +0%"},
      {R"({"mastery": {"damage": 0.125}})", 7, "Maestria  dano +13%  suporte +0%"},
      {R"({"mastery": "odd"})", 7, "Maestria  dano +0%  suporte +0%"},
  };
  // Drops the two pending points first, so that the cases below compare with the plain number from
  // the messages.
  m.undo();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.msg);
    m.apply(json(c.msg));
    EXPECT_EQ(m.available(), c.available);
    EXPECT_EQ(m.mastery_text(), c.mastery);
  }
  EXPECT_TRUE(m.tree().empty()) << "a message without skills empties the tree";
}

TEST(SkillTreeModel, BadEntriesAreSkippedAndWrongTypesTakeDefaults) {
  // The capture has to exist before apply runs, because the warnings are counted from it at the
  // end.
  engine::LogCapture log;
  SkillTreeModel m;
  // The number 5 and the entry without an id are dropped, which leaves two skills. A field of the
  // wrong type does not drop its entry: it falls back to the default, so "ok" gets rank 1, maximum
  // 1 and level 1.
  m.apply(json(R"({"skills": [5, {"name": "no id"}, {"id": "ok", "rank": "x", "maxRank": null,
      "requiredLevel": true, "element": 3, "est": [1]}, {"id": "b", "rank": "y"}]})"));
  ASSERT_EQ(m.tree().size(), 2u);
  const SkillTreeEntry& s = m.tree()[0];
  EXPECT_EQ(s.rank, 1);
  EXPECT_EQ(s.max_rank, 1);
  EXPECT_EQ(s.required_level, 1);
  EXPECT_EQ(s.element, "none");
  EXPECT_FALSE(s.est.present);
  EXPECT_EQ(log.count("ignoradas"), 1u) << "one line per kind of fault";
  EXPECT_EQ(log.count("tipo errado"), 1u);
}

TEST(SkillTreeModel, DetailPaneAndDamageTexts) {
  SkillTreeModel m;
  m.apply(json(R"({"skills": [
      {"id": "L", "learned": true, "rank": 1, "maxRank": 3, "manaCost": 10, "cooldownMs": 2500,
       "damageType": "heal", "est": {"avg": 30, "dot": 5}, "estNext": {"avg": 40}, "description": "Cura."},
      {"id": "M", "learned": true, "rank": 2, "maxRank": 2},
      {"id": "U", "canLearn": true}, {"id": "B", "requiredLevel": 12}, {"id": "R", "blockedReason": "Falta X"}],
      "points": {"available": 1}})"));
  struct Case {
    const char* id;
    const char* button;
    bool enabled;
  };
  // One case for each branch of the button text. With one point free, L can rise and U can be
  // learned; M is full; B names its level; R shows the blocked reason exactly as it was sent.
  const Case cases[] = {{"L", "+ Subir rank", true}, {"M", "Rank máximo", false}, {"U", "+ Aprender", true},
                        {"B", "Requer nível 12", false}, {"R", "Falta X", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    m.detail_id = c.id;
    EXPECT_EQ(m.detail().button, c.button);
    EXPECT_EQ(m.detail().button_enabled, c.enabled);
  }
  m.detail_id = "L";
  // This spends the only point, so the pane shows rank 2 of 3 while the button goes dead. The
  // estimates stay those of the message, as the pending rank does not recompute them.
  m.pend("L", 1);
  const DetailPane d = m.detail();
  EXPECT_EQ(d.status, "Rank 2/3 · Mana 10  Recarga 2.5s");
  EXPECT_EQ(d.body, "Cura.\n\nDano de cura\nAgora: 30 de cura (+5 ao longo do tempo)\nPróximo rank: 40\n(+1 ponto(s) pendente(s))");
  EXPECT_FALSE(d.button_enabled) << "no points left";
  m.detail_id = "B";
  // An unlearned skill shows its required level where a learned one shows its rank.
  EXPECT_EQ(m.detail().status, "Nv 12 · Mana 0  Recarga 0.0s");
  m.detail_id = "";
  EXPECT_EQ(m.detail().name, "Toque numa skill");
  // damage_text is static and needs no model. An unknown damage type is printed as it stands,
  // whereas "none" gives no text at all, not even the two line breaks that set it off from the
  // description.
  SkillTreeEntry raw;
  raw.damage_type = "sonic";
  EXPECT_EQ(SkillTreeModel::damage_text(raw), "\n\nDano sonic");
  raw.damage_type = "none";
  EXPECT_EQ(SkillTreeModel::damage_text(raw), "");
}

TEST(SkillTreeModel, TabTexts) {
  SchoolGroup klass;
  klass.title = "Mago";
  klass.spent = 1;
  // Both copies are taken while klass.spent is 1. The tab of other still shows its level and not
  // that count, since it is a subclass the hero does not have.
  SchoolGroup mine = klass;
  mine.sub = mine.mine = true;
  mine.title = "Arcanista";
  mine.spent = 3;
  SchoolGroup other = klass;
  other.sub = true;
  other.title = "Piromante";
  other.level = 30;
  struct Case {
    const SchoolGroup* g;
    bool touch;
    const char* text;
    const char* tip;
  };
  const Case cases[] = {{&klass, false, "Mago  (1)", "Mago: 1 ponto gastos"},
                        {&mine, true, "★ Arcanista  (3)", "Sua subclasse: Arcanista"},
                        {&other, false, "Piromante  Nv 30",
                         "Subclasse Piromante: skills exclusivas, liberadas ao escolhê-la (nível 30)"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(SkillTreeModel::tab_text(*c.g, c.touch), c.text);
    EXPECT_EQ(SkillTreeModel::tab_tooltip(*c.g), c.tip);
  }
  // The cases hold pointers to these groups, so this change must come after the loop; it covers
  // the plural form.
  klass.spent = 2;
  EXPECT_EQ(SkillTreeModel::tab_tooltip(klass), "Mago: 2 pontos gastos");
}

}  // namespace
}  // namespace client
