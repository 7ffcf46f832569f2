// Opening mobile screens by id, the NPC dialogue's arguments and the
// touch-scroll rule.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "client/ui/mobile/hud/screen_opener.h"
#include "engine/core/deferred.h"
#include "engine/core/scene_registry.h"
#include "engine/core/scene_tree.h"
#include "engine/ui/button.h"
#include "engine/ui/control.h"
#include "engine/ui/gui.h"
#include "engine/ui/scroll_bar.h"
#include "engine/ui/scroll_container.h"

namespace client {
namespace {

// Stub screens stand in for two real ones, so the opener's choice of instance and the arguments it
// passes can be read back from logs. The fixture builds a live tree with a sized root and a
// registry that knows two scene paths, then hands both to the opener. Opening a screen runs a
// factory, and the stub's open_with adds to a log owned by the fixture, so the screens must be
// gone before the logs are. The remaining tests call the static rules directly and need no
// fixture.
struct Opened : MScreen {
  std::vector<engine::Dict>* log;
  explicit Opened(std::vector<engine::Dict>* l) : log(l) {}
  void open_with(const engine::Dict& args) override { log->push_back(args); }
};

class ScreenOpenerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The deferred queue is shared between tests, so it is emptied here and again at the end, or a
    // leftover call could run against another test's nodes.
    engine::clear_deferred();
    engine::Gui::of(tree).set_viewport_size({844, 390});
    auto r = std::make_unique<engine::Control>("Root");
    r->set_size({844, 390});
    // The raw pointer is taken before the move below gives the node to the tree.
    root = r.get();
    tree.change_scene_to_node(std::move(r));
    // Only two paths are registered, which lets a known id such as "bank" fail for want of a scene
    // rather than as an unknown id.
    scenes.add("ui/mobile/screens/Menu/menu_screen", [this] { return std::make_unique<Opened>(&menu_log); });
    scenes.add("ui/mobile/screens/Amigos/amigos_screen", [this] { return std::make_unique<Opened>(&friends_log); });
    opener = std::make_unique<ScreenOpener>(*root, scenes);
  }
  void TearDown() override {
    // The opener was built on a reference to root, so it goes before the tree frees that node. The
    // queue is cleared last to drop whatever the freeing may have deferred.
    opener.reset();
    tree.get_root()->free_children();
    engine::clear_deferred();
  }

  engine::SceneTree tree;
  engine::SceneRegistry scenes;
  engine::Control* root = nullptr;
  std::unique_ptr<ScreenOpener> opener;
  std::vector<engine::Dict> menu_log, friends_log;
};

TEST_F(ScreenOpenerTest, OneInstancePerIdAndNothingForUnknownOrMissing) {
  MScreen* a = opener->open("menu");
  ASSERT_NE(a, nullptr);
  MScreen* f = opener->open("friends", {{"tab", 1}});
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->presentation(), MScreen::Presentation::PANEL_RIGHT);
  EXPECT_EQ(a->presentation(), MScreen::Presentation::FULL);
  // The same id again: the same instance on top, opened with the new arguments.
  EXPECT_EQ(opener->open("menu", {{"again", true}}), a);
  // The last child is drawn over its siblings, so the reused screen must have moved behind the
  // friends panel in child order.
  EXPECT_EQ(root->get_children().back(), a);
  ASSERT_EQ(menu_log.size(), 2u);
  EXPECT_EQ(menu_log[1]["again"], true);
  // A closing screen is never reused.
  a->close();
  MScreen* b = opener->open("menu");
  EXPECT_NE(b, a);
  EXPECT_EQ(opener->open("nonsense"), nullptr);
  EXPECT_EQ(opener->open("bank"), nullptr);  // a known id whose screen is not registered
  EXPECT_EQ(opener->open(""), nullptr);
}

TEST(ScreenOpenerRules, NpcDialogueArguments) {
  const auto args = ScreenOpener::dialog_args("Velho Tom", engine::Dict::array({"Olá!", "Boa viagem."}));
  ASSERT_TRUE(args.has_value());
  EXPECT_EQ((*args)["name"], "Velho Tom");
  // Both lines come through, and a single closing answer is supplied although the caller gave
  // none.
  EXPECT_EQ((*args)["lines"].size(), 2u);
  ASSERT_EQ((*args)["answers"].size(), 1u);
  EXPECT_EQ((*args)["answers"][0]["text"], "Até mais");
  EXPECT_EQ((*args)["answers"][0]["kind"], "close");
  struct Case {
    const char* name;
    engine::Dict lines;
  };
  // Only a non-empty array makes a dialogue. The object has one entry, so a check on size alone
  // would let it through.
  const Case bad[] = {{"empty list", engine::Dict::array()}, {"a string", "Olá"}, {"an object", {{"a", 1}}},
                      {"null", nullptr}};
  for (const Case& c : bad) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(ScreenOpener::dialog_args("Tom", c.lines).has_value());
  }
}

TEST(ScreenOpenerRules, ControlsInScrolledListsPassThePointer) {
  engine::Control root;
  auto* scroll = root.add_child<engine::ScrollContainer>();
  // The button sits two levels below the scroll container, so looking at the direct parent would
  // not find it.
  auto* row = scroll->add_child<engine::Control>()->add_child<engine::Button>();
  // The bar is inside the container too, but it has to keep Stop so that a drag on it moves the
  // bar instead of passing through.
  auto* bar = scroll->add_child<engine::VScrollBar>();
  auto* outside = root.add_child<engine::Button>();
  auto* ignoring = scroll->add_child<engine::Control>();
  // Changing Ignore to Pass would make a control that takes no pointer input start receiving it.
  ignoring->set_mouse_filter(engine::MouseFilter::Ignore);
  row->set_mouse_filter(engine::MouseFilter::Stop);
  bar->set_mouse_filter(engine::MouseFilter::Stop);
  outside->set_mouse_filter(engine::MouseFilter::Stop);
  // The result says whether the filter was changed.
  EXPECT_TRUE(ScreenOpener::pass_touch_scroll(*row, root));
  EXPECT_EQ(row->get_mouse_filter(), engine::MouseFilter::Pass);
  EXPECT_FALSE(ScreenOpener::pass_touch_scroll(*bar, root));
  EXPECT_EQ(bar->get_mouse_filter(), engine::MouseFilter::Stop);
  EXPECT_FALSE(ScreenOpener::pass_touch_scroll(*outside, root));
  EXPECT_FALSE(ScreenOpener::pass_touch_scroll(*ignoring, root));
  EXPECT_EQ(ignoring->get_mouse_filter(), engine::MouseFilter::Ignore);
  // Under a scroll container but outside this root: left alone.
  engine::Control other;
  auto* lone = other.add_child<engine::ScrollContainer>()->add_child<engine::Button>();
  lone->set_mouse_filter(engine::MouseFilter::Stop);
  EXPECT_FALSE(ScreenOpener::pass_touch_scroll(*lone, root));
}

}  // namespace
}  // namespace client
