#pragma once
// The column of party frames near the top-left corner: one frame per other
// member with name, bars and buffs, the state looks, the ally border, the
// press that selects and the member menu. Rules in party_frames_model.h.
#include <functional>
#include <map>
#include <vector>

#include "client/net/forward_requests.h"
#include "client/windows/party/party_frames_model.h"
#include "client/faces/window_faces.h"
#include "engine/ui/box_container.h"
#include "engine/ui/panel_container.h"

namespace engine {
class HBoxContainer;
class Label;
class PopupMenu;
class ProgressBar;
class StyleBoxFlat;
}  // namespace engine

namespace client {

class PartyManager;
class PartyFrames;

// One member's frame; it passes its presses to the column.
class PartyFrameBox : public engine::PanelContainer {
 public:
  PartyFrameBox(PartyFrames& column, std::string username);
  std::string_view get_class() const override { return "PartyFrameBox"; }
  const std::string& username() const { return _username; }
  void _gui_input(engine::InputEvent& event) override;

  engine::Label* name = nullptr;
  engine::Label* status = nullptr;  // touch style only
  engine::ProgressBar* hp = nullptr;
  engine::Label* hp_text = nullptr;
  engine::ProgressBar* mp = nullptr;
  engine::HBoxContainer* buffs = nullptr;
  std::shared_ptr<engine::StyleBoxFlat> style;
  int level = 1;

 private:
  PartyFrames& _column;
  std::string _username;
};

class PartyFrames : public engine::VBoxContainer, public ChatCovered {
 public:
  static constexpr const char* NODE_NAME = "PartyFrames";
  static constexpr engine::Vector2 PLACE{12, 150};

  // Requests go to the installed network client, or to `net` (tests).
  explicit PartyFrames(NetRequests* net = nullptr);
  std::string_view get_class() const override { return "PartyFrames"; }

  void set_hidden_by_chat(bool hidden) override;
  // Makes the member the ally and the HUD target.
  void select_member(const std::string& username);
  void open_member_menu(const std::string& username, engine::Vector2 at);
  void menu_choice(const std::string& username, const std::string& entry);
  // The frame of a member, or null.
  PartyFrameBox* frame(const std::string& username) const;
  const std::vector<PartyFrameBox*>& frames() const { return _frames; }
  engine::PopupMenu* member_menu() const { return _menu; }
  // Uses this manager now (tests; the game finds it after _ready).
  void attach(PartyManager* manager);
  bool touch_style() const { return _touch; }
  // Who plays here; by default the session's account.
  std::function<std::string()> local_user;

  // A frame's press and release (from PartyFrameBox).
  void frame_input(PartyFrameBox& box, const engine::InputEvent& e);

  void _ready() override;
  void _process(double delta) override;

 private:
  void _find_manager();
  void _rebuild();
  void _build_frame(const party_frames::FrameRecord& f);
  void _fill_buffs(PartyFrameBox& box, const std::vector<party_frames::BuffIcon>& buffs);
  void _on_hp(const std::string& user, int hp, int max_hp, int mp, int max_mp);
  void _refresh_states();
  std::string _local_user() const;
  bool _local_leads() const;

  ForwardRequests _forward;
  NetRequests& _net;
  engine::Ref<PartyManager> _manager;
  std::vector<PartyFrameBox*> _frames;
  party_frames::FrameStates _states;
  engine::PopupMenu* _menu = nullptr;
  std::string _menu_user;
  std::string _press_user;
  uint64_t _press_ms = 0;
  bool _released_hooked = false;
  bool _touch = false;
  bool _hidden_by_chat = false;
  double _since_refresh = 0;
};

}  // namespace client
