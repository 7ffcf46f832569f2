/*
 * Drives the text editing model directly with key events and inserted strings, with no control or
 * window around it. The key table starts from a text and a caret, feeds the keys in order and
 * compares the text, caret and selection at the end. The other tests cover the length limit,
 * control characters, read-only use and replacing the text, and there the return values matter
 * too.
 */
#include "engine/ui/line_edit_model.h"

#include <SDL2/SDL_keycode.h>
#include <gtest/gtest.h>

namespace engine {
namespace {

using KR = LineEditModel::KeyResult;

// Modifiers default to off, so {SDLK_LEFT} is a plain press and {SDLK_LEFT, true} one with Shift.
struct Key {
  int code;
  bool shift = false;
  bool ctrl = false;
};

// An empty expected selection also checks that nothing is left selected after the keys.
struct KeyCase {
  const char* name;
  const char* text;
  int caret;
  std::vector<Key> keys;
  const char* want_text;
  int want_caret;
  const char* want_selected;
};

class LineEditKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(LineEditKeys, EditsAsExpected) {
  const KeyCase& c = GetParam();
  LineEditModel m;
  m.set_text(c.text);
  // Placed after the text is set, since the caret needs a text to stand in.
  m.set_caret(c.caret);
  for (const Key& k : c.keys) {
    KeyMods mods;
    mods.shift = k.shift;
    mods.ctrl = k.ctrl;
    m.handle_key(InputEvent::key(k.code, true, mods));
  }
  EXPECT_EQ(m.text(), c.want_text);
  EXPECT_EQ(m.caret(), c.want_caret);
  EXPECT_EQ(m.selected_text(), c.want_selected);
}

// Carets and lengths are code points: "ção" is 3, not 5.
INSTANTIATE_TEST_SUITE_P(
    Keys, LineEditKeys,
    ::testing::Values(
        KeyCase{"left_right", "ação", 4, {{SDLK_LEFT}, {SDLK_LEFT}, {SDLK_RIGHT}}, "ação", 3, ""},
        KeyCase{"home_end", "ação", 2, {{SDLK_HOME}}, "ação", 0, ""},
        KeyCase{"end", "ação", 0, {{SDLK_END}}, "ação", 4, ""},
        KeyCase{"backspace_accent", "ação", 3, {{SDLK_BACKSPACE}}, "aço", 2, ""},
        KeyCase{"backspace_at_start", "ab", 0, {{SDLK_BACKSPACE}}, "ab", 0, ""},
        KeyCase{"delete_forward", "ação", 1, {{SDLK_DELETE}}, "aão", 1, ""},
        KeyCase{"delete_at_end", "ab", 2, {{SDLK_DELETE}}, "ab", 2, ""},
        KeyCase{"ctrl_backspace_word", "olá mundo", 9, {{SDLK_BACKSPACE, false, true}}, "olá ", 4, ""},
        KeyCase{"ctrl_backspace_over_blank", "olá mundo  ", 11, {{SDLK_BACKSPACE, false, true}}, "olá ", 4, ""},
        KeyCase{"ctrl_left_word", "olá mundo", 9, {{SDLK_LEFT, false, true}}, "olá mundo", 4, ""},
        KeyCase{"shift_select_left", "ação", 4, {{SDLK_LEFT, true}, {SDLK_LEFT, true}}, "ação", 2, "ão"},
        KeyCase{"shift_home", "ação", 3, {{SDLK_HOME, true}}, "ação", 0, "açã"},
        KeyCase{"backspace_deletes_selection", "ação", 4, {{SDLK_LEFT, true}, {SDLK_LEFT, true}, {SDLK_BACKSPACE}},
                "aç", 2, ""},
        KeyCase{"ctrl_a_select_all", "ação", 1, {{SDLK_a, false, true}}, "ação", 4, "ação"},
        KeyCase{"plain_a_ignored", "ação", 1, {{SDLK_a}}, "ação", 1, ""},
        KeyCase{"left_collapses_selection", "abcd", 4, {{SDLK_LEFT, true}, {SDLK_LEFT, true}, {SDLK_LEFT}}, "abcd", 2,
                ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LineEditModel, MaxLengthCountsCodePoints) {
  LineEditModel m;
  m.set_max_length(4);
  m.insert("açã");
  // Three of the four places are taken, so only the "o" goes in. The result is true because the
  // text changed, even though "XYZ" was dropped.
  EXPECT_TRUE(m.insert("oXYZ"));
  EXPECT_EQ(m.text(), "ação");
  EXPECT_FALSE(m.insert("!"));  // full
  EXPECT_TRUE(m.set_text("coração"));
  EXPECT_EQ(m.text(), "cora");
  // Lowering the limit cuts text already held, and the caret has to come back inside what remains.
  m.set_max_length(2);
  EXPECT_EQ(m.text(), "co");
  EXPECT_LE(m.caret(), 2);
  // The smallest limit: one code point, and typing over a selection of it.
  LineEditModel one;
  one.set_max_length(1);
  EXPECT_TRUE(one.insert("ção"));
  EXPECT_EQ(one.text(), "ç");
  EXPECT_FALSE(one.insert("x"));
  one.select_all();
  // The selected "ç" is removed first, which frees its place for the "y"; the same limit refused
  // "x" when nothing was selected.
  EXPECT_TRUE(one.insert("yz"));
  EXPECT_EQ(one.text(), "y");
}

TEST(LineEditModel, SingleLineDropsControlCharactersMultiLineKeepsBreaks) {
  LineEditModel one;
  one.insert("a\nb\tc\x7f");
  EXPECT_EQ(one.text(), "abc");
  EXPECT_EQ(one.handle_key(InputEvent::key(SDLK_RETURN, true)), KR::Submit);

  // The constructor argument makes the model multi-line, so Return inserts a break instead of
  // submitting.
  LineEditModel many(true);
  many.insert("a\nb");
  EXPECT_EQ(many.handle_key(InputEvent::key(SDLK_RETURN, true)), KR::Changed);
  EXPECT_EQ(many.text(), "a\nb\n");
  // Position 3 is after "b", on the second line, which starts at 2 behind "a" and its break.
  many.set_caret(3);
  many.move_home(false);
  EXPECT_EQ(many.caret(), 2);  // start of the line, not of the text
}

TEST(LineEditModel, ReadOnlyMovesButNeverChanges) {
  LineEditModel m;
  m.set_text("abc");
  m.set_caret(3);
  // The second argument turns editing off. Backspace is still answered with Moved, but neither
  // text nor caret changes: the Left that follows goes from 3 to 2.
  EXPECT_EQ(m.handle_key(InputEvent::key(SDLK_BACKSPACE, true), false), KR::Moved);
  EXPECT_EQ(m.handle_key(InputEvent::key(SDLK_LEFT, true), false), KR::Moved);
  EXPECT_EQ(m.text(), "abc");
  EXPECT_EQ(m.caret(), 2);
  EXPECT_EQ(m.handle_key(InputEvent::key(SDLK_LEFT, false)), KR::Ignored);  // releases
}

TEST(LineEditModel, SetTextKeepsCaretWhereItStillFits) {
  LineEditModel m;
  m.set_text("abcdef");
  m.set_caret(3);
  // Setting the same text reports no change and leaves the caret alone.
  EXPECT_FALSE(m.set_text("abcdef"));
  EXPECT_EQ(m.caret(), 3);
  m.set_text("ab");
  // The caret was at 3, past the end of the new text, so it is pulled back to 2.
  EXPECT_EQ(m.caret(), 2);
  m.set_text("\xff\xfe");  // invalid bytes become U+FFFD, never a crash
  EXPECT_EQ(m.length(), 2);
}

}  // namespace
}  // namespace engine
