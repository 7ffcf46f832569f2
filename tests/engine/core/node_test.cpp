/*
 * Tests the node tree: path and pattern lookup, sibling names, ownership, lifecycle order, groups,
 * signals and deletion. Probe nodes write their lifecycle calls to a journal owned by the test, so
 * order and repeats can be compared as plain lists. A parent owns its children, and remove_child
 * hands that ownership back to the caller. Freeing acts at once, while queue_free waits for a tree
 * step and free_children_later for the deferred queue. Ref handles show whether a node is still
 * alive without touching it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/deferred.h"
#include "engine/core/dict_value.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene_tree.h"

namespace engine {
namespace {

// Records its lifecycle calls into a shared journal.
struct Probe : Node {
  // Borrowed, not owned. Destroying a tree still calls _exit_tree on the nodes in it, so a journal
  // must outlive any tree that holds probes; the tests declare it first for that reason.
  std::vector<std::string>* journal;
  int enters = 0, exits = 0, readies = 0;
  Probe(std::string name, std::vector<std::string>* j) : Node(std::move(name)), journal(j) {}
  std::string_view get_class() const override { return "Probe"; }
  void _enter_tree() override {
    ++enters;
    journal->push_back("enter " + get_name());
  }
  void _ready() override {
    ++readies;
    journal->push_back("ready " + get_name());
  }
  void _exit_tree() override {
    ++exits;
    journal->push_back("exit " + get_name());
  }
};

struct Button : Node {
  using Node::Node;
  // This name is also what an unnamed child is called when it is added, as the sibling name test
  // shows.
  std::string_view get_class() const override { return "Button"; }
};

// Window
//   VBox
//     TitleBar
//       CloseButton (Button)
//     Body
//       Item1, Item2, Other
class TreeFixture : public ::testing::Test {
 protected:
  // The fixture is built anew for each test, so a test may add or free nodes without affecting the
  // next one. The root is already in the tree, so each node here enters as it is added.
  void SetUp() override {
    window = tree.get_root()->add_child<Node>("Window");
    auto* vbox = window->add_child<Node>("VBox");
    auto* bar = vbox->add_child<Node>("TitleBar");
    close = bar->add_child<Button>("CloseButton");
    body = vbox->add_child<Node>("Body");
    body->add_child<Node>("Item1");
    body->add_child<Node>("Item2");
    body->add_child<Node>("Other");
  }
  SceneTree tree;
  // These three point at nodes owned by the tree and are never deleted here.
  Node* window = nullptr;
  Node* body = nullptr;
  Button* close = nullptr;
};

TEST_F(TreeFixture, PathsResolveRelativeParentAndAbsolute) {
  struct Case {
    const char* from;
    const char* path;
    const char* expected;  // path of the result, or "" for none
  };
  const Case cases[] = {
      {"/root/Window", "VBox/TitleBar/CloseButton", "/root/Window/VBox/TitleBar/CloseButton"},
      {"/root/Window/VBox/Body", "..", "/root/Window/VBox"},
      {"/root/Window/VBox/Body", "../TitleBar", "/root/Window/VBox/TitleBar"},
      {"/root/Window/VBox/Body", "./Item2", "/root/Window/VBox/Body/Item2"},
      {"/root/Window/VBox/Body", "/root/Window", "/root/Window"},
      {"/root/Window/VBox/Body", "/root", "/root"},
      {"/root/Window", "", "/root/Window"},
      {"/root/Window", "VBox//Body", "/root/Window/VBox/Body"},
      {"/root/Window", "VBox/Missing", ""},
      {"/root/Window", "/Window", ""},  // absolute paths start at the root's name
      {"/root", "..", ""},
      {"/root/Window", "vbox", ""},  // names are case-sensitive
  };
  for (const auto& c : cases) {
    Node* from = tree.get_root()->get_node_or_null(c.from);
    // A wrong start path must stop the test here, because the next line calls through the pointer.
    ASSERT_NE(from, nullptr) << c.from;
    Node* got = from->get_node_or_null(c.path);
    // A miss is turned into an empty string so that found and not-found rows share one comparison.
    EXPECT_EQ(got ? got->get_path() : std::string(), c.expected) << c.from << " + " << c.path;
  }
}

TEST_F(TreeFixture, GetNodeLogsAMissAndTypedLookupChecksTheClass) {
  LogCapture cap;
  EXPECT_EQ(window->get_node("VBox/Nope"), nullptr);
  EXPECT_TRUE(cap.contains("VBox/Nope"));
  EXPECT_EQ(window->get_node<Button>("VBox/TitleBar/CloseButton"), close);
  // Body exists but is not a Button, so the typed lookup gives null just as for a missing node.
  EXPECT_EQ(window->get_node_or_null<Button>("VBox/Body"), nullptr);
  EXPECT_EQ(close->get_class(), "Button");
}

TEST_F(TreeFixture, FindChildMatchesWildcardsDepthFirst) {
  struct Case {
    const char* pattern;
    bool recursive;
    const char* first;  // name found, "" for none
    size_t all;
  };
  // The node searched from is not part of the result. Below Window, "*" gives 7: VBox, TitleBar,
  // CloseButton, Body, Item1, Item2 and Other. Without recursion only VBox is a candidate, so
  // "Body" is not found. A pattern must cover the whole name, which is why "Item" matches none of
  // them.
  const Case cases[] = {
      {"Item*", true, "Item1", 2},  {"Item?", true, "Item1", 2}, {"*Button", true, "CloseButton", 1},
      {"*", false, "VBox", 1},      {"*", true, "VBox", 7},      {"Body", false, "", 0},
      {"Body", true, "Body", 1},    {"I*m*", true, "Item1", 2},  {"Item", true, "", 0},
  };
  for (const auto& c : cases) {
    Node* got = window->find_child(c.pattern, c.recursive);
    EXPECT_EQ(got ? got->get_name() : std::string(), c.first) << c.pattern;
    EXPECT_EQ(window->find_children(c.pattern, c.recursive).size(), c.all) << c.pattern;
  }
  EXPECT_EQ(window->find_children("*e*").size(), 5u);  // TitleBar CloseButton Item1 Item2 Other
  EXPECT_EQ(close->find_parent("V*"), window->get_node("VBox"));
}

TEST(NameMatch, GlobRules) {
  EXPECT_TRUE(name_matches("", "*"));
  EXPECT_TRUE(name_matches("abc", "a*c"));
  // The star must be able to retry: stopping at the first "bc" leaves two letters over, so it has
  // to take "abc" before the rest matches.
  EXPECT_TRUE(name_matches("abcbc", "*bc"));
  // A question mark stands for exactly one character, so "a?" cannot cover three letters.
  EXPECT_FALSE(name_matches("abc", "a?"));
  EXPECT_FALSE(name_matches("ab", "abc"));
  EXPECT_TRUE(name_matches("a*b", "a*b"));
}

TEST_F(TreeFixture, ClassLookupFindsFirstChildAndAllBelow) {
  auto* bar = window->get_node("VBox/TitleBar");
  EXPECT_EQ(bar->get_first_child_of<Button>(), close);
  EXPECT_EQ(window->get_first_child_of<Button>(), nullptr);  // not a direct child
  body->add_child<Button>("Ok");
  // Results come in tree order: TitleBar stands before Body, so CloseButton comes before the new
  // button although both are below the same VBox.
  auto all = window->find_children_of<Button>();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0], close);
  EXPECT_EQ(all[1]->get_name(), "Ok");
}

TEST(Node, SiblingNamesStayUniqueOnAddAndRename) {
  Node parent("P");
  EXPECT_EQ(parent.add_child<Node>("Name")->get_name(), "Name");
  EXPECT_EQ(parent.add_child<Node>("Name")->get_name(), "Name2");
  EXPECT_EQ(parent.add_child<Node>("Name")->get_name(), "Name3");
  EXPECT_EQ(parent.add_child<Node>("Item2")->get_name(), "Item2");
  // Trailing digits count as a number, not as part of the stem, so a second "Item2" becomes
  // "Item3" and not "Item22".
  EXPECT_EQ(parent.add_child<Node>("Item2")->get_name(), "Item3");
  EXPECT_EQ(parent.add_child<Button>()->get_name(), "Button");  // unnamed: the class name
  EXPECT_EQ(parent.add_child<Node>("a/b")->get_name(), "a_b");  // never a path separator
  Node* n = parent.add_child<Node>("Other");
  // Name, Name2 and Name3 are taken by now, so the clash moves on to 4.
  n->rename("Name");
  EXPECT_EQ(n->get_name(), "Name4");
  n->rename("Name4");  // itself is no clash
  EXPECT_EQ(n->get_name(), "Name4");
}

TEST(Node, ClashSuffixFollowsTheSiblingsStillThere) {
  // Ops: "+Name" adds, "-Name" removes, "Old>New" renames; then the names.
  struct Case {
    const char* name;
    std::vector<std::string> ops;
    std::vector<std::string> want;
  };
  // A clash takes one more than the highest number among the siblings present, not the first gap:
  // with Item and Item3 left, the next is Item4. A free name is kept as asked. With Item007
  // present, the first "Item" is free and stays, and the second becomes Item8 because 007 counts
  // as 7.
  const std::vector<Case> cases = {
      {"highest gone: its number is free again", {"+Item", "+Item", "+Item", "-Item3", "+Item"}, {"Item", "Item2", "Item3"}},
      {"a middle one gone: one past the highest", {"+Item", "+Item", "+Item", "-Item2", "+Item"}, {"Item", "Item3", "Item4"}},
      {"renamed away frees the number", {"+Item", "+Item", "Item2>Other", "+Item"}, {"Item", "Other", "Item2"}},
      {"renamed onto a taken name", {"+Item", "+Bag", "Bag>Item"}, {"Item", "Item2"}},
      {"renaming to its own name is no clash", {"+Item", "+Item", "Item2>Item2"}, {"Item", "Item2"}},
      {"renaming the highest onto the stem", {"+Item", "+Item5", "Item5>Item"}, {"Item", "Item2"}},
      {"leading zeros count by value", {"+Item007", "+Item", "+Item"}, {"Item007", "Item", "Item8"}},
      {"more than 15 digits is no number", {"+Item1234567890123456", "+Item", "+Item"}, {"Item1234567890123456", "Item", "Item2"}},
      {"all digits", {"+7", "+7"}, {"7", "8"}},
      {"a stem inside a longer stem", {"+Item", "+Items2", "+Item"}, {"Item", "Items2", "Item2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Node parent("P");
    for (const std::string& op : c.ops) {
      if (op[0] == '+') {
        parent.add_child<Node>(op.substr(1));
      } else if (op[0] == '-') {
        Node* n = parent.get_node_or_null(op.substr(1));
        ASSERT_NE(n, nullptr) << op;
        // The free acts at once, so the next op already sees the name and its number as unused.
        n->free();
      } else {
        // For "Item2>Other" the arrow is at 5: the first five characters name the node, and the
        // text after the arrow is the new name.
        size_t arrow = op.find('>');
        Node* n = parent.get_node_or_null(op.substr(0, arrow));
        ASSERT_NE(n, nullptr) << op;
        n->set_name(op.substr(arrow + 1));
      }
    }
    std::vector<std::string> names;
    for (Node* n : parent.get_children()) names.push_back(n->get_name());
    EXPECT_EQ(names, c.want);
    // Lookup has to follow the names as they are now, after the removals and renames, and not only
    // list them correctly.
    for (const std::string& n : names) EXPECT_NE(parent.get_node_or_null(n), nullptr) << "found by its name: " << n;
  }
}

TEST(Node, MoveChildIndexAndRemoveKeepOrder) {
  Node p("P");
  Node* a = p.add_child<Node>("A");
  Node* b = p.add_child<Node>("B");
  Node* c = p.add_child<Node>("C");
  // The order becomes C, A, B. The later move to -1 puts C last again, as negative indexes count
  // from the end, and an index past the end reads as null.
  p.move_child(c, 0);
  EXPECT_EQ(p.get_child(0), c);
  EXPECT_EQ(a->get_index(), 1);
  p.move_child(c, -1);
  EXPECT_EQ(p.get_child(-1), c);
  EXPECT_EQ(p.get_child(5), nullptr);
  // Take out, remember the index, put back there.
  int at = b->get_index();
  auto owned = p.remove_child(b);
  ASSERT_EQ(owned.get(), b);
  EXPECT_EQ(b->get_parent(), nullptr);
  EXPECT_EQ(p.get_child_count(), 2);
  // Adding always appends, giving A, C, B, so the move that follows is needed to put B back at
  // index 1.
  Node* back = p.add_child(std::move(owned));
  p.move_child(back, at);
  EXPECT_EQ(p.get_child(1), b);
  EXPECT_TRUE(p.is_ancestor_of(b));
  EXPECT_FALSE(b->is_ancestor_of(&p));
}

TEST(Node, ReadyRunsChildrenFirstAndOnlyOnce) {
  std::vector<std::string> j;
  SceneTree tree;
  auto scene = std::make_unique<Probe>("S", &j);
  auto* a = scene->add_child(std::make_unique<Probe>("A", &j));
  a->add_child(std::make_unique<Probe>("A1", &j));
  scene->add_child(std::make_unique<Probe>("B", &j));
  EXPECT_TRUE(j.empty());  // nothing happens outside a tree
  auto* s = tree.get_root()->add_child(std::move(scene));
  // Entering goes parent first, ready goes children first, and the whole subtree enters before any
  // ready runs. A node can therefore rely on its children being ready in its own _ready.
  EXPECT_EQ(j, (std::vector<std::string>{"enter S", "enter A", "enter A1", "enter B", "ready A1", "ready A", "ready B",
                                         "ready S"}));
  j.clear();
  // The returned pointer keeps the subtree alive outside the tree. Exit runs in the exact reverse
  // of enter, so a child leaves before its parent.
  auto out = tree.get_root()->remove_child(s);
  EXPECT_EQ(j, (std::vector<std::string>{"exit B", "exit A1", "exit A", "exit S"}));
  j.clear();
  tree.get_root()->add_child(std::move(out));
  EXPECT_EQ(j, (std::vector<std::string>{"enter S", "enter A", "enter A1", "enter B"}));  // no second ready
}

TEST(Node, ReparentExitsAndEntersOnceKeepingState) {
  std::vector<std::string> j;
  SceneTree tree;
  Node* left = tree.get_root()->add_child<Node>("Left");
  Node* right = tree.get_root()->add_child<Node>("Right");
  auto* p = left->add_child(std::make_unique<Probe>("P", &j));
  auto* kid = p->add_child(std::make_unique<Probe>("Kid", &j));
  p->set_meta("hp", 12);
  p->add_to_group("movers");
  ASSERT_TRUE(p->reparent(right));
  EXPECT_EQ(p->get_parent(), right);
  // One enter comes from the first add and one from the move; the child goes through the same pair
  // although only its parent was moved.
  EXPECT_EQ(p->enters, 2);
  EXPECT_EQ(p->exits, 1);
  EXPECT_EQ(kid->enters, 2);
  EXPECT_EQ(kid->exits, 1);
  EXPECT_EQ(p->readies, 1);
  EXPECT_EQ(p->get_meta("hp"), 12);
  EXPECT_EQ(tree.get_first_node_in_group("movers"), p);
  // Kid is below P, so accepting this would make a cycle cut off from the root.
  EXPECT_FALSE(p->reparent(kid));  // never under its own subtree
}

TEST(Node, ExitRunsExactlyOnceForEveryCause) {
  std::vector<std::string> j;
  // Held by a raw pointer so the tree can be destroyed before the counts are checked.
  SceneTree* tree = new SceneTree;
  auto* freed = tree->get_root()->add_child(std::make_unique<Probe>("Freed", &j));
  auto* queued = tree->get_root()->add_child(std::make_unique<Probe>("Queued", &j));
  auto* kept = tree->get_root()->add_child(std::make_unique<Probe>("Kept", &j));
  freed->free();
  queued->queue_free();
  // A second request must neither delete the node twice nor give it a second exit.
  queued->queue_free();
  EXPECT_TRUE(queued->is_queued_for_deletion());
  // The step carries out the queued deletion, so from here on queued must not be used.
  tree->step(0.016);
  EXPECT_EQ(kept->exits, 0);
  delete tree;  // tree shutdown
  // The nodes are gone by now, so the counts are read from the journal and not from their own
  // fields.
  EXPECT_EQ(std::count(j.begin(), j.end(), "exit Freed"), 1);
  EXPECT_EQ(std::count(j.begin(), j.end(), "exit Queued"), 1);
  EXPECT_EQ(std::count(j.begin(), j.end(), "exit Kept"), 1);
}

TEST(Node, FreeingMakesRefsNullForTheWholeSubtree) {
  SceneTree tree;
  Node* a = tree.get_root()->add_child<Node>("A");
  Node* b = a->add_child<Node>("B");
  // Only A is freed below; the handle to B must turn null too, because B dies with its parent.
  Ref<Node> ra(a), rb(b);
  a->free();
  EXPECT_FALSE(ra);
  EXPECT_FALSE(rb);
  EXPECT_EQ(tree.get_root()->get_child_count(), 0);
}

TEST(Node, FreeWithoutParentIsRefusedAndLogged) {
  LogCapture cap;
  auto n = std::make_unique<Node>("Loose");
  // With no parent there is nobody to take the node from. The unique_ptr still owns it, so a
  // delete here would be followed by another at the end of the scope.
  n->free();
  EXPECT_TRUE(cap.contains("Loose"));
  EXPECT_EQ(n->get_name(), "Loose");  // still alive, still owned here
}

TEST(Node, AddChildRefusesANodeThatAlreadyHasAParent) {
  LogCapture cap;
  Node p("P"), q("Q");
  Node* c = p.add_child<Node>("C");
  // P already owns C, and this temporary claims it a second time. The refusal must let go of the
  // pointer without deleting the node, since the next line still reads it.
  EXPECT_EQ(q.add_child(std::unique_ptr<Node>(c)), nullptr);
  EXPECT_EQ(c->get_parent(), &p);
  EXPECT_EQ(q.get_child_count(), 0);
}

TEST(Node, MetadataSetGetHasRemove) {
  Node n;
  EXPECT_FALSE(n.has_meta("npc_id"));
  // The second argument is returned only while the key is absent; without one, a missing key reads
  // as null, as the last check shows.
  EXPECT_EQ(n.get_meta("npc_id", 7), 7);
  n.set_meta("npc_id", 42);
  n.set_meta("shop", Dict{{"items", {1, 2}}});
  EXPECT_EQ(n.get_meta("npc_id"), 42);
  EXPECT_EQ(n.get_meta("shop")["items"][1], 2);
  // Setting an existing key replaces its value, and the new value may have another type.
  n.set_meta("npc_id", "x");
  EXPECT_EQ(n.get_meta("npc_id"), "x");
  n.remove_meta("npc_id");
  EXPECT_FALSE(n.has_meta("npc_id"));
  EXPECT_TRUE(n.get_meta("npc_id").is_null());
}

TEST(Node, GroupsAnswerInTreeOrderWhateverTheJoinOrder) {
  SceneTree tree;
  Node* a = tree.get_root()->add_child<Node>("A");
  Node* b = tree.get_root()->add_child<Node>("B");
  Node* a1 = a->add_child<Node>("A1");
  // The nodes join in the order B, A1, A, yet the answer follows the tree: a parent, then its
  // children, then the next sibling.
  b->add_to_group("hud_window");
  a1->add_to_group("hud_window");
  a->add_to_group("hud_window");
  EXPECT_EQ(tree.get_nodes_in_group("hud_window"), (std::vector<Node*>{a, a1, b}));
  EXPECT_EQ(tree.get_first_node_in_group("hud_window"), a);
  EXPECT_EQ(tree.get_last_node_in_group("hud_window"), b);
  // Moving a node changes the group's order without anyone joining again, so an order worked out
  // earlier cannot be reused here.
  tree.get_root()->move_child(b, 0);
  EXPECT_EQ(tree.get_first_node_in_group("hud_window"), b);
  a->remove_from_group("hud_window");
  EXPECT_FALSE(a->is_in_group("hud_window"));
  EXPECT_EQ(tree.get_node_count_in_group("hud_window"), 2u);
  // Leaving the tree leaves the tree's group lists; membership stays on the node.
  auto out = tree.get_root()->remove_child(a);
  EXPECT_EQ(tree.get_nodes_in_group("hud_window"), (std::vector<Node*>{b}));
  EXPECT_TRUE(a1->is_in_group("hud_window"));
  tree.get_root()->add_child(std::move(out));
  // A1 comes back with its parent and is listed again without a new add_to_group. A left the group
  // earlier, so the two are B and A1.
  EXPECT_EQ(tree.get_node_count_in_group("hud_window"), 2u);
  EXPECT_EQ(tree.get_first_node_in_group("nobody"), nullptr);
}

TEST(Node, NodeAddedFiresForEveryNodeEnteringTheTree) {
  std::vector<std::string> added, removed;  // outlive the tree: its teardown reports the root
  SceneTree tree;
  // Connected after the tree is built, so the root itself is not in the added list.
  tree.node_added.connect([&](Node* n) { added.push_back(n->get_name()); });
  tree.node_removed.connect([&](Node* n) { removed.push_back(n->get_name()); });
  auto sub = std::make_unique<Node>("Panel");
  sub->add_child<Node>("Label");
  Node* panel = tree.get_root()->add_child(std::move(sub));
  EXPECT_EQ(added, (std::vector<std::string>{"Panel", "Label"}));
  panel->free();
  EXPECT_EQ(removed, (std::vector<std::string>{"Label", "Panel"}));
}

// A freed owner's handler never runs, even when it is freed by an earlier
// handler of the same emission.
TEST(Node, SignalHandlersOfFreedNodesNeverRun) {
  SceneTree tree;
  Signal<int> hit;
  Node* a = tree.get_root()->add_child<Node>("A");
  Node* b = tree.get_root()->add_child<Node>("B");
  std::vector<std::string> ran;
  hit.connect(a, [&](int) {
    ran.push_back("a");
    b->free();
  });
  hit.connect(b, [&](int) { ran.push_back("b"); });
  hit.emit(1);
  EXPECT_EQ(ran, (std::vector<std::string>{"a"}));
  // Freeing B dropped its connection as well, leaving only A's.
  EXPECT_EQ(hit.listener_count(), 1u);
  a->queue_free();
  // The queued free happens in this step, so the second emission finds no handler and ran keeps
  // its single entry.
  tree.step(0.01);
  hit.emit(2);
  EXPECT_EQ(ran.size(), 1u);
  EXPECT_FALSE(hit.has_listeners());
}

TEST(Node, ChildAddedInEnterTreeEntersOnceAndFreeInReadyIsImmediate) {
  SceneTree tree;
  struct Kid : Node {
    using Node::Node;
    int* enters;
    void _enter_tree() override { ++*enters; }
  };
  struct Spawner : Node {
    using Node::Node;
    int* kid_enters;
    void _enter_tree() override {
      // Entering again would otherwise add a second Kid each time this node returns to a tree.
      if (find_child("Kid", false)) return;
      auto kid = std::make_unique<Kid>("Kid");
      kid->enters = kid_enters;
      add_child(std::move(kid));  // enters here, and not again with the rest of the subtree
    }
    // The node deletes itself while add_child is still running, so add_child has to notice this
    // and return null, not a dead pointer.
    void _ready() override { free(); }
  };
  int kid_enters = 0;
  auto spawner = std::make_unique<Spawner>("S");
  spawner->kid_enters = &kid_enters;
  EXPECT_EQ(tree.get_root()->add_child(std::move(spawner)), nullptr);  // gone before add_child returned
  EXPECT_EQ(kid_enters, 1);
  EXPECT_EQ(tree.get_root()->get_child_count(), 0);
}

// Frees from inside propagation: a sibling in _enter_tree, an ancestor in a
// child's _ready, a sibling in _exit_tree.
struct FreesVictim : Node {
  using Node::Node;
  // A Ref turns null once its node dies. The enter and exit handlers can both test it, and the
  // victim is freed at most once.
  Ref<Node> victim;
  int exits = 0;
  void _enter_tree() override {
    if (victim) victim->free();
  }
  void _exit_tree() override {
    ++exits;
    if (victim) victim->free();
  }
};
struct FreesGrandparent : Node {
  using Node::Node;
  void _ready() override { get_parent()->get_parent()->free(); }  // returns at once, as after delete this
};

TEST(Node, FreeingFromLifecycleHandlersIsSafe) {
  SceneTree tree;
  auto scene = std::make_unique<Node>("Scene");
  auto* a = scene->add_child<FreesVictim>("A");
  Ref<Node> rb(scene->add_child<Node>("B"));
  // Entering A frees its next sibling B before B has its turn. C then enters, is the first to
  // become ready as the deepest node, and frees Scene, which takes A and C along. The root ends up
  // empty.
  a->victim = rb;
  Ref<Node> rc(a->add_child<FreesGrandparent>("C"));
  tree.get_root()->add_child(std::move(scene));
  EXPECT_FALSE(rb);
  EXPECT_FALSE(rc);
  EXPECT_EQ(tree.get_root()->get_child_count(), 0);

  auto* d = tree.get_root()->add_child<FreesVictim>("D");
  Ref<Node> rf(tree.get_root()->add_child<Node>("F"));
  // Set only after D has entered, so this time the free happens in _exit_tree, in the middle of
  // remove_child.
  d->victim = rf;
  auto out = tree.get_root()->remove_child(d);
  ASSERT_EQ(out.get(), d);
  EXPECT_EQ(d->exits, 1);
  EXPECT_FALSE(rf);
  EXPECT_FALSE(d->is_inside_tree());
}

TEST(Node, ProcessingSurvivesHandlersFreeingOtherNodes) {
  SceneTree tree;
  struct Killer : Node {
    using Node::Node;
    std::vector<Ref<Node>> victims;
    // The killer was added first, so it runs before the counters and frees nodes that the same
    // pass has yet to visit.
    void _process(double) override {
      for (auto& v : victims)
        if (v) v->free();
    }
  };
  struct Counter : Node {
    using Node::Node;
    int* count;
    void _process(double) override { ++*count; }
  };
  int count = 0;
  auto* killer = tree.get_root()->add_child<Killer>("K");
  for (int i = 0; i < 5; ++i) {
    auto* c = tree.get_root()->add_child<Counter>("C");
    c->count = &count;
    // Each victim carries a child that counts too. Ten nodes would add to count if the pass
    // reached freed nodes or their children.
    c->add_child<Counter>("Sub")->count = &count;
    killer->victims.emplace_back(c);
  }
  tree.step(0.01);
  EXPECT_EQ(count, 0);  // all freed before their turn
  EXPECT_EQ(tree.get_root()->get_child_count(), 1);
  killer->free();  // frees itself outside processing
  tree.step(0.01);
}

// A handler may rebuild the row it was pressed in: the children leave the
// tree at once, last first, but live until the deferred queue drains.
TEST(Node, ChildrenFreedLaterLeaveNowAndDieAtTheDrain) {
  // The counter moves only in the destructor, which separates leaving the tree from being
  // destroyed.
  struct Counted : Probe {
    int* freed;
    Counted(std::string name, std::vector<std::string>* j, int* f) : Probe(std::move(name), j), freed(f) {}
    ~Counted() override { ++*freed; }
  };
  // The deferred queue is shared by the whole program, and the exact counts below would be off if
  // an earlier test had left work in it.
  clear_deferred();
  SceneTree tree;
  std::vector<std::string> journal;
  int freed = 0;
  Node* row = tree.get_root()->add_child<Node>("Row");
  row->add_child<Counted>("A", &journal, &freed);
  row->add_child<Counted>("B", &journal, &freed);
  // Drops the enter and ready lines so that only the exits are compared.
  journal.clear();
  free_children_later(*row);
  EXPECT_EQ(row->get_child_count(), 0);
  EXPECT_EQ(journal, (std::vector<std::string>{"exit B", "exit A"}));
  EXPECT_EQ(freed, 0) << "kept alive until the drain";
  EXPECT_EQ(flush_deferred(), 2u);
  EXPECT_EQ(freed, 2);
  free_children_later(*row);
  EXPECT_EQ(pending_deferred(), 0u) << "nothing to free, nothing queued";
}

}  // namespace
}  // namespace engine
