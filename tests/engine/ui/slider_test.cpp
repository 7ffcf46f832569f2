/*
 * Checks the value rules that sliders, progress bars and spin boxes show: snapping to a step,
 * clamping to the bounds and when a change is signalled. The first tests set values directly on a
 * slider without a scene. The later ones place controls in the UI fixture and send mouse and key
 * events, with sizes chosen so that a pixel position converts easily to a value. Signal handlers
 * are connected after the initial values are set, so the logs hold only what the test itself
 * causes.
 */
#include "engine/ui/h_slider.h"

#include <gtest/gtest.h>

#include <SDL2/SDL_keycode.h>

#include "engine/ui/line_edit.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/spin_box.h"
#include "engine/ui/v_slider.h"
#include "ui_test_fixture.h"

namespace engine {
namespace {

using test_ui::UiTest;

struct StepCase {
  const char* name;
  double min, max, step, input, want;
};

class RangeStep : public ::testing::TestWithParam<StepCase> {};

// Bounds and step go in before the value, because set_value applies the ones in force at that
// moment.
TEST_P(RangeStep, SnapsAndClamps) {
  const StepCase& c = GetParam();
  HSlider s;
  s.set_min(c.min);
  s.set_max(c.max);
  s.set_step(c.step);
  s.set_value(c.input);
  // In doubles 14 * 0.05 gives 0.7000000000000001, so the exact comparison with 0.7 fails if the
  // snapped value is left as that plain product.
  EXPECT_EQ(s.get_value(), c.want);  // exact: no binary drift from the step
}

// Steps count from the minimum: 8 in 5..10 with step 2 is 1.5 steps, the half goes up to 2, and
// the result is 5 + 4 = 9. A step of 0 turns snapping off, and NaN becomes the minimum. The names
// double as test names, so they hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, RangeStep,
    ::testing::Values(StepCase{"fine_step_up", 0, 1, 0.05, 0.333, 0.35}, StepCase{"fine_step_down", 0, 1, 0.05, 0.36, 0.35},
                      StepCase{"fine_step_many", 0, 1, 0.05, 0.7, 0.7}, StepCase{"fine_step_top", 0, 1, 0.05, 0.99, 1.0},
                      StepCase{"integer_half", 0, 10, 1, 3.5, 4}, StepCase{"integer_below", 0, 10, 1, -2, 0},
                      StepCase{"integer_above", 0, 10, 1, 12, 10}, StepCase{"no_step", 0, 1, 0, 0.1234, 0.1234},
                      StepCase{"step_from_min", 5, 10, 2, 8, 9}, StepCase{"nan_goes_to_min", 2, 10, 1, NAN, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Range, BoundsChangeClampsSilently) {
  HSlider s;
  s.set_max(10);
  s.set_value(8);
  int changes = 0;
  s.value_changed.connect([&](double) { ++changes; });
  // The value falls from 8 to 5 to fit the new maximum, yet value_changed is not emitted. Setting
  // 3 again afterwards is silent as well, since the value is already 3.
  s.set_max(5);
  EXPECT_EQ(s.get_value(), 5);
  s.set_value_no_signal(3);
  s.set_value(3);
  EXPECT_EQ(changes, 0);
  s.set_value(4);
  EXPECT_EQ(changes, 1);
}

TEST_F(UiTest, SliderDragReportsStartValuesAndEnd) {
  auto* s = ui->add_child<HSlider>("S");
  s->set_rect({0, 0, 200, 20});
  s->set_max(100);
  std::vector<std::string> log;
  s->drag_started.connect([&] { log.push_back("start"); });
  s->drag_ended.connect([&](bool changed) { log.push_back(changed ? "end+" : "end="); });
  s->value_changed.connect([&](double v) { log.push_back(std::to_string(int(v))); });
  // With 200 px for 0..100, x = 50 gives 25 at the press itself and x = 100 gives 50. The release
  // reports "end+" because the value changed during the drag.
  send(InputEvent::mouse_button(MOUSE_LEFT, true, 50, 10));
  InputEvent m = InputEvent::mouse_motion(100, 10);
  m.button_mask = 1;
  send(m);
  send(InputEvent::mouse_button(MOUSE_LEFT, false, 100, 10));
  EXPECT_EQ(log, (std::vector<std::string>{"start", "25", "50", "end+"}));

  s->set_editable(false);
  log.clear();
  // Would set 75 on an editable slider; here neither the value nor any of the three signals may
  // react.
  click(150, 10);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(s->get_value(), 50);
}

TEST_F(UiTest, VSliderGrowsUpwards) {
  auto* s = ui->add_child<VSlider>("S");
  s->set_rect({0, 0, 20, 100});
  s->set_max(10);
  // Measured from the bottom, y = 20 of 100 is 80 percent of the height, which is 8 of 10.
  click(10, 20);
  EXPECT_EQ(s->get_value(), 8);
}

TEST_F(UiTest, ProgressBarFillFollowsRatioAndDrawsNothingAtZero) {
  auto* p = ui->add_child<ProgressBar>("P");
  p->set_rect({0, 0, 200, 10});
  p->set_show_percentage(false);
  auto bg = std::make_shared<StyleBoxFlat>();
  auto fill = std::make_shared<StyleBoxFlat>();
  p->add_theme_stylebox_override("background", bg);
  p->add_theme_stylebox_override("fill", fill);
  p->set_max(40);
  p->set_value(10);
  // 10 of 40 is a quarter of the 200 px width.
  EXPECT_EQ(p->get_fill_rect(), Rect2(0, 0, 50, 10));
  p->update_draw_list();
  EXPECT_EQ(p->draw_list().commands().size(), 2u);
  EXPECT_TRUE(p->draw_list().texts().empty());
  p->set_value(0);
  p->update_draw_list();
  // Only the background is left: an empty fill adds no command.
  EXPECT_EQ(p->draw_list().commands().size(), 1u);
  p->set_show_percentage(true);
  p->set_value(13);
  // 13 of 40 is 32.5 percent and is shown as 32, not 33.
  EXPECT_EQ(p->get_percentage_text(), "32%");
}

TEST_F(UiTest, SpinBoxStepsByArrowsAndTakesTypedNumbers) {
  auto* s = ui->add_child<SpinBox>("Qty");
  s->set_rect({0, 0, 100, 30});
  s->set_max(99);
  s->set_step(5);
  s->set_value(1);
  EXPECT_EQ(s->get_value(), 0);  // snapped to the step
  std::vector<double> values;
  s->value_changed.connect([&](double v) { values.push_back(v); });
  Vector2 up = s->get_up_rect().center();
  // The value runs 0, 5, 10 and back to 5, one step per click, and the edit field follows it.
  click(up.x, up.y);
  click(up.x, up.y);
  Vector2 down = s->get_down_rect().center();
  click(down.x, down.y);
  EXPECT_EQ(values, (std::vector<double>{5, 10, 5}));
  EXPECT_EQ(s->get_line_edit()->get_text(), "5");
  LineEdit* e = s->get_line_edit();
  e->grab_focus();
  e->set_text("42");
  // Return commits the typed text: 42 is 8.4 steps of 5 and snaps to 40. Text that is no number,
  // as below, leaves the value alone and the field is written back to "40".
  send(InputEvent::key(SDLK_RETURN, true));
  EXPECT_EQ(s->get_value(), 40);
  e->set_text("abc");
  send(InputEvent::key(SDLK_RETURN, true));
  EXPECT_EQ(s->get_value(), 40);
  EXPECT_EQ(e->get_text(), "40");
}

}  // namespace
}  // namespace engine
