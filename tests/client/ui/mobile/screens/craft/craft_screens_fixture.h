#pragma once
// The ground of the crafting and pet screens' window tests: the real app
// window on software GL at a phone's or a tablet's size, a page standing in
// for the world, the screen (from its preview, or over a link that records
// what it would send) on it, taps by finger through SDL's queue, and
// pictures held against their reviewed references.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "client/tokens/ui_tokens.h"
#include "client/ui/mobile/kit/m_button.h"
#include "client/ui/mobile/screens/craft/oficios/craft_screen.h"
#include "client/ui/mobile/screens/craft/pet/pet_screen.h"
#include "client/ui/shared/theme/mobile_theme.h"
#include "client/ui_kit/kit_textures.h"
#include "engine/app/app.h"
#include "engine/core/deferred.h"
#include "engine/core/scene_tree.h"
#include "engine/io/dict.h"
#include "engine/io/image.h"
#include "engine/io/user_dir.h"
#include "engine/io/vfs.h"
#include "engine/render/viewport.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_container.h"
#include "support/scoped_temp_dir.h"
#include "support/screen_test.h"
#include "support/screen_touch.h"

namespace client::test {

constexpr engine::Vector2i PHONE{844, 390};
constexpr engine::Vector2i TABLET{2048, 1536};

// What the crafting screen would send, kept.
class RecordingCraftLink : public CraftLink {
 public:
  struct Sent {
    std::vector<std::string> calls;
  };
  explicit RecordingCraftLink(std::shared_ptr<Sent> sent, engine::Dict bag = engine::Dict::array())
      : _sent(std::move(sent)), _bag(std::move(bag)) {}
  void start() override { note("start"); }
  void request_recipes() override { note("recipes"); }
  void request_path(const std::vector<std::string>& ids) override {
    std::string all;
    for (const std::string& i : ids) all += (all.empty() ? "" : ",") + i;
    note("path " + all);
  }
  void craft(const std::string& id, int count) override { note("craft " + id + " " + std::to_string(count)); }
  void enchant(const std::string& id, bool protect) override {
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

class CraftScreensTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::clear_deferred();
    user = std::make_unique<engine::user_dir::ScopedOverride>(tmp.path() + "/user");
    ASSERT_TRUE(engine::vfs::init(""));
    KitTextures::clear();
  }
  void TearDown() override {
    close_window();
    KitTextures::clear();
    engine::vfs::deinit();
    user.reset();
  }
  void close_window() {
    if (screen) screen->tree().get_root()->free_children();
    engine::clear_deferred();
    screen.reset();
    page = nullptr;
  }
  // The window, `bp_k` pixels to a base pixel, and a page for the world.
  bool open(engine::Vector2i size, int bp_k) {
    close_window();
    screen = std::make_unique<engine::test::ScreenTest>();
    if (!screen->open(size, &why, {std::max(size.x, 1920), std::max(size.y, 1080)})) return false;
    engine::Viewport& vp = screen->app().viewport();
    vp.set_content_scale_factor(float(bp_k) / vp.get_stretch_scale());
    screen->frames(1);
    auto p = std::make_unique<engine::Control>("Page");
    p->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
    p->set_theme(MobileTheme::get_theme());
    auto* ground = p->add_child<engine::ColorRect>("World");
    ground->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
    ground->set_color(UITokens::SURFACE_400);
    ground->set_mouse_filter(engine::MouseFilter::Ignore);
    page = screen->tree().get_root()->add_child(std::move(p));
    return true;
  }
  template <class N>
  N* place(std::unique_ptr<N> node, int frames = 40) {
    N* added = page->add_child(std::move(node));
    screen->frames(frames);  // laid out, slid in
    return added;
  }
  void compare(const std::string& name) {
    const engine::Image img = screen->shot(name);
    std::string message;
    EXPECT_TRUE(engine::test::matches_reference(img, "tests/client/ui/mobile/screens/craft/references/" + name + ".png",
                                                &message))
        << message;
  }
  engine::Vector2i centre(const engine::Control& c) const {
    const engine::Rect2i r = screen->rect_of(c);
    return {r.position.x + r.size.x / 2, r.position.y + r.size.y / 2};
  }
  // Scrolled into view by the scroll area around it, then tapped.
  void tap(engine::Control& c, int frames = 4) {
    for (engine::Node* n = c.get_parent(); n; n = n->get_parent())
      if (auto* sc = dynamic_cast<engine::ScrollContainer*>(n)) {
        sc->ensure_control_visible(&c);
        screen->frames(2);
        break;
      }
    engine::test::tap_at(*screen, centre(c));
    screen->frames(frames);
  }
  bool shows(const engine::Control& c, int min_pixels = 20) {
    return engine::test::shows_text(screen->shot(), screen->rect_of(c), min_pixels);
  }
  static MButton* bar_button(const MScreen& s, const std::string& text) {
    for (engine::Node* n : s.action_buttons().get_children())
      if (auto* b = dynamic_cast<MButton*>(n); b && !n->is_queued_for_deletion() && b->get_text() == text) return b;
    return nullptr;
  }

  engine::test::ScopedTempDir tmp{"quintarra-craft-screens"};
  std::unique_ptr<engine::user_dir::ScopedOverride> user;
  std::unique_ptr<engine::test::ScreenTest> screen;
  engine::Control* page = nullptr;
  std::string why;
};

}  // namespace client::test
