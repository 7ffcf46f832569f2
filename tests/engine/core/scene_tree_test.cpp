/*
 * Drives a scene tree by hand, one step per frame, and checks what a frame does and in which
 * order: physics steps, processing, tree timers, tweens, deferred calls, and at the end queued
 * frees and scene changes. Small node types defined here write their callbacks to a journal or a
 * counter, which the test compares after the step. Deferred calls go to a queue reached without
 * naming a tree, so some tests also check that it is left empty.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/deferred.h"
#include "engine/core/frame_times.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/core/timer.h"
#include "engine/core/tween.h"

namespace engine {
namespace {

// Writes each stage of the frame it sees into a journal.
struct Stager : Node {
  // Not owned. It must outlive the node, since _exit_tree still writes to it.
  std::vector<std::string>* j;
  explicit Stager(std::vector<std::string>* journal) : Node("Stager"), j(journal) {}
  void _physics_process(double) override { j->push_back("physics"); }
  void _process(double) override {
    j->push_back("process");
    // The lambda holds a bare this. It stays valid because a queued free waits until the deferred
    // calls have run.
    call_deferred([this] { j->push_back("deferred"); });
    auto* t = get_tree();
    // A timer of zero length made during processing still fires in the same frame.
    t->create_timer(0)->timeout.connect(this, [this] { j->push_back("tree timer"); });
  }
  void _exit_tree() override { j->push_back("exit"); }
};

TEST(SceneTree, FrameRunsStagesInOrder) {
  // Declared before the tree so that it is destroyed after it, when no node can write to it any
  // more.
  std::vector<std::string> j;
  SceneTree tree;
  auto* s = tree.get_root()->add_child(std::make_unique<Stager>(&j));
  auto tw = tree.create_tween();
  tw->tween_callback([&] { j.push_back("tween"); });
  // Queued before the step, so it runs ahead of the call Stager queues while processing. Its
  // queue_free only marks the node, which is why "exit" comes last. The call it defers in turn
  // joins the end of the queue and still runs in this frame.
  call_deferred([&] {
    j.push_back("deferred before");
    s->queue_free();
    call_deferred([&] { j.push_back("deferred from deferred"); });
  });
  tree.step(1.0 / 60);
  EXPECT_EQ(j, (std::vector<std::string>{"physics", "process", "tree timer", "tween", "deferred before", "deferred",
                                         "deferred from deferred", "exit"}));
  EXPECT_EQ(pending_deferred(), 0u);
  EXPECT_EQ(tree.process_frames(), 1u);
  EXPECT_EQ(tree.physics_frames(), 1u);
}

TEST(SceneTree, QueuedFreeWaitsForTheEndOfTheFrame) {
  SceneTree tree;
  struct Self : Node {
    using Node::Node;
    // Must be set before the first step, because _process hands it to the deferred call, which
    // writes through it.
    bool* alive_in_deferred;
    void _process(double) override {
      queue_free();
      // The reference does not keep the node alive; it turns invalid when the node is freed. That
      // lets the deferred call test for the node without touching a dead one.
      Ref<Node> me(this);
      bool* out = alive_in_deferred;
      call_deferred([me, out] { *out = me.is_valid() && me->is_queued_for_deletion(); });
    }
  };
  bool alive_in_deferred = false;
  auto* s = tree.get_root()->add_child<Self>("S");
  s->alive_in_deferred = &alive_in_deferred;
  Ref<Node> ref(s);
  tree.step(0.016);
  EXPECT_TRUE(alive_in_deferred);  // still there while the deferred calls run
  EXPECT_FALSE(ref);               // gone by the end of the frame
}

TEST(SceneTree, PhysicsStepsAreFixedAndClamped) {
  SceneTree tree;
  struct Phys : Node {
    using Node::Node;
    std::vector<double> deltas;
    void _physics_process(double d) override { deltas.push_back(d); }
  };
  auto* p = tree.get_root()->add_child<Phys>("P");
  // Time too short for a step is carried over: two frames of half a step make one physics step,
  // and a frame of three steps' length brings the total to 4.
  tree.step(0.5 / 60);
  EXPECT_EQ(tree.physics_frames(), 0u);
  tree.step(0.5 / 60);
  EXPECT_EQ(tree.physics_frames(), 1u);
  tree.step(3.0 / 60);
  EXPECT_EQ(tree.physics_frames(), 4u);
  // Each call gets the fixed step length, even when several run in one frame.
  for (double d : p->deltas) EXPECT_DOUBLE_EQ(d, 1.0 / 60);
  tree.step(6.0);  // a stall: at most 8 steps, the rest dropped
  // The 4 steps before plus the 8 allowed.
  EXPECT_EQ(tree.physics_frames(), 12u);
  tree.step(0.5 / 60);
  // Had the stall's remainder been kept, this short frame would have run more steps to catch up.
  EXPECT_EQ(tree.physics_frames(), 12u);
  // Processing ran once in each of the five frames, however many physics steps went with it.
  EXPECT_EQ(tree.process_frames(), 5u);
}

// Each half of the frame is timed apart, a frame without a physics step
// reports 0 for physics, and work after processing (a deferred call) counts
// to processing.
TEST(SceneTree, FrameTimesMeasureEachHalfOfTheStep) {
  // Time moves only when a node advances this clock, so the measured times are exact. It is
  // declared before the override and the tree, and so outlives both.
  FakeClock fake;
  ClockOverride use(fake);
  SceneTree tree;
  struct Busy : Node {
    using Node::Node;
    FakeClock* c = nullptr;
    // Counts once for each physics step, so two steps in a frame give 4.0 ms.
    void _physics_process(double) override { c->advance_usec(2000); }
    void _process(double) override {
      c->advance_usec(3000);
      // Copies the clock pointer into the lambda instead of capturing the node. Its 500 usec added
      // to the 3000 above make the 3.5 ms expected for processing.
      call_deferred([c = c] { c->advance_usec(500); });
    }
  };
  tree.get_root()->add_child<Busy>("Busy")->c = &fake;
  // The rows share one tree, so time left over by a frame carries into the next. The first two use
  // whole steps, which leaves the last row short of a step with its 0.2.
  const struct {
    const char* name;
    double delta;
    double physics_ms, process_ms;
  } cases[] = {
      {"one physics step", 1.0 / 60, 2.0, 3.5},
      {"two physics steps", 2.0 / 60, 4.0, 3.5},
      {"no physics step", 0.2 / 60, 0.0, 3.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    tree.step(c.delta);
    // The times live in the tree's state, looked up by type, and hold those of the latest frame.
    const FrameTimes& t = tree.state<FrameTimes>();
    EXPECT_DOUBLE_EQ(t.physics_ms, c.physics_ms);
    EXPECT_DOUBLE_EQ(t.process_ms, c.process_ms);
  }
}

TEST(SceneTree, PauseStopsPausableNodesAndKeepsAlwaysOnes) {
  SceneTree tree;
  struct Count : Node {
    using Node::Node;
    int n = 0;
    void _process(double) override { ++n; }
  };
  auto* game = tree.get_root()->add_child<Count>("Game");
  auto* overlay = tree.get_root()->add_child<Count>("Overlay");
  overlay->set_process_mode(ProcessMode::Always);
  auto* overlay_child = overlay->add_child<Count>("Child");  // inherits Always
  auto* off = overlay->add_child<Count>("Off");
  // A mode set on the node itself beats the one it would inherit, so this child never runs
  // although its parent always does.
  off->set_process_mode(ProcessMode::Disabled);
  auto* muted = tree.get_root()->add_child<Count>("Muted");
  muted->set_process(false);

  tree.step(0.1);
  EXPECT_EQ(game->n, 1);
  EXPECT_EQ(overlay_child->n, 1);
  tree.set_pause(true);
  tree.step(0.1);
  EXPECT_EQ(game->n, 1);
  EXPECT_EQ(overlay->n, 2);
  EXPECT_EQ(overlay_child->n, 2);
  EXPECT_FALSE(game->can_process());
  // The same rule in the other direction: its own Pausable replaces the inherited Always, and the
  // paused tree now stops it at 2.
  overlay_child->set_process_mode(ProcessMode::Pausable);
  tree.step(0.1);
  EXPECT_EQ(overlay_child->n, 2);
  tree.set_pause(false);
  tree.step(0.1);
  // Two of the four frames were paused, so only the first and the last counted.
  EXPECT_EQ(game->n, 2);
  EXPECT_EQ(off->n, 0);
  EXPECT_EQ(muted->n, 0);
}

TEST(SceneTree, TreeTimersFollowTimeScaleUnlessRealTime) {
  SceneTree tree;
  int game = 0, real = 0, always = 0;
  // By default a timer stops with the pause and follows the time scale. The third argument makes
  // it count real time, and the second lets it run while the tree is paused.
  tree.create_timer(6.0)->timeout.connect([&] { ++game; });
  tree.create_timer(6.0, false, true)->timeout.connect([&] { ++real; });
  tree.create_timer(1.0, true)->timeout.connect([&] { ++always; });
  tree.set_time_scale(0.5);
  tree.set_pause(true);
  // At scale 0.5 these 3 seconds are 1.5 game seconds, enough for the timer of 1 second that
  // ignores the pause.
  tree.step(3.0);
  EXPECT_EQ(always, 1);
  EXPECT_EQ(game + real, 0);  // paused
  tree.set_pause(false);
  tree.step(6.0);
  EXPECT_EQ(real, 1);
  EXPECT_EQ(game, 0);  // 3 game seconds so far
  // Adds 2.95 game seconds to the 3 so far: 5.95, just short of 6. The next step adds 0.1 and
  // passes it.
  tree.step(5.9);
  EXPECT_EQ(game, 0);
  tree.step(0.2);
  EXPECT_EQ(game, 1);
  // A timer leaves the tree once it has fired.
  EXPECT_EQ(tree.pending_timer_count(), 0u);
}

TEST(SceneTree, CancelledTimerAndFreedOwnerNeverFire) {
  SceneTree tree;
  int fired = 0;
  auto t = tree.create_timer(1.0);
  t->timeout.connect([&] { ++fired; });
  t->cancel();
  Node* owner = tree.get_root()->add_child<Node>("Owner");
  // Naming an owner ties the connection to that node's life. The timer itself still runs out, but
  // with the owner freed there is nothing left to call.
  tree.create_timer(1.0)->timeout.connect(owner, [&] { ++fired; });
  owner->free();
  tree.step(2.0);
  EXPECT_EQ(fired, 0);
}

// Registers a scene that counts its builds, a plain one, and one whose factory returns null, and
// gives the registry to a new tree for each test.
class Scenes : public ::testing::Test {
 protected:
  void SetUp() override {
    reg.add("scenes/hud/login_screen", [this] {
      // Tells a scene built by the registry from one that was handed in ready made or never built.
      ++built;
      auto n = std::make_unique<Node>("LoginScreen");
      n->add_child<Node>("Panel");
      return n;
    });
    reg.add("scenes/world", [] { return std::make_unique<Node>("World"); });
    reg.add("scenes/broken", [] { return std::unique_ptr<Node>(); });
    tree.set_scene_registry(&reg);
  }
  // The tree keeps a pointer to the registry. Declared first, the registry is destroyed after the
  // tree.
  SceneRegistry reg;
  SceneTree tree;
  int built = 0;
};

TEST_F(Scenes, ChangeSceneHappensAtTheEndOfTheFrameAndRootNodesSurvive) {
  Node* loading = tree.get_root()->add_child<Node>("LoadingScreen");
  EXPECT_TRUE(reg.has("scenes/world"));
  ASSERT_TRUE(tree.change_scene("scenes/hud/login_screen"));
  // The call only records the request; nothing is swapped until the step.
  EXPECT_EQ(tree.current_scene(), nullptr);
  bool deferred_ran = false;
  Node* seen_in_deferred = nullptr;
  call_deferred([&] {
    deferred_ran = true;
    seen_in_deferred = tree.current_scene();
  });
  tree.step(0.016);
  EXPECT_TRUE(deferred_ran);
  EXPECT_EQ(seen_in_deferred, nullptr);  // deferred calls run before the swap
  ASSERT_NE(tree.current_scene(), nullptr);
  EXPECT_EQ(tree.current_scene()->get_path(), "/root/LoginScreen");
  EXPECT_EQ(tree.current_scene_path(), "scenes/hud/login_screen");
  // Watches the old scene, to show that the swap frees it.
  Ref<Node> old(tree.current_scene());

  ASSERT_TRUE(tree.change_scene("scenes/world"));
  tree.step(0.016);
  EXPECT_FALSE(old);
  EXPECT_EQ(tree.current_scene()->get_name(), "World");
  // A node added straight to the root is not part of the current scene, so a change leaves it in
  // place.
  EXPECT_EQ(tree.get_root()->get_node_or_null("LoadingScreen"), loading);

  tree.set_main_scene("scenes/world");
  EXPECT_TRUE(tree.is_current_main_scene());
  Ref<Node> world(tree.current_scene());
  ASSERT_TRUE(tree.reload_current_scene());
  tree.step(0.016);
  // The name and path are the same after a reload, but the node is a new one and the old one is
  // gone.
  EXPECT_FALSE(world);
  EXPECT_EQ(tree.current_scene()->get_name(), "World");
}

TEST_F(Scenes, UnknownOrBrokenSceneChangesNothing) {
  tree.change_scene("scenes/world");
  tree.step(0.016);
  Node* world = tree.current_scene();
  LogCapture cap;
  // An unknown path is refused at once and logged.
  EXPECT_FALSE(tree.change_scene("scenes/nowhere"));
  EXPECT_TRUE(cap.contains("scenes/nowhere"));
  // This path is registered, so the request is accepted. The null from the factory shows up only
  // at the end of the frame, and the old scene then stays along with its path.
  EXPECT_TRUE(tree.change_scene("scenes/broken"));
  tree.step(0.016);
  EXPECT_EQ(tree.current_scene(), world);
  EXPECT_EQ(tree.current_scene_path(), "scenes/world");
}

TEST_F(Scenes, LastChangeInAFrameWins) {
  tree.change_scene("scenes/hud/login_screen");
  tree.change_scene("scenes/world");
  tree.step(0.016);
  // The factory of the replaced request never ran, so building waits until the swap as well.
  EXPECT_EQ(built, 0);
  EXPECT_EQ(tree.current_scene()->get_name(), "World");
}

// A scene made ahead of time enters as the scene its path names, so a reload
// rebuilds it the ordinary way; one without a path has nothing to reload.
TEST_F(Scenes, SceneMadeAheadEntersUnderItsPath) {
  auto ahead = std::make_unique<Node>("LoginScreen");
  // Ownership moves into the tree below; the bare pointer is kept to check that this very node
  // becomes the scene.
  Node* made = ahead.get();
  tree.change_scene_to_node(std::move(ahead), "scenes/hud/login_screen");
  tree.step(0.016);
  EXPECT_EQ(built, 0);
  EXPECT_EQ(tree.current_scene(), made);
  EXPECT_EQ(tree.current_scene_path(), "scenes/hud/login_screen");
  ASSERT_TRUE(tree.reload_current_scene());
  tree.step(0.016);
  // The reload goes through the registry by path, and that is the first time the factory runs.
  EXPECT_EQ(built, 1);
  EXPECT_NE(tree.current_scene(), nullptr);

  tree.change_scene_to_node(std::make_unique<Node>("Loose"));
  tree.step(0.016);
  EXPECT_EQ(tree.current_scene()->get_name(), "Loose");
  EXPECT_EQ(tree.current_scene_path(), "");
  LogCapture cap;
  EXPECT_FALSE(tree.reload_current_scene());
}

TEST(SceneTree, NodesAddedDuringProcessStartNextFrame) {
  SceneTree tree;
  struct Count : Node {
    using Node::Node;
    int n = 0;
    void _process(double) override { ++n; }
  };
  struct Spawner : Node {
    using Node::Node;
    Count* spawned = nullptr;
    void _process(double) override {
      // The new node is a later sibling, so a walk over the live tree would reach it in this same
      // frame. The check keeps it to one spawn.
      if (!spawned) spawned = get_parent()->add_child<Count>("Spawned");
    }
  };
  auto* sp = tree.get_root()->add_child<Spawner>("Sp");
  tree.step(0.01);
  EXPECT_EQ(sp->spawned->n, 0);
  tree.step(0.01);
  EXPECT_EQ(sp->spawned->n, 1);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(SceneTree, ShutdownRunsExitsAndDropsWhatTheyDeferred) {
  struct Leaver : Node {
    using Node::Node;
    // Points at a counter outside the tree's scope, because it is read after the tree is gone.
    int* exits;
    void _exit_tree() override {
      ++*exits;
      // By the time a later flush came round, this would point to a destroyed node.
      call_deferred([this] { set_name("dangling"); });  // must never run
    }
  };
  int exits = 0;
  {
    SceneTree tree;
    tree.get_root()->add_child<Leaver>("L")->exits = &exits;
  }
  EXPECT_EQ(exits, 1);
  EXPECT_EQ(pending_deferred(), 0u);
  // Any call left in the queue would run in this tree's first step and touch the dead node.
  SceneTree next;
  next.step(0.016);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(SceneTreeNames, FirstNodeByNameFollowsRenamesMovesAndFrees) {
  SceneTree tree;
  Node* root = tree.get_root();
  Node* hud = root->add_child<Node>("HUD");
  Node* world = root->add_child<Node>("World");
  Node* bar = hud->add_child<Node>("AbilityBar");
  // Same name as the bar under HUD, but HUD comes before World in tree order, so a search finds
  // the other one first.
  Node* deep = world->add_child<Node>("Layer")->add_child<Node>("AbilityBar");
  struct Step {
    const char* what;
    std::function<void()> change;
    const char* name;
    // A function and not a pointer, because some of the expected nodes exist only after the change
    // has run.
    std::function<Node*()> want;
  };
  // Remembers the node while it is out of the tree and after held has given it back.
  Node* kept = nullptr;
  std::unique_ptr<Node> held;
  // Each row starts from the tree the row before left behind, so their order matters. In the last
  // one World already has a child "Old", so the new one becomes "Old2"; get_child(-1) is the last
  // child.
  const std::vector<Step> steps = {
      {"the root counts", [] {}, "root", [&] { return root; }},
      {"first in tree order", [] {}, "AbilityBar", [&] { return bar; }},
      {"a miss", [] {}, "BossBar", [] { return nullptr; }},
      {"after moving the world first", [&] { root->move_child(world, 0); }, "AbilityBar", [&] { return deep; }},
      {"renamed away", [&] { deep->set_name("Old"); }, "AbilityBar", [&] { return bar; }},
      {"renamed name found", [] {}, "Old", [&] { return deep; }},
      {"reparented under the HUD", [&] { deep->reparent(hud); }, "Old", [&] { return deep; }},
      {"freed", [&] { bar->free(); }, "AbilityBar", [] { return nullptr; }},
      {"removed and kept outside", [&] { kept = deep; held = hud->remove_child(deep); }, "Old", [] { return nullptr; }},
      {"back in with its subtree", [&] { world->add_child(std::move(held)); }, "Old", [&] { return kept; }},
      {"a sibling clash renames the newcomer", [&] { world->add_child<Node>("Old"); }, "Old2", [&] { return world->get_child(-1); }},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.change();
    EXPECT_EQ(tree.find_node_by_name(s.name), s.want());
  }
}

// Each node writes its name when it runs, with "p:" in front for physics, so a single journal
// shows the order of both.
TEST(SceneTreeOrder, HigherProcessPrioritiesRunLaterAndTiesKeepTreeOrder) {
  struct Runner : Node {
    std::vector<std::string>* j;
    Runner(std::string n, std::vector<std::string>* journal) : Node(std::move(n)), j(journal) {}
    void _process(double) override { j->push_back(get_name()); }
    void _physics_process(double) override { j->push_back("p:" + get_name()); }
  };
  SceneTree tree;
  std::vector<std::string> j;
  auto* mobile = tree.get_root()->add_child<Runner>("Mobile", &j);
  auto* a = tree.get_root()->add_child<Runner>("A", &j);
  auto* b = a->add_child<Runner>("B", &j);
  tree.get_root()->add_child<Runner>("C", &j);
  // A step of no length still processes but runs no physics step, so the journal has no "p:"
  // entries.
  tree.step(0);
  EXPECT_EQ(j, (std::vector<std::string>{"Mobile", "A", "B", "C"})) << "all ordinary: tree order";

  mobile->set_process_priority(1000);
  // Priority counts across the whole tree, not just among siblings: B now runs before its own
  // parent.
  b->set_process_priority(-1);
  j.clear();
  tree.step(0);
  EXPECT_EQ(j, (std::vector<std::string>{"B", "A", "C", "Mobile"}));

  b->set_process_priority(1000);  // equal to Mobile: tree order between them
  j.clear();
  tree.step(1.0 / 60);
  EXPECT_EQ(j, (std::vector<std::string>{"p:Mobile", "p:A", "p:B", "p:C", "A", "C", "Mobile", "B"}))
      << "physics keeps tree order";
}

TEST(SceneTreeCounts, LiveInTreeAndOrphanNodesAfterAddsRemovesAndFrees) {
  SceneTree tree;
  // The counters span all trees and nodes in the process, so the checks compare with these
  // starting values. They are taken after the tree is made and so include its root.
  const size_t live = Node::live_count(), inside = SceneTree::nodes_in_trees(), orphans = Node::orphan_count();
  const size_t objects = Object::live_count();
  EXPECT_EQ(tree.get_node_count(), 1u);

  auto loose = std::make_unique<Node>("Loose");
  loose->add_child<Node>("Child");
  // An orphan is a node that is alive but in no tree.
  EXPECT_EQ(Node::orphan_count(), orphans + 2) << "built and not added";
  Node* branch = tree.get_root()->add_child(std::move(loose));
  EXPECT_EQ(Node::orphan_count(), orphans);
  EXPECT_EQ(SceneTree::nodes_in_trees(), inside + 2);
  EXPECT_EQ(tree.get_node_count(), 3u);

  std::unique_ptr<Node> held = tree.get_root()->remove_child(branch);
  EXPECT_EQ(Node::orphan_count(), orphans + 2) << "removed and kept";
  EXPECT_EQ(tree.get_node_count(), 1u);
  tree.get_root()->add_child(std::move(held))->queue_free();
  // The queued free has not happened yet, so both nodes are still alive until the step.
  EXPECT_EQ(Node::live_count(), live + 2);
  tree.step(0);
  EXPECT_EQ(Node::live_count(), live);
  EXPECT_EQ(Node::orphan_count(), orphans);
  EXPECT_EQ(Object::live_count(), objects);
  {
    SceneTree second;
    second.get_root()->add_child<Node>("Other");
    // The first branch is gone by now; the two extra nodes are the second tree's root and its
    // child.
    EXPECT_EQ(SceneTree::nodes_in_trees(), inside + 2) << "every live tree counts";
  }
  EXPECT_EQ(SceneTree::nodes_in_trees(), inside);
}

// Only nodes whose class has a step, with it switched on, are on the tree's
// step lists; a still subtree of plain nodes is never walked.
TEST(SceneTreeSteps, ListsHoldOnlyNodesThatStepInTreeOrder) {
  // The base implements neither step itself, so each class derived from it decides which lists it
  // belongs on.
  struct Stepper : Node {
    std::vector<std::string>* j;
    Stepper(std::string n, std::vector<std::string>* journal) : Node(std::move(n)), j(journal) {}
  };
  struct Proc : Stepper {
    using Stepper::Stepper;
    void _process(double) override { j->push_back(get_name()); }
  };
  struct Phys : Stepper {
    using Stepper::Stepper;
    void _physics_process(double) override { j->push_back("p:" + get_name()); }
  };
  // Takes its processing from Proc and adds a physics step, so it belongs on both lists.
  struct Both : Proc {
    using Proc::Proc;
    void _physics_process(double) override { j->push_back("p:" + get_name()); }
  };
  SceneTree tree;
  std::vector<std::string> j;
  Node* still = tree.get_root()->add_child<Node>("Still");
  for (int i = 0; i < 200; ++i) still->add_child<Node>("Plain");
  auto* a = tree.get_root()->add_child<Proc>("A", &j);
  auto* b = tree.get_root()->add_child<Phys>("B", &j);
  // Added after A and B but under Still, which comes before them in the tree. That is why C leads
  // the journals below.
  auto* c = still->add_child<Both>("C", &j);
  auto off = std::make_unique<Proc>("D", &j);
  off->set_process(false);  // off before it enters: never listed
  Proc* d = tree.get_root()->add_child(std::move(off));

  struct Case {
    const char* what;
    std::function<void()> change;
    size_t processing, physics;
    std::vector<std::string> journal;
  };
  // Holds A between the row that removes it and the row that puts it back.
  std::unique_ptr<Node> held;
  // The rows build on each other. Removing A takes processing from 3 to 2, and putting it back
  // places it after D. Moving C from Still to the root takes it from first place to last, with the
  // counts unchanged.
  const std::vector<Case> cases = {
      {"first frame: plain nodes drop off", [] {}, 2, 2, {"p:C", "p:B", "C", "A"}},
      {"later frames: the same", [] {}, 2, 2, {"p:C", "p:B", "C", "A"}},
      {"process off", [&] { c->set_process(false); }, 1, 2, {"p:C", "p:B", "A"}},
      {"physics off", [&] { b->set_physics_process(false); }, 1, 1, {"p:C", "A"}},
      {"both back on", [&] { c->set_process(true); b->set_physics_process(true); }, 2, 2, {"p:C", "p:B", "C", "A"}},
      {"switched on after entering", [&] { d->set_process(true); }, 3, 2, {"p:C", "p:B", "C", "A", "D"}},
      {"removed and kept", [&] { held = a->get_parent()->remove_child(a); }, 2, 2, {"p:C", "p:B", "C", "D"}},
      {"back at the end", [&] { tree.get_root()->add_child(std::move(held)); }, 3, 2, {"p:C", "p:B", "C", "D", "A"}},
      {"moved to the end", [&] { c->reparent(tree.get_root()); }, 3, 2, {"p:B", "p:C", "D", "A", "C"}},
      {"freed", [&] { c->free(); }, 2, 1, {"p:B", "D", "A"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    k.change();
    j.clear();
    // A delta of exactly one step gives one physics pass before processing, so each listed node
    // appears once for each kind of step.
    tree.step(1.0 / 60);
    EXPECT_EQ(j, k.journal);
    EXPECT_EQ(tree.processing_count(), k.processing);
    EXPECT_EQ(tree.physics_processing_count(), k.physics);
  }
}

}  // namespace
}  // namespace engine
