/*
 * Tests how one input event travels through a scene tree: first to the nodes listening at the
 * input stage, then to those for unhandled keys, then to those for unhandled input. Within a stage
 * the node latest in tree order hears first, so a child comes before its parent. Ear nodes write
 * their name and stage to a shared journal, and comparing the whole journal catches wrong order,
 * missing calls and extra calls alike. The last test instead asks the tree directly whether a
 * subtree has listeners.
 */
#include "engine/input/input_router.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/input_event.h"
#include "engine/core/node.h"
#include "engine/core/scene_tree.h"

namespace engine {
namespace {

// Writes "<name>:<stage>" for every stage that reaches it.
struct Ear : Node {
  // Borrowed from the test and shared by its Ears, so the entries show the order across nodes.
  std::vector<std::string>* j;
  // Optional, and run after the journal entry, so a handler that accepts the event or frees a node
  // has already left its own mark.
  std::function<void(InputEvent&)> on_input;
  Ear(std::string name, std::vector<std::string>* journal) : Node(std::move(name)), j(journal) {}
  void _input(InputEvent& e) override {
    j->push_back(get_name() + ":input");
    if (on_input) on_input(e);
  }
  void _unhandled_key_input(InputEvent&) override { j->push_back(get_name() + ":key"); }
  void _unhandled_input(InputEvent&) override { j->push_back(get_name() + ":unhandled"); }
};

// Builds a key press, so that the unhandled key stage applies as well as the other two.
InputEvent key() {
  InputEvent e;
  e.type = InputType::Key;
  e.pressed = true;
  e.keycode = 'a';
  return e;
}

TEST(InputRouter, StagesReachOnlyTheNodesThatAskedTopmostFirst) {
  struct Case {
    const char* name;
    std::function<void(Ear& a, Ear& b, Ear& c)> setup;
    std::vector<std::string> want;
  };
  auto all = [](Ear& n) {
    n.set_process_input(true);
    n.set_process_unhandled_key_input(true);
    n.set_process_unhandled_input(true);
  };
  // The tree is A, then Group with B inside, then C, so the order heard is C, B, A. B's extra
  // depth makes no difference; only its place in the walk counts.
  const std::vector<Case> cases = {
      {"nobody asked", [](Ear&, Ear&, Ear&) {}, {}},
      {"one stage each",
       [](Ear& a, Ear& b, Ear& c) {
         a.set_process_input(true);
         b.set_process_unhandled_key_input(true);
         c.set_process_unhandled_input(true);
       },
       {"A:input", "B:key", "C:unhandled"}},
      {"all of them, reverse tree order",
       [&](Ear& a, Ear& b, Ear& c) {
         all(a);
         all(b);
         all(c);
       },
       {"C:input", "B:input", "A:input", "C:key", "B:key", "A:key", "C:unhandled", "B:unhandled", "A:unhandled"}},
      {"asked and took it back",
       [&](Ear& a, Ear& b, Ear&) {
         all(a);
         a.set_process_input(false);
         a.set_process_unhandled_key_input(false);
         b.set_process_unhandled_input(true);
       },
       {"B:unhandled", "A:unhandled"}},
      {"a listener eats the event",
       [&](Ear& a, Ear& b, Ear& c) {
         all(a);
         all(c);
         b.set_process_input(true);
         // Accepted in the first stage, the event skips A and also the two later stages, although
         // A and C asked for them.
         b.on_input = [](InputEvent& e) { e.accept(); };
       },
       {"C:input", "B:input"}},
      {"a paused listener hears nothing",
       [&](Ear& a, Ear& b, Ear&) {
         all(a);
         all(b);
         // Always exempts A from the pause, while B keeps its default mode and falls silent.
         a.set_process_mode(ProcessMode::Always);
         a.get_tree()->set_pause(true);
       },
       {"A:input", "A:key", "A:unhandled"}},
      {"a listener frees a later one mid-stage",
       [&](Ear& a, Ear& b, Ear& c) {
         all(a);
         all(c);
         // C only queues A, which leaves it alive for now; B then frees it at once, just before
         // A's turn. The router must not call the node it was about to reach, and the later stages
         // go on with C alone.
         c.on_input = [&a](InputEvent&) { a.queue_free(); };
         b.set_process_input(true);
         b.on_input = [&a](InputEvent&) { a.free(); };
       },
       {"C:input", "B:input", "C:key", "C:unhandled"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneTree tree;
    std::vector<std::string> j;
    auto* a = tree.get_root()->add_child<Ear>("A", &j);
    auto* group = tree.get_root()->add_child<Node>("Group");
    auto* b = group->add_child<Ear>("B", &j);
    auto* cc = tree.get_root()->add_child<Ear>("C", &j);
    c.setup(*a, *b, *cc);
    InputEvent e = key();
    input_router().dispatch(tree, e);
    EXPECT_EQ(j, c.want);
  }
}

TEST(InputRouter, ListenersFollowTheTreeAsItChanges) {
  SceneTree tree;
  std::vector<std::string> j;
  auto* a = tree.get_root()->add_child<Ear>("A", &j);
  auto* b = tree.get_root()->add_child<Ear>("B", &j);
  a->set_process_input(true);
  b->set_process_input(true);
  auto send = [&] {
    j.clear();
    InputEvent e = key();
    input_router().dispatch(tree, e);
    return j;
  };
  EXPECT_EQ(send(), (std::vector<std::string>{"B:input", "A:input"}));
  tree.get_root()->move_child(b, 0);
  EXPECT_EQ(send(), (std::vector<std::string>{"A:input", "B:input"})) << "moved first: now below";
  // The returned pointer owns A while it is outside the tree, so the plain pointer a stays usable.
  auto held = tree.get_root()->remove_child(a);
  EXPECT_EQ(send(), (std::vector<std::string>{"B:input"})) << "out of the tree: not heard";
  held->set_process_unhandled_input(true);  // asked while outside
  // A is now a child of B and so follows it in tree order, which is why it hears first. Both its
  // earlier request and the one made outside the tree take effect.
  b->add_child(std::move(held));
  EXPECT_EQ(send(), (std::vector<std::string>{"A:input", "B:input", "A:unhandled"})) << "back in, with what it asked";
  // A listener added by a handler hears from the next event on.
  a->on_input = [&](InputEvent&) {
    // The check keeps later events from adding a second Late. As the root's last child, Late would
    // be heard first, so the next journal proves it was left out of the event that created it.
    if (!tree.get_root()->get_node_or_null("Late")) tree.get_root()->add_child<Ear>("Late", &j)->set_process_input(true);
  };
  EXPECT_EQ(send(), (std::vector<std::string>{"A:input", "B:input", "A:unhandled"}));
  EXPECT_EQ(send(), (std::vector<std::string>{"Late:input", "A:input", "B:input", "A:unhandled"}));
}

TEST(InputRouter, ListenersBelowANodeAreAnsweredFromTheTreeOrder) {
  SceneTree tree;
  Node* world = tree.get_root()->add_child<Node>("World");
  Node* chunk = world->add_child<Node>("Chunk");
  Node* other = world->add_child<Node>("Other");
  Node* ear = chunk->add_child<Node>("Ear");
  ear->set_process_unhandled_input(true);
  EXPECT_TRUE(tree.has_listener_below(world, InputStage::Unhandled));
  EXPECT_TRUE(tree.has_listener_below(chunk, InputStage::Unhandled));
  // The node itself counts: Ear has no children, yet the answer is true.
  EXPECT_TRUE(tree.has_listener_below(ear, InputStage::Unhandled));
  EXPECT_FALSE(tree.has_listener_below(other, InputStage::Unhandled));
  // Asked per stage, so a listener for unhandled input does not show up under the input stage.
  EXPECT_FALSE(tree.has_listener_below(world, InputStage::Input));
  // Moves the listener without asking for input again; the answers for both branches must swap
  // from the new tree order alone.
  ear->reparent(other);
  EXPECT_FALSE(tree.has_listener_below(chunk, InputStage::Unhandled));
  EXPECT_TRUE(tree.has_listener_below(other, InputStage::Unhandled));
}

}  // namespace
}  // namespace engine
