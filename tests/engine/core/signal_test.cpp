#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/deferred.h"
#include "engine/core/signal.h"

namespace engine {
namespace {

struct Owner : Object {
  std::vector<int> got;
  void on(const int& v) { got.push_back(v); }
};

TEST(Signal, RunsHandlersInConnectionOrderAndNewOnesWaitForNextEmit) {
  Signal<int> s;
  std::vector<std::string> order;
  s.connect([&](int) { order.push_back("a"); });
  s.connect([&](int) {
    order.push_back("b");
    s.connect([&](int) { order.push_back("late"); });
  });
  s.connect([&](int) { order.push_back("c"); });
  s.emit(1);
  EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c"}));
  order.clear();
  s.emit(2);
  EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c", "late"}));
}

TEST(Signal, FreedOwnerNeverRunsEvenWhenFreedDuringEmission) {
  Signal<int> s;
  auto* victim = new Owner;
  bool victim_ran = false;
  s.connect([&](int) { delete victim; });
  s.connect(victim, [&](int) { victim_ran = true; });
  EXPECT_EQ(s.listener_count(), 2u);
  s.emit(1);
  EXPECT_FALSE(victim_ran);
  EXPECT_EQ(s.listener_count(), 1u);
}

TEST(Signal, MethodConnectionAndDisconnectAllOfOwner) {
  Signal<int> s;
  Owner o;
  s.connect(&o, &Owner::on);
  s.connect(&o, [&](int v) { o.got.push_back(v * 10); });
  EXPECT_TRUE(s.is_connected(&o));
  Owner other;
  EXPECT_FALSE(s.is_connected(&other)) << "another owner is not connected";
  EXPECT_FALSE(s.is_connected(nullptr));
  s.emit(3);
  s.disconnect_all(&o);
  s.emit(4);
  EXPECT_EQ(o.got, (std::vector<int>{3, 30}));
  EXPECT_FALSE(s.has_listeners());
}

TEST(Signal, OneShotDisconnectsBeforeItsCallSoReentrantEmitSkipsIt) {
  Signal<> s;
  int calls = 0;
  s.connect([&] {
    ++calls;
    s.emit();
  }, CONNECT_ONE_SHOT);
  s.emit();
  s.emit();
  EXPECT_EQ(calls, 1);
}

TEST(Signal, DisconnectByHandleInsideHandlerStopsLaterSlots) {
  Signal<> s;
  int second = 0;
  Connection c2;
  s.connect([&] { c2.disconnect(); });
  c2 = s.connect([&] { ++second; });
  EXPECT_TRUE(c2.connected());
  s.emit();
  EXPECT_EQ(second, 0);
  EXPECT_FALSE(c2.connected());
}

TEST(Signal, DeferredRunsAtFlushWithCopiedArgsUnlessOwnerFreed) {
  clear_deferred();
  Signal<std::string> s;
  std::vector<std::string> got;
  auto* owner = new Owner;
  s.connect([&](const std::string& v) { got.push_back("d:" + v); }, CONNECT_DEFERRED);
  s.connect(owner, [&](const std::string& v) { got.push_back("o:" + v); }, CONNECT_DEFERRED);
  {
    std::string temp = "x";
    s.emit(temp);
  }
  EXPECT_TRUE(got.empty());
  delete owner;
  EXPECT_EQ(flush_deferred(), 2u);
  EXPECT_EQ(got, (std::vector<std::string>{"d:x"}));
}

// A signature of reference type (input events travel so) still queues a copy:
// the emitter's object is gone by the flush.
TEST(Signal, DeferredCopiesAnArgumentPassedByReference) {
  clear_deferred();
  Signal<const std::string&, int> s;
  std::vector<std::string> got;
  s.connect([&](const std::string& v, const int& n) { got.push_back(v + std::to_string(n)); }, CONNECT_DEFERRED);
  s.connect([&](const std::string& v, const int& n) { got.push_back("now:" + v); });
  {
    auto temp = std::make_unique<std::string>("a long enough text to live on the heap");
    s.emit(*temp, 7);
  }
  EXPECT_EQ(got, (std::vector<std::string>{"now:a long enough text to live on the heap"}));
  EXPECT_EQ(flush_deferred(), 1u);
  EXPECT_EQ(got.back(), "a long enough text to live on the heap7");
}

TEST(Signal, HandlerMayDestroyTheSignal) {
  auto* s = new Signal<>;
  int after = 0;
  s->connect([&] { delete s; });
  s->connect([&] { ++after; });
  s->emit();
  EXPECT_EQ(after, 0);  // the rest of that emission is skipped, nothing is touched
}

// A handler keeps running on its own state after it ends its connection,
// every connection or the signal's slots' room, itself or from a nested
// emission: its slot is freed only after the outermost emission (the
// sanitizer build sees a read of a freed one), and the slots marked then
// are gone afterwards.
TEST(Signal, HandlerOutlivesWhatItEndsDuringItsOwnCall) {
  struct Case {
    const char* what;
    void (*act)(Signal<int>& s, Connection& self, int depth);
    size_t listeners_after;
  };
  const Case cases[] = {
      {"disconnects itself", [](Signal<int>&, Connection& self, int) { self.disconnect(); }, 1},
      {"disconnects every handler", [](Signal<int>& s, Connection&, int) { s.disconnect_all(); }, 0},
      {"connects enough to move the slots",
       [](Signal<int>& s, Connection&, int) {
         for (int i = 0; i < 40; ++i) s.connect([](int) {});
       },
       42},
      {"disconnects itself inside a nested emission",
       [](Signal<int>& s, Connection& self, int depth) {
         if (depth == 0) s.emit(1);
         else self.disconnect();
       },
       1},
      {"disconnects itself, then emits again",
       [](Signal<int>& s, Connection& self, int depth) {
         self.disconnect();
         if (depth == 0) s.emit(1);
       },
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Signal<int> s;
    Connection self;
    std::vector<std::string> seen;
    int other = 0;
    // A text long enough to live on the heap, held by the handler itself.
    self = s.connect([&s, &self, &seen, act = c.act, mine = std::string(48, 'm')](int depth) {
      act(s, self, depth);
      seen.push_back(mine);
    });
    s.connect([&other](int) { ++other; });
    s.emit(0);
    ASSERT_FALSE(seen.empty());
    for (const auto& text : seen) EXPECT_EQ(text, std::string(48, 'm'));
    EXPECT_EQ(s.listener_count(), c.listeners_after);
    seen.clear();
    s.emit(5);
    EXPECT_EQ(seen.size(), c.listeners_after >= 2 ? 1u : 0u);
  }
}

// Destroyed by a handler of its nested emission, itself run from another
// signal's: the emissions still running touch nothing freed (the sanitizer
// build sees it) and run nothing more of it.
TEST(Signal, HandlerMayDestroyTheSignalFromANestedEmission) {
  std::vector<int> ran;
  auto* s = new Signal<int>;
  Signal<> outer;
  outer.connect([&] { s->emit(0); });
  s->connect([&](int depth) {
    ran.push_back(depth);
    if (depth == 0) s->emit(1);
    else delete s;
  });
  s->connect([&](int depth) { ran.push_back(10 + depth); });
  outer.emit();
  EXPECT_EQ(ran, (std::vector<int>{0, 1}));
}

TEST(Signal, ScopedConnectionEndsWithScope) {
  Signal<int> s;
  int n = 0;
  {
    ScopedConnection c = s.connect([&](int) { ++n; });
    s.emit(1);
  }
  s.emit(1);
  EXPECT_EQ(n, 1);
}

TEST(Ref, ReportsFreedObject) {
  auto* o = new Owner;
  Ref<Owner> r(o);
  Ref<Object> base = r;
  EXPECT_EQ(r.get(), o);
  EXPECT_TRUE(base);
  delete o;
  EXPECT_FALSE(r);
  EXPECT_EQ(base.get(), nullptr);
}

}  // namespace
}  // namespace engine
