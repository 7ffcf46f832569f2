/*
 * Checks how stacked modal layers answer back requests and taps on the scrim, and when they stop
 * counting as open. The fixture gives each layer a panel and logs the layer's name when its closed
 * signal fires, so the log shows the order of closing. After a close the tests run a frame before
 * they read the open count, while a layer freed directly must leave the count without a frame and
 * without a signal.
 */
#include "engine/ui/modal_layer.h"

#include <gtest/gtest.h>

#include "engine/ui/color_rect.h"
#include "ui_test_fixture.h"

namespace engine {
namespace {

using test_ui::Probe;
using test_ui::UiTest;

class ModalTest : public UiTest {
 protected:
  ModalLayer* open(const std::string& name, bool irreversible = false) {
    auto* m = ui->add_child<ModalLayer>(name);
    m->set_irreversible(irreversible);
    auto* panel = m->add_child<ColorRect>("Panel");
    panel->set_rect({540, 260, 200, 200});
    // The name is captured by value because the handler runs long after this call has returned.
    m->closed.connect([this, name] { closed.push_back(name); });
    return m;
  }
  std::vector<std::string> closed;
};

TEST_F(ModalTest, TopModalTakesTheBackRequestOthersIgnoreIt) {
  auto* screen = ui->add_child<Probe>("Screen");
  screen->set_rect({0, 0, 1280, 720});
  screen->set_as_top_level(false);
  ui->move_child(screen, 0);
  open("First");
  open("Second");
  EXPECT_EQ(ModalLayer::open_count(), 2u);
  EXPECT_TRUE(send(InputEvent::back()));
  EXPECT_EQ(closed, std::vector<std::string>{"Second"});
  frame();
  EXPECT_EQ(ModalLayer::open_count(), 1u);
  EXPECT_TRUE(send(InputEvent::back()));
  EXPECT_EQ(closed, (std::vector<std::string>{"Second", "First"}));
  frame();
  EXPECT_FALSE(ModalLayer::any_open());
  EXPECT_FALSE(send(InputEvent::back()));
}

TEST_F(ModalTest, IrreversibleEatsBackAndIgnoresScrimTaps) {
  auto* m = open("Delete", true);
  EXPECT_TRUE(send(InputEvent::back()));  // eaten, still open
  click(10, 10);
  EXPECT_TRUE(closed.empty());
  EXPECT_TRUE(ModalLayer::any_open());
  m->close();
  // No frame has run since the first close, so this call checks that a closing layer does not
  // report twice.
  m->close();  // once only
  EXPECT_EQ(closed, std::vector<std::string>{"Delete"});
  frame();
  EXPECT_FALSE(ModalLayer::any_open());
}

TEST_F(ModalTest, ScrimTapDismissesButADragOrAPanelPressDoesNot) {
  auto* under = ui->add_child<Probe>("Under");
  under->set_rect({0, 0, 100, 100});
  ui->move_child(under, 0);
  open("Sheet");
  // A drag of 9 px that starts on the scrim.
  send(InputEvent::mouse_button(MOUSE_LEFT, true, 10, 10));
  // One pixel more than the 8 px shift that still taps at the end of this test.
  send(InputEvent::mouse_button(MOUSE_LEFT, false, 19, 10));
  // A press on the panel released over the scrim.
  send(InputEvent::mouse_button(MOUSE_LEFT, true, 600, 300));
  // The press at 600, 300 is inside the panel, which spans 540 to 740 by 260 to 460; a release on
  // the scrim is not enough to dismiss.
  send(InputEvent::mouse_button(MOUSE_LEFT, false, 10, 10));
  EXPECT_TRUE(closed.empty());
  EXPECT_EQ(under->presses(), 0);  // nothing beneath the scrim is reached
  send(InputEvent::mouse_button(MOUSE_LEFT, true, 10, 10));
  send(InputEvent::mouse_button(MOUSE_LEFT, false, 18, 10));  // 8 px still taps
  EXPECT_EQ(closed, std::vector<std::string>{"Sheet"});
}

TEST_F(ModalTest, FreedWithoutCloseLeavesTheStackQuietly) {
  auto* m = open("Gone");
  m->free();
  EXPECT_FALSE(ModalLayer::any_open());
  EXPECT_TRUE(closed.empty());
}

}  // namespace
}  // namespace engine
