// Pictures of the gathering window and of the minigame over a node, fed the
// server's kind of messages on a fake clock, held against reviewed
// references; and what the overlay sends for F and Escape.
#include <gtest/gtest.h>

#include <filesystem>

#include "client/windows/crafting/craft_gather_host.h"
#include "client/windows/gathering/gather_minigame.h"
#include "client/windows/gathering/gathering_page.h"
#include "client/windows/gathering/gathering_window.h"
#include "client/world/actors/gather_node_layer.h"
#include "engine/core/input_event.h"
#include "engine/core/services.h"
#include "engine/input/input_map.h"
#include "engine/io/dict.h"
#include "engine/os/haptics.h"
#include "engine/render/canvas_layer.h"
#include "engine/render/node_2d.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "support/window_test.h"
#include "tests/support/bare_hero.h"
#include "tests/support/world_node_placeholders.h"

namespace client {
namespace {

using engine::Dict;

Dict parse(const char* json) { return *engine::parse_json(json); }

// The crafting window as the gathering window meets it.
class FakeCraftingWindow : public engine::Control, public CraftGatherHost {
 public:
  FakeCraftingWindow() : engine::Control("CraftingWindow") {}
  void _enter_tree() override {
    engine::Control::_enter_tree();
    // The service exists only once this node is in the tree, so the test adds it before the
    // gathering window.
    engine::services::install<CraftGatherHost>(this);  // as the crafting window serves itself
  }
  const std::vector<CraftRecord>& held_crafts() const override { return list; }
  engine::Signal<std::vector<CraftRecord>>& crafts_changed() override { return changed; }
  engine::Signal<std::string>& gather_requested() override { return gather; }
  engine::Control* hosted_page_parent() override { return this; }
  void show_hosted_page(bool) override {}
  // Replaces the whole list, so a craft left out is no longer known. The list is filled before the
  // signal goes out, and a listener that reads held_crafts() meanwhile gets the new levels.
  void set(std::vector<std::pair<std::string, int>> levels) {
    list.clear();
    for (const auto& [id, level] : levels) {
      CraftRecord c;
      c.id = id;
      c.level = level;
      list.push_back(c);
    }
    changed.emit(list);
  }
  std::vector<CraftRecord> list;
  engine::Signal<std::vector<CraftRecord>> changed;
  engine::Signal<std::string> gather;
};

class GatheringScreens : public test::WindowTest {
 protected:
  GatheringScreens()
      : WindowTest({.clock_usec = 50'000'000, .network = false, .session = false, .hud = false, .viewport = {},
                    .shipped_data = true, .references = "tests/client/windows/gathering/references/"}) {}
  void SetUp() override {
    WindowTest::SetUp();
    engine::input_map().add_ui_defaults();
  }
  // The nodes are freed and one more frame is run while the services and clock of the base fixture
  // still stand; only then does the base take itself down.
  void TearDown() override {
    tree.get_root()->free_children();
    tree.step(0.016);
    WindowTest::TearDown();
  }
  void screen(int w, int h) { scale_to(w, h); }
  // Moves the clock and the tree by the same amount. Both are needed: the models read elapsed time
  // from the clock, while the nodes act on it only when a frame runs.
  void step(int frames = 1, int ms = 16) {
    for (int i = 0; i < frames; ++i) {
      clock.advance_msec(uint64_t(ms));
      tree.step(double(ms) / 1000.0);
    }
  }
  void shot(int w, int h, const char* file) { WindowTest::shot(file, w, h); }
  // A hero in the group "player" and the node layer with an ore vein 20 px away.
  GatherNodeLayer* world(engine::Vector2 hero_at) {
    auto* w = tree.get_root()->add_child<engine::Node2D>("World");
    hero = w->add_child<test::BareHero>();
    hero->set_global_position(hero_at);
    auto* layer = w->add_child<GatherNodeLayer>();
    engine::services::install<GatherNodesFace>(layer);  // as the world scene does
    layer->on_message("gather_nodes", parse(R"({"nodes":[
      {"id":"ore-1","kind":"ore","tier":2,"name":"ore","x":660,"y":400,"charges":3,"maxCharges":3,"level":1}]})"));
    return layer;
  }
  // The HUD's layer, above the world.
  engine::CanvasLayer* hud() {
    auto* layer = tree.get_root()->add_child<engine::CanvasLayer>("Hud");
    layer->set_layer(10);
    return layer;
  }
  // Hands the key to the overlay directly, past the tree's own dispatch, so game must be set
  // first.
  void key(int code) {
    engine::InputEvent e = engine::InputEvent::key(code, true);
    game->_unhandled_key_input(e);
  }

  // Both point at nodes held by the tree and are no longer valid once TearDown has freed the
  // root's children.
  engine::Node2D* hero = nullptr;
  GatherMinigame* game = nullptr;
  std::vector<Dict> sent;
};

TEST_F(GatheringScreens, GatheringWindowWithADepletedAndATooHighNode) {
  screen(1280, 720);
  auto* crafting = tree.get_root()->add_child<FakeCraftingWindow>();
  crafting->list = {};
  // Set before the window exists, so the window must read the levels already held and cannot rely
  // on the signal alone.
  crafting->set({{"mineracao", 5}, {"lenhador", 2}});
  auto* window = tree.get_root()->add_child<GatheringWindow>();
  step();
  EXPECT_FALSE(window->is_visible());
  // The window stays hidden until this signal; its page is used only after that.
  crafting->gather.emit("mineracao");  // a gathering cell of the crafting window
  step(20, 16);
  ASSERT_TRUE(window->is_visible());
  ASSERT_TRUE(window->page());
  EXPECT_EQ(window->page()->model().level_for("mineracao"), 5);
  crafting->set({{"mineracao", 11}});
  EXPECT_EQ(window->page()->model().level_for("mineracao"), 11) << "again on crafts_changed";
  // Puts mineracao back to 5 and leaves lenhador out, so the tree's level 1 is met by the level an
  // unknown craft counts as.
  crafting->set({{"mineracao", 5}, {"colheita", 3}});
  window->page()->on_message("gather_nodes", parse(R"({"nodes":[
    {"id":"ore-1","kind":"ore","tier":3,"name":"Minério de Ferro","rich":true,"level":5,"craft":"mineracao","charges":3,"maxCharges":3},
    {"id":"tree-1","kind":"tree","tier":1,"name":"Carvalho","level":1,"craft":"lenhador","charges":0,"maxCharges":2,"respawnInMs":12900},
    {"id":"herb-1","kind":"herb","tier":4,"name":"Sálvia Negra","level":10,"craft":"colheita","charges":1,"maxCharges":1},
    {"id":"fish-2","kind":"fish","tier":4,"name":"Poço Fundo","level":1,"craft":"pesca","infinite":true}]})"));
  window->page()->on_message("gather_result", parse(R"({"items":[{"quantity":2,"name":"Minério de Ferro"}],"xpGained":30,
    "level":5,"xp":170,"xpCurrentLevel":100,"xpNextLevel":250,"levelsGained":1,"cooldownMs":4000,"kind":"ore"})"));
  step(20, 50);  // one second of the four: the bar still full
  const auto& cards = window->page()->cards();
  ASSERT_EQ(cards.size(), 4u);
  // Still 12s a second after the message: 12900 ms was cut to whole seconds when the list arrived,
  // and the card does not count down by itself.
  EXPECT_EQ(cards[1]->button()->get_text(), "12s");
  EXPECT_TRUE(cards[1]->button()->is_disabled());
  EXPECT_TRUE(cards[2]->button()->is_disabled()) << "level 10 against 5";
  // Infinite nodes need no charges, and level 1 is within reach even though pesca is not among the
  // known crafts.
  EXPECT_FALSE(cards[3]->button()->is_disabled());
  EXPECT_EQ(window->page()->status_label()->get_text(),
            "Coletado: 2x Minério de Ferro   +30 XP (Nv 5, 70/150)   Nível do ofício subiu!");
  shot(1280, 720, "gathering_window_1280x720.png");
}

TEST_F(GatheringScreens, MinigameMidRunWithGhostsPipsAndAResult) {
  screen(1280, 720);
  world({640, 400});
  game = hud()->add_child<GatherMinigame>();
  // Gives the overlay a few frames to find the hero and the node, without which there is no hint.
  step(3);
  ASSERT_TRUE(game->_hint_node());
  EXPECT_EQ(game->_hint_node()->id, "ore-1");
  game->on_message("gather_minigame_start", parse(R"({"sessionId":"mg-1","attempt":1,"nodeId":"ore-1","kind":"ore",
    "tier":2,"periodMs":1200,"zone":{"center":0.6,"width":0.2},"maxHits":3,"maxMisses":2})"));
  EXPECT_TRUE(game->_running());
  // 720 of 1200 ms puts the marker at 0.6, the middle of the zone, in agreement with the markerPos
  // of the answer.
  step(45, 16);  // 720 ms
  game->on_message("gather_minigame_result", parse(R"({"hit":true,"perfect":true,"markerPos":0.6,
    "items":[{"qty":2,"templateId":"ore_copper"}],"xpGained":8,"hits":1,"misses":0,
    "next":{"attempt":2,"zone":{"center":0.3,"width":0.16}}})"));
  EXPECT_EQ(game->model().text(), "Perfeito!  +2 ore_copper  +8 XP");
  // 9 frames of 16 ms make 144 ms, inside the 80 to 220 ms in which the new zone grows. The two
  // asserts below stop the test if other timings would make the picture show another phase.
  step(9, 16);  // the new zone mid-growth, the marker running with its ghosts
  ASSERT_GT(game->model().zone_age(), 80);
  ASSERT_LT(game->model().zone_age(), 220);
  shot(1280, 720, "gather_minigame_1280x720.png");
}

TEST_F(GatheringScreens, MinigameTouchButtonAndPrompt) {
  std::vector<int> vibrations;
  // The sink is global and this one writes to a local vector, so it is taken out again at the end
  // of the test.
  engine::Haptics::sink() = [&vibrations](int ms) { vibrations.push_back(ms); };
  screen(960, 540);
  world({640, 400});
  tree.get_root()->add_child<test::TouchControlsPlaceholder>();  // shown
  game = hud()->add_child<GatherMinigame>();
  step(3);
  ASSERT_TRUE(game->touch_button()->is_visible());
  EXPECT_FALSE(game->touch_button()->is_disabled());
  EXPECT_EQ(game->model().prompt(false, "Minério"), "Minério");
  // A miss vibrates for 80 ms with the touch controls on.
  game->on_message("gather_minigame_start", parse(R"({"sessionId":"mg-2","nodeId":"ore-1","kind":"ore","tier":2})"));
  // Strikes as F would. The button stays visible while the answer is awaited.
  game->touch_button()->pressed.emit();
  EXPECT_TRUE(game->touch_button()->is_visible());
  game->on_message("gather_minigame_result", parse(R"({"hit":false,"misses":1,"done":true,"cooldownMs":0})"));
  EXPECT_EQ(vibrations, std::vector<int>{80});
  // 1600 ms outlast the 1400 ms of a closed bar, and with a cooldown of 0 the node can be offered
  // at once.
  step(100, 16);  // the bar gone, the node offered again
  ASSERT_FALSE(game->_s());
  shot(960, 540, "gather_minigame_touch_960x540.png");
  engine::Haptics::sink() = nullptr;
}

TEST_F(GatheringScreens, EscapeCancelsARunAndWalkingAwayToo) {
  screen(1280, 720);
  world({640, 400});
  game = hud()->add_child<GatherMinigame>();
  step(3);
  game->on_message("gather_minigame_start", parse(R"({"sessionId":"mg-3","nodeId":"ore-1"})"));
  key(27);
  EXPECT_FALSE(game->_running());
  // 15 frames of 16 ms are 240 ms, past the 200 ms after which a cancelled bar is dropped.
  step(15, 16);
  EXPECT_FALSE(game->_s()) << "the bar goes 200 ms after a cancel";
  game->on_message("gather_minigame_start", parse(R"({"sessionId":"mg-4","nodeId":"ore-1"})"));
  // Puts the hero 73 px from the ore at x = 660, just out of range, so the next frames end the run
  // without a key.
  hero->set_global_position({660 - 73, 400});
  step(2);
  EXPECT_FALSE(game->_running());
}

}  // namespace
}  // namespace client
