// The item and skill widgets in the real app window (software GL), driven
// through the app's event path as a player's mouse and keys drive them:
// hovers, clicks, a long press, a drag. Each picture is checked for the
// pixels that matter and held against its reviewed reference image in
// tests/client/hud/references/.
#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <string>

#include "client/game/game_item.h"
#include "client/game/item_session_standin.h"
#include "client/hud/bars/ability_bar.h"
#include "client/hud/bars/basic_attack_ui.h"
#include "client/hud/bars/basic_attack_window.h"
#include "client/hud/hud_manager.h"
#include "client/hud/items/inventory_panel.h"
#include "client/hud/items/item_grid.h"
#include "client/hud/item_icons.h"
#include "client/hud/items/item_tooltip.h"
#include "client/hud/items/loot_popup.h"
#include "client/hud/items/loot_popup_manager.h"
#include "client/hud/items/potion_slots.h"
#include "client/hud/items/quick_use_bar.h"
#include "client/hud/items/rarity.h"
#include "client/net/network_client.h"
#include "client/tokens/palette.h"
#include "client/ui_kit/hud_theme.h"
#include "engine/app/app.h"
#include "engine/core/deferred.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "engine/io/user_dir.h"
#include "engine/io/vfs.h"
#include "engine/ui/button.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_container.h"
#include "support/fake_transport.h"
#include "support/scoped_temp_dir.h"
#include "support/screen_test.h"
#include "support/world_node_placeholders.h"

namespace client {
namespace {

using engine::Rect2i;
using engine::test::count_colour;

engine::Dict json(std::string_view text) {
  auto d = engine::parse_json(text);
  EXPECT_TRUE(d.has_value()) << text;
  return d ? *d : engine::Dict();
}

uint32_t rgba(engine::Color c) { return c.to_rgba32() | 0xffu; }

class ItemScreens : public ::testing::Test {
 protected:
  void SetUp() override {
    GameItem::reset_shared_tables();
    item_icons::forget_all();
    engine::clear_deferred();
    user_dir = std::make_unique<engine::user_dir::ScopedOverride>(tmp.path() + "/user");
    ASSERT_TRUE(engine::vfs::init(""));  // the shipped fonts, theme and icon rules
    HudTheme::reset();
  }
  void TearDown() override {
    if (screen) screen->tree().get_root()->free_children();  // the registry goes with the tree
    engine::clear_deferred();
    screen.reset();
    HudTheme::reset();
    item_icons::forget_all();
    GameItem::reset_shared_tables();
    engine::vfs::deinit();
    user_dir.reset();
  }
  // The window at `size`, the item view of the session hub, the HUD hub and
  // a plain field to draw on; false (the test skips) without GL.
  bool open(engine::Vector2i size = {1280, 720}) {
    screen = std::make_unique<engine::test::ScreenTest>();
    if (!screen->open(size, &why)) return false;
    engine::SceneTree& tree = screen->tree();
    engine::services::install<ItemSession>(&session);
    hud = engine::services::add(tree, std::make_unique<HUDManager>());
    ui = tree.get_root()->add_child<engine::Control>("UI");
    ui->set_theme(HudTheme::get());
    ui->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
    ui->add_child<engine::ColorRect>("Field", engine::Color::hex(0x1d2b22ffu))
        ->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
    screen->frames(2);
    return true;
  }
  // The shot under `name` in the screenshots folder, held against its reference.
  engine::Image shot_and_compare(const std::string& name) {
    engine::Image img = screen->shot(name);
    std::string message;
    EXPECT_TRUE(engine::test::matches_reference(img, "tests/client/hud/references/" + name + ".png", &message))
        << message;
    if (!message.empty()) std::cout << message << "\n";
    return img;
  }
  engine::Vector2i centre(const engine::Control& c) const {
    const Rect2i r = screen->rect_of(c);
    return {r.position.x + r.size.x / 2, r.position.y + r.size.y / 2};
  }

  engine::LogCapture quiet;  // missing kit images are logged
  engine::test::ScopedTempDir tmp{"quintarra-item-screens"};
  std::unique_ptr<engine::user_dir::ScopedOverride> user_dir;
  std::unique_ptr<engine::test::ScreenTest> screen;
  test::ItemSessionStandin session;
  HUDManager* hud = nullptr;
  engine::Control* ui = nullptr;
  std::string why;
};

TEST_F(ItemScreens, HoveringAWeaponShowsItsTooltipComparedWithTheWornOne) {
  if (!open()) GTEST_SKIP() << why;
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
  screen->frames(2);
  screen->hover(centre(*bag->slots()[0]));
  screen->frames(3);
  ASSERT_NE(item_tooltip::panel(), nullptr);
  ASSERT_TRUE(item_tooltip::panel()->is_visible());
  const engine::Image img = shot_and_compare("item_tooltip");
  const Rect2i tip = screen->rect_of(*item_tooltip::panel());
  EXPECT_GT(tip.position.x, screen->rect_of(*bag->slots()[0]).position.x + 40) << "beside the slot";
  EXPECT_GT(count_colour(img, tip, 0x1fff00ffu, 10), 20);   // the uncommon name
  EXPECT_GT(count_colour(img, tip, 0x16a34affu, 10), 20);   // better values and durability
  EXPECT_EQ(count_colour(img, tip, 0xdc2626ffu, 4), 0);     // nothing worse, the class fits
  // Off the slot the tooltip goes.
  screen->hover({1000, 650});
  screen->frames(3);
  EXPECT_FALSE(item_tooltip::panel()->is_visible());
}

TEST_F(ItemScreens, AClickSelectsABagSlotAmongRaritiesAndStacks) {
  if (!open()) GTEST_SKIP() << why;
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
  screen->frames(2);
  screen->click(*grid->slots()[7]);
  screen->hover({900, 600});  // off the grid: the tooltip goes
  screen->frames(3);
  EXPECT_EQ(grid->selected(), 7);
  EXPECT_EQ(grid->slots().size(), 30u);
  EXPECT_FALSE(item_tooltip::panel() && item_tooltip::panel()->is_visible());
  const engine::Image img = shot_and_compare("item_grid");
  EXPECT_GT(count_colour(img, screen->rect_of(*grid->slots()[2]), 0x0070deffu, 10), 40);  // rare border
  EXPECT_GT(count_colour(img, screen->rect_of(*grid->slots()[4]), 0xff8000ffu, 10), 40);  // legendary border
  EXPECT_EQ(count_colour(img, screen->rect_of(*grid->slots()[20]), 0x0070deffu, 10), 0);
}

TEST_F(ItemScreens, TheLocalBagOpensDragsAndShowsItsTooltip) {
  if (!open()) GTEST_SKIP() << why;
  hud->set_gold(4250);
  auto* panel = ui->add_child<InventoryPanel>();
  panel->set_position({60, 60});
  screen->frames(2);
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
  screen->frames(3);
  // The helmet dragged from the third place to the tenth, the way a player drags it.
  ASSERT_TRUE(panel->grid_slots()[2]->item().has_value());
  screen->drag(centre(*panel->grid_slots()[2]), centre(*panel->grid_slots()[9]));
  EXPECT_FALSE(panel->grid_slots()[2]->item().has_value());
  ASSERT_TRUE(panel->grid_slots()[9]->item().has_value());
  EXPECT_EQ(panel->grid_slots()[9]->item()->id, demo[2].id);
  screen->hover(centre(*panel->grid_slots()[9]));
  screen->frames(15);
  ASSERT_TRUE(panel->tooltip()->is_visible());
  const engine::Image img = shot_and_compare("inventory_panel");
  EXPECT_GT(count_colour(img, screen->rect_of(*panel->grid_slots()[0]), rgba(Rarity::color(0)), 6), 200);
  EXPECT_GT(count_colour(img, screen->rect_of(*panel->equipment_slots()[5]), rgba(Rarity::color(4)), 6), 400);
  EXPECT_GT(count_colour(img, screen->rect_of(*panel->equipment_slots()[1]), rgba(Rarity::color(1)), 6), 400);
  EXPECT_EQ(count_colour(img, screen->rect_of(*panel->grid_slots()[30]), rgba(Rarity::color(4)), 6), 0);
  EXPECT_GT(count_colour(img, screen->rect_of(*panel->tooltip()), rgba(Rarity::color(2)), 30), 10);  // "Rara"
}

// The ability bar with one slot cooling, one short of mana and one held for
// its tip, the quick-use bar, the potion slots, a loot feed and a toast.
TEST_F(ItemScreens, TheBottomOfTheHudAtTwoSizes) {
  for (const engine::Vector2i size : {engine::Vector2i{1280, 720}, engine::Vector2i{960, 540}}) {
    const std::string tag = std::to_string(size.x) + "x" + std::to_string(size.y);
    SCOPED_TRACE(tag);
    if (!open(size)) GTEST_SKIP() << why;
    const engine::Dict bag = json(R"([
      {"id": "p1", "templateId": "potion_health_t1", "name": "Poção de Vida", "itemTypeStr": "consumable",
       "healHp": 50, "quantity": 3},
      {"id": "p2", "templateId": "potion_mana_t1", "name": "Poção de Mana", "itemTypeStr": "consumable",
       "healMp": 40, "quantity": 2},
      {"id": "t1", "templateId": "tame_wolf", "name": "Isca de Lobo", "quantity": 1}])");
    auto* bar = ui->add_child<AbilityBar>();
    auto* potions = ui->add_child<PotionSlots>();
    auto* quick = ui->add_child<QuickUseBar>();
    auto* feed = ui->add_child<LootPopupManager>();
    auto* toast = ui->add_child<LootPopup>();
    screen->frames(2);
    potions->set_bag(bag);
    quick->set_items(bag);
    quick->assign_slot(0, bag[0]);
    quick->assign_slot(1, bag[1]);
    const engine::Vector2 vp = ui->get_size();
    feed->set_position({vp.x - 340, 80});
    feed->add_loot("Poção de Vida", 2, "common");
    feed->add_loot("Anel Antigo", 1, "legendary");
    feed->add_line("xp", "+%d XP", 35, LootFeedModel::XP_COLOR);
    toast->set_position({vp.x - 380, 330});
    toast->show_loot("Lâmina Lendária", 1, "legendary", "weapon");
    struct Skill {
      const char *id, *name, *element;
      int mana;
      double cooldown;
    };
    const Skill skills[] = {{"fire_bolt", "Bola de Fogo", "fire", 10, 3},
                            {"frost_nova", "Nova Gélida", "ice", 80, 8},
                            {"heal_light", "Luz Curativa", "holy", 15, 6},
                            {"storm_awakened", "Tempestade", "lightning", 30, 90}};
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
    bar->slot(0)->start_cooldown(4);
    // The second quick slot emptied by a right-click, the third skill held.
    const Rect2i q = screen->rect_of(*quick);
    screen->right_click_at({q.position.x + q.size.x * 3 / 4, q.position.y + q.size.y / 2});
    screen->button_at(centre(*bar->slot(2)), true);
    potions->place();
    quick->place();
    screen->frames(30);  // 0.5 s: the toast has slid in, the tip is up
    ASSERT_TRUE(bar->slot(2)->tip_shown());
    EXPECT_EQ(quick->_slots()[1], "") << "a right-click empties the slot";
    EXPECT_NE(quick->_slots()[0], "");
    const engine::Image img = shot_and_compare("hud_bottom_" + tag);
    // Potions right of the bar on its bottom line, the quick-use bar over its centre.
    const engine::Rect2 b = bar->get_global_rect();
    EXPECT_FLOAT_EQ(potions->get_position().x, b.end().x + 56);
    EXPECT_FLOAT_EQ(potions->get_global_rect().end().y, b.end().y);
    EXPECT_NEAR(quick->get_global_rect().center().x, b.center().x, 1);
    EXPECT_FLOAT_EQ(quick->get_position().y, b.position.y - 50);
    const uint32_t legendary = rgba(Palette::rarity_color("legendary"));
    // Small text has too few pure pixels at the reduced size to count on.
    if (size.x == 1280) EXPECT_GT(count_colour(img, screen->rect_of(*feed), legendary, 40), 10);
    EXPECT_GT(count_colour(img, screen->rect_of(*toast), legendary, 40), 40);
    EXPECT_GT(count_colour(img, screen->rect_of(*bar->slot(0)), rgba(Palette::GOLD_BRIGHT), 40), 20);
    EXPECT_GT(count_colour(img, screen->rect_of(*bar->slot(1)), rgba(Palette::HP_YELLOW), 60), 3);
    // The release after the long press uses nothing and hides the tip.
    std::vector<int> used;
    hud->ability_used.connect([&used](int p) { used.push_back(p); });
    screen->button_at(centre(*bar->slot(2)), false);
    screen->frames(1);
    EXPECT_FALSE(bar->slot(2)->tip_shown());
    EXPECT_TRUE(used.empty());
    TearDown();
    SetUp();
  }
}

// The chooser's window opened by the touch attack hold, a style chosen by a
// click, an unlock toast and the "NOVA" mark on the unlocked skill's slot.
TEST_F(ItemScreens, TheBasicAttackWindowWithAnUnlockToastAndANewMark) {
  if (!open()) GTEST_SKIP() << why;
  std::shared_ptr<engine::test::FakeTransport> fake;
  auto* net = engine::services::add(screen->tree(), std::make_unique<NetworkClient>(NetConfig{}));
  net->set_transport_factory([&fake](const std::string&, int) {
    fake = std::make_shared<engine::test::FakeTransport>(false);
    return engine::test::FakeTransport::proxy(fake);
  });
  net->connect_to_server("127.0.0.1", 7777);
  fake->set_status(engine::net::TransportStatus::Connected);
  auto* touch = screen->tree().get_root()->add_child<test::TouchControlsPlaceholder>();
  touch->shown = false;  // a desktop window: the bar keeps its place
  auto* bar = ui->add_child<AbilityBar>();
  auto* layer = ui->add_child<engine::Control>("Windows");
  layer->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
  layer->set_mouse_filter(engine::MouseFilter::Ignore);
  auto* chooser = ui->add_child<BasicAttackUi>();
  chooser->setup(layer);
  AbilityData bolt;
  bolt.id = "fire_bolt";
  bolt.display_name = "Bola de Fogo";
  bolt.element = "fire";
  bolt.mana_cost = 10;
  bolt.key = AbilityBarModel::key_text(1);
  bar->set_ability(1, bolt);
  screen->frames(40);  // the touch layer is found
  ASSERT_TRUE(chooser->touch_hooked());
  fake->inject(engine::to_compact(json(R"({"type": "basic_attack_list", "selected": "plain", "share": 0.4,
      "styles": [{"id": "flame", "name": "Chama", "element": "fire", "desc": "Queima o alvo", "iconSkill": "fire_bolt"},
      {"id": "plain", "name": "Golpe", "element": ""}, {"id": "frost", "name": "Geada", "element": "ice"},
      {"id": "venom", "name": "Peçonha", "element": "poison"}]})")) + "\n");
  touch->attack_style_pressed.emit();
  screen->frames(30);
  BasicAttackWindow* window = chooser->window();
  ASSERT_TRUE(window->is_open());
  ASSERT_EQ(window->buttons().size(), 4u);
  EXPECT_EQ(window->buttons()[1]->get_text(), "> Golpe  -  Neutro");
  screen->click(*window->buttons()[2]);
  screen->frames(2);
  const auto sent = fake->sent_json();
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(engine::get_str(sent.back(), "type"), "set_basic_attack");
  EXPECT_EQ(engine::get_str(sent.back(), "styleId"), "frost");
  fake->inject(R"({"type": "skill_unlocked", "skills": [{"id": "fire_bolt", "name": "Bola de Fogo"}]})" "\n");
  screen->frames(60);  // 1 s: the toast is up, the mark placed at the first try
  ASSERT_TRUE(chooser->toast()->is_visible());
  ASSERT_NE(bar->slot(1)->find_child("NewMark", false), nullptr);
  const engine::Image img = shot_and_compare("basic_attack_window");
  EXPECT_GT(count_colour(img, screen->rect_of(*chooser->toast()), rgba(Palette::GOLD_BRIGHT), 40), 20);
  EXPECT_GT(count_colour(img, screen->rect_of(*window->buttons()[1]), rgba(Palette::GOLD_BRIGHT), 40), 10);
}

}  // namespace
}  // namespace client
