// Pictures of the skill windows' pieces that the run through the whole
// client does not reach: the compact touch layout with its detail pane, the
// tooltip of an ultimate, and the painted placeholders of icons without art.
#include <gtest/gtest.h>

#include <filesystem>

#include "client/hud/scaling_fixture.h"
#include "client/ui_kit/hud_theme.h"
#include "client/windows/skills/hotbar_row.h"
#include "client/windows/skills/panel_fixture.h"
#include "client/windows/skills/skill_cell.h"
#include "client/windows/skills/skill_icons.h"
#include "client/windows/skills/talent_tree.h"
#include "engine/io/vfs.h"
#include "engine/ui/box_container.h"
#include "engine/ui/flow_container.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/texture_rect.h"
#include "support/shipped_data.h"
#include "support/ui_screenshot.h"

namespace client {
namespace {

// One message with a skill for each look the tree can show: learned below full rank, ready to
// learn, learned with a single rank, passive at full rank, and blocked. Flame wall follows
// firebolt and the meteor follows flame wall, which gives the picture a chain of three. Both
// learned actives are already on bar 0.
constexpr const char* TREE = R"({"type": "skill_tree", "skills": [
    {"id": "mage_firebolt", "name": "Dardo de Fogo", "element": "fire", "learned": true, "rank": 2, "maxRank": 3,
     "manaCost": 10, "cooldownMs": 3000, "damageType": "magic", "est": {"min": 12, "max": 18, "avg": 15},
     "description": "Um dardo de fogo que queima o alvo."},
    {"id": "mage_flame_wall", "name": "Muralha de Chamas", "element": "fire", "maxRank": 3, "requiredLevel": 5,
     "canLearn": true, "requiredSkillId": "mage_firebolt"},
    {"id": "mage_frost_dash", "name": "Passo Gélido", "element": "ice", "learned": true, "rank": 1, "maxRank": 1},
    {"id": "mage_arcane_ward", "name": "Guarda Arcana", "type": "passive", "element": "arcane", "learned": true,
     "rank": 3, "maxRank": 3},
    {"id": "mage_meteor_ultimate", "name": "Meteoro", "element": "fire", "requiredLevel": 20, "maxRank": 1,
     "blockedReason": "Requer nível 20", "requiredSkillId": "mage_flame_wall"}],
    "points": {"earned": 6, "spent": 6, "available": 3},
    "hotbars": [["mage_firebolt", "mage_frost_dash"], [], []], "activeBar": 0})";

// Adds the shipped art and theme to the panel fixture. Without that data the folder name stays
// empty, the file system is not set up, and each test skips itself.
class SkillScreens : public test::PanelTest {
 protected:
  void SetUp() override {
    test::PanelTest::SetUp();
    data = engine::test::shipped_data_dir();
    if (!data.empty()) ASSERT_TRUE(engine::vfs::init(data));
    // The theme is shared between tests, so it is dropped here once the data is mounted and again
    // in TearDown; otherwise one built for another test could end up in the picture.
    HudTheme::reset();
  }
  void TearDown() override {
    test::PanelTest::TearDown();
    test::clear_scaling();
    // Also reached when SetUp found no data and init was not called, because a skipped test is
    // still torn down.
    engine::vfs::deinit();
    HudTheme::reset();
  }
  // Writes the shot and holds it against its reference; false without GL.
  bool shoot(int w, int h, float factor, const std::string& name) {
    std::string why;
    const std::string png = std::string(test::SHOT_DIR) + name;
    const auto r = test::save_ui_screenshot(tree, w, h, factor, png, &why);
    // No GL ends here, before any comparison, and the caller turns it into a skip. A shot that
    // fails to save counts as a failure instead, and the function still returns true.
    if (r == test::ShotResult::NoGl) return false;
    EXPECT_EQ(r, test::ShotResult::Saved) << why;
    test::expect_matches_reference(png, std::string("tests/client/windows/skills/references/") + name);
    return true;
  }
  std::string data;
};

TEST_F(SkillScreens, CompactTouchLayoutWithTheDetailPane) {
  if (data.empty()) GTEST_SKIP() << "no shipped data";
  auto* scaler = test::add_scaling(*tree.get_root());
  scaler->set_window_size(960, 540);
  make(true);
  // Has to be set before the tree arrives. It names both learned actives for ana, the recording
  // link's user, so autofill finds nothing new to place or announce.
  SettingsStore::set_value("ui", "hotbar_seen", "ana:mage_firebolt,ana:mage_frost_dash");
  panel->apply_tree(json(TREE));
  panel->open();
  step(0.3);
  // Selects the skill through the signal and then presses the button by method, so no pointer
  // positions are involved. The label below is read after that press.
  panel->talent_tree()->skill_pressed.emit("mage_flame_wall");
  panel->detail_button()->press();
  step(0.1);
  EXPECT_TRUE(panel->detail_pane()->is_visible());
  EXPECT_EQ(panel->detail_button()->get_text(), "+ Subir rank");
  // The compact panel must lie wholly inside the 960 × 540 viewport. This and the checks above run
  // without GL too, as the shot comes last.
  EXPECT_TRUE(engine::Gui::of(tree).viewport_rect().encloses(panel->get_global_rect()));
  if (!shoot(960, 540, float(scaler->content_factor()), "skill_tree_compact_960x540.png")) GTEST_SKIP() << "no GL";
}

TEST_F(SkillScreens, TheTooltipOfAnUltimate) {
  if (data.empty()) GTEST_SKIP() << "no shipped data";
  auto* scaler = test::add_scaling(*tree.get_root());
  scaler->set_window_size(480, 300);
  SkillTreeEntry ult;
  ult.id = "mage_meteor_ultimate";
  ult.name = "Meteoro";
  ult.type = "active";
  ult.category = "magic";
  ult.element = "fire";
  ult.learned = true;
  ult.required_level = 20;
  ult.mana_cost = 60;
  ult.cooldown_ms = 90000;
  ult.range = 420;
  ult.damage_type = "magic";
  ult.est = {120, 180, 150, 30, true};
  ult.description = "Um meteoro cai do céu e queima tudo ao redor.";
  auto* cell = tree.get_root()->add_child<SkillCell>();
  cell->setup(ult, "learned", false, false);
  // The cell is needed only to make the tooltip, so it is hidden to keep it out of the picture.
  cell->hide();
  auto tip = cell->_make_custom_tooltip(ult.id);
  auto* frame = tree.get_root()->add_child<engine::PanelContainer>("TipFrame");
  // The tip stands outside any window here, so this frame supplies the theme it is drawn with.
  frame->set_theme(HudTheme::get());
  frame->add_child(std::move(tip));
  frame->set_position({16, 16});
  step(0.5);
  // At the tooltip's own size: one canvas unit a pixel.
  if (!shoot(480, 300, 1.0f, "skill_tooltip_ultimate.png")) GTEST_SKIP() << "no GL";
}

TEST_F(SkillScreens, PlaceholdersByClassHueAndShape) {
  if (data.empty()) GTEST_SKIP() << "no shipped data";
  auto* scaler = test::add_scaling(*tree.get_root());
  scaler->set_window_size(640, 280);
  auto* grid = tree.get_root()->add_child<engine::HFlowContainer>("Icons");
  grid->set_position({8, 8});
  grid->set_size({624, 264});
  // The class before the underscore sets the hue and the id shapes the figure. The list mixes
  // classes with a hue of their own with others, such as pirate, whose hue comes from a hash.
  const char* ids[] = {"cleric_prayer", "paladin_smite", "mage_fireball", "warrior_cleave", "archer_volley",
                       "rogue_stab",    "barbarian_rage", "lancer_pierce", "bard_song",     "alchemist_brew",
                       "warrior_dash",  "rogue_retreat",  "mage_blink",   "pirate_cannon", "druid_thorns", "x_ring"};
  for (const char* id : ids) {
    auto icon = std::make_unique<engine::TextureRect>();
    // get_texture looks for a file first, so an id shows its painted placeholder only while the
    // shipped data has no art for it.
    icon->set_texture(SkillIcons::get_texture(id));
    // The side a placeholder is painted at, so it is shown unscaled. At 624 wide the grid takes at
    // most eight in a row, 8 × 72 = 576, and the sixteen icons need two rows or more.
    icon->set_custom_minimum_size({72, 72});
    grid->add_child(std::move(icon));
  }
  step(0.1);
  if (!shoot(640, 280, float(scaler->content_factor()), "skill_icon_placeholders.png")) GTEST_SKIP() << "no GL";
}

}  // namespace
}  // namespace client
