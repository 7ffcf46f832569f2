#pragma once
// The party's settings popup and invitation popup without widgets: the
// pending switches and who may save them; the invitation's text, its 30 s
// counted while shown, and the one answer it sends.
#include <string>

namespace client {

class NetRequests;
class PartyFace;

namespace party_popups {

inline constexpr double AUTO_TIMEOUT = 30.0;
inline constexpr const char* SAVE = "Salvar";
inline constexpr const char* LEADER_ONLY = "Apenas líder";

class PartySettingsModel {
 public:
  explicit PartySettingsModel(NetRequests& net) : _net(net) {}
  void set_manager(const PartyFace* manager) { _manager = manager; }
  // Reads the manager's values (without one the last ones stay) and who leads.
  void show(const std::string& local_user);
  // The server's values replace unsaved changes.
  void on_settings_changed(bool exp_share, bool item_share);
  void set_exp_share(bool on) { _exp = on; }
  void set_item_share(bool on) { _item = on; }
  // Sends both values; false (nothing sent) for anyone but the leader.
  bool save();

  bool exp_share() const { return _exp; }
  bool item_share() const { return _item; }
  bool editable() const { return _leader; }
  const char* save_caption() const { return _leader ? SAVE : LEADER_ONLY; }

 private:
  NetRequests& _net;
  const PartyFace* _manager = nullptr;
  bool _exp = true, _item = false, _leader = false;
};

class PartyInviteModel {
 public:
  explicit PartyInviteModel(NetRequests& net) : _net(net) {}
  // A new invitation replaces the one shown and restarts the time.
  void show(const std::string& from_user, const std::string& from_char);
  // The time of a frame while the popup shows; true when it ran out and
  // declined.
  bool tick(double dt);
  // Each answers once per invitation; false when there was none to answer.
  bool accept();
  bool decline();

  bool pending() const { return _pending; }
  const std::string& text() const { return _text; }
  double seconds_left() const { return _left; }

 private:
  bool _answer(bool accept);
  NetRequests& _net;
  std::string _text;
  double _left = 0;
  bool _pending = false;
};

}  // namespace party_popups
}  // namespace client
