#pragma once
// The guild screen's state without its widgets: the record last applied
// and whether it loaded or failed, the section, the notice edit, the rank
// and emblem working copies with their save protocol (a pending copy per
// save, settled by the next record or dropped by an error or the 8 s
// timer), the message line, the rail, the top bar's counter and context,
// the action bar and the founding field's rules. Timers are the view's,
// handed back with their tokens.
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/dict_value.h"

namespace client {

class GuildScreenModel {
 public:
  enum Sec { INFO, MEMBERS, RANKS, SKILLS, EMBLEM, CHAT };
  static constexpr const char* SECTIONS[] = {"Geral", "Membros", "Cargos", "Skills", "Brasão", "Chat"};
  static constexpr int MAX_RANKS = 20;
  static constexpr int RANK_NAME_MAX = 10;
  static constexpr int MAX_EXP_TAX = 50;
  static constexpr int NAME_SHORTEST = 3, NAME_LONGEST = 14;
  static constexpr int64_t CREATE_COPPER = 5000;
  static constexpr int CREATE_LEVEL = 10;
  static constexpr double TIMEOUT_S = 8.0;
  static constexpr int NOTICE_TITLE_MAX = 40, NOTICE_TEXT_MAX = 200;

  static constexpr const char* TITLE = "Guilda";
  static constexpr const char* NAME_PLACEHOLDER = "Nome da guilda (%d a %d letras)";
  static constexpr const char* NAME_RANGE = "Use de %d a %d letras.";
  static constexpr const char* INVITE_PLACEHOLDER = "Convidar jogador (nome de usuário)…";
  static constexpr const char* NOTICE_TITLE_LABEL = "Título do aviso";
  static constexpr const char* NOTICE_TEXT_LABEL = "Texto";
  static constexpr const char* LOAD_FAILED = "Não deu para abrir a guilda";
  static constexpr const char* NO_ANSWER = "O servidor não respondeu.";
  static constexpr const char* LOAD_SUBJECT = "guilda";
  static constexpr const char* NOT_CONFIRMED = "O servidor não confirmou. Suas mudanças continuam aqui; salve de novo.";
  static constexpr const char* NONE_TITLE = "Você não está em uma guilda";
  static constexpr const char* NONE_TEXT =
      "Crie a sua ou aceite um convite. Na guilda você tem chat próprio, cargos e tributo de XP.";
  static constexpr const char* CREATE_CARD = "CRIAR GUILDA";
  static constexpr const char* CREATE_BUTTON = "Criar guilda…";
  static constexpr const char* REQUIREMENTS = "Requisitos: Nv %d e";
  static constexpr const char* INVITES_CARD = "CONVITES RECEBIDOS";
  static constexpr const char* NO_INVITES = "Nenhum convite no momento.";
  static constexpr const char* INVITE_FROM = "Convite de %s";
  static constexpr const char* DECLINE = "Recusar";
  static constexpr const char* ACCEPT = "Aceitar";
  static constexpr const char* LEVEL = "Nv %d";
  static constexpr const char* LEADER_LINE = "Líder: %s · Seu cargo: %s";
  static constexpr const char* NOTICE_CARD = "AVISO DA GUILDA";
  static constexpr const char* NO_NOTICE = "Nenhum aviso por enquanto.";
  static constexpr const char* EDIT_NOTICE = "Editar aviso";
  static constexpr const char* EDITING_NOTICE = "Editando o aviso da guilda";
  static constexpr const char* CANCEL = "Cancelar";
  static constexpr const char* SAVE_NOTICE = "Salvar aviso";
  static constexpr const char* LEAVE_BUTTON = "Sair da guilda…";
  static constexpr const char* DISSOLVE_BUTTON = "Dissolver guilda…";
  static constexpr const char* SAVING = "Salvando…";
  static constexpr const char* RANKS_CHANGED = "Cargos alterados";
  static constexpr const char* SAVE_RANKS = "Salvar cargos…";
  static constexpr const char* EMBLEM_CHANGED = "Brasão alterado";
  static constexpr const char* SAVE_EMBLEM = "Salvar brasão";
  static constexpr const char* DISCARD = "Descartar";
  static constexpr const char* LEADER_TIP = "Líder da guilda";

  struct Confirm {
    std::string title, body, action;
    bool destructive = false;
    std::string typed_name;  // "" for none
  };
  static Confirm create_confirm(const std::string& name);
  static Confirm leave_confirm();
  // Typing the guild's name unless it is empty.
  static Confirm dissolve_confirm(const engine::Dict& guild);

  // ---- the founding field
  // "" when empty or long enough.
  static std::string name_error(const std::string& text);
  static bool create_enabled(const std::string& text);
  // The trimmed name to found, nothing when its length is out of range.
  static std::optional<std::string> create_name(const std::string& text);

  // ---- record helpers
  using RankKey = std::vector<std::tuple<int, std::string, std::vector<std::string>, int>>;
  static RankKey rank_key(const engine::Dict& ranks);
  static bool same_emblem(const std::string& a, const std::string& b);
  // What players see of the record's emblem: the default for a blank or
  // invalid code.
  static std::string shown_emblem(const engine::Dict& guild);
  static std::string counter(const engine::Dict& guild);
  static std::string context(const engine::Dict& guild);
  // "%s / %s XP" grouped, and the bar's value and maximum (at least 1).
  struct Xp {
    std::string text;
    double value = 0, max = 1;
  };
  static Xp xp(const engine::Dict& guild);
  static std::string leader_line(const engine::Dict& guild);

  // ---- lifecycle
  // True when the load timer is to start (nothing loaded yet).
  bool open(bool loaded);
  uint64_t load_token() const { return _load_token; }
  void load_expired(uint64_t token);
  uint64_t retry();
  void apply(const engine::Dict& guild, bool loaded, const engine::Dict& invites);
  void error(const std::string& reason);
  void set_invites(const engine::Dict& invites) { _invites = invites; }

  // ---- the page
  enum class Page { Loading, Failed, NoGuild, Section };
  Page page() const;
  bool shown() const { return page() == Page::Section; }
  const engine::Dict& guild() const { return _guild; }
  const engine::Dict& invites() const { return _invites; }
  const std::string& fail_text() const { return _fail_text; }
  int section() const { return _section; }
  void choose_section(int s);
  std::vector<engine::Dict> rail() const;

  // ---- the message line
  const std::string& message() const { return _message; }
  void set_message(std::string m) { _message = std::move(m); }
  void clear_message() { _message.clear(); }

  // ---- the notice
  bool editing() const { return _editing; }
  void start_editing() { _editing = true; }
  void stop_editing() { _editing = false; }

  // ---- ranks
  engine::Dict& ranks() { return _ranks; }
  const engine::Dict& ranks() const { return _ranks; }
  bool ranks_dirty() const { return _ranks_dirty; }
  bool ranks_pending() const { return _ranks_pending.has_value(); }
  int open_rank() const { return _open_rank; }
  void set_open_rank(int id) { _open_rank = id; }
  // True the first time, when the rail and bar are to be rebuilt.
  bool mark_ranks_dirty();
  struct Save {
    engine::Dict payload;
    uint64_t token = 0;
  };
  Save save_ranks();
  void discard_ranks();

  // ---- emblem
  const std::string& emblem() const { return _emblem; }
  bool emblem_dirty() const { return _emblem_dirty; }
  bool emblem_pending() const { return _emblem_pending.has_value(); }
  // True the first time.
  bool emblem_changed(const std::string& code);
  Save save_emblem();
  void discard_emblem();

  // True when a pending save was dropped (the message set).
  bool save_expired(uint64_t token);

  // ---- the action bar
  enum class BarKind { Hidden, Saving, Ranks, Emblem, Notice };
  struct Bar {
    BarKind kind = BarKind::Hidden;
    std::string text, secondary, primary;
  };
  Bar bar() const;

 private:
  void _sync();

  engine::Dict _guild = engine::Dict::object();
  engine::Dict _invites = engine::Dict::array();
  bool _loaded = false, _failed = false;
  std::string _fail_text;
  uint64_t _load_token = 0, _tokens = 0;
  int _section = INFO;
  bool _editing = false;
  std::string _message;
  engine::Dict _ranks = engine::Dict::array();
  bool _ranks_dirty = false;
  std::optional<engine::Dict> _ranks_pending;
  uint64_t _ranks_token = 0;
  int _open_rank = -1;
  std::string _emblem;
  bool _emblem_dirty = false;
  std::optional<std::string> _emblem_pending;
  uint64_t _emblem_token = 0;
};

}  // namespace client
