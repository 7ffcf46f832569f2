// The touch skill tree's rules: columns from the width, level bands, the
// branches, placement under prerequisites, renumbered rows with their
// labels, and the arrow geometry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/ui/mobile/screens/progress/habilidades/skill_tree_layout.h"

namespace client {
namespace {

using L = SkillTreeLayout;

SkillTreeEntry skill(const std::string& id, int level, const std::string& parent = "", bool learned = false) {
  SkillTreeEntry s;
  s.id = id;
  s.name = id;
  s.required_level = level;
  s.required_skill_id = parent;
  s.learned = learned;
  return s;
}

SubclassRecord sub(const std::string& id, int tier, std::vector<std::string> skills, int level = 0) {
  SubclassRecord r;
  r.id = id;
  r.name = "Nome " + id;
  r.tier = tier;
  r.required_level = level;
  r.exclusive_skills = std::move(skills);
  return r;
}

struct Spot {
  std::string id;
  int col, row;
};

std::vector<Spot> spots(const std::vector<SkillTreeEntry>& skills, int cols) {
  const SkillTreePlacement p = L::place(skills, cols);
  std::vector<Spot> out;
  for (const SkillTreeEntry& s : skills) {
    for (size_t i = 0; i < skills.size(); ++i)
      if (&skills[i] == &s) {
        const SkillTreePlaced* n = p.of(int(i));
        out.push_back({s.id, n ? n->col : -1, n ? n->row : -1});
      }
  }
  return out;
}

void expect_at(const std::vector<Spot>& got, const std::string& id, int col, int row) {
  for (const Spot& s : got)
    if (s.id == id) {
      EXPECT_EQ(s.col, col) << id;
      EXPECT_EQ(s.row, row) << id;
      return;
    }
  ADD_FAILURE() << id << " not placed";
}

TEST(SkillTreeLayout, ColumnsFromTheWidthAndBandsFromTheLevel) {
  struct Case {
    float width;
    int current, cols;
  };
  const Case cols[] = {{200, 5, 3}, {600, 5, 7}, {90, 4, 4}, {99.9f, 6, 6}, {100, 6, 3}, {48 + 72 * 10, 5, 10}};
  for (const Case& c : cols) {
    SCOPED_TRACE(c.width);
    EXPECT_EQ(L::columns_for(c.width, c.current), c.cols);
  }
  const std::pair<int, int> bands[] = {{1, 0}, {9, 0}, {10, 1}, {19, 1}, {90, 9}, {100, 9}, {101, 0}, {250, 0}, {0, 0}};
  for (auto [level, band] : bands) {
    SCOPED_TRACE(level);
    EXPECT_EQ(L::band_of(level), band);
  }
}

TEST(SkillTreeLayout, AFullRowSpillsIntoTheNextBandsRowWhoseLabelShowsItsLowestLevel) {
  // Four skills of levels 1–9 over three columns; then two of band 1.
  const std::vector<SkillTreeEntry> skills{skill("a", 1), skill("b", 2), skill("c", 3), skill("d", 9),
                                           skill("e", 10), skill("f", 12), skill("g", 15)};
  const SkillTreePlacement p = L::place(skills, 3);
  const auto got = spots(skills, 3);
  expect_at(got, "a", 0, 0);
  expect_at(got, "b", 1, 0);
  expect_at(got, "c", 2, 0);
  expect_at(got, "d", 0, 1);  // the overflow
  expect_at(got, "e", 1, 1);
  expect_at(got, "f", 2, 1);
  expect_at(got, "g", 0, 2);  // band 1 is full: further down
  ASSERT_EQ(p.rows(), 3);
  EXPECT_EQ(p.row_levels, (std::vector<int>{1, 9, 15}));
  for (int r = 0; r < 3; ++r) EXPECT_TRUE(L::labelled(p, r)) << r;
}

TEST(SkillTreeLayout, ADependantTakesItsParentsColumnWhenThereIsRoom) {
  struct Case {
    const char* name;
    int cols;
    int child_col, child_row;
  };
  // The parent is the third of level 1, so column 2; the child (level 1)
  // goes under it even though columns 0 and 1 of row 1 are free.
  const std::vector<SkillTreeEntry> skills{skill("a", 1), skill("b", 1), skill("p", 1), skill("q", 1, "p")};
  const Case cases[] = {{"three columns", 3, 2, 1}, {"five columns", 5, 2, 1}, {"two columns", 2, 0, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto got = spots(skills, c.cols);
    expect_at(got, "q", c.child_col, c.child_row);
  }
  // Two columns: the parent lands in row 1, column 0, the child under it.
  expect_at(spots(skills, 2), "p", 0, 1);
  // A parent in column 3 of five; with three the parent moves down, the
  // child with it.
  const std::vector<SkillTreeEntry> wide{skill("a", 1), skill("b", 1), skill("c", 1), skill("p", 1),
                                         skill("q", 1, "p")};
  const SkillTreePlacement p5 = L::place(wide, 5);
  ASSERT_NE(p5.of(3), nullptr);
  EXPECT_EQ(p5.of(3)->col, 3);
  EXPECT_EQ(p5.of(4)->col, 3);
  const auto three = spots(wide, 3);
  expect_at(three, "p", 0, 1);
  expect_at(three, "q", 0, 2);
}

TEST(SkillTreeLayout, AParentSortingAfterItsChildIsPlacedFreelyAndStillGetsItsArrow) {
  // "b" needs "z", which has a higher level: "b" is placed first, at band 0.
  std::vector<SkillTreeEntry> skills{skill("b", 1, "z"), skill("z", 20, "", true), skill("m", 5, "n"),
                                     skill("n", 5)};
  const SkillTreePlacement p = L::place(skills, 3);
  EXPECT_EQ(p.of(0)->row, 0);
  EXPECT_EQ(p.of(1)->row, 1);
  // "m" and "n" share a level; "m" sorts first, so it ignores "n".
  EXPECT_EQ(p.of(2)->row, 0);
  EXPECT_EQ(p.of(3)->row, 0);
  const auto arrows = L::arrows(skills, p);
  ASSERT_EQ(arrows.size(), 2u);
  // z (col 0, row 1, learned) → b (col 0, row 0): drawn, lit.
  EXPECT_TRUE(arrows[0].lit);
  EXPECT_EQ(arrows[0].line.front(), engine::Vector2(40 + 4 + 36, 80 + 4 + 66));
  EXPECT_EQ(arrows[0].tip, engine::Vector2(40 + 4 + 36, 4));
  EXPECT_FALSE(arrows[1].lit);
}

TEST(SkillTreeLayout, ArrowRunsDownAcrossAndDownIntoATriangle) {
  const SkillTreeArrow a = L::arrow(0, 0, 2, 1, false);
  const float sx = 40 + 4 + 36, ex = 40 + 4 + 2 * 72 + 36, ey = 80 + 4;
  ASSERT_EQ(a.line.size(), 4u);
  EXPECT_EQ(a.line[0], engine::Vector2(sx, 4 + 66));
  EXPECT_EQ(a.line[1], engine::Vector2(sx, ey - 5));
  EXPECT_EQ(a.line[2], engine::Vector2(ex, ey - 5));
  EXPECT_EQ(a.line[3], engine::Vector2(ex, ey - 3));
  EXPECT_EQ(a.tip, engine::Vector2(ex, ey));
  EXPECT_EQ(a.base_l, engine::Vector2(ex - 3, ey - 5));
  EXPECT_EQ(a.base_r, engine::Vector2(ex + 3, ey - 5));
  EXPECT_EQ(L::node_pos(1, 2), engine::Vector2(40 + 4 + 72, 2 * 80 + 4));
  EXPECT_EQ(L::min_size(3, 0), engine::Vector2(40 + 8 + 3 * 72, 80 + 8));
  EXPECT_EQ(L::min_size(4, 3), engine::Vector2(40 + 8 + 4 * 72, 3 * 80 + 8));
}

TEST(SkillTreeLayout, RowsAreRenumberedClosingTheGapsAndLabelledOnAChange) {
  // Bands 0, 3 and 9 only; two skills of level 30 in band 3 over one column
  // each on its own row, the second keeping the level: no second label.
  const std::vector<SkillTreeEntry> skills{skill("a", 1), skill("b", 30), skill("c", 30), skill("d", 95)};
  const SkillTreePlacement p = L::place(skills, 1);
  EXPECT_EQ(p.row_levels, (std::vector<int>{1, 30, 30, 95}));
  EXPECT_EQ(p.of(3)->row, 3);
  EXPECT_TRUE(L::labelled(p, 0));
  EXPECT_TRUE(L::labelled(p, 1));
  EXPECT_FALSE(L::labelled(p, 2));
  EXPECT_TRUE(L::labelled(p, 3));
  EXPECT_FALSE(L::labelled(p, 4));
  EXPECT_EQ(L::place({}, 3).rows(), 0);
}

TEST(SkillTreeLayout, BranchesTheClassThenSubclassesByTierAndIdWithLockedCopies) {
  std::vector<SkillTreeEntry> skills{skill("golpe", 1, "", true), skill("furia", 30), skill("grito", 30, "", true),
                                     skill("luz", 70), skill("sombra", 30)};
  skills[1].can_learn = skills[3].can_learn = skills[4].can_learn = true;
  const std::vector<SubclassRecord> subs{sub("zelote", 1, {"furia", "grito"}), sub("arauto", 2, {"luz"}),
                                         sub("bravo", 1, {"sombra"}, 35), sub("vazio", 1, {})};
  {
    const auto b = L::branches(skills, subs, "zelote");
    ASSERT_EQ(b.size(), 4u);  // the empty subclass is left out
    EXPECT_EQ(b[0].title, "Classe");
    ASSERT_EQ(b[0].skills.size(), 1u);
    EXPECT_EQ(b[1].id, "bravo");
    EXPECT_EQ(b[1].level, 35);
    EXPECT_FALSE(b[1].skills[0].can_learn);  // not the own: locked
    EXPECT_EQ(b[2].id, "zelote");
    EXPECT_TRUE(b[2].own);
    EXPECT_TRUE(b[2].skills[0].can_learn);  // the own keeps its flags
    EXPECT_EQ(b[3].id, "arauto");
    EXPECT_EQ(b[3].level, 70);
    EXPECT_FALSE(b[3].skills[0].can_learn);
    struct Info {
      size_t branch;
      const char* text;
    };
    const Info infos[] = {{0, ""},
                          {1, "Subclasse do nível 35: aparece apagada até você escolhê-la na aba Especialização."},
                          {2, "Sua subclasse."},
                          {3, "Subclasse do nível 70: aparece apagada até você escolhê-la na aba Especialização."}};
    for (const Info& i : infos) {
      SCOPED_TRACE(i.branch);
      EXPECT_EQ(L::info_line(b[i.branch]), i.text);
    }
  }
  {
    // No current subclass: a learned copy stays learned, the rest locks.
    const auto b = L::branches(skills, subs, "");
    EXPECT_FALSE(b[2].own);
    EXPECT_TRUE(b[2].skills[1].learned);
    EXPECT_FALSE(b[2].skills[0].can_learn);
    EXPECT_EQ(L::info_line(b[2]), "Subclasse do nível 30: aparece apagada até você escolhê-la na aba Especialização.");
  }
  // No subclass skills at all: the class alone (the view then hides the chips).
  EXPECT_EQ(L::branches(skills, {sub("vazio", 1, {})}, "").size(), 1u);
  EXPECT_EQ(L::branches({}, {}, "").size(), 1u);
}

TEST(SkillTreeLayout, StatusTextsAndTones) {
  SkillTreeEntry learned = skill("a", 5, "", true);
  learned.rank = 2;
  learned.max_rank = 3;
  SkillTreeEntry open = skill("b", 12);
  open.can_learn = true;
  SkillTreeEntry shut = skill("c", 40);
  struct Case {
    const SkillTreeEntry* s;
    const char* text;
    L::Tone tone;
    bool dim;
  };
  const Case cases[] = {{&learned, "2/3", L::Tone::SUCCESS, false},
                        {&open, "Nv 12", L::Tone::GOLD, false},
                        {&shut, "Nv 40", L::Tone::MUTED, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(L::status_text(*c.s), c.text);
    EXPECT_EQ(L::status_tone(*c.s), c.tone);
    EXPECT_EQ(L::dimmed(*c.s), c.dim);
  }
}

}  // namespace
}  // namespace client
