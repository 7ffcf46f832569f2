#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/color.h"
#include "engine/core/signal.h"

namespace client {

// What the connection-lost overlay calls of its neighbours. Each hook may be
// empty (that neighbour is absent).
struct ConnectionLostLinks {
  std::function<bool()> session_token_held;
  std::function<void(const std::string& text, engine::Color color, bool important)> notify;
  std::function<void(const std::string& notice)> set_pending_notice;
  // A connect of the player's to the network client's current endpoint.
  std::function<void()> reconnect;
};

// The connection-lost overlay's rules without its widgets: the grace
// countdown, the reason, which panel is on screen and what it says, the
// status line, the retry grace and the notices.
class ConnectionLostModel {
 public:
  static constexpr double GRACE_S = 2.0;
  static constexpr double RETRY_GRACE_S = GRACE_S + 3.0;
  static constexpr int64_t SAME_REASON_GAP_MS = 2000;
  static constexpr const char* DEFAULT_REASON = "Conexão com o servidor perdida.";
  static constexpr const char* REJOIN_PREFIX = "Conexão restabelecida, mas a sessão não voltou: ";
  static constexpr const char* ELSEWHERE_REASON = "Conta conectada em outro lugar.";
  static constexpr const char* TITLE_LOST = "Conexão perdida";
  static constexpr const char* TITLE_ENDED = "Sessão encerrada";
  static constexpr const char* BACK_TO_WORLDS = "Voltar à seleção de mundo";
  static constexpr const char* RETRY = "Tentar de novo";
  static constexpr const char* BACK_TO_LOGIN = "Voltar ao login";

  // The notice of a refused basic attack, or nullptr for a code without one.
  static const char* attack_message(std::string_view code);
  static bool is_elsewhere(std::string_view reason);

  enum class FirstButton { None, BackToWorlds, Retry };
  struct Panel {
    std::string title;
    std::string reason;
    bool has_status = false;
    FirstButton first = FirstButton::None;
  };

  explicit ConnectionLostModel(bool in_game = true) : in_game(in_game) {}

  bool in_game;
  ConnectionLostLinks links;

  // Network client signals.
  void on_disconnected();
  void on_connected();
  void on_reconnect_attempt(int attempt, double next_wait_s);
  void on_rejoin_failed(const std::string& reason);
  void on_session_kicked(const std::string& reason);
  void on_error(const std::string& reason, int64_t now_ms);
  void on_attack_rejected(const std::string& code);
  // Per frame: the countdown.
  void process(double delta);
  // "Tentar de novo" (entry screens).
  void retry();

  const std::optional<Panel>& panel() const { return _panel; }
  const std::string& reason() const { return _reason; }
  double grace() const { return _grace; }
  // The status line of the panel on screen, when it has one.
  std::optional<std::string> status() const;
  std::string status_text() const;

  engine::Signal<> panel_shown;    // panel() holds the new panel
  engine::Signal<> panel_removed;
  engine::Signal<> status_changed;

 private:
  void _show();
  void _remove();
  Panel _build() const;

  std::string _reason = DEFAULT_REASON;
  double _grace = -1.0;
  std::optional<Panel> _panel;
  int _attempt = 0;
  double _next_wait = 0.0;
  std::string _last_toast;
  int64_t _last_toast_ms = 0;
};

}  // namespace client
