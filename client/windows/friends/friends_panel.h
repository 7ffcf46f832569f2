#pragma once
// "Amigos": the friend list and the party tab, the add field and the party
// buttons. Rules and texts in friends_panel_model.h; every refresh rebuilds
// the cards from the two managers, read through their faces.
#include <functional>
#include <vector>

#include "client/net/forward_requests.h"
#include "client/ui_kit/draggable_window.h"
#include "client/windows/friends/friends_panel_model.h"
#include "client/faces/face_link.h"
#include "client/faces/friends_face.h"
#include "client/faces/party_face.h"
#include "client/faces/window_faces.h"

namespace engine {
class Button;
class Label;
class LineEdit;
class ScrollContainer;
class VBoxContainer;
}  // namespace engine

namespace client {

class FriendsPanel : public DraggableWindow, public CombatFriendsPanel {
 public:
  static constexpr const char* NODE_NAME = "FriendsPanel";

  // Requests go to the installed network client, or to `net` (tests).
  explicit FriendsPanel(NetRequests* net = nullptr);
  std::string_view get_class() const override { return "FriendsPanel"; }

  // The managers it shows and follows; by default the installed ones (its
  // factory asks for those, placed before it).
  void set_managers(FaceLink<PartyFace> party = {}, FaceLink<FriendsFace> friends = {});
  // The party settings its button opens beside it; by default the installed one.
  void set_settings_popup(FaceLink<PartySettingsFace> popup) { _popup = popup; }
  void toggle() override { DraggableWindow::toggle(); }
  void open() override;
  bool is_visible() const override { return DraggableWindow::is_visible(); }
  void open_party_tab() override;
  void show_tab(friends_panel::Tab tab);
  void refresh();

  friends_panel::Tab tab() const { return _tab; }
  engine::VBoxContainer* cards() const { return _cards; }
  engine::LineEdit* field() const { return _field; }
  engine::Button* add_button() const { return _add; }
  engine::Button* refresh_button() const { return _refresh; }
  engine::Button* leave_button() const { return _leave; }
  engine::Button* settings_button() const { return _settings; }
  engine::Button* dissolve_button() const { return _dissolve; }
  engine::Button* tab_button(friends_panel::Tab t) const { return t == friends_panel::Tab::Party ? _party_tab : _friends_tab; }
  engine::Label* more_label() const { return _more; }
  // The remove or kick button of each card, by user name (absent: none).
  engine::Button* card_button(const std::string& username) const;
  // Who plays here; by default the session's account.
  std::function<std::string()> local_user;

  void _ready() override;
  void _process(double delta) override;

 private:
  void _build();
  void _add_pressed();
  void _friend_card(const friends_panel::FriendCard& c);
  void _member_card(const friends_panel::MemberCard& c);
  void _empty(const char* text);
  std::string _local_user() const;

  ForwardRequests _forward;
  NetRequests& _net;
  FaceLink<PartyFace> _party;
  FaceLink<FriendsFace> _friends;
  FaceLink<PartySettingsFace> _popup;
  bool _have_managers = false;
  friends_panel::Tab _tab = friends_panel::Tab::Friends;
  engine::Button* _friends_tab = nullptr;
  engine::Button* _party_tab = nullptr;
  engine::ScrollContainer* _scroll = nullptr;
  engine::VBoxContainer* _cards = nullptr;
  engine::Label* _more = nullptr;
  engine::LineEdit* _field = nullptr;
  engine::Button* _add = nullptr;
  engine::Button* _refresh = nullptr;
  engine::Button* _leave = nullptr;
  engine::Button* _settings = nullptr;
  engine::Button* _dissolve = nullptr;
  std::vector<std::pair<std::string, engine::Button*>> _card_buttons;
};

}  // namespace client
