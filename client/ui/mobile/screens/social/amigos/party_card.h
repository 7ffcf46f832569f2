#pragma once
// The card "Seu grupo" inside the friends screen: the members with their
// bars, free slots, the invite row and the footer by role. It redraws from
// each party record; a member's health moves only that member's bar.
#include <functional>
#include <map>
#include <string>

#include "client/ui/mobile/screens/social/amigos/party_card_model.h"
#include "engine/ui/panel_container.h"

namespace engine {
class HBoxContainer;
class HFlowContainer;
class Label;
class VBoxContainer;
}  // namespace engine

namespace client {

class FriendsLink;
class MBar;
class MButton;
class MField;
class MSwitch;

class PartyCard : public engine::PanelContainer {
 public:
  // The screen's message line and its confirmations.
  struct Host {
    std::function<void(const std::string&)> danger;
    std::function<void()> clear_message;
    std::function<void(const PartyCardModel::Confirm&, std::function<void()>)> confirm;
    std::function<void()> relayout;
  };

  PartyCard(FriendsLink* link, Host host);
  std::string_view get_class() const override { return "PartyCard"; }

  void set_me(std::string me) { _model.set_me(std::move(me)); }
  void redraw(const engine::Dict& party);
  void member_hp(const std::string& user, int hp, int max_hp);
  void invite();

  const PartyCardModel& model() const { return _model; }
  engine::Label& count_label() const { return *_count; }
  engine::VBoxContainer& members() const { return *_members; }
  engine::HBoxContainer& invite_row() const { return *_invite_row; }
  MField& invite_field() const { return *_field; }
  MButton& invite_button() const { return *_invite; }
  engine::HFlowContainer& footer() const { return *_footer; }
  MSwitch* exp_switch() const { return _exp; }
  MSwitch* item_switch() const { return _item; }
  MBar* bar_of(const std::string& user) const;
  MButton* kick_button(const std::string& user) const;
  MButton* leave_button() const { return _leave; }
  MButton* disband_button() const { return _disband; }

 private:
  FriendsLink* _link;
  Host _host;
  PartyCardModel _model;
  engine::Label* _count = nullptr;
  engine::VBoxContainer* _members = nullptr;
  engine::HBoxContainer* _invite_row = nullptr;
  MField* _field = nullptr;
  MButton* _invite = nullptr;
  engine::HFlowContainer* _footer = nullptr;
  MSwitch* _exp = nullptr;
  MSwitch* _item = nullptr;
  MButton* _leave = nullptr;
  MButton* _disband = nullptr;
  std::map<std::string, MBar*> _bars;
  std::map<std::string, MButton*> _kicks;
};

}  // namespace client
