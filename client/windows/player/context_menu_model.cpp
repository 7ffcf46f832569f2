/*
 * Holds the player the menu was opened for and turns a pressed entry into a request. What show
 * stores is what choose later reads, so show must come first. The free functions supply the
 * captions, the trade distance test and the menu's position.
 */
#include "client/windows/player/context_menu_model.h"

#include <fmt/printf.h>

#include <algorithm>

namespace client::player_menu {

const char* caption(Entry e) {
  switch (e) {
    case Entry::Inspect: return "Inspecionar";
    case Entry::Message: return "Mensagem privada";
    case Entry::Party: return "Convidar para party";
    case Entry::Friend: return "Adicionar amigo";
    case Entry::Trade: return "Trocar";
    case Entry::Guild: return "Convidar para a guilda";
    case Entry::Close: return "Fechar";
  }
  return "";
}

bool in_trade_range(float distance) { return distance <= TRADE_RANGE; }

engine::Vector2 place(engine::Vector2 mouse, engine::Vector2 screen) {
  engine::Vector2 p = mouse;
  // On a screen 1280 wide, a mouse at x = 1200 would end the menu at 1448, so it moves to 1280 -
  // 248 - 4 = 1028.
  if (p.x + MENU_SIZE.x > screen.x) p.x = screen.x - MENU_SIZE.x - EDGE_MARGIN;
  if (p.y + MENU_SIZE.y > screen.y) p.y = screen.y - MENU_SIZE.y - EDGE_MARGIN;
  return {std::max(p.x, 0.f), std::max(p.y, 0.f)};
}

void ContextMenuModel::show(const std::string& username, const std::string& char_name, const std::string& char_class,
                            int level, bool near) {
  _user = username;
  _char = char_name;
  _name = char_name.empty() ? username : char_name;
  _info = char_class.empty() ? "Jogador" : fmt::sprintf("Classe: %s  |  Nível: %d", char_class, level);
  _near = near;
}

std::optional<Choice> ContextMenuModel::choose(Entry e) const {
  if (e == Entry::Close || _user.empty()) return std::nullopt;
  // This is the nearness given to show; walking closer or away afterwards does not change it.
  if (e == Entry::Trade && !_near) return std::nullopt;
  return Choice{e, _user, _char.empty() ? _user : _char};
}

}  // namespace client::player_menu
