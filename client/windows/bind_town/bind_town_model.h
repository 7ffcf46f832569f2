#pragma once
// The statue's bind-town window as rules and texts: which town is offered,
// which one the hero is bound to now, what a press and a result change.
// No widgets: the window reads these fields and forwards its buttons.
#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/color.h"
#include "engine/core/dict_value.h"

namespace client {

inline constexpr std::array<std::pair<std::string_view, std::string_view>, 7> TOWN_NAMES{{
    {"capital", "Rurar-Idi (Capital)"},
    {"autumn", "Vau das Folhas"},
    {"winter", "Posto do Norte"},
    {"dark", "Última Vigília"},
    {"summer", "Pouso do Sol"},
    {"swamp", "Palafitas do Brejo"},
    {"desert", "Oásis de Cinza"},
}};

// What the window must do after a press or a result.
struct BindTownEffects {
  std::string sound;          // "", "click", "error", "notify"
  bool send = false;          // send "bind_town" with `town`
  std::string town;           // the town sent or bound
  std::string notice;         // a chat line, escaped for rich text; "" for none
  bool emit_bound = false;    // emit town_bound(town)
  bool close_later = false;   // close CLOSE_AFTER_S later if still shown
};

class BindTownModel {
 public:
  static constexpr double CLOSE_AFTER_S = 1.2;
  static constexpr const char* LORE =
      "Deseja sintonizar sua alma a esta cidade para renascer aqui caso tombe em batalha?";
  static constexpr const char* BIND_TEXT = "Sintonizar Ponto de Retorno";
  static constexpr const char* BOUND_TEXT = "Ponto Sintonizado";
  static constexpr const char* WAITING = "Sintonizando alma com o altar sagrado...";
  static constexpr const char* SUCCESS = "Ponto de retorno sintonizado com sucesso!";
  static constexpr const char* FAILURE = "Falha ao sintonizar ponto de retorno.";
  static constexpr const char* OFFLINE = "Sem conexão com o servidor. O pedido não foi enviado.";

  // Underscores as blanks, each blank-separated word capitalised, the rest
  // lower-cased.
  static std::string title_case(std::string_view text);
  // The table's name, else the id in title case.
  static std::string town_name(std::string_view id);
  // The record's homeTown, else home_town, else (or when empty) "capital".
  static std::string bound_town(const engine::Dict& record);
  // Writes both keys; a record that is no object (no character) is left alone.
  static void write_home(engine::Dict& record, const std::string& town);

  void open_for(const std::string& town_id, const std::string& town_name, const engine::Dict& record);
  BindTownEffects press(bool connected);
  // A "bind_town_result", whether the window is open or not. On success the
  // caller writes the home keys into the record (write_home).
  BindTownEffects on_result(const engine::Dict& msg);

  const std::string& target() const { return _target; }
  const std::string& target_name() const { return _target_name; }
  const std::string& bound_name() const { return _bound_name; }
  std::string title() const;
  const std::string& status() const { return _status; }
  engine::Color status_color() const { return _status_color; }
  const std::string& button_text() const { return _button_text; }
  bool button_enabled() const { return _button_enabled; }

 private:
  BindTownEffects _apply(const std::string& town);

  std::string _target = "capital";
  std::string _target_name = "Rurar-Idi (Capital)";
  std::string _bound_name = "Rurar-Idi (Capital)";
  std::string _status;
  engine::Color _status_color;
  std::string _button_text = BIND_TEXT;
  bool _button_enabled = true;
};

}  // namespace client
