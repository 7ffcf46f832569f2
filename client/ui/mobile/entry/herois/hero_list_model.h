#pragma once
// The rules of the mobile hero list without its widgets: loading, the list
// and its selection (clamped; a pending deletion below the selection moves
// it down one), entering, the typed-name deletion with its sequenced wait,
// and what the states and "JOGAR" show.
#include <cstdint>
#include <optional>
#include <string>

#include "client/lpc/lpc_customization.h"
#include "engine/core/dict_value.h"

namespace client {

class GameSession;

class HeroListModel {
 public:
  static constexpr double LOADING_WAIT_S = 4.0;
  static constexpr double DELETE_WAIT_S = 8.0;
  static constexpr const char* PLAY = "JOGAR";
  static constexpr const char* ENTERING = "Entrando…";
  static constexpr const char* LOADING_WHAT = "heróis";
  static constexpr const char* EMPTY_TITLE = "Nenhum herói ainda";
  static constexpr const char* EMPTY_TEXT = "Crie seu primeiro herói para começar a aventura.";
  static constexpr const char* EMPTY_ACTION = "Criar herói";
  static constexpr const char* LOAD_FAILED = "Não foi possível carregar os heróis";
  static constexpr const char* CHANGED = "A lista de heróis mudou. Tente excluir de novo.";
  static constexpr const char* DELETE_FAILED = "Não foi possível excluir o herói. Tente de novo.";
  static constexpr const char* SLOW_TITLE = "Servidor demorando";
  static constexpr const char* SLOW_TEXT = "Servidor demorando. Toque para atualizar.";
  static constexpr const char* LOST = "Conexão perdida. Tente de novo.";

  static constexpr const char* TITLE = "SEUS HERÓIS";
  static constexpr float TITLE_MIN_W = 560;
  static constexpr const char* EXIT_WORLDS = "Mundos";
  static constexpr const char* EXIT_LOGOUT = "Sair da conta";
  static constexpr const char* NEW_HERO = "+ Novo herói";
  static constexpr const char* DELETE_TIP = "Excluir herói";
  static constexpr const char* DELETE_TITLE = "Excluir %s?";
  static constexpr const char* DELETE_TEXT = "O herói, os itens e o progresso dele somem para sempre.";
  static constexpr const char* DELETE_ACTION = "Excluir";
  static constexpr const char* MORE_ICON = "assets/ui/mobile/icons/more.png";

  enum class Shown { LOADING, LIST, EMPTY, ERROR };

  // The header: "Bem-vindo, %s" and "  ·  %s" with a world; the title only
  // where it fits or no one is named; the exit by the road back.
  static std::string welcome(const std::string& user, const std::string& world);
  static bool title_shown(float safe_w, const std::string& user) { return safe_w >= TITLE_MIN_W || user.empty(); }
  static const char* exit_text(bool world_select) { return world_select ? EXIT_WORLDS : EXIT_LOGOUT; }
  // A card: the name ("?" when missing) and "Nv %d · %s %s" (level 1 when
  // missing, "?" for a missing race or class).
  static std::string name_of(const engine::Dict& hero);
  static std::string card_line(const engine::Dict& hero);
  // The info column: "%s · %s · %s" (race, class, sex) and "Nível %d".
  static std::string info_line(const engine::Dict& hero);
  static std::string level_line(const engine::Dict& hero);
  // The drawn look from "appearance" (JSON text or object); none for an
  // empty one, and none with one warning for one that cannot be read.
  static std::optional<LPCCustomization> look_of(const engine::Dict& hero);
  // The chosen hero into the holder the world reads, with its defaults.
  static void store(const engine::Dict& record, GameSession& session);

  void set_loading();
  void set_error(std::string text);
  void show_characters(const engine::Dict& list);
  // False when ignored.
  bool select(int index);
  // True when the choice is to be sent.
  bool enter();
  void select_failed(const std::string& friendly_reason);

  // The confirm's answer for the hero at `index` named `name`: the sequence
  // number of the deletion to send and wait for, or 0 when none is sent.
  int begin_delete(int index, const std::string& name);
  void deleted(bool ok);
  // The wait of deletion `seq` ran out.
  void delete_timed_out(int seq);
  void connection_lost();

  bool play_enabled() const { return !_entering && _deleting < 0 && _sel >= 0; }
  const char* play_text() const { return _entering ? ENTERING : PLAY; }
  bool may_delete() const { return !_entering && _deleting < 0; }

  Shown shown() const { return _shown; }
  int selected() const { return _sel; }
  int size() const { return int(_list.size()); }
  const engine::Dict& list() const { return _list; }
  bool entering() const { return _entering; }
  int deleting() const { return _deleting; }
  const std::string& message() const { return _message; }
  const std::string& state_title() const { return _state_title; }
  const std::string& state_text() const { return _state_text; }

 private:
  engine::Dict _list = engine::Dict::array();
  Shown _shown = Shown::LOADING;
  int _sel = -1;
  bool _entering = false;
  int _deleting = -1;
  int _seq = 0;
  std::string _message, _state_title, _state_text;
};

}  // namespace client
