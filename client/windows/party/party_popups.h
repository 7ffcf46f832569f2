#pragma once
// The party's two small windows: the settings popup (the sharing switches,
// saved by the leader) and the invitation popup (30 s to answer). Rules in
// party_popups_model.h; both are placed by their own code and never
// minimised.
#include <functional>

#include "client/net/forward_requests.h"
#include "client/ui_kit/draggable_window.h"
#include "client/windows/party/party_popups_model.h"
#include "client/faces/face_link.h"
#include "client/faces/party_face.h"
#include "client/faces/window_faces.h"
#include "engine/core/signal.h"

namespace engine {
class Button;
class CheckButton;
class Label;
}  // namespace engine

namespace client {

class PartySettingsPopup : public DraggableWindow, public PartySettingsFace {
 public:
  static constexpr const char* NODE_NAME = "PartySettingsPopup";
  static constexpr const char* TITLE = "Party";

  // Requests go to the installed network client, or to `net` (tests).
  explicit PartySettingsPopup(NetRequests* net = nullptr);
  std::string_view get_class() const override { return "PartySettingsPopup"; }

  // The party it shows and follows; by default the installed one (its
  // factory asks for that, placed before it).
  void set_party_manager(FaceLink<PartyFace> party = {});
  void toggle_window();
  // Fills from the manager and opens where it stands (centred the first time).
  void show_settings();
  void show_settings_at(engine::Vector2 position) override;
  engine::Vector2 settings_size() const override { return get_size(); }

  party_popups::PartySettingsModel& model() { return _model; }
  engine::CheckButton* exp_switch() const { return _exp; }
  engine::CheckButton* item_switch() const { return _item; }
  engine::Button* save_button() const { return _save; }
  // Who plays here; by default the session's account.
  std::function<std::string()> local_user;

  void _ready() override;

 private:
  void _fill();
  ForwardRequests _forward;
  NetRequests& _net;
  party_popups::PartySettingsModel _model{_net};
  FaceLink<PartyFace> _manager{nullptr};
  engine::CheckButton* _exp = nullptr;
  engine::CheckButton* _item = nullptr;
  engine::Button* _save = nullptr;
};

class PartyInvitePopup : public DraggableWindow {
 public:
  static constexpr const char* NODE_NAME = "_party_invite_popup";
  static constexpr const char* TITLE = "Convite de party";

  explicit PartyInvitePopup(NetRequests* net = nullptr);
  std::string_view get_class() const override { return "PartyInvitePopup"; }

  void show_invite(const std::string& from_user, const std::string& from_char);
  void accept();
  void decline();

  party_popups::PartyInviteModel& model() { return _model; }
  engine::Label* text_label() const { return _text; }
  engine::Button* accept_button() const { return _accept; }
  engine::Button* decline_button() const { return _decline; }

  engine::Signal<> accepted, declined;

  void _ready() override;
  void _process(double delta) override;
  // Closing through the window base declines, once.
  void _close() override;

 private:
  ForwardRequests _forward;
  NetRequests& _net;
  party_popups::PartyInviteModel _model{_net};
  engine::Label* _text = nullptr;
  engine::Button* _accept = nullptr;
  engine::Button* _decline = nullptr;
};

}  // namespace client
