// Toggle rows, the counter and the field.
#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>

#include "client/tokens/ui_tokens.h"
#include "client/ui/mobile/kit/counter_model.h"
#include "client/ui/mobile/kit/m_button.h"
#include "client/ui/mobile/kit/m_check.h"
#include "client/ui/mobile/kit/m_counter.h"
#include "client/ui/mobile/kit/m_field.h"
#include "engine/ui/label.h"
#include "engine/ui/line_edit.h"
#include "kit_fixture.h"

namespace client::test {
namespace {

using engine::Rect2;
using engine::Vector2;
using T = UITokens;

// Checks the counter, the toggle rows and the text field, mostly by comparing what a user's action
// does with what the same change from code does. Presses, taps and typed text have to emit
// signals, while setters have to stay silent, so tests record each emission and compare the list.
// The counter's arithmetic, the toggle images and the sprite scaling are also tested without a
// tree, through a model or static functions. Counter changes go into a fixture member that a test
// clears when it starts a new stage.
class FormsTest : public KitTest {
 protected:
  // The value goes in after the limits because it is clamped to those in force at that moment. The
  // signal is connected last, so the list starts with the test's own actions.
  MCounter* counter(int value, int min, int max, int step) {
    auto* c = root->add_child<MCounter>();
    c->set_min_value(min);
    c->set_max_value(max);
    c->set_step(step);
    c->set_value(value);
    c->value_changed.connect([this](int v) { changes.push_back(v); });
    return c;
  }
  // Goes through focus and an input event, so the validator and the signal run as for a real user;
  // set_text would skip both. Text is added at the caret: "A" and then "na" give "Ana".
  void type_into(MField& f, const std::string& text) {
    f.line_edit().grab_focus();
    send(engine::InputEvent::text_input(text));
  }
  std::vector<int> changes;
};

TEST_F(FormsTest, PlusStepsToTheClampedMaximumThenDisables) {
  MCounter* c = counter(1, 0, 99, 5);
  // Bounded at 20 so a button that never disables cannot loop for ever. Nineteen presses lead from
  // 1 to 96, and the twentieth would reach 101 but is clamped to 99.
  for (int i = 0; i < 20 && !c->plus_button().is_disabled(); ++i) c->plus_button().press();
  ASSERT_GE(changes.size(), 3u);
  EXPECT_EQ((std::vector<int>(changes.begin(), changes.begin() + 3)), (std::vector<int>{6, 11, 16}));
  EXPECT_EQ(changes[changes.size() - 2], 96);
  EXPECT_EQ(changes.back(), 99);
  // Exactly one signal per press, the shortened last step included.
  EXPECT_EQ(changes.size(), 20u);
  EXPECT_TRUE(c->plus_button().is_disabled());
  EXPECT_TRUE(c->max_button().is_disabled());
  EXPECT_FALSE(c->minus_button().is_disabled());
  EXPECT_EQ(c->value_label().get_text(), "99");

  changes.clear();
  c->set_value(3);
  EXPECT_TRUE(changes.empty());  // from code: silent
  // From 3 a step of 5 would give -2, so the value stops at 0 and the signal carries 0.
  c->minus_button().press();
  EXPECT_EQ(changes, std::vector<int>{0});
  EXPECT_TRUE(c->minus_button().is_disabled());
}

TEST_F(FormsTest, CodeChangesAreSilentAndClampWhatever) {
  MCounter* c = counter(50, 0, 99, 1);
  // Lowering the limit pulls the value from 50 down to 10 at once, without a signal, since the
  // change came from code.
  c->set_max_value(10);
  EXPECT_EQ(c->value(), 10);
  c->set_min_value(20);  // above the maximum: pinned to the maximum
  EXPECT_EQ(c->value(), 10);
  EXPECT_TRUE(changes.empty());
  c->set_disabled(true);
  EXPECT_TRUE(c->minus_button().is_disabled());
  EXPECT_TRUE(c->plus_button().is_disabled());
  EXPECT_TRUE(c->max_button().is_disabled());
  // The maximum button shows only with a label.
  EXPECT_FALSE(c->max_button().is_visible());
  // Visibility follows the label alone: the button appears although the counter is still disabled.
  c->set_max_label("Tudo");
  EXPECT_TRUE(c->max_button().is_visible());
  c->set_max_label("");
  EXPECT_FALSE(c->max_button().is_visible());
  EXPECT_EQ(c->minus_button().get_tooltip_text(), "Diminuir");
  EXPECT_EQ(c->plus_button().get_tooltip_text(), "Aumentar");
}

TEST_F(FormsTest, TheMaximumButtonJumpsAndATappedPlusCounts) {
  MCounter* c = counter(4, 0, 12, 1);
  // Without a label the button is hidden and could not be tapped. It has to be set before the
  // frames, so the layout has a place for it.
  c->set_max_label("Máx");
  frames(2);
  tap(centre(c->plus_button()));
  EXPECT_EQ(changes, std::vector<int>{5});
  tap(centre(c->max_button()));
  EXPECT_EQ(changes, (std::vector<int>{5, 12}));
  tap(centre(c->max_button()));  // disabled now
  EXPECT_EQ(changes.size(), 2u);
}

// Each step returns the new value, or nothing if it did not change: 99 plus 5 clamps back to 99
// and reports nothing. INT_MAX - 1 plus INT_MAX does not fit in an int, so the sum needs 64 bits
// before it is clamped. A negative step is taken as it is: plus with -3 goes from 5 to 2.
TEST(CounterModel, CommitsClampIn64BitsAndReportOnlyChanges) {
  struct Case {
    const char* what;
    int min, max, step, value;
    bool plus;
    std::optional<int> changed;
  };
  for (const Case& c : {Case{"plus", 0, 99, 5, 96, true, 99}, Case{"minus", 0, 99, 5, 3, false, 0},
                        Case{"clamps to the same", 0, 99, 5, 99, true, std::nullopt},
                        Case{"near the top", 0, INT_MAX, INT_MAX, INT_MAX - 1, true, INT_MAX},
                        Case{"near the bottom", INT_MIN, 0, INT_MAX, INT_MIN + 1, false, INT_MIN},
                        Case{"negative step", 0, 10, -3, 5, true, 2}}) {
    SCOPED_TRACE(c.what);
    CounterModel m;
    m.min_value = c.min;
    m.max_value = c.max;
    m.step = c.step;
    m.set_value(c.value);
    EXPECT_EQ(c.plus ? m.plus() : m.minus(), c.changed);
  }
  // With the minimum 9 above the maximum 3, the maximum wins. std::clamp has no defined result for
  // crossed limits, so it cannot simply stand in here.
  EXPECT_EQ(CounterModel::clamp(5, 9, 3), 3);
}

// Check and radio have an image of their own for off and disabled, drawn at full strength; on and
// disabled reuses the normal image at 0.45. The switch rows have no disabled image, so both of its
// disabled states are dimmed.
TEST_F(FormsTest, CheckRadioAndSwitchImagesPerState) {
  struct Case {
    const char* what;
    MCheck::Look look;
    const char* image;
    float alpha;
  };
  const Case cases[] = {
      {"check on", MCheck::look(false, true, false), "check_on.png", 1},
      {"check on disabled", MCheck::look(false, true, true), "check_on.png", 0.45f},
      {"check off", MCheck::look(false, false, false), "check_off.png", 1},
      {"check off disabled", MCheck::look(false, false, true), "check_disabled.png", 1},
      {"radio on", MCheck::look(true, true, false), "radio_on.png", 1},
      {"radio on disabled", MCheck::look(true, true, true), "radio_on.png", 0.45f},
      {"radio off", MCheck::look(true, false, false), "radio_off.png", 1},
      {"radio off disabled", MCheck::look(true, false, true), "radio_disabled.png", 1},
      {"switch on", MSwitch::look(true, false), "switch_on.png", 1},
      {"switch on disabled", MSwitch::look(true, true), "switch_on.png", 0.45f},
      {"switch off disabled", MSwitch::look(false, true), "switch_off.png", 0.45f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.look.image, c.image);
    EXPECT_FLOAT_EQ(c.look.alpha, c.alpha);
  }
  // The rows read their own state.
  auto* check = root->add_child<MCheck>("Lembrar usuário");
  check->set_pressed_no_signal(true);
  check->set_disabled(true);
  EXPECT_EQ(check->current_look().image, "check_on.png");
  EXPECT_FLOAT_EQ(check->current_look().alpha, 0.45f);
  // The row's dimming multiplies the colour's own alpha: 0.5 * 0.45 = 0.225.
  EXPECT_FLOAT_EQ(check->_c(engine::Color(1, 1, 1, 0.5f)).a, 0.225f);
}

// The room kept for the control is its width plus 8: 32 + 8 for the switch, 16 + 8 for the box. It
// becomes a margin on the control's side, and the other side stays 0.
TEST_F(FormsTest, TheControlKeepsItsRoomAndTheRowIsTheTarget) {
  auto* sw = root->add_child<MSwitch>("Música");
  sw->set_control_right(true);
  auto* check = root->add_child<MCheck>("Li e aceito os");
  sw->set_size({300, 44});
  check->set_size({300, 44});
  EXPECT_EQ(sw->control_room(), 40);
  EXPECT_EQ(check->control_room(), 24);
  EXPECT_EQ(sw->get_theme_stylebox("normal")->get_margin(engine::SIDE_RIGHT), 40);
  EXPECT_EQ(sw->get_theme_stylebox("disabled")->get_margin(engine::SIDE_LEFT), 0);
  EXPECT_EQ(check->get_theme_stylebox("pressed")->get_margin(engine::SIDE_LEFT), 24);
  // In a row of 300 by 44 the switch sits at the right edge, 300 - 32 = 268, and halfway down, (44
  // - 18) / 2 = 13.
  EXPECT_EQ(sw->control_rect(), Rect2(268, 13, 32, 18));
  EXPECT_EQ(check->control_rect(), Rect2(0, 14, 16, 16));
  EXPECT_EQ(check->get_custom_minimum_size().y, T::TOUCH_MIN);
  frames(1);
  std::vector<bool> toggles;
  check->toggled.connect([&](bool on) { toggles.push_back(on); });
  tap(check->get_global_rect().position + Vector2(250, 22));  // on the text, far from the box
  tap(check->get_global_rect().position + Vector2(8, 22));
  EXPECT_EQ(toggles, (std::vector<bool>{true, false}));
}

// The scale is the largest whole number that fits, but at least 1. An 8-pixel image in 20 is
// doubled to 16 and starts at 2; a 20-pixel image in 16 keeps its size and sticks out by 2 on each
// side. A 5-pixel image in 16 is tripled to 15, and the leftover half pixel is rounded up to 1.
TEST(ToggleSprite, WholeNumberScalesCentredOnWholePixels) {
  struct Case {
    Vector2 image;
    Rect2 rect;
    Rect2 drawn;
  };
  for (const Case& c : {Case{{16, 16}, Rect2(0, 14, 16, 16), Rect2(0, 14, 16, 16)},
                        Case{{8, 8}, Rect2(0, 14, 16, 16), Rect2(0, 14, 16, 16)},
                        Case{{8, 8}, Rect2(0, 0, 20, 20), Rect2(2, 2, 16, 16)},
                        Case{{20, 20}, Rect2(10, 10, 16, 16), Rect2(8, 8, 20, 20)},
                        Case{{32, 18}, Rect2(268, 13, 32, 18), Rect2(268, 13, 32, 18)},
                        Case{{16, 9}, Rect2(0, 0, 32, 18), Rect2(0, 0, 32, 18)},
                        Case{{5, 5}, Rect2(0, 0, 16, 16), Rect2(1, 1, 15, 15)}}) {
    SCOPED_TRACE(std::to_string(c.image.x) + " in " + std::to_string(c.rect.size.x));
    EXPECT_EQ(MToggleRow::sprite_rect(c.image, c.rect), c.drawn);
  }
}

TEST_F(FormsTest, TheValidatorRunsBeforeTextChanged) {
  auto* f = root->add_child<MField>();
  f->set_validator([](const std::string& t) { return t.size() < 3 ? std::string("Mínimo de 3 letras") : ""; });
  std::vector<std::pair<std::string, std::string>> seen;  // text, the error at that moment
  // Reads the error inside the handler, which is the one place where the order shows: a validator
  // run afterwards would leave the previous error here.
  f->text_changed.connect([&](const std::string& t) { seen.emplace_back(t, f->error_text()); });
  type_into(*f, "A");
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0], (std::pair<std::string, std::string>{"A", "Mínimo de 3 letras"}));
  EXPECT_TRUE(f->error_label().is_visible());
  EXPECT_EQ(f->line_edit().get_theme_type_variation(), "MFieldError");
  EXPECT_EQ(f->line_edit().get_theme_stylebox("focus")->get_margin(engine::SIDE_LEFT), T::SPACE_2);
  // Brings the text to three letters, so the error text, its label and the error look all have to
  // go again.
  type_into(*f, "na");
  EXPECT_EQ(seen.back(), (std::pair<std::string, std::string>{"Ana", ""}));
  EXPECT_FALSE(f->error_label().is_visible());
  EXPECT_EQ(f->line_edit().get_theme_type_variation(), "");
  EXPECT_EQ(f->text(), "Ana");
}

TEST_F(FormsTest, CodeSetsTextAndErrorSilentlyAndKeepsTheCaret) {
  auto* f = root->add_child<MField>();
  int validated = 0, changed = 0;
  // Rejects any text, so if a setter did run it, both the counter and the error would show it.
  f->set_validator([&](const std::string&) {
    ++validated;
    return std::string("ruim");
  });
  f->text_changed.connect([&](const std::string&) { ++changed; });
  f->set_text("Borin");
  f->set_error_text("Nome em uso");
  EXPECT_EQ(validated, 0);
  EXPECT_EQ(changed, 0);
  EXPECT_EQ(f->line_edit().get_text(), "Borin");
  EXPECT_TRUE(f->error_label().is_visible());
  f->line_edit().set_caret_column(2);
  // Setting the text it already has must not move the caret, which would otherwise jump while
  // someone is typing.
  f->set_text("Borin");
  EXPECT_EQ(f->line_edit().get_caret_column(), 2);
  f->set_error_text("");
  EXPECT_FALSE(f->error_label().is_visible());
}

TEST_F(FormsTest, ADisabledFieldIsReadOnlyAndDimmed) {
  auto* f = root->add_child<MField>();
  f->set_label_text("Usuário");
  EXPECT_TRUE(f->label().is_visible());
  f->set_disabled(true);
  EXPECT_FALSE(f->line_edit().is_editable());
  EXPECT_FLOAT_EQ(f->get_modulate().a, 0.45f);
  // Sent the same way as real typing, so it is the read-only entry that has to drop it; the same
  // call succeeds once the field is enabled.
  type_into(*f, "x");
  EXPECT_EQ(f->text(), "");
  f->set_disabled(false);
  EXPECT_TRUE(f->line_edit().is_editable());
  EXPECT_FLOAT_EQ(f->get_modulate().a, 1.0f);
  type_into(*f, "x");
  EXPECT_EQ(f->text(), "x");
  f->set_secret(true);
  // One letter has been typed, so the displayed text is exactly one secret character.
  EXPECT_EQ(f->line_edit().get_displayed_text(), f->line_edit().get_secret_character());
}

TEST_F(FormsTest, AThrowingValidatorIsLoggedOnceAndShowsNoError) {
  auto* f = root->add_child<MField>();
  // The return type has to be spelled out: a lambda that only throws would be deduced as void and
  // would not fit a validator returning text.
  f->set_validator([](const std::string&) -> std::string { throw std::runtime_error("boom"); });
  int changed = 0;
  f->text_changed.connect([&](const std::string&) { ++changed; });
  type_into(*f, "a");
  type_into(*f, "b");
  // Both keystrokes still reach the listener, so a failing validator does not block typing. It
  // throws twice, yet the log holds one entry.
  EXPECT_EQ(changed, 2);
  EXPECT_EQ(f->error_text(), "");
  EXPECT_EQ(log.count("validator failed"), 1u);
}

}  // namespace
}  // namespace client::test
