/*
 * Runs BasicAttackUi with a real NetworkClient on a fake transport, next to a real ability bar.
 * Server messages go in through feed(), and the results are read from the HUD's log lines, the
 * toast, the marks on the slots and the style window. Time moves in small frames through run(), so
 * the figures in the tests add up from one call to the next.
 */
#include "client/hud/bars/basic_attack_ui.h"

#include <gtest/gtest.h>

#include <functional>

#include "client/hud/bars/ability_bar.h"
#include "client/hud/bars/basic_attack_window.h"
#include "client/hud/hud_manager.h"
#include "client/net/network_client.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "engine/ui/gui.h"
#include "engine/ui/label.h"
#include "engine/ui/texture_rect.h"
#include "fake_skill_icons.h"
#include "client/hud/item_widgets_fixture.h"
#include "support/world_node_placeholders.h"
#include "support/fake_transport.h"

namespace client {
namespace {

using test::json;

class BasicAttackUiTest : public test::ItemWidgetsTest {
 protected:
  // The order matters. The transport factory must be set before connecting, because the connection
  // creates the fake that the next line uses. The services and the log listener must be in place
  // before the ui is added, so that it finds them and its first lines are caught.
  void SetUp() override {
    ItemWidgetsTest::SetUp();
    net = std::make_unique<NetworkClient>(NetConfig{});
    net->set_transport_factory([this](const std::string&, int) {
      // The test keeps a share of the fake and the client gets a proxy to it, so messages can
      // still be injected after the client has taken its transport.
      fake = std::make_shared<engine::test::FakeTransport>(false);
      return engine::test::FakeTransport::proxy(fake);
    });
    net->connect_to_server("127.0.0.1", 7777);
    fake->set_status(engine::net::TransportStatus::Connected);
    net->tick(0.0);
    engine::services::install<NetworkClient>(net.get());
    engine::services::install<SkillIconSource>(&icons);
    hud = engine::services::add(tree, std::make_unique<HUDManager>());
    hud->log_line.connect([this](const std::string&, const std::string& t, engine::Color) { lines.push_back(t); });
    engine::Gui::of(tree).set_viewport_size({1280, 720});
    bar = tree.get_root()->add_child<AbilityBar>();
    layer = tree.get_root()->add_child<engine::Control>("Windows");
    ui = tree.get_root()->add_child<BasicAttackUi>();
    ui->setup(layer);
    frames();
  }
  void feed(const char* message) {
    // Messages on the wire are single lines ended by a newline, so the text is parsed and written
    // again in compact form; the test strings may then span several lines. The tick with 0
    // delivers it without moving time.
    fake->inject(engine::to_compact(json(message)) + "\n");
    net->tick(0.0);
  }
  void run(double seconds) {
    // Adding 0.5 rounds to the nearest whole frame; a product such as 28.999... would otherwise be
    // cut to 28 and the timeline would slip.
    for (int i = 0, n = static_cast<int>(seconds * 100 + 0.5); i < n; ++i) tree.step(0.01);
  }
  bool marked(int position) { return bar->slot(position)->find_child("NewMark", false) != nullptr; }
  AbilityData entry(const std::string& id) {
    AbilityData a;
    a.id = id;
    return a;
  }
  test::FakeSkillIcons icons;
  std::unique_ptr<NetworkClient> net;
  std::shared_ptr<engine::test::FakeTransport> fake;
  HUDManager* hud = nullptr;
  AbilityBar* bar = nullptr;
  engine::Control* layer = nullptr;
  BasicAttackUi* ui = nullptr;
  std::vector<std::string> lines;
};

TEST_F(BasicAttackUiTest, AsksOnceAndHintsOnlyOnTheFirstList) {
  net->tick(0.0);
  const auto sent = fake->sent_types();
  // The request goes out once the client is connected, and a further tick must not repeat it.
  EXPECT_EQ(std::count(sent.begin(), sent.end(), "basic_attack_request"), 1);
  feed(R"({"type": "basic_attack_list", "styles": []})");
  fake_clock.advance_msec(1000);
  feed(R"({"type": "basic_attack_list", "styles": []})");
  const std::string hint = BasicAttackModel::HINT;
  EXPECT_EQ(std::count(lines.begin(), lines.end(), hint), 1);
  ASSERT_NE(ui->window(), nullptr);
  // Receiving a list fills the window at most; only open_style_window shows it.
  EXPECT_FALSE(ui->window()->is_visible());
  ui->open_style_window();
  EXPECT_TRUE(ui->window()->is_open());
}

TEST_F(BasicAttackUiTest, UnlocksToastInTurnAndMarkTheirSlots) {
  bar->set_ability(1, entry("fire_bolt"));
  feed(R"({"type": "skill_unlocked", "skills": [{"id": "fire_bolt", "name": "Bola"}, "junk",
      {"id": "late_skill", "name": "Tardia"}]})");
  ASSERT_FALSE(lines.empty());
  // Starting the search at position 0 and expecting 0 makes this a test of the beginning of the
  // line. The skill names that follow are left open.
  EXPECT_EQ(lines.front().rfind("Nova habilidade liberada: ", 0), 0u);
  run(0.1);
  ASSERT_TRUE(ui->toast()->is_visible());
  const std::string first = ui->toast_label()->get_text();
  EXPECT_FALSE(marked(1));
  // Marks are tried every 0.7 s after the unlock, so nothing is marked at 0.1 s and slot 1 is
  // marked at 0.75.
  run(0.65);  // 0.75 s: the first try
  EXPECT_TRUE(marked(1));
  run(1.3);  // 2.05 s; the second skill reaches the bar before its third try
  bar->set_ability(5, entry("late_skill"));
  // Now 2.15 s, just past the third try at 2.1, which finds the late skill on slot 5.
  run(0.1);
  EXPECT_TRUE(marked(5));
  run(1.8);  // 3.95 s: the second toast plays
  EXPECT_TRUE(ui->toast()->is_visible());
  EXPECT_NE(ui->toast_label()->get_text(), first);
  ASSERT_NE(ui->toast_icon()->get_texture(), nullptr) << "a skill without art still shows its glyph";
  // The first mark was set at about 0.7 and ends at 10.7; the second dates from about 2.1 and
  // lasts until about 12.1. Both toasts were over at about 7.6.
  run(7.0);  // 10.95 s: the first mark has lived 10 s
  EXPECT_FALSE(marked(1));
  EXPECT_TRUE(marked(5));
  EXPECT_FALSE(ui->toast()->is_visible());
}

TEST_F(BasicAttackUiTest, TheTouchHookWaitsForTheLayerAndOpensOnlyWithoutALiveTarget) {
  run(1.2);
  EXPECT_FALSE(ui->touch_hooked()) << "no touch layer yet";
  auto* touch = tree.get_root()->add_child<test::TouchControlsPlaceholder>();
  run(BasicAttackUi::HOOK_RETRY_S + 0.02);
  ASSERT_TRUE(ui->touch_hooked()) << "found at the next look, at most 0.5 s later";
  auto* monsters = tree.get_root()->add_child<test::MonsterManagerPlaceholder>();
  struct Case {
    const char* name;
    std::function<void()> arrange;
    bool opens;
  };
  // The cases run in this order for a reason: the last one frees the monster manager, after which
  // the pointer must not be used again.
  const Case cases[] = {
      {"a live target", [&] { monsters->target = MonsterRef{"m1", false}; }, false},
      {"no target", [&] { monsters->target.reset(); }, true},
      {"no monster manager", [&] { monsters->free(); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Closed before each press, so an open window can only come from the press in this case.
    ui->window()->set_visible(false);
    c.arrange();
    touch->attack_style_pressed.emit();
    EXPECT_EQ(ui->window()->is_open(), c.opens);
  }
}

}  // namespace
}  // namespace client
