/*
 * Drives buttons with synthetic pointer and key events and checks the signals they emit, their
 * order and the state they end in. Two tables cover press sequences on one button and clicks
 * across a button group, with handlers that append words to a list so that order can be compared
 * as a whole. The remaining tests set up a button directly and read back its style, icon
 * placement, opened link or reaction to the accept key. The widgets are added under the fixture's
 * ui and given fixed rectangles, which the pointer positions in the events rely on.
 */
#include "engine/ui/button.h"

#include <gtest/gtest.h>

#include "engine/ui/check_box.h"
#include "engine/ui/link_button.h"
#include "engine/os/fake_platform.h"
#include "engine/render/texture.h"
#include "ui_test_fixture.h"

namespace engine {
namespace {

using test_ui::UiTest;

// Records every signal of a button as a word.
struct SignalLog {
  // One list for all watched buttons, so the order of signals between two buttons is kept as well;
  // the tag tells them apart.
  std::vector<std::string> words;
  // The handlers hold a pointer to this log, so it must not be moved or copied elsewhere while a
  // watched button can still emit.
  void watch(BaseButton* b, const std::string& tag = "") {
    b->button_down.connect([this, tag] { words.push_back(tag + "down"); });
    b->button_up.connect([this, tag] { words.push_back(tag + "up"); });
    b->pressed.connect([this, tag] { words.push_back(tag + "pressed"); });
    b->toggled.connect([this, tag](bool on) { words.push_back(tag + (on ? "on" : "off")); });
  }
};

// One row of the press table; the steps are sent in order to a single fresh button.
struct PressCase {
  const char* name;
  bool toggle;
  ButtonActionMode mode;
  // Pointer steps: 'P' press inside, 'R' release inside, 'O' release
  // outside, 'M' move outside, 'B' move back inside.
  const char* steps;
  std::vector<std::string> want;
  // State after the last step. A plain button is back to unpressed once released; a toggle button
  // keeps what the clicks left.
  bool want_pressed;
};

class ButtonPress : public UiTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(ButtonPress, SignalsInOrder) {
  const PressCase& c = GetParam();
  auto* b = ui->add_child<Button>("B", "Entrar");
  // Spans x 100 to 200 and y 100 to 140, so (150, 120) is its centre and (400, 400) is well
  // outside.
  b->set_rect({100, 100, 100, 40});
  b->set_toggle_mode(c.toggle);
  b->set_action_mode(c.mode);
  SignalLog log;
  log.watch(b);
  for (const char* s = c.steps; *s; ++s) {
    switch (*s) {
      case 'P': send(InputEvent::mouse_button(MOUSE_LEFT, true, 150, 120)); break;
      case 'R': send(InputEvent::mouse_button(MOUSE_LEFT, false, 150, 120)); break;
      case 'O': send(InputEvent::mouse_button(MOUSE_LEFT, false, 400, 400)); break;
      case 'M': send(InputEvent::mouse_motion(400, 400)); break;
      case 'B': send(InputEvent::mouse_motion(150, 120)); break;
    }
  }
  EXPECT_EQ(log.words, c.want);
  EXPECT_EQ(b->is_pressed(), c.want_pressed);
}

// In Release mode "pressed" comes with the release, just before "up", and is lost if the pointer
// is let go outside; leaving and coming back with the button held still counts. In Press mode it
// comes right after "down", so the release outside in "action_on_press" no longer matters. A
// toggle reports its new state before "pressed".
INSTANTIATE_TEST_SUITE_P(
    Table, ButtonPress,
    ::testing::Values(
        PressCase{"click", false, ButtonActionMode::Release, "PR", {"down", "pressed", "up"}, false},
        PressCase{"release_outside", false, ButtonActionMode::Release, "PO", {"down", "up"}, false},
        PressCase{"leave_and_return", false, ButtonActionMode::Release, "PMBR", {"down", "pressed", "up"}, false},
        PressCase{"action_on_press", false, ButtonActionMode::Press, "PO", {"down", "pressed", "up"}, false},
        PressCase{"toggle_on", true, ButtonActionMode::Release, "PR", {"down", "on", "pressed", "up"}, true},
        PressCase{"toggle_twice", true, ButtonActionMode::Release, "PRPR",
                  {"down", "on", "pressed", "up", "down", "off", "pressed", "up"}, false},
        PressCase{"toggle_release_outside", true, ButtonActionMode::Release, "PO", {"down", "up"}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Each letter in clicks names a check box, and an empty want_pressed means that none is left
// pressed.
struct GroupCase {
  const char* name;
  bool allow_unpress;
  const char* clicks;  // button letters
  const char* want_pressed;  // letters pressed at the end
  std::vector<std::string> want;
};

class ButtonGroupTable : public UiTest, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(ButtonGroupTable, OnlyOnePressed) {
  const GroupCase& c = GetParam();
  auto group = std::make_shared<ButtonGroup>();
  group->set_allow_unpress(c.allow_unpress);
  // The map is ordered by key, so the pressed letters are gathered alphabetically, whatever the
  // click order.
  std::map<char, CheckBox*> boxes;
  SignalLog log;
  float x = 0;
  for (char name : std::string("ABC")) {
    auto* b = ui->add_child<CheckBox>(std::string(1, name), std::string(1, name));
    b->set_rect({x, 0, 50, 30});
    b->set_button_group(group);
    // The letter is captured by value because the loop variable changes; the log is shared by
    // reference.
    b->toggled.connect([&log, name](bool on) { log.words.push_back(std::string(1, name) + (on ? "+" : "-")); });
    boxes[name] = b;
    x += 60;
  }
  // Boxes are 50 wide and 60 apart, so adding 25 hits their centres at x 25, 85 and 145.
  for (const char* s = c.clicks; *s; ++s) click(boxes[*s]->get_position().x + 25, 15);
  std::string pressed;
  for (auto& [n, b] : boxes)
    if (b->is_pressed()) pressed += n;
  EXPECT_EQ(pressed, c.want_pressed);
  EXPECT_EQ(log.words, c.want);
}

// On a switch the old box lets go before the new one reports, hence "A-" ahead of "B+". Clicking
// the pressed box again emits no toggle unless the group allows unpressing, and then the group may
// end with none pressed.
INSTANTIATE_TEST_SUITE_P(
    Table, ButtonGroupTable,
    ::testing::Values(GroupCase{"first", false, "A", "A", {"A+"}},
                      GroupCase{"switch", false, "AB", "B", {"A+", "A-", "B+"}},
                      GroupCase{"same_stays", false, "AA", "A", {"A+"}},
                      GroupCase{"same_lets_go", true, "AA", "", {"A+", "A-"}},
                      GroupCase{"round", false, "ABCA", "A", {"A+", "A-", "B+", "B-", "C+", "C-", "A+"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Tries the three ways in: a pointer click, activation through the GUI and a direct press() call.
// The log also watches down and up, so even a half-handled click would show.
TEST_F(UiTest, DisabledButtonIgnoresClicksAndAccept) {
  auto* b = ui->add_child<Button>("B", "x");
  b->set_rect({0, 0, 100, 40});
  b->set_disabled(true);
  SignalLog log;
  log.watch(b);
  click(50, 20);
  EXPECT_FALSE(b->_gui_activate());
  b->press();
  EXPECT_TRUE(log.words.empty());
  EXPECT_EQ(b->get_draw_mode(), ButtonDrawMode::Disabled);
}

TEST_F(UiTest, SetPressedNoSignalIsSilentForTheWholeGroup) {
  auto group = std::make_shared<ButtonGroup>();
  auto* a = ui->add_child<CheckBox>("A");
  auto* b = ui->add_child<CheckBox>("B");
  a->set_button_group(group);
  b->set_button_group(group);
  SignalLog log;
  log.watch(a, "a");
  log.watch(b, "b");
  a->set_pressed_no_signal(true);
  // Pressing the second box releases the first, and that release has to be silent too.
  b->set_pressed_no_signal(true);
  EXPECT_FALSE(a->is_pressed());
  EXPECT_TRUE(b->is_pressed());
  EXPECT_TRUE(log.words.empty());
  // The box that lets go speaks first. Only toggles are logged: setting the state from code is not
  // a click, so no "pressed" follows.
  a->set_pressed(true);  // the signalling setter speaks for both
  EXPECT_EQ(log.words, (std::vector<std::string>{"boff", "aon"}));
  EXPECT_EQ(group->get_pressed_button(), a);
}

TEST_F(UiTest, ButtonPicksStyleAndColourPerState) {
  auto* b = ui->add_child<Button>("B", "x");
  b->set_rect({0, 0, 100, 40});
  // Styles are compared as shared pointers, so three default boxes with equal contents still count
  // as different.
  auto normal = std::make_shared<StyleBoxFlat>();
  auto hover = std::make_shared<StyleBoxFlat>();
  auto pressed = std::make_shared<StyleBoxFlat>();
  b->add_theme_stylebox_override("normal", normal);
  b->add_theme_stylebox_override("hover", hover);
  b->add_theme_stylebox_override("pressed", pressed);
  b->add_theme_color_override("font_color", Color(1, 0, 0));
  b->add_theme_color_override("font_hover_color", Color(0, 1, 0));
  b->add_theme_color_override("font_pressed_color", Color(0, 0, 1));
  EXPECT_EQ(b->get_current_style(), normal);
  EXPECT_EQ(b->get_current_font_color(), Color(1, 0, 0));
  send(InputEvent::mouse_motion(50, 20));
  EXPECT_EQ(b->get_current_style(), hover);
  EXPECT_EQ(b->get_current_font_color(), Color(0, 1, 0));
  send(InputEvent::mouse_button(MOUSE_LEFT, true, 50, 20));
  // No hover_pressed style: pressed stands in.
  EXPECT_EQ(b->get_current_style(), pressed);
  EXPECT_EQ(b->get_current_font_color(), Color(0, 0, 1));
  // The pointer stays inside and the hover style is still set, so a single draw command shows that
  // the flat button leaves its box out.
  send(InputEvent::mouse_button(MOUSE_LEFT, false, 50, 20));
  b->set_flat(true);
  b->update_draw_list();
  EXPECT_TRUE(b->draw_list().commands().size() == 1);  // only the caption
}

TEST_F(UiTest, ButtonIconRespectsMaxWidthAndAlignment) {
  Image img(64, 32);
  auto icon = Texture::create_from_image(img);
  ASSERT_TRUE(icon);
  auto* b = ui->add_child<Button>("B", "ab");
  b->set_button_icon(icon);
  b->set_icon_max_width(16);
  b->add_theme_constant_override("h_separation", 4);
  // The icon shrinks from 64 to 16 px wide; the gap adds 4 and the caption 16, which makes 36.
  EXPECT_EQ(b->get_minimum_size(), Vector2(16 + 4 + 16, 20));
  b->set_rect({0, 0, 100, 40});
  // The height follows the ratio, 32 * 16 / 64 = 8, and is centred at (40 - 8) / 2 = 16. On the
  // right, x becomes 100 - 16 = 84.
  EXPECT_EQ(b->get_icon_rect(), Rect2(0, 16, 16, 8));
  b->set_icon_alignment(HAlignment::Right);
  EXPECT_EQ(b->get_icon_rect(), Rect2(84, 16, 16, 8));
}

TEST_F(UiTest, LinkButtonOpensOnlyItsUriThroughThePlatform) {
  FakePlatform fake;
  // Declared after the fake so that it is destroyed first, while the fake it refers to still
  // exists.
  ScopedPlatformOverride use(fake);
  auto* l = ui->add_child<LinkButton>("L", "Site");
  l->set_rect({0, 0, 64, 20});
  l->set_uri("https://example.org/ajuda");
  EXPECT_TRUE(l->is_underline_drawn());
  click(10, 10);
  ASSERT_EQ(fake.opened_urls.size(), 1u);
  EXPECT_EQ(fake.opened_urls[0], "https://example.org/ajuda");
  l->set_uri("file:///etc/passwd");
  click(10, 10);
  EXPECT_EQ(fake.opened_urls.size(), 1u);  // refused by the platform
}

TEST_F(UiTest, UiAcceptPressesTheFocusedButton) {
  auto* b = ui->add_child<Button>("B", "OK");
  b->set_rect({0, 0, 80, 30});
  int presses = 0;
  b->pressed.connect([&] { ++presses; });
  b->grab_focus();
  // Calling front() on an empty list is undefined, so the test must stop here if nothing is bound.
  ASSERT_FALSE(input_map().action_get_events("ui_accept").empty());
  // The key is read from the input map, so the test follows whatever key comes first for the
  // action.
  const InputBinding& bind = input_map().action_get_events("ui_accept").front();
  ASSERT_EQ(bind.kind, InputBinding::Kind::Key);
  send(InputEvent::key(bind.code, true));
  send(InputEvent::key(bind.code, false));
  // Key down and key up together make one press, not two.
  EXPECT_EQ(presses, 1);
  // The button took focus while enabled, so this covers one that is disabled afterwards.
  b->set_disabled(true);
  send(InputEvent::key(bind.code, true));
  EXPECT_EQ(presses, 1);
}

}  // namespace
}  // namespace engine
