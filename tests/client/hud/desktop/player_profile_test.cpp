// The hero's profile frame follows the HUD hub: its parts, name and level,
// health and mana with the health's colour band, and its fade-in.
#include <gtest/gtest.h>

#include <string>

#include "client/hud/desktop/player_profile_fixture.h"
#include "client/tokens/palette.h"
#include "engine/io/dict.h"
#include "engine/ui/progress_bar.h"

namespace client::test {
namespace {

using engine::Dict;

TEST_F(PlayerProfileTest, FollowsTheHubAndFadesIn) {
  open(false);
  for (const char* path : {"HBox/PortraitFrame/PortraitClip/PortraitPlaceholder", "HBox/InfoVBox/NameRow/NameLabel",
                           "HBox/InfoVBox/NameRow/LevelLabel", "HBox/InfoVBox/ManaBar/ManaLabel",
                           "HBox/InfoVBox/XPBar/XPLabel"}) {
    SCOPED_TRACE(path);
    EXPECT_NE(profile->get_node_or_null(path), nullptr);
  }
  // The experience bar is built but hidden, so its label is found above although nothing of it
  // shows.
  EXPECT_FALSE(part<engine::Control>("HBox/InfoVBox/XPBar")->is_visible());
  EXPECT_EQ(part<engine::Label>("HBox/InfoVBox/NameRow/NameLabel")->get_text(), "bruna");
  EXPECT_EQ(part<engine::Label>("HBox/InfoVBox/NameRow/LevelLabel")->get_text(), "Nv. 7");
  // No signal has been emitted yet; the text comes from the values that open put into the hub.
  EXPECT_EQ(health_text()->get_text(), "40 / 80");
  // Half a second of frames is enough for the fade to end at full opacity.
  frames(0.5);
  EXPECT_FLOAT_EQ(profile->get_modulate().a, 1.0f);

  // The label's colour and the bar's band letter are listed apart because they need not agree: at
  // 51 of 100 the text is still yellow while the band is already g.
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
  // The rows run on one frame in turn, so each must replace what the last one left. The 0 of 0 row
  // expects red and plain text for an empty maximum.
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

}  // namespace
}  // namespace client::test
