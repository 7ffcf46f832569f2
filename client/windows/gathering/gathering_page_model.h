#pragma once
// The gathering page without widgets: the node cards of the last node list,
// the result and refusal lines, and the cooldown on the monotonic clock.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/dict_value.h"

namespace engine {
class Clock;
}

namespace client {

class NetRequests;

namespace gathering {

inline constexpr double COOLDOWN = 2.5;
inline constexpr int PAGE_RADIUS = 1600;
inline constexpr const char* HELP = "Recursos num raio de 1600. Chegue a 48 de distância para coletar.";
inline constexpr const char* EMPTY = "Nenhum recurso por perto.";

struct NodeRecord {
  std::string id, kind = "ore", name = "?", craft;
  int tier = 1, level = 1, charges = 0, max_charges = 1;
  bool has_charges = false;
  bool rich = false, infinite = false;
  int64_t respawn_ms = 0;
};
std::optional<NodeRecord> node_record(const engine::Dict& d);
// Charges absent count as one here.
inline bool depleted(const NodeRecord& n) { return !n.infinite && (n.has_charges ? n.charges : 1) <= 0; }

struct Card {
  std::string id;
  std::string icon_template;  // "ore_t1"
  std::string name, line, button;
  bool warn = false;  // the line in the warning colour
  bool enabled = true;
};

struct Status {
  std::string text;
  bool warning = false;
};

// What a result asks beyond the page: the tool animation's kind.
struct ResultEffects {
  std::string tool_kind;
};

class GatheringPageModel {
 public:
  GatheringPageModel(NetRequests& net, const engine::Clock& clock) : _net(net), _clock(clock) {}

  // The crafts' entries: "id" and "level" (default 1).
  void set_levels(const engine::Dict& crafts);
  int level_for(const std::string& craft) const;
  void request_nodes();
  void gather(const std::string& node_id);

  // A "craft_message_received" message; effects for "gather_result".
  std::optional<ResultEffects> on_message(const std::string& type, const engine::Dict& data);

  const std::vector<Card>& cards() const { return _cards; }
  bool empty_list() const { return _listed && _cards.empty(); }
  const Status& status() const { return _status; }
  // Seconds of cooldown left, 0 .. COOLDOWN.
  double cooldown_left() const;
  int cards_version() const { return _cards_version; }

 private:
  Card card_of(const NodeRecord& n) const;
  double now() const;

  NetRequests& _net;
  const engine::Clock& _clock;
  std::map<std::string, int> _levels;
  std::vector<Card> _cards;
  bool _listed = false;
  Status _status;
  double _busy_until = 0;
  int _cards_version = 0;
};

}  // namespace gathering
}  // namespace client
