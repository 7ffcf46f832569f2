// The shared item tooltip and the item grid drawn by the real renderer on
// software GL, written to the screenshots folder to look at; each picture is
// checked for the pixels that matter (rarity colours, the selection mark).
#include <gtest/gtest.h>

#include "client/hud/ability_bar.h"
#include "client/hud/hud_manager.h"
#include "client/hud/inventory_panel.h"
#include "client/hud/item_grid.h"
#include "client/hud/loot_popup.h"
#include "client/hud/loot_popup_manager.h"
#include "client/hud/potion_slots.h"
#include "client/hud/quick_use_bar.h"
#include "client/hud/rarity.h"
#include "client/hud/item_tooltip.h"
#include "client/tokens/palette.h"
#include "client/ui_kit/hud_theme.h"
#include "engine/ui/gui.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/rich_text_label.h"
#include "item_widgets_fixture.h"
#include "support/offscreen_shot.h"

namespace client {
namespace {

using test::json;

// How many pixels inside `r` (canvas units, one per pixel here) are within
// `tol` of `rgb` (0xRRGGBB).
int count_near(const engine::Image& img, engine::Rect2 r, uint32_t rgb, int tol = 10) {
  // Returns how many pixels pass on all three channels, not a share of the area, so the callers'
  // thresholds are absolute counts and depend on the size of the rectangle and of the picture.
  int n = 0;
  // Both ranges are clipped to the image, so a rectangle that hangs over an edge counts just the
  // pixels that exist, and one wholly outside gives 0. Fractional edges are cut to whole pixels by
  // the int casts.
  for (int y = std::max(0, int(r.position.y)); y < std::min(img.height(), int(r.position.y + r.size.y)); ++y)
    for (int x = std::max(0, int(r.position.x)); x < std::min(img.width(), int(r.position.x + r.size.x)); ++x) {
      const uint32_t p = img.get_pixel(x, y);
      bool ok = true;
      // The pixel is packed with alpha in the low byte and `rgb` has no alpha, hence shifts of 24,
      // 16, 8 against 16, 8, 0. The casts to int come before the subtraction, since an unsigned
      // difference would wrap. With the default tolerance, 0x1fff00 accepts red from 0x15 to 0x29,
      // green from 0xf5 up and blue up to 0x0a.
      for (int s = 0; s < 3; ++s)
        ok = ok && std::abs(int((p >> (24 - 8 * s)) & 0xff) - int((rgb >> (16 - 8 * s)) & 0xff)) <= tol;
      n += ok;
    }
  return n;
}

// Adds a themed 1280 × 720 canvas to the shared fixture. Widgets go under `ui`, are stepped with
// frames() until they are laid out, and are then captured through an OffscreenShot that the test
// opens first.
class ItemWidgetsScreenshot : public test::ItemWidgetsTest {
 protected:
  void SetUp() override {
    ItemWidgetsTest::SetUp();
    // Has to follow the base SetUp, which sets the file system to the empty temporary folder. The
    // theme is reset and fetched after this, so that it is built with the data now in place.
    ASSERT_TRUE(engine::vfs::init(""));  // the shipped fonts, theme and icon rules
    HudTheme::reset();
    ui = tree.get_root()->add_child<engine::Control>("UI");
    ui->set_theme(HudTheme::get());
    ui->set_size({1280, 720});
    // A flat opaque field behind the widgets gives translucent panels one known colour to blend
    // with, which keeps the pixel counts repeatable.
    auto* field = ui->add_child<engine::ColorRect>("Field", engine::Color::hex(0x1d2b22ffu));
    field->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
  }
  // The theme is dropped here too, so that a later test in the same process does not start with
  // the one built for these pictures.
  void TearDown() override {
    HudTheme::reset();
    ItemWidgetsTest::TearDown();
  }
  // Reports failure by its return value because GTEST_SKIP leaves just the function it stands in.
  // The test itself has to skip, and it reads the cause from `skip_reason`.
  bool open(engine::test::OffscreenShot& shot) {
    std::string why;
    if (shot.open({1280, 720}, &why)) return true;
    skip_reason = why;
    return false;
  }
  // Borrowed: the tree owns the canvas, and the base TearDown frees it with the root's other
  // children.
  engine::Control* ui = nullptr;
  std::string skip_reason;
};

TEST_F(ItemWidgetsScreenshot, WeaponTooltipComparedWithTheWornOne) {
  engine::test::OffscreenShot shot;
  if (!open(shot)) GTEST_SKIP() << "no GL: " << skip_reason;
  session.character = json(R"({"class": "warrior"})");
  // The worn weapon is lower on each stat it shares with the new one: damage 5 to 9 against 8 to
  // 15, strength 1 against 4, durability 12 against 74. The comparison therefore has gains to show
  // and no loss.
  session.equipped = json(R"([{"id": "w0", "name": "Espada Gasta", "equipSlotStr": "weapon",
      "physDamageMin": 5, "physDamageMax": 9, "bonusStr": 1, "durability": 12}])");
  const auto sword = json(R"({"id": "w1", "templateId": "sword_knight", "name": "Lâmina do Cavaleiro",
      "rarity": "uncommon", "itemTypeStr": "weapon", "equipSlotStr": "weapon", "levelReq": 12,
      "physDamageMin": 8, "physDamageMax": 15, "bonusStr": 4, "bonusVit": 2, "bonusMaxHp": 25,
      "allowedClasses": ["warrior", "paladin"], "durability": 74, "maxDurability": 100, "baseValue": 420})");
  auto* bag = ui->add_child<ItemGrid>();
  bag->columns = 4;
  bag->min_slots = 8;
  bag->set_position({220, 260});
  bag->set_size({200, 100});
  bag->set_items(engine::Dict::array({sword}));
  frames();
  // The rectangle is read after frames(), once the grid has been laid out. It serves as the
  // tooltip's anchor and, further down, as the mark the tooltip must stay to the right of.
  const engine::Rect2 slot = bag->slots()[0]->get_global_rect();
  item_tooltip::show_for(bag, sword, slot);
  frames(3);
  engine::Image img;
  ASSERT_TRUE(shot.capture(tree.get_root(), img, engine::test::OffscreenShot::output_dir() + "/item_tooltip.png"));
  const engine::Rect2 tip = item_tooltip::panel()->get_global_rect();
  EXPECT_GT(tip.position.x, slot.position.x + slot.size.x);
  EXPECT_GT(count_near(img, tip, 0x1fff00), 20);   // the uncommon name
  EXPECT_GT(count_near(img, tip, 0x16a34a), 20);   // positive deltas and durability
  EXPECT_EQ(count_near(img, tip, 0xdc2626, 4), 0);  // nothing worse, the class fits
}

// Fourteen items in a grid of thirty slots, so one picture holds filled and empty slots, all five
// rarities, stacks and a selection made by a real click.
TEST_F(ItemWidgetsScreenshot, BagGridWithRaritiesStacksAndASelection) {
  engine::test::OffscreenShot shot;
  if (!open(shot)) GTEST_SKIP() << "no GL: " << skip_reason;
  auto* frame = ui->add_child<engine::PanelContainer>("Bag");
  frame->set_theme_type_variation("TooltipPanel");
  frame->set_position({80, 60});
  auto* grid = frame->add_child<ItemGrid>();
  // Room for six columns and five rows of 44 with gaps of 4: 264 + 20 + 8 = 292 wide and 220 + 16
  // = 236 high. The thirty slots expected below follow from this size, not from the number of
  // items.
  grid->set_custom_minimum_size({6 * 44 + 5 * 4 + 8, 5 * 44 + 4 * 4});
  const char* rarities[] = {"common", "uncommon", "rare", "epic", "legendary"};
  engine::Dict items = engine::Dict::array();
  // The rarity repeats every five items, so slots 2 and 7 are rare and slot 4 is legendary. Items
  // 0, 4, 8 and 12 are stacks of 12 and the others single.
  for (int i = 0; i < 14; ++i)
    items.push_back({{"id", "i" + std::to_string(i)},
                     {"name", "Item " + std::to_string(i)},
                     {"rarity", rarities[i % 5]},
                     {"quantity", i % 4 == 0 ? 12 : 1}});
  grid->set_items(items);
  frames();
  const auto* selected = grid->slots()[7];
  // The click goes through the input router, as a player's would, so the selection checked below
  // is the grid's own answer to it. The selection must also outlast the pointer leaving the grid.
  press_at(selected->get_global_rect().center());
  move_to({900, 600});  // off the grid: the tooltip goes
  frames(3);
  EXPECT_FALSE(item_tooltip::panel()->is_visible());
  engine::Image img;
  ASSERT_TRUE(shot.capture(tree.get_root(), img, engine::test::OffscreenShot::output_dir() + "/item_grid.png"));
  EXPECT_EQ(grid->selected(), 7);
  EXPECT_EQ(grid->slots().size(), 30u);
  EXPECT_GT(count_near(img, grid->slots()[2]->get_global_rect(), 0x0070de), 40);  // rare border
  EXPECT_GT(count_near(img, grid->slots()[4]->get_global_rect(), 0xff8000), 40);  // legendary border
  // Slot 20 lies past the last item, at index 13, so it must show no rarity border.
  EXPECT_EQ(count_near(img, grid->slots()[20]->get_global_rect(), 0x0070de), 0);
}

TEST_F(ItemWidgetsScreenshot, LocalBagWithEquipmentAndTooltip) {
  engine::test::OffscreenShot shot;
  if (!open(shot)) GTEST_SKIP() << "no GL: " << skip_reason;
  // The manager is added before the panel, which shows its gold and opens on its toggle signal.
  // The signal is sent after the panel has been in the tree for some frames, so that there is a
  // listener.
  auto* hud = engine::services::add(tree, std::make_unique<HUDManager>());
  hud->set_gold(4250);
  auto* panel = ui->add_child<InventoryPanel>();
  panel->set_position({60, 60});
  frames();
  hud->inventory_toggled.emit(true);
  std::vector<ItemData> demo;
  for (const char* name : {"potion_health", "sword_iron", "helmet_steel"}) {
    auto it = ItemData::load(std::string(ItemData::DEMO_FOLDER) + name);
    ASSERT_TRUE(it.has_value()) << name;
    demo.push_back(*it);
  }
  // The order of these calls fixes the places, since an item goes to the first empty one: potions
  // in 0, sword in 1, helmet in 2, ring in 3, amulet in 4. The checks below address the slots by
  // those indexes.
  panel->add_item(demo[0], 5);
  panel->add_item(demo[1]);
  panel->add_item(demo[2]);
  ItemData ring;
  ring.id = "ring_old";
  ring.display_name = "Anel Antigo";
  ring.kind = ItemData::Kind::ACESSORIO;
  ring.rarity = 4;
  panel->add_item(ring);
  // A copy of the ring with another id and rarity. It keeps the ring's name and kind.
  ItemData epic = ring;
  epic.id = "amulet";
  epic.rarity = 3;
  panel->add_item(epic);
  panel->equip_item(demo[1]);
  panel->equip_item(ring);
  frames(3);
  move_to(panel->grid_slots()[2]->get_global_rect().center());
  // Fifteen steps of 0.016 s make 0.24 s, enough for the tooltip's fade to end before the capture.
  // A half faded panel would blend its colours out of tolerance.
  for (int i = 0; i < 15; ++i) tree.step(0.016);
  ASSERT_TRUE(panel->tooltip()->is_visible());
  engine::Image img;
  ASSERT_TRUE(shot.capture(tree.get_root(), img, engine::test::OffscreenShot::output_dir() + "/inventory_panel.png"));
  // Shifting out the low alpha byte leaves the 0xRRGGBB form that count_near takes.
  const auto rgb = [](engine::Color c) { return c.to_rgba32() >> 8; };
  EXPECT_GT(count_near(img, panel->grid_slots()[0]->get_global_rect(), rgb(Rarity::color(0)), 6), 200);
  // Equipment slot 5 holds the ring of rarity 4 and slot 1, checked next, the sword of rarity 1,
  // so both calls to equip_item must have reached their own places.
  EXPECT_GT(count_near(img, panel->equipment_slots()[5]->get_global_rect(), rgb(Rarity::color(4)), 6), 400);
  EXPECT_GT(count_near(img, panel->equipment_slots()[1]->get_global_rect(), rgb(Rarity::color(1)), 6), 400);
  EXPECT_EQ(count_near(img, panel->grid_slots()[30]->get_global_rect(), rgb(Rarity::color(4)), 6), 0);
  EXPECT_GT(count_near(img, panel->tooltip()->get_global_rect(), rgb(Rarity::color(2)), 30), 10);  // "Rara"
}

TEST_F(ItemWidgetsScreenshot, BottomOfTheHudAtTwoSizes) {
  struct Size {
    int w, h;
  };
  // Both passes share one tree and one canvas of 1280 × 720. Just the picture changes size, so the
  // layout checks use the same numbers twice while the pixel checks scale their rectangles.
  for (const Size size : {Size{1280, 720}, Size{960, 540}}) {
    SCOPED_TRACE(size.w);
    engine::test::OffscreenShot shot;
    std::string why;
    if (!shot.open({size.w, size.h}, &why)) GTEST_SKIP() << "no GL: " << why;
    // Services outlive a pass of the loop, so the second size takes the manager the first one
    // added instead of adding another.
    auto* hud = engine::services::has<HUDManager>() ? engine::services::get<HUDManager>()
                                                    : engine::services::add(tree, std::make_unique<HUDManager>());
    (void)hud;
    // Holds all widgets of one pass, so that freeing it at the end clears the canvas for the next
    // size.
    auto* layer = ui->add_child<engine::Control>("Bottom");
    const engine::Dict bag = json(R"([
      {"id": "p1", "templateId": "potion_health_t1", "name": "Poção de Vida", "itemTypeStr": "consumable",
       "healHp": 50, "quantity": 3},
      {"id": "p2", "templateId": "potion_mana_t1", "name": "Poção de Mana", "itemTypeStr": "consumable",
       "healMp": 40, "quantity": 2},
      {"id": "t1", "templateId": "tame_wolf", "name": "Isca de Lobo", "quantity": 1}])");
    auto* bar = layer->add_child<AbilityBar>();
    auto* potions = layer->add_child<PotionSlots>();
    auto* quick = layer->add_child<QuickUseBar>();
    auto* feed = layer->add_child<LootPopupManager>();
    auto* toast = layer->add_child<LootPopup>();
    frames();
    potions->set_bag(bag);
    quick->set_items(bag);
    quick->assign_slot(0, bag[0]);
    // The HUD is laid out on the 1280 × 720 canvas; a smaller window shows it scaled.
    feed->set_position({1280 - 340, 80});
    feed->add_loot("Poção de Vida", 2, "common");
    feed->add_loot("Anel Antigo", 1, "legendary");
    feed->add_line("xp", "+%d XP", 35, LootFeedModel::XP_COLOR);
    toast->set_position({1280 - 380, 330});
    toast->show_loot("Lâmina Lendária", 1, "legendary", "weapon");
    // One slot cooling, one short of mana, one held for its tip.
    struct Skill {
      const char *id, *name, *element;
      int mana;
      double cooldown;
    };
    const Skill skills[] = {{"fire_bolt", "Bola de Fogo", "fire", 10, 3},  {"frost_nova", "Nova Gélida", "ice", 80, 8},
                            {"heal_light", "Luz Curativa", "holy", 15, 6}, {"storm_awakened", "Tempestade", "lightning", 30, 90}};
    // With 50 mana, the costs of 10, 15 and 30 can be paid and the 80 of slot 1 cannot, which
    // makes it the one slot short of mana.
    hud->current_mana = 50;
    for (int i = 0; i < 4; ++i) {
      AbilityData a;
      a.id = skills[i].id;
      a.display_name = skills[i].name;
      a.element = skills[i].element;
      a.mana_cost = skills[i].mana;
      a.cooldown = skills[i].cooldown;
      a.key = AbilityBarModel::key_text(i);
      bar->set_ability(i, a);
    }
    // The 30 frames stepped below take 0.48 s, so about 3.5 s of these 4 are left and the ring is
    // still drawn at the capture.
    bar->slot(0)->start_cooldown(4);
    const engine::Vector2 held = bar->slot(2)->get_global_rect().center();
    // The button is pressed and not released before the capture, because the tip belongs to a held
    // slot.
    auto down = engine::InputEvent::mouse_button(engine::MOUSE_LEFT, true, held.x, held.y);
    engine::input_router().dispatch(tree, down);
    // Both take their position from the ability bar, so they are placed once its slots are filled.
    potions->place();
    quick->place();
    frames(30);  // the toast has slid in, the tip is up
    ASSERT_TRUE(bar->slot(2)->tip_shown());
    engine::Image img;
    const std::string name = "/hud_bottom_" + std::to_string(size.w) + "x" + std::to_string(size.h) + ".png";
    ASSERT_TRUE(shot.capture(tree.get_root(), img, engine::test::OffscreenShot::output_dir() + name));
    // Potions right of the bar on its bottom line, the quick-use bar over its centre.
    const engine::Rect2 b = bar->get_global_rect();
    EXPECT_FLOAT_EQ(potions->get_position().x, b.end().x + 56);
    EXPECT_FLOAT_EQ(potions->get_global_rect().end().y, b.end().y);
    EXPECT_NEAR(quick->get_global_rect().center().x, b.center().x, 1);
    EXPECT_FLOAT_EQ(quick->get_position().y, b.position.y - 50);
    // One factor serves both axes because the two sizes have the same shape: 960 / 1280 and 540 /
    // 720 are both 0.75. A slot at x 400 on the canvas is thus looked for at x 300 in the smaller
    // picture.
    const float k = size.w / 1280.0f;
    const auto on_image = [k](engine::Rect2 r) { return engine::Rect2(r.position * k, r.size * k); };
    const uint32_t legendary = Palette::rarity_color("legendary").to_rgba32() >> 8;
    // The legendary row in its colour (drawn through the panel's 0.9 opacity) and the toast's frame.
    // Small text has too few pure pixels at the reduced size to count on.
    if (size.w == 1280) {
      EXPECT_GT(count_near(img, on_image(feed->get_global_rect()), legendary, 40), 10);
    }
    EXPECT_GT(count_near(img, on_image(toast->get_global_rect()), legendary, 40), 40);
    // The cooling slot's gold ring and the amber cost of the slot short of mana.
    EXPECT_GT(count_near(img, on_image(bar->slot(0)->get_global_rect()), Palette::GOLD_BRIGHT.to_rgba32() >> 8, 40), 20);
    // The cost is a few small glyphs, blended further when scaled to three quarters, hence the
    // wide tolerance of 60 and the low count.
    EXPECT_GT(count_near(img, on_image(bar->slot(1)->get_global_rect()), Palette::HP_YELLOW.to_rgba32() >> 8, 60), 3);
    layer->free();
  }
}

}  // namespace
}  // namespace client
