#pragma once
// The party card's rules without its widgets: what one party record shows
// for the player (rows in order, free slots, the footer by role, the invite
// row), the sharing flags sent together, the invite by name and the four
// confirmations.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/dict_value.h"

namespace client {

class PartyCardModel {
 public:
  static constexpr int PARTY_MAX = 6;

  static constexpr const char* HEADING = "Seu grupo";
  static constexpr const char* COUNT = "%d / %d";
  static constexpr const char* INVITE_PLACEHOLDER = "Convidar pelo nome…";
  static constexpr const char* INVITE = "Convidar";
  static constexpr const char* EMPTY_TITLE = "Sem grupo";
  static constexpr const char* EMPTY_TEXT = "Toque em Chamar p/ grupo num amigo online.";
  static constexpr const char* FREE_SLOT = "+ Vaga livre";
  static constexpr const char* EXP_SHARE = "Dividir XP";
  static constexpr const char* ITEM_SHARE = "Dividir itens";
  static constexpr const char* LEADER_ONLY = "Só o líder muda a divisão.";
  static constexpr const char* LEAVE = "Sair…";
  static constexpr const char* LEAVE_HINT = "Sair do grupo";
  static constexpr const char* DISBAND = "Dissolver…";
  static constexpr const char* DISBAND_HINT = "Dissolver o grupo";
  static constexpr const char* LEADER = "Líder";
  static constexpr const char* LEADER_HINT = "Líder do grupo";
  static constexpr const char* KICK = "Expulsar";
  static constexpr const char* YOU = " (você)";
  static constexpr const char* SELF_INVITE = "Você não pode convidar a si mesmo.";

  struct Confirm {
    std::string title, body, action;
  };
  static Confirm kick_confirm(const engine::Dict& member);
  static Confirm leave_confirm(bool leading);
  static Confirm disband_confirm();

  struct MemberRow {
    std::string username, title, subtitle;
    bool online = true;
    bool leader = false;  // the leader tag instead of a kick button
    bool kick = false;
    int hp = 0, max_hp = 0;  // a bar when max_hp > 0
  };

  // What one record shows; `me` is the player's user name.
  struct View {
    bool in_party = false, leading = false;
    std::string count;  // "" out of a party
    bool invite_shown = false, footer_shown = false;
    std::vector<MemberRow> rows;
    int free_slots = 0;
    bool exp_share = true, item_share = false;
    bool switches_enabled = false, hint_shown = false, disband_shown = false;
  };
  static View view(const engine::Dict& party, std::string_view me);

  void set_me(std::string me) { _me = std::move(me); }
  // Keeps the record and the rows' bars by user name.
  const View& redraw(const engine::Dict& party);
  const View& current() const { return _view; }
  // The row index whose bar shows this member, when it has one.
  std::optional<size_t> bar_of(const std::string& username) const;
  // Sets that bar in place; false when the member has none.
  bool member_hp(const std::string& username, int hp, int max_hp);

  // Both flags as the switches stand after one of them turned; the switch
  // keeps its state until the next record redraws it.
  struct Sharing {
    bool exp_share, item_share;
  };
  Sharing toggled(bool exp_switch, bool on);

  enum class Invite { Nothing, Self, Send };
  Invite invite(std::string_view field, std::string* name) const;

 private:
  std::string _me;
  View _view;
  std::map<std::string, size_t> _bars;
};

}  // namespace client
