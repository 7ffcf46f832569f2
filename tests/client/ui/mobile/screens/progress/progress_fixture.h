#pragma once
// The ground of the progress screens' window tests: the real app window on
// software GL at a phone or tablet size, a page standing in for the world
// with the kit's screen host over it, a network client that keeps what it
// would send, the session hub and HUD manager as services, and helpers to
// tap by finger and hold a picture against its reviewed reference.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "client/hud/hud_manager.h"
#include "client/net/network_client.h"
#include "client/session/auth_manager.h"
#include "client/tokens/ui_tokens.h"
#include "client/ui/mobile/kit/screen_host.h"
#include "client/ui/shared/presenters/presenter_host.h"
#include "client/ui/shared/theme/mobile_theme.h"
#include "client/ui_kit/kit_textures.h"
#include "engine/app/app.h"
#include "engine/core/deferred.h"
#include "engine/core/scene_registry.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "engine/io/user_dir.h"
#include "engine/io/vfs.h"
#include "engine/render/viewport.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/scroll_container.h"
#include "support/scoped_temp_dir.h"
#include "support/screen_test.h"
#include "support/screen_touch.h"

namespace client::test {

constexpr engine::Vector2i PHONE{844, 390};
constexpr engine::Vector2i TABLET{2048, 1536};
constexpr MScreen::Insets PHONE_SAFE{47, 0, 47, 21};

class RecordingNetwork : public NetworkClient {
 public:
  RecordingNetwork() : NetworkClient(NetConfig{}) {}
  void _send(engine::Dict msg) override { sent.push_back(std::move(msg)); }
  std::vector<std::string> types() const {
    std::vector<std::string> out;
    for (const engine::Dict& m : sent) out.push_back(engine::get_str(m, "type"));
    return out;
  }
  std::vector<engine::Dict> sent;
};

// The presenters under test ask their host for nothing.
class NoPresenterHost : public PresenterHost {
 public:
  bool is_mobile() const override { return true; }
  bool uses_new_mobile_hud() const override { return true; }
  bool phone() const override { return true; }
  std::string entry_scene(const std::string& p) const override { return p; }
  engine::SceneTree* tree() const override { return nullptr; }
  const engine::SceneRegistry& scenes() const override { std::abort(); }
  ActionsPresenter& actions_presenter() override { std::abort(); }
  ChatPresenter& chat_presenter() override { std::abort(); }
  HudPresenter& hud_presenter() override { std::abort(); }
};

class ProgressScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::clear_deferred();
    user = std::make_unique<engine::user_dir::ScopedOverride>(tmp.path() + "/user");
    ASSERT_TRUE(engine::vfs::init(""));
    KitTextures::clear();
  }
  void TearDown() override {
    if (screen) screen->tree().get_root()->free_children();
    engine::clear_deferred();
    host.reset();
    screen.reset();
    KitTextures::clear();
    engine::vfs::deinit();
    user.reset();
  }
  // The window, `bp_k` pixels to a base pixel, and the page with the host.
  bool open(engine::Vector2i size, int bp_k, MScreen::Insets safe) {
    screen = std::make_unique<engine::test::ScreenTest>();
    if (!screen->open(size, &why, {std::max(size.x, 1920), std::max(size.y, 1080)})) return false;
    engine::Viewport& vp = screen->app().viewport();
    vp.set_content_scale_factor(float(bp_k) / vp.get_stretch_scale());
    screen->frames(1);
    auto p = std::make_unique<engine::Control>("Page");
    p->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
    p->set_theme(MobileTheme::get_theme());
    auto* world = p->add_child<engine::ColorRect>("World");
    world->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
    world->set_color(UITokens::SURFACE_400);
    world->set_mouse_filter(engine::MouseFilter::Ignore);
    page = screen->tree().get_root()->add_child(std::move(p));
    host = std::make_unique<ScreenHost>(*page, registry);
    host->set_margins(safe);
    screen->frames(2);
    return true;
  }
  template <class S>
  S* open_screen(const char* id, const char* path) {
    auto* s = dynamic_cast<S*>(host->open(id, path, "", engine::Dict::object()));
    screen->frames(20);
    return s;
  }
  void compare(const std::string& name) {
    const engine::Image img = screen->shot(name);
    std::string message;
    EXPECT_TRUE(engine::test::matches_reference(
        img, "tests/client/ui/mobile/screens/progress/references/" + name + ".png", &message))
        << message;
  }
  engine::Vector2i centre_px(const engine::Control& c) const {
    const engine::Rect2i r = screen->rect_of(c);
    return {r.position.x + r.size.x / 2, r.position.y + r.size.y / 2};
  }
  void tap(const engine::Control& c) {
    engine::test::tap_at(*screen, centre_px(c));
    screen->frames(2);
  }
  // Scrolled into view by the nearest scroll area around it, then tapped.
  void tap_shown(engine::Control& c) {
    for (engine::Node* n = c.get_parent(); n; n = n->get_parent())
      if (auto* sc = dynamic_cast<engine::ScrollContainer*>(n)) {
        sc->ensure_control_visible(&c);
        break;
      }
    screen->frames(3);
    tap(c);
  }

  engine::test::ScopedTempDir tmp{"quintarra-progress-screens"};
  std::unique_ptr<engine::user_dir::ScopedOverride> user;
  RecordingNetwork net;
  engine::services::Scoped<NetworkClient> net_guard{&net};
  AuthManager auth{&net};
  engine::services::Scoped<AuthManager> auth_guard{&auth};
  HUDManager hud;
  engine::services::Scoped<HUDManager> hud_guard{&hud};
  NoPresenterHost presenter_host;
  std::unique_ptr<engine::test::ScreenTest> screen;
  engine::SceneRegistry registry;
  std::unique_ptr<ScreenHost> host;
  engine::Control* page = nullptr;
  std::string why;
};

}  // namespace client::test
