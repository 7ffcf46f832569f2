// The tracker over the real HUD layer: the hub's values reach its labels and
// bar, the close button's dismissal is stored and holds for the same list,
// and the compact layout moves its parts.
#include "client/hud/notices/quest_tracker.h"

#include <gtest/gtest.h>

#include "client/util/settings_store.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/progress_bar.h"
#include "hud_desktop_fixture.h"

namespace client::test {
namespace {

class QuestTrackerTest : public HudDesktopFixture {
 protected:
  // Looked up by path on each call; null if the HUD has no tracker there.
  QuestTracker* tracker() { return dynamic_cast<QuestTracker*>(hud->get_node_or_null("TopLeft/QuestTracker")); }
  // The static cast does no check, so pass labels and nothing else.
  std::string text(engine::Control* c) { return static_cast<engine::Label*>(c)->get_text(); }
  // Publishes as the hub's users see it: the first row as the current quest, then the whole list.
  // The row is read before the list is moved away, and the frames let the tracker take up the
  // change.
  void publish(std::vector<QuestListEntry> list) {
    if (list.empty())
      hub->set_quest("", "", "");
    else
      hub->set_quest(list[0].title, list[0].objective, list[0].progress);
    hub->set_quest_list(std::move(list));
    frames(0.05);
  }
  // The progress text and the two numbers are separate arguments, so a test can make them
  // disagree.
  static QuestListEntry row(const char* id, const char* title, const char* progress, int cur, int max) {
    return QuestListEntry{id, title, std::string("Objetivo de ") + title, progress, cur, max, 1};
  }
};

TEST_F(QuestTrackerTest, ShowsTheFirstRowWithCounterAndBar) {
  build_world();
  QuestTracker* t = tracker();
  ASSERT_NE(t, nullptr);
  ASSERT_NE(t->_header(), nullptr);
  EXPECT_EQ(t->title_label()->get_parent(), t->_header());
  // Nothing has been published, so the tracker starts hidden.
  EXPECT_FALSE(t->is_visible());
  publish({row("d", "Caça diária", "3 / 10", 3, 10), row("n", "Lobos", "0 / 1", 0, 1)});
  ASSERT_TRUE(t->is_visible());
  EXPECT_EQ(text(t->title_label()), "Caça diária");
  EXPECT_EQ(text(t->objective_label()), "Objetivo de Caça diária");
  EXPECT_EQ(text(t->progress_label()), "3 / 10");
  EXPECT_TRUE(t->counter_label()->is_visible());
  // The counter gives the size of the list, here two rows, while the other labels show the first
  // row.
  EXPECT_EQ(text(t->counter_label()), "[2 ativas]");
  ASSERT_TRUE(t->progress_bar()->is_visible());
  EXPECT_DOUBLE_EQ(t->progress_bar()->get_max(), 10);
  EXPECT_DOUBLE_EQ(t->progress_bar()->get_value(), 3);
  EXPECT_EQ(t->_close_btn()->get_tooltip_text(), "Ocultar / Dispensar rastreador");

  // The numbers passed with these rows are 0 and 0, so the bar can only follow the text. A total
  // of 0, an empty text and words in place of numbers hide it; "2 / 5" brings it back.
  struct Case {
    const char* progress;
    bool bar;
  } cases[] = {{"4 / 0", false}, {"", false}, {"a / b", false}, {"2 / 5", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.progress);
    publish({row("n", "Lobos", c.progress, 0, 0)});
    EXPECT_EQ(t->progress_bar()->is_visible(), c.bar);
    // One row needs no counter.
    EXPECT_FALSE(t->counter_label()->is_visible());
  }
}

TEST_F(QuestTrackerTest, CloseButtonDismissesUntilTheListChanges) {
  build_world();
  QuestTracker* t = tracker();
  const std::vector<QuestListEntry> list = {row("n", "Lobos", "1 / 3", 1, 3)};
  // The list is passed by value, so it stays whole for the signature and the second publish below.
  publish(list);
  ASSERT_TRUE(t->is_visible());
  t->_close_btn()->pressed.emit();
  frames(0.05);
  EXPECT_FALSE(t->is_visible());
  const std::string stored = SettingsStore::get_string("ui", "quest_hidden_sig");
  // The dismissal is stored as the signature of the list, not as a plain flag, so it can lapse
  // when the list differs.
  EXPECT_EQ(stored, quest_list_signature(list));
  publish(list);
  EXPECT_FALSE(t->is_visible());
  // Progress going from 1 to 2 of 3 is enough to change the signature. The tracker returns and the
  // stored signature is cleared.
  auto moved = list;
  moved[0].progress = "2 / 3";
  moved[0].current = 2;
  publish(moved);
  EXPECT_TRUE(t->is_visible());
  EXPECT_EQ(SettingsStore::get_string("ui", "quest_hidden_sig"), "");
}

TEST_F(QuestTrackerTest, ToggleWithNothingGivesTheNotice) {
  build_world();
  std::vector<std::string> lines;
  hub->log_line.connect([&](const std::string&, const std::string& t, const engine::Color&) { lines.push_back(t); });
  // With no quest published, toggling has nothing to show: the tracker stays hidden and one line
  // goes to the log.
  tracker()->toggle();
  frames(0.05);
  EXPECT_FALSE(tracker()->is_visible());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "Nenhuma missão ativa");
}

TEST_F(QuestTrackerTest, CompactMovesObjectiveAndCloseIntoTheProgressRow) {
  build_world();
  QuestTracker* t = tracker();
  publish({row("n", "Lobos", "3 / 10", 3, 10)});
  t->set_compact(true, 300);
  frames(0.05);
  // The row is found through the progress label, the part that names it in this layout; the
  // objective must be its first child.
  engine::Node* row_node = t->progress_label()->get_parent();
  EXPECT_EQ(t->objective_label()->get_parent(), row_node);
  EXPECT_EQ(row_node->get_child(0), t->objective_label());
  EXPECT_EQ(t->_close_btn()->get_parent(), row_node);
  EXPECT_FALSE(t->_header()->is_visible());
  // The bar hides although "3 / 10" would fill it, so the compact layout overrides the rule for
  // the text.
  EXPECT_FALSE(t->progress_bar()->is_visible());
  EXPECT_EQ(text(t->progress_label()), "3 / 10");
  EXPECT_EQ(t->_close_btn()->get_custom_minimum_size(), engine::Vector2(44, 44));
  // Going back must undo all of it: the button's parent, the header, the bar and the smaller
  // button size.
  t->set_compact(false);
  frames(0.05);
  EXPECT_EQ(t->_close_btn()->get_parent(), t->_header());
  EXPECT_TRUE(t->_header()->is_visible());
  EXPECT_TRUE(t->progress_bar()->is_visible());
  EXPECT_EQ(t->_close_btn()->get_custom_minimum_size(), engine::Vector2(22, 22));
}

}  // namespace
}  // namespace client::test
