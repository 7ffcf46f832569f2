// The shared item tooltip and the item grid drawn by the real renderer on
// software GL, written to the screenshots folder to look at; each picture is
// checked for the pixels that matter (rarity colours, the selection mark).
#include <gtest/gtest.h>

#include "client/hud/hud_manager.h"
#include "client/hud/inventory_panel.h"
#include "client/hud/item_grid.h"
#include "client/hud/rarity.h"
#include "client/hud/item_tooltip.h"
#include "client/ui_kit/hud_theme.h"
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
  int n = 0;
  for (int y = std::max(0, int(r.position.y)); y < std::min(img.height(), int(r.position.y + r.size.y)); ++y)
    for (int x = std::max(0, int(r.position.x)); x < std::min(img.width(), int(r.position.x + r.size.x)); ++x) {
      const uint32_t p = img.get_pixel(x, y);
      bool ok = true;
      for (int s = 0; s < 3; ++s)
        ok = ok && std::abs(int((p >> (24 - 8 * s)) & 0xff) - int((rgb >> (16 - 8 * s)) & 0xff)) <= tol;
      n += ok;
    }
  return n;
}

class ItemWidgetsScreenshot : public test::ItemWidgetsTest {
 protected:
  void SetUp() override {
    ItemWidgetsTest::SetUp();
    ASSERT_TRUE(engine::vfs::init(""));  // the shipped fonts, theme and icon rules
    HudTheme::reset();
    ui = tree.get_root()->add_child<engine::Control>("UI");
    ui->set_theme(HudTheme::get());
    ui->set_size({1280, 720});
    auto* field = ui->add_child<engine::ColorRect>("Field", engine::Color::hex(0x1d2b22ffu));
    field->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
  }
  void TearDown() override {
    HudTheme::reset();
    ItemWidgetsTest::TearDown();
  }
  bool open(engine::test::OffscreenShot& shot) {
    std::string why;
    if (shot.open({1280, 720}, &why)) return true;
    skip_reason = why;
    return false;
  }
  engine::Control* ui = nullptr;
  std::string skip_reason;
};

TEST_F(ItemWidgetsScreenshot, WeaponTooltipComparedWithTheWornOne) {
  engine::test::OffscreenShot shot;
  if (!open(shot)) GTEST_SKIP() << "no GL: " << skip_reason;
  session.character = json(R"({"class": "warrior"})");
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

TEST_F(ItemWidgetsScreenshot, BagGridWithRaritiesStacksAndASelection) {
  engine::test::OffscreenShot shot;
  if (!open(shot)) GTEST_SKIP() << "no GL: " << skip_reason;
  auto* frame = ui->add_child<engine::PanelContainer>("Bag");
  frame->set_theme_type_variation("TooltipPanel");
  frame->set_position({80, 60});
  auto* grid = frame->add_child<ItemGrid>();
  grid->set_custom_minimum_size({6 * 44 + 5 * 4 + 8, 5 * 44 + 4 * 4});
  const char* rarities[] = {"common", "uncommon", "rare", "epic", "legendary"};
  engine::Dict items = engine::Dict::array();
  for (int i = 0; i < 14; ++i)
    items.push_back({{"id", "i" + std::to_string(i)},
                     {"name", "Item " + std::to_string(i)},
                     {"rarity", rarities[i % 5]},
                     {"quantity", i % 4 == 0 ? 12 : 1}});
  grid->set_items(items);
  frames();
  const auto* selected = grid->slots()[7];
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
  EXPECT_EQ(count_near(img, grid->slots()[20]->get_global_rect(), 0x0070de), 0);
}

TEST_F(ItemWidgetsScreenshot, LocalBagWithEquipmentAndTooltip) {
  engine::test::OffscreenShot shot;
  if (!open(shot)) GTEST_SKIP() << "no GL: " << skip_reason;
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
  panel->add_item(demo[0], 5);
  panel->add_item(demo[1]);
  panel->add_item(demo[2]);
  ItemData ring;
  ring.id = "ring_old";
  ring.display_name = "Anel Antigo";
  ring.kind = ItemData::Kind::ACESSORIO;
  ring.rarity = 4;
  panel->add_item(ring);
  ItemData epic = ring;
  epic.id = "amulet";
  epic.rarity = 3;
  panel->add_item(epic);
  panel->equip_item(demo[1]);
  panel->equip_item(ring);
  frames(3);
  move_to(panel->grid_slots()[2]->get_global_rect().center());
  for (int i = 0; i < 15; ++i) tree.step(0.016);
  ASSERT_TRUE(panel->tooltip()->is_visible());
  engine::Image img;
  ASSERT_TRUE(shot.capture(tree.get_root(), img, engine::test::OffscreenShot::output_dir() + "/inventory_panel.png"));
  const auto rgb = [](engine::Color c) { return c.to_rgba32() >> 8; };
  EXPECT_GT(count_near(img, panel->grid_slots()[0]->get_global_rect(), rgb(Rarity::color(0)), 6), 200);
  EXPECT_GT(count_near(img, panel->equipment_slots()[5]->get_global_rect(), rgb(Rarity::color(4)), 6), 400);
  EXPECT_GT(count_near(img, panel->equipment_slots()[1]->get_global_rect(), rgb(Rarity::color(1)), 6), 400);
  EXPECT_EQ(count_near(img, panel->grid_slots()[30]->get_global_rect(), rgb(Rarity::color(4)), 6), 0);
  EXPECT_GT(count_near(img, panel->tooltip()->get_global_rect(), rgb(Rarity::color(2)), 30), 10);  // "Rara"
}

}  // namespace
}  // namespace client
