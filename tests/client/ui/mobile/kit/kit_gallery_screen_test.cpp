// The kit in the real app window (software GL), driven as a player drives
// it: taps and drags of a finger, clicks, typing and Escape. The gallery and
// the confirm dialog are held against reviewed references in references/.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "client/tokens/ui_tokens.h"
#include "client/ui/mobile/kit/m_button.h"
#include "client/ui/mobile/kit/m_counter.h"
#include "client/ui/mobile/kit/m_confirm.h"
#include "client/ui/mobile/kit/m_field.h"
#include "client/ui/mobile/kit/m_modal.h"
#include "client/ui/mobile/kit/m_row.h"
#include "client/ui/mobile/kit/m_tabs.h"
#include "client/ui/shared/theme/mobile_theme.h"
#include "engine/app/app.h"
#include "engine/core/scene_tree.h"
#include "engine/io/image.h"
#include "engine/io/vfs.h"
#include "engine/render/viewport.h"
#include "engine/ui/label.h"
#include "engine/ui/line_edit.h"
#include "kit_gallery.h"
#include "support/mobile_screen_test.h"
#include "support/pack_builder.h"
#include "support/png_bytes.h"
#include "support/screen_test.h"
#include "support/screen_touch.h"

namespace client::test {
namespace {

using engine::Vector2i;
using T = UITokens;

// The gallery stands in the window by itself, its own page and ground.
class KitScreens : public MobileScreenTest {
 protected:
  // The second argument is the folder that holds the reference pictures compare() checks against.
  KitScreens() : MobileScreenTest("kit", "tests/client/ui/mobile/kit/references/") {}
  // The window at `size` pixels, `bp_k` pixels to a base pixel as the
  // router's whole-number factor gives, and the gallery in it.
  bool open(Vector2i size, int bp_k, const GalleryLayout& layout) {
    // Returns false before anything is built when the window can't be opened; the tests then skip
    // and give `why` as the reason.
    if (!open_window(size, bp_k)) return false;
    gallery = make_kit_gallery(layout);
    // Taken before the move below, which leaves gallery.root null. Tests reach the page through
    // this pointer from then on.
    page = gallery.root.get();
    screen->tree().get_root()->add_child(std::move(gallery.root));
    // Gives the new page a few frames to be laid out before a test reads rectangles or taps.
    screen->frames(3);
    return true;
  }
  // Opens the irreversible kind of confirm, which wants "Borin" typed before its action button
  // works, and records its signals by name in `events` in the order they arrive.
  MConfirm* open_confirm() {
    auto c = MConfirm::make("Excluir herói", "Borin e todo o seu inventário serão apagados para sempre.", "Excluir",
                            true, "Borin");
    // Connected before the dialog enters the tree, so a signal sent while it opens would be
    // recorded too.
    c->confirmed.connect([this] { events.push_back("confirmed"); });
    c->cancelled.connect([this] { events.push_back("cancelled"); });
    c->closed.connect([this] { events.push_back("closed"); });
    // The page takes ownership; the raw pointer is for the test and holds while the dialog is in
    // the tree.
    MConfirm* raw = page->add_child(std::move(c));
    screen->frames(20);  // built, laid out, the open animation run out
    return raw;
  }

  // After open() its root is null, but the control pointers still point into the page in the tree.
  KitGallery gallery;
  std::vector<std::string> events;
};

TEST_F(KitScreens, GalleryOnAPhone) {
  if (!open(PHONE, 1, phone_layout())) GTEST_SKIP() << why;
  // The focus is set before the shot, because the reference shows the focus ring on this button.
  gallery.focus_button->grab_focus();
  screen->frames(2);
  const engine::Image img = screen->shot();
  // The page, the notch's safe area left clear of controls.
  EXPECT_EQ(engine::test::dominant_colour(img, {0, 0, 844, 390}), T::INK_900.to_rgba32());
  // The strip is 40 wide, inside the 47 pixel inset, and 369 high, which is 390 less the 21 at the
  // bottom. A control reaching into the inset would put other colours there.
  EXPECT_EQ(engine::test::count_unlike(img, {0, 0, 40, 369}, T::INK_900.to_rgba32(), 8), 0);
  EXPECT_TRUE(engine::test::shows_text(img, screen->rect_of(gallery.name_field->label())));
  compare("mobile_kit_gallery_phone_844x390");
}

TEST_F(KitScreens, GalleryOnATablet) {
  if (!open(TABLET, 3, tablet_layout())) GTEST_SKIP() << why;
  gallery.focus_button->grab_focus();
  screen->frames(2);
  // Base pixels drawn three screen pixels wide.
  EXPECT_EQ(screen->rect_of(*gallery.focus_button).size.y, 3 * T::BTN_LG);
  compare("mobile_kit_gallery_tablet_2048x1536");
}

// A skin of nine-slices made here: a bright bevelled frame, so the picture
// shows which looks took it.
std::string skin_png(uint32_t fill, uint32_t rim, uint32_t light) {
  // Draws a 12 pixel square: a 1 pixel rim, a 1 pixel light line, then 8 × 8 of fill. With the
  // margins of 3 used below, the stretched centre is the 6 × 6 in the middle, so it is pure fill
  // and becomes the dominant colour of a control.
  engine::Image img(12, 12, rim);
  img.fill_rect(1, 1, 10, 10, light);
  img.fill_rect(2, 2, 8, 8, fill);
  return engine::test::png_bytes(img);
}

// Puts a skin pack under the theme and checks that the looks named in its JSON are drawn from it.
// The last entry names a picture the pack doesn't hold, so the page must also build with a skin
// that can't be found.
TEST_F(KitScreens, SkinnedGalleryOnAPhone) {
  engine::test::PackBuilder pack;
  const std::string m = std::string(MobileTheme::ASSETS_DIR);
  // The arguments are fill, rim and light, in that order; the checks below look for the fill.
  pack.add(m + "skin/gold.png", skin_png(0xE0B13AFF, 0x6E4A1CFF, 0xF2CC63FF));
  pack.add(m + "skin/stone.png", skin_png(0x2F3A32FF, 0x0A0D0BFF, 0x66766AFF));
  pack.add(m + "skin/field.png", skin_png(0x141915FF, 0xB8893CFF, 0x2C362FFF));
  pack.add(m + "skin/chosen.png", skin_png(0x3A3B28FF, 0xE0B13AFF, 0x8A6516FF));
  pack.add(MobileTheme::ASSETS_JSON, R"({"assets": {
      "btn_primary_normal": {"file": "skin/gold.png", "margins": [3, 3, 3, 3]},
      "btn_secondary_normal": {"file": "skin/stone.png", "margins": [3, 3, 3, 3]},
      "chip_normal": {"file": "skin/stone.png", "margins": [3, 3, 3, 3]},
      "chip_active": {"file": "skin/chosen.png", "margins": [3, 3, 3, 3]},
      "tab_rail_normal": {"file": "skin/stone.png", "margins": [3, 3, 3, 3]},
      "tab_rail_active": {"file": "skin/chosen.png", "margins": [3, 3, 3, 3]},
      "field_normal": {"file": "skin/field.png", "margins": [3, 3, 3, 3]},
      "segmented": {"file": "skin/field.png", "margins": [3, 3, 3, 3]},
      "missing": {"file": "skin/none.png"}}})");
  const std::string zip = tmp.file("skin.zip");
  ASSERT_TRUE(pack.write(zip));
  // Mounted before open(), since that call builds the page and asks for the theme.
  ASSERT_TRUE(engine::vfs::mount_pack(zip));
  if (!open(PHONE, 1, phone_layout())) GTEST_SKIP() << why;
  screen->frames(2);
  const engine::Image img = screen->shot();
  // The secondary button shows the stone slice, the fields their own.
  EXPECT_EQ(engine::test::dominant_colour(img, screen->rect_of(*gallery.focus_button)), 0x2F3A32FFu);
  // 0x141915FF is the fill of field.png, which "field_normal" points to.
  EXPECT_EQ(engine::test::dominant_colour(img, screen->rect_of(gallery.name_field->line_edit())), 0x141915FFu);
  compare("mobile_kit_gallery_skinned_phone_844x390");
}

// Runs several controls in one window. Each part starts from the state the gallery builder set, so
// a change of start values there changes the numbers expected here.
TEST_F(KitScreens, AFingerDrivesChipsRowsAndAValidatedField) {
  if (!open(PHONE, 1, phone_layout())) GTEST_SKIP() << why;
  std::vector<std::pair<int, bool>> chips;
  gallery.chips->toggled_chip.connect([&](int i, bool on) { chips.emplace_back(i, on); });
  // Chip 0 was off and chip 1 on, so the taps report {0, true} and {1, false}, and the locked chip
  // reports nothing.
  tap(*gallery.chips->buttons()[0]);
  tap(*gallery.chips->buttons()[1]);
  tap(*gallery.chips->buttons()[2]);  // locked
  EXPECT_EQ(chips, (std::vector<std::pair<int, bool>>{{0, true}, {1, false}}));
  EXPECT_EQ(gallery.chips->get_selected_chips(), std::vector<int32_t>{0});

  int rows = 0, mores = 0;
  gallery.row->pressed.connect([&] { ++rows; });
  gallery.row->more_pressed.connect([&] { ++mores; });
  const Vector2i at = centre_px(gallery.row->title_label());
  engine::test::finger_at(*screen, at, true);
  screen->frames(1);
  // The finger goes out in steps of one frame, up to 20 pixels, and then returns to the start.
  // What counts is how far it went, not where it ended, so the release must not press the row.
  for (int dx : {4, 9, 14, 20}) {
    engine::test::drag_to(*screen, {at.x + dx, at.y});
    screen->frames(1);
  }
  engine::test::drag_to(*screen, at);  // back where it started: still no tap
  screen->frames(1);
  engine::test::finger_at(*screen, at, false);
  screen->frames(1);
  EXPECT_EQ(rows, 0);
  tap(gallery.row->title_label());
  EXPECT_EQ(rows, 1);
  EXPECT_TRUE(gallery.row->has_focus());
  // The button sits inside the row, so a tap on it must raise its own signal and leave the row's
  // count at 1.
  tap(gallery.row->more_button());
  EXPECT_EQ(mores, 1);
  EXPECT_EQ(rows, 1);
  // A row has no long press: a long hold released in place is a tap.
  engine::test::long_press(*screen, centre_px(gallery.row->title_label()), 0.6);
  screen->frames(1);
  EXPECT_EQ(rows, 2);

  // The mouse works the same controls.
  std::vector<int> values;
  gallery.counter->value_changed.connect([&](int v) { values.push_back(v); });
  screen->click(gallery.counter->plus_button());
  screen->frames(1);
  screen->click(gallery.counter->max_button());
  screen->frames(1);
  // The counter began at 5, so plus reports 6 and the max button jumps to 10, where plus has
  // nothing left to add and is disabled.
  EXPECT_EQ(values, (std::vector<int>{6, 10}));
  EXPECT_TRUE(gallery.counter->plus_button().is_disabled());

  MField& field = *gallery.name_field;
  std::vector<std::pair<std::string, bool>> typed;  // text, error shown then
  // Records whether the error was showing at the moment of the signal, which tells if the
  // validator ran before text_changed was sent.
  field.text_changed.connect([&](const std::string& t) { typed.emplace_back(t, !field.error_text().empty()); });
  tap(field.line_edit());
  screen->type("Bo");
  screen->frames(1);
  EXPECT_TRUE(field.error_label().is_visible());
  EXPECT_EQ(field.error_label().get_text(), "Mínimo de 3 letras");
  screen->type("rin");
  screen->frames(1);
  EXPECT_FALSE(field.error_label().is_visible());
  EXPECT_EQ(field.text(), "Borin");
  // One signal a character. Entry 1 is "Bo", too short and already marked; entry 2 is "Bor", the
  // first valid text, with the error already gone.
  ASSERT_EQ(typed.size(), 5u);
  EXPECT_TRUE(typed[1].second);
  EXPECT_FALSE(typed[2].second);
}

// Modals close from the top down: one Escape takes the second and leaves the first open.
TEST_F(KitScreens, EscapeClosesTheNewestOfTwoModals) {
  if (!open(PHONE, 1, phone_layout())) GTEST_SKIP() << why;
  auto* first = page->add_child<MModal>();
  auto* second = page->add_child<MModal>();
  first->closed.connect([&] { events.push_back("first"); });
  second->closed.connect([&] { events.push_back("second"); });
  screen->frames(3);
  // any_open() answers for the modals as a group, so it stays true after the first close and turns
  // false after the second.
  EXPECT_TRUE(MModal::any_open());
  screen->escape();
  screen->frames(1);
  EXPECT_EQ(events, std::vector<std::string>{"second"});
  EXPECT_TRUE(MModal::any_open());
  // A tap on the scrim of the one left dismisses it.
  engine::test::tap_at(*screen, {60, 30});
  screen->frames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"second", "first"}));
  EXPECT_FALSE(MModal::any_open());
}

TEST_F(KitScreens, AnIrreversibleConfirmOpensForTheExactNameOnly) {
  if (!open(PHONE, 1, phone_layout())) GTEST_SKIP() << why;
  MConfirm* c = open_confirm();
  EXPECT_EQ(screen->rect_of(*c->panel()).size.x, 250);
  // Neither Escape nor a tap beside the panel may close this kind of confirm, unlike the plain
  // modals above.
  screen->escape();
  engine::test::tap_at(*screen, {60, 30});  // the scrim
  screen->frames(2);
  EXPECT_TRUE(events.empty());
  tap(*c->name_field());
  // Differs from the wanted name in its first letter's case alone, so it shows that the comparison
  // is exact.
  screen->type("borin");
  screen->frames(1);
  EXPECT_TRUE(c->action_button()->is_disabled());
  tap(*c->action_button());
  EXPECT_TRUE(events.empty());
  // The tap on the disabled button came in between, so the field is tapped again before the keys
  // are sent.
  tap(*c->name_field());
  // Five backspaces for the five letters of "borin".
  for (int i = 0; i < 5; ++i) screen->key(SDLK_BACKSPACE);
  screen->type("Borin");
  screen->frames(2);
  EXPECT_EQ(c->name_field()->get_text(), "Borin");
  EXPECT_FALSE(c->action_button()->is_disabled());
  compare("mobile_confirm_irreversible_phone_844x390");
  tap(*c->action_button());
  // The answer comes first and "closed" after it.
  EXPECT_EQ(events, (std::vector<std::string>{"confirmed", "closed"}));
  screen->frames(1);
  EXPECT_FALSE(MModal::any_open());
}

TEST_F(KitScreens, AnIrreversibleConfirmOnATablet) {
  if (!open(TABLET, 3, tablet_layout())) GTEST_SKIP() << why;
  MConfirm* c = open_confirm();
  tap(*c->name_field());
  // One letter short of the name: a matching beginning isn't enough to enable the action.
  screen->type("Bori");
  screen->frames(2);
  EXPECT_TRUE(c->action_button()->is_disabled());
  compare("mobile_confirm_irreversible_tablet_2048x1536");
  // Cancel works whatever was typed, and reports its own signal before "closed".
  tap(*c->cancel_button());
  EXPECT_EQ(events, (std::vector<std::string>{"cancelled", "closed"}));
}

}  // namespace
}  // namespace client::test
