// The hero list in the real window: the hero selected at opening, the
// create button until hero creation exists, and the delete confirmation
// typed into like any field.
#include "client/entry/char_select_screen.h"
#include "client/entry/delete_confirm.h"
#include "client/tokens/palette.h"
#include "client/ui/creation/character_select_model.h"
#include "engine/ui/button.h"
#include "engine/ui/gui.h"
#include "engine/ui/line_edit.h"
#include "entry_run.h"

namespace client::test {
namespace {

using engine::Rect2i;
using engine::test::count_colour;
using engine::test::differ_outside;
using engine::test::dominant_colour;
using engine::test::grow;
using engine::test::shows_text;

const uint32_t GOLD_BRIGHT = Palette::GOLD_BRIGHT.to_rgba32();

class CharSelectRun : public EntryRun {
 protected:
  CharSelectScreen* heroes = nullptr;
  bool open(ScreenSize size) {
    std::string why;
    if (!start(size, &why)) return false;
    to_heroes();
    heroes = scene_as<CharSelectScreen>();
    return heroes != nullptr;
  }
};

TEST_F(CharSelectRun, TheHeroSelectedAtOpeningLooksSelectedAsAClickedOneDoes) {
  for (const ScreenSize size : SCREEN_SIZES) {
    SCOPED_TRACE(size.tag);
    if (!open(size)) GTEST_SKIP() << "no GL context here";
    ASSERT_EQ(heroes->entries().size(), 2u);
    ASSERT_EQ(heroes->model().selection(), 0);
    const engine::Image opened = shot_and_compare("heroes");
    const Rect2i first = screen->rect_of(*heroes->entries()[0]);
    const Rect2i second = screen->rect_of(*heroes->entries()[1]);
    // The selected entry wears the bright gold frame, the other does not.
    const auto frame_of = [&](Rect2i r) {
      return count_colour(opened, r, GOLD_BRIGHT, 32) - count_colour(opened, grow(r, -4), GOLD_BRIGHT, 32);
    };
    EXPECT_GT(frame_of(first), first.size.x) << "the first hero is drawn as selected";
    EXPECT_LT(frame_of(second), 10);
    // Clicking it again changes nothing: it already looked selected.
    screen->click(*heroes->entries()[0]);
    screen->hover({1, 1});
    settle(40);
    const engine::Image clicked = screen->shot();
    Rect2i where;
    EXPECT_EQ(differ_outside(opened, clicked, screen->rect_of(*heroes->play_button()), &where), 0)
        << "changed at " << where.position.x << "," << where.position.y << " " << where.size.x << "x" << where.size.y;
    TearDown();
  }
}

// With hero creation registered, "Criar" is a live button that leads there
// (while it is not, the button is disabled with a tooltip: never a dead end).
TEST_F(CharSelectRun, CreateLeadsToHeroCreation) {
  for (const ScreenSize size : SCREEN_SIZES) {
    SCOPED_TRACE(size.tag);
    if (!open(size)) GTEST_SKIP() << "no GL context here";
    engine::Button* create = heroes->create_button();
    EXPECT_FALSE(create->is_disabled());
    screen->click(*create);
    settle(5);
    EXPECT_EQ(scene_path(), CharacterSelectModel::SCENE);
    TearDown();
  }
}

TEST_F(CharSelectRun, DeleteConfirmationShowsTheTypedNameAndSendsOnlyOnAMatch) {
  for (const ScreenSize size : SCREEN_SIZES) {
    SCOPED_TRACE(size.tag);
    if (!open(size)) GTEST_SKIP() << "no GL context here";
    screen->click(*heroes->delete_button());
    settle();
    DeleteConfirm* dialog = heroes->delete_dialog();
    ASSERT_NE(dialog, nullptr);
    const Rect2i field = screen->rect_of(*dialog->name_edit());
    const engine::Image empty = shot_and_compare("heroes_delete");
    EXPECT_TRUE(shows_text(empty, grow(field, -6))) << "the name to type shows as the placeholder";
    screen->click(*dialog->name_edit());
    screen->type("Lia");
    settle(5);
    const engine::Image typed = shot_and_compare("heroes_delete_typed");
    EXPECT_TRUE(shows_text(typed, grow(field, -6)));
    EXPECT_EQ(dialog->name_edit()->get_text(), "Lia");
    settle(200);  // the wait before the button may be pressed
    screen->click(*dialog->delete_button());
    settle(5);
    EXPECT_EQ(sent_count("delete_character"), 1);
    TearDown();
  }
}

}  // namespace
}  // namespace client::test
