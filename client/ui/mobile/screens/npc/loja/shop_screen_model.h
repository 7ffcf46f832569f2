#pragma once
// An NPC shop on the touch screen, without widgets: the offer and the bag
// as rows, prices, quantity limits and level checks, the action bar, what
// a press starts (send, pick a quantity, confirm a precious sale), one
// request in flight with its time-out, the reload of a silent shop, and
// the states and texts of each answer.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "client/ui/mobile/kit/rarity_tier.h"
#include "client/ui/mobile/screens/npc/request_guard.h"
#include "engine/core/color.h"
#include "engine/core/dict_value.h"

namespace client {

class ShopScreenModel {
 public:
  static constexpr int CARD_W = 230;
  static constexpr int COLS_MIN_W = 300;
  static constexpr int WIDE_GAP = 12;
  static constexpr double LOAD_TIMEOUT = 8.0;
  static constexpr double REQ_TIMEOUT = 8.0;
  static constexpr const char* TITLE = "Loja";
  static constexpr const char* BUY = "Comprar";
  static constexpr const char* SELL = "Vender";
  static constexpr const char* DETAILS = "Detalhes";
  static constexpr const char* FAILED_TITLE = "Não deu para abrir a loja";
  static constexpr const char* NO_ANSWER = "O servidor não respondeu. Seu ouro e seus itens não mudaram.";
  static constexpr const char* LOADING_WHAT = "loja";
  static constexpr const char* EMPTY_BUY_TITLE = "Nada à venda";
  static constexpr const char* EMPTY_BUY = "Este vendedor não tem itens agora.";
  static constexpr const char* EMPTY_SELL_TITLE = "Mochila vazia";
  static constexpr const char* EMPTY_SELL = "Você não tem itens para vender.";
  static constexpr const char* PICK_HINT = "Toque num item para ver os detalhes.";
  static constexpr const char* STACKABLE = "Empilhável";
  static constexpr const char* PRICE_BUY = "Preço";
  static constexpr const char* PRICE_SELL = "Você recebe (cada)";
  static constexpr const char* NEEDS_LEVEL = "Requer Nv %d";
  static constexpr const char* NO_GOLD_BAR = " · ouro insuficiente";
  static constexpr const char* KEEPS = " · fica com ";
  static constexpr const char* EACH = " cada";
  static constexpr const char* AFFORDS = "Ouro insuficiente acima de %d.";
  static constexpr const char* SELL_TITLE = "Vender %s?";
  static constexpr const char* SELL_BODY = "%s é %s. Você recebe %s e o item não volta.";
  static constexpr const char* BOUGHT = "Comprado.";
  static constexpr const char* SOLD = "Vendido.";
  static constexpr const char* RELOADING = "O servidor não respondeu. Atualizando a loja…";
  static constexpr const char* UNCONFIRMED = "Não confirmamos a última compra ou venda. Confira seu ouro e a mochila.";

  enum class Mode { BUY = 0, SELL = 1 };

  struct Row {
    std::string title;
    bool rarity_coloured = false;
    RarityTier rarity = RarityTier::COMMON;
    std::string subtitle;
    bool subtitle_danger = false;
    bool dimmed = false;
    int64_t price = 0;          // per unit; no coin at 0
    std::string price_tooltip;  // describe(), with " cada" where units differ
  };
  struct Bar {
    bool visible = false;
    bool details = false;  // the narrow layout's "Detalhes"
    std::string text;
    std::string verb;
    bool coin_in_button = false;  // the price inside the button (a single unit)
    int64_t price = 0;
    std::string tooltip;
    bool disabled = false;
  };
  struct Picker {
    std::string verb;
    int64_t owned = 0;
    int64_t unit_price = 0;
    int64_t limit = 1;
    std::string reason;  // "Ouro insuficiente acima de %d." or ""
  };
  struct Confirm {
    std::string title, body, action;
  };
  struct Send {
    bool buy = true;
    std::string id;  // template id when buying, item id when selling
    int64_t qty = 1;
    int seq = 0;     // the request timer's
  };
  struct Start {
    enum class Kind { NONE, SEND, PICK } kind = Kind::NONE;
    Picker picker;
  };

  // The shop for an NPC: loading, the load timer's number.
  int open(const std::string& npc);
  const std::string& npc() const { return _npc; }

  void on_state(const engine::Dict& state);
  void on_result(const engine::Dict& result);
  void set_bag(const engine::Dict& items);
  void set_gold(int64_t copper) { _gold = copper; }
  void set_level(int level) { _level = level; }
  void set_mode(Mode m);
  void select(int index);

  // The timers ran out: true when something changed. A silent request
  // asks for the shop again (`reopen` set: send shop_open, arm the load
  // timer with `reload_seq`).
  bool load_expired(int seq);
  bool request_expired(int seq, int* reload_seq);

  // Starting a purchase or sale of the selection.
  Start start() const;
  // Before sending `qty`: the confirmation a rare or better sale asks.
  std::optional<Confirm> confirm_for(int64_t qty) const;
  // Busy, the message cleared, the request timer's number; none while busy
  // or without a selection.
  std::optional<Send> send(int64_t qty);

  Mode mode() const { return _mode; }
  int selected() const { return _selected; }
  bool loaded() const { return _loaded; }
  bool failed() const { return _failed; }
  std::string failure_text() const { return _failure.empty() ? NO_ANSWER : _failure; }
  bool busy() const { return _busy; }
  bool stale() const { return _request.stale(); }
  const std::string& message() const { return _message; }
  bool good_news() const { return _good; }
  const std::string& title() const { return _title; }
  int64_t gold() const { return _gold; }
  bool coin_visible() const { return _loaded && !_failed; }

  // The list shown: the offer's items when buying, the bag when selling.
  int count() const;
  engine::Dict item(int index) const;
  const engine::Dict& offer(int index) const { return _offer[index]; }
  int64_t price(int index) const;
  int64_t limit(int index) const;
  bool level_met(const engine::Dict& item) const;
  static int level_req(const engine::Dict& item);
  Row row(int index) const;
  Bar bar(bool wide) const;
  // The card's record for the item card and the details modal.
  engine::Dict card(int index) const;
  // The equipped item the selection compares with ("ring" with "ring_left").
  engine::Dict comparison(const engine::Dict& equipped) const;
  static std::string compare_slot(const std::string& slot);

  // Empty list state: title and message, none when the list has rows.
  std::optional<std::pair<std::string, std::string>> empty_state() const;
  static int columns(float width, bool wide);


 private:
  void _fix_selection();
  std::string _npc;
  std::string _title = TITLE;
  std::vector<engine::Dict> _offer;  // {templateId, price, item}
  std::vector<engine::Dict> _bag;
  int64_t _gold = 0;
  int _level = 1;
  Mode _mode = Mode::BUY;
  int _selected = -1;
  bool _loaded = false, _failed = false, _busy = false, _good = false;
  std::string _failure, _message;
  RequestGuard _load{LOAD_TIMEOUT};
  RequestGuard _request{REQ_TIMEOUT};
};

}  // namespace client
