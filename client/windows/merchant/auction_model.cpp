/*
 * Turns auction messages into records, display rows and texts, and the player's choices into
 * requests. The free functions parse, format and compute prices without state of their own, and
 * AuctionModel keeps the state they work on. Sending a request changes no list here: the answer
 * arrives through on_message, which replaces the stored lists and raises a version counter so that
 * a view knows what to draw again. A successful "auction_result" leads to fresh requests rather
 * than local edits. open_for has to run before a bid, buyout, cancel or new listing, because those
 * send the npc id it stores.
 */
#include "client/windows/merchant/auction_model.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "client/hud/hud_format.h"
#include "client/net/net_requests.h"
#include "client/tokens/palette.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/io/dict.h"

namespace client::auction {

using engine::Dict;

namespace {

std::string coins(int64_t c) { return HudFormat::coins(c); }

// Built once, on the first call. The transparent std::less<> lets reason_row search with a
// string_view without making a string first.
const std::map<std::string, std::string, std::less<>>& reasons() {
  static const std::map<std::string, std::string, std::less<>> table{
      {"too_far", "Fale com o Leiloeiro: chegue mais perto."},
      {"no_auctioneer", "Só o Leiloeiro atende o leilão."},
      {"bad_price", "Preço inválido."},
      {"bad_quantity", "Quantidade inválida."},
      {"bad_duration", "Duração inválida."},
      {"no_gold", "Ouro insuficiente."},
      {"bound", "Item vinculado não pode ser vendido."},
      {"limit", "Limite de anúncios atingido."},
      {"duplicate", "Pedido repetido, nada mudou."},
      {"not_found", "Anúncio não existe mais."},
      {"ended", "Anúncio encerrado."},
      {"own_listing", "Não dá para dar lance no seu anúncio."},
      {"already_top", "Você já tem o maior lance."},
      {"bid_too_low", "Lance abaixo do mínimo."},
      {"no_buyout", "Este anúncio não tem compra já."},
      {"has_bids", "Anúncio com lances não pode ser cancelado."},
      {"inventory_full", "Inventário cheio: o item vai para o correio."},
      {"gold_cap", "Limite de ouro atingido."},
      {"server_error", "Erro do servidor, tente de novo."},
      {"not_in_world", "Entre no mundo primeiro."},
      {"bad_request", "Pedido inválido."},
  };
  return table;
}

// Listings from a message's list; entries that are not records are skipped
// with one warning per message.
template <class T, class F>
std::vector<T> records(const Dict& data, const char* key, F read) {
  std::vector<T> out;
  bool warned = false;
  for (const Dict& e : engine::array_ref(data, key)) {
    // The readers passed in, listing_of and bid_of, give none only for a non-object, so a record
    // with missing fields is kept with default values.
    std::optional<T> v = read(e);
    if (v) {
      out.push_back(std::move(*v));
    } else if (!warned) {
      warned = true;
      engine::log_warning(std::string("auction: an entry of \"") + key + "\" is not a record, skipped");
    }
  }
  return out;
}

// Negative amounts become 0, so the `> 0` tests on bid, buyout and median treat a missing and a
// negative value alike as "none".
int64_t money(const Dict& d, const char* key) { return std::max<int64_t>(0, engine::get_int64(d, key, 0)); }

// p percent of `amount`, halves away from zero, in whole copper.
int64_t percent(int64_t amount, int64_t p) {
  // Split by hundreds so a saturated price never overflows.
  const int64_t a = amount >= 0 ? amount : -amount;
  // Example: 5 percent of 250 is 2 * 5 + (50 * 5 + 50) / 100 = 10 + 3 = 13, which is 12.5 rounded
  // up.
  const int64_t v = a / 100 * p + (a % 100 * p + 50) / 100;
  return amount >= 0 ? v : -v;
}

}  // namespace

std::optional<Listing> listing_of(const Dict& r) {
  if (!r.is_object()) return std::nullopt;
  Listing l;
  if (const Dict* id = engine::find(r, "id")) l.id = *id;
  l.item = engine::get_dict(r, "item");
  // The item has to be read before this line, since its own name is the fallback when the listing
  // carries none; "?" is the last resort.
  l.name = engine::get_str(r, "name", engine::get_str(l.item, "name", "?"));
  l.qty = engine::get_int(r, "qty", 1);
  l.rarity = engine::get_str(r, "rarity", "common");
  l.current_bid = money(r, "currentBid");
  l.start_price = money(r, "startPrice");
  l.buyout = money(r, "buyout");
  l.min_next_bid = money(r, "minNextBid");
  l.median = money(r, "medianPrice");
  l.level_req = engine::get_int(r, "levelReq", 0);
  l.ends_in_ms = engine::get_int64(r, "endsInMs", 0);
  l.mine = engine::get_bool(r, "mine", false);
  return l;
}

std::optional<Bid> bid_of(const Dict& r) {
  if (!r.is_object()) return std::nullopt;
  return Bid{engine::get_str(r, "name", "item"), money(r, "myBid"), engine::get_int64(r, "endsInMs", 0)};
}

std::string hours_label(int hours) { return std::to_string(hours) + " horas"; }

std::string action_key(const Dict& result) {
  std::string a = engine::get_str(result, "action");
  constexpr std::string_view prefix = "auction_";
  // rfind from position 0 matches only at the start, so "auction_bid" becomes "bid" and a text
  // without the prefix stays whole.
  if (a.rfind(prefix, 0) == 0) a.erase(0, prefix.size());
  return a;
}

std::string reason_text(const Dict& result) {
  const Dict* r = engine::find(result, "reason");
  if (!r) return "Falhou";
  // A reason that is not a string is turned into its dumped text, so it can still be looked up and
  // shown.
  const std::string code = r->is_string() ? r->get<std::string>() : r->dump();
  return reason_row(code).value_or(code);
}

std::optional<std::string> reason_row(std::string_view code) {
  auto it = reasons().find(code);
  if (it == reasons().end()) return std::nullopt;
  return it->second;
}

std::string success_text(std::string_view key) {
  if (key == "list") return "Anúncio criado! Ele aparece em Meus.";
  if (key == "bid") return "Lance feito! Se for superado, o valor volta pelo correio.";
  if (key == "buyout") return "Compra concluída! O item chega na bolsa (ou no correio se estiver cheia).";
  if (key == "cancel") return "Anúncio cancelado. O item volta pela bolsa ou correio.";
  return "Feito!";
}

std::string time_text(int64_t ms) {
  // Whole minutes, rounded down: 5,430,000 ms is 90 minutes and gives "1h 30min", while 59,999 ms
  // gives "0 min". Negative times also end as "0 min".
  const int64_t m = ms / 60000;
  if (m >= 60) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%lldh %02lldmin", static_cast<long long>(m / 60), static_cast<long long>(m % 60));
    return buf;
  }
  return std::to_string(std::max<int64_t>(m, 0)) + " min";
}

// The deposit is 2 percent of the start price but at least 100, and the fee is 5 percent of the
// buyout, or of the start price without one. Start 10000 with buyout 20000 gives deposit 200, fee
// 1000 and net 19200. The net counts the returned deposit, so start 100 without a buyout gives 100
// - 5 + 100 = 195.
Calculation calculate(int64_t start, int64_t buyout) {
  Calculation c;
  c.deposit = std::max<int64_t>(100, percent(start, 2));
  c.price = buyout > 0 ? buyout : start;
  c.fee = percent(c.price, 5);
  c.net = c.price - c.fee + c.deposit;
  c.text = "Depósito agora: " + coins(c.deposit) + " (devolvido se vender, perdido se expirar ou cancelar).\r\n" +
           "Se vender por " + coins(c.price) + ": taxa 5% = " + coins(c.fee) + ". Você recebe " + coins(c.price) +
           " - " + coins(c.fee) + " + depósito " + coins(c.deposit) + " = " + coins(c.net) + ".";
  return c;
}

Dict search_fields(const Filters& f, int page) {
  Dict m = Dict::object();
  m["page"] = page;
  // An index past the end falls back to the last entry instead of reading outside the array.
  m["sort"] = SORTS[std::min(f.sort, SORTS.size() - 1)].key;
  const size_t cat = std::min(f.category, CATS.size() - 1);
  // Index 0 is "Tudo", so leaving the field out means no category filter; blank text is left out
  // in the same way.
  if (cat != 0) m["category"] = CATS[cat].key;
  const std::string text = engine::trim(f.text);
  if (!text.empty()) m["text"] = text;
  return m;
}

namespace {
Row base_row(const Listing& l, bool compact) {
  Row r;
  r.name_line = l.name + " x" + std::to_string(l.qty);
  r.name_color = l.rarity == "common" ? Palette::TEXT : Palette::rarity_color(l.rarity);
  // The start price is shown only until a first bid exists.
  r.price_line = l.current_bid > 0 ? "Lance: " + coins(l.current_bid) : "Inicial: " + coins(l.start_price);
  if (l.buyout > 0) r.price_line += "   Compra já: " + coins(l.buyout);
  if (!compact) {
    r.info_line = "Nv " + std::to_string(l.level_req) + "   termina em " + time_text(l.ends_in_ms);
    if (l.median > 0) r.info_line += "   mediana " + coins(l.median);
  }
  return r;
}
}  // namespace

Row buy_row(const Listing& l, bool compact) {
  Row r = base_row(l, compact);
  // The player's own listings get no buttons here, not even the spacer.
  if (l.mine) return r;
  r.buttons.push_back({ButtonKind::Bid, "Lance " + coins(l.min_next_bid), "Lance mínimo: " + coins(l.min_next_bid)});
  if (l.buyout > 0)
    r.buttons.push_back({ButtonKind::Buyout, "Comprar já", ""});
  else if (!compact)
    r.buttons.push_back({ButtonKind::Spacer, "", ""});
  return r;
}

Row mine_row(const Listing& l, bool compact) {
  Row r = base_row(l, compact);
  // Cancel stays visible but disabled once there is a bid, in line with the "has_bids" refusal.
  r.buttons.push_back({ButtonKind::Cancel, "Cancelar", "", l.current_bid <= 0});
  return r;
}

std::string bid_line(const Bid& b) {
  return "Seu lance: " + coins(b.my_bid) + " em " + b.name + "  (termina em " + time_text(b.ends_in_ms) + ")";
}

// The filters are not reset, so page 0 is searched with whatever category, text and sort were
// chosen before.
void AuctionModel::open_for(const std::string& npc_id, int64_t hud_gold) {
  _npc = npc_id;
  choose_tab("buy", hud_gold);
  search(0);
}

void AuctionModel::choose_tab(const std::string& tab, int64_t hud_gold) {
  _tab = tab;
  // hud_gold only fills an empty label; from then on the label changes when a successful result
  // carries "gold".
  if (_gold_label.empty()) _gold_label = "Seu ouro: " + coins(hud_gold);
  if (tab == "mine") _net.send_auction_mine();
}

void AuctionModel::search(int page) { _net.send_auction_search(search_fields(filters, page)); }

// The offer is the minimum next bid known when the listing was received, not an amount the player
// types.
void AuctionModel::bid(const Listing& l) { _net.send_auction_bid(_npc, l.id, l.min_next_bid); }
void AuctionModel::buyout(const Listing& l) { _net.send_auction_buyout(_npc, l.id); }
void AuctionModel::cancel(const Listing& l) { _net.send_auction_cancel(_npc, l.id); }

std::optional<Message> AuctionModel::list_pressed() {
  if (_sell.empty()) return Message{NO_ITEM, false};
  // set_sell_index stores the index unchecked, so it is limited here. _hours needs no such step
  // because its setter already limits it.
  const SellEntry& e = _sell[std::min(_sell_index, _sell.size() - 1)];
  _net.send_auction_list(_npc, e.item_id, _qty, _start, _buyout, HOURS[_hours]);
  return std::nullopt;
}

// Clamped while still 64 bits wide, so a huge value cannot wrap when it is narrowed to int.
void AuctionModel::set_quantity(int64_t v) { _qty = static_cast<int>(std::clamp<int64_t>(v, QTY_MIN, QTY_MAX)); }
void AuctionModel::set_start_price(int64_t v) { _start = std::clamp<int64_t>(v, START_MIN, PRICE_MAX); }
void AuctionModel::set_buyout(int64_t v) { _buyout = std::clamp<int64_t>(v, 0, PRICE_MAX); }

// _page counts from 0: page 0 of 3 with 25 listings reads "1/3  (25 anúncios)", or "1/3  (25)"
// when compact.
std::string AuctionModel::page_label() const {
  std::string s = std::to_string(_page + 1) + "/" + std::to_string(_pages) + "  (" + std::to_string(_total);
  return s + (_compact ? ")" : " anúncios)");
}

void AuctionModel::set_bag(const Dict& items) {
  _bag = items.is_array() ? items : Dict::array();
  _sell.clear();
  for (const Dict& it : _bag) {
    // Skipped entries make _sell shorter than _bag, so an index into one must not be used on the
    // other.
    if (!it.is_object()) continue;
    _sell.push_back({engine::get_str(it, "name", "?") + " x" + std::to_string(engine::get_int(it, "quantity", 1)),
                     engine::get_id_str(it, "id")});
  }
  _sell_index = 0;
  ++_sell_version;
}

std::optional<Message> AuctionModel::on_message(const std::string& type, const Dict& data) {
  if (type == "auction_results") {
    _results = records<Listing>(data, "listings", listing_of);
    // _pages is raised to at least 1 first, because the clamp below needs an upper bound that is
    // not under 0.
    _pages = std::max(engine::get_int(data, "pages", 1), 1);
    _page = std::clamp(engine::get_int(data, "page", 0), 0, _pages - 1);
    _total = engine::get_int(data, "total", 0);
    ++_results_version;
    return std::nullopt;
  }
  if (type == "auction_mine") {
    _mine = records<Listing>(data, "listings", listing_of);
    _bids = records<Bid>(data, "bids", bid_of);
    ++_mine_version;
    return std::nullopt;
  }
  if (type != "auction_result") return std::nullopt;
  if (!engine::get_bool(data, "ok", false)) return Message{reason_text(data), false};
  const std::string key = action_key(data);
  const auto ends = [&key](std::string_view s) {
    // The size test comes first, since the subtraction would wrap for a key shorter than the
    // suffix.
    return key.size() >= s.size() && key.compare(key.size() - s.size(), s.size(), s) == 0;
  };
  if (ends("list") || ends("cancel")) _net.send_auction_mine();
  // Asks for the current page again, so the change shows once that answer arrives.
  search(_page);
  if (engine::has(data, "gold")) _gold_label = "Seu ouro: " + coins(engine::get_int64(data, "gold", 0));
  return Message{success_text(key), true};
}

}  // namespace client::auction
