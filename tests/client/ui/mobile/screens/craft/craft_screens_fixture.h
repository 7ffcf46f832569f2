/*
 * Lets the crafting and pet screens run in a window with no server behind them. The recording
 * links take the place of the real ones: a request becomes a line of text in a log the test
 * shares, and the bag they report is whatever the test handed in. The fixture opens the window,
 * adds a page, places a screen on it and taps its controls. The window has to be open before
 * anything is placed, because the page is created with it.
 */
#pragma once
// The ground of the crafting and pet screens' window tests: the shared
// touch-screen fixture's page standing in for the world, the screen (from
// its preview, or over a link that records what it would send) on it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/tokens/ui_tokens.h"
#include "client/ui/mobile/kit/m_button.h"
#include "client/ui/mobile/screens/craft/oficios/craft_screen.h"
#include "client/ui/mobile/screens/craft/pet/pet_screen.h"
#include "engine/io/dict.h"
#include "engine/ui/label.h"
#include "support/mobile_screen_test.h"

namespace client::test {

// What the crafting screen would send, kept.
class RecordingCraftLink : public CraftLink {
 public:
  // Held by shared pointer, so the test can go on reading the calls after the link itself has been
  // moved into a screen.
  struct Sent {
    std::vector<std::string> calls;
  };
  explicit RecordingCraftLink(std::shared_ptr<Sent> sent, engine::Dict bag = engine::Dict::array())
      : _sent(std::move(sent)), _bag(std::move(bag)) {}
  void start() override { note("start"); }
  void request_recipes() override { note("recipes"); }
  // Joins the ids with commas into one line: two ids a and b are kept as "path a,b", so a request
  // for several materials counts as a single call.
  void request_path(const std::vector<std::string>& ids) override {
    std::string all;
    for (const std::string& i : ids) all += (all.empty() ? "" : ",") + i;
    note("path " + all);
  }
  void craft(const std::string& id, int count) override { note("craft " + id + " " + std::to_string(count)); }
  void enchant(const std::string& id, bool protect) override {
    // The suffix appears only with protection, so "enchant a1" and "enchant a1 protect" are told
    // apart by an exact comparison.
    note("enchant " + id + (protect ? " protect" : ""));
  }
  void imbue(const std::string& id, const std::string& element) override { note("imbue " + id + " " + element); }
  void disassemble(const std::string& id) override { note("disassemble " + id); }
  engine::Dict items() const override { return _bag; }
  engine::Dict equipped() const override { return engine::Dict::object(); }
  void set_bag(engine::Dict bag) { _bag = std::move(bag); }

 private:
  void note(std::string s) { _sent->calls.push_back(std::move(s)); }
  std::shared_ptr<Sent> _sent;
  engine::Dict _bag;
};

// Stays in the state before any pets have loaded: loaded() is false and the list is empty. Only
// the requests are written to the log; start() leaves no trace.
class RecordingPetLink : public PetLink {
 public:
  explicit RecordingPetLink(std::shared_ptr<std::vector<std::string>> sent, engine::Dict bag)
      : _sent(std::move(sent)), _bag(std::move(bag)) {}
  void start() override {}
  bool loaded() const override { return false; }
  engine::Dict pets() const override { return engine::Dict::array(); }
  std::string active_id() const override { return {}; }
  int max_pets() const override { return 6; }
  engine::Dict items() const override { return _bag; }
  void refresh() override { _sent->push_back("refresh"); }
  void summon(const std::string& id) override { _sent->push_back("summon " + id); }
  void dismiss() override { _sent->push_back("dismiss"); }
  void rename(const std::string& id, const std::string& name) override { _sent->push_back("rename " + id + " " + name); }
  void feed(const std::string& pet, const std::string& item) override { _sent->push_back("feed " + pet + " " + item); }
  void stance(const std::string& s) override { _sent->push_back("stance " + s); }
  void skill_mode(const std::string& m) override { _sent->push_back("mode " + m); }
  void use_skill(const std::string& id) override { _sent->push_back("skill " + id); }
  void use_stable_slot(const std::string& id) override { _sent->push_back("slot " + id); }

 private:
  std::shared_ptr<std::vector<std::string>> _sent;
  engine::Dict _bag;
};

class CraftScreensTest : public MobileScreenTest {
 protected:
  CraftScreensTest() : MobileScreenTest("craft") {}
  void add_ground(engine::Control& p) override { add_plain_ground(p, "World", UITokens::SURFACE_400); }
  // The window, `bp_k` pixels to a base pixel, and a page for the world.
  bool open(engine::Vector2i size, int bp_k) {
    // The page is added only to a window that opened. On false there is no new page, and the
    // caller has to skip before placing anything.
    if (!open_window(size, bp_k)) return false;
    add_page();
    return true;
  }
  // The page takes ownership and the returned pointer only borrows, so it must not be used once
  // another window has been opened.
  template <class N>
  N* place(std::unique_ptr<N> node, int frames = 40) {
    N* added = page->add_child(std::move(node));
    screen->frames(frames);  // laid out, slid in
    return added;
  }
  // Scrolled into view by the scroll area around it, then tapped.
  void tap(engine::Control& c, int frames = 4) {
    // After a scroll the control has moved, so two frames pass before the tap works out where it
    // is.
    if (scroll_into_view(c)) screen->frames(2);
    MobileScreenTest::tap(c, frames);
  }
  // Finds a button by its exact text. Buttons queued for deletion are passed over, since they
  // remain children for a while and could carry the same text as their replacement. Null when none
  // matches.
  static MButton* bar_button(const MScreen& s, const std::string& text) {
    for (engine::Node* n : s.action_buttons().get_children())
      if (auto* b = dynamic_cast<MButton*>(n); b && !n->is_queued_for_deletion() && b->get_text() == text) return b;
    return nullptr;
  }
};

}  // namespace client::test
