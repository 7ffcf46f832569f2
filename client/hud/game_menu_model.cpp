/*
 * Keeps the rows of the game menu and a two-step confirmation for the risky ones. In combat, the
 * first press of a risky row only arms it and starts a countdown of CONFIRM_S; pressing the same
 * row again before process() runs that countdown out returns Act. While a row is armed, text_of
 * swaps its label for the question.
 */
#include "client/hud/game_menu_model.h"

namespace client {

const std::vector<GameMenuEntry>& GameMenuModel::ENTRIES() {
  static const std::vector<GameMenuEntry> e = {
      {"resume", "Continuar", "GoldButton", false},
      {"options", "Opções", "", false},
      {"switch_char", "Trocar de personagem", "", true},
      {"logout", "Sair para o login", "DangerButton", true},
      {"quit", "Sair do jogo", "DangerButton", true},
  };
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
  // Pressing another risky row moves the arming to it and restarts the countdown.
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
  if (!_armed.empty() && id == _armed) return ASK_TEXT;
  for (const auto& e : ENTRIES())
    if (id == e.id) return e.text;
  return {};
}

}  // namespace client
