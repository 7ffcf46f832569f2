/*
 * Exercises a registry that finds long-lived objects by type or by node name. Factories given to
 * define() wait until create_all() runs them and hangs the results under the root of a tree, while
 * add() places a ready node at once and install() registers a pointer the caller still owns.
 * Entries and per-type state belong to the living SceneTree, so what one test registers ends with
 * its tree. The cases follow an entry through creation, replacement by a fake, the death of its
 * object and the record kept of failed lookups.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"

namespace engine {
namespace {

struct NetworkClient : Node {
  NetworkClient() : Node("NetworkClient") {}
  virtual std::string host() const { return "real"; }
};
struct FakeNetworkClient : NetworkClient {
  std::string host() const override { return "fake"; }
};
struct AudioManager : Node {
  AudioManager() : Node("AudioManager") {}
};

// An interface a consumer owns, served by a node that is not its first base
// (so the pointer handed back must be adjusted, not reinterpreted).
struct LootSink {
  virtual ~LootSink() = default;
  virtual int shown() const = 0;
};
// Sits between Node and LootSink in Hud, so its virtual table pointer and three doubles push the
// LootSink part further from the start of the object.
struct Padding {
  virtual ~Padding() = default;
  double pad[3] = {};
};
struct Hud : Node, Padding, LootSink {
  Hud() : Node("Hud") {}
  int shown() const override { return 7; }
};
struct PlainSink : LootSink {
  int shown() const override { return 3; }
};

// Each test's tree is a fresh registry: no resets between tests.
class Services : public ::testing::Test {
 protected:
  SceneTree tree;
};

TEST_F(Services, CreatedInDefinitionOrderUnderTheRootAndFoundByTypeOrName) {
  std::vector<std::string> order;
  services::define<NetworkClient>([&] {
    order.push_back("net");
    return std::make_unique<NetworkClient>();
  });
  services::define<AudioManager>([&] {
    order.push_back("audio");
    return std::make_unique<AudioManager>();
  });
  // A definition alone builds nothing: the type stays absent until create_all() has run its
  // factory.
  EXPECT_FALSE(services::has<NetworkClient>());
  services::create_all(tree);
  EXPECT_EQ(order, (std::vector<std::string>{"net", "audio"}));
  ASSERT_TRUE(services::has<NetworkClient>());
  EXPECT_EQ(services::get<NetworkClient>()->get_parent(), tree.get_root());
  EXPECT_EQ(services::get("AudioManager"), services::get<AudioManager>());
  // Names come from the nodes and are listed in the order the services were created.
  EXPECT_EQ(services::names(), (std::vector<std::string>{"NetworkClient", "AudioManager"}));
  // Services live on the root, so a scene change leaves them alone.
  tree.change_scene_to_node(std::make_unique<Node>("Scene"));
  tree.step(0.016);
  EXPECT_TRUE(services::has("NetworkClient"));
}

TEST_F(Services, FakesInstalledFirstReplaceTheRealOne) {
  services::define<NetworkClient>([] { return std::make_unique<NetworkClient>(); });
  // The explicit type argument files the fake under NetworkClient; a lookup by that type would not
  // find an entry kept under FakeNetworkClient.
  auto* fake = services::add<NetworkClient>(tree, std::make_unique<FakeNetworkClient>());
  services::create_all(tree);
  EXPECT_EQ(services::get<NetworkClient>(), fake);
  EXPECT_EQ(services::get<NetworkClient>()->host(), "fake");
  // One child means create_all() skipped the factory of a type already served, rather than adding
  // a second node beside the fake.
  EXPECT_EQ(tree.get_root()->get_child_count(), 1);

  FakeNetworkClient loose;  // outside any tree
  // A later install replaces the entry for the type, and the object needs no parent or tree to be
  // served.
  services::install<NetworkClient>(&loose);
  EXPECT_EQ(services::get<NetworkClient>(), &loose);
}

TEST_F(Services, FreedServiceCountsAsAbsent) {
  auto* audio = services::add(tree, std::make_unique<AudioManager>());
  EXPECT_TRUE(services::has<AudioManager>());
  // The registry is not told about this, so the entry itself has to notice that its node is gone,
  // for lookups by type and by name alike.
  audio->free();
  EXPECT_FALSE(services::has<AudioManager>());
  EXPECT_EQ(services::get("AudioManager"), nullptr);
  EXPECT_EQ(services::get<NetworkClient>(), nullptr);
}

TEST_F(Services, InterfaceServedByANodeEndsWithItAndAPlainObjectStays) {
  auto* hud = services::add(tree, std::make_unique<Hud>());
  // The argument converts to LootSink* here, which moves the address to that base inside Hud; the
  // check below compares against the same conversion.
  services::install<LootSink>(hud);
  LootSink* sink = services::get<LootSink>();
  ASSERT_EQ(sink, static_cast<LootSink*>(hud));
  EXPECT_EQ(sink->shown(), 7);
  // One node serving two types is named once.
  EXPECT_EQ(services::names(), (std::vector<std::string>{"Hud"}));
  hud->free();
  // LootSink is not a Node, yet its entry must end with the node that was serving it.
  EXPECT_EQ(services::get<LootSink>(), nullptr);
  EXPECT_EQ(services::get<Hud>(), nullptr);

  PlainSink plain;
  services::install<LootSink>(&plain);
  EXPECT_EQ(services::get<LootSink>(), &plain);
  // Installing null clears the entry, here before plain goes out of scope.
  services::install<LootSink>(nullptr);
  EXPECT_FALSE(services::has<LootSink>());
}

TEST_F(Services, EachMissedTypeIsListedAndLoggedOnceInADevelopmentBuild) {
  LogCapture logs;
  // Six failed lookups over two types must leave two names and two log lines, not six.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(services::get<LootSink>(), nullptr);
    EXPECT_EQ(services::get<AudioManager>(), nullptr);
  }
  EXPECT_FALSE(services::has<NetworkClient>());  // a query is not a miss
#ifdef QUINTARRA_DEV
  // Names appear in the order of their first miss: LootSink is asked for before AudioManager.
  EXPECT_EQ(services::missing(), (std::vector<std::string>{"engine::(anonymous namespace)::LootSink",
                                                           "engine::(anonymous namespace)::AudioManager"}));
  EXPECT_EQ(logs.count("[Services] nothing installed for"), 2u);
  EXPECT_EQ(logs.count("LootSink; its stand-in answers"), 1u);
#else
  EXPECT_TRUE(services::missing().empty());
  EXPECT_EQ(logs.count("[Services]"), 0u);
#endif
  services::reset();
  EXPECT_TRUE(services::missing().empty());
}

TEST(ServicesOfTheTree, EntriesAndStateEndWithTheTreeAndALooseFakeServesTheNextTree) {
  struct Count {
    int n = 0;
  };
  PlainSink loose;
  {
    // Declared before the tree, so it is destroyed after it: the entry outlives the tree and ends
    // with the guard.
    services::Scoped<LootSink> guard(&loose);  // no tree alive yet
    services::state<Count>().n = 2;           // a set-up before the tree
    SceneTree tree;                           // takes both over
    EXPECT_EQ(services::get<LootSink>(), &loose);
    EXPECT_EQ(services::state<Count>().n, 2);
    auto* audio = services::add(tree, std::make_unique<AudioManager>());
    EXPECT_EQ(services::get<AudioManager>(), audio);
    // A value unlike both the 2 set before the tree and the 0 of a new Count, so the checks can
    // tell whose state they see.
    services::state<Count>().n = 5;
    {
      // A second tree still sees the first one's services and state.
      SceneTree inner;
      EXPECT_EQ(services::get<AudioManager>(), audio);
      EXPECT_EQ(services::state<Count>().n, 5);
    }
  }
  EXPECT_FALSE(services::has<LootSink>());  // the guard is gone
  SceneTree next;
  EXPECT_FALSE(services::has<AudioManager>());
  // The new tree starts from a default Count, so neither the 2 nor the 5 has carried over.
  EXPECT_EQ(services::state<Count>().n, 0);
  EXPECT_TRUE(services::names().empty());
}

}  // namespace
}  // namespace engine
