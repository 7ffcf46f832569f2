// The HUD and inventory presenters against the real hubs: target records,
// bag, mail, ping and quality, the inventory's relays and the quick bar.
#include <gtest/gtest.h>

#include <utility>

#include "client/ui/shared/presenters/character_presenters.h"
#include "client/ui/shared/presenters/presenter_fixture.h"
#include "client/ui/shared/presenters/world_fakes.h"

namespace client::test {
namespace {

using HudTest = PresenterFixture;

// The world writes its targets to its target face; the touch HUD reads
// them here.
TEST_F(HudTest, TargetRecordRules) {
  // The vectors keep the full sequence, so the growing sizes below prove both that a signal came
  // and that a silent step added nothing.
  HudPresenter& h = host.hud;
  auto* world = add_node<FakeWorldTarget>("TargetFeed");
  // The presenter finds the world through this face, so it has to be in place before start() reads
  // the current target.
  engine::services::install<WorldTargetFace>(world);
  std::vector<Dict> changed;
  std::vector<std::pair<int, int>> hp;
  int released = 0;
  h.target_changed.connect([&](const Dict& d) { changed.push_back(d); });
  h.target_hp_changed.connect([&](int a, int b) { hp.emplace_back(a, b); });
  h.target_released.connect([&] { ++released; });
  const Dict wolf = json(R"({"id":"m1","name":"Lobo","level":4,"kind":"hostile","rank":"normal",
                                    "elite":true,"hp":40,"max_hp":50})");
  world->set(wolf);
  EXPECT_TRUE(changed.empty()) << "not followed before it starts";
  h.start();
  ASSERT_EQ(changed.size(), 1u) << "the world's target at start";
  EXPECT_EQ(changed[0], wolf);
  world->set(wolf);  // an equal record is announced again
  EXPECT_EQ(changed.size(), 2u);

  // Sent while m1 is targeted: an update with a foreign id must leave hp empty.
  h.update_hp("other", 1, 2);
  EXPECT_TRUE(hp.empty());
  world->hp(30, 50);
  EXPECT_EQ(hp, (std::vector<std::pair<int, int>>{{30, 50}}));
  // Reading the record back shows that the presenter keeps its copy current and does not merely
  // relay the two numbers.
  EXPECT_EQ(h.target()["hp"], 30);

  world->set(Dict::object());  // the monster died or went
  EXPECT_TRUE(changed.back().empty());
  EXPECT_EQ(changed.size(), 3u);
  world->set(Dict::object());  // already clear: nothing
  EXPECT_EQ(changed.size(), 3u);
  // The id was right a moment ago, but the target is cleared, so there is no record left to
  // update.
  h.update_hp("m1", 1, 1);
  EXPECT_EQ(hp.size(), 1u);

  h.release_target();  // nothing targeted: released only
  EXPECT_EQ(changed.size(), 3u);
  EXPECT_EQ(released, 1);
  EXPECT_EQ(world->let_go, 0);
  // -1 in hp and max_hp marks them as unknown, which keeps them apart from a real 0.
  h.select_entity("ally:ana", "Ana", 7, "ally");
  EXPECT_EQ(changed.back(), json(R"({"id":"ally:ana","name":"Ana","level":7,"kind":"ally","rank":"",
                                            "elite":false,"hp":-1,"max_hp":-1})"));
  world->set(Dict::object());  // the world had nothing: an ally chosen here stays
  // The world's hp feed stays tied to the world's target. The ally's -1 values must not be
  // replaced by 1 and 2.
  world->hp(1, 2);
  EXPECT_EQ(engine::get_str(h.target(), "id"), "ally:ana");
  EXPECT_EQ(hp.size(), 1u);
  // Clearing a chosen ally sends an empty record and the release signal, but the world is not
  // asked to let anything go.
  h.release_target();
  EXPECT_TRUE(changed.back().empty());
  EXPECT_EQ(released, 2);
  EXPECT_EQ(world->let_go, 0) << "an ally is not the world's to let go";
  EXPECT_TRUE(h.target().empty());

  // Released on the touch frame, the world's monster goes in the world too.
  world->set(wolf);
  EXPECT_EQ(engine::get_str(h.target(), "id"), "m1");
  // Same call as for the ally, different reach: m1 came from the world, so let_go goes from 0 to
  // 1.
  h.release_target();
  EXPECT_TRUE(h.target().empty());
  EXPECT_EQ(world->let_go, 1);
  EXPECT_EQ(released, 3);
}

TEST_F(HudTest, BagMailPingAndQuality) {
  HudPresenter& h = host.hud;
  std::vector<std::pair<int, int>> bag;
  std::vector<int> unread;
  h.bag_changed.connect([&](int u, int c) { bag.emplace_back(u, c); });
  h.mail_changed.connect([&](int n) { unread.push_back(n); });
  h.start();
  // One pair in bag after the update below proves that the repeated start() added no second
  // connection.
  h.start();  // once only
  feed_line(R"({"type":"inventory_update","items":[{"id":"a"},{"id":"b"}]})");
  EXPECT_EQ(bag, (std::vector<std::pair<int, int>>{{2, 36}}));
  EXPECT_EQ(h.bag_used, 2);
  // Three letters, each for one rule: unread counts, read with gold inside counts, read and empty
  // does not. With the notification that makes 1 + 1 + 0 + 1 = 3.
  mail->mails = json(R"([{"id":1,"read":false},{"id":2,"read":true,"gold":5},{"id":3,"read":true}])");
  mail->notifs = json(R"([{"id":9}])");
  // Setting the lists emits nothing; the recount does, and mail_changed then carries the total.
  mail->_recount();
  EXPECT_EQ(unread, (std::vector<int>{3}));
  EXPECT_EQ(h.mail_unread(), 3);

  EXPECT_EQ(h.ping_ms(), -1);    // no round trip yet
  // Good quality is assumed for an open link before the first round trip, although the ping itself
  // is still unknown.
  EXPECT_EQ(h.net_quality(), 2);
  // A fractional time on purpose: it is truncated to whole milliseconds, where rounding would give
  // 88.
  net->rtt_ms = 87.9;
  EXPECT_EQ(h.ping_ms(), 87);
  // A silent link: one heartbeat unanswered still reads, two read as unknown.
  for (const auto& [missed, want] : {std::pair{1, 87}, std::pair{2, -1}, std::pair{0, 87}}) {
    SCOPED_TRACE(missed);
    // The measured 87.9 stays stored throughout. Two missed answers merely hide it, and it reads
    // 87 again as soon as the count is back at 0.
    net->missed_pongs = missed;
    EXPECT_EQ(h.ping_ms(), want);
  }
  server_close();
  EXPECT_EQ(h.ping_ms(), -1) << "a closed link";
  EXPECT_EQ(h.net_quality(), -1);
}

TEST_F(HudTest, InventoryRelaysAndQuickBar) {
  InventoryPresenter inv(host);
  std::vector<Dict> bags, equipped;
  std::vector<int64_t> gold;
  std::vector<std::string> discards;
  inv.inventory_changed.connect([&](const Dict& d) { bags.push_back(d); });
  inv.equipped_changed.connect([&](const Dict& d) { equipped.push_back(d); });
  inv.gold_changed.connect([&](int64_t g) { gold.push_back(g); });
  // Joined with single spaces, so "ok  7 2" holds an empty reason between ok and the id.
  inv.discard_result.connect([&](bool ok, const std::string& r, const std::string& id, int q) {
    discards.push_back((ok ? "ok " : "no ") + r + " " + id + " " + std::to_string(q));
  });
  inv.start();
  feed_line(R"({"type":"inventory_update","items":[{"id":"a"}]})");
  // The list becomes a record keyed by slot. Both entries say ring, so their order decides: r1
  // takes the left, r2 the right.
  feed_line(R"({"type":"equip_update","equipped":[{"id":"r1","equipSlot":"ring"},{"id":"r2","equipSlot":"ring"}]})");
  hud->set_gold(250);
  feed_line(R"({"type":"item_discard_result","ok":true,"itemId":7,"qty":2})");
  // Lacks ok and itemId and has a qty that is no number. The relay still fires, with false, an
  // empty id and 0.
  feed_line(R"({"type":"item_discard_result","reason":"duplicate","qty":"x"})");
  ASSERT_EQ(bags.size(), 1u);
  ASSERT_EQ(equipped.size(), 1u);
  EXPECT_EQ(equipped[0]["ring_right"]["id"], "r2");
  EXPECT_EQ(inv.equipped()["ring_left"]["id"], "r1");
  EXPECT_EQ(gold, (std::vector<int64_t>{250}));
  EXPECT_EQ(inv.gold(), 250);
  EXPECT_EQ(discards, (std::vector<std::string>{"ok  7 2", "no duplicate  0"}));

  std::vector<std::string> links;
  hud->chat_link_requested.connect([&](const std::string& id) { links.push_back(id); });
  // The presenter does not reach the chat itself; it asks the HUD hub, whose signal a chat can
  // follow.
  inv.link("i9");
  EXPECT_EQ(links, (std::vector<std::string>{"i9"}));

  // These run before the node exists to show that a bar is optional, and that an early miss does
  // not stick once the bar is added.
  EXPECT_FALSE(inv.can_quick(Dict{{"kind", "potion"}}));  // no bar
  EXPECT_FALSE(inv.assign_quick(0, Dict{{"kind", "potion"}}));
  add_node<FakeQuickBar>("QuickUseBar");
  EXPECT_TRUE(inv.can_quick(Dict{{"kind", "potion"}}));
  // The bar is there now, so this refusal comes from the empty kind.
  EXPECT_FALSE(inv.can_quick(Dict{{"kind", ""}}));
  EXPECT_TRUE(inv.assign_quick(1, Dict{{"kind", "food"}}));
}

}  // namespace
}  // namespace client::test
