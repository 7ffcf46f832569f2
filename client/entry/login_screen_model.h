#pragma once
// The rules of the login screen without its widgets: the connection status of
// every frame, the pending-login guard and its timeout, and the retry.
#include <cstdint>
#include <optional>

#include "engine/core/color.h"

namespace client {

class LoginScreenModel {
 public:
  static constexpr uint64_t BUSY_TIMEOUT_MS = 10000;
  // A link down for longer than this is shown as offline.
  static constexpr uint64_t OFFLINE_AFTER_MS = 4000;

  static constexpr const char* NO_CONNECTION = "Sem conexão com o servidor.";
  static constexpr const char* DISCONNECTED = "Desconectado do servidor.";
  static constexpr const char* RETRY_TEXT = "Tentar de novo";
  static constexpr const char* REMEMBER_TEXT = "Lembrar usuário";
  static constexpr const char* DEV_LINK_TEXT = "Conexão";
  // The intro: the screen fades in from transparent while the panel grows.
  static constexpr double INTRO_FADE_S = 0.35;
  static constexpr double INTRO_GROW_S = 0.42;
  static constexpr float INTRO_FROM_SCALE = 0.94f;
  // The first frame drawn shows the intro one frame in, not the fully
  // transparent screen it starts from: the screen is there from the first
  // swap on, as dim as one frame of the fade makes it.
  static constexpr double INTRO_FIRST_FRAME_S = 1.0 / 60;
  // Tint of both fields after a refused or impossible login.
  static constexpr engine::Color FIELD_ERROR_TINT{1.0f, 0.62f, 0.55f};

  enum class Link { Connected, Connecting, Offline };

  // What one status update shows. Fields left empty keep what was shown.
  struct Status {
    Link link = Link::Connecting;
    const char* text = "";
    engine::Color color;
    const char* button_text = "";
    bool button_enabled = false;
    std::optional<bool> button_shown;
    std::optional<bool> retry_shown;
  };

  // One frame (and the opening): times the pending login out, then picks the
  // link's row.
  Status update(bool connected, uint64_t now_ms, bool compact);

  enum class Submit { Send, NotConnected, Pending };
  // The login button or Enter in the password field. Send marks the login as
  // pending; while one is pending nothing more is sent.
  Submit submit(bool connected, uint64_t now_ms);
  void login_failed() { _busy = false; }
  // "Tentar de novo": the link counts as freshly down.
  void retry(uint64_t now_ms) { _down_since = now_ms; }

  bool busy() const { return _busy; }

 private:
  bool _busy = false;
  uint64_t _busy_start = 0;
  std::optional<uint64_t> _down_since;
};

}  // namespace client
