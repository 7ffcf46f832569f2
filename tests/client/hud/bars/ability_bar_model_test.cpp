/*
 * Pins down the ability bar's arithmetic and choices with no scene tree: key texts, placing skill
 * records on positions, cooldown text and veil, mana, styles and sizes. The static functions of M
 * take plain values, so their tables can be extended case by case. LongPress keeps state between
 * press, wait_ended and release, so there the order of calls is what is tested. Expected values
 * sit on both sides of a limit where one exists, so a changed constant in the model fails here.
 */
#include "client/hud/bars/ability_bar_model.h"

#include <gtest/gtest.h>

#include "client/game/skill_data_client.h"

namespace client {
namespace {

using M = AbilityBarModel;

SkillDataClient record(const std::string& id, int slot, int mana = 0, int cooldown_ms = 1000) {
  SkillDataClient r;
  r.id = id;
  r.name = "nome " + id;
  r.slot = slot;
  r.mana_cost = mana;
  r.cooldown_ms = cooldown_ms;
  return r;
}

TEST(AbilityBarModel, KeyTextsOverEveryPositionAndOutside) {
  struct Case {
    int position;
    const char* key;
  };
  // The column is position % 8 plus 1 and the row picks the prefix: 9 is row 1, column 1, hence
  // "S2". Rows past the third keep "C", so 24 and 40 both read "C1". Negative positions get no
  // prefix and follow C++'s truncating remainder: -9 % 8 is -1, which gives "0", while -8 gives
  // "1".
  const Case cases[] = {{0, "1"}, {7, "8"},  {8, "S1"},  {9, "S2"},  {15, "S8"}, {16, "C1"},
                        {23, "C8"}, {24, "C1"}, {40, "C1"}, {-1, "0"}, {-8, "1"}, {-9, "0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    EXPECT_EQ(M::key_text(c.position), c.key);
  }
  for (int p : {-1, 8, 23}) EXPECT_FALSE(M::on_bar(p)) << p;
  for (int p : {0, 7}) EXPECT_TRUE(M::on_bar(p)) << p;
}

TEST(AbilityBarModel, EntryCopiesTheRecord) {
  SkillDataClient r = record("fire_bolt", 9, 20, 2500);
  r.description = "arde";
  r.icon = "bolt";
  r.element = "fire";
  r.category = "heal";
  r.required_level = 7;
  r.awakening_level = 2;
  const AbilityData a = AbilityData::from_skill_data(r);
  EXPECT_EQ(a.id, "fire_bolt");
  EXPECT_EQ(a.display_name, "nome fire_bolt");
  EXPECT_EQ(a.description, "arde");
  EXPECT_EQ(a.icon_key, "bolt");
  EXPECT_EQ(a.mana_cost, 20);
  // The record counts milliseconds and the entry seconds, so 2500 becomes 2.5.
  EXPECT_DOUBLE_EQ(a.cooldown, 2.5);
  EXPECT_EQ(a.key, "S2");
  EXPECT_EQ(a.element, "fire");
  EXPECT_EQ(a.category, "heal");
  EXPECT_EQ(a.required_level, 7);
  EXPECT_EQ(a.awakening_level, 2);
  EXPECT_EQ(AbilityData::from_skill_data(record("x", -1)).key, "0");
}

// A slot outside the bar is pulled to the nearest end, not dropped: 9 lands on position 7 and -3
// on position 0. For two records with the same slot, list order decides, so "b" replaces "a" at 2.
TEST(AbilityBarModel, SkillListFillsBySlotsLaterWinning) {
  const auto bar = M::fill({record("a", 2), record("b", 2), record("c", 9), record("d", -3)});
  // The positions are optionals, so the test must stop here if one is empty, before the arrows
  // below read through them.
  ASSERT_TRUE(bar[2] && bar[7] && bar[0]);
  EXPECT_EQ(bar[2]->id, "b");
  EXPECT_EQ(bar[7]->id, "c");
  EXPECT_EQ(bar[7]->key, "S2");  // the key comes from the record's own slot
  EXPECT_EQ(bar[0]->id, "d");
  for (int p : {1, 3, 4, 5, 6}) EXPECT_FALSE(bar[p]) << p;
}

// The hotbar's ids override the records' own slots, and the records are rewritten to match. A
// position takes the first record with its id that is not placed yet: 2 takes records[0], 3 takes
// records[3], and 4 finds no "a" left and stays empty. An id without a record, "zzz", also leaves
// its position empty.
TEST(AbilityBarModel, HotbarReslotsByIds) {
  std::vector<SkillDataClient> records = {record("a", 0), record("b", 1), record("c", 2), record("a", 3)};
  const std::array<std::string, M::COLS> hotbar = {"", "c", "a", "a", "a", "zzz", "", "b"};
  const auto bar = M::apply_hotbar(records, hotbar);
  struct Case {
    int position;
    const char* id;
  };
  const Case cases[] = {{0, nullptr}, {1, "c"}, {2, "a"}, {3, "a"}, {4, nullptr},
                        {5, nullptr}, {6, nullptr}, {7, "b"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    if (c.id == nullptr) {
      EXPECT_FALSE(bar[c.position]);
    } else {
      ASSERT_TRUE(bar[c.position]);
      EXPECT_EQ(bar[c.position]->id, c.id);
      // Here the key follows the new position, unlike in fill: "c" came with slot 2 but sits at 1,
      // so it reads "2".
      EXPECT_EQ(bar[c.position]->key, M::key_text(c.position));
    }
  }
  // Both "a" records are placed once each; a skill off the hotbar gets -1.
  EXPECT_EQ(records[0].slot, 2);
  EXPECT_EQ(records[3].slot, 3);
  EXPECT_EQ(records[1].slot, 7);
  EXPECT_EQ(records[2].slot, 1);
  std::vector<SkillDataClient> off = {record("x", 4)};
  M::apply_hotbar(off, {});
  EXPECT_EQ(off[0].slot, -1);
}

TEST(AbilityBarModel, TheCooldownSweepsLabelAndVeil) {
  struct Case {
    SkillCooldown cooldown;
    const char* label;
    float alpha;
  };
  // The veil's alpha is half the remaining share: 6 of 8 seconds gives 0.5 * 0.75 = 0.375. A total
  // of 0 must give 0 and not a division by zero.
  const Case cases[] = {{{8.0, 8.0}, "8.0", 0.5f}, {{6.0, 8.0}, "6.0", 0.375f}, {{0.04, 8.0}, "0.0", 0.0025f},
                        {{0, 0}, "0.0", 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(M::cooldown_label(c.cooldown), c.label);
    EXPECT_FLOAT_EQ(M::cooldown_overlay_alpha(c.cooldown), c.alpha);
  }
}

TEST(AbilityBarModel, LongPressAt449And450) {
  struct Case {
    const char* name;
    int64_t release_at;  // the wait ends at 450 ms after the press
    bool has_entry;
    bool tip, used;
  };
  const Case cases[] = {
      {"released at 449 ms uses", 449, true, false, true},
      {"held to 450 ms shows the tip", 451, true, true, false},
      {"an empty slot shows nothing", 451, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LongPress lp;
    const int64_t token = lp.press(1000);
    bool used = false, tip = false;
    // Which call comes first decides the outcome. A release before the wait ends counts as a use
    // and makes the later wait_ended return false; a wait that ends first on a filled slot shows
    // the tip and takes the use away from the release.
    if (c.release_at < M::LONG_PRESS_MS) used = lp.release();
    tip = lp.wait_ended(token, c.has_entry);
    if (c.release_at >= M::LONG_PRESS_MS) used = lp.release();
    EXPECT_EQ(tip, c.tip);
    EXPECT_EQ(used, c.used);  // using an empty slot is refused later, by can_use
  }
  // A wait of an earlier press ends during a later one: dropped.
  LongPress lp;
  // The token ties a wait to its own press. Without it, the wait started at 100 would end during
  // the press made at 400 and show a tip far too early.
  const int64_t first = lp.press(100);
  lp.release();
  lp.press(400);
  EXPECT_FALSE(lp.wait_ended(first, true));
  EXPECT_TRUE(lp.release());
  EXPECT_FALSE(lp.release());  // no press, no use
}

TEST(AbilityBarModel, UseManaAndLookStates) {
  struct Use {
    bool entry;
    double remaining;
    bool available, can;
  };
  // A remaining time below zero counts as ready, so a cooldown that overshoots its end doesn't
  // block the skill.
  const Use uses[] = {{true, 0, true, true}, {true, 0.2, true, false}, {true, 0, false, false},
                      {false, 0, true, false}, {true, -1, true, true}};
  for (const Use& u : uses) {
    SCOPED_TRACE(testing::Message() << u.entry << " " << u.remaining << " " << u.available);
    EXPECT_EQ(M::can_use(u.entry, u.remaining, u.available), u.can);
  }
  AbilityData a;
  a.mana_cost = 20;
  EXPECT_TRUE(M::short_of_mana(a, 15));
  EXPECT_FALSE(M::short_of_mana(a, 20));

  struct Style {
    bool empty, selected, active, hovered;
    const char* variation;
  };
  // Order of precedence: selected wins even on an empty slot, active counts the same but only with
  // an entry, then hover, then empty, then the plain panel.
  const Style styles[] = {
      {true, false, false, false, "SlotPanelDisabled"}, {true, false, true, false, "SlotPanelDisabled"},
      {true, true, false, false, "SlotPanelSelected"},  {true, false, false, true, "SlotPanelHover"},
      {false, false, true, true, "SlotPanelSelected"},  {false, false, false, true, "SlotPanelHover"},
      {false, false, false, false, "SlotPanel"},
  };
  for (const Style& s : styles) {
    SCOPED_TRACE(testing::Message() << s.empty << s.selected << s.active << s.hovered);
    EXPECT_EQ(M::style_variation(s.empty, s.selected, s.active, s.hovered), s.variation);
  }
  EXPECT_EQ(M::tip_text("Bola de Fogo", 20, 2.5), "Bola de Fogo · Mana 20 · 2.5s");
  EXPECT_EQ(M::tip_text("", 0, 1), "Skill · Mana 0 · 1.0s");
}

TEST(AbilityBarModel, SizesGapsAndFitting) {
  struct Font {
    float side;
    int cooldown, key;
  };
  // Sizes don't grow in step with the side. Scaling from 52 and 15, a side of 30 would give about
  // 9 and one of 80 about 23, but the results are held at 11 and 20.
  const Font fonts[] = {{52, 15, 10}, {46, 13, 9}, {30, 11, 9}, {80, 20, 13}, {49.9f, 14, 9}};
  for (const Font& f : fonts) {
    SCOPED_TRACE(f.side);
    EXPECT_EQ(M::fonts(f.side).cooldown, f.cooldown);
    EXPECT_EQ(M::fonts(f.side).key, f.key);
  }
  // A low screen raises a small gap to 8, and a gap that is already wider stays as it is.
  EXPECT_FLOAT_EQ(M::gap(4, 540), 8);
  EXPECT_FLOAT_EQ(M::gap(4, 560), 4);
  EXPECT_FLOAT_EQ(M::gap(12, 300), 12);

  struct Fit {
    float width;
    float scale;
  };
  // Eight slots of 46 with seven gaps of 4 make 396 px. A width of 300 less a 24 px margin leaves
  // 276; a width of 100 would leave 76, so the floor of 160 applies. The scale doesn't go above 1.
  const Fit fits[] = {{700, 1.0f}, {300, 276.0f / 396}, {100, 160.0f / 396}};
  for (const Fit& f : fits) {
    SCOPED_TRACE(f.width);
    EXPECT_NEAR(M::fit_scale(f.width, 46, 4), f.scale, 1e-5);
  }
}

TEST(AbilityBarModel, TouchPlacementBetweenJoystickAndButtons) {
  // 396 px of bar between 200 and 588 - 12: squeezed to 376 / 396.
  const auto p = M::touch_place({200, 588}, {960, 540}, {0, 0}, 46, 46, 4);
  EXPECT_NEAR(p.scale, 376.0f / 396, 1e-5);
  EXPECT_FLOAT_EQ(p.size.x, 396);
  EXPECT_FLOAT_EQ(p.size.y, 46);
  EXPECT_NEAR(p.position.x, 200, 1e-3);
  // The 26 px bottom margin is measured from the scaled height, so a squeezed bar still rests on
  // the same line.
  EXPECT_NEAR(p.position.y, 540 - 26 - 46 * p.scale, 1e-3);
  // Room to spare: centred on the screen.
  const auto wide = M::touch_place({100, 1200}, {1280, 720}, {0, 0}, 46, 46, 4);
  EXPECT_FLOAT_EQ(wide.scale, 1);
  EXPECT_FLOAT_EQ(wide.position.x, (1280 - 396) / 2.0f);
  // The buttons left of the joystick's edge: the bar stays drawable.
  const auto none = M::touch_place({500, 400}, {960, 540}, {0, 0}, 46, 46, 4);
  EXPECT_GT(none.scale, 0);
  EXPECT_FLOAT_EQ(none.position.x, 500);

  struct Moved {
    float top, screen_top;
    bool moved;
  };
  // Two distances are compared and either one is enough: the bar's own top tolerates 0.4 px but
  // not 0.6, its top on screen 1.4 px but not 1.6. The slack keeps rounding from looking like a
  // move.
  const Moved moves[] = {{100, 100, false}, {100.4f, 101.4f, false}, {100.6f, 100, true}, {100, 101.6f, true}};
  for (const Moved& m : moves) {
    SCOPED_TRACE(testing::Message() << m.top << " " << m.screen_top);
    EXPECT_EQ(M::moved_off(m.top, 100, m.screen_top, 100), m.moved);
  }
}

}  // namespace
}  // namespace client
