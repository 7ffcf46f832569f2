// A picture of the small HUD widgets (effect rows, line icons, status dots)
// on software GL, to look at; skipped without GL.
#include <gtest/gtest.h>

#include "client/hud/bars/effect_row.h"
#include "client/ui_kit/hud_theme.h"
#include "client/ui_kit/line_icon.h"
#include "client/ui_kit/status_dot.h"
#include "engine/core/scene_tree.h"
#include "engine/ui/box_container.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_container.h"
#include "support/ui_screenshot.h"

namespace client {
namespace {

// Lays out the widgets in one column, checks the chip counts, then saves a picture and compares it
// with a stored reference. A wanted change to how any of these widgets look therefore needs a new
// reference picture as well.
TEST(SmallWidgetsScreenshot, EffectRowsLineIconsAndDots) {
  engine::SceneTree tree;
  auto* panel = tree.get_root()->add_child<engine::PanelContainer>("Panel");
  panel->set_theme(HudTheme::get());
  panel->set_position({20, 20});
  auto* column = panel->add_child<engine::VBoxContainer>("Column");
  column->add_theme_constant_override("separation", 12);

  auto* row = column->add_child<EffectRow>("Mine");
  engine::Dict list = engine::Dict::array();
  const char* names[] = {"escudo", "veneno", "fúria", "lentidão", "bênção", "queimadura", "regeneração", "sangria"};
  // Odd places are debuffs and the third effect has three stacks, so both border kinds and a stack
  // count fall within the first four chips, the ones the narrow row shows.
  for (int i = 0; i < 8; ++i)
    list.push_back({{"name", names[i]}, {"kind", i % 2 ? "debuff" : "buff"}, {"stacks", i == 2 ? 3 : 1}});
  // 152 px hold five chips of the default size: four effects and the overflow chip. The second row
  // gets the same list with no limit and shows all eight.
  row->set_max_width(152);
  row->set_effects(list);
  auto* wide = column->add_child<EffectRow>("Wide");
  wide->set_effects(list);

  auto* icons = column->add_child<engine::HBoxContainer>("Icons");
  for (const char* k : {"menu", "plus", "close", "chev_up", "chat", "bag", "send", "sliders", "person"}) {
    auto* icon = icons->add_child<LineIcon>(k);
    icon->set_custom_minimum_size({48, 48});
  }
  for (auto [text, color] : {std::pair{"Online", engine::Color(0.3f, 0.85f, 0.4f)},
                             std::pair{"Ausente", engine::Color(0.95f, 0.75f, 0.2f)},
                             std::pair{"Offline", engine::Color(0.8f, 0.3f, 0.3f)}}) {
    auto* l = column->add_child<engine::Label>("Status", text);
    StatusDot::beside(l, color, 12);
  }
  // Two steps let the containers settle before sizes are drawn.
  tree.step(0.016);
  tree.step(0.016);
  // Checked before the picture, so the layout is still tested on a machine without GL.
  EXPECT_EQ(row->chips().size(), 4u);
  EXPECT_EQ(wide->chips().size(), 8u);

  std::string why;
  const auto r = test::save_ui_screenshot(tree, 640, 360, 2.0f,  // one canvas unit per pixel
                                           std::string(test::SHOT_DIR) + "small_widgets.png", &why);
  // The skip leaves the test here, so the comparison below is not run when no picture was drawn.
  if (r == test::ShotResult::NoGl) GTEST_SKIP() << "no GL: " << why;
  EXPECT_EQ(r, test::ShotResult::Saved) << why;
  // Catches a lost chip border or colour.
  test::expect_matches_reference(std::string(test::SHOT_DIR) + "small_widgets.png",
                                 "tests/client/hud/references/small_widgets.png");
}

}  // namespace
}  // namespace client
