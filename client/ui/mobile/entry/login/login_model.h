#pragma once
// The rules of the mobile login screen without its widgets: the connection
// poll, what the primary button and "Tentar de novo" show, one request at a
// time and its stall, the error line and marks, the notice, the layout
// choices and the version line. Fed by the clock's milliseconds.
#include <cstdint>
#include <optional>
#include <string>

#include "client/ui/mobile/entry/entry_kit.h"

namespace client {

class LoginModel {
 public:
  // What the screen asks of the entry presenter.
  class Link {
   public:
    virtual ~Link() = default;
    virtual bool connected() const = 0;
    virtual void login(const std::string& user, const std::string& password) = 0;
    virtual void reconnect() = 0;
  };

  using Net = entry_kit::Net;
  static constexpr uint64_t BUSY_TIMEOUT_MS = 10000;
  static constexpr const char* NO_REPLY = "Sem resposta do servidor. Aguarde ou tente de novo.";
  static constexpr const char* NO_CONNECTION = "Sem conexão com o servidor.";
  static constexpr const char* DISCONNECTED = "Desconectado do servidor.";
  static constexpr const char* RETRY = "Tentar de novo";
  static constexpr const char* ENTER = "Entrar";
  static constexpr const char* ENTERING = "Entrando...";
  static constexpr const char* CONNECTING = "Conectando...";
  static constexpr const char* NO_LINK = "Sem conexão";
  static constexpr const char* REMEMBER = "Lembrar usuário";
  static constexpr const char* TITLE = "Entrar no reino";
  static constexpr const char* LOGO = "QUINTARRA";
  static constexpr const char* NEW_HERE = "Novo por aqui?";
  static constexpr const char* CREATE_ACCOUNT = "Criar conta";
  static constexpr const char* USER = "Usuário";
  static constexpr const char* USER_HINT = "Nome de aventureiro";
  static constexpr const char* PASSWORD = "Senha";
  static constexpr const char* PASSWORD_HINT = "Sua senha";
  static constexpr const char* QUIT_TITLE = "Sair do jogo?";
  static constexpr const char* QUIT_TEXT = "Você volta a esta tela quando abrir o Quintarra de novo.";
  static constexpr const char* QUIT_ACTION = "Sair";
  static constexpr const char* WRONG_LOGIN = "Usuário ou senha incorretos.";
  static constexpr const char* KICKED = "Sua conta foi conectada em outro lugar. Você foi desconectado.";
  static constexpr float TWO_COL_MIN = 560;
  static constexpr float CREST_MIN_H = 480;

  // The link is null in preview: nothing is asked or sent.
  explicit LoginModel(Link* link) : _link(link) {}

  struct View {
    Net net = Net::CONNECTING;
    const char* primary_text = CONNECTING;
    bool primary_enabled = false;
    bool primary_shown = true;
    bool retry_shown = false;
  };
  // Each frame (and at the start): the stall, the connection, the render.
  void poll(uint64_t now_ms);
  View view() const;

  enum class Submit { SENT, NOT_CONNECTED, BUSY, PREVIEW };
  Submit submit(const std::string& user, const std::string& password, uint64_t now_ms);
  void login_failed(const std::string& reason);
  void connection_changed(bool online);
  void retry(uint64_t now_ms);
  // Any change of text in either field.
  void edited() { _marked = false; }
  void set_notice(std::string text) { _notice = std::move(text); }

  Net net() const { return _net; }
  bool busy() const { return _busy; }
  bool stalled() const { return _stalled; }
  bool marked() const { return _marked; }
  const std::string& error() const { return _error; }
  const std::string& notice() const { return _notice; }
  bool notice_shown() const { return !_notice.empty() && !_notice_hidden; }

  // The preview seam: a sample state.
  void force(Net net, bool busy, bool stalled, std::string error, bool marked);

  static bool side_by_side(float safe_w) { return safe_w >= TWO_COL_MIN; }
  static bool crest_shown(bool side_by_side, float safe_h) { return side_by_side || safe_h >= CREST_MIN_H; }
  static std::string version_text(const std::string& name, int code);

 private:
  Link* _link;
  Net _net = Net::CONNECTING;
  bool _busy = false, _stalled = false, _marked = false, _notice_hidden = false;
  uint64_t _sent_at = 0;
  std::optional<uint64_t> _down_since;
  std::string _error, _notice;
};

}  // namespace client
