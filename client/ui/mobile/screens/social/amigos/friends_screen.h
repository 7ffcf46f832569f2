#pragma once
// The touch friends screen: the add row, the message line, the friend list
// (requests on top) or the requests alone, and the party card beside the
// list when wide or behind the "Grupo" segment when narrow. Its rules are
// FriendsScreenModel's and PartyCardModel's; this builds and forwards.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "client/ui/mobile/kit/m_screen.h"
#include "client/ui/mobile/screens/social/amigos/friends_link.h"
#include "client/ui/mobile/screens/social/amigos/friends_screen_model.h"

namespace engine {
class HBoxContainer;
class Label;
class VBoxContainer;
}  // namespace engine

namespace client {

class MButton;
class MField;
class MTabs;
class PartyCard;
class MRow;

class FriendsScreen : public MScreen {
 public:
  static constexpr const char* PATH = "ui/mobile/screens/Amigos/amigos_screen";

  // Without a link the screen is a preview: it sends nothing.
  explicit FriendsScreen(std::unique_ptr<FriendsLink> link);
  ~FriendsScreen() override;
  std::string_view get_class() const override { return "FriendsScreen"; }

  void open_with(const engine::Dict& args) override;

  // The presenter's signals (also a preview's feed).
  void on_changed(const engine::Dict& friends);
  void on_error(const std::string& reason);
  void on_requests_changed();
  void on_request_result(bool ok, const std::string& reason);
  void on_respond_result(const std::string& id, bool ok, const std::string& reason);

  FriendsScreenModel& model() { return _model; }
  MTabs& segments() const { return *_segments; }
  MField& add_field() const { return *_field; }
  MButton& add_button() const { return *_add; }
  engine::Label& message_label() const { return *_message; }
  engine::Label& busy_label() const { return *_busy; }
  engine::VBoxContainer& list_area() const { return *_area; }
  PartyCard& party_card() const { return *_party; }
  // The row of a friend or a request (by user name / id), or null.
  MRow* friend_row(const std::string& username) const;
  MButton* accept_button(const std::string& request_id) const;
  MButton* decline_button(const std::string& request_id) const;
  MButton* invite_button(const std::string& username) const;

 protected:
  void _enter_tree() override;
  void _exit_tree() override;
  void _resized() override;

 private:
  void _refresh();
  void _redraw();
  void _layout();
  void _show_message();
  void _add_friend();
  void _answer(const std::string& id, bool accept);
  void _open_sheet(const engine::Dict& friend_record);
  void _confirm(const FriendsScreenModel::Confirm& c, std::function<void()> on_yes);
  void _request_rows(engine::VBoxContainer& into);
  void _whisper(const std::string& user);

  std::unique_ptr<FriendsLink> _link;
  FriendsScreenModel _model;
  bool _built = false, _started = false, _wide = false;
  engine::VBoxContainer* _main = nullptr;
  engine::HBoxContainer* _columns = nullptr;
  engine::HBoxContainer* _add_row = nullptr;
  MTabs* _segments = nullptr;
  MField* _field = nullptr;
  MButton* _add = nullptr;
  engine::Label* _message = nullptr;
  engine::Label* _busy = nullptr;
  engine::VBoxContainer* _area = nullptr;
  PartyCard* _party = nullptr;
  engine::Label* _counter = nullptr;
  std::map<std::string, MRow*> _friend_rows;
  std::map<std::string, MButton*> _accepts, _declines, _invites;
};

}  // namespace client
