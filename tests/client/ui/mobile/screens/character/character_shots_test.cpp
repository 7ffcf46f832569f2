// The bag, pause and character screens from their previews in the real app
// window (software GL) at a phone's and a tablet's size, touched through
// SDL's queue, each picture held against its reviewed reference.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "client/hud/item_icons.h"
#include "client/tokens/ui_tokens.h"
#include "client/ui/mobile/screens/character/mochila/bag_model.h"
#include "client/windows/character/character_panel_model.h"
#include "client/ui/mobile/kit/m_button.h"
#include "client/ui/mobile/kit/m_confirm.h"
#include "client/ui/mobile/kit/m_item_card.h"
#include "client/ui/mobile/kit/m_slot.h"
#include "client/ui/mobile/kit/m_tabs.h"
#include "client/ui/mobile/screens/character/character_previews.h"
#include "client/ui/mobile/screens/character/mochila/bag_screen.h"
#include "client/ui/mobile/screens/character/pausa/pause_modal.h"
#include "client/ui/mobile/screens/character/personagem/character_screen.h"
#include "client/ui/mobile/screens/common/item_card_modal.h"
#include "client/ui/shared/theme/mobile_theme.h"
#include "client/ui_kit/kit_textures.h"
#include "engine/app/app.h"
#include "engine/core/deferred.h"
#include "engine/core/scene_tree.h"
#include "engine/io/image.h"
#include "engine/io/user_dir.h"
#include "engine/io/vfs.h"
#include "engine/render/viewport.h"
#include "engine/ui/box_container.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/grid_container.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_container.h"
#include "support/pack_builder.h"
#include "support/scoped_temp_dir.h"
#include "support/screen_test.h"
#include "support/screen_touch.h"

namespace client::test {
namespace {

using engine::Rect2i;
using engine::Vector2i;

constexpr Vector2i PHONE{844, 390};
// Shown at 3 pixels to a base pixel, this is about 683 by 512 base pixels. The tablet is therefore
// narrower in layout terms than the phone with its 844, which is why it gets the narrow character
// layout.
constexpr Vector2i TABLET{2048, 1536};

// Encodes by way of a file, because save_png() writes to a path. Successive calls overwrite the
// same icon.png, which is fine as the bytes are read back before returning. A failed save is
// recorded and the test carries on with whatever could be read.
std::string png_bytes(const engine::Image& img, engine::test::ScopedTempDir& tmp) {
  const std::string path = tmp.file("icon.png");
  EXPECT_TRUE(img.save_png(path));
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Item pictures drawn here (the fetched art is not part of the tree): a few
// plain shapes at the paths the icon service reads for the samples, and a
// dim outline for every empty slot's ghost.
engine::Image picture(char kind) {
  // A kind without a case below gets this image back with nothing drawn on it.
  engine::Image img(32, 32);
  switch (kind) {
    case 'w':  // sword
      // Steps a 4 by 4 block along a diagonal, from (4, 22) at the lower left to (23, 3) at the
      // upper right.
      for (int i = 4; i < 24; ++i) img.fill_rect(i, 26 - i, 4, 4, 0xC9D6CDFF);
      img.fill_rect(4, 20, 10, 4, 0xB8893CFF);
      break;
    case 'b':  // bow
      // The offset is half the distance from the middle row, so x runs from 14 at the top to 8 at
      // i = 12 and back to 13. That curves the limb away from the string at x = 20.
      for (int i = 0; i < 24; ++i) img.fill_rect(8 + (i < 12 ? 12 - i : i - 12) / 2, 4 + i, 3, 2, 0x9C6B3AFF);
      img.fill_rect(20, 4, 1, 24, 0xE8E0C8FF);
      break;
    case 'h':  // helmet
      img.fill_rect(8, 8, 16, 12, 0x9AA7B0FF);
      img.fill_rect(6, 18, 20, 4, 0x7D8990FF);
      break;
    case 'r':  // ring
      img.fill_rect(10, 10, 12, 12, 0xE0B040FF);
      // A fully transparent square in the middle turns the block into a ring.
      img.fill_rect(13, 13, 6, 6, 0x00000000);
      img.fill_rect(14, 6, 4, 4, 0xB060E0FF);
      break;
    case 'c':  // chest piece
      img.fill_rect(8, 6, 16, 20, 0x8A96A0FF);
      img.fill_rect(4, 6, 6, 8, 0x6F7A84FF);
      img.fill_rect(22, 6, 6, 8, 0x6F7A84FF);
      break;
    case 'o':  // ore
      img.fill_rect(8, 14, 10, 10, 0x8C7B6CFF);
      img.fill_rect(16, 10, 8, 12, 0xA08F80FF);
      break;
    case 'g':  // ghost outline
      // The last byte is the alpha: 0x55 is a third of full strength, which keeps the outline dim.
      img.fill_rect(6, 6, 20, 2, 0xFFFFFF55);
      img.fill_rect(6, 24, 20, 2, 0xFFFFFF55);
      img.fill_rect(6, 6, 2, 20, 0xFFFFFF55);
      img.fill_rect(24, 6, 2, 20, 0xFFFFFF55);
      break;
  }
  return img;
}

// A sheet of 8 columns of 32-pixel cells, each holding `cell`.
engine::Image sheet(int rows, uint32_t colour) {
  // Eight cells of 32 pixels make the width 256, and the height follows from the rows: 5 give 160
  // and 8 give 256.
  engine::Image img(256, rows * 32);
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < 8; ++x) {
      // A narrow light cap sits on a wider coloured body, with a clear border around both inside
      // the cell. The cells are alike, so a sample shows a picture whichever one it picks.
      img.fill_rect(x * 32 + 12, y * 32 + 6, 8, 6, 0xE8E0C8FF);
      img.fill_rect(x * 32 + 8, y * 32 + 12, 16, 14, colour);
    }
  return img;
}

// Keeps the mounted art and the window for one test. Its helpers need a window that open() has
// managed to create.
class CharacterShots : public ::testing::Test {
 protected:
  void SetUp() override {
    // The queue is shared by the process, so calls left by an earlier test are dropped before they
    // can run against this one's objects.
    engine::clear_deferred();
    // Redirects the user directory into the temporary one, so that the tests neither read nor
    // change the real user's files.
    user = std::make_unique<engine::user_dir::ScopedOverride>(tmp.path() + "/user");
    ASSERT_TRUE(engine::vfs::init(""));
    // Both caches outlive a single test, so they are emptied before the new pack is mounted.
    // Otherwise an icon remembered from another test could stand in for the one drawn here.
    KitTextures::clear();
    item_icons::forget_all();
    engine::test::PackBuilder pack;
    const std::pair<const char*, char> items[] = {
        {"assets/ui/items/W_Bow05.png", 'b'},      {"assets/ui/items/C_Elm03.png", 'h'},
        {"assets/ui/items/Ac_Ring04.png", 'r'},    {"assets/ui/items/W_Sword_iron.png", 'w'},
        {"assets/ui/items/A_Armour01.png", 'c'},
    };
    for (const auto& [path, kind] : items) pack.add(path, png_bytes(picture(kind), tmp));
    pack.add("assets/ui/equipment/potions.png", png_bytes(sheet(5, 0xC03838FF), tmp));
    pack.add("assets/ui/equipment/boots.png", png_bytes(sheet(8, 0x7A5230FF), tmp));
    // A single row of eight cells. The block starts at x = 40, which is 8 pixels into the second
    // cell, and the other seven get no drawing.
    engine::Image ore(256, 32);
    ore.fill_rect(40, 14, 12, 12, 0x8C7B6CFF);
    pack.add("assets/world/gather/ore_atlas.png", png_bytes(ore, tmp));
    // Eight columns by sixteen rows of 32-pixel cells, 256 by 512 in all, with the same block in
    // each cell.
    engine::Image forms(32 * 8, 32 * 16);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 8; ++x) forms.fill_rect(x * 32 + 7, y * 32 + 9, 18, 14, 0xA8754AFF);
    pack.add("assets/ui/items/ls_atlas.png", png_bytes(forms, tmp));
    // The ghost paths come from the panel model itself, so a renamed placeholder is still found in
    // the pack. The left and right groups, the weapons and the extras go in one after the other.
    for (const auto& group : {BagModel::EQ_LEFT, BagModel::EQ_RIGHT})
      for (const char* k : group) pack.add(std::string(CharacterPanelModel::placeholder_icon(k)), png_bytes(picture('g'), tmp));
    for (const char* k : BagModel::EQ_WEAPONS)
      pack.add(std::string(CharacterPanelModel::placeholder_icon(k)), png_bytes(picture('g'), tmp));
    for (const char* k : BagModel::EQ_EXTRA)
      pack.add(std::string(CharacterPanelModel::placeholder_icon(k)), png_bytes(picture('g'), tmp));
    const std::string zip = tmp.file("art.zip");
    // The archive has to be complete on disk before it can be mounted. A failure in either step
    // ends the set-up, since the pictures could not match without the art.
    ASSERT_TRUE(pack.write(zip));
    ASSERT_TRUE(engine::vfs::mount_pack(zip));
  }
  void TearDown() override {
    // Nodes are freed while the window and its app still exist. Deferred calls go next, as they
    // may point at those nodes, and only then the window. The caches and the file system follow
    // once no widget is left to use them.
    if (screen) screen->tree().get_root()->free_children();
    engine::clear_deferred();
    screen.reset();
    KitTextures::clear();
    item_icons::forget_all();
    engine::vfs::deinit();
    user.reset();
  }
  // The window, `bp_k` pixels to a base pixel, and the preview over a page
  // that stands for the world behind.
  template <class P>
  P* open(Vector2i size, int bp_k, std::unique_ptr<P> preview) {
    screen = std::make_unique<engine::test::ScreenTest>();
    // On failure the reason is left in why and the caller gets null, which it must test before
    // touching the preview. The last argument is never smaller than the window: the phone passes
    // 1920 by 1080 and the tablet 2048 by 1536.
    if (!screen->open(size, &why, {std::max(size.x, 1920), std::max(size.y, 1080)})) return nullptr;
    engine::Viewport& vp = screen->app().viewport();
    // The viewport already has a stretch scale, so it is divided out to make the product equal
    // bp_k. With a stretch of 0.5 and bp_k 3, the factor becomes 6.
    vp.set_content_scale_factor(float(bp_k) / vp.get_stretch_scale());
    screen->frames(1);
    auto page = std::make_unique<engine::Control>("Page");
    page->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
    page->set_theme(MobileTheme::get_theme());
    auto* ground = page->add_child<engine::ColorRect>("World");
    ground->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
    ground->set_color(UITokens::SURFACE_400);
    // The backdrop takes no touches, so a tap meant for the preview can't end on it.
    ground->set_mouse_filter(engine::MouseFilter::Ignore);
    engine::Control* p = screen->tree().get_root()->add_child(std::move(page));
    P* added = p->add_child(std::move(preview));
    screen->frames(40);  // laid out, slid in, the first-frame state reached
    return added;
  }
  // Takes its own shot under the given name and looks for the reference of the same name. A
  // mismatch is recorded with its message but doesn't stop the test, so later checks still report.
  void compare(const std::string& name) {
    const engine::Image img = screen->shot(name);
    std::string message;
    EXPECT_TRUE(engine::test::matches_reference(
        img, "tests/client/ui/mobile/screens/character/references/" + name + ".png", &message))
        << message;
  }
  // Touches the middle of the control in window pixels, which works at either scale. The two
  // frames let the queued touch be delivered and its handler take effect before the caller looks.
  // The control must be laid out and not covered at that point.
  void tap(const engine::Control& c) {
    const Rect2i r = screen->rect_of(c);
    engine::test::tap_at(*screen, {r.position.x + r.size.x / 2, r.position.y + r.size.y / 2});
    screen->frames(2);
  }

  // Members are destroyed in reverse order, so being declared first keeps the directory in place
  // until the window and the user directory override are gone.
  engine::test::ScopedTempDir tmp{"quintarra-character-shots"};
  std::unique_ptr<engine::user_dir::ScopedOverride> user;
  std::unique_ptr<engine::test::ScreenTest> screen;
  std::string why;
};

// The flags are set before open() puts the preview into the tree. With card and discard both set,
// the test below finds the confirmation open and no card.
std::unique_ptr<BagPreview> bag_preview(bool card, bool discard) {
  auto p = std::make_unique<BagPreview>();
  p->card = card;
  p->discard = discard;
  return p;
}

TEST_F(CharacterShots, BagAsARightPanelOnAPhoneAndATablet) {
  struct Case {
    Vector2i size;
    int bp_k;
    const char* name;
  };
  for (const Case c : {Case{PHONE, 1, "mobile_bag_phone_844x390"}, Case{TABLET, 3, "mobile_bag_tablet_2048x1536"}}) {
    SCOPED_TRACE(c.name);
    BagPreview* p = open(c.size, c.bp_k, bag_preview(false, false));
    if (!p) GTEST_SKIP() << why;
    BagScreen* bag = p->screen();
    ASSERT_NE(bag, nullptr);
    const Rect2i r = screen->rect_of(*bag);
    // A panel along the right edge, less than the window's width.
    EXPECT_GT(r.position.x, 0);
    // The panel stops one SPACE_3 short of the window's edge. The gap and the tolerance of two
    // base units both grow with the scale, so the same rule holds at either size.
    EXPECT_NEAR(r.position.x + r.size.x, c.size.x - UITokens::SPACE_3 * c.bp_k, 2 * c.bp_k);
    EXPECT_EQ(bag->bag_grid()->get_columns(), 5);
    EXPECT_EQ(bag->occupancy_label()->get_text(), "Espaço 7/36");
    const engine::Image img = screen->shot();
    EXPECT_TRUE(engine::test::shows_text(img, screen->rect_of(bag->title_label())));
    EXPECT_TRUE(engine::test::shows_text(img, screen->rect_of(*bag->occupancy_label())));
    // The worn sword fills its slot; the empty helmet shows its ghost.
    EXPECT_TRUE(engine::test::shows_text(img, screen->rect_of(*bag->worn_slot("chest")), 10));
    const Rect2i helmet = screen->rect_of(*bag->worn_slot("helmet"));
    // The ghost is too faint for a text check, so this counts the pixels that differ from the
    // slot's most common colour.
    EXPECT_GT(engine::test::count_unlike(img, helmet, engine::test::dominant_colour(img, helmet), 10), 10);
    compare(c.name);
    // open() is called again for the next size, so the old preview is freed and its deferred calls
    // dropped while its window still exists.
    screen->tree().get_root()->free_children();
    engine::clear_deferred();
    screen.reset();
  }
}

TEST_F(CharacterShots, TheBowsCardAgainstTheWornSwordAndTheDiscardConfirmation) {
  BagPreview* p = open(PHONE, 1, bag_preview(true, false));
  if (!p) GTEST_SKIP() << why;
  ASSERT_TRUE(p->ready());
  ItemCardModal* card = p->screen()->card_modal();
  ASSERT_NE(card, nullptr);
  // A card without a discard button gives null here, and the shot and tap below dereference it.
  ASSERT_NE(card->discard(), nullptr);
  EXPECT_EQ(card->card()->item().name, "Arco Élfico");
  const engine::Image img = screen->shot();
  EXPECT_TRUE(engine::test::shows_text(img, screen->rect_of(*card->discard())));
  compare("mobile_bag_item_card_phone_844x390");
  // "Descartar…" of a single bow goes straight to its confirmation.
  tap(*card->discard());
  // Gives the confirmation time to open and settle before it is looked up and touched.
  screen->frames(20);
  MConfirm* confirm = p->screen()->confirm_modal();
  ASSERT_NE(confirm, nullptr);
  EXPECT_EQ(confirm->title_text, "Descartar Arco Élfico?");
  tap(*confirm->cancel_button());
  // Cancelling closes the confirmation within the two frames that tap() runs, and the screen then
  // reports none.
  EXPECT_EQ(p->screen()->confirm_modal(), nullptr);
}

TEST_F(CharacterShots, DiscardConfirmationForAllEightIronOre) {
  BagPreview* p = open(PHONE, 1, bag_preview(true, true));
  if (!p) GTEST_SKIP() << why;
  // The preview has already gone past the card, so the confirmation is expected straight after
  // open() without a tap.
  MConfirm* confirm = p->screen()->confirm_modal();
  ASSERT_NE(confirm, nullptr);
  EXPECT_EQ(p->screen()->card_modal(), nullptr);
  EXPECT_EQ(confirm->title_text, "Descartar Minério de Ferro?");
  EXPECT_EQ(confirm->body_text, "Comum · 8 unidades.\r\nO item some da mochila e não volta.");
  compare("mobile_bag_discard_confirm_phone_844x390");
  // Confirmed in preview: the answer "equipped" shows under the bag.
  tap(*confirm->action_button());
  screen->frames(3);
  EXPECT_EQ(p->screen()->status_label()->get_text(), "Tire o item do corpo antes de descartar.");
}

TEST_F(CharacterShots, PauseCardOnAPhoneAndATablet) {
  struct Case {
    Vector2i size;
    int bp_k;
    const char* name;
  };
  for (const Case c : {Case{PHONE, 1, "mobile_pause_phone_844x390"}, Case{TABLET, 3, "mobile_pause_tablet_2048x1536"}}) {
    SCOPED_TRACE(c.name);
    PausePreview* p = open(c.size, c.bp_k, std::make_unique<PausePreview>());
    if (!p) GTEST_SKIP() << why;
    PauseModal* pause = p->screen();
    ASSERT_NE(pause, nullptr);
    const Rect2i card = screen->rect_of(pause->card());
    // The width is checked exactly because it is a fixed number of base pixels, while the centre
    // below is allowed two to cover rounding.
    EXPECT_EQ(card.size.x, PauseModal::CARD_W * c.bp_k);
    EXPECT_NEAR(card.position.x + card.size.x / 2, c.size.x / 2, 2 * c.bp_k);
    const engine::Image img = screen->shot();
    for (const char* e : {"Continuar", "Configurações", "Trocar de herói", "Sair da conta…", "Sair do jogo…"}) {
      // Entries are looked up by their visible caption, so a changed text gives null. Stopping
      // here keeps the next line from dereferencing it.
      ASSERT_NE(pause->entry(e), nullptr) << e;
      EXPECT_TRUE(engine::test::shows_text(img, screen->rect_of(*pause->entry(e)))) << e;
    }
    compare(c.name);
    screen->tree().get_root()->free_children();
    engine::clear_deferred();
    screen.reset();
  }
}

TEST_F(CharacterShots, CharacterWideOnAPhoneNarrowOnATabletAndTheCombatTab) {
  CharacterPreview* p = open(PHONE, 1, std::make_unique<CharacterPreview>());
  if (!p) GTEST_SKIP() << why;
  CharacterScreen* c = p->screen();
  ASSERT_NE(c, nullptr);
  ASSERT_TRUE(p->ready());
  EXPECT_TRUE(c->wide());
  EXPECT_TRUE(c->left_card()->is_visible());
  EXPECT_FALSE(c->compact_label()->is_visible());
  EXPECT_EQ(c->attr_grid()->get_columns(), 2);
  // The action text and the badge describe the same state: spending the one pending point leaves
  // 0, and the badge already counts it as gone.
  EXPECT_EQ(c->action_text().get_text(), "Gastar 1 ponto · restam 0");
  EXPECT_EQ(c->badge_label()->get_text(), "0 pontos livres");
  engine::Image img = screen->shot();
  EXPECT_TRUE(engine::test::shows_text(img, screen->rect_of(*c->left_card())));
  EXPECT_TRUE(engine::test::shows_text(img, screen->rect_of(c->action_bar())));
  compare("mobile_character_phone_844x390");
  // Index 1 is the combat tab. Tapping it swaps the contents, so the list has to appear and the
  // attribute grid has to go.
  tap(*c->tabs()->buttons()[1]);
  screen->frames(4);
  EXPECT_TRUE(c->combat_list()->is_visible());
  EXPECT_FALSE(c->attr_grid()->is_visible());
  // The earlier picture still shows the first tab, so the combat list needs a new one.
  img = screen->shot();
  EXPECT_TRUE(engine::test::shows_text(img, screen->rect_of(*c->combat_list())));
  compare("mobile_character_combat_phone_844x390");
  // This frees the preview, so p and c point at nothing until they are assigned again below.
  screen->tree().get_root()->free_children();
  engine::clear_deferred();
  screen.reset();

  p = open(TABLET, 3, std::make_unique<CharacterPreview>());
  if (!p) GTEST_SKIP() << why;
  c = p->screen();
  EXPECT_FALSE(c->wide());
  // In the narrow layout the left card gives way to a one-line summary, so exactly one of the two
  // is visible at either size.
  EXPECT_FALSE(c->left_card()->is_visible());
  EXPECT_TRUE(c->compact_label()->is_visible());
  EXPECT_EQ(c->compact_label()->get_text(), "HP 252/252  ·  MP 90/108  ·  ataque a cada 534 ms");
  img = screen->shot();
  EXPECT_TRUE(engine::test::shows_text(img, screen->rect_of(*c->compact_label())));
  compare("mobile_character_tablet_2048x1536");
}

}  // namespace
}  // namespace client::test
