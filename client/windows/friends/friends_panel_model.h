#pragma once
// The friends panel without widgets: the two tabs' captions and buttons,
// the friend cards in their order with texts and colours, the party's
// member cards and who may kick, the add action, and the "more" hint.
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/dict_value.h"
#include "engine/core/math.h"

namespace client {

class NetRequests;

namespace friends_panel {

enum class Tab { Friends, Party };

inline constexpr const char* TITLE = "Amigos";
inline constexpr const char* TAB_FRIENDS = "Amigos";
inline constexpr const char* TAB_PARTY = "Party";
inline constexpr const char* REFRESH = "Atualizar";
inline constexpr const char* LEAVE = "Sair";
inline constexpr const char* SETTINGS = "⚙";
inline constexpr const char* DISSOLVE = "Dissolver";
inline constexpr const char* KICK = "Expulsar";
inline constexpr const char* REMOVE = "X";
inline constexpr const char* LOADING = "Carregando...";
inline constexpr const char* MORE = "▼ mais";
inline constexpr const char* NO_FRIENDS = "Você não tem amigos ainda.\nAdicione pelo campo abaixo.";
inline constexpr const char* NO_PARTY = "Você não está em uma party.\nConvide alguém pelo campo abaixo.";
inline constexpr float SETTINGS_SHIFT_X = 80;

// What the tab bar and the field row show.
struct TabLook {
  std::string placeholder;
  std::string add_caption;
  bool refresh_visible = false;
  bool leave_visible = false;     // "Sair" and "⚙"
  bool dissolve_visible = false;
};
TabLook tab_look(Tab tab, bool in_party, bool local_is_leader);

struct FriendCard {
  std::string username;
  std::string name;
  std::string line;
  bool online = false;
  engine::Color dot;
  engine::Color name_color;
  std::string char_class;
};
// Online first, then by user name in code-point order; records only.
std::vector<FriendCard> friend_cards(const engine::Dict& friends);

struct MemberCard {
  std::string username;
  std::string name;  // "♛ " before the leader's
  engine::Color name_color;
  std::string status;  // "Online" or "Offline"
  engine::Color status_color;
  std::string line;  // "Nv %d · %s"
  int hp = 100, max_hp = 100, mp = 50, max_mp = 50;
  bool kick = false;
};
// Every record member in list order, the local player's own included.
std::vector<MemberCard> member_cards(const engine::Dict& party, const std::string& local_user);

// The field's text, trimmed; empty sends nothing. True when sent.
bool add(Tab tab, const std::string& text, NetRequests& net);

// Beyond the visible area by more than 1 px and not within 1 px of the end.
bool more_below(float content_h, float visible_h, float scroll);

// The settings popup's place: centred, then 80 px to the right.
engine::Vector2 settings_popup_position(engine::Vector2 screen, engine::Vector2 popup);

}  // namespace friends_panel
}  // namespace client
