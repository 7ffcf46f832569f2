/*
 * Exercises the command list's logic without a window. Typed text fills the rows, and keys then
 * either move through those rows or, while the list is closed, walk a history passed in with each
 * call. The model edits no field: a key's result says whether it was consumed and which text
 * should replace the current one. Staff commands come from a replaceable callback, for which
 * staff_list stands in here.
 */
#include "client/windows/chat/command_suggest_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace client {
namespace {

using S = CommandSuggestModel::Suggestion;
using Key = CommandSuggestModel::Key;

// Keeps the order of the rows, so the comparisons check the sequence as well as the set.
std::vector<std::string> names(const CommandSuggestModel& m) {
  std::vector<std::string> out;
  for (const S& s : m.rows()) out.push_back(s.name);
  return out;
}

// The staff list as the staff client answers it: prefix matching in list order.
std::vector<S> staff_list(std::string_view prefix) {
  static const std::vector<S> all = {{"/kick", "/kick <nome>", "Expulsa"}, {"/who", "/who", ""},
                                     {"/tp", "/tp <nome>", "Teleporta"}, {"/mute", "/mute <nome> <min>", "Silencia"},
                                     {"/gm", "/gm", "Painel"}};
  std::vector<S> out;
  for (const S& s : all)
    if (s.name.starts_with(prefix)) out.push_back(s);
  return out;
}

// A bare "/" offers staff six rows: the two player commands, then the first four of the five staff
// ones. "/gm" is left out by its place in the list, not by its name, as it does appear in a
// shorter list further down. "/G" matches regardless of case, and a space after the command ends
// the suggestions.
TEST(CommandSuggestModel, WhatATypedTextOffers) {
  struct Case {
    const char* text;
    bool staff;
    std::vector<std::string> want;
  } cases[] = {
      {"/", false, {"/w", "/g"}},
      {"/", true, {"/w", "/g", "/kick", "/who", "/tp", "/mute"}},
      {"/w", true, {"/w", "/who"}},
      {"/G", false, {"/g"}},
      {"/w ", false, {}},
      {"oi", true, {}},
      {"", true, {}},
      {"/x", true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    CommandSuggestModel m;
    // For a player the callback stays empty, so the model has to work without one.
    if (c.staff) m.staff = staff_list;
    m.typed(c.text);
    EXPECT_EQ(names(m), c.want);
    EXPECT_EQ(m.shown(), !c.want.empty());
    EXPECT_EQ(m.selected(), 0u);
  }
  // Three spaces part the usage from the description; with no description they are left out too.
  EXPECT_EQ(CommandSuggestModel::row_text({"/w", "/w <nome> <msg>", "Sussurro"}), "/w <nome> <msg>   Sussurro");
  EXPECT_EQ(CommandSuggestModel::row_text({"/who", "/who", ""}), "/who");
}

TEST(CommandSuggestModel, SelectionWrapsAndTabPicks) {
  CommandSuggestModel m;
  m.staff = staff_list;
  m.typed("/");
  const std::deque<std::string> history;
  struct Step {
    Key key;
    size_t selected;
  } steps[] = {{Key::Up, 5}, {Key::Down, 0}, {Key::Down, 1}, {Key::Down, 2}};
  // Six rows are offered, so Up from row 0 wraps to 5 and Down wraps back to 0. The steps end on
  // row 2, "/kick", which is what Tab then picks.
  for (const Step& s : steps) {
    SCOPED_TRACE(s.selected);
    EXPECT_TRUE(m.key(s.key, "/", history).consumed);
    EXPECT_EQ(m.selected(), s.selected);
  }
  const auto r = m.key(Key::Tab, "/", history);
  EXPECT_TRUE(r.consumed);
  EXPECT_EQ(r.text, "/kick ");
  EXPECT_FALSE(m.shown());
  // Three rows: Down from the third selects the first.
  m.typed("/");
  // Changing the callback does not touch the rows by itself; they are rebuilt by the next typed()
  // call.
  m.staff = nullptr;
  m.typed("/");
  m.staff = [](std::string_view) { return std::vector<S>{{"/gm", "/gm", ""}}; };
  m.typed("/");
  ASSERT_EQ(m.rows().size(), 3u);
  m.key(Key::Down, "/", history);
  m.key(Key::Down, "/", history);
  m.key(Key::Down, "/", history);
  EXPECT_EQ(m.selected(), 0u);
  EXPECT_TRUE(m.key(Key::Escape, "/", history).consumed);
  EXPECT_FALSE(m.shown());
}

TEST(CommandSuggestModel, HistoryWhileTheListIsClosed) {
  // Oldest first: Up starts at the back, and at the front it stays on "/who" while still consuming
  // the key.
  const std::deque<std::string> history = {"/who", "/kick bia"};
  CommandSuggestModel m;
  struct Step {
    Key key;
    std::string current;
    bool consumed;
    std::string text;
  } steps[] = {
      {Key::Up, "", true, "/kick bia"},   {Key::Up, "/kick bia", true, "/who"}, {Key::Up, "/who", true, "/who"},
      {Key::Down, "/who", true, "/kick bia"}, {Key::Down, "/kick bia", true, ""},
      {Key::Down, "", false, ""},
  };
  // Each step passes in the text the previous one returned, as an input field would. Down past the
  // newest line gives an empty text once, and after that the key is no longer consumed.
  for (const Step& s : steps) {
    SCOPED_TRACE(s.text);
    const auto r = m.key(s.key, s.current, history);
    EXPECT_EQ(r.consumed, s.consumed);
    if (s.consumed) EXPECT_EQ(r.text, s.text);
  }
  EXPECT_FALSE(m.key(Key::Up, "digitado", history).consumed) << "typed text is not browsed away";
  EXPECT_FALSE(m.key(Key::Up, "", {}).consumed) << "no history";
  // The saved text comes back; typing ends browsing.
  ASSERT_TRUE(m.key(Key::Up, "", history).consumed);
  // Typing has to end the browsing, or the next Up would go on from the old place in the history.
  m.typed("/k");
  EXPECT_FALSE(m.browsing());
}

}  // namespace
}  // namespace client
