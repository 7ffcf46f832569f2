#pragma once
// The rules of the register screen without its widgets: the status of every
// frame, the pending-registration guard and its timeout, and the form check.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/color.h"

namespace client {

class RegisterScreenModel {
 public:
  static constexpr uint64_t BUSY_TIMEOUT_MS = 10000;
  static constexpr const char* NO_CONNECTION = "Sem conexão com o servidor.";
  static constexpr const char* PASSWORD_PLACEHOLDER = "Senha (mín. 8 caracteres)";
  static constexpr const char* TERMS_TEXT = "Ao criar a conta você aceita os";
  static constexpr const char* TERMS_LINK = "Termos de Uso";

  struct Status {
    bool connected = false;
    const char* text = "";
    engine::Color color;
    bool button_enabled = false;
  };
  Status update(bool connected, uint64_t now_ms);

  struct Submit {
    enum class Kind { Send, Error, Ignored } kind = Kind::Ignored;
    std::string message;  // for Error
    // For Send: the user name and e-mail trimmed, the passwords as typed.
    std::string username, email, password, confirm;
  };
  Submit submit(bool connected, uint64_t now_ms, std::string_view username, std::string_view email,
                std::string_view password, std::string_view confirm);
  void register_failed() { _busy = false; }
  bool busy() const { return _busy; }

 private:
  bool _busy = false;
  uint64_t _busy_start = 0;
};

}  // namespace client
