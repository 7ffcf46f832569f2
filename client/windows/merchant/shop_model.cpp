/*
 * Keeps the shop's offers, a copy of the bag, the gold, the mode, the selection and the quantity,
 * and derives the displayed rows and texts from them. Server states and results come in through
 * on_state and on_result, and requests go out through _net without changing gold or bag here. A
 * change of offers, mode or displayed bag goes through refresh, which rebuilds the rows and puts
 * the quantity back to 1. The selection is an index into those rows, with -1 for none.
 */
#include "client/windows/merchant/shop_model.h"

#include <algorithm>
#include <limits>
#include <map>

#include "client/game/game_item.h"
#include "client/game/rarity_system.h"
#include "client/hud/hud_format.h"
#include "client/net/net_requests.h"
#include "client/tokens/palette.h"
#include "engine/core/log.h"
#include "engine/io/dict.h"

namespace client::shop {

using engine::Dict;

namespace {
// Common and missing rarities share the plain text colour; the palette is asked just for the
// others.
engine::Color rarity_colour(const std::string& rarity) {
  return rarity == "common" || rarity.empty() ? Palette::TEXT : Palette::rarity_color(rarity);
}
}  // namespace

std::optional<Offer> offer_of(const Dict& r) {
  // A record that is not an object gives no offer, while a negative price is raised to 0, which
  // refresh shows as a dash.
  if (!r.is_object()) return std::nullopt;
  return Offer{engine::get_str(r, "templateId"), std::max<int64_t>(0, engine::get_int64(r, "price", 0)),
               engine::get_dict(r, "item")};
}

std::string safe_description(std::string_view text) {
  std::string out;
  size_t at = 0;
  while (at < text.size()) {
    // The search leaves out the closing bracket, so tags with attributes after "[img" are found
    // too.
    const size_t open = text.find("[img", at);
    if (open == std::string_view::npos) break;
    const size_t open_end = text.find(']', open);
    if (open_end == std::string_view::npos) break;
    out.append(text.substr(at, open - at));
    const size_t close = text.find("[/img]", open_end);
    if (close == std::string_view::npos) {  // an unclosed tag: dropped
      at = open_end + 1;
      continue;
    }
    const std::string_view path = text.substr(open_end + 1, close - open_end - 1);
    // The path must begin with "assets/" and hold no "..", backslash or colon. So
    // "[img]assets/a.png[/img]" is copied whole, while "[img]assets/../a.png[/img]" vanishes
    // together with its path, and the text around it stays.
    const bool inside = path.rfind("assets/", 0) == 0 && path.find("..") == std::string_view::npos &&
                        path.find('\\') == std::string_view::npos && path.find(':') == std::string_view::npos;
    if (inside) out.append(text.substr(open, close + 6 - open));
    // Six is the length of "[/img]", so the search goes on right after the closing tag.
    at = close + 6;
  }
  // Copies what follows the last handled tag, or the whole text if there was none. A position
  // equal to the size gives an empty tail.
  out.append(text.substr(std::min(at, text.size())));
  return out;
}

std::string reason_text(std::string_view code) {
  // The transparent comparator lets find take the string_view without making a string first.
  static const std::map<std::string, std::string, std::less<>> table{
      {"no_gold", "Ouro insuficiente."},
      {"inventory_full", "Inventário cheio."},
      {"not_sold", "Esta loja não vende isso."},
      {"not_sellable", "Este item não pode ser vendido."},
      {"not_found", "Item não encontrado."},
      {"too_far", "Chegue mais perto do vendedor."},
      {"no_shop", "Este NPC não tem loja."},
      {"not_in_interior", "Você precisa estar dentro do local."},
  };
  auto it = table.find(code);
  return it == table.end() ? "Não foi possível (" + std::string(code) + ")." : it->second;
}

void ShopModel::open_for(const std::string& npc_id) {
  _npc = npc_id;
  _net.send_shop_open(npc_id);
}

bool ShopModel::on_state(const Dict& state, const Dict& bag, bool visible) {
  // A state without an npcId keeps the id given to open_for, which later buy and sell requests
  // need.
  _npc = engine::get_str(state, "npcId", _npc);
  _title = engine::get_str(state, "name", "Loja");
  _offers.clear();
  // One warning stands for all the bad offers of a state, so a broken list does not flood the log.
  bool warned = false;
  for (const Dict& e : engine::array_ref(state, "items")) {
    if (auto o = offer_of(e)) {
      _offers.push_back(std::move(*o));
    } else if (!warned) {
      warned = true;
      engine::log_warning("shop: an offer of \"shop_state\" is not a record, skipped");
    }
  }
  if (engine::has(state, "gold")) _gold = engine::get_int64(state, "gold", _gold);
  _bag = bag.is_array() ? bag : Dict::array();
  // The old index would point into the previous offers or bag, so the selection goes before the
  // rows are rebuilt.
  _selected = -1;
  refresh();
  return !visible;
}

std::optional<Message> ShopModel::on_result(const Dict& result) {
  const std::string action = engine::get_str(result, "action");
  const std::string reason = engine::get_str(result, "reason");
  if (action == "shop_open") {
    // An absent "ok" on opening counts as success.
    if (engine::get_bool(result, "ok", true)) return std::nullopt;
    _message = Message{reason_text(reason), false};
    return _message;
  }
  // Gold is taken from failed answers as well, and an answer without the field leaves the known
  // amount alone.
  if (engine::has(result, "gold")) _gold = engine::get_int64(result, "gold", _gold);
  if (engine::get_bool(result, "ok", false)) {
    _message = Message{"Feito.", true};
    // After a sale the entry may be gone or its index may mean another item, so the selection is
    // dropped. A purchase leaves the offers as they are and keeps it.
    if (_mode == Mode::Sell) {
      _selected = -1;
      refresh();
    }
  } else {
    _message = Message{reason_text(reason), false};
  }
  return _message;
}

bool ShopModel::on_bag(const Dict& bag, bool visible) {
  _bag = bag.is_array() ? bag : Dict::array();
  // The new bag is stored even when no rebuild follows; set_mode and on_state make rows from it
  // later.
  if (!visible || _mode != Mode::Sell) return false;
  refresh();
  return true;
}

void ShopModel::set_mode(Mode m) {
  _mode = m;
  _selected = -1;
  _message.reset();
  refresh();
}

const Dict* ShopModel::entry(int i) const {
  if (i < 0) return nullptr;
  if (_mode == Mode::Buy) return size_t(i) < _offers.size() ? &_offers[size_t(i)].item : nullptr;
  // Counts just the object entries, as refresh does, so that row numbers and entries agree. With a
  // bag of sword, null, potion, index 1 is the potion.
  int n = 0;
  for (const Dict& it : _bag)
    if (it.is_object() && n++ == i) return &it;
  return nullptr;
}

void ShopModel::refresh() {
  _rows.clear();
  if (_mode == Mode::Buy) {
    for (const Offer& o : _offers) {
      const std::string rarity = engine::get_str(o.item, "rarity", "common");
      _rows.push_back({engine::get_str(o.item, "name", "?"), rarity_colour(rarity),
                       o.price > 0 ? HudFormat::coins(o.price) : "—", o.price, o.item});
    }
  } else {
    for (const Dict& it : _bag) {
      if (!it.is_object()) continue;
      const int q = engine::get_int(it, "quantity", 1);
      std::string name = engine::get_str(it, "name", "?");
      if (q > 1) name += " x" + std::to_string(q);
      const int64_t price = GameItem::from_dict(it).get_sell_price();
      _rows.push_back({name, rarity_colour(engine::get_str(it, "rarity", "common")),
                       price > 0 ? HudFormat::coins(price) : "—", price, it});
    }
  }
  if (_selected >= int(_rows.size())) _selected = -1;
  _qty = 1;
  ++_rows_version;
}

void ShopModel::select(int index) {
  if (index < 0 || index >= int(_rows.size())) return;
  _selected = index;
  _qty = 1;
}

// Buying is bounded by the offer's maxStack and selling by the quantity held. The result is at
// least 1, also with no selection, so the clamp in set_quantity has a valid range.
int ShopModel::max_quantity() const {
  const Dict* e = entry(_selected);
  if (!e) return 1;
  return std::max(1, engine::get_int(*e, _mode == Mode::Buy ? "maxStack" : "quantity", 1));
}

// Clamps in 64 bits before narrowing, so a huge input ends at the maximum instead of wrapping in
// the cast to int.
void ShopModel::set_quantity(int64_t v) { _qty = int(std::clamp<int64_t>(v, 1, max_quantity())); }

// Sends the request and changes nothing else; the outcome arrives later in on_result. Buying names
// the offer's template, selling the id of the particular item in the bag.
void ShopModel::action_pressed() {
  if (_selected < 0 || _selected >= int(_rows.size())) return;
  if (_mode == Mode::Buy)
    _net.send_shop_buy(_npc, _offers[size_t(_selected)].template_id, _qty);
  else if (const Dict* e = entry(_selected))
    _net.send_shop_sell(_npc, engine::get_id_str(*e, "id"), _qty);
}

std::string ShopModel::gold_label() const { return "Seu ouro: " + HudFormat::coins(_gold); }

Detail ShopModel::detail() const {
  Detail d;
  const bool buy = _mode == Mode::Buy;
  const Dict* e = entry(_selected);
  if (!e) {
    d.name = "Selecione um item";
    d.name_color = Palette::TEXT_DIM;
    d.action_label = buy ? "Comprar" : "Vender";
    return d;
  }
  d.selected = true;
  d.item = *e;
  d.name = engine::get_str(*e, "name", "?");
  const std::string rarity = engine::get_str(*e, "rarity", "common");
  d.name_color = rarity_colour(rarity);
  d.rarity_line = std::string(RaritySystem::rarity_name(RaritySystem::from_string(rarity)));
  // Uses the price already worked out for the row, so the list and the detail pane show the same
  // unit price.
  const int64_t unit = _rows[size_t(_selected)].unit_price;
  std::vector<std::string> lines;
  if (std::string desc = engine::get_str(*e, "description"); !desc.empty()) lines.push_back(safe_description(desc));
  if (!buy) lines.push_back("Preço por unidade: " + HudFormat::coins(unit));
  for (size_t i = 0; i < lines.size(); ++i) d.description += (i ? "\n" : "") + lines[i];
  const int q = std::max(1, _qty);
  // A server's price may be any int64: the total saturates rather than wraps.
  int64_t sum = 0;
  if (__builtin_mul_overflow(unit, int64_t(q), &sum)) sum = std::numeric_limits<int64_t>::max();
  const std::string total = HudFormat::coins(sum);
  // With a unit price of 5 and a quantity of 3 the total is 15, and the line names the 3 in
  // brackets; a single item gets the short form.
  if (q > 1)
    d.price_line = (buy ? "Preço total (" : "Você recebe (") + std::to_string(q) + "): " + total;
  else
    d.price_line = (buy ? "Preço: " : "Você recebe: ") + total;
  d.action_label = (buy ? "Comprar · " : "Vender · ") + total;
  d.action_enabled = true;
  return d;
}

}  // namespace client::shop
