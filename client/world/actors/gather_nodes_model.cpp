/*
 * Turns the server's resource node records into plain values and derives from them what the layer
 * shows and says. It keeps no state: the time since the list arrived, the animation clock and the
 * running minigame's node come in as arguments, so equal inputs give equal answers. A record is
 * parsed once, and its emptiness and the seconds left then pick the atlas cell. The proximity
 * queries return indexes into the positions given, so those must stay parallel to the node list.
 */
#include "client/world/actors/gather_nodes_model.h"

#include <algorithm>
#include <cmath>

#include "client/util/i18n_pt.h"
#include "engine/core/format.h"
#include "engine/io/dict.h"

namespace client::gather {
namespace {

using engine::Color;

constexpr Kind KINDS[] = {
    {"ore", Color::hex(0x8fa3b8ff), "picareta", "uma picareta", "node_ore", "gather_ore_hit", "gather_ore_break",
     Color(1, 0.92f, 0.55f)},
    {"tree", Color::hex(0x5fae5fff), "machado", "um machado", "node_tree", "gather_wood_hit", "gather_wood_fall",
     Color::hex(0x6fcf6fff)},
    {"herb", Color::hex(0xd98ac4ff), "foice", "uma foice", "node_herb", "gather_herb_burst", "gather_herb_burst",
     Color::hex(0xf0a8dcff)},
    {"fish", Color::hex(0x5fc4d9ff), "vara", "uma vara de pesca", "node_fish", "gather_fish_splash", "gather_fish_catch",
     Color::hex(0xbfe8ffff)},
};
// Has static storage like KINDS, so the reference that kind_of returns stays valid.
constexpr Kind OTHER{"", Color(1, 1, 1), "", "", "", "", "", Color(1, 1, 1)};

// Eleven entries, one for each index tier_index can return; change both together. Channels above 1
// brighten the art beyond its own colour.
constexpr Color TIER_TINT[] = {
    {1.0f, 0.72f, 0.5f}, {0.75f, 0.82f, 1.0f}, {0.95f, 0.97f, 1.1f}, {1.15f, 0.95f, 0.55f},
    {0.6f, 1.0f, 0.9f},  {0.7f, 0.75f, 1.2f},  {0.7f, 1.1f, 1.1f},   {0.6f, 0.5f, 0.8f},
    {1.2f, 0.6f, 0.5f},  {0.8f, 1.2f, 1.3f},   {1.3f, 1.1f, 1.4f},
};
constexpr std::pair<std::string_view, Color> ORE_TINT[] = {
    {"copper_tin", {1.0f, 0.72f, 0.5f}},     {"iron", {0.7f, 0.8f, 1.0f}},  {"silver", {0.95f, 0.97f, 1.1f}},
    {"bog_iron", {0.7f, 0.85f, 0.65f}},      {"sandstone_gold", {1.15f, 0.95f, 0.55f}},
    {"obsidian", {0.5f, 0.42f, 0.65f}},
};
constexpr std::pair<std::string_view, int> TREE_COL[] = {{"oak", 0},        {"maple", 1},      {"palm_oak", 2}, {"pine", 3},
                                                         {"mangrove", 4},   {"cactus_dry", 5}, {"dead_wood", 6}};
// These columns follow the tier columns 0 to 10, so a species with its own art does not share a
// cell with a tiered ore.
constexpr std::pair<std::string_view, int> ORE_SPEC_COL[] = {{"bog_iron", 11}, {"sandstone_gold", 12}, {"obsidian", 13}};
constexpr std::pair<std::string_view, int> FISH_ROW[] = {{"river_common", 0},    {"river_fine", 1}, {"swamp_fish", 2},
                                                         {"dark_water_fish", 3}, {"ice_fish", 4},   {"oasis_fish", 5}};

// A linear scan of a small table. A missing key gives nullopt, and the caller picks the fallback,
// such as column 0 for trees or the tier's column for ores.
template <class T, size_t N>
std::optional<T> lookup(const std::pair<std::string_view, T> (&table)[N], std::string_view key) {
  for (const auto& [k, v] : table)
    if (k == key) return v;
  return std::nullopt;
}

// Clamps at both ends: tier 0 and tier 1 give 0, tier 11 and tier 20 give 10.
int tier_index(int tier) { return std::clamp(tier - 1, 0, 10); }

// The comparison is strict, so a position exactly `max` away is not found, and of two equally near
// the earlier index wins. When `skip_empty` is given it must hold a node for each position.
// Returns -1 when nothing qualifies.
int nearest_within(const std::vector<engine::Vector2>& pos, engine::Vector2 from, float max, const std::vector<Node>* skip_empty) {
  int best = -1;
  float best_d = max;
  for (size_t i = 0; i < pos.size(); ++i) {
    if (skip_empty && is_empty((*skip_empty)[i])) continue;
    const float d = pos[i].distance_to(from);
    if (d < best_d) {
      best_d = d;
      best = int(i);
    }
  }
  return best;
}

}  // namespace

// A record without "charges" gets 1, so it does not count as empty, while has_charges stays false
// and lets pips() show none as full.
Node node_of(const engine::Dict& r) {
  Node n;
  n.id = engine::get_id_str(r, "id");
  n.kind = engine::get_str(r, "kind");
  n.species = engine::get_str(r, "species");
  n.name = engine::get_str(r, "name");
  n.state = engine::get_str(r, "state", "ready");
  n.x = float(engine::get_float(r, "x"));
  n.y = float(engine::get_float(r, "y"));
  n.tier = engine::get_int(r, "tier", 1);
  n.level = engine::get_int(r, "level", 1);
  n.has_charges = engine::has(r, "charges");
  n.charges = engine::get_int(r, "charges", 1);
  n.max_charges = engine::get_int(r, "maxCharges", 0);
  n.infinite = engine::get_bool(r, "infinite");
  n.rich = engine::get_bool(r, "rich");
  n.respawn_ms = engine::get_float(r, "respawnInMs", 0);
  n.has_tool = engine::get_bool(r, "hasTool", true);
  n.need_tool = engine::get_bool(r, "needTool");
  return n;
}

// Entries that are not objects are dropped, so an index into the result can differ from the one in
// the message.
std::vector<Node> nodes_of(const engine::Dict& message) {
  std::vector<Node> out;
  for (const auto& r : engine::array_ref(message, "nodes"))
    if (r.is_object()) out.push_back(node_of(r));
  return out;
}

// 45000 ms with 12 s since arrival leaves 33 s. A result of 0 means either that no time was given
// or that it has run out.
double time_left(const Node& n, double since_arrival) {
  return n.respawn_ms > 0 ? std::max(0.0, n.respawn_ms / 1000.0 - since_arrival) : 0.0;
}

const Kind& kind_of(std::string_view kind) {
  for (const auto& k : KINDS)
    if (k.id == kind) return k;
  return OTHER;
}

engine::Color tier_tint(int tier) { return TIER_TINT[tier_index(tier)]; }
std::optional<engine::Color> ore_tint(std::string_view species) { return lookup(ORE_TINT, species); }

int nearest_in_range(const std::vector<engine::Vector2>& pos, const std::vector<Node>& nodes, engine::Vector2 hero, float max) {
  return nearest_within(pos, hero, max, &nodes);
}

// Empty nodes are kept here, unlike in nearest_in_range, so that a click on one can still be
// answered with "Esgotado."
int hovered(const std::vector<engine::Vector2>& pos, engine::Vector2 pointer) { return nearest_within(pos, pointer, CLICK_PX, nullptr); }

// The limit is inclusive here, and the stable sort keeps list order between equal distances, so
// labels do not swap places among ties.
std::vector<int> label_set(const std::vector<engine::Vector2>& pos, engine::Vector2 hero) {
  std::vector<std::pair<float, int>> near;
  for (size_t i = 0; i < pos.size(); ++i)
    if (const float d = pos[i].distance_to(hero); d <= LABEL_PX) near.emplace_back(d, int(i));
  std::stable_sort(near.begin(), near.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<int> out;
  for (size_t i = 0; i < near.size() && i < LABELS; ++i) out.push_back(near[i].second);
  return out;
}

// Distance is tested before emptiness: an exhausted node 60 px away asks the player to come
// closer, and exactly 48 px is near enough.
ClickOutcome click(const Node& n, float hero_distance) {
  // The player reads the node's Portuguese name; a name with none stays.
  if (hero_distance > RANGE_PX)
    return {engine::format("Chegue mais perto de %s (a até %d px).", {I18nPt::resource(n.name), int(RANGE_PX)})};
  if (is_empty(n)) return {"Esgotado."};
  return {};
}

// Tier 1 gives no warning even without a tool. need_tool selects the order to equip one of the
// node's tier, otherwise the text only says that the tool is lacking. A kind with no words of its
// own falls back to "ferramenta".
std::string tool_warning(const Node& n) {
  if (n.has_tool || n.tier <= 1) return {};
  const Kind& k = kind_of(n.kind);
  const char* shop = n.kind == "fish" ? "Marcenaria" : "Forja";
  if (n.need_tool)
    return engine::format("Equipe %s (tier %d): faça na %s",
                          {k.tool_art.empty() ? std::string("a ferramenta") : std::string(k.tool_art), n.tier, shop});
  return engine::format("Sem %s: faça na %s", {k.tool.empty() ? std::string("ferramenta") : std::string(k.tool), shop});
}

std::string detail_line(const Node& n) {
  return engine::format("T%d  nv %d  %s", {n.tier, n.level, std::string(kind_of(n.kind).tool)});
}

// An infinite node, or one without a maximum, gets no pips. With 3 of 5 charges the list is three
// true, then two false. Above eight pips the pitch tightens, so nine take 54 px where eight take
// 72.
Pips pips(const Node& n) {
  Pips p;
  if (n.max_charges <= 0 || n.infinite) return p;
  p.pitch = n.max_charges <= 8 ? 9.0f : 6.0f;
  const int charges = n.has_charges ? n.charges : 0;
  for (int k = 0; k < n.max_charges; ++k) p.full.push_back(k < charges);
  return p;
}

// The state, not the charges, chooses between stump and tree. A stump uses row 1 in its last 90 s
// and row 0 before that or when no time is known (t is 0). Other states use row 3 while 0 < t < 12
// s, which is 0.4 of SOON_SEC, and row 2 otherwise.
std::array<int, 2> tree_cell(const Node& n, double t) {
  const int col = lookup(TREE_COL, n.species).value_or(0);
  if (n.state == "stump") return {col, (t > STUMP_FRESH_SEC || t == 0) ? 0 : 1};
  return {col, (t > 0 && t < 0.4 * SOON_SEC) ? 3 : 2};
}

// Each of the three shapes owns two rows, full then empty: a hash with remainder 2 gives row 4, or
// row 5 when empty. In its last 30 s an empty ore already returns to the full row.
std::array<int, 2> ore_cell(const Node& n, double t, uint32_t shape_hash) {
  const int col = lookup(ORE_SPEC_COL, n.species).value_or(tier_index(n.tier));
  const int s = int(shape_hash % 3);
  return {col, is_empty(n) && !soon(n, t) ? 2 * s + 1 : 2 * s};
}

// The plain row is added last in every case, so a "game" herb still has a cell to fall back on. An
// empty herb about to return shares row 1 with the sprout.
std::vector<std::array<int, 2>> herb_cells(const Node& n, double t) {
  const int col = tier_index(n.tier);
  std::vector<std::array<int, 2>> out;
  if (n.species == "game") out.push_back({col, is_empty(n) ? 4 : 3});
  int row = 0;
  if (is_empty(n))
    row = soon(n, t) ? 1 : 2;
  else if (n.state == "sprout")
    row = 1;
  out.push_back({col, row});
  return out;
}

// Each frame lasts 170 ms and the hash shifts the start, so neighbours do not move in step: at
// 1000 ms the step is 5, and with hash 6 the frame is 11 % 4 = 3. The sum is taken in 64 bits
// because the hash may not fit an int.
std::array<int, 2> fish_cell(const Node& n, double t, uint32_t hash, double t_ms) {
  const int f = lookup(FISH_ROW, n.species).value_or(0);
  const bool calm = is_empty(n) && !soon(n, t);
  const int frame = int((int64_t(std::floor(t_ms / 170.0)) + int64_t(hash)) % 4);
  return {frame, calm ? 2 * f + 1 : 2 * f};
}

// The strength k falls linearly from 1 to 0 over REACTION_SEC, so shake and tint end without a
// jump. At 0.2 s k is 0.5: a perfect hit on ore is tinted (1.25, 1.175, 0.85) and shifted -1 in y.
// A plain "hit" shakes but keeps the white tint.
std::optional<ReactionLook> reaction_look(std::string_view reaction, std::string_view kind, double age) {
  if (reaction.empty() || age > REACTION_SEC) return std::nullopt;
  const float k = float(1.0 - age / REACTION_SEC);
  const float a = reaction == "miss" ? 3.0f : 2.0f;
  ReactionLook look;
  look.shift = {float(std::sin(60.0 * age)) * a * k, kind == "ore" ? -2.0f * k : 0.0f};
  if (reaction == "perfect") look.tint = Color(1, 1, 1).lerp(Color(1.5f, 1.35f, 0.7f), k);
  if (reaction == "miss") look.tint = Color(1, 1, 1).lerp(Color(1.2f, 0.65f, 0.65f), k);
  return look;
}

// An unknown type leaves What::None. A gather_result carries nothing over and only asks for a new
// list.
Message interpret(std::string_view type, const engine::Dict& data, const std::string& running) {
  Message m;
  if (type == "gather_nodes") {
    m.what = Message::What::Nodes;
  } else if (type == "gather_result") {
    m.what = Message::What::Request;
  } else if (type == "gather_minigame_start") {
    m.what = Message::What::MinigameStart;
    m.node_id = engine::get_id_str(data, "nodeId");
  } else if (type == "gather_minigame_result") {
    m.what = Message::What::MinigameResult;
    // `running` stands in when the result does not name its node.
    m.node_id = engine::has(data, "nodeId") ? engine::get_id_str(data, "nodeId") : running;
    // Without "hit" the reaction stays empty, so such a message shakes nothing; when it is
    // present, "perfect" outranks it.
    if (engine::has(data, "hit"))
      m.reaction = engine::get_bool(data, "perfect") ? "perfect" : engine::get_bool(data, "hit") ? "hit" : "miss";
    m.depleted = engine::get_bool(data, "depleted");
    m.done = engine::get_bool(data, "done");
  } else if (type == "gather_error") {
    m.what = Message::What::Error;
    m.reason = engine::get_str(data, "reason");
  }
  return m;
}

// The sizes are for the name and the smaller text, in world units. Without bp_world, a canvas
// scale of 0.8 gives 1.25 units per pixel, so 21.25 and 17.5 round up to 22 and 18. The floor of
// 0.1 keeps a zero scale from dividing by zero.
std::array<int, 2> font_sizes(bool touch_compact, float canvas_scale, float bp_world) {
  if (!touch_compact) return {12, 10};
  // On the touch HUD a base point grows with the screen (three pixels on a
  // tablet), so the names keep their size beside the world's other text.
  const float per_px = bp_world > 0 ? bp_world : 1.0f / std::max(canvas_scale, 0.1f);
  // A whole size stays whole: 17 × (1/z) must not round up past 17/z.
  auto size = [per_px](float px) { return int(std::ceil(px * per_px - 1e-3f)); };
  return {size(17.0f), size(14.0f)};
}

}  // namespace client::gather
