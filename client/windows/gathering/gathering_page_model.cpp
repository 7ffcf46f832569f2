/*
 * Turns node lists, gather results and errors into ready-made cards, a status text and a cooldown
 * end for the page to paint. Each list replaces all cards and raises a version number the page
 * compares; a result sets the cooldown and asks for a new list, which comes back through
 * on_message. Cards are judged against the craft levels held when the list arrives, so set_levels
 * should come before it; later levels show with the next list.
 */
#include "client/windows/gathering/gathering_page_model.h"

#include <algorithm>

#include "client/net/net_requests.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/io/dict.h"

namespace client::gathering {

using engine::Dict;

std::optional<NodeRecord> node_record(const Dict& d) {
  if (!d.is_object()) return std::nullopt;
  NodeRecord n;
  n.id = engine::get_id_str(d, "id");
  n.kind = engine::get_str(d, "kind", "ore");
  n.tier = engine::get_int(d, "tier", 1);
  n.name = engine::get_str(d, "name", "?");
  n.rich = engine::get_bool(d, "rich", false);
  n.level = engine::get_int(d, "level", 1);
  n.craft = engine::get_str(d, "craft");
  n.infinite = engine::get_bool(d, "infinite", false);
  // Records whether a count was sent at all, so a missing one can be told from a real 0.
  if (const Dict* c = engine::find(d, "charges"); c && c->is_number()) {
    n.has_charges = true;
    n.charges = engine::get_int(d, "charges", 0);
  }
  n.max_charges = engine::get_int(d, "maxCharges", 1);
  n.respawn_ms = engine::get_int64(d, "respawnInMs", 0);
  return n;
}

void GatheringPageModel::set_levels(const Dict& crafts) {
  // The new levels replace the old entirely; anything but an array leaves the table empty.
  _levels.clear();
  for (const Dict& c : crafts.is_array() ? crafts : Dict::array())
    if (c.is_object()) _levels[engine::get_str(c, "id")] = engine::get_int(c, "level", 1);
}

int GatheringPageModel::level_for(const std::string& craft) const {
  auto it = _levels.find(craft);
  // An unlisted craft counts as level 1, so its level 1 nodes stay open and level 2 ones are
  // barred.
  return it == _levels.end() ? 1 : it->second;
}

void GatheringPageModel::request_nodes() { _net.send_gather_nodes_request(PAGE_RADIUS); }
void GatheringPageModel::gather(const std::string& node_id) { _net.send_gather_start(node_id); }

double GatheringPageModel::now() const { return double(_clock.ticks_usec()) / 1e6; }

// In seconds. A wait longer than COOLDOWN reads as COOLDOWN until the rest drops below it.
double GatheringPageModel::cooldown_left() const { return std::clamp(_busy_until - now(), 0.0, COOLDOWN); }

Card GatheringPageModel::card_of(const NodeRecord& n) const {
  Card c;
  c.id = n.id;
  c.icon_template = n.kind + "_t" + std::to_string(n.tier);
  c.name = n.name + (n.rich ? " (rico)" : "");
  const std::string charges =
      n.infinite ? "infinito" : std::to_string(n.charges) + "/" + std::to_string(n.max_charges);
  c.line = "Nv " + std::to_string(n.level) + "   cargas " + charges;
  const bool low = level_for(n.craft) < n.level;
  c.warn = low;
  const bool gone = depleted(n);
  // Whole seconds, cut down: 4500 ms shows "4s", and a negative time shows "0s". The text is fixed
  // when the card is made and doesn't count down.
  c.button = gone ? std::to_string(std::max<int64_t>(0, n.respawn_ms / 1000)) + "s" : "Coletar";
  c.enabled = !gone && !low;
  return c;
}

std::optional<ResultEffects> GatheringPageModel::on_message(const std::string& type, const Dict& data) {
  if (type == "gather_nodes") {
    _cards.clear();
    // One warning per list, however many entries are bad; the good ones still become cards.
    bool warned = false;
    for (const Dict& e : engine::array_ref(data, "nodes")) {
      if (auto n = node_record(e)) {
        _cards.push_back(card_of(*n));
      } else if (!warned) {
        warned = true;
        engine::log_warning("gather_nodes: a node is not a record, skipped");
      }
    }
    _listed = true;
    // Raised for an empty or unchanged list too, so the page refills after each one.
    ++_cards_version;
    return std::nullopt;
  }
  if (type == "gather_result") {
    std::string items;
    for (const Dict& it : engine::array_ref(data, "items")) {
      if (!it.is_object()) continue;
      if (!items.empty()) items += ", ";
      items += std::to_string(engine::get_int(it, "quantity", 1)) + "x " + engine::get_str(it, "name", "?");
    }
    // XP values are totals, so the level's base is subtracted from both: 250 with bounds 200 and
    // 300 shows "50/100".
    const int cur = engine::get_int(data, "xpCurrentLevel", 0);
    std::string text = "Coletado: " + items + "   +" + std::to_string(engine::get_int(data, "xpGained", 0)) +
                       " XP (Nv " + std::to_string(engine::get_int(data, "level", 0)) + ", " +
                       std::to_string(engine::get_int(data, "xp", 0) - cur) + "/" +
                       std::to_string(engine::get_int(data, "xpNextLevel", 0) - cur) + ")";
    if (engine::get_int(data, "levelsGained", 0) > 0) text += "   Nível do ofício subiu!";
    if (engine::get_bool(data, "depleted", false)) text += "   Nó esgotado";
    _status = {text, false};
    _busy_until = now() + double(engine::get_int64(data, "cooldownMs", 2500)) / 1000.0;
    request_nodes();
    return ResultEffects{engine::get_str(data, "kind")};
  }
  if (type == "gather_error") {
    _status = {engine::get_str(data, "reason", "Erro"), true};
    // An error without a cooldown leaves a running one untouched.
    if (engine::has(data, "cooldownMs")) _busy_until = now() + double(engine::get_int64(data, "cooldownMs", 0)) / 1000.0;
  }
  return std::nullopt;
}

}  // namespace client::gathering
