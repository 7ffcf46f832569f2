// The capital's trade: an auction house of 45 listings over three pages
// (bids, buyouts, medians, the hero's own), the merchant's shop (a free
// offer, a non-stackable one), the banker's bank of 60 slots and the
// personal stash. Moves change the hero's bag through the items feature and
// come back as the client expects: a result, then the new states. Scripted
// refusals: a bid on listing 7 is too low, a listing with bids cannot be
// cancelled, the buyout of listing 13 answers an unlisted code, a bid on "a-20"
// answers without a reason, a repeated request id is a duplicate; on request
// the next auction action goes unanswered, or is refused with any code.
// With the market on, three more shops and a smaller vault: the jeweller's
// rare and stackable goods, the pedlar who leaves his first sale and the
// reopening after it unanswered (the sale is made: only its answers are
// lost), the hawker who serves only from near, and Olga's vault of 40 slots.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "engine/io/dict.h"
#include "support/standin_game.h"

namespace engine::test {
namespace {

// Runs the capital's economy: auctions, shops, two bank vaults and a personal stash. All of it
// shares one Trade record, whose gold is the purse that each purchase, bid, deposit and withdrawal
// goes through, while items move between lists mostly by move_item. Auction actions pass the same
// gates in order: a requested silence, a requested refusal, the repeated-id test, and then the
// real checks. Gold and items change only after those checks, and a success is answered with a
// result before any new state.
constexpr int PAGE = 15;
constexpr int BANK_SLOTS = 60, SMALL_BANK_SLOTS = 40;
// Measured from the hawker alone. Her entry in the market list gives an interactRange of 400, so a
// hero 300 px away may ask, but is told that it is too far.
constexpr double SHOP_REACH = 140.0;
constexpr double HAWKER_X = 33008, HAWKER_Y = 33392;  // as the market list places her

// items.size() is the number of slots in use, as a stack fills one slot whatever its quantity.
struct Vault {
  Dict items = Dict::array();
  int64_t gold = 0;
  int slots = 0;
};

struct Trade {
  Dict listings = Dict::array();
  // Numbers new listings, bought items and split stacks alike, so ids made here do not repeat. It
  // starts at 100, clear of the listings numbered 0 to 44.
  int next_id = 100;
  int64_t gold = 10625;  // the hero's copper, as this feature counts it
  int64_t stash_gold = 0;
  Vault bank{Dict::array(), 2500, BANK_SLOTS}, small{Dict::array(), 800, SMALL_BANK_SLOTS};
  Dict stash = Dict::array();
  // The pedlar's silences still to come: his first sale, then the reopening.
  bool pedlar_drops_sale = true, pedlar_drops_open = false;
  // One set for the auction and the bank together, so an id used for a bid cannot be used again
  // for a deposit.
  std::set<std::string> requests;
  std::set<std::string> bid_on;  // listing ids the hero bid on
  Dict no_bag = Dict::array();   // without the items feature
};

Dict item(const std::string& id, const char* tmpl, const char* name, const char* type, int qty, const char* rarity) {
  Dict d = Dict::object();
  d["id"] = id;
  d["templateId"] = tmpl;
  d["name"] = name;
  d["itemTypeStr"] = type;
  d["quantity"] = qty;
  d["rarity"] = rarity;
  return d;
}

struct Goods {
  const char* tmpl;
  const char* name;
  const char* type;
  const char* category;
  const char* rarity;
};
constexpr Goods GOODS[] = {
    {"sword_t2", "Espada de Ferro", "weapon", "weapon", "rare"},
    {"bow_t1", "Arco Curto", "weapon", "weapon", "common"},
    {"helmet_t2", "Elmo de Ferro", "armor", "armor", "uncommon"},
    {"potion_health_t1", "Poção de Vida", "consumable", "consumable", "common"},
    {"ore_copper", "Minério de Cobre", "material", "material", "common"},
    {"staff_t3", "Cajado Rúnico", "weapon", "weapon", "epic"},
    {"ring_t4", "Anel do Crepúsculo", "armor", "armor", "legendary"},
    {"pet_bait_wolf", "Isca de Lobo", "material", "pet", "common"},
    {"herb_sage", "Sálvia", "material", "material", "uncommon"},
};

// Derives a listing from its number, so tests can rely on fixed values. Number 9 starts at 100 +
// 37 * 81 = 3097, has a bid of 3147 and asks at least 3202 next; 9 % 4 is 1, so it has no buyout.
// Multiples of 3 have bids, and 4, 15, 26 and 37 are the hero's own, of which only 15 has a bid.
Dict listing(int i) {
  const Goods& g = GOODS[size_t(i) % std::size(GOODS)];
  Dict l = Dict::object();
  // Numbers and texts, as a server may mix them.
  if (i % 2) l["id"] = i; else l["id"] = "a-" + std::to_string(i);
  // The item inside says quantity 1 whatever the listing's qty is; buying or cancelling writes the
  // real amount into it when it is handed over.
  l["item"] = item("auc-" + std::to_string(i), g.tmpl, g.name, g.type, 1, g.rarity);
  l["name"] = g.name;
  l["category"] = g.category;
  // The std::string makes this compare text; two plain character pointers would compare addresses.
  l["qty"] = g.type == std::string("material") || g.type == std::string("consumable") ? 1 + i % 10 : 1;
  l["rarity"] = g.rarity;
  const int64_t start = 100 + 37 * i * i;
  l["startPrice"] = start;
  l["currentBid"] = i % 3 == 0 ? start + 50 : 0;
  l["buyout"] = i % 4 == 1 ? 0 : start * 3;
  l["minNextBid"] = i % 3 == 0 ? start + 105 : start;
  l["medianPrice"] = i % 5 == 0 ? 0 : start * 2;
  l["levelReq"] = i % 30;
  l["endsInMs"] = int64_t(i) * 1'700'000 + 45'000;
  l["mine"] = i % 11 == 4;
  l["created"] = i;
  return l;
}

std::string lower(std::string s) {
  // The character is taken as unsigned because tolower is undefined for negative values, which the
  // bytes of accented letters can be.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return s;
}

// The price that both price sorts use: the current bid if there is one, otherwise the lower of
// start price and buyout. Listing 0 counts as 150, its bid, and listing 7 as 1913, its start
// price. A buyout of 0 means there is none and must not win the minimum.
int64_t price_of(const Dict& l) {
  const int64_t bid = get_int64(l, "currentBid"), buyout = get_int64(l, "buyout");
  return bid > 0 ? bid : buyout > 0 ? std::min(buyout, get_int64(l, "startPrice")) : get_int64(l, "startPrice");
}

// Compares ids through same_id because listings carry numbers as well as texts. Returns -1 when
// there is no match.
int find(const Dict& list, const Dict& id) {
  for (size_t i = 0; i < list.size(); ++i)
    if (same_id(list[i]["id"], id)) return int(i);
  return -1;
}
int find_item(const Dict& list, const std::string& id) {
  for (size_t i = 0; i < list.size(); ++i)
    if (get_id_str(list[i], "id") == id) return int(i);
  return -1;
}

// Without a reason the field is left out rather than sent empty, which is how the bid on "a-20" is
// answered.
Dict result(const char* type, const char* action, bool ok, const char* reason = nullptr) {
  Dict r = StandinGame::msg(type);
  r["action"] = action;
  r["ok"] = ok;
  if (reason) r["reason"] = reason;
  return r;
}

// Moves `qty` (all when 0 or more than there is) of `from[i]` into `to`,
// stacking on an entry of the same template.
void move_item(Dict& from, int i, Dict& to, int qty, const std::string& new_id) {
  Dict& entry = from[size_t(i)];
  const int have = get_int(entry, "quantity", 1);
  const int n = qty <= 0 || qty > have ? have : qty;
  // Copied first, since erasing the entry below ends the life of the reference.
  Dict moved = entry;
  moved["quantity"] = n;
  // When a stack is split, the part left behind keeps its id and the moved part takes new_id: 5
  // out of 20 leaves 15 under the old id. A whole stack keeps its own id and ignores new_id.
  if (n < have) {
    entry["quantity"] = have - n;
    moved["id"] = new_id;
  } else {
    from.erase(size_t(i));
  }
  // On a merge the entry already there keeps its id and the moved one's is gone. Weapons and armor
  // are left out, so each keeps an entry of its own.
  for (Dict& e : to)
    if (get_str(e, "templateId") == get_str(moved, "templateId") && get_int(moved, "quantity", 1) > 0 &&
        get_str(e, "itemTypeStr") != "weapon" && get_str(e, "itemTypeStr") != "armor") {
      e["quantity"] = get_int(e, "quantity", 1) + n;
      return;
    }
  to.push_back(moved);
}

// Fills 12 slots from the 9 goods, wrapping around. Starting at 3, Olga's vault gets health
// potions in slot 0 and again in slot 9, as stacks of 5 and 14, and a deposit of potions joins the
// first of them.
Dict starting_bank(const char* prefix = "bank-", size_t first = 0) {
  Dict bank = Dict::array();
  for (int i = 0; i < 12; ++i) {
    const Goods& g = GOODS[(first + size_t(i)) % std::size(GOODS)];
    const bool stacks = g.type == std::string("material") || g.type == std::string("consumable");
    bank.push_back(item(prefix + std::to_string(i), g.tmpl, g.name, g.type, stacks ? 5 + i : 1, g.rarity));
  }
  return bank;
}

}  // namespace

void install_merchant(StandinGame& g) {
  auto t = std::make_shared<Trade>();
  for (int i = 0; i < 45; ++i) t->listings.push_back(listing(i));
  t->bank.items = starting_bank();
  t->small.items = starting_bank("olga-", 3);
  t->stash.push_back(item("stash-1", "ore_copper", "Minério de Cobre", "material", 20, "common"));
  // Looks g.bag up on each call, so this feature may be installed before or after the items
  // feature. The result is a reference, and changes reach the hero's real bag.
  auto bag = [&g, t]() -> Dict& { return g.bag ? *g.bag : t->no_bag; };
  auto bag_update = [bag] {
    Dict m = StandinGame::msg("inventory_update");
    m["items"] = bag();
    return m;
  };
  // A repeated request id changes nothing.
  auto repeated = [t](const Dict& req) { return !t->requests.insert(get_str(req, "requestId")).second; };
  // Reads and clears the flag in one go, so a single action is lost. It is called before
  // repeated(), which leaves the lost request's id free for a retry.
  auto silent = [&g] { return std::exchange(g.drop_next_auction_action, false); };
  // A scripted refusal, taken by the next action.
  auto refused = [&g](const char* action) -> std::optional<Dict> {
    if (!g.next_auction_refusal) return std::nullopt;
    // Taken out of the optional into a string of its own, which keeps the text alive while c_str()
    // is used. An empty code becomes a refusal without a reason.
    const std::string code = *std::exchange(g.next_auction_refusal, std::nullopt);
    return result("auction_result", action, false, code.empty() ? nullptr : code.c_str());
  };
  g.on("chat", [&g](const Dict& req) -> std::vector<Dict> {
    const std::string text = get_str(req, "text");
    const std::string cmd = "/leilao-motivo";
    // The command must end there or be followed by a space. "/leilao-motivo no_gold" makes the
    // next action fail with no_gold, the bare command makes it fail without a reason, and
    // "/leilao-motivox" is not the command.
    if (text.compare(0, cmd.size(), cmd) != 0 || (text.size() > cmd.size() && text[cmd.size()] != ' ')) return {};
    g.next_auction_refusal = text.size() > cmd.size() ? text.substr(cmd.size() + 1) : "";
    return {};
  });
  auto search = [t](const Dict& req) {
    const int page = get_int(req, "page", 0);
    const std::string text = lower(get_str(req, "text")), cat = get_str(req, "category"), sort = get_str(req, "sort");
    std::vector<Dict> hits;
    for (const Dict& l : t->listings)
      if ((cat.empty() || get_str(l, "category") == cat) &&
          (text.empty() || lower(get_str(l, "name")).find(text) != std::string::npos))
        hits.push_back(l);
    // Stable, so equal listings keep their order and pages do not shuffle between searches. A
    // missing or unknown sort puts those ending soonest first.
    std::stable_sort(hits.begin(), hits.end(), [&sort](const Dict& a, const Dict& b) {
      if (sort == "price_asc") return price_of(a) < price_of(b);
      if (sort == "price_desc") return price_of(a) > price_of(b);
      if (sort == "new") return get_int(a, "created") > get_int(b, "created");
      return get_int64(a, "endsInMs") < get_int64(b, "endsInMs");
    });
    // Rounds up: 45 hits give (45 + 14) / 15 = 3 pages, and 31 also give 3. No hits still count as
    // one empty page, which keeps the clamp below valid.
    const int pages = std::max(1, int((hits.size() + PAGE - 1) / PAGE));
    // A page out of range shows the nearest one, and the answer carries the page really shown.
    // Page 9 of 3 becomes page 2, which holds hits 30 to 44.
    const int shown = std::clamp(page, 0, pages - 1);
    Dict m = StandinGame::msg("auction_results");
    m["listings"] = Dict::array();
    for (size_t i = size_t(shown) * PAGE; i < hits.size() && i < size_t(shown + 1) * PAGE; ++i) m["listings"].push_back(hits[i]);
    m["page"] = shown;
    m["pages"] = pages;
    m["total"] = int(hits.size());
    return m;
  };
  g.on("auction_search", [search](const Dict& req) -> std::vector<Dict> { return {search(req)}; });
  g.on("auction_mine", [t](const Dict&) -> std::vector<Dict> {
    Dict m = StandinGame::msg("auction_mine");
    m["listings"] = Dict::array();
    m["bids"] = Dict::array();
    for (const Dict& l : t->listings) {
      if (get_bool(l, "mine")) m["listings"].push_back(l);
      // Ids are remembered as text, so a numeric id has to be turned into text before the lookup.
      if (t->bid_on.count(id_text(l["id"]).value_or(""))) {
        Dict b = Dict::object();
        b["name"] = l["name"];
        // The listing's current bid stands for the hero's own, because no one else bids here after
        // the hero has.
        b["myBid"] = l["currentBid"];
        b["endsInMs"] = l["endsInMs"];
        m["bids"].push_back(b);
      }
    }
    return {m};
  });
  g.on("auction_bid", [t, repeated, silent, refused](const Dict& req) -> std::vector<Dict> {
    if (silent()) return {};
    if (auto r = refused("auction_bid")) return {*r};
    if (repeated(req)) return {result("auction_result", "auction_bid", false, "duplicate")};
    const int i = find(t->listings, req["listingId"]);
    if (i < 0) return {result("auction_result", "auction_bid", false, "not_found")};
    Dict& l = t->listings[size_t(i)];
    const std::string id = id_text(l["id"]).value_or("");
    // The scripted answers come before the checks on owner, amount and gold, so they hold for
    // whatever amount is offered.
    if (id == "7") return {result("auction_result", "auction_bid", false, "bid_too_low")};
    if (id == "a-20") return {result("auction_result", "auction_bid", false)};
    if (get_bool(l, "mine")) return {result("auction_result", "auction_bid", false, "own_listing")};
    const int64_t amount = get_int64(req, "amount");
    if (amount < get_int64(l, "minNextBid")) return {result("auction_result", "auction_bid", false, "bid_too_low")};
    if (amount > t->gold) return {result("auction_result", "auction_bid", false, "no_gold")};
    // The full amount leaves the purse when the bid is made, not when the auction ends.
    t->gold -= amount;
    l["currentBid"] = amount;
    // The next bid must be a twentieth higher, and at least 1: after 2000 it is 2100, and after 10
    // it is 11.
    l["minNextBid"] = amount + std::max<int64_t>(1, amount / 20);
    t->bid_on.insert(id);
    Dict r = result("auction_result", "auction_bid", true);
    r["gold"] = t->gold;
    return {r};
  });
  g.on("auction_buyout", [t, repeated, silent, refused, bag, bag_update](const Dict& req) -> std::vector<Dict> {
    if (silent()) return {};
    if (auto r = refused("auction_buyout")) return {*r};
    if (repeated(req)) return {result("auction_result", "auction_buyout", false, "duplicate")};
    const int i = find(t->listings, req["listingId"]);
    if (i < 0) return {result("auction_result", "auction_buyout", false, "not_found")};
    // A copy, because the listing is erased below while its item and quantity are still needed.
    Dict l = t->listings[size_t(i)];
    // Has to stand before the price check: listing 13 has no buyout (13 % 4 is 1) and would
    // otherwise answer no_buyout.
    if (id_text(l["id"]).value_or("") == "13") return {result("auction_result", "auction_buyout", false, "estoque_travado")};
    const int64_t price = get_int64(l, "buyout");
    if (price <= 0) return {result("auction_result", "auction_buyout", false, "no_buyout")};
    if (price > t->gold) return {result("auction_result", "auction_buyout", false, "no_gold")};
    t->gold -= price;
    t->listings.erase(size_t(i));
    Dict got = l["item"];
    got["quantity"] = l["qty"];
    bag().push_back(got);
    // A success is named "buyout" here and "cancel" further down, while refusals carry the full
    // request name. Code that matches on the action has to know both.
    Dict r = result("auction_result", "buyout", true);
    r["gold"] = t->gold;
    return {r, bag_update()};
  });
  g.on("auction_list", [t, repeated, silent, refused, bag, bag_update](const Dict& req) -> std::vector<Dict> {
    if (silent()) return {};
    if (auto r = refused("auction_list")) return {*r};
    if (repeated(req)) return {result("auction_result", "auction_list", false, "duplicate")};
    Dict& items = bag();
    const int i = find_item(items, get_id_str(req, "itemId"));
    if (i < 0) return {result("auction_result", "auction_list", false, "not_found")};
    const int qty = get_int(req, "qty", 1);
    // Nothing is clamped here: an amount below 1 or above the stack is refused, unlike a sale to a
    // shop, which adjusts it.
    if (qty < 1 || qty > get_int(items[size_t(i)], "quantity", 1))
      return {result("auction_result", "auction_list", false, "bad_quantity")};
    const int64_t start = get_int64(req, "startPrice"), buyout = get_int64(req, "buyout");
    // A buyout of 0 means none and passes; one that is given may not be below the start price.
    if (start < 1 || (buyout > 0 && buyout < start)) return {result("auction_result", "auction_list", false, "bad_price")};
    // The deposit is two percent of the start price, rounded to the nearest whole, and at least
    // 100. A start of 1000 costs 100, 10,000 costs 200 and 10,030 costs 201.
    const int64_t deposit = std::max<int64_t>(100, (start * 2 + 50) / 100);
    if (deposit > t->gold) return {result("auction_result", "auction_list", false, "no_gold")};
    t->gold -= deposit;
    // move_item needs a list to move into, so a temporary one receives the goods, and sold[0] is
    // then exactly the listed part.
    Dict sold = Dict::array();
    move_item(items, i, sold, qty, "listed-" + std::to_string(t->next_id));
    Dict l = Dict::object();
    // Raised only here, so a split stack and its listing carry the same number: "listed-100"
    // belongs to listing 100.
    l["id"] = t->next_id++;
    l["item"] = sold[0];
    l["name"] = sold[0]["name"];
    l["qty"] = qty;
    l["rarity"] = get_str(sold[0], "rarity", "common");
    l["startPrice"] = start;
    l["buyout"] = buyout;
    l["minNextBid"] = start;
    l["endsInMs"] = int64_t(get_int(req, "hours", 24)) * 3'600'000;
    l["mine"] = true;
    // Far above the 0 to 44 of the starting listings, so the hero's own come first when sorting by
    // "new".
    l["created"] = 1000 + t->next_id;
    t->listings.push_back(l);
    Dict r = result("auction_result", "auction_list", true);
    r["gold"] = t->gold;
    return {r, bag_update()};
  });
  g.on("auction_cancel", [t, repeated, silent, refused, bag, bag_update](const Dict& req) -> std::vector<Dict> {
    if (silent()) return {};
    if (auto r = refused("auction_cancel")) return {*r};
    if (repeated(req)) return {result("auction_result", "auction_cancel", false, "duplicate")};
    const int i = find(t->listings, req["listingId"]);
    if (i < 0) return {result("auction_result", "auction_cancel", false, "not_found")};
    const Dict l = t->listings[size_t(i)];
    if (!get_bool(l, "mine")) return {result("auction_result", "auction_cancel", false, "bad_request")};
    // Of the hero's starting listings, this stops number 15, whose bid is 9 * 0 + 8475 in effect:
    // its start price of 8425 plus 50.
    if (get_int64(l, "currentBid") > 0) return {result("auction_result", "auction_cancel", false, "has_bids")};
    t->listings.erase(size_t(i));
    Dict back = l["item"];
    back["quantity"] = l["qty"];
    bag().push_back(back);
    // The answer has no gold field, because the purse does not change: the deposit paid for
    // listing is not given back.
    return {result("auction_result", "cancel", true), bag_update()};
  });

  // The merchant of the capital.
  auto offers = [](const std::string& npc) {
    auto offer = [](const char* tmpl, int64_t price, Dict it) {
      Dict o = Dict::object();
      o["templateId"] = tmpl;
      o["price"] = price;
      o["item"] = it;
      return o;
    };
    Dict bread = item("", "food_bread", "Pão da Vila", "consumable", 1, "common");
    bread["maxStack"] = 20;
    bread["description"] = "Um pão simples, oferecido aos viajantes.";
    Dict hp = item("", "potion_health_t1", "Poção de Vida", "consumable", 1, "common");
    hp["maxStack"] = 10;
    hp["healHp"] = 50;
    hp["description"] = "Recupera [b]50[/b] de vida.";
    Dict sword = item("", "sword_t1", "Espada Curta", "weapon", 1, "uncommon");
    sword["description"] = "Leve e confiável.";
    sword["levelReq"] = 3;
    Dict ore = item("", "ore_copper", "Minério de Cobre", "material", 1, "common");
    ore["maxStack"] = 99;
    if (npc != StandinGame::JEWELLER)
      return Dict::array({offer("food_bread", 0, bread), offer("potion_health_t1", 50, hp),
                          offer("sword_t1", 1200, sword), offer("ore_copper", 8, ore)});
    Dict ruby = item("", "gem_ruby", "Rubi Lapidado", "material", 1, "rare");
    ruby["maxStack"] = 10;
    ruby["value"] = 1600;
    ruby["description"] = "Brilha como brasa.";
    Dict dust = item("", "dust_star", "Pó de Estrela", "material", 1, "uncommon");
    dust["maxStack"] = 50;
    Dict amulet = item("", "amulet_t3", "Amuleto de Âmbar", "accessory", 1, "epic");
    amulet["description"] = "Guarda o calor do verão.";
    Dict ring = item("", "ring_t4", "Anel do Crepúsculo", "armor", 1, "legendary");
    ring["levelReq"] = 30;
    return Dict::array({offer("gem_ruby", 400, ruby), offer("dust_star", 40, dust), offer("amulet_t3", 6000, amulet),
                        offer("ring_t4", 25000, ring)});
  };
  const std::set<std::string> shops = {"cap_mercador", StandinGame::JEWELLER, StandinGame::PEDLAR, StandinGame::HAWKER};
  auto shop_state = [t, offers](const std::string& npc) {
    Dict s = StandinGame::msg("shop_state");
    s["npcId"] = npc;
    s["name"] = npc == StandinGame::JEWELLER ? "Joias da Inês"
                : npc == StandinGame::PEDLAR ? "Banca do Zé"
                : npc == StandinGame::HAWKER ? "Carroça da Vera"
                                             : "Mercado";
    s["items"] = offers(npc);
    s["sellFraction"] = 0.25;
    s["gold"] = t->gold;
    return s;
  };
  g.on("shop_open", [&g, t, shops, shop_state](const Dict& req) -> std::vector<Dict> {
    const std::string npc = get_id_str(req, "npcId");
    if (!shops.count(npc)) return {result("shop_result", "shop_open", false, "no_shop")};
    // The flag is read and cleared only when the pedlar is the one asked, so opening another shop
    // does not use up his silence.
    if (npc == StandinGame::PEDLAR && std::exchange(t->pedlar_drops_open, false)) return {};
    // Uses the position stored on the hero, not the last one reported to the interiors feature.
    if (npc == StandinGame::HAWKER &&
        std::hypot(get_float(g.hero(), "x") - HAWKER_X, get_float(g.hero(), "y") - HAWKER_Y) > SHOP_REACH)
      return {result("shop_result", "shop_open", false, "too_far")};
    return {shop_state(npc)};
  });
  g.on("shop_buy", [t, offers, bag, bag_update](const Dict& req) -> std::vector<Dict> {
    const std::string npc = get_id_str(req, "npcId");
    const Dict list = offers(npc);
    for (const Dict& o : list) {
      if (get_str(o, "templateId") != get_str(req, "templateId")) continue;
      // Amounts below 1 are bought as one.
      const int qty = std::max(1, get_int(req, "qty", 1));
      const int64_t cost = get_int64(o, "price") * qty;
      if (cost > t->gold) return {result("shop_result", "shop_buy", false, "no_gold")};
      t->gold -= cost;
      Dict got = o["item"];
      got["id"] = "bought-" + std::to_string(t->next_id++);
      got["quantity"] = qty;
      // Wrapped in a list so that move_item can stack the purchase onto what the bag already
      // holds. If it merges, the "bought-" id is lost.
      Dict from = Dict::array({got});
      move_item(from, 0, bag(), 0, "");
      Dict r = result("shop_result", "shop_buy", true);
      r["gold"] = t->gold;
      // Gold and bag have already changed at this point, and the lost answer hides that. The
      // reopening is silenced next, so the client learns of the sale only from a later state.
      // Purchases carry no request id here, so sending the same one again buys twice.
      if (npc == StandinGame::PEDLAR && std::exchange(t->pedlar_drops_sale, false)) {
        t->pedlar_drops_open = true;
        return {};
      }
      return {r, bag_update()};
    }
    return {result("shop_result", "shop_buy", false, "not_sold")};
  });
  g.on("shop_sell", [&g, t, bag, bag_update](const Dict& req) -> std::vector<Dict> {
    Dict& items = bag();
    const int i = find_item(items, get_id_str(req, "itemId"));
    if (i < 0) return {result("shop_result", "shop_sell", false, "not_found")};
    if (get_str(items[size_t(i)], "templateId") == "pet_bait_wolf")
      return {result("shop_result", "shop_sell", false, "not_sellable")};
    // The amount is fitted to the stack instead of being refused: 0 sells one, and 99 of a stack
    // of 5 sells 5.
    const int qty = std::clamp(get_int(req, "qty", 1), 1, get_int(items[size_t(i)], "quantity", 1));
    const Dict& sold = items[size_t(i)];
    // Read before move_item, which may erase the entry that sold refers to. Without a sale_price
    // function, a quarter of the value is paid, matching the sellFraction in shop_state. A ruby
    // worth 1600 brings 400, an item without a value counts as 20 and brings 5, and the line below
    // pays at least 1 apiece.
    const int64_t each = g.sale_price ? g.sale_price(sold) : get_int64(sold, "value", 20) / 4;
    t->gold += int64_t(qty) * std::max<int64_t>(1, each);
    Dict gone = Dict::array();
    move_item(items, i, gone, qty, "sold");
    Dict r = result("shop_result", "shop_sell", true);
    r["gold"] = t->gold;
    return {r, bag_update()};
  });

  // The bank of the capital's banker (and Olga's vault), and the personal stash.
  auto vault = [t](const Dict& req) -> Vault& {
    return get_id_str(req, "npcId") == StandinGame::SMALL_BANKER ? t->small : t->bank;
  };
  auto bank_state = [t](const Vault& v) {
    Dict s = StandinGame::msg("bank_state");
    s["items"] = v.items;
    s["maxSlots"] = v.slots;
    // slots is the number in use, and maxSlots the capacity.
    s["slots"] = int(v.items.size());
    s["gold"] = v.gold;
    s["characterGold"] = t->gold;
    return s;
  };
  auto bank_result = [](bool ok, const char* reason = nullptr) {
    Dict r = StandinGame::msg("bank_result");
    r["ok"] = ok;
    if (reason) r["reason"] = reason;
    return r;
  };
  g.on("bank_open", [t, bank_state, bank_result](const Dict& req) -> std::vector<Dict> {
    const std::string npc = get_id_str(req, "npcId");
    if (npc == StandinGame::SMALL_BANKER) return {bank_state(t->small)};
    if (npc != "cap_banqueiro") return {bank_result(false, "no_banker")};
    return {bank_state(t->bank)};
  });
  g.on("bank_deposit", [t, vault, repeated, bag, bag_update, bank_state, bank_result](const Dict& req) -> std::vector<Dict> {
    if (repeated(req)) return {bank_result(false, "duplicate")};
    Vault& v = vault(req);
    Dict& items = bag();
    const int i = find_item(items, get_id_str(req, "itemId"));
    if (i < 0) return {bank_result(false, "not_found")};
    // Tested before stacking is considered, so a full vault refuses even goods that would join a
    // stack already in it.
    if (int(v.items.size()) >= v.slots) return {bank_result(false, "bank_full")};
    // Without an amount, or with 0, the whole stack goes in. Too many is refused here, whereas a
    // withdrawal takes whatever is there.
    const int qty = get_int(req, "qty", 0);
    if (qty < 0 || qty > get_int(items[size_t(i)], "quantity", 1)) return {bank_result(false, "bad_quantity")};
    move_item(items, i, v.items, qty, "split-" + std::to_string(t->next_id++));
    return {bank_result(true), bank_state(v), bag_update()};
  });
  g.on("bank_withdraw", [t, vault, repeated, bag, bag_update, bank_state, bank_result](const Dict& req) -> std::vector<Dict> {
    if (repeated(req)) return {bank_result(false, "duplicate")};
    Vault& v = vault(req);
    const int i = find_item(v.items, get_id_str(req, "itemId"));
    if (i < 0) return {bank_result(false, "not_found")};
    // The bag holds 30 entries as far as the bank is concerned. As in a deposit, a full bag
    // refuses even what could be stacked.
    if (bag().size() >= 30) return {bank_result(false, "inventory_full")};
    move_item(v.items, i, bag(), get_int(req, "qty", 0), "split-" + std::to_string(t->next_id++));
    return {bank_result(true), bank_state(v), bag_update()};
  });
  // Registers two mirrored handlers, each with its own copy of the flag. Whatever leaves one purse
  // enters the other, so their sum stays the same: depositing 500 takes the hero from 10,625 to
  // 10,125 and the bank from 2,500 to 3,000.
  for (const bool deposit : {true, false})
    g.on(deposit ? "bank_deposit_gold" : "bank_withdraw_gold",
         [t, vault, repeated, bank_state, bank_result, deposit](const Dict& req) -> std::vector<Dict> {
           if (repeated(req)) return {bank_result(false, "duplicate")};
           Vault& v = vault(req);
           const int64_t amount = get_int64(req, "amount");
           if (amount <= 0) return {bank_result(false, "bad_amount")};
           if (deposit && amount > t->gold) return {bank_result(false, "no_gold")};
           if (!deposit && amount > v.gold) return {bank_result(false, "bank_no_gold")};
           t->gold += deposit ? -amount : amount;
           v.gold += deposit ? amount : -amount;
           return {bank_result(true), bank_state(v)};
         });
  // Gold is sent on opening and after gold moves, and left out after item moves, which do not
  // touch it.
  auto stash_update = [t](bool with_gold) {
    Dict s = StandinGame::msg("stash_update");
    s["items"] = t->stash;
    if (with_gold) {
      s["gold"] = t->stash_gold;
      s["characterGold"] = t->gold;
    }
    return s;
  };
  // Stash refusals carry a readable sentence as their reason, where the bank and the auction send
  // codes.
  auto stash_error = [](const char* reason) {
    Dict e = StandinGame::msg("stash_error");
    e["reason"] = reason;
    return e;
  };
  g.on("stash_open", [stash_update](const Dict&) -> std::vector<Dict> { return {stash_update(true)}; });
  g.on("stash_deposit", [t, bag, bag_update, stash_update, stash_error](const Dict& req) -> std::vector<Dict> {
    const int i = find_item(bag(), get_id_str(req, "itemId"));
    if (i < 0) return {stash_error("item não encontrado")};
    // The amount 0 moves the whole stack, so nothing is split and the empty new id is never used.
    move_item(bag(), i, t->stash, 0, "");
    return {stash_update(false), bag_update()};
  });
  g.on("stash_withdraw", [t, bag, bag_update, stash_update, stash_error](const Dict& req) -> std::vector<Dict> {
    const int i = find_item(t->stash, get_id_str(req, "itemId"));
    if (i < 0) return {stash_error("item não encontrado")};
    move_item(t->stash, i, bag(), 0, "");
    return {stash_update(false), bag_update()};
  });
  for (const bool deposit : {true, false})
    g.on(deposit ? "stash_deposit_gold" : "stash_withdraw_gold",
         [t, stash_update, stash_error, deposit](const Dict& req) -> std::vector<Dict> {
           const int64_t amount = get_int64(req, "amount");
           if (amount <= 0) return {stash_error("valor inválido")};
           // Checks the purse the gold is leaving: the hero's on a deposit, the stash's on a
           // withdrawal. The stash starts at 0, so a withdrawal before any deposit is refused.
           if (amount > (deposit ? t->gold : t->stash_gold)) return {stash_error("ouro insuficiente")};
           t->gold += deposit ? -amount : amount;
           t->stash_gold += deposit ? amount : -amount;
           return {stash_update(true)};
         });
}

}  // namespace engine::test
