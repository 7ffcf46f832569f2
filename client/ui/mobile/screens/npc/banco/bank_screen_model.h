#pragma once
// A bank on the touch screen, without widgets: a banker by NPC id or the
// account's stash for none, the slot count, the selection and the count a
// move takes (whole stacks in the stash), the quantity buttons only at a
// banker, the gold buttons, the grids' slots and the empty and failed states.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client/ui/shared/presenters/economy_presenters.h"
#include "client/ui/shared/presenters/hud_presenters.h"
#include "engine/core/dict_value.h"

namespace client {

class BankScreenModel {
 public:
  static constexpr int COLS = 6;
  static constexpr int ACCOUNT_COLS = 5;
  static constexpr int SIDE_W = 190;
  static constexpr int BAG_CAPACITY = InventoryPresenter::CAPACITY;
  static constexpr const char* TITLE = "Banco";
  static constexpr const char* BANKER = "Banqueiro";
  static constexpr const char* ACCOUNT = "Banco da conta";
  static constexpr const char* SLOTS = "Vagas %d/%d";
  static constexpr const char* DEPOSIT_TAB = "Guardar";
  static constexpr const char* WITHDRAW_TAB = "Sacar";
  static constexpr const char* LOADING_WHAT = "banco";
  static constexpr const char* FAILED_TITLE = "Não deu para abrir o banco";
  static constexpr const char* NO_ANSWER = "O servidor não respondeu.";
  static constexpr const char* WITHDRAW_GOLD = "Sacar ouro…";
  static constexpr const char* DEPOSIT_GOLD = "Guardar ouro…";
  static constexpr const char* BAG = "Sua mochila";
  static constexpr const char* GOLD = "Ouro";
  static constexpr const char* IN_BANK = "No banco";
  static constexpr const char* IN_BAG = "Na mochila";
  static constexpr const char* LESS = "Menos";
  static constexpr const char* MORE = "Mais";
  static constexpr const char* ALL = "Tudo";
  static constexpr const char* DEPOSIT = "Guardar no banco";
  static constexpr const char* WITHDRAW = "Sacar";
  static constexpr const char* GOLD_NAME = "Ouro (cobre)";
  static constexpr const char* MOVES = "%s ×%d";

  enum class Mode { DEPOSIT = 0, WITHDRAW = 1 };
  struct Move {
    bool deposit = true;
    std::string id;
    int64_t qty = 1;
  };
  struct Bar {
    bool visible = false;
    bool quantity_buttons = false;
    bool less_enabled = false, more_enabled = false, all_enabled = false;
    int64_t quantity = 1;
    std::string text, action;
  };

  // A new opening: the NPC id ("" the stash), not loaded, no selection.
  void open(const std::string& npc);
  bool banker() const { return !_npc.empty(); }
  const std::string& npc() const { return _npc; }
  std::string context() const { return banker() ? BANKER : ACCOUNT; }

  void on_state(const engine::Dict& items, int capacity, int64_t bank_copper, int64_t char_copper);
  void on_error(const std::string& reason);
  void set_bag(const engine::Dict& items);

  bool loaded() const { return _loaded; }
  bool failed() const { return _failed; }
  std::string failure_text() const { return _reason.empty() ? NO_ANSWER : _reason; }
  const std::string& message() const { return _message; }
  Mode mode() const { return _mode; }
  void set_mode(Mode m);
  const std::string& selected() const { return _selected; }
  int64_t quantity() const { return _qty; }

  std::string slots_text() const;
  const std::vector<engine::Dict>& bank() const { return _bank; }
  const std::vector<engine::Dict>& bag() const { return _bag; }
  int capacity() const { return _capacity; }
  int64_t bank_copper() const { return _bank_copper; }
  int64_t char_copper() const { return _char_copper; }
  // Empty slots after the items of each grid.
  int bank_padding() const;
  int bag_padding() const;  // the stash's bag grid; a banker's shows none

  // The side's item, the mode following it, the whole stack to move.
  void select(Mode side, const std::string& id);
  void less();
  void more();
  void all();
  Bar bar() const;
  // The primary button: what to send; the selection is dropped.
  std::optional<Move> move();

  bool deposit_gold_enabled() const { return _char_copper > 0; }
  bool withdraw_gold_enabled() const { return _bank_copper > 0; }
  std::optional<std::pair<std::string, std::string>> empty_state() const;

 private:
  const std::vector<engine::Dict>& _list() const { return _mode == Mode::DEPOSIT ? _bag : _bank; }
  engine::Dict _selected_item() const;
  int64_t _stack() const;
  void _fix_selection();

  std::string _npc;
  bool _loaded = false, _failed = false;
  std::string _reason, _message;
  Mode _mode = Mode::DEPOSIT;
  std::string _selected;
  int64_t _qty = 1;
  std::vector<engine::Dict> _bank, _bag;
  int _capacity = BankPresenter::DEFAULT_CAPACITY;
  int64_t _bank_copper = 0, _char_copper = 0;
};

}  // namespace client
