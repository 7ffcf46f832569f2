/*
 * Holds the game menu's list and its confirmation state, free of widgets. A risky press in combat
 * arms that one id; the owner feeds time through process, which disarms when it runs out, and
 * text_of swaps the armed entry's label for the question.
 */
#include "client/hud/top/game_menu_model.h"

#include "client/windows/catalogue/window_catalogue.h"

namespace client {

const std::vector<GameMenuEntry>& GameMenuModel::ENTRIES() {
  // Resume, the windows the catalogue gives the game menu, then the ways out.
  static const std::vector<GameMenuEntry> e = [] {
    std::vector<GameMenuEntry> out = {{"resume", "Continuar", "GoldButton", false}};
    // The entries keep the catalogue's char pointers, so those strings must live as long as this
    // static list.
    for (const WindowRow* r : WindowCatalogue::game_menu_rows()) out.push_back({r->id, r->game_menu_text, "", false});
    out.insert(out.end(), {{"switch_char", "Trocar de personagem", "", true},
                           {"logout", "Sair para o login", "DangerButton", true},
                           {"quit", "Sair do jogo", "DangerButton", true}});
    return out;
  }();
  return e;
}

bool GameMenuModel::is_risky(const std::string& id) {
  for (const auto& e : ENTRIES())
    if (id == e.id) return e.risky;
  return false;
}

std::vector<GameMenuEntry> GameMenuModel::entries(bool has_quit) {
  std::vector<GameMenuEntry> out;
  for (const auto& e : ENTRIES())
    if (has_quit || std::string(e.id) != "quit") out.push_back(e);
  return out;
}

GameMenuModel::Outcome GameMenuModel::press(const std::string& id, bool in_combat) {
  // In combat "logout" arms first, and a second "logout" passes because it equals _armed. Pressing
  // "quit" in between arms "quit" instead, with a fresh 4 s.
  if (is_risky(id) && in_combat && id != _armed) {
    _armed = id;
    _left = CONFIRM_S;
    return Outcome::Armed;
  }
  disarm();
  return id == "resume" ? Outcome::Close : Outcome::Act;
}

void GameMenuModel::process(double delta) {
  if (_armed.empty()) return;
  _left -= delta;
  if (_left <= 0) disarm();
}

void GameMenuModel::disarm() {
  _armed.clear();
  _left = 0;
}

std::string GameMenuModel::text_of(const std::string& id) const {
  // The empty check keeps an empty id from matching the unarmed state.
  if (!_armed.empty() && id == _armed) return ASK_TEXT;
  for (const auto& e : ENTRIES())
    if (id == e.id) return e.text;
  return {};
}

}  // namespace client
