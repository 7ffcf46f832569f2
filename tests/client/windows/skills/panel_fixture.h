/*
 * Runs a SkillTreePanel with no server or HUD behind it. make() moves a RecordingLink into the
 * panel, and the link's pointers lead back to the fixture's own lists and clock, so a test can
 * read what the panel asked for after giving the link away. Server calls are kept as one line of
 * text with the time they were made, notices as bare text. Until make() has run, panel and links
 * are null; after it, step() moves the clock and the tree together.
 */
#pragma once
// A skill tree window on the window fixture's tree, over a fresh user
// folder, with a link that records what would go to the server and the HUD.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/util/settings_store.h"
#include "client/windows/skills/skill_fixtures.h"
#include "client/windows/skills/skill_tree_panel.h"
#include "engine/core/clock.h"
#include "engine/core/scene_tree.h"
#include "engine/io/dict.h"
#include "engine/io/user_dir.h"
#include "engine/ui/gui.h"
#include "support/scoped_temp_dir.h"
#include "support/window_test.h"

namespace client::test {

// The three pointers are borrowed and used unchecked, so they must be set before the panel makes
// its first call. The hero fields are the answers the panel gets, and a test can change them later
// through links.
struct RecordingLink : SkillTreeLink {
  struct Sent {
    std::string what;
    double at;
  };
  std::vector<Sent>* sent = nullptr;
  std::vector<std::string>* notices = nullptr;
  const double* now = nullptr;
  int hero_level = 35;
  int64_t hero_gold = 50000, cost = 10000;
  std::string hero_user = "ana";

  void put(std::string s) { sent->push_back({std::move(s), *now}); }
  void request_tree() override { put("skill_tree_request"); }
  void learn(const std::string& id) override { put("learn_skill " + id); }
  void rank_up(const std::string& id) override { put("rank_up_skill " + id); }
  void respec() override { put("skill_respec"); }
  void hotbar_save(int bar, const std::vector<std::string>& slots) override {
    // An underscore stands for an empty slot, so positions stay countable: bar 0 with A, a gap and
    // B gives "hotbar_save 0 A _ B".
    std::string s = "hotbar_save " + std::to_string(bar);
    for (const std::string& id : slots) s += " " + (id.empty() ? std::string("_") : id);
    put(s);
  }
  void hotbar_select(int bar) override { put("hotbar_select " + std::to_string(bar)); }
  void request_subclasses() override { put("request_subclass_list"); }
  void reset_subclass() override { put("reset_subclass"); }
  void notify(const std::string& text, engine::Color, bool) override { notices->push_back(text); }
  std::string user() const override { return hero_user; }
  std::string class_id() const override { return "mage"; }
  int level() const override { return hero_level; }
  int64_t gold() const override { return hero_gold; }
  int64_t reset_cost() const override { return cost; }
};

class PanelTest : public WindowTest {
 protected:
  PanelTest() : WindowTest({.clock_usec = 0, .network = false, .session = false, .hud = false, .viewport = {}}) {}
  void SetUp() override {
    WindowTest::SetUp();
    // The store is shared by the whole process, so values set by an earlier test are dropped here,
    // when the temporary user folder is already in place.
    SettingsStore::reset();
  }
  SkillTreePanel* make(bool touch = false, int level = 35, int64_t gold = 50000) {
    auto link = std::make_unique<RecordingLink>();
    link->sent = &sent;
    link->notices = &notices;
    link->now = &now;
    link->hero_level = level;
    link->hero_gold = gold;
    // Taken before the move below. The panel owns the link from then on, so this pointer lasts
    // only as long as the panel keeps it.
    links = link.get();
    engine::Gui::of(tree).set_viewport_size(touch ? engine::Vector2(960, 540) : engine::Vector2(1280, 720));
    panel = tree.get_root()->add_child<SkillTreePanel>(std::move(link), touch);
    // One frame passes before the test gets the panel, so recorded times start from 0.016 and not
    // from 0.
    step(0.016);
    return panel;
  }
  // The clock moves first, so what a step's timers send carries its time.
  void step(double dt) {
    now += dt;
    tree.step(dt);
  }
  std::vector<std::string> what() const {
    std::vector<std::string> out;
    for (const auto& s : sent) out.push_back(s.what);
    return out;
  }
  static engine::Dict json(std::string_view text) { return test::json(text); }

  engine::test::ScopedTempDir tmp;
  // Declared after tmp because it needs the folder's path; being destroyed first, it ends the
  // override before the folder goes away.
  engine::user_dir::ScopedOverride user{tmp.path()};
  SkillTreePanel* panel = nullptr;
  RecordingLink* links = nullptr;
  std::vector<RecordingLink::Sent> sent;
  std::vector<std::string> notices;
  double now = 0;
};

}  // namespace client::test
