// The HUD demo's windows in the real app window (software GL): made through
// their catalogue rows in order with B, C, F and P acting on them, the sample
// bag, and G opening the bank at the nearest shop NPC.
#include <gtest/gtest.h>

#include "client/faces/window_faces.h"
#include "client/hud/items/inventory_panel.h"
#include "client/windows/catalogue/window_catalogue.h"
#include "client/windows/merchant/stash_window.h"
#include "client/world/actors/monster_manager.h"
#include "client/world/actors/remote_player_manager.h"
#include "engine/core/scene_tree.h"
#include "engine/io/vfs.h"
#include "engine/render/node_2d.h"
#include "engine/ui/control.h"
#include "tests/support/bare_hero.h"
#include "demo_hud_fixture.h"

namespace client::dev::test {
namespace {

using engine::Rect2i;
using engine::Vector2i;

// A window the demo toggles, served as the catalogue's factory would.
class CountingPanel : public engine::Control, public CombatFriendsPanel {
 public:
  explicit CountingPanel(std::string name) : engine::Control(std::move(name)) {}
  void toggle() override { ++toggles; }
  bool is_visible() const override { return engine::Control::is_visible(); }
  void open_party_tab() override { ++party_tabs; }
  int toggles = 0, party_tabs = 0;
};

TEST_F(DemoHudScreen, WindowsComeFromTheirRowsInOrderAndTheGameKeysDriveThem) {
  CountingPanel* character = nullptr;
  CountingPanel* friends = nullptr;
  std::vector<std::string> made;
  namespace w = window_id;
  const std::vector<std::string> order{w::EQUIPMENT,       w::SKILLS,  w::CHAT,    w::PARTY_MANAGER, w::PARTY_SETTINGS,
                                       w::FRIENDS_MANAGER, w::FRIENDS, w::INVITES, w::PLAYER_MENU,   w::TRADE,
                                       w::BANK};
  auto rows = [&] {
    engine::vfs::init("");  // the shipped item resources of the sample bag
    WindowCatalogue& cat = WindowCatalogue::current();
    for (const std::string& id : order) {
      cat.set_factory(id, [&made, &character, &friends, id] {
        made.push_back(id);
        const WindowRow* row = WindowCatalogue::find(id);
        if (id == w::EQUIPMENT || id == w::FRIENDS) {
          auto panel = std::make_unique<CountingPanel>(row->node);
          (id == w::EQUIPMENT ? character : friends) = panel.get();
          return WindowPart::serving<CombatPanel, CombatFriendsPanel>(std::move(panel));
        }
        return WindowPart(std::make_unique<engine::Control>(row->node));
      });
    }
  };
  if (!open({1280, 720}, false, rows)) GTEST_SKIP() << why;
  EXPECT_EQ(made, order);
  for (const char* manager : {"HudExtras", "HudDocks", "LootManager", "MonsterManager", "RemotePlayerManager"}) {
    SCOPED_TRACE(manager);
    EXPECT_NE(demo->find_child(manager), nullptr);
  }
  ASSERT_NE(character, nullptr);
  // As in the world, the windows are lifted above the HUD into its window layer.
  ASSERT_NE(character->get_parent(), nullptr);
  EXPECT_EQ(character->get_parent()->get_name(), "WindowLayer");
  ASSERT_NE(friends, nullptr);
  // Hidden as their rows say, except the chat.
  EXPECT_FALSE(character->is_visible());
  EXPECT_TRUE(dynamic_cast<engine::Control*>(demo->window(window_id::CHAT))->is_visible());

  // Debug keys are off: these are game keys.
  struct Step {
    int key;
    int character_toggles, friends_toggles, party_tabs;
  };
  for (const Step& s : {Step{'b', 1, 0, 0}, Step{'c', 2, 0, 0}, Step{'f', 2, 1, 0}, Step{'p', 2, 1, 1}}) {
    SCOPED_TRACE(char(s.key));
    screen.key(s.key);
    screen.frames(2);
    EXPECT_EQ(character->toggles, s.character_toggles);
    EXPECT_EQ(friends->toggles, s.friends_toggles);
    EXPECT_EQ(friends->party_tabs, s.party_tabs);
  }
  EXPECT_TRUE(net.types.empty());

  // The sample bag holds the three items in order.
  InventoryPanel* bag = demo->bag();
  ASSERT_NE(bag, nullptr);
  EXPECT_EQ(bag->model().at(0).count, 5);
  ASSERT_TRUE(bag->model().at(2).item);
  EXPECT_EQ(bag->model().at(2).count, 1);
}

TEST_F(DemoHudScreen, TheBankOpensAtTheNearestShopNpcAndClosesOnG) {
  auto world = [&] {
    WindowCatalogue::current().set_factory(window_id::BANK, [] {
      return WindowPart::serving<CombatStashWindow>(std::make_unique<StashWindow>());
    });
    engine::Node* root = screen.tree().get_root();
    auto* w = root->add_child<engine::Node2D>("World");
    w->add_child<client::test::BareHero>()->set_position({300, 300});
    auto npc = [w](const char* group, float x, bool shop, const char* id) {
      auto* n = w->add_child<engine::Node2D>(std::string("Npc_") + id);
      n->set_position({x, 300});
      n->add_to_group(group);
      if (shop) n->set_meta("shop", true);
      n->set_meta("npc_id", id);
      return n;
    };
    npc("outdoor_npcs", 330, false, "guard");           // nearest, but no shop
    npc("interior_npcs", 390, true, "capital_npc_03");  // 90 px
    npc("outdoor_npcs", 100, true, "alley_npc");       // 200 px
  };
  if (!open({1280, 720}, false, world)) GTEST_SKIP() << why;
  auto* bank = dynamic_cast<StashWindow*>(demo->window(window_id::BANK));
  ASSERT_NE(bank, nullptr);
  EXPECT_FALSE(bank->is_visible());
  screen.key('g');
  screen.frames(12);
  ASSERT_EQ(net.sent.size(), 1u);
  EXPECT_EQ(engine::get_str(net.sent[0], "type"), "bank_open");
  EXPECT_EQ(engine::get_str(net.sent[0], "npcId"), "capital_npc_03");
  EXPECT_TRUE(bank->is_visible());
  const engine::Image open_shot = screen.shot("demo_hud_bank_1280x720");
  EXPECT_TRUE(engine::test::shows_text(open_shot, screen.rect_of(*bank)));
  screen.key('g');
  screen.frames(30);
  EXPECT_FALSE(bank->is_open());
  EXPECT_EQ(net.sent.size(), 1u);

  // Every shop now farther than 120 px: the toast, and nothing sent.
  for (engine::Node* n : screen.tree().get_nodes_in_group("interior_npcs"))
    dynamic_cast<engine::Node2D*>(n)->set_position({500, 300});
  notes.clear();
  screen.key('g');
  screen.frames(12);
  EXPECT_TRUE(noted("Chegue perto de um banqueiro (mercador) para abrir o banco."));
  EXPECT_EQ(net.sent.size(), 1u);
}

}  // namespace
}  // namespace client::dev::test
