/*
 * Drives the basic attack window with a connected client on a fake transport, so both directions
 * of its traffic can be checked. What the window sends is read back from the messages the fake
 * records. Style lists reach the window either straight through set_data or as wire text injected
 * into the fake. Nothing moves between client and transport until net->tick runs, so a test ticks
 * before it looks at either side.
 */
#include "client/hud/bars/basic_attack_window.h"

#include <gtest/gtest.h>

#include "client/net/network_client.h"
#include "client/tokens/palette.h"
#include "client/ui_kit/hud_theme.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "engine/ui/button.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/gui.h"
#include "engine/ui/label.h"
#include "client/hud/item_widgets_fixture.h"
#include "support/fake_transport.h"

namespace client {
namespace {

using test::json;

class BasicAttackWindowTest : public test::ItemWidgetsTest {
 protected:
  void SetUp() override {
    ItemWidgetsTest::SetUp();
    net = std::make_unique<NetworkClient>(NetConfig{});
    // The lambda is what fills `fake`, so it must be in place before connect_to_server; the lines
    // after that call use `fake` at once.
    net->set_transport_factory([this](const std::string&, int) {
      fake = std::make_shared<engine::test::FakeTransport>(false);
      return engine::test::FakeTransport::proxy(fake);
    });
    net->connect_to_server("127.0.0.1", 7777);
    fake->set_status(engine::net::TransportStatus::Connected);
    // This tick lets the client take in the new transport status before the window exists.
    net->tick(0.0);
    engine::services::install<NetworkClient>(net.get());
    engine::Gui::of(tree).set_viewport_size({1280, 720});
    window = tree.get_root()->add_child<BasicAttackWindow>();
    frames();
  }
  // Ticks first, so a message queued by the action just tested is in the fake's record when it is
  // read.
  std::vector<std::string> sent() {
    net->tick(0.0);
    return fake->sent_types();
  }
  std::unique_ptr<NetworkClient> net;
  std::shared_ptr<engine::test::FakeTransport> fake;
  BasicAttackWindow* window = nullptr;
};

// The selected style comes second and has an empty element, so the marker cannot be mistaken for
// "first in the list". Only the first style has a tooltip text.
const char* TWO_STYLES = R"({"type": "basic_attack_list", "selected": "plain", "share": 0.4, "styles": [
    {"id": "flame", "name": "Chama", "element": "fire", "desc": "Queima o alvo"},
    {"id": "plain", "name": "Golpe", "element": ""}]})";

TEST_F(BasicAttackWindowTest, OpeningAsksAndAPressChoosesWithoutChangingTheList) {
  EXPECT_FALSE(window->is_visible());
  window->open();
  EXPECT_TRUE(window->is_open());
  EXPECT_EQ(sent().back(), "basic_attack_request");
  window->set_data(json(TWO_STYLES));
  ASSERT_EQ(window->buttons().size(), 2u);
  struct Case {
    const char* text;
    engine::Color color;
  };
  // The selected style gets "> " before its name and gold in place of its element's colour; an
  // empty element reads as "Neutro".
  const Case cases[] = {{"Chama  -  Fogo", Palette::element_color("fire")},
                        {"> Golpe  -  Neutro", Palette::GOLD_BRIGHT}};
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(cases[i].text);
    EXPECT_EQ(window->buttons()[i]->get_text(), cases[i].text);
    EXPECT_EQ(window->buttons()[i]->get_theme_color("font_color"), cases[i].color);
  }
  EXPECT_EQ(window->buttons()[0]->get_tooltip(engine::Vector2{}), "Queima o alvo");
  // The share arrives as a fraction: 0.4 is shown as 40%.
  EXPECT_EQ(window->info()->get_text(),
            "O ataque básico rende até 40% do dano de uma rotação de habilidades neste nível. O estilo só muda "
            "elemento e efeito.");
  window->buttons()[0]->pressed.emit();
  EXPECT_EQ(sent().back(), "set_basic_attack");
  EXPECT_EQ(engine::get_str(fake->sent_json().back(), "styleId"), "flame");
  EXPECT_EQ(window->buttons()[1]->get_text(), "> Golpe  -  Neutro");  // the server's next list decides
  // A list without styles leaves the information text only.
  window->set_data(json(R"({"selected": "x"})"));
  EXPECT_TRUE(window->buttons().empty());
  EXPECT_FALSE(window->info()->get_text().empty());
}

TEST_F(BasicAttackWindowTest, ArrivingListsRebuildTheWindow) {
  const float empty_height = window->get_size().y;
  EXPECT_LT(empty_height, BasicAttackWindow::SIZE.y) << "fitted to the information text alone";
  // The literal spans three lines, while a message ends at its line break, so it is made compact
  // before the one closing "\n" is added.
  fake->inject(engine::to_compact(json(TWO_STYLES)) + "\n");  // one line on the wire
  net->tick(0.0);
  ASSERT_EQ(window->buttons().size(), 2u);
  EXPECT_EQ(window->buttons()[1]->get_text(), "> Golpe  -  Neutro");
  // Two frames after the rebuild the window takes its content's height.
  EXPECT_FLOAT_EQ(window->get_size().y, empty_height);
  frames(3);
  auto* margin = window->get_node_or_null<engine::Control>("Margin");
  ASSERT_NE(margin, nullptr);
  // The height must equal the margin's own minimum, not merely have grown, so the window neither
  // cuts off its rows nor leaves space under them.
  EXPECT_FLOAT_EQ(window->get_size().y, margin->get_combined_minimum_size().y);
  EXPECT_GT(window->get_size().y, empty_height);
}

}  // namespace
}  // namespace client
