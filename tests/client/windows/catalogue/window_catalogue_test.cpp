// The window catalogue's rows as one table: unique ids, nodes and steps, the
// orders each surface reads, keys that reach one row each, and factories
// that belong to the tree.
#include "client/windows/catalogue/window_catalogue.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene_tree.h"

namespace client {
namespace {

// Reduces rows to their ids in the order given, so a surface's whole order can be compared with a
// literal list.
std::vector<std::string> ids(const std::vector<const WindowRow*>& rows) {
  std::vector<std::string> out;
  for (const WindowRow* r : rows) out.emplace_back(r->id);
  return out;
}

TEST(WindowCatalogue, IdsNodesAndStepsAreUnique) {
  std::set<std::string> seen_ids, seen_nodes, seen_steps;
  for (const WindowRow& r : WindowCatalogue::rows()) {
    SCOPED_TRACE(r.id);
    EXPECT_TRUE(seen_ids.insert(r.id).second) << "id twice";
    EXPECT_TRUE(seen_nodes.insert(r.node).second) << "node name twice";
    EXPECT_NE(std::string(r.node), "");
    // An empty step means the row has no start-up step. Many rows may share that, so it stays out
    // of the uniqueness check.
    if (*r.step) EXPECT_TRUE(seen_steps.insert(r.step).second) << "start-up step twice";
    // Comparing addresses shows that the lookups return the table's own row. With a duplicate id,
    // the second row would fail here too.
    EXPECT_EQ(WindowCatalogue::find(r.id), &r);
    EXPECT_EQ(WindowCatalogue::by_node(r.node), &r);
  }
  EXPECT_EQ(WindowCatalogue::find("nowhere"), nullptr);
}

// Each surface's order is a run 0..n-1 without gaps, the world scene's
// start-up order follows the table, and only the world scene's rows have one.
TEST(WindowCatalogue, EachSurfacesOrderIsStable) {
  struct Case {
    const char* surface;
    std::vector<const WindowRow*> rows;
    // A pointer to member lets one loop check three different order fields.
    int WindowRow::*order;
  };
  const Case cases[] = {{"top bar", WindowCatalogue::bar_rows(), &WindowRow::bar_order},
                        {"touch menu", WindowCatalogue::menu_rows(), &WindowRow::menu_order},
                        {"phone grid", WindowCatalogue::phone_rows(), &WindowRow::phone_order}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.surface);
    // The index has to equal the order field, so this one comparison catches wrong sorting, gaps,
    // duplicates and a start other than 0.
    for (size_t i = 0; i < c.rows.size(); ++i) EXPECT_EQ(c.rows[i]->*c.order, static_cast<int>(i)) << c.rows[i]->id;
  }
  // Starting at -1 lets order 0 pass, and the strict comparison rejects two rows with the same
  // order. Rows with a negative order take no part in the start-up.
  int last = -1;
  for (const WindowRow& r : WindowCatalogue::rows()) {
    SCOPED_TRACE(r.id);
    if (r.order < 0) continue;
    EXPECT_GT(r.order, last) << "the table lists the world scene's rows in their start-up order";
    last = r.order;
    EXPECT_NE(std::string(r.step), "") << "a start-up row names its step";
    EXPECT_TRUE(r.place == WindowPlace::World || r.place == WindowPlace::Hud);
  }
  // The literal lists pin what the run check cannot: two rows that swap their numbers still form
  // 0..n-1. A new or moved entry has to be changed here as well.
  EXPECT_EQ(ids(WindowCatalogue::bar_rows()),
            (std::vector<std::string>{"character", "skills", "crafting", "map", "pets", "quests", "friends", "guild",
                                      "ranking", "bestiary", "mail", "settings"}));
  EXPECT_EQ(ids(WindowCatalogue::menu_rows()),
            (std::vector<std::string>{"character", "skills", "crafting", "pets", "quests", "map", "friends", "guild",
                                      "mail", "ranking", "bestiary", "options"}));
  EXPECT_EQ(ids(WindowCatalogue::phone_rows()),
            (std::vector<std::string>{"character", "skills", "crafting", "pets", "quests", "map", "friends", "guild",
                                      "mail", "ranking", "bestiary", "settings"}))
      << "the phone skin's last tile is the game menu";
  EXPECT_EQ(ids(WindowCatalogue::game_menu_rows()), (std::vector<std::string>{"options"}));
}

// A row a menu shows is one the HUD extras open; a touch tile has its group
// and icon; a top bar button its label.
TEST(WindowCatalogue, EveryMenuEntryIsARoutedRow) {
  for (const WindowRow& r : WindowCatalogue::rows()) {
    SCOPED_TRACE(r.id);
    // A negative order means the surface does not show the row; for the game menu an empty text
    // means the same.
    const bool listed = r.bar_order >= 0 || r.menu_order >= 0 || r.phone_order >= 0 || *r.game_menu_text;
    if (listed) EXPECT_TRUE(r.routed);
    if (r.menu_order >= 0) {
      EXPECT_NE(std::string(r.menu_group), "");
      EXPECT_NE(std::string(r.menu_label), "");
      EXPECT_NE(std::string(r.menu_icon), "");
    }
    if (r.phone_order >= 0) {
      EXPECT_NE(std::string(r.menu_group), "");
      EXPECT_NE(std::string(r.menu_label), "");
    }
    if (r.bar_order >= 0) EXPECT_NE(std::string(r.bar_label), "");
  }
}

// Every key reaches one row: the world's letters, the party tab's, and the
// HUD's one-letter hotkeys; a top bar hotkey the world hears is one of the
// row's world keys.
TEST(WindowCatalogue, EachKeyReachesOneRow) {
  // World keys and tab keys go into one set because they must not clash with each other. HUD
  // letters are collected apart and compared with that set after the loop, when both are complete.
  std::set<char> world, hud;
  for (const WindowRow& r : WindowCatalogue::rows()) {
    SCOPED_TRACE(r.id);
    // The string is a set of single-letter keys, so a row may have several, and an empty string
    // skips the loop.
    for (const char* k = r.world_keys; *k; ++k) {
      EXPECT_TRUE(world.insert(*k).second) << "world key twice: " << *k;
      EXPECT_EQ(WindowCatalogue::by_world_key(*k), &r);
    }
    for (const char* k = r.tab_key; *k; ++k) {
      EXPECT_TRUE(world.insert(*k).second) << "tab key shared: " << *k;
      EXPECT_EQ(WindowCatalogue::by_tab_key(*k), &r);
    }
    const std::string hotkey = r.hotkey;
    // Longer hotkey names and empty ones are not letters and have no lookup to check.
    if (hotkey.size() != 1) continue;
    // The bar shows capitals while the lookups take lower case, so 'B' becomes 'b'. This holds for
    // the letters A to Z.
    const char letter = static_cast<char>(hotkey[0] - 'A' + 'a');
    if (*r.world_keys) {
      EXPECT_NE(std::string(r.world_keys).find(letter), std::string::npos) << "the bar shows a key the world hears";
      // The world already hears this letter, so the HUD lookup must refuse it, or one key press
      // would be handled twice.
      EXPECT_EQ(WindowCatalogue::by_hud_key(letter), nullptr);
    } else {
      EXPECT_TRUE(hud.insert(letter).second);
      EXPECT_EQ(WindowCatalogue::by_hud_key(letter), &r);
    }
  }
  for (char k : hud) EXPECT_EQ(world.count(k), 0u) << "one listener per key: " << k;
  EXPECT_EQ(WindowCatalogue::by_world_key('z'), nullptr);
  // Key 0 needs its own check: a plain C string search for 0 finds the terminator and would match
  // a row.
  EXPECT_EQ(WindowCatalogue::by_world_key(0), nullptr);
}

TEST(WindowCatalogue, FactoriesBelongToTheTree) {
  {
    engine::SceneTree tree;
    WindowCatalogue& c = WindowCatalogue::current();
    // current() gives the state held by the living tree, which is why the factories end with it.
    EXPECT_EQ(&c, &tree.state<WindowCatalogue>());
    EXPECT_FALSE(c.has_factory(window_id::MAIL));
    EXPECT_EQ(c.make(window_id::MAIL), nullptr) << "no factory: nothing made";
    c.set_factory(window_id::MAIL, [] { return std::make_unique<engine::Node>("MailWindow"); });
    ASSERT_TRUE(c.has_factory(window_id::MAIL));
    auto node = c.make(window_id::MAIL);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->get_name(), "MailWindow");
    // The capture has to exist before the bad call to see its message. An unknown id is logged and
    // not stored.
    engine::LogCapture logs;
    c.set_factory("nowhere", [] { return std::make_unique<engine::Node>("X"); });
    EXPECT_FALSE(c.has_factory("nowhere"));
    EXPECT_TRUE(logs.contains("nowhere"));
    c.clear_factories();
    EXPECT_FALSE(c.has_factory(window_id::MAIL));
    // Registered again after the clear, so the old tree ends with a factory in place. Otherwise
    // the check on the fresh tree would pass even if factories leaked from one to the next.
    c.set_factory(window_id::MAIL, [] { return std::make_unique<engine::Node>("MailWindow"); });
  }
  engine::SceneTree fresh;
  EXPECT_FALSE(WindowCatalogue::current().has_factory(window_id::MAIL)) << "a fresh tree starts with none";
}

}  // namespace
}  // namespace client
