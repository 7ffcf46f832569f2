// A trade with Beatriz after her "/troca" invitation is accepted: she offers
// copper ore and 500 copper, answers each move with the trade's state,
// accepts after the player and then completes it; "/troca-recusa" makes her
// cancel with a reason, "/troca-sai" without one, and "/troca-aceita" makes
// her accept first (until either offer changes). She also answers an
// inspection.
#include <algorithm>
#include <memory>

#include "engine/io/dict.h"
#include "support/standin_game.h"

namespace engine::test {

namespace {

// One shared record follows a trade from the accepted invitation to its completion or
// cancellation, and its open flag decides whether trade messages are answered at all. Edits to the
// player's offer change the record, withdraw both acceptances and return the full state instead of
// a difference. The player's acceptance closes the trade at once, since the partner's is derived
// from it. Inspection stands apart and uses none of this state.
constexpr const char* PARTNER_USER = "bia";
constexpr const char* PARTNER_CHAR = "Beatriz";
constexpr int64_t PARTNER_GOLD = 500;

// Closing a trade only lowers open; the other fields keep their old values until the next accepted
// invitation replaces the whole record.
struct TradeState {
  bool open = false;
  Dict mine = Dict::array();
  Dict theirs = Dict::array();
  int64_t my_gold = 0;
  bool my_accepted = false;
  bool partner_accepted = false;  // before the player
};

Dict state_line(const TradeState& t) {
  Dict m = StandinGame::msg("trade_state");
  m["myItems"] = t.mine;
  m["partnerItems"] = t.theirs;
  m["myAccepted"] = t.my_accepted;
  m["partnerAccepted"] = t.my_accepted || t.partner_accepted;  // she follows the player, or leads
  m["myGold"] = t.my_gold;
  m["partnerGold"] = PARTNER_GOLD;
  return m;
}

// Returns a copy, so the offer does not follow later changes to the bag. An id that is not found
// still gives a minimal item, with the id as its name, so the offer gains a row either way.
Dict bag_item(const StandinGame& g, const std::string& id) {
  if (g.bag && g.bag->is_array())
    for (const Dict& it : *g.bag)
      if (it.is_object() && get_id_str(it, "id") == id) return it;
  Dict none = Dict::object();
  none["id"] = id;
  none["name"] = id;
  return none;
}

}  // namespace

void install_trade(StandinGame& g) {
  auto t = std::make_shared<TradeState>();
  g.on("trade_response", [t](const Dict& req) -> std::vector<Dict> {
    if (!get_bool(req, "accept")) return {};
    *t = TradeState{};
    // The record was just replaced as a whole, so items, gold and acceptances from an earlier
    // trade cannot carry over. A declined invitation returns before that and leaves it untouched.
    t->open = true;
    Dict ore = Dict::object();
    ore["id"] = "bia-ore";
    ore["templateId"] = "ore_copper";
    ore["name"] = "Minério de Cobre";
    ore["quantity"] = 8;
    t->theirs.push_back(ore);
    Dict start = StandinGame::msg("trade_start");
    start["partnerUsername"] = PARTNER_USER;
    start["partnerCharName"] = PARTNER_CHAR;
    return {start, state_line(*t)};
  });
  g.on("trade_add_item", [t, &g](const Dict& req) -> std::vector<Dict> {
    if (!t->open) return {};
    const std::string id = get_id_str(req, "itemId");
    // Adding the same item twice returns the state unchanged and keeps the acceptances, because
    // the offer has not moved.
    for (const Dict& it : t->mine)
      if (get_id_str(it, "id") == id) return {state_line(*t)};
    t->mine.push_back(bag_item(g, id));
    // A changed offer cancels both acceptances, so neither side stays bound to terms it has not
    // seen.
    t->my_accepted = t->partner_accepted = false;
    return {state_line(*t)};
  });
  g.on("trade_remove_item", [t](const Dict& req) -> std::vector<Dict> {
    if (!t->open) return {};
    const std::string id = get_id_str(req, "itemId");
    Dict kept = Dict::array();
    for (const Dict& it : t->mine)
      if (get_id_str(it, "id") != id) kept.push_back(it);
    // An id that was not on offer leaves the items as they were, but the acceptances are withdrawn
    // all the same.
    t->mine = kept;
    t->my_accepted = t->partner_accepted = false;
    return {state_line(*t)};
  });
  g.on("trade_set_gold", [t](const Dict& req) -> std::vector<Dict> {
    if (!t->open) return {};
    // A negative amount counts as none: -50 becomes 0. The explicit type lets the literal and the
    // 64-bit amount be compared.
    t->my_gold = std::max<int64_t>(0, get_int64(req, "amount"));
    t->my_accepted = t->partner_accepted = false;
    return {state_line(*t)};
  });
  g.on("trade_accept", [t](const Dict&) -> std::vector<Dict> {
    if (!t->open) return {};
    t->my_accepted = true;
    Dict done = StandinGame::msg("trade_completed");
    done["receivedItems"] = t->theirs;
    done["receivedGold"] = PARTNER_GOLD;
    done["sentGold"] = t->my_gold;
    // Messages that arrive after this, a late cancel included, get no reply. The state line does
    // not read open, so it still shows both sides as accepted.
    t->open = false;
    return {state_line(*t), done};
  });
  g.on("trade_cancel", [t](const Dict&) -> std::vector<Dict> {
    if (!t->open) return {};
    t->open = false;
    Dict m = StandinGame::msg("trade_cancelled");
    m["reason"] = "";
    return {m};
  });
  g.on("chat", [t](const Dict& req) -> std::vector<Dict> {
    const std::string text = get_str(req, "text");
    // Other handlers listen to chat as well, so texts that mean nothing here, or come with no
    // trade open, return nothing.
    if (!t->open) return {};
    if (text == "/troca-aceita") {
      t->partner_accepted = true;
      return {state_line(*t)};
    }
    if (text != "/troca-recusa" && text != "/troca-sai") return {};
    t->open = false;
    Dict m = StandinGame::msg("trade_cancelled");
    // Only the refusal carries a reason; for "/troca-sai" the field is absent altogether, unlike
    // the player's own cancel, which sends it.
    if (text == "/troca-recusa") m["reason"] = "Beatriz desistiu da troca.";
    return {m};
  });
  g.on("inspect_request", [](const Dict& req) -> std::vector<Dict> {
    Dict m = StandinGame::msg("inspect_response");
    m["username"] = get_str(req, "targetUsername");
    // The same sheet answers for whoever is inspected; only the partner's user name brings a
    // character name with it.
    m["charName"] = get_str(req, "targetUsername") == PARTNER_USER ? PARTNER_CHAR : "";
    m["level"] = 12;
    m["race"] = "elfo";
    m["class"] = "mago";
    m["guildName"] = "Lobos da Serra";
    m["guildRank"] = "Oficial";
    m["maxHp"] = 320;
    m["maxMp"] = 180;
    m["str"] = 9;
    m["agi"] = 11;
    m["dex"] = 14;
    m["int"] = 22;
    m["luk"] = 5;
    m["vit"] = 8;
    Dict staff = Dict::object();
    staff["name"] = "Cajado Rúnico";
    staff["templateId"] = "staff_t3";
    staff["rarity"] = "epic";
    staff["upgradeLevel"] = 3;
    m["equippedItems"] = Dict::array({staff});
    return {m};
  });
}

}  // namespace engine::test
