#include "client/windows/map/map_view.h"

#include <fmt/printf.h>

#include <algorithm>
#include <cmath>

namespace client {

void MapView::set_world_tiles(float tiles) {
  world_tiles = (std::isfinite(tiles) && tiles >= 1.0f) ? tiles : MAP_WORLD_TILES;
}

engine::Vector2 MapView::to_screen(engine::Vector2 tile) const { return size * 0.5f + (tile - centre) * zoom; }

engine::Vector2 MapView::to_tile(engine::Vector2 screen) const { return centre + (screen - size * 0.5f) / zoom; }

float MapView::fit_zoom() const { return std::max(size.x, size.y) / world_tiles; }

void MapView::clamp() {
  zoom = std::clamp(zoom, std::min(fit_zoom(), MAP_Z_MAX), MAP_Z_MAX);
  auto axis = [this](float c, float extent) {
    float half = extent / zoom * 0.5f;
    if (half * 2 >= world_tiles) return world_tiles * 0.5f;
    return std::clamp(c, half, world_tiles - half);
  };
  centre.x = axis(centre.x, size.x);
  centre.y = axis(centre.y, size.y);
}

void MapView::wheel(engine::Vector2 cursor, bool up) {
  engine::Vector2 under = to_tile(cursor);
  zoom = std::clamp(zoom * (up ? 1.25f : 0.8f), std::min(fit_zoom(), MAP_Z_MAX), MAP_Z_MAX);
  centre = under - (cursor - size * 0.5f) / zoom;
  clamp();
}

void MapView::pan(engine::Vector2 step) {
  centre = centre - step / zoom;
  clamp();
}

void MapView::focus(engine::Vector2 tile, float min_zoom) {
  centre = tile;
  zoom = std::max(zoom, min_zoom);
  clamp();
}

bool MapFilters::on(const std::string& group) const {
  if (group == "town") return town;
  if (group == "cave") return cave;
  if (group == "poi") return poi;
  if (group == "party") return party;
  return true;
}

std::string marker_group(const std::string& kind) {
  if (kind == "capital" || kind == "village" || kind == "reserved" || kind == "door") return "town";
  if (kind == "trapdoor" || kind == "cave") return "cave";
  if (kind == "poi") return "poi";
  return "";
}

bool marker_drawn(const std::string& kind, float zoom, const MapFilters& filters) {
  if (kind == "door" && zoom < 3.0f) return false;
  return filters.on(marker_group(kind));
}

bool marker_named(const std::string& kind, float zoom) {
  if (kind == "capital" || kind == "village" || kind == "reserved") return true;
  return zoom >= 1.5f;
}

bool marker_clickable(const std::string& kind, const MapFilters& filters) {
  if (kind == "poi" || kind == "door") return filters.poi;
  if (kind == "reserved") return filters.town;
  return true;
}

std::vector<ServiceEntry> group_services(const std::vector<engine::Vector2>& points, bool grouping,
                                         const engine::Vector2* player_screen) {
  std::vector<ServiceEntry> out;
  for (size_t i = 0; i < points.size(); ++i) {
    if (grouping) {
      if (player_screen && points[i].distance_to(*player_screen) < 26.0f) continue;
      auto join = std::find_if(out.begin(), out.end(),
                               [&](const ServiceEntry& e) { return points[e.first].distance_to(points[i]) < 34.0f; });
      if (join != out.end()) {
        ++join->count;
        continue;
      }
    }
    out.push_back({i, 1});
  }
  return out;
}

std::string tile_text(engine::Vector2 tile) {
  return fmt::sprintf("Tile %d, %d", static_cast<int>(tile.x), static_cast<int>(tile.y));
}

void MapBuckets::add(size_t index, engine::Vector2 tile) {
  _cells[{static_cast<int>(std::floor(tile.x / _cell)), static_cast<int>(std::floor(tile.y / _cell))}].push_back(index);
}

std::vector<size_t> MapBuckets::query(engine::Vector2 from, engine::Vector2 to) const {
  std::vector<size_t> out;
  int x0 = static_cast<int>(std::floor(from.x / _cell)), x1 = static_cast<int>(std::floor(to.x / _cell));
  int y0 = static_cast<int>(std::floor(from.y / _cell)), y1 = static_cast<int>(std::floor(to.y / _cell));
  for (auto it = _cells.lower_bound({x0, std::numeric_limits<int>::min()}); it != _cells.end() && it->first.first <= x1;
       ++it) {
    if (it->first.second < y0 || it->first.second > y1) continue;
    out.insert(out.end(), it->second.begin(), it->second.end());
  }
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace client
