/*
 * Holds no state: each function turns measurements, a touch flag or a floor's data into sizes,
 * rectangles or text. For the top band, band gives the free left and right x, which slot and
 * place_top take as input. place_top then settles items in turn, adding each visible one to a list
 * of taken rectangles so that the boss bar, placed last, can move below them. For text,
 * place_label picks a floor's own title, the name place_name builds from the id, or a dungeon line
 * that starts with cave_name.
 */
#include "client/hud/desktop/hud_clean_model.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "client/hud/top/top_band.h"
#include "engine/core/text.h"
#include "engine/io/dict.h"

namespace client {

using engine::Rect2;
using engine::Vector2;

namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 15> CAVE_PT{{
    {"cave_00", "Toca dos Goblins"},
    {"cave_01", "Gruta Musgosa"},
    {"cave_02", "Poço do Lodo"},
    {"cave_03", "Mina do Golem"},
    {"cave_04", "Covil do Lobisomem"},
    {"cave_05", "Gruta de Cristal"},
    {"cave_06", "Gruta da Colheita"},
    {"cave_07", "Salão do Jarl"},
    {"cave_08", "Cripta dos Ossos"},
    {"cave_09", "Túmulo do Rei Morto"},
    {"cave_10", "Olho do Abismo"},
    {"cave_11", "Antro da Bruxa"},
    {"cave_12", "Fortaleza Sombria"},
    {"cave_13", "Trono das Trevas"},
    {"catacombs", "Catacumbas"},
}};

constexpr std::array<std::pair<std::string_view, std::string_view>, 12> PLACE_PT{{
    {"tavern", "Taverna"},
    {"blacksmith", "Ferraria"},
    {"chapel", "Capela"},
    {"fishing_house", "Casa de Pesca"},
    {"glassblower", "Vidraceiro"},
    {"guild", "Guilda"},
    {"herbalist", "Herbanário"},
    {"home", "Casa"},
    {"alchemist", "Alquimista"},
    {"market", "Mercado"},
    {"crafts_guild", "Guilda dos Ofícios"},
    {"mage_tower", "Torre do Mago"},
}};

// Plain linear search by exact key. The views it returns point at string literals, so they outlive
// the call. A miss is nullopt so that each caller picks its own fallback: place_name title-cases
// the id, cave_name says "Caverna".
template <size_t N>
std::optional<std::string_view> lookup(const std::array<std::pair<std::string_view, std::string_view>, N>& table,
                                       std::string_view key) {
  for (const auto& [k, v] : table)
    if (k == key) return v;
  return std::nullopt;
}

// Strict comparison: an item that ends exactly on the limit still fits.
bool right_past(const Rect2& r, float limit) { return r.end().x > limit; }

}  // namespace

HudCleanModel::ModeSizes HudCleanModel::mode_sizes(bool touch) {
  if (touch) return {0.85f, 220, 40, 16, 14, -1, 2, 6, 16, 14, 110};
  return {0.7f, 250, 44, 18, 14, 6, 4, 12, -1, -1, 160};
}

// Only the panel's top is used; its old width and x play no part. On desktop an area ending at x
// 1280 gives 1280 - 12 - 160 = 1108.
Rect2 HudCleanModel::minimap_rect(Rect2 panel, float area_right, bool touch) {
  const float d = mode_sizes(touch).minimap;
  return Rect2(area_right - MARGIN - d, panel.position.y, d, d);
}

// A strip 48 px wide with an 8 px gap to the panel. On touch it is 100 px tall and ends level with
// the panel's bottom; on desktop it is 96 px tall and starts 104 px below the panel's top.
Rect2 HudCleanModel::zoom_rect(Rect2 panel, bool touch) {
  const float left = panel.position.x - 56, right = panel.position.x - 8;
  const float top = touch ? panel.end().y - 100 : panel.position.y + 104;
  const float bottom = touch ? panel.end().y : panel.position.y + 200;
  return Rect2(left, top, right - left, bottom - top);
}

// Without a profile the assumed height of 96 gives y = 12 + 96 + 8 + 32 = 148.
Vector2 HudCleanModel::quest_at(std::optional<float> profile_height) {
  return {12, 12 + profile_height.value_or(NO_PROFILE_HEIGHT) + 8 + 32};
}

std::pair<float, float> HudCleanModel::band(const BandInput& in) {
  const float left = (in.profile ? in.profile->end().x : NO_PROFILE_RIGHT) + 8;
  float right = in.viewport.x - MARGIN;
  // Only items starting above y 200 narrow the band; anything lower cannot meet the top row. With
  // a minimap at x 1108 the right end becomes 1100.
  for (const Rect2& r : in.right_items)
    if (r.position.y < RIGHT_ITEM_TOP_LIMIT) right = std::min(right, r.position.x - 8);
  if (in.dock && !in.touch_compact) right = std::min(right, in.dock->position.x - 8);
  // The minimum width wins over the right-hand items, so on a narrow screen the band may run under
  // them.
  return {left, std::max(right, left + MIN_BAND)};
}

Rect2 HudCleanModel::below(Rect2 r, const std::vector<Rect2>& obstacles) { return TopBand::below(r, obstacles); }

Vector2 HudCleanModel::slot(Vector2 size, float y, Vector2 vp, std::pair<float, float> band, bool touch,
                            const std::vector<Rect2>& used) {
  // Desktop centres on the whole viewport and ignores the band; touch centres inside the band,
  // then stays 8 px from the screen edges. The inner max keeps the clamp's upper bound from
  // falling below 8 when the item is wider than the screen.
  float x = (vp.x - size.x) / 2;
  if (touch) {
    const float centred = band.first + (band.second - band.first - size.x) / 2;
    x = std::clamp(centred, 8.0f, std::max(8.0f, vp.x - size.x - 8));
  }
  return below(Rect2(x, y, size.x, size.y), used).position;
}

// Hidden items still get a position, so they are in place when shown, but they take no room in
// `used`.
HudCleanModel::TopResult HudCleanModel::place_top(const TopInput& in) {
  TopResult out;
  const Rect2& pr = in.profile;
  const Rect2 tr = below(Rect2(pr.end().x + 10, 12, in.target.size.x, in.target.size.y), in.obstacles);
  out.target = tr;
  std::vector<Rect2> used = in.obstacles;
  if (in.target.visible) used.push_back(tr);

  if (in.tot) {
    Rect2 r(tr.end().x + 8, tr.position.y, in.tot->size.x, in.tot->size.y);
    // below changes only y, so a changed y means that the spot beside the target overlaps an
    // obstacle. In that case, or past the right margin, the item goes under the target instead.
    // For example, a target ending at x 542 puts a 160 px item at 550 to 710, which fits a 1280 px
    // viewport but not a 700 px one.
    const bool blocked = below(r, in.obstacles).position.y != r.position.y;
    if (right_past(r, in.viewport.x - MARGIN) || blocked) r.position = {tr.position.x, tr.end().y + 4};
    out.tot = r;
    if (in.tot->visible) used.push_back(r);
  }
  if (in.target_row) {
    float y = tr.end().y + 4;
    // When the target of target has dropped under the target frame and shows, the row goes beneath
    // it; otherwise both would claim the same spot.
    if (out.tot && in.tot->visible && out.tot->position.y > tr.position.y) y = out.tot->end().y + 4;
    out.target_row_at = Vector2(tr.position.x, y);
    out.target_row_max_w = tr.size.x;
    if (in.target_row->visible && in.target.visible)
      used.push_back(Rect2(*out.target_row_at, in.target_row->size));
  }
  if (in.player_row) {
    out.player_row_at = Vector2(pr.position.x, pr.end().y + 4);
    out.player_row_max_w = pr.size.x;
    if (in.player_row->visible) used.push_back(Rect2(*out.player_row_at, in.player_row->size));
  }
  if (in.boss) {
    const auto [left, right] = in.band;
    const float w = std::min(BOSS_MAX_W, right - left);
    // Centred on the viewport but held within the band. A band of 240 to 1100 in a 1280 px
    // viewport gives w 520 and x 380; a band of 240 to 600 gives w 360 and x 240.
    const float x = std::clamp((in.viewport.x - w) / 2, left, std::max(left, right - w));
    const Rect2 b = below(Rect2(x, BOSS_Y, w, BOSS_H), used);
    out.boss = b;
    if (in.boss->visible) used.push_back(b);
  }
  out.used = std::move(used);
  return out;
}

std::string HudCleanModel::place_name(std::string_view interior_id) {
  std::string id(interior_id);
  std::string floor;
  if (const size_t cut = id.rfind('_'); cut != std::string::npos) {
    const std::string_view tail = std::string_view(id).substr(cut + 1);
    // Just one digit followed by "f" counts as a floor, so "fishing_house" keeps its tail. The
    // floor text is built before the resize because `tail` points into `id`.
    if (tail.size() == 2 && tail[1] == 'f' && tail[0] >= '0' && tail[0] <= '9') {
      floor = std::string(" (") + tail[0] + "º andar)";
      id.resize(cut);
    }
  }
  // Runs after the floor is cut, as the table's keys carry neither prefix nor floor. The prefixes
  // are tried in turn on what is left of the id.
  for (std::string_view prefix : {"capital_", "autumn_", "winter_", "dark_"})
    if (id.rfind(prefix, 0) == 0) id.erase(0, prefix.size());
  if (auto pt = lookup(PLACE_PT, id)) return std::string(*pt) + floor;
  return engine::title_case(id) + floor;
}

std::string HudCleanModel::cave_name(std::string_view cave_id) {
  return std::string(lookup(CAVE_PT, cave_id).value_or("Caverna"));
}

std::string HudCleanModel::place_label(std::string_view interior_id, const engine::Dict& floor, bool touch) {
  if (!engine::get_bool(floor, "dungeon")) {
    // A floor that names itself is called what its door calls it.
    const std::string title = engine::trim(engine::get_str(floor, "title"));
    return title.empty() ? place_name(interior_id) : title;
  }
  const std::string cave = cave_name(engine::get_str(floor, "cave_id"));
  const int level = engine::get_int(floor, "cave_level", 1);
  const int levels = engine::get_int(floor, "cave_levels", 1);
  std::string text = cave + (touch ? "\n" : "  ·  ") + "Andar " + std::to_string(level) + " de " +
                     std::to_string(levels);
  const engine::Dict& range = engine::array_ref(floor, "level_range");
  // A missing range shows as "Nv 0-0", unlike a present one with too few numbers, which adds
  // nothing. With cave_03, level 2 of 5 and range 10, 14, desktop shows "Mina do Golem  ·  Andar 2
  // de 5  ·  Nv 10-14".
  if (!engine::has(floor, "level_range")) return text + "  ·  Nv 0-0";
  std::vector<int64_t> nums;
  if (range.is_array())
    for (const auto& v : range)
      if (auto n = engine::as_integral(v)) nums.push_back(*n);
  if (nums.size() < 2) return text;
  return text + "  ·  Nv " + std::to_string(nums[0]) + "-" + std::to_string(nums[1]);
}

HudCleanModel::LabelLayout HudCleanModel::label_layout(bool touch) {
  if (touch) return {16, 70, 12, false};
  return {24, 110, 0, true};
}

}  // namespace client
