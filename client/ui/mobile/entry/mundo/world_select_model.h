#pragma once
// The rules of the mobile world select screen without its widgets: the
// connect step, the list and its selection (sameness by ids in order, the
// saved world preselected), the ping probes by world key, what each row
// and the primary button show, the choice and its answers, the connection
// states and the periodic refresh.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/dict_value.h"

namespace client {

class MundoModel {
 public:
  class Link {
   public:
    virtual ~Link() = default;
    virtual bool connected() const = 0;
    virtual void reconnect() = 0;
    virtual void connect_worlds(std::function<void(bool)> done) = 0;
    virtual void request_worlds() = 0;
    // Milliseconds, or -1; `done` may run at once or frames later.
    virtual void ping(const engine::Dict& world, std::function<void(int)> done) = 0;
    virtual void choose_world(const engine::Dict& world) = 0;
    virtual void confirm_world(const std::string& name) = 0;
    virtual void logout() = 0;
    // The current connection's smoothed ping; negative before a measure.
    virtual double rtt_ms() const = 0;
    virtual std::string saved_server() const = 0;
    virtual void save_server(const std::string& id) = 0;
  };

  static constexpr double REFRESH_EVERY = 4.0;
  static constexpr uint64_t CHOOSE_TIMEOUT_MS = 8000;
  static constexpr uint64_t PROBE_EVERY_MS = 10000;
  static constexpr double LOGOUT_AFTER_S = 1.5;
  static constexpr float CARD_MAX_W = 560;
  static constexpr const char* TITLE = "ESCOLHA O MUNDO";
  static constexpr const char* ACCOUNT = "Conta: %s";
  static constexpr const char* LOADING_WHAT = "mundos";
  static constexpr const char* ENTER = "Entrar no mundo";
  static constexpr const char* ENTERING = "Entrando...";
  static constexpr const char* LOG_OUT = "Sair da conta";
  static constexpr const char* EMPTY_TITLE = "Nenhum mundo disponível";
  static constexpr const char* EMPTY_TEXT = "Os mundos aparecem aqui assim que o servidor responder.";
  static constexpr const char* NO_SERVICE = "Sem conexão com o serviço de personagens";
  static constexpr const char* NO_SERVER = "Sem conexão com o servidor";
  static constexpr const char* SAFE_TEXT = "Tente de novo ou volte ao login. Sua conta e seus heróis estão salvos.";
  static constexpr const char* LOST = "Conexão perdida antes de entrar no mundo. Tente de novo.";
  static constexpr const char* REFUSED = "Não foi possível entrar no mundo.";
  static constexpr const char* NO_ANSWER = "Sem resposta do servidor.";
  static constexpr const char* FULL_TEXT = "Este mundo está lotado agora. Tente outro.";
  static constexpr const char* BACK_TITLE = "Sair da conta?";
  static constexpr const char* BACK_TEXT = "Você volta à tela de login. Sua conta e seus heróis estão salvos.";
  static constexpr const char* BACK_ACTION = "Sair";
  static constexpr const char* HERE = "  ·  você está aqui";
  static constexpr const char* NO_PING = "—";

  struct World {
    std::string id, name, region, status, host, key;
    int population = 0, max = 0, port = 0;
    bool here = false;
    bool probeable = false;  // a port of 1 to 65535
    engine::Dict record;
  };
  // A record of the server's list, read under the bad-input rules.
  static World read(const engine::Dict& record);
  struct StatusLook {
    const char* text;
    engine::Color color;
  };
  static StatusLook status_look(const std::string& status);

  enum class Shown { LOADING, LIST, EMPTY, ERROR };
  enum class Go { STAY, HEROES, LOGIN };

  struct Row {
    std::string title, subtitle;
    engine::Color subtitle_color;
    bool locked = false, selected = false;
    bool ping_shown = false, pop_shown = false;
    std::string ping, population;
    engine::Color population_color;
  };

  // The link is null in preview.
  explicit MundoModel(Link* link) : _link(link) {}

  void connect_step();
  void worlds_loaded(const engine::Dict& list, uint64_t now_ms);
  void select(int index);
  void enter(uint64_t now_ms);
  Go world_chosen(bool ok, const std::string& reason, const std::string& id);
  void login_ok();
  // True: log out in LOGOUT_AFTER_S (if the screen is still there).
  bool login_failed(const std::string& reason);
  void connection_changed(bool online);
  void frame(double dt, uint64_t now_ms);
  Go logout();

  std::vector<Row> rows() const;
  bool primary_enabled() const;
  const char* primary_text() const { return _busy ? ENTERING : ENTER; }

  const std::vector<World>& worlds() const { return _worlds; }
  int selected() const { return _sel; }
  bool busy() const { return _busy; }
  bool connecting() const { return _connecting; }
  bool offline() const { return _offline; }
  Shown shown() const { return _shown; }
  const std::string& state_title() const { return _state_title; }
  const std::string& state_text() const { return _state_text; }
  const std::string& error() const { return _error; }
  // Raised whenever the rows must be built again (the ids changed).
  int rows_version() const { return _rows_version; }
  int probes_started() const { return _probes_started; }
  // Raised by every change of what the screen shows.
  int revision() const { return _rev; }

  // The preview seam.
  void force_list(const engine::Dict& list, std::map<std::string, int> pings);
  void force(Shown shown, bool busy, bool offline, std::string error);

 private:
  void _probe(uint64_t now_ms);
  void _error_state(const char* title);

  Link* _link;
  std::vector<World> _worlds;
  int _sel = -1;
  int _rows_built = 0;
  int _rows_version = 0;
  bool _busy = false, _connecting = false, _offline = false;
  uint64_t _sent_at = 0;
  std::optional<World> _pending;
  Shown _shown = Shown::LOADING;
  std::string _state_title, _state_text, _error;
  double _refresh = 0;
  std::map<std::string, int> _pings;
  std::set<std::string> _running;
  std::map<std::string, uint64_t> _probed_at;
  int _probes_started = 0;
  int _rev = 0;
};

}  // namespace client
