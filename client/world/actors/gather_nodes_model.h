#pragma once
// The rules of the resource nodes shown around the hero (ore, trees, herbs,
// fishing spots), without nodes: the record, emptiness and time left, which
// nodes are near, hovered or labelled, what a click does, the texts, the
// art cell of each state, and the look of a hit reaction.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/dict_value.h"
#include "engine/core/math.h"

namespace client::gather {

inline constexpr float RANGE_PX = 48;
inline constexpr float CLICK_PX = 30;
inline constexpr float SHOW_PX = 420;
inline constexpr float LABEL_PX = 120;
inline constexpr size_t LABELS = 5;
inline constexpr float REFRESH_MOVE_PX = 250;
inline constexpr double REFRESH_SEC = 5.0;
inline constexpr double STUMP_FRESH_SEC = 90;
inline constexpr double SOON_SEC = 30;
inline constexpr float ART_SCALE = 2.0f, ORE_SCALE = 1.5f, HERB_SCALE = 1.5f, TREE_STATE_SCALE = 1.0f;
inline constexpr int FISH_CELL = 48;
inline constexpr float FISH_SCALE = 1.75f;
inline constexpr int REQUEST_RADIUS = 1000;
inline constexpr double MESSAGE_SEC = 2.5;
inline constexpr double REACTION_SEC = 0.4;
inline constexpr const char* ATLAS_DIR = "assets/world/gather/";
inline constexpr const char* SHEET_DIR = "assets/tilesets/pixel16woods/";
inline constexpr const char* ICON_DIR = "assets/ui/kit/";

struct Node {
  std::string id, kind, species, name, state = "ready";
  float x = 0, y = 0;
  int tier = 1, level = 1, charges = 1, max_charges = 0;
  bool has_charges = false;  // "charges" was given (the pips count 0 otherwise)
  bool infinite = false, rich = false, has_tool = true, need_tool = false;
  double respawn_ms = 0;
};
Node node_of(const engine::Dict& record);
std::vector<Node> nodes_of(const engine::Dict& message);

inline bool is_empty(const Node& n) { return n.charges <= 0 && !n.infinite; }
inline float radius(const Node& n) { return 8.0f + 0.5f * float(n.tier); }
// Seconds until the node is back, counted from the list's arrival.
double time_left(const Node& n, double since_arrival);
inline engine::Vector2 world_pos(const Node& n, engine::Vector2 offset) { return engine::Vector2{n.x, n.y} + offset; }

struct Kind {
  std::string_view id;
  engine::Color color;
  std::string_view tool, tool_art, icon, hit_fx, end_fx;
  engine::Color particle;
};
// The kind's values; white, no words and no effects for an unknown kind.
const Kind& kind_of(std::string_view kind);
engine::Color tier_tint(int tier);
std::optional<engine::Color> ore_tint(std::string_view species);

// Indexes into `nodes` (positions with the map offset applied in `pos`).
int nearest_in_range(const std::vector<engine::Vector2>& pos, const std::vector<Node>& nodes, engine::Vector2 hero, float max);
int hovered(const std::vector<engine::Vector2>& pos, engine::Vector2 pointer);
std::vector<int> label_set(const std::vector<engine::Vector2>& pos, engine::Vector2 hero);

// A click on a node: a message for the player, or the node to gather.
struct ClickOutcome {
  std::string message;  // "" : send gather_start
};
ClickOutcome click(const Node& n, float hero_distance);

std::string tool_warning(const Node& n);
std::string detail_line(const Node& n);

// The charge pips: the pitch and, per pip, full or spent.
struct Pips {
  float pitch = 0;
  std::vector<bool> full;
};
Pips pips(const Node& n);

// Atlas cells (column, row) by kind and state; `shape_hash` picks the ore's
// shape and `t_left` is time_left().
std::array<int, 2> tree_cell(const Node& n, double t_left);
std::array<int, 2> ore_cell(const Node& n, double t_left, uint32_t shape_hash);
// The herb rows to try in order (the game herbs' own rows first).
std::vector<std::array<int, 2>> herb_cells(const Node& n, double t_left);
std::array<int, 2> fish_cell(const Node& n, double t_left, uint32_t hash, double t_ms);
inline bool soon(const Node& n, double t_left) { return is_empty(n) && t_left > 0 && t_left < SOON_SEC; }

// A hit reaction's look `age` seconds after it: the shift and the tint.
struct ReactionLook {
  engine::Vector2 shift;
  engine::Color tint = engine::Color(1, 1, 1);
};
std::optional<ReactionLook> reaction_look(std::string_view reaction, std::string_view kind, double age);

// What a server message asks of the layer.
struct Message {
  enum class What { Nodes, Request, MinigameStart, MinigameResult, Error, None } what = What::None;
  std::string node_id, reaction, reason;  // reaction: "perfect", "hit", "miss", "" for none
  bool depleted = false, done = false;
};
Message interpret(std::string_view type, const engine::Dict& data, const std::string& running);

// The label sizes: fixed in world pixels on a desktop; on a compact touch
// screen, fixed on screen whatever the zoom: in base points of the touch
// HUD's layout when `bp_world` (world units per base point) is known, else
// in pixels of the canvas.
std::array<int, 2> font_sizes(bool touch_compact, float canvas_scale, float bp_world = 0);

}  // namespace client::gather
