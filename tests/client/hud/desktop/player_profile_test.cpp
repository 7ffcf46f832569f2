#include "client/hud/frames/player_profile.h"

#include <gtest/gtest.h>

#include <string>

#include "client/hud/desktop/hud_desktop_suite.h"
#include "client/hud/frames/player_profile_model.h"
#include "client/lpc/lpc_character.h"
#include "client/lpc/lpc_registry.h"
#include "client/ui_kit/hud_theme.h"
#include "client/tokens/palette.h"
#include "engine/io/dict.h"
#include "engine/ui/label.h"
#include "engine/io/vfs.h"
#include "engine/ui/progress_bar.h"
#include "support/shipped_data.h"
#include "support/ui_screenshot.h"

namespace client::test {
namespace {

using engine::Dict;

TEST(PlayerProfileModel, TextsColoursAndLetter) {
  struct Row {
    int current, maximum;
    engine::Color color;
  };
  const Row rows[] = {
      {25, 100, Palette::HP_RED},    {26, 100, Palette::HP_YELLOW}, {55, 100, Palette::HP_YELLOW},
      {56, 100, Palette::HP_GREEN},  {100, 100, Palette::HP_GREEN}, {0, 0, Palette::HP_RED},
      {10, -5, Palette::HP_RED},     {0, 100, Palette::HP_RED},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.current) + "/" + std::to_string(r.maximum));
    EXPECT_EQ(PlayerProfileModel::health_color(r.current, r.maximum), r.color);
  }
  EXPECT_EQ(PlayerProfileModel::value_text(0, 0), "0 / 0");
  EXPECT_EQ(PlayerProfileModel::value_text(55, 100), "55 / 100");
  EXPECT_EQ(PlayerProfileModel::xp_text(3, 90), "XP 3 / 90");
  EXPECT_EQ(PlayerProfileModel::level_text(12), "Nv. 12");
  struct Name {
    const char* name;
    const char* letter;
  };
  for (const Name& n : {Name{"bob", "B"}, Name{"élio", "É"}, Name{"  ana", "A"}, Name{"", ""}, Name{"7x", "7"}}) {
    SCOPED_TRACE(n.name);
    EXPECT_EQ(PlayerProfileModel::letter(n.name), n.letter);
  }
}

class PlayerProfileTest : public HudDesktopTest {
 protected:
  PlayerProfile* profile = nullptr;
  bool shipped = false;
  void TearDown() override {
    HudDesktopTest::TearDown();
    if (shipped) {
      HudTheme::reset();
      LPCRegistry::reload();
    }
  }
  void open(bool with_character) {
    hub->player_name = "bruna";
    hub->player_level = 7;
    hub->current_health = 40;
    hub->max_health = 80;
    if (with_character) select_hero();
    if (shipped) {
      // The hero is chosen: the game's own data from here on.
      engine::vfs::deinit();
      ASSERT_TRUE(engine::vfs::init(engine::test::shipped_data_dir()));
      HudTheme::reset();
      LPCRegistry::reload();
    }
    build_world();
    profile = dynamic_cast<PlayerProfile*>(NodeCache::find(*tree, PlayerProfile::NODE_NAME));
    ASSERT_NE(profile, nullptr);
  }
  void select_hero() {
    logged_in();
    feed_line(R"({"type":"character_list","characters":[{"name":"Bruna","level":7}]})");
    auth->current_world = json(R"({"id":"w1","name":"Aurora","host":"other.test","port":7100,"here":true})");
    auth->select_character(0);
    feed_line(R"({"type":"select_character_response","success":true,"character":{"name":"Bruna",)"
              R"("race":"orc","class":"mage","sex":"female"}})");
    ASSERT_FALSE(auth->get_current_character().empty());
  }
  template <class T>
  T* part(const char* path) const {
    return dynamic_cast<T*>(profile->get_node_or_null(path));
  }
  engine::Label* health_text() const { return part<engine::Label>("HBox/InfoVBox/HealthBar/HealthLabel"); }
  engine::Color health_color() const { return health_text()->get_theme_color("font_color"); }
  int sprites() const {
    int n = 0;
    for (engine::Node* c : part<engine::Control>("HBox/PortraitFrame/PortraitClip")->get_children())
      if (dynamic_cast<LPCCharacter*>(c)) ++n;
    return n;
  }
};

TEST_F(PlayerProfileTest, FollowsTheHubAndFadesIn) {
  open(false);
  for (const char* path : {"HBox/PortraitFrame/PortraitClip/PortraitPlaceholder", "HBox/InfoVBox/NameRow/NameLabel",
                           "HBox/InfoVBox/NameRow/LevelLabel", "HBox/InfoVBox/ManaBar/ManaLabel",
                           "HBox/InfoVBox/XPBar/XPLabel"}) {
    SCOPED_TRACE(path);
    EXPECT_NE(profile->get_node_or_null(path), nullptr);
  }
  EXPECT_FALSE(part<engine::Control>("HBox/InfoVBox/XPBar")->is_visible());
  EXPECT_EQ(part<engine::Label>("HBox/InfoVBox/NameRow/NameLabel")->get_text(), "bruna");
  EXPECT_EQ(part<engine::Label>("HBox/InfoVBox/NameRow/LevelLabel")->get_text(), "Nv. 7");
  EXPECT_EQ(health_text()->get_text(), "40 / 80");
  frames(0.5);
  EXPECT_FLOAT_EQ(profile->get_modulate().a, 1.0f);

  struct Row {
    int current, maximum;
    const char* text;
    engine::Color color;
    char band;
  };
  const Row rows[] = {
      {50, 100, "50 / 100", Palette::HP_YELLOW, 'y'}, {20, 100, "20 / 100", Palette::HP_RED, 'r'},
      {51, 100, "51 / 100", Palette::HP_YELLOW, 'g'}, {0, 0, "0 / 0", Palette::HP_RED, 'r'},
      {90, 100, "90 / 100", Palette::HP_GREEN, 'g'},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.text);
    hub->health_changed.emit(r.current, r.maximum);
    EXPECT_EQ(health_text()->get_text(), r.text);
    EXPECT_EQ(health_color(), r.color);
    EXPECT_EQ(part<engine::ProgressBar>("HBox/InfoVBox/HealthBar")->get_meta("hp_band", Dict()), Dict(std::string(1, r.band)));
  }
  hub->mana_changed.emit(12, 50);
  hub->level_changed.emit(8);
  EXPECT_EQ(part<engine::Label>("HBox/InfoVBox/ManaBar/ManaLabel")->get_text(), "12 / 50");
  EXPECT_EQ(part<engine::Label>("HBox/InfoVBox/NameRow/LevelLabel")->get_text(), "Nv. 8");
}

TEST_F(PlayerProfileTest, WithoutACharacterALetterAndNoPortrait) {
  open(false);
  auto* letter = part<engine::Label>("HBox/PortraitFrame/PortraitClip/PortraitPlaceholder");
  EXPECT_EQ(letter->get_text(), "B");
  EXPECT_TRUE(letter->is_visible());
  auth->equip_updated.emit(json(R"([{"id":"i1","templateId":"sword_t1","equipSlot":"weapon"}])"));
  frames(0.05);
  EXPECT_EQ(sprites(), 0);
  EXPECT_EQ(profile->portrait(), nullptr);
}

TEST_F(PlayerProfileTest, EachEquipmentUpdateBuildsANewPortrait) {
  open(true);
  LPCCharacter* first = profile->portrait();
  ASSERT_NE(first, nullptr);
  EXPECT_FALSE(part<engine::Control>("HBox/PortraitFrame/PortraitClip/PortraitPlaceholder")->is_visible());
  auth->equip_updated.emit(json(R"([{"id":"i1","templateId":"sword_t1","equipSlot":"weapon"}])"));
  LPCCharacter* second = profile->portrait();
  EXPECT_NE(second, first);
  frames(0.05);
  EXPECT_EQ(sprites(), 1);
}

TEST_F(PlayerProfileTest, ShotWithPortraitAndYellowHealth) {
  if (engine::test::shipped_data_dir().empty()) GTEST_SKIP() << "no shipped data";
  shipped = true;
  open(true);
  frames(0.5);
  hub->health_changed.emit(41, 80);
  hub->mana_changed.emit(30, 50);
  frames(0.1);
  EXPECT_EQ(health_color(), Palette::HP_YELLOW);
  std::string why;
  const std::string file = "hud_profile_1280x720.png";
  const auto r = save_ui_screenshot(*tree, 1280, 720, 1.0f, std::string(SHOT_DIR) + file, &why);
  if (r == ShotResult::NoGl) GTEST_SKIP() << "no GL: " << why;
  EXPECT_EQ(r, ShotResult::Saved) << why;
  expect_matches_reference(std::string(SHOT_DIR) + file, "tests/client/hud/references/" + file);
}

}  // namespace
}  // namespace client::test
