/*
 * Checks how a skill's record becomes an icon frame, a cell with buttons and a tooltip, comparing
 * values and drawing nothing. SkillIconFrame sorts the skill into a kind and a seal text and keeps
 * them in a FrameInput, which frame_look turns into colours, boxes and optional parts. SkillCell
 * decides from the same record and state which buttons show and whether the skill can be dragged,
 * and SkillTooltip lists its text lines. The state is passed in as a word beside the record, so
 * each case has to give a pair that fits together.
 */
#include <gtest/gtest.h>

#include "client/tokens/palette.h"
#include "client/windows/skills/skill_cell.h"
#include "client/windows/skills/skill_icon_frame.h"
#include "client/windows/skills/skill_fixtures.h"
#include "engine/core/scene_tree.h"
#include "engine/io/dict.h"

namespace client {
namespace {

TEST(SkillFrame, KindOfByTypeSuffixAndCooldown) {
  struct Case {
    const char* id;
    const char* type;
    double cooldown_ms;
    const char* kind;
  };
  // The passive type wins over a long cooldown, as the 90000 ms shield shows. Otherwise an ending
  // such as _ultimate makes an ultimate, and so does a cooldown from 60000 ms up: 59999 is still
  // active. The word at the start of an id does not count.
  const Case cases[] = {{"mage_meteor_ultimate", "active", 5000, "ultimate"},
                        {"mage_shield", "Passive", 90000, "passive"},
                        {"x_ascended", "", 0, "ultimate"},
                        {"x_awakened", "", 1000, "ultimate"},
                        {"x", "", 59900, "active"},
                        {"x", "", 60000, "ultimate"},
                        {"x", "", 59999, "active"},
                        {"ultimate_x", "active", 0, "active"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.id << " " << c.type << " " << c.cooldown_ms);
    EXPECT_EQ(SkillIconFrame::kind_of(c.id, c.type, c.cooldown_ms), c.kind);
  }
}

TEST(SkillFrame, SealsByRankAndState) {
  struct Case {
    const char* name;
    SkillTreeEntry s;
    const char* state;
    const char* seal;
    bool rank_max;
  };
  // An unlearned skill counts as rank 0 whatever its rank field says, hence 0/4 from a rank of 1.
  // A blocked one shows the level it needs instead. A single-rank skill gets no seal, but once
  // learned it still counts as full rank, so rank_max is true beside an empty text.
  const Case cases[] = {
      {"full rank", test::skill("a", 1, true, 3, 3), "learned", "3/3", true},
      {"below full", test::skill("a", 1, true, 1, 3), "learned", "1/3", false},
      {"one rank learned: none", test::skill("a", 1, true, 1, 1), "learned", "", true},
      {"one rank available: none", test::skill("a", 1, false, 1, 1), "available", "", false},
      {"available", test::skill("a", 1, false, 1, 4), "available", "0/4", false},
      {"blocked", test::skill("a", 12, false, 1, 4), "blocked", "Nv12", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The text is checked twice, from the static function and after setup, so that the two cannot
    // drift apart.
    EXPECT_EQ(SkillIconFrame::seal_text(c.s, c.state), c.seal);
    SkillIconFrame frame;
    frame.set_learned_gold(true);
    frame.setup(c.s, c.state);
    EXPECT_EQ(frame.input().rank_text, c.seal);
    EXPECT_EQ(frame.input().rank_max, c.rank_max);
  }
}

TEST(SkillFrame, LookByStateKindAndFlags) {
  // Each look starts from a new FrameInput, and the edit changes only what its case is about.
  // Cases that name no state lean on the defaults, which read as learned.
  const auto look = [](auto edit) {
    FrameInput in;
    in.element = "fire";
    in.learned_gold = true;
    edit(in);
    return frame_look(in);
  };
  // Full rank: bright gold seal and inner line.
  FrameLook full = look([](FrameInput& in) {
    in.rank_text = "3/3";
    in.rank_max = true;
    in.seal_text_width = 20;
  });
  EXPECT_EQ(full.inner, Palette::GOLD_BRIGHT);
  ASSERT_TRUE(full.seal);
  EXPECT_EQ(full.seal->text, Palette::GOLD_BRIGHT);
  EXPECT_EQ(full.seal->border, Palette::GOLD_BRIGHT);
  // The box is the text's width plus 3 on both sides: 20 + 6 = 26, starting at 25 and so ending at
  // 51.
  EXPECT_EQ(full.seal->box, engine::Rect2(48 - 20 - 3, 36, 26, 16));
  // Blocked: faint edge, grey icon, the veil and padlock, a dim seal; an ultimate keeps studs in faint.
  FrameLook blocked = look([](FrameInput& in) {
    in.state = "blocked";
    in.kind = "ultimate";
    in.rank_text = "Nv5";
    in.glow = 0;
  });
  EXPECT_EQ(blocked.edge, Palette::TEXT_FAINT);
  EXPECT_TRUE(blocked.grey_icon);
  EXPECT_TRUE(blocked.blocked_veil);
  // The outline is left out altogether, not made transparent, so a blocked ultimate is told by its
  // line and studs alone.
  EXPECT_FALSE(blocked.glow_outline);
  EXPECT_EQ(blocked.seal->text, Palette::TEXT_DIM);
  EXPECT_EQ(*blocked.ultimate_line, Palette::STONE);
  EXPECT_EQ(*blocked.studs, Palette::TEXT_FAINT);
  // Out of mana: the blue tint only.
  FrameLook mana = look([](FrameInput& in) { in.no_mana = true; });
  ASSERT_TRUE(mana.mana_tint);
  EXPECT_EQ(*mana.mana_tint, Palette::MP_BLUE.with_alpha(0.4f));
  EXPECT_FALSE(mana.blocked_veil);
  EXPECT_EQ(mana.inner, Palette::GOLD) << "learned below full rank";
  // Available: bright outer line; selected wins over it.
  EXPECT_EQ(look([](FrameInput& in) { in.state = "available"; }).outer, Palette::GOLD_BRIGHT);
  EXPECT_EQ(look([](FrameInput& in) {
              in.state = "available";
              in.selected = true;
            }).outer,
            Palette::TEXT);
  // learned_gold is on here as well, yet an available skill keeps its element's colour inside; the
  // gold is for learned ones.
  EXPECT_EQ(look([](FrameInput& in) { in.state = "available"; }).inner, Palette::element_color("fire"));
  // Ultimate glowing: the outline at 65 % of the glow; a gold line and bright studs.
  FrameLook ult = look([](FrameInput& in) {
    in.kind = "ultimate";
    in.state = "available";
    in.glow = 0.5f;
  });
  ASSERT_TRUE(ult.glow_outline);
  // Half a glow gives 0.5 × 0.65 = 0.325.
  EXPECT_FLOAT_EQ(ult.glow_outline->a, 0.325f);
  EXPECT_EQ(*ult.ultimate_line, Palette::GOLD);
  EXPECT_EQ(*ult.studs, Palette::GOLD_BRIGHT);
  // Passive: cut corners filled.
  FrameLook pas = look([](FrameInput& in) { in.kind = "passive"; });
  EXPECT_EQ(pas.cut, 7);
  EXPECT_TRUE(pas.corners);
  EXPECT_FALSE(pas.ultimate_line);
}

TEST(SkillFrame, OnlyUnblockedUltimatesGlow) {
  // The glow moves with the tree's steps, so the frames have to stand in a tree, unlike the one
  // above that is only set up and read.
  engine::SceneTree tree;
  struct Case {
    const char* id;
    const char* state;
    bool glows;
  };
  for (const Case& c : {Case{"a_ultimate", "learned", true}, Case{"a_ultimate", "blocked", false},
                        Case{"a", "learned", false}}) {
    SCOPED_TRACE(::testing::Message() << c.id << " " << c.state);
    auto* frame = tree.get_root()->add_child<SkillIconFrame>();
    frame->setup(test::skill(c.id), c.state);
    tree.step(0.4);
    EXPECT_EQ(frame->glowing(), c.glows);
    if (c.glows) EXPECT_NEAR(frame->input().glow, 0.5f, 0.05f) << "half way up after 0.4 s";
    else EXPECT_EQ(frame->input().glow, 0);
    // Freed before the next case, so each step runs with one frame in the tree.
    frame->free();
  }
}

TEST(SkillCell, PlusMinusAndDrag) {
  struct Case {
    const char* name;
    SkillTreeEntry s;
    const char* state;
    // can_plus goes into setup; the other three are what the cell should show for it.
    bool can_plus, plus, minus, drag;
  };
  SkillTreeEntry pending = test::skill("p", 1, true, 2, 3);
  pending.pending = 1;
  // The plus needs can_plus, a state other than blocked, and a rank left to gain; an unlearned
  // skill has one even at rank 1 of 1. The minus shows only with pending points to take back.
  // Dragging needs a learned skill that is not passive, whatever its rank.
  const Case cases[] = {
      {"available with points", test::skill("a"), "available", true, true, false, false},
      {"available without points", test::skill("a"), "available", false, false, false, false},
      {"learned below max", test::skill("a", 1, true, 1, 3), "learned", true, true, false, true},
      {"learned at max", test::skill("a", 1, true, 3, 3), "learned", true, false, false, true},
      {"blocked", test::skill("a", 9), "blocked", true, false, false, false},
      {"pending points", pending, "learned", true, true, true, true},
      {"learned passive", test::passive("ps"), "learned", true, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SkillCell cell;
    cell.setup(c.s, c.state, c.can_plus, false, true);
    EXPECT_EQ(cell.plus_shown(), c.plus);
    EXPECT_EQ(cell.minus_shown(), c.minus);
    EXPECT_EQ(cell.draggable(), c.drag);
    // Asked for directly, with no pointer gesture. A cell that cannot be dragged answers with null
    // data, and otherwise the data carries the id a hotbar slot needs.
    const engine::DragData d = cell._get_drag_data({10, 10});
    EXPECT_EQ(!d.data.is_null(), c.drag);
    if (c.drag) EXPECT_EQ(engine::get_str(d.data, "skill_id"), c.s.id);
  }
}

TEST(SkillCell, TooltipBlocks) {
  SkillTreeEntry fire = test::skill("mage_fireball", 5, true, 2, 5);
  fire.element = "fire";
  fire.mana_cost = 12;
  fire.cooldown_ms = 2500;
  fire.range = 300;
  fire.damage_type = "magic";
  // In order: lowest, highest and average damage, then the damage over time. The 4 here gives the
  // "+4" part, while the 0 in est_next leaves that part out of the next rank's line.
  fire.est = {10, 20, 15, 4, true};
  fire.est_next = {12, 24, 18, 0, true};
  fire.description = "Uma bola de fogo.";
  fire.pending = 1;
  std::vector<std::string> texts;
  for (const TooltipLine& l : SkillTooltip::lines(fire, "learned")) texts.push_back(l.text);
  // Order counts as much as wording, since the whole list is compared. The cooldown is turned from
  // milliseconds into seconds, 2500 to 2.5s, and names come from Palette so the test follows its
  // wording.
  const std::vector<std::string> want = {
      "mage_fireball",
      "Ativa  " + Palette::category_name("") + "  " + Palette::element_name("fire") + "  Nível 5",
      "Mana 12   Recarga 2.5s   Alcance 300",
      "Dano mágico",
      "Agora: 10–20 de dano (média 15)  +4 ao longo do tempo",
      "Próximo rank: 12–24 (média 18)",
      "Uma bola de fogo.",
      "Rank 2/5  (+1 pendente)",
      "Arraste para a barra"};
  EXPECT_EQ(texts, want);
  // A passive has no mana line and no drag hint; blocked names its reason and prerequisite.
  SkillTreeEntry pas = test::passive("aura", false);
  pas.blocked_reason = "Requer Fúria";
  pas.prereq_name = "Fúria";
  const auto lines = SkillTooltip::lines(pas, "blocked");
  for (const TooltipLine& l : lines) {
    EXPECT_EQ(l.text.find("Mana"), std::string::npos);
    EXPECT_NE(l.text, "Arraste para a barra");
  }
  // Reason and prerequisite share one entry, split by a line break, so both take the same warning
  // colour.
  EXPECT_EQ(lines.back().text, "Requer Fúria\nPré-requisito: Fúria");
  EXPECT_EQ(lines.back().color, Palette::NEGATIVE);
  // With no drag hint to follow, a learned passive ends on its rank, which is shown even for a
  // single rank.
  EXPECT_EQ(SkillTooltip::lines(test::passive("aura"), "learned").back().text, "Rank 1/1");
  EXPECT_EQ(SkillTooltip::lines(test::skill("x"), "available").back().text, "Clique em + para aprender (1 ponto)");
}

}  // namespace
}  // namespace client
