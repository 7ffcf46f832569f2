/*
 * Sends synthetic key, text and mouse events to text fields and checks the text, the signals, what
 * is drawn and how focus behaves. The fixture places one single-line field in the tree and logs
 * what its change and submit signals carry, so a test can tell edits made by input, which are
 * reported, from edits made by code, which are silent. Text reaches the field only while it has
 * focus and is editable, so tests that expect typing to work take focus first. The last test sends
 * the same kinds of event to a multi-line field of its own.
 */
#include "engine/ui/line_edit.h"

#include <SDL2/SDL_keycode.h>
#include <gtest/gtest.h>

#include "engine/os/fake_platform.h"
#include "engine/ui/text_edit.h"
#include "ui_test_fixture.h"

namespace engine {
namespace {

using test_ui::UiTest;

class LineEditTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    edit = ui->add_child<LineEdit>("Edit");
    edit->set_rect({10, 10, 200, 30});
    edit->text_changed.connect([this](const std::string& t) { changes.push_back(t); });
    edit->text_submitted.connect([this](const std::string& t) { submitted.push_back(t); });
  }
  void type(const std::string& t) { send(InputEvent::text_input(t)); }
  void key(int code, KeyMods mods = {}) {
    send(InputEvent::key(code, true, mods));
    send(InputEvent::key(code, false, mods));
  }
  // Every text the field put in its draw list.
  std::string drawn() {
    // The list is brought up to date first, so setters called just before show in the result.
    edit->update_draw_list();
    std::string all;
    for (const auto& t : edit->draw_list().texts()) all += t.text + "|";
    return all;
  }

  FakePlatform platform_fake;
  // Members are built in order and destroyed in reverse, so the fake exists before the override
  // takes it and outlives the override.
  ScopedPlatformOverride use_platform{platform_fake};
  LineEdit* edit = nullptr;
  std::vector<std::string> changes, submitted;
};

TEST_F(LineEditTest, TypedAccentsAndEditingKeysEmitChangesSetTextDoesNot) {
  edit->set_text("programático");
  EXPECT_TRUE(changes.empty());
  edit->grab_focus();
  // Typing inserts at the caret, so the caret must sit after the old word for the expected text to
  // come out.
  edit->caret_to_end();
  type("ção");  // composed text arrives whole
  // Removes one code point, not one byte: "ção" becomes "çã".
  key(SDLK_BACKSPACE);
  EXPECT_EQ(edit->get_text(), "programáticoçã");
  EXPECT_EQ(changes, (std::vector<std::string>{"programáticoção", "programáticoçã"}));
  key(SDLK_RETURN);
  EXPECT_EQ(submitted, std::vector<std::string>{"programáticoçã"});
  key(SDLK_LEFT);  // a move is no change
  EXPECT_EQ(changes.size(), 2u);
}

TEST_F(LineEditTest, TextGoesNowhereWithoutFocusOrWhenReadOnly) {
  type("x");
  EXPECT_EQ(edit->get_text(), "");
  edit->grab_focus();
  edit->set_editable(false);
  type("x");
  key(SDLK_BACKSPACE);
  EXPECT_EQ(edit->get_text(), "");
  EXPECT_TRUE(changes.empty());
}

TEST_F(LineEditTest, MaxLengthCutsTypedTextInCodePointsAndReportsTheRest) {
  std::vector<std::string> rejected;
  edit->text_change_rejected.connect([&](const std::string& t) { rejected.push_back(t); });
  // The limit counts code points: "maçãs" has five of them in seven UTF-8 bytes, so it fits whole
  // and only "!!" is turned away.
  edit->set_max_length(5);
  edit->grab_focus();
  type("maçãs!!");
  EXPECT_EQ(edit->get_text(), "maçãs");
  EXPECT_EQ(rejected, std::vector<std::string>{"!!"});
  // The field is already full, so nothing is inserted and the count stays at the one change from
  // the first input.
  type("x");
  EXPECT_EQ(changes.size(), 1u);
}

TEST_F(LineEditTest, SecretModeNeverDrawsThePlainText) {
  edit->set_secret(true);
  edit->set_text("senhaç");
  edit->grab_focus();
  edit->select_all();
  const std::string d = drawn();
  EXPECT_EQ(d.find("senha"), std::string::npos);
  EXPECT_NE(d.find("••••••|"), std::string::npos);  // one mark per code point
  // "senhaç" is six code points in seven bytes, so a mark per byte would give seven here.
  EXPECT_EQ(edit->get_displayed_text(), "••••••");
  edit->set_secret_character("*");
  EXPECT_EQ(edit->get_displayed_text(), "******");
  EXPECT_EQ(edit->get_text(), "senhaç");
}

TEST_F(LineEditTest, PlaceholderShowsOnlyWhileEmpty) {
  edit->set_placeholder("Usuário");
  EXPECT_NE(drawn().find("Usuário"), std::string::npos);
  edit->set_text("a");
  EXPECT_EQ(drawn().find("Usuário"), std::string::npos);
}

TEST_F(LineEditTest, FocusReportsTypingShowsKeyboardAndSelectsAll) {
  edit->set_virtual_keyboard_type(KeyboardKind::Email);
  edit->set_select_all_on_focus(true);
  edit->set_text("a@b.c");
  EXPECT_FALSE(gui().is_typing());
  click(50, 20);
  EXPECT_TRUE(edit->has_focus());
  EXPECT_EQ(gui().focus_text_field_kind(), TextFieldKind::SingleLine);
  EXPECT_EQ(edit->get_selected_text(), "a@b.c");
  EXPECT_TRUE(platform_fake.virtual_keyboard_shown());
  EXPECT_EQ(platform_fake.virtual_keyboard_kind(), KeyboardKind::Email);
  int exits = 0;
  edit->focus_exited.connect([&] { ++exits; });
  edit->release_focus();
  EXPECT_EQ(exits, 1);
  EXPECT_FALSE(gui().is_typing());
  EXPECT_FALSE(platform_fake.virtual_keyboard_shown());
}

TEST_F(LineEditTest, LetterKeysAreEatenWhileTypingSoShortcutsStayQuiet) {
  edit->grab_focus();
  InputEvent i = InputEvent::key(SDLK_i, true);
  // A letter's key press adds no text by itself, yet it must count as handled; Escape below must
  // pass through to others.
  EXPECT_TRUE(send(i));
  InputEvent esc = InputEvent::key(SDLK_ESCAPE, true);
  EXPECT_FALSE(send(esc));
}

TEST_F(LineEditTest, ClearButtonEmptiesAndReports) {
  edit->set_clear_button_enabled(true);
  edit->set_text("abc");
  Rect2 r = edit->get_clear_button_rect();
  // The button's rect is relative to the field, whose corner is at 10, 10, so that offset is added
  // to get a screen point.
  click(10 + r.center().x, 10 + r.center().y);
  EXPECT_EQ(edit->get_text(), "");
  EXPECT_EQ(changes, std::vector<std::string>{""});
}

TEST_F(UiTest, TextEditIsAMultiLineField) {
  auto* t = ui->add_child<TextEdit>("Mail");
  t->set_rect({0, 0, 80, 100});  // 10 code points a line
  int changes = 0;
  t->text_changed.connect([&] { ++changes; });
  // "um dois três" would be 12 code points and "três quatro" 11, both over the 10 that fit, so
  // each breaks at the space.
  t->set_text("um dois três quatro");
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(t->get_line_count(), 3);  // "um dois", "três", "quatro"
  t->grab_focus();
  EXPECT_EQ(gui().focus_text_field_kind(), TextFieldKind::MultiLine);
  // Column 2 is right after "um". Return splits there and "é" lands at the start of the new line,
  // before the space; each of the two inputs reports one change.
  t->set_caret_column(2);
  send(InputEvent::key(SDLK_RETURN, true));
  send(InputEvent::text_input("é"));
  EXPECT_EQ(t->get_text(), "um\né dois três quatro");
  EXPECT_EQ(changes, 2);
}

}  // namespace
}  // namespace engine
