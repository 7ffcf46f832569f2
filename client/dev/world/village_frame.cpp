/*
 * Turns sets of cells into tile choices and reads prop rectangles out of a sheet's JSON record.
 * pieces_for sorts one material's cells into a list per role; paint_mask cleans a mask, asks
 * cell_role what each remaining cell needs and lets pick draw from that list. The draws advance
 * the caller's generator, so the same inputs and generator state give the same layout.
 */
#include "client/dev/world/village_frame.h"

#include <algorithm>
#include <charconv>

#include "engine/core/log.h"

namespace client::dev::village {
namespace {
bool has(const Mask& m, int x, int y) { return m.count({x, y}) != 0; }

size_t role_index(std::string_view role) {
  for (size_t i = 0; i < ROLES.size(); ++i)
    if (role == ROLES[i]) return i;
  return ROLES.size();
}

std::optional<engine::Vector2i> cell_key(std::string_view key) {
  const size_t comma = key.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  int x = 0, y = 0;
  auto a = std::from_chars(key.data(), key.data() + comma, x);
  auto b = std::from_chars(key.data() + comma + 1, key.data() + key.size(), y);
  // Each number must end exactly at the comma or at the end of the key. "3,4" gives {3, 4}, while
  // "3, 4", "3,4,5" and ",4" are rejected, as from_chars skips no blanks.
  if (a.ec != std::errc() || a.ptr != key.data() + comma || b.ec != std::errc() || b.ptr != key.data() + key.size())
    return std::nullopt;
  return engine::Vector2i{x, y};
}

bool opaque_cell(const engine::Image& img, engine::Vector2i c) {
  // Bounds are tested before any pixel is read, so an empty image has no opaque cell. The low byte
  // of a pixel is its alpha.
  if ((c.x + 1) * TILE > img.width() || (c.y + 1) * TILE > img.height() || c.x < 0 || c.y < 0) return false;
  for (int y = 0; y < TILE; ++y)
    for (int x = 0; x < TILE; ++x)
      if ((img.get_pixel(c.x * TILE + x, c.y * TILE + y) & 0xffu) != 0xffu) return false;
  return true;
}

std::optional<engine::Rect2i> four(const engine::Dict& v, int scale) {
  if (!v.is_array() || v.size() != 4) return std::nullopt;
  int n[4];
  for (size_t i = 0; i < 4; ++i) {
    if (!v[i].is_number()) return std::nullopt;
    // The fraction is cut before scaling, which keeps a scaled value on a whole tile: 1.9 at scale
    // 16 gives 16, not 30.
    n[i] = int(v[i].get<double>()) * scale;
  }
  return engine::Rect2i{n[0], n[1], n[2], n[3]};
}
}  // namespace

void clean_mask(Mask& mask) {
  for (;;) {
    // Cells are collected first and erased after the scan, so each is judged against the same mask
    // and none is erased under the running iterator. A 2 × 2 block survives; a straight line one
    // cell wide goes in one pass.
    std::vector<engine::Vector2i> gone;
    for (engine::Vector2i c : mask) {
      const bool ns = has(mask, c.x, c.y - 1) || has(mask, c.x, c.y + 1);
      const bool ew = has(mask, c.x - 1, c.y) || has(mask, c.x + 1, c.y);
      if (!ns || !ew) gone.push_back(c);
    }
    if (gone.empty()) return;
    for (engine::Vector2i c : gone) mask.erase(c);
  }
}

std::string_view cell_role(const Mask& m, engine::Vector2i c) {
  const bool n = has(m, c.x, c.y - 1), s = has(m, c.x, c.y + 1), w = has(m, c.x - 1, c.y), e = has(m, c.x + 1, c.y);
  // Corners come before edges, because a corner cell also lacks an edge's neighbour. In a cleaned
  // mask no cell lacks both n and s, or both w and e, so these rows cover its whole border.
  if (!n && !w) return "outer_nw";
  if (!n && !e) return "outer_ne";
  if (!s && !w) return "outer_sw";
  if (!s && !e) return "outer_se";
  if (!n) return "edge_n";
  if (!s) return "edge_s";
  if (!w) return "edge_w";
  if (!e) return "edge_e";
  // Here all four sides are present. The first missing diagonal wins: a cell lacking both
  // north-west and south-east is "inner_nw".
  if (!has(m, c.x - 1, c.y - 1)) return "inner_nw";
  if (!has(m, c.x + 1, c.y - 1)) return "inner_ne";
  if (!has(m, c.x - 1, c.y + 1)) return "inner_sw";
  if (!has(m, c.x + 1, c.y + 1)) return "inner_se";
  return "fill";
}

const std::vector<engine::Vector2i>& Pieces::of(std::string_view role) const {
  // Static, so the reference returned for an unknown role outlives the call.
  static const std::vector<engine::Vector2i> none;
  const size_t i = role_index(role);
  return i < by_role.size() ? by_role[i] : none;
}

Pieces pieces_for(const engine::Dict& sheet, const engine::Image& image, std::string_view material) {
  Pieces out;
  if (!sheet.is_object() || !sheet.contains("cells") || !sheet["cells"].is_object()) return out;
  // Keys in the file's order; sorted by cell so a draw never depends on it.
  std::vector<std::pair<engine::Vector2i, size_t>> found;
  for (auto it = sheet["cells"].begin(); it != sheet["cells"].end(); ++it) {
    const engine::Dict& rec = it.value();
    if (!rec.is_object() || rec.value("material", "") != material) continue;
    const auto cell = cell_key(it.key());
    const size_t role = role_index(rec.value("role", ""));
    if (!cell || role >= ROLES.size()) continue;
    if (std::string_view(ROLES[role]) == "fill" && !opaque_cell(image, *cell)) continue;
    found.push_back({*cell, role});
  }
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return CellLess()(a.first, b.first); });
  for (const auto& [cell, role] : found) out.by_role[role].push_back(cell);
  return out;
}

std::optional<engine::Vector2i> pick(const Pieces& pieces, std::string_view role, engine::Rng& rng) {
  const auto& cells = pieces.of(role);
  if (cells.empty()) return std::nullopt;
  return cells[size_t(rng.randi_range(0, int(cells.size()) - 1))];
}

std::vector<std::pair<engine::Vector2i, engine::Vector2i>> paint_mask(Mask mask, const Pieces& pieces, engine::Rng& rng) {
  clean_mask(mask);
  std::vector<std::pair<engine::Vector2i, engine::Vector2i>> out;
  // The mask iterates row by row through CellLess, which fixes the order of the draws.
  for (engine::Vector2i c : mask) {
    auto piece = pick(pieces, cell_role(mask, c), rng);
    if (!piece) piece = pick(pieces, "fill", rng);
    if (piece) out.push_back({c, *piece});
  }
  return out;
}

std::vector<std::pair<engine::Vector2i, engine::Vector2i>> fill_rect(engine::Rect2i r, const Pieces& pieces,
                                                                      engine::Rng& rng) {
  std::vector<std::pair<engine::Vector2i, engine::Vector2i>> out;
  for (int y = r.position.y; y < r.position.y + r.size.y; ++y)
    for (int x = r.position.x; x < r.position.x + r.size.x; ++x)
      if (auto p = pick(pieces, "fill", rng)) out.push_back({{x, y}, *p});
  return out;
}

std::optional<engine::Rect2i> prop_region(const engine::Dict& object) {
  if (!object.is_object()) return std::nullopt;
  if (object.contains("px")) return four(object["px"], 1);
  if (object.contains("bbox")) return four(object["bbox"], TILE);
  return std::nullopt;
}

// For a sprite drawn from its top left corner: a 26 × 44 region gives (-13, -44).
engine::Vector2 prop_offset(engine::Rect2i r) { return {-r.size.x / 2.0f, -float(r.size.y)}; }

std::vector<engine::Dict> objects_of_type(const engine::Dict& sheet, std::string_view type, std::set<std::string>* warned) {
  std::vector<engine::Dict> out;
  if (sheet.is_object() && sheet.contains("objects") && sheet["objects"].is_array())
    for (const engine::Dict& o : sheet["objects"])
      if (o.is_object() && o.value("type", "") == type && prop_region(o)) out.push_back(o);
  // insert reports true just the first time a type enters the set, which limits the log to one
  // line per type.
  if (out.empty() && warned && warned->insert(std::string(type)).second)
    engine::log_warning("[VillageTest] nenhum objeto do tipo " + std::string(type));
  return out;
}

}  // namespace client::dev::village
