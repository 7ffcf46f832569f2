/*
 * Checks the pure geometry and grouping behind the talent tree, without any widget. make_groups
 * splits the skills into schools, layout_group gives each skill of a school a column and a row,
 * and arrows turns those cells into lines between parent and follower. The tests call the static
 * functions directly with small lists from the fixtures, so no state passes from one case to the
 * next.
 */
#include "client/windows/skills/talent_layout.h"

#include <gtest/gtest.h>

#include "client/tokens/palette.h"
#include "client/windows/skills/skill_fixtures.h"

namespace client {
namespace {

using test::follower;
using test::skill;

// Builds one skill per level, with ids made of the prefix and a letter in list order: {1, 5, 12}
// gives sa, sb and sc. The letters allow for 26 entries.
std::vector<SkillTreeEntry> levels(std::initializer_list<int> ls, const char* prefix = "s") {
  std::vector<SkillTreeEntry> out;
  int i = 0;
  for (int l : ls) out.push_back(skill(std::string(prefix) + char('a' + i++), l));
  return out;
}

TEST(TalentLayout, RowsBandsParentsAndLabels) {
  struct Cell {
    const char* id;
    int col, row;
  };
  struct Case {
    const char* name;
    std::vector<SkillTreeEntry> skills;
    int cols;
    std::vector<Cell> cells;
    std::vector<std::string> labels;
  };
  std::vector<SkillTreeEntry> ten = levels({1, 1, 1, 1, 1, 1, 1, 1, 15, 15});
  // Levels 1 and 5 share a row while 12 opens a new one with its own label. With eight skills in
  // six columns, sa to sf fill row 0, and sg and sh run on into row 1, whose label stays blank.
  // The two of level 15 then join that row at columns 2 and 3 instead of opening another. Bands
  // without skills take no row, so level 45 follows level 1 directly.
  const Case cases[] = {
      {"levels 1, 5, 12 with six columns", levels({1, 5, 12}), 6, {{"sa", 0, 0}, {"sb", 1, 0}, {"sc", 0, 1}},
       {"Nv 1", "Nv 12"}},
      {"eight level-1 skills", levels({1, 1, 1, 1, 1, 1, 1, 1}), 6, {{"sg", 0, 1}, {"sh", 1, 1}}, {"Nv 1", ""}},
      {"eight level 1 and two level 15", ten, 6, {{"sg", 0, 1}, {"sh", 1, 1}, {"si", 2, 1}, {"sj", 3, 1}}, {"Nv 1", ""}},
      {"levels 1 and 45: no empty rows", levels({1, 45}), 6, {{"sa", 0, 0}, {"sb", 0, 1}}, {"Nv 1", "Nv 45"}},
      {"level 101 with the lowest rows", levels({1, 101}), 6, {{"sa", 0, 0}, {"sb", 1, 0}}, {"Nv 1"}},
      {"a follower under its parent's column",
       {skill("a", 10), skill("b", 10), skill("c", 10), follower("d", 30, "c"), skill("e", 30)}, 6,
       {{"c", 2, 0}, {"d", 2, 1}, {"e", 0, 1}}, {"Nv 10", "Nv 30"}},
      {"the parent's column taken: the lowest free one",
       {skill("a", 10), skill("b", 10), skill("c", 10), follower("d", 30, "c"), follower("e", 30, "c")}, 6,
       {{"d", 2, 1}, {"e", 0, 1}}, {"Nv 10", "Nv 30"}},
      {"a same-level follower goes one row down", {skill("a", 5), follower("b", 5, "a")}, 6, {{"a", 0, 0}, {"b", 0, 1}},
       {"Nv 5", ""}},
      {"a parent sorting after its follower gives no offset", {follower("a", 5, "b"), skill("b", 5)}, 6,
       {{"a", 0, 0}, {"b", 1, 0}}, {"Nv 5"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const GroupLayout l = TalentLayout::layout_group(c.skills, c.cols);
    EXPECT_EQ(l.labels, c.labels);
    // Only the cells named in the case are checked, the labels always in full. The lookup must
    // succeed before the iterator is read, hence the ASSERT.
    for (const Cell& want : c.cells) {
      SCOPED_TRACE(want.id);
      auto it = std::find_if(l.cells.begin(), l.cells.end(), [&](const PlacedCell& p) { return p.id == want.id; });
      ASSERT_NE(it, l.cells.end());
      EXPECT_EQ(it->col, want.col);
      EXPECT_EQ(it->row, want.row);
    }
  }
}

TEST(TalentLayout, ColumnsFromTheWidth) {
  struct Case {
    float width, parent;
    int current;
    bool touch;
    int cols;
  };
  // Going by the sizes in the last test, 700 holds (700 - 58 - 16) / 88 = 7.1 columns, so 7. A
  // width of 99 is too small to be used: the parent's width takes over, and with none the current
  // count of 5 stays. The result is kept between 3 and 9, as 150 and 3000 show, and touch fits
  // fewer columns into the same width.
  const Case cases[] = {{700, 0, 6, false, 7},  {99, 0, 5, false, 5},   {99, 700, 5, false, 7},
                        {3000, 0, 6, false, 9}, {150, 0, 6, false, 3},  {700, 0, 6, true, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << " " << c.parent << " " << c.touch);
    EXPECT_EQ(TalentLayout::calc_cols(c.width, c.parent, c.current, c.touch), c.cols);
  }
}

TEST(TalentLayout, SchoolsFromTheSubclassList) {
  // The five kinds of skill: own is exclusive to the hero's subclass, other and other_learned
  // belong to another one, loose is marked as subclass-only but listed by none, and free costs no
  // points.
  SkillTreeEntry own = skill("ex_mine", 30);
  own.blocked_reason = TalentLayout::SUBCLASS_ONLY;
  SkillTreeEntry other = skill("ex_other", 30);
  SkillTreeEntry other_learned = skill("ex_other2", 30, true, 2, 3);
  SkillTreeEntry loose = skill("ex_loose", 30);
  loose.blocked_reason = TalentLayout::SUBCLASS_ONLY;
  SkillTreeEntry free = skill("basic", 1, true, 1, 1);
  free.free = true;
  const std::vector<SkillTreeEntry> input = {skill("a", 1, true, 2, 3), free, own, other, other_learned, loose};

  // Before the list: subclass-only skills stay out of the class school, but the hero's own.
  SchoolSet before = TalentLayout::make_groups(input, {"ex_mine"}, {}, "", "Mago");
  ASSERT_EQ(before.groups.size(), 1u);
  EXPECT_EQ(before.groups[0].title, "Mago");
  EXPECT_EQ(before.groups[0].ids, (std::vector<std::string>{"a", "basic", "ex_mine", "ex_other", "ex_other2"}));
  // Two ranks of a and two of ex_other2; the rank of basic is left out.
  EXPECT_EQ(before.groups[0].spent, 2 + 2) << "free skills count nothing";
  EXPECT_EQ(before.groups[0].color, Palette::GOLD);

  SubclassRecord mine, theirs, empty;
  mine.id = "sub_b";
  mine.exclusive_skills = {"ex_mine"};
  theirs.id = "sub_a";
  theirs.required_level = 40;
  theirs.exclusive_skills = {"ex_other", "ex_other2"};
  empty.id = "sub_c";
  empty.tier = 0;
  SchoolSet after = TalentLayout::make_groups(input, {"ex_mine"}, {mine, theirs, empty}, "sub_b", "");
  ASSERT_EQ(after.groups.size(), 3u) << "a subclass without skills has no school";
  EXPECT_EQ(after.groups[0].title, "Classe");
  // Once the list is known it decides instead of the marker: loose returns to the class because no
  // subclass claims it, and ex_mine leaves for its own school.
  EXPECT_EQ(after.groups[0].ids, (std::vector<std::string>{"a", "basic", "ex_loose"}));
  EXPECT_EQ(after.groups[1].ids, (std::vector<std::string>{"ex_other", "ex_other2"})) << "sub_a sorts first";
  EXPECT_FALSE(after.groups[1].mine);
  EXPECT_EQ(after.groups[1].level, 40);
  EXPECT_EQ(after.groups[1].color, Palette::TEXT_DIM);
  // The reason is written for unlearned skills of a subclass that is not the hero's, with the id
  // in place of the missing name. The lookup carries the same changed entry as the group.
  EXPECT_EQ(after.groups[1].skills[0].blocked_reason, "Subclasse sub_a, nível 40");
  EXPECT_FALSE(after.groups[1].skills[0].can_learn);
  EXPECT_EQ(after.groups[1].skills[1].blocked_reason, "") << "already learned";
  EXPECT_EQ(after.lookup.at("ex_other").blocked_reason, "Subclasse sub_a, nível 40");
  EXPECT_TRUE(after.groups[2].mine);
  EXPECT_EQ(after.groups[2].color, Palette::GOLD_BRIGHT);
  // The level was never set on this record, so this is the default.
  EXPECT_EQ(after.groups[2].level, 30);
  // Every skill exclusive with the list known: no class school.
  EXPECT_EQ(TalentLayout::make_groups({own}, {}, {mine}, "", "").groups.size(), 1u);
  // Only subclass-only skills before the list: all of them form the class school.
  EXPECT_EQ(TalentLayout::make_groups({loose}, {}, {}, "", "").groups[0].ids, std::vector<std::string>{"ex_loose"});
}

TEST(TalentLayout, ArrowsRunFromParentToFollower) {
  // a is learned, b follows it and c follows an id that is not in the list. b lands in column 0,
  // one row below a, so its arrow is vertical.
  const std::vector<SkillTreeEntry> skills = {skill("a", 1, true), follower("b", 5, "a"), follower("c", 12, "x")};
  const GroupLayout l = TalentLayout::layout_group(skills, 6);
  std::map<std::string, SkillTreeEntry> lookup;
  for (const SkillTreeEntry& s : skills) lookup[s.id] = s;
  const auto arrows = TalentLayout::arrows(l, skills, lookup, false);
  ASSERT_EQ(arrows.size(), 1u) << "a parent outside the school has no arrow";
  // The arrow runs from (90, 92) to (90, 108), the 16 units between the two cells. It is lit
  // because the parent a is learned.
  EXPECT_EQ(arrows[0].from, engine::Vector2(58 + 8 + 24, 8 + 2 + 48 + 34));
  EXPECT_EQ(arrows[0].to, engine::Vector2(58 + 8 + 24, 8 + 98 + 2));
  EXPECT_TRUE(arrows[0].lit);
  // Six columns of 88 and two rows of 98 plus the margins: 602 by 212.
  EXPECT_EQ(TalentLayout::size(6, 2, false), engine::Vector2(58 + 16 + 6 * 88, 16 + 2 * 98));
}

}  // namespace
}  // namespace client
