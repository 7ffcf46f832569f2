#pragma once
// The auction house without widgets: the listing and bid records, the
// vocabularies, the search filters and pager, each listing row as data, the
// sell form's calculator and the answers' texts. Every request goes out
// through NetRequests (which adds the request ids); the server decides.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/dict_value.h"

namespace client {

class NetRequests;

namespace auction {

struct Listing {
  engine::Dict id;  // kept as the server sent it (text or number)
  engine::Dict item = engine::Dict::object();
  std::string name = "?";
  int qty = 1;
  std::string rarity = "common";
  int64_t current_bid = 0, start_price = 0, buyout = 0, min_next_bid = 0, median = 0;
  int level_req = 0;
  int64_t ends_in_ms = 0;
  bool mine = false;
};
// Null when `record` is not an object.
std::optional<Listing> listing_of(const engine::Dict& record);

struct Bid {
  std::string name = "item";
  int64_t my_bid = 0;
  int64_t ends_in_ms = 0;
};
std::optional<Bid> bid_of(const engine::Dict& record);

struct Choice {
  const char* key;
  const char* label;
};
inline constexpr std::array<Choice, 6> CATS{{{"", "Tudo"},
                                             {"weapon", "Armas"},
                                             {"armor", "Armaduras"},
                                             {"consumable", "Consumíveis"},
                                             {"material", "Materiais"},
                                             {"pet", "Pets"}}};
inline constexpr std::array<Choice, 4> SORTS{
    {{"time", "Termina antes"}, {"price_asc", "Menor preço"}, {"price_desc", "Maior preço"}, {"new", "Mais novos"}}};
inline constexpr std::array<int, 3> HOURS{12, 24, 48};
inline constexpr int DEFAULT_HOURS_INDEX = 1;
std::string hours_label(int hours);

// The failure text of an "auction_result": its table's text, an unlisted
// code as itself, no "reason" as "Falhou".
std::string reason_text(const engine::Dict& result);
// The table's text for a reason code; none for an unlisted one.
std::optional<std::string> reason_row(std::string_view code);
std::string success_text(std::string_view action_key);
// "action" without its "auction_" prefix.
std::string action_key(const engine::Dict& result);

// "%dh %02dmin" from an hour on, else "%d min".
std::string time_text(int64_t ms);

struct Calculation {
  int64_t deposit = 0, price = 0, fee = 0, net = 0;
  std::string text;  // two lines joined by "\r\n"
};
// Percentages rounded half away from zero, in 64-bit copper.
Calculation calculate(int64_t start_price, int64_t buyout);

struct Filters {
  size_t category = 0;  // into CATS
  std::string text;
  size_t sort = 0;  // into SORTS
};
// The "auction_search" fields for `page`.
engine::Dict search_fields(const Filters& f, int page);

enum class ButtonKind { Bid, Buyout, Spacer, Cancel };
struct RowButton {
  ButtonKind kind;
  std::string label, tooltip;
  bool enabled = true;
};
struct Row {
  std::string name_line;
  engine::Color name_color;
  std::string price_line;
  std::string info_line;  // empty in the compact layout
  std::vector<RowButton> buttons;
};
Row buy_row(const Listing& l, bool compact);
Row mine_row(const Listing& l, bool compact);
std::string bid_line(const Bid& b);

struct Message {
  std::string text;
  bool ok = false;
};

struct SellEntry {
  std::string label;  // "%s x%d"
  std::string item_id;
};

inline constexpr int QTY_MIN = 1, QTY_MAX = 999;
inline constexpr int64_t START_MIN = 1, PRICE_MAX = 99'999'999;

class AuctionModel {
 public:
  explicit AuctionModel(NetRequests& net, bool compact = false) : _net(net), _compact(compact) {}

  // At an auctioneer: remembers it, the "buy" tab, page 0 searched.
  void open_for(const std::string& npc_id, int64_t hud_gold);
  // A tab button ("buy", "sell", "mine").
  void choose_tab(const std::string& tab, int64_t hud_gold);
  void search(int page);
  void search_pressed() { search(0); }
  void prev_page() { search(std::max(_page - 1, 0)); }
  void next_page() { search(std::min(_page + 1, _pages - 1)); }
  void bid(const Listing& l);
  void buyout(const Listing& l);
  void cancel(const Listing& l);
  // "Anunciar"; a message when nothing can be listed.
  std::optional<Message> list_pressed();

  // An "auction_*" message; a message to show for "auction_result".
  std::optional<Message> on_message(const std::string& type, const engine::Dict& data);
  void set_bag(const engine::Dict& items);

  Filters filters;
  // The sell form's values; setters clamp to the fields' bounds.
  void set_quantity(int64_t v);
  void set_start_price(int64_t v);
  void set_buyout(int64_t v);
  void set_hours_index(size_t i) { _hours = std::min(i, HOURS.size() - 1); }
  void set_sell_index(size_t i) { _sell_index = i; }
  int quantity() const { return _qty; }
  int64_t start_price() const { return _start; }
  int64_t buyout_price() const { return _buyout; }
  size_t hours_index() const { return _hours; }
  size_t sell_index() const { return _sell_index; }
  Calculation calculation() const { return calculate(_start, _buyout); }

  const std::string& npc_id() const { return _npc; }
  const std::string& tab() const { return _tab; }
  int page() const { return _page; }
  int pages() const { return _pages; }
  std::string page_label() const;
  const std::vector<Listing>& results() const { return _results; }
  const std::vector<Listing>& my_listings() const { return _mine; }
  const std::vector<Bid>& my_bids() const { return _bids; }
  const std::vector<SellEntry>& sell_entries() const { return _sell; }
  const std::string& gold_label() const { return _gold_label; }
  // Bumped whenever a list the view shows changed.
  int results_version() const { return _results_version; }
  int mine_version() const { return _mine_version; }
  int sell_version() const { return _sell_version; }
  bool compact() const { return _compact; }

  static constexpr const char* EMPTY_RESULTS = "Nenhum anúncio encontrado.";
  static constexpr const char* EMPTY_MINE = "Você não tem anúncios nem lances ativos.";
  static constexpr const char* NO_ITEM = "Escolha um item da bolsa.";

 private:
  NetRequests& _net;
  bool _compact;
  std::string _npc, _tab = "buy";
  int _page = 0, _pages = 1, _total = 0;
  std::vector<Listing> _results, _mine;
  std::vector<Bid> _bids;
  engine::Dict _bag = engine::Dict::array();
  std::vector<SellEntry> _sell;
  size_t _sell_index = 0;
  int _qty = 1;
  int64_t _start = 100, _buyout = 0;
  size_t _hours = DEFAULT_HOURS_INDEX;
  std::string _gold_label;
  int _results_version = 0, _mine_version = 0, _sell_version = 0;
};

}  // namespace auction
}  // namespace client
