// The screen frame and its host: opening, re-opening and closing test
// scenes by the close button, the back keys and an outside tap, with the
// modal stack, reduced motion and the section rail.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "client/ui/mobile/kit/m_button.h"
#include "client/ui/mobile/kit/m_modal.h"
#include "client/ui/mobile/kit/m_screen.h"
#include "client/ui/mobile/kit/m_tabs.h"
#include "client/ui/mobile/kit/screen_host.h"
#include "engine/core/scene_registry.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/line_edit.h"
#include "engine/ui/margin_container.h"
#include "engine/ui/panel_container.h"
#include "kit_fixture.h"

namespace client::test {
namespace {

using engine::Vector2;

// A screen that counts what the host asks of it.
class TestScreen : public MScreen {
 public:
  std::string_view get_class() const override { return "TestScreen"; }
  // Counts calls and keeps the latest arguments. A count of 2 on one object is how a test tells a
  // re-opened screen from a new one.
  void open_with(const engine::Dict& args) override {
    ++opens;
    last_args = args;
  }
  int opens = 0;
  engine::Dict last_args;
};

// Puts a ScreenHost over the fixture's root with a small scene registry of its own, so tests can
// open screens by id and path as the host's callers do.
class ScreenFrameTest : public KitTest {
 protected:
  // The base set-up runs first because it provides the root used below. The root's 1280 × 400 size
  // is what the panel positions in these tests are worked out from.
  void SetUp() override {
    KitTest::SetUp();
    ship_art({MScreen::CLOSE_ICON});
    root->set_size({1280, 400});
    registry.add("ui/mobile/screens/Bolsa/bolsa_screen", [] { return std::make_unique<TestScreen>(); });
    registry.add("ui/mobile/screens/Chat/chat_screen", [] { return std::make_unique<TestScreen>(); });
    // A plain control under a screen path: the scene can be made, but it is no MScreen, so the
    // host has to refuse it.
    registry.add("ui/mobile/screens/Nada/not_a_screen", [] { return std::make_unique<engine::Control>(); });
    host = std::make_unique<ScreenHost>(*root, registry);
  }
  // Opens through the host and runs one frame. The id "chat" gets the chat scene and other ids get
  // the bag scene. The result is null when the host returns nothing or something other than a
  // TestScreen.
  TestScreen* open(const char* id, const char* presentation, engine::Dict args = engine::Dict::object()) {
    const std::string path = std::string("ui/mobile/screens/") + (std::string(id) == "chat" ? "Chat/chat_screen"
                                                                                           : "Bolsa/bolsa_screen");
    auto* s = dynamic_cast<TestScreen*>(host->open(id, path, presentation, args));
    frames(1);
    return s;
  }
  void escape() { key(27); }
  // Looks at the root's direct children, so a closing screen still counts while it fades and drops
  // out once it is freed.
  int screens() const {
    int n = 0;
    for (engine::Node* c : root->get_children())
      if (dynamic_cast<MScreen*>(c)) ++n;
    return n;
  }
  engine::SceneRegistry registry;
  // Declared after the registry it is built with, so it is destroyed before it.
  std::unique_ptr<ScreenHost> host;
};

TEST_F(ScreenFrameTest, HostOpensTagsReopensAndRefusesNonScreens) {
  // Set before opening, so the first layout already has the side insets.
  host->set_margins({40, 0, 40, 0});
  auto* s = open("bag", "right", {{"tab", 1}});
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->get_meta(MScreen::SCREEN_ID_META), "bag");
  EXPECT_TRUE(s->is_panel());
  EXPECT_EQ(s->opens, 1);
  frames(20);
  // The panel sits against the right inset: 1280 - 40 - 520 = 720.
  EXPECT_EQ(s->get_position(), Vector2(720, 0));
  EXPECT_EQ(s->get_size(), Vector2(520, 400));
  ASSERT_NE(s->catcher(), nullptr);
  EXPECT_EQ(s->catcher()->get_name(), "PanelCatcher");
  // The catcher is a child of the panel, so its position is relative to it: -720 puts it at the
  // root's left edge, and 1280 wide it spans the whole root, insets included. Being the first
  // child keeps it behind the panel's own content.
  EXPECT_EQ(s->get_child(0), s->catcher());
  EXPECT_EQ(s->catcher()->get_position(), Vector2(-720, 0));
  EXPECT_EQ(s->catcher()->get_size(), Vector2(1280, 400));

  auto* chat = open("chat", "left");
  ASSERT_NE(chat, nullptr);
  EXPECT_EQ(chat->presentation(), MScreen::Presentation::PANEL_LEFT);
  // The same id again: the open one, to the front, with the new arguments.
  EXPECT_EQ(open("bag", "right", {{"tab", 2}}), s);
  // The same object was asked to open a second time; no other bag screen was made.
  EXPECT_EQ(s->opens, 2);
  EXPECT_EQ(s->last_args["tab"], 2);
  // The last child of the root is the front one, so re-opening moved the bag past the chat.
  EXPECT_EQ(root->get_child(root->get_child_count() - 1), s);
  EXPECT_EQ(screens(), 2);

  // Two ways to fail: a scene that is not a screen, then a path with no scene. Both give null and
  // leave no extra screen behind.
  EXPECT_EQ(host->open("x", "ui/mobile/screens/Nada/not_a_screen", "", engine::Dict::object()), nullptr);
  EXPECT_EQ(host->open("y", "ui/mobile/screens/missing", "", engine::Dict::object()), nullptr);
  EXPECT_EQ(screens(), 2);
  EXPECT_TRUE(log.contains("not a screen frame"));
}

TEST_F(ScreenFrameTest, CloseOnceTagFirstInputBlockedThenFreed) {
  auto* s = open("bag", "right");
  frames(20);
  // The reference turns false when the screen is freed and does not keep it alive, so it can be
  // asked after the bare pointer s has gone stale.
  engine::Ref<MScreen> ref(s);
  int closed = 0;
  // Starts as true so that the later check also fails if the closed handler never ran.
  bool tagged_at_closed = true;
  s->closed.connect([&] {
    ++closed;
    tagged_at_closed = s->has_meta(MScreen::SCREEN_ID_META);
  });
  auto* field = s->content().add_child<engine::LineEdit>();
  auto* button = s->content().add_child<MButton>("Usar");
  button->set_position({40, 80});
  int presses = 0;
  button->pressed.connect([&] { ++presses; });
  frames(1);
  tap(centre(*button));
  ASSERT_EQ(presses, 1);  // the tap reaches it while open
  field->grab_focus();
  s->close();
  // The second call must be harmless: closed is still emitted once.
  s->close();
  EXPECT_EQ(closed, 1);
  // The id tag is already off when closed is emitted, so a listener that opens the same id again
  // is not handed the screen that is going away.
  EXPECT_FALSE(tagged_at_closed);
  EXPECT_TRUE(s->is_closing());
  // Closing drops the field's focus and bars it from taking focus again, so keys typed during the
  // fade do not land in it.
  EXPECT_FALSE(field->has_focus());
  EXPECT_EQ(field->get_focus_mode(), engine::FocusMode::None);
  // A request for the id during the fade makes a new one.
  auto* again = open("bag", "right");
  EXPECT_NE(again, s);
  EXPECT_TRUE(ref);
  EXPECT_TRUE(again->is_top_screen());
  frames(3);  // within 0.1 s: still there, blocking input
  // Stops the test here if the screen is gone, because the button tapped below is its child and
  // would be a dangling pointer.
  ASSERT_TRUE(ref);
  // The new screen covers the old one. Hidden, it cannot be the reason the tap fails, so the
  // unchanged press count shows that the fading screen blocks input itself.
  again->set_visible(false);  // nothing in front of the fading one
  tap(centre(*button));
  EXPECT_EQ(presses, 1);
  EXPECT_LT(s->get_modulate().a, 1.0f);
  // With the frame inside open(), this makes 1 + 3 + 6 = 10 frames, about 0.17 s at 60 a second
  // and so past the 0.1 s fade.
  frames(6);
  EXPECT_FALSE(ref);
  EXPECT_EQ(screens(), 1);
}

TEST_F(ScreenFrameTest, ReducedMotionShowsAtOnceAndFreesThatFrame) {
  // Set before opening, since both the way in and the way out are checked.
  reduce_motion(true);
  auto* s = open("bag", "");
  EXPECT_FALSE(s->is_animating());
  EXPECT_EQ(s->get_modulate().a, 1.0f);
  engine::Ref<MScreen> ref(s);
  s->close();
  // One frame is enough, where a normal close needs its fade to run out first.
  frames(1);
  EXPECT_FALSE(ref);
}

TEST_F(ScreenFrameTest, BackKeysCloseTheFrontScreenOnlyAndDeferToAModal) {
  // Both are opened without a side, the chat later, so it is in front of the bag.
  auto* a = open("bag", "");
  auto* b = open("chat", "");
  frames(20);
  EXPECT_TRUE(b->is_top_screen());
  EXPECT_FALSE(a->is_top_screen());
  escape();
  EXPECT_TRUE(b->is_closing());
  EXPECT_FALSE(a->is_closing());
  // A closing screen no longer counts as the top one, though it is still drawn. Without that, a
  // second back press during the fade would be lost on b.
  EXPECT_TRUE(a->is_top_screen());  // while b fades
  // The back event is a separate input from the Escape key and must lead to the same close.
  send(engine::InputEvent::back());
  EXPECT_TRUE(a->is_closing());
  frames(10);
  EXPECT_EQ(screens(), 0);

  auto* c = open("bag", "");
  frames(20);
  // The modal lives inside the screen's content, and Escape must still go to the modal before the
  // screen around it.
  auto* modal = c->content().add_child<MModal>();
  frames(1);
  ASSERT_TRUE(MModal::any_open());
  escape();
  EXPECT_FALSE(c->is_closing());
  frames(1);
  EXPECT_FALSE(MModal::any_open());
  (void)modal;
  // With the modal gone, the same key reaches the screen again: one press closes one layer.
  escape();
  EXPECT_TRUE(c->is_closing());
}

TEST_F(ScreenFrameTest, OutsideTapClosesAPanelUnlessDraggedOrUnderAModal) {
  // No margins are set here, so the panel covers x from 1280 - 520 = 760 on. A tap at x 1000 is
  // inside it and one at 200 is outside.
  auto* s = open("bag", "right");
  frames(20);
  // Inside the panel nothing happens.
  tap({1000, 200});
  EXPECT_FALSE(s->is_closing());
  // Press outside, drag 20, release: stays.
  press({200, 200});
  // Press, move and release are sent one by one because a tap helper could not put a drag, or a
  // modal, between them.
  move({220, 200});
  release({220, 200});
  EXPECT_FALSE(s->is_closing());
  // A modal opening between press and release: the release closes nothing.
  press({200, 200});
  // Added to the root and not to the panel: the panel has to notice a modal wherever it hangs in
  // the tree.
  auto* modal = root->add_child<MModal>();
  frames(1);
  ASSERT_TRUE(MModal::any_open());
  release({200, 200});
  EXPECT_FALSE(s->is_closing());
  // Once it has closed, the same tap closes the panel.
  modal->close();
  frames(1);
  // Shows that the modal alone held the panel open, and that the interrupted press left nothing
  // behind that blocks a fresh tap.
  tap({200, 200});
  EXPECT_TRUE(s->is_closing());
  frames(10);

  // A finger alone, with no mouse made of it, closes too.
  auto* t = open("bag", "right");
  frames(20);
  send(engine::InputEvent::touch(0, true, 200, 200));
  send(engine::InputEvent::touch(0, false, 200, 200));
  EXPECT_TRUE(t->is_closing());
}

TEST_F(ScreenFrameTest, CloseButtonTitleAndActionBar) {
  auto* s = open("bag", "");
  frames(20);
  s->set_title("aviso da guilda");
  EXPECT_EQ(s->title_label().get_text(), "AVISO DA GUILDA");
  // Upper case has to work on whole UTF-8 characters. A plain ASCII conversion would leave ç, ã, é
  // and ú small. The context line below keeps its case.
  s->set_title("ação é última");
  EXPECT_EQ(s->title_label().get_text(), "AÇÃO É ÚLTIMA");
  s->set_context("Nível 12");
  EXPECT_EQ(s->context_label().get_text(), "Nível 12");
  EXPECT_EQ(s->close_button().get_tooltip_text(), "Fechar");
  EXPECT_FALSE(s->action_bar().is_visible());
  std::vector<std::unique_ptr<engine::Control>> buttons;
  buttons.push_back(std::make_unique<MButton>("Usar"));
  buttons.push_back(std::make_unique<MButton>("Vender"));
  // The buttons are moved in, so the screen owns them from here on.
  s->show_action_bar("2 itens", std::move(buttons));
  EXPECT_TRUE(s->action_bar().is_visible());
  EXPECT_EQ(s->action_buttons().get_child_count(), 2);
  s->hide_action_bar();
  EXPECT_FALSE(s->action_bar().is_visible());
  // Hiding changes visibility and leaves the buttons where they are.
  EXPECT_EQ(s->action_buttons().get_child_count(), 2);
  // Full screens take only the side insets.
  s->set_margins({47, 10, 47, 21});
  auto& col = s->framed_column();
  EXPECT_EQ(col.get_theme_constant("margin_left"), 47);
  EXPECT_EQ(col.get_theme_constant("margin_top"), 0);
  EXPECT_EQ(col.get_theme_constant("margin_bottom"), 0);
  EXPECT_FALSE(s->is_wide() && root->get_size().x < 760);
  tap(centre(s->close_button()));
  EXPECT_TRUE(s->is_closing());
}

TEST_F(ScreenFrameTest, RailComesWithThreeSectionsAndGoesWithTwo) {
  auto* s = open("bag", "right");
  frames(20);
  std::vector<int> picked;
  s->section_changed.connect([&](int i) { picked.push_back(i); });
  const std::vector<engine::Dict> two = {{{"text", "A"}}, {{"text", "B"}}};
  s->set_sections(two);
  EXPECT_EQ(s->rail(), nullptr);
  const std::vector<engine::Dict> four = {{{"text", "Itens"}}, {{"text", "Equip."}}, {{"text", "Missões"}},
                                          {{"text", "Mais"}}};
  // The second argument picks the section that starts active. It is set quietly: the picked list
  // later holds the tap alone, with no entry for section 1.
  s->set_sections(four, 1);
  ASSERT_NE(s->rail(), nullptr);
  EXPECT_EQ(s->rail()->active(), 1);
  // Lets the new rail be laid out, since the tap point is read from the button's place on screen.
  frames(2);
  tap(centre(*s->rail()->buttons()[2]));
  EXPECT_EQ(picked, std::vector<int>{2});
  s->set_sections(two);
  EXPECT_EQ(s->rail(), nullptr);
  frames(1);
  // Taking the rail away with a section chosen emits no further change.
  EXPECT_EQ(picked, std::vector<int>{2});
}

TEST_F(ScreenFrameTest, ResizeDuringASlideKeepsThePosition) {
  auto* s = open("bag", "right");
  // With the frame inside open(), three frames have run, too few for the slide to end. The resize
  // must fall in the middle of it.
  frames(2);
  ASSERT_TRUE(s->is_animating());
  root->set_size({800, 400});
  frames(1);
  EXPECT_FLOAT_EQ(s->get_size().x, 440);
  // The slide still aims at the old place, 1280 - 520 = 760, and has not reached it. Its width has
  // already changed to the 440 used at 800.
  EXPECT_GT(s->get_position().x, 760);  // still sliding towards where it was going
  frames(20);
  // Once the slide is over the new layout applies: 800 - 440 = 360.
  EXPECT_FLOAT_EQ(s->get_position().x, 360);  // then in its new place
  // With no slide running, a resize takes effect at once, without a frame in between. A change of
  // height leaves x and width alone.
  root->set_size({800, 300});
  EXPECT_FLOAT_EQ(s->get_position().x, 360);
  EXPECT_FLOAT_EQ(s->get_size().x, 440);
  EXPECT_EQ(s->get_size().y, 300);
}

}  // namespace
}  // namespace client::test
