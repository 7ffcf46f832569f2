#pragma once
// The touch skills screen without widgets: what a tree from the server
// shows (mastery line, free-point badge, the saved combat bar and how it
// meets the player's unsaved edits), the detail card's texts and learn
// button, the edited bar with its arming, pages and save time-out, and the
// subclass column with its confirmations, busy time-out and refusals.
// Time comes from engine::clock(); poll() ends what has timed out.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "client/windows/skills/skill_records.h"
#include "engine/core/dict_value.h"

namespace client {

class SkillsScreenModel {
 public:
  static constexpr int PAGE_SLOTS = 4, PAGES = 2, SLOTS = PAGE_SLOTS * PAGES;
  static constexpr double SAVE_TIMEOUT_S = 6, SUBCLASS_TIMEOUT_S = 2 * SAVE_TIMEOUT_S;
  static constexpr float DETAIL_W = 220, DETAIL_W_WIDE = 280;
  static constexpr int SUBCLASS_LEVEL = 30;

  static constexpr const char* TITLE = "Habilidades";
  static constexpr const char* TAB_SPEC = "Especialização";
  static constexpr const char* LOADING_SKILLS = "as habilidades";
  static constexpr const char* LOADING_SPECS = "as especializações";
  static constexpr const char* EMPTY_TITLE = "Nenhuma habilidade";
  static constexpr const char* EMPTY_TEXT = "Suba de nível para liberar habilidades da sua classe.";
  static constexpr const char* HINT_TITLE = "Escolha uma habilidade";
  static constexpr const char* HINT_TEXT = "Toque numa habilidade da árvore para ver o detalhe.";
  static constexpr const char* BAR_TITLE = "BARRA DE COMBATE";
  static constexpr const char* RESET_POINTS = "Resetar…";
  static constexpr const char* UNDO = "Desfazer";
  static constexpr const char* SAVE = "Salvar barra";
  static constexpr const char* RESPEC_TITLE = "Resetar habilidades?";
  static constexpr const char* RESPEC_BODY =
      "Todos os pontos gastos voltam para você e as habilidades aprendidas são esquecidas.";
  static constexpr const char* RESPEC_ACTION = "Resetar";
  static constexpr const char* CHOOSE_ACTION = "Escolher";
  static constexpr const char* RESET_SUB_TITLE = "Redefinir subclasse?";
  static constexpr const char* RESET_SUB_ACTION = "Redefinir";

  using Bar = std::array<std::string, SLOTS>;

  struct Detail {
    std::string id, icon, name, meta, description;
    std::string learn_text;
    bool learn_enabled = false;
    bool learned = false;
    bool can_arm = false;  // a learned active skill
    std::string arm_text;
  };

  struct SubclassCard {
    std::string heading;  // before the first card of a tier
    std::string id, name, line, description, button;
    bool enabled = false;
  };

  struct SubclassColumn {
    bool loading = false;
    std::string message;
    bool waiting = false;  // "Aguardando o servidor…"
    std::string current_head = "ESPECIALIZAÇÃO ATUAL";
    bool has_current = false;
    std::string current_text;  // the name, or the "Nenhuma. …" line
    std::string ascension;     // "" when none
    std::string reset_button, reset_note;
    bool reset_enabled = false;
    std::vector<SubclassCard> cards;
  };

  // ---- the tree
  void apply_tree(const engine::Dict& tree);
  bool has_tree() const { return _has_tree; }
  const std::vector<SkillTreeEntry>& skills() const { return _skills; }
  int points() const { return _points; }
  std::string context() const;
  std::string badge() const;  // "" for no badge
  const std::string& selected() const { return _selected; }
  void select(const std::string& id) { _selected = id; }
  const SkillTreeEntry* find(const std::string& id) const;
  std::optional<Detail> detail() const;
  // What pressing the learn button sends: the id and whether it is learned.
  std::optional<std::pair<std::string, bool>> learn_request() const;

  // ---- the bar
  const Bar& edited() const { return _edited; }
  const Bar& saved() const { return _saved; }
  bool dirty() const { return _edited != _saved; }
  bool in_flight() const { return _in_flight; }
  bool failed() const { return _failed; }
  int page() const { return _page; }
  void flip_page() { _page = 1 - _page; }
  std::string page_text() const;
  const std::string& armed() const { return _armed; }
  // The detail's second button: arms the selected skill, or disarms it.
  void toggle_arm();
  // Slot i of the shown page; ignored while a save is in flight.
  void tap_slot(int i);
  std::string hint() const;
  std::string action_text() const;
  void undo();
  // True when a save request is to go out now; bar_index() and the edited
  // ids are its contents.
  bool save();
  int bar_index() const { return _active_bar; }
  std::vector<std::string> save_ids() const { return {_edited.begin(), _edited.end()}; }

  // ---- the subclasses
  void apply_subclasses(const engine::Dict& list, const std::string& current, int64_t reset_cost);
  bool has_subclasses() const { return !_subs.empty(); }
  const std::vector<SubclassRecord>& subclasses() const { return _subs; }
  // The list with display names, as the tree view wants it.
  std::vector<SubclassRecord> display_subclasses() const;
  const std::string& current_subclass() const { return _current; }
  int64_t reset_cost() const { return _reset_cost; }
  bool busy() const { return _busy; }
  SubclassColumn column(int player_level, int64_t gold) const;
  std::string choose_title(const std::string& id) const;
  std::string choose_body() const;
  std::string reset_body() const;
  // A confirmed choice or reset: clears the message, goes busy.
  void begin_request();
  // Answers; true when the lists are to be asked for again.
  bool on_choose_response(bool ok, const std::string& reason, const std::string& id);
  bool on_reset_response(bool ok, const std::string& reason);

  // Ends a save or a subclass request past its time-out; true on a change.
  bool poll();

  // ---- texts
  static std::string coin_words(int64_t copper);
  static std::string cooldown_text(double ms);  // "2,5"; "" at 0 and below
  std::string display_name(const std::string& subclass_id) const;

 private:
  uint64_t now_ms() const;

  bool _has_tree = false;
  std::vector<SkillTreeEntry> _skills;
  std::vector<engine::Dict> _raw;  // parallel to _skills
  int _points = 0;
  double _damage = 0, _support = 0;
  int _active_bar = 0;
  Bar _edited{}, _saved{};
  bool _in_flight = false, _failed = false;
  uint64_t _save_deadline = 0;
  int _page = 0;
  std::string _selected, _armed;

  std::vector<SubclassRecord> _subs;
  std::vector<engine::Dict> _subs_raw;
  std::string _current;
  int64_t _reset_cost = 0;
  bool _busy = false;
  uint64_t _busy_deadline = 0;
  std::string _message;
};

}  // namespace client
