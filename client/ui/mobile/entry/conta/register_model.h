#pragma once
// The rules of the mobile registration screen without its widgets: the
// field order and submit chain, the form check (which field an error text
// belongs to, the terms line, live checking after the first try), one
// request at a time and its stall, and what the buttons show.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "client/ui/mobile/entry/entry_kit.h"

namespace client {

class RegisterModel {
 public:
  class Link {
   public:
    virtual ~Link() = default;
    virtual bool connected() const = 0;
    virtual void register_account(const std::string& user, const std::string& email, const std::string& password,
                                  const std::string& confirm) = 0;
    virtual void reconnect() = 0;
  };

  using Net = entry_kit::Net;
  enum Field { USER = 0, EMAIL = 1, PASSWORD = 2, CONFIRM = 3 };
  static constexpr uint64_t BUSY_TIMEOUT_MS = 10000;
  static constexpr float TWO_COL_MIN = 520;
  static constexpr float CARD_MAX_W = 560;
  static constexpr const char* NO_REPLY = "Sem resposta do servidor. Aguarde ou tente de novo.";
  static constexpr const char* NO_CONNECTION = "Sem conexão com o servidor.";
  static constexpr const char* DISCONNECTED =
      "Desconectado do servidor. Confira se a conta foi criada antes de tentar de novo.";
  static constexpr const char* TERMS_NEEDED = "Aceite os Termos de Uso para criar a conta.";
  static constexpr const char* CREATE = "Criar conta";
  static constexpr const char* CREATING = "Criando...";
  static constexpr const char* RECONNECT = "Reconectar";
  static constexpr const char* BACK_TIP = "Voltar ao login";
  static constexpr const char* TITLE = "Forjar nova conta";
  static constexpr const char* ACCEPT = "Li e aceito os";
  static constexpr const char* TERMS = "Termos de Uso";
  static constexpr const char* TAKEN = "Este nome de usuário já existe.";
  static constexpr std::array<const char*, 4> LABELS = {"Usuário", "E-mail", "Senha", "Confirmar senha"};
  static constexpr std::array<const char*, 4> HINTS = {"3 a 20 letras, números ou _", "voce@exemplo.com",
                                                       "Mín. 8 caracteres", "Repita a senha"};

  struct Form {
    std::string user, email, password, confirm;
    bool terms = false;
  };

  // The link is null in preview.
  explicit RegisterModel(Link* link) : _link(link) {}

  // The field an error text of the rules belongs to.
  static Field field_for(std::string_view error);
  static std::string trim(std::string_view s);
  // The field the submit key moves to; none after the confirmation.
  static bool next_field(Field f, Field* next);

  void poll(uint64_t now_ms);
  struct View {
    Net net = Net::CONNECTING;
    const char* primary_text = CREATE;
    bool primary_enabled = false;
    bool back_enabled = true;
  };
  View view() const;

  enum class Submit { SENT, PREVIEW, NOT_CONNECTED, BUSY, INVALID };
  // The primary button while not stalled, or the submit key in the
  // confirmation field.
  Submit submit(const Form& form, uint64_t now_ms);
  // "Reconectar".
  void reconnect();
  // Any keystroke in a field or toggle of the terms check.
  void changed(const Form& form);
  void register_failed(const std::string& reason);
  void connection_changed(bool online);
  bool back_allowed() const { return _link && !_busy; }

  bool busy() const { return _busy; }
  bool stalled() const { return _stalled; }
  bool tried() const { return _tried; }
  Net net() const { return _net; }
  const std::array<std::string, 4>& field_errors() const { return _field_errors; }
  bool terms_error() const { return _terms_error; }
  const std::string& error() const { return _error; }

  void force(Net net, bool busy, bool stalled, std::string error);

 private:
  bool _check(const Form& form);

  Link* _link;
  Net _net = Net::CONNECTING;
  bool _busy = false, _stalled = false, _tried = false, _terms_error = false;
  uint64_t _sent_at = 0;
  std::array<std::string, 4> _field_errors;
  std::string _error;
};

}  // namespace client
