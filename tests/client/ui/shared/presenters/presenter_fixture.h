#pragma once
// The presenters on a real network client over an in-memory transport,
// logged in as bob, with the session hub, the HUD hub and the mail state as
// services, and a host standing in for the router.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "client/faces/chat_face.h"
#include "client/faces/friends_face.h"
#include "client/faces/guild_face.h"
#include "client/faces/party_face.h"
#include "client/hud/hud_manager.h"
#include "client/mail/mail_manager.h"
#include "client/session/auth_fixture.h"
#include "client/ui/shared/presenters/actions_presenter.h"
#include "client/ui/shared/presenters/chat_presenter.h"
#include "client/ui/shared/presenters/hud_presenters.h"
#include "client/ui/shared/presenters/presenter_host.h"
#include "client/ui/shared/presenters/world_views.h"
#include "client/util/node_cache.h"
#include "client/util/settings_store.h"
#include "engine/core/scene_registry.h"
#include "engine/io/user_dir.h"

namespace client::test {

class FakeHost : public PresenterHost {
 public:
  bool mobile = false;
  bool new_hud = false;
  bool is_phone_platform = false;
  engine::SceneTree* scene_tree = nullptr;
  engine::SceneRegistry shipped;  // mobile screens and twins that "exist"
  ActionsPresenter actions{*this};
  ChatPresenter chat{*this};
  HudPresenter hud{*this};

  bool is_mobile() const override { return mobile; }
  bool uses_new_mobile_hud() const override { return new_hud; }
  bool phone() const override { return is_phone_platform; }
  std::string entry_scene(const std::string& desktop) const override {
    return new_hud && shipped.has("twin:" + desktop) ? "twin:" + desktop : desktop;
  }
  engine::SceneTree* tree() const override { return scene_tree; }
  const engine::SceneRegistry& scenes() const override { return shipped; }
  ActionsPresenter& actions_presenter() override { return actions; }
  ChatPresenter& chat_presenter() override { return chat; }
  HudPresenter& hud_presenter() override { return hud; }
  void ship(const std::string& path) {
    shipped.add(path, [] { return std::make_unique<engine::Node>(); });
  }
};

class PresenterFixture : public AuthFixture {
 protected:
  HUDManager* hud = nullptr;
  MailManager* mail = nullptr;
  engine::test::ScopedTempDir user_tmp;
  engine::user_dir::ScopedOverride user_guard{user_tmp.path()};
  FakeHost host;

  // Out of line, so the set-up of the session and its transport compiles
  // once for the folder rather than in every test file.
  PresenterFixture();
  ~PresenterFixture() override;
  void SetUp() override;
  void TearDown() override;
  // A record from JSON text, read out of line for the same reason.
  static Dict json(std::string_view text);
  std::vector<Dict> sent() { return fake().sent_json(); }
  // Adds a node of class T named `name` under the root, installed for
  // each face it serves as the world scene installs the parts it places.
  template <class T>
  T* add_node(const std::string& name) {
    T* n = tree->get_root()->add_child(std::make_unique<T>());
    n->set_name(name);
    serve<PartyFace, FriendsFace, GuildFace, ChatFace, PotionSlotsView, QuickUseBarView>(n);
    return n;
  }
  template <class... Faces, class T>
  static void serve(T* n) {
    ((std::is_base_of_v<Faces, T> ? void(engine::services::install<Faces>(face_of<Faces>(n))) : void()), ...);
  }
  template <class F, class T>
  static F* face_of(T* n) {
    if constexpr (std::is_base_of_v<F, T>) return n;
    else return nullptr;
  }
  // The server closes the link.
  void server_close() {
    fake().set_status(TransportStatus::None);
    net->tick(0.0);
  }
};

// `want` holds the fields in order; the value "*" stands for any value.
::testing::AssertionResult same_message(const Dict& got, const Dict& want);

}  // namespace client::test
