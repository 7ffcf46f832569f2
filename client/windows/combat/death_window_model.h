#pragma once
// The death window's rules with no widget: the texts of a death, the
// respawn countdown on times in milliseconds, the village's spelling, the
// waiting mode, respawn refusals and the revival notice. Names from the
// server enter notices escaped for rich text.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/color.h"
#include "engine/core/dict_value.h"
#include "engine/core/math.h"

namespace client {

class DeathWindowModel {
 public:
  static constexpr int LAYER = 90;
  static constexpr int64_t DEFAULT_DELAY_MS = 3000;
  static constexpr int64_t DEFAULT_TOO_SOON_MS = 1000;
  static constexpr double GREY_FADE_S = 0.8;
  static constexpr engine::Color GHOST{0.75f, 0.8f, 1.0f, 0.55f};
  static constexpr const char* TITLE = "Você morreu";
  static constexpr const char* WAIT_TEXT = "Aguardar ressurreição de um aliado";
  static constexpr const char* HINT =
      "Se um Clérigo do seu grupo (a até ~340 px do seu corpo) ressuscitar você, a experiência e o ouro perdidos "
      "são devolvidos e você levanta onde caiu.";
  static constexpr const char* BANNER =
      "Você está caído — aguardando ressurreição.\nUm Clérigo do grupo pode levantar você aqui.";
  static constexpr const char* REFUSED = "Não foi possível ressuscitar agora.";

  enum class State : uint8_t { CLOSED, MODAL, WAITING };

  struct Buttons {
    std::string respawn;
    std::string banner;
    bool enabled = false;
    bool operator==(const Buttons&) const = default;
  };
  struct Notice {
    std::string text;
    engine::Color color;
    bool important = false;
  };
  struct Respawned {
    std::optional<Notice> notice;
    std::optional<engine::Vector2> move_to;
  };

  // "vale_sombrio" → "Vale Sombrio", "valeSombrio" → "Vale Sombrio".
  static std::string village_name(std::string_view raw);
  // The respawn request, the same from either button.
  static engine::Dict respawn_request();

  void on_died(const engine::Dict& msg, int64_t now_ms);
  void wait();
  Buttons buttons(int64_t now_ms) const;
  // The grey-out's strength now: it fades in over 0.8 s with the modal.
  double grey(int64_t now_ms) const;

  // A refusal; true when it closes the window.
  bool on_error(const engine::Dict& msg, int64_t now_ms);
  // Closes the window; what to tell and where the hero stands after.
  Respawned on_respawn(const engine::Dict& msg, bool inside_interior, engine::Vector2 hero_at);
  void close() { _state = State::CLOSED; }

  State state() const { return _state; }
  bool open() const { return _state != State::CLOSED; }
  const std::string& cause() const { return _cause; }
  const std::string& penalty() const { return _penalty; }
  const std::string& message() const { return _message; }
  const std::string& village() const { return _village; }

 private:
  State _state = State::CLOSED;
  std::string _cause, _penalty, _message, _village;
  int64_t _allowed_at_ms = 0;
  int64_t _shown_at_ms = 0;
};

}  // namespace client
