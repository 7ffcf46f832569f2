#pragma once
// The auction house on the touch screen, without widgets: the three modes,
// the browse and own lists with their loading states, the rows, the sell
// form and its calculation, the action bar of each mode, the three
// confirmations, one action in flight with its time-out, the stale state
// that reloads both lists, and the texts of every answer. The vocabularies,
// times, deposit and fee and the reason rows are the desktop auction's.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "client/ui/mobile/kit/rarity_tier.h"
#include "client/ui/mobile/screens/npc/request_guard.h"
#include "client/windows/merchant/auction_model.h"
#include "engine/core/dict_value.h"

namespace client {

class AuctionScreenModel {
 public:
  static constexpr double LOAD_TIMEOUT = 8.0;
  static constexpr double REQ_TIMEOUT = 8.0;
  static constexpr int COLS_MIN_W = 300;
  static constexpr int FORM_W = 280;
  static constexpr int64_t START_PRICE = 100;

  static constexpr const char* TITLE = "Leilão";
  static constexpr const char* BUY = "Comprar";
  static constexpr const char* SELL = "Vender";
  static constexpr const char* MINE = "Meus";
  static constexpr const char* CATEGORY_TIP = "Categoria";
  static constexpr const char* SEARCH_HINT = "Nome do item";
  static constexpr const char* SORT_TIP = "Ordenar";
  static constexpr const char* SEARCH = "Buscar";
  static constexpr const char* BROWSE_FAILED = "Não deu para abrir o leilão";
  static constexpr const char* BROWSE_NO_ANSWER = "O servidor não respondeu. Seu ouro e seus itens não mudaram.";
  static constexpr const char* BROWSE_LOADING = "anúncios";
  static constexpr const char* BROWSE_EMPTY_TITLE = "Nenhum anúncio encontrado";
  static constexpr const char* BROWSE_EMPTY = "Mude o filtro ou a busca.";
  static constexpr const char* PREV = "Anterior";
  static constexpr const char* NEXT = "Próxima";
  static constexpr const char* PAGER = "%d/%d  (%d anúncios)";
  static constexpr const char* OWN_PREFIX = "Seu anúncio · ";
  static constexpr const char* BUYOUT_TIP = "Compra já: ";
  static constexpr const char* OWN_BAR = "Este é o seu anúncio. Cancele em Meus.";
  static constexpr const char* BID = "Lance";
  static constexpr const char* BUY_NOW = "Comprar já";
  static constexpr const char* BUY_BAR = "%s ×%d · lance mín. %s";
  static constexpr const char* BUY_BAR_NOW = " · compra já ";
  static constexpr const char* NO_GOLD = " · ouro insuficiente";
  static constexpr const char* BID_TITLE = "Dar lance?";
  static constexpr const char* BID_BODY =
      "Lance de %s em %s ×%d. O valor sai agora do seu ouro e volta pelo correio se alguém cobrir.";
  static constexpr const char* BID_ACTION = "Dar lance";
  static constexpr const char* BUY_TITLE = "Comprar já?";
  static constexpr const char* BUY_BODY = "Comprar %s ×%d por %s. O item não volta.";
  static constexpr const char* BUY_ACTION = "Comprar";
  static constexpr const char* BAG_EMPTY_TITLE = "Mochila vazia";
  static constexpr const char* BAG_EMPTY = "Você não tem itens para anunciar.";
  static constexpr const char* PICK_HINT = "Toque num item da mochila para anunciar.";
  static constexpr const char* REPICK = "Toque para trocar de item";
  static constexpr const char* QUANTITY = "Quantidade";
  static constexpr const char* ALL = "Tudo";
  static constexpr const char* START_FIELD = "Preço inicial (cobre)";
  static constexpr const char* BUYOUT_FIELD = "Compra já (0 = sem)";
  static constexpr const char* DURATION = "Duração";
  static constexpr const char* HOURS = "%d h";
  static constexpr const char* CALCULATION =
      "Depósito agora: %s (volta se vender; perdido se expirar ou cancelar).\n"
      "Se vender por %s, taxa de 5%%: você recebe %s.";
  static constexpr const char* LIST = "Anunciar";
  static constexpr const char* BUYOUT_BELOW = " · compra já menor que o preço inicial";
  static constexpr const char* LIST_TITLE = "Anunciar %s?";
  static constexpr const char* LIST_BODY =
      "%d× por %s, %d horas. Você paga %s de depósito agora (perdido se expirar ou cancelar).";
  static constexpr const char* MINE_FAILED = "Não deu para abrir seus anúncios";
  static constexpr const char* MINE_NO_ANSWER = "O servidor não respondeu.";
  static constexpr const char* MINE_LOADING = "seus anúncios";
  static constexpr const char* MINE_EMPTY_TITLE = "Nada por aqui";
  static constexpr const char* MINE_EMPTY = "Você não tem anúncios nem lances ativos.";
  static constexpr const char* MY_BID = "Seu lance · termina em ";
  static constexpr const char* CANCEL = "Cancelar anúncio";
  static constexpr const char* HAS_BIDS = " · tem lances, não dá para cancelar";
  static constexpr const char* CANCEL_TITLE = "Cancelar anúncio?";
  static constexpr const char* CANCEL_BODY = "%s ×%d volta para você, mas o depósito é perdido.";
  static constexpr const char* UNKNOWN_REASON = "Não foi possível (%s).";
  static constexpr const char* FAILED = "Falhou.";
  static constexpr const char* RELOADING = "O servidor não respondeu. Atualizando…";

  enum class Mode { BUY = 0, SELL = 1, MINE = 2 };
  enum class Action { BID, BUYOUT, LIST, CANCEL };

  struct Row {
    std::string title;
    bool rarity_coloured = false;
    RarityTier rarity = RarityTier::COMMON;
    std::string subtitle;
    int64_t coin = 0;  // none at 0
    std::string coin_tooltip;
    bool selectable = true;
    bool selected = false;
  };
  struct Button {
    Action action;
    std::string label;
    enum class Look { PRIMARY, SECONDARY, DANGER } look = Look::PRIMARY;
    bool enabled = true;
  };
  struct Bar {
    bool visible = false;
    std::string text;
    std::vector<Button> buttons;
  };
  struct Confirm {
    std::string title, body, action;
    bool destructive = false;
  };
  // What the view sends for an action, with its timer's number.
  struct Send {
    Action action;
    engine::Dict listing_id;
    int64_t amount = 0;
    std::string item_id;
    int qty = 1;
    int64_t start = 0, buyout = 0;
    int hours = 24;
    int seq = 0;
  };
  // The lists an answer asks for again.
  struct Follow {
    bool mine = false, browse = false;
  };
  // A list state in place of the rows: kind, title, message.
  struct State {
    enum class Kind { LOADING, ERROR, EMPTY, HINT } kind;
    std::string title, message;
  };

  // At an auctioneer ("" when none was named).
  void open(const std::string& npc) { _npc = npc; }
  const std::string& npc() const { return _npc; }

  // Searching `page` (never below 0) with the filters: the "auction_search"
  // fields; the list reloads and the load timer's number goes to `seq`.
  engine::Dict search(int page, int* seq);
  // The own list asked for; the load timer's number.
  int request_mine();
  // The current search again without touching the list (the stale reload).
  engine::Dict search_fields() const;
  // The category or sort stepped to the next one (the view then searches).
  void next_category();
  void next_sort();
  void set_text(std::string text) { _filters.text = std::move(text); }
  const auction::Filters& filters() const { return _filters; }
  const char* category_label() const;
  const char* sort_label() const;

  void on_results(const engine::Dict& msg);
  void on_mine(const engine::Dict& msg);
  // The answer to an action: what to ask for again.
  Follow on_result(const engine::Dict& msg);
  // The load timer carrying `seq` ran out: true when the list on screen
  // failed.
  bool load_expired(int seq);
  // The action timer ran out: true when the screen turned stale (the view
  // then asks for both lists).
  bool action_expired(int seq);

  void set_bag(const engine::Dict& items);
  void set_gold(int64_t copper) { _gold = copper; }
  // Changing mode; true when the own list must be asked for.
  bool set_mode(Mode m);
  // A row of the mode's list; bid rows and rows outside are ignored.
  void select(int index);
  // A bag item picked for sale by id (quantity back to 1); "" drops it.
  void pick(const std::string& item_id);
  void set_quantity(int64_t q);
  // Digits only; the text left in the field.
  std::string set_start_text(const std::string& typed);
  std::string set_buyout_text(const std::string& typed);
  void set_hours_index(int i);

  // The view's controls.
  std::vector<Row> rows() const;
  std::optional<State> state() const;
  Bar bar() const;
  std::string pager_text() const;
  bool has_prev() const { return _page > 0; }
  bool has_next() const { return _page + 1 < _pages; }
  std::string calculation_text() const;
  // The duration choices as the view lists them, one per auction::HOURS.
  static std::vector<std::string> duration_texts();
  std::optional<Confirm> confirm_for(Action a) const;
  // Busy, the message cleared, the request timer armed; none while busy,
  // stale or without the thing acted on.
  std::optional<Send> send(Action a);
  static int columns(float width) { return width >= 2 * COLS_MIN_W ? 2 : 1; }

  static std::string digits(const std::string& typed);
  // Digits as copper, saturating at the 64-bit limit; "" is 0.
  static int64_t amount_of(const std::string& digits);
  static std::string reason_text(const engine::Dict& result);
  static std::string success_text(const std::string& action);

  Mode mode() const { return _mode; }
  int64_t gold() const { return _gold; }
  int page() const { return _page; }
  int pages() const { return _pages; }
  int64_t total() const { return _total; }
  const std::vector<auction::Listing>& listings() const { return _listings; }
  const std::vector<auction::Listing>& own() const { return _own; }
  const std::vector<auction::Bid>& bids() const { return _bids; }
  const std::vector<engine::Dict>& bag() const { return _bag; }
  bool browse_loaded() const { return _browse.loaded; }
  bool browse_failed() const { return _browse.failed; }
  bool mine_loaded() const { return _mine.loaded; }
  bool mine_failed() const { return _mine.failed; }
  int selected() const { return _selected; }
  // The selected listing of the mode, if any.
  const auction::Listing* selection() const;
  const std::string& picked() const { return _pick; }
  // The picked bag record (null when none).
  const engine::Dict* picked_item() const;
  int64_t picked_stack() const;
  int quantity() const { return _qty; }
  int64_t start_price() const { return _start; }
  int64_t buyout_price() const { return _buyout; }
  int hours_index() const { return _hours; }
  int hours() const;
  bool busy() const { return _busy; }
  bool stale() const { return _action.stale(); }
  const std::string& message() const { return _message; }
  bool good_news() const { return _good; }

 private:
  struct ListState {
    bool loaded = false, failed = false, waiting = false;
  };
  void _loaded(ListState& l);
  void _end_stale();
  void _say(std::string text, bool good);

  std::string _npc;
  Mode _mode = Mode::BUY;
  int64_t _gold = 0;
  std::vector<engine::Dict> _bag;
  auction::Filters _filters;
  int _page = 0, _pages = 1;
  int64_t _total = 0;
  std::vector<auction::Listing> _listings, _own;
  std::vector<auction::Bid> _bids;
  ListState _browse, _mine;
  int _selected = -1;
  std::string _pick;
  int _qty = 1;
  int64_t _start = START_PRICE, _buyout = 0;
  int _hours = auction::DEFAULT_HOURS_INDEX;
  bool _busy = false, _good = false;
  std::string _message;
  RequestGuard _load{LOAD_TIMEOUT};
  RequestGuard _action{REQ_TIMEOUT};
};

}  // namespace client
