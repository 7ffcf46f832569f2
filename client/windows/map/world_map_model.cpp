/*
 * Reads service and marker records into lists and puts each one's index into a bucket grid by
 * tile. Drawing and pointer queries turn a screen rectangle into tiles, take candidates from the
 * grid, then test them in screen pixels against the current view. Searching marks hits in a list
 * parallel to the services, which the result list and the drawn entries then read. Hidden
 * categories are left out when a query runs, so hiding one needs no reload.
 */
#include "client/windows/map/world_map_model.h"

#include <fmt/printf.h>

#include <algorithm>
#include <cmath>

#include "client/hud/world_overview.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/io/dict.h"

namespace client {
namespace {

using engine::Vector2;

// The tile of a record, or nullopt when it is no object or x or y is missing, not a number or not
// finite.
std::optional<Vector2> tile_of(const engine::Dict& d) {
  if (!d.is_object()) return std::nullopt;
  auto x = d.find("x"), y = d.find("y");
  if (x == d.end() || y == d.end() || !x->is_number() || !y->is_number()) return std::nullopt;
  const double tx = x->get<double>(), ty = y->get<double>();
  if (!std::isfinite(tx) || !std::isfinite(ty)) return std::nullopt;
  return Vector2(float(tx), float(ty));
}

// Grown by 20 px: symbols half outside still show.
bool in_canvas(const MapView& v, Vector2 p) {
  return p.x >= -20 && p.y >= -20 && p.x <= v.size.x + 20 && p.y <= v.size.y + 20;
}

}  // namespace

// Replaces the whole list. Input that is not an array leaves it empty without a warning.
void WorldMapModel::set_services(const engine::Dict& services, const std::vector<MapCategory>& categories) {
  _services.clear();
  _service_cells.clear();
  int skipped = 0;
  if (services.is_array())
    for (const auto& s : services) {
      auto tile = tile_of(s);
      if (!tile) {
        ++skipped;
        continue;
      }
      MapService m{engine::get_str(s, "name"), engine::get_str(s, "kind"), engine::get_str(s, "village"), "", *tile, s};
      // A kind that no category lists keeps its own id as label.
      m.label = m.kind;
      for (const auto& c : categories)
        if (c.id == m.kind) m.label = c.label;
      // The size before push_back is the index the service is about to get. Skipped records take
      // none, so if the first record is bad, the second becomes service 0.
      _service_cells.add(_services.size(), *tile);
      _services.push_back(std::move(m));
    }
  if (skipped) engine::log_warning(fmt::sprintf("[Mapa] %d serviços sem posição válida ignorados", skipped));
  // Hits are stored by service index, so the current search must be worked out again for the new
  // list.
  set_search(_search);
}

void WorldMapModel::set_markers(const engine::Dict& markers) {
  _markers.clear();
  _marker_cells.clear();
  int skipped = 0;
  if (markers.is_array())
    for (const auto& m : markers) {
      auto tile = tile_of(m);
      if (!tile) {
        ++skipped;
        continue;
      }
      _marker_cells.add(_markers.size(), *tile);
      _markers.push_back({engine::get_str(m, "kind"), engine::get_str(m, "name"), *tile});
    }
  if (skipped) engine::log_warning(fmt::sprintf("[Mapa] %d marcadores sem posição válida ignorados", skipped));
}

// Sizes the hit list to the services even for an empty search, where is_hit answers true without
// reading it.
void WorldMapModel::set_search(const std::string& text) {
  _search = engine::trim(text);
  _hit.assign(_services.size(), false);
  if (_search.empty()) return;
  for (size_t i = 0; i < _services.size(); ++i)
    _hit[i] = WorldOverview::service_matches(_services[i].record, _search, _services[i].label);
}

// Hidden categories are passed over before the limit is counted, so they use up no places.
std::vector<size_t> WorldMapModel::results() const {
  std::vector<size_t> out;
  if (_search.empty()) return out;
  for (size_t i = 0; i < _services.size() && out.size() < size_t(MAP_SEARCH_MAX); ++i)
    if (_hit[i] && category_enabled(_services[i].kind)) out.push_back(i);
  return out;
}

std::vector<size_t> WorldMapModel::_in_rect(const MapBuckets& b, Vector2 s0, Vector2 s1) const {
  return b.query(view.to_tile(s0), view.to_tile(s1));
}

// Whether a marker shows depends on its kind, the zoom and the filters; the 20 px margin matches
// in_canvas.
std::vector<size_t> WorldMapModel::markers_drawn() const {
  std::vector<size_t> out;
  for (size_t i : _in_rect(_marker_cells, {-20, -20}, view.size + Vector2(20, 20))) {
    const MapMarker& m = _markers[i];
    if (marker_drawn(m.kind, view.zoom, filters) && in_canvas(view, view.to_screen(m.tile))) out.push_back(i);
  }
  return out;
}

// Collects the visible services as screen points and lets group_services merge them for this zoom
// and search. The hero's position goes along in screen pixels too, or null without a hero.
std::vector<MapServiceDraw> WorldMapModel::service_entries(const std::optional<Vector2>& player) const {
  std::vector<size_t> shown;
  std::vector<Vector2> points;
  for (size_t i : _in_rect(_service_cells, {-20, -20}, view.size + Vector2(20, 20))) {
    if (!category_enabled(_services[i].kind)) continue;
    const Vector2 p = view.to_screen(_services[i].tile);
    if (!in_canvas(view, p)) continue;
    shown.push_back(i);
    points.push_back(p);
  }
  std::optional<Vector2> me;
  if (player) me = view.to_screen(*player);
  std::vector<MapServiceDraw> out;
  for (const ServiceEntry& e : group_services(points, map_grouping(view.zoom, _search), me ? &*me : nullptr)) {
    // An entry's first is a place in points; shown, filled in step with it, leads back to the
    // service index.
    const size_t s = shown[e.first];
    out.push_back({s, e.count, is_hit(s)});
  }
  return out;
}

// Returns the first service in range, not the nearest: with px 11, one 10 px away wins over a
// later one 2 px away. The square lookup is narrowed to a circle by the distance test.
std::optional<size_t> WorldMapModel::_service_near(Vector2 screen, float px) const {
  for (size_t i : _in_rect(_service_cells, screen - Vector2(px, px), screen + Vector2(px, px)))
    if (category_enabled(_services[i].kind) && view.to_screen(_services[i].tile).distance_to(screen) <= px) return i;
  return std::nullopt;
}

// Services come before markers, and with neither in reach the text is that of the bare tile.
std::string WorldMapModel::hover_text(Vector2 screen) const {
  if (auto s = _service_near(screen, 11)) {
    const MapService& m = _services[*s];
    return m.name + " \u2014 " + m.village + "  (" + m.label + ")";
  }
  for (size_t i : _in_rect(_marker_cells, screen - Vector2(9, 9), screen + Vector2(9, 9))) {
    const MapMarker& m = _markers[i];
    if (view.to_screen(m.tile).distance_to(screen) <= 9)
      return fmt::sprintf("%s  (%d, %d)", m.name, int(m.tile.x), int(m.tile.y));
  }
  return tile_text(view.to_tile(screen));
}

// Reaches 1 px further than the hover text, and names only markers that marker_clickable accepts
// under the present filters.
std::string WorldMapModel::label_at(Vector2 screen) const {
  if (auto s = _service_near(screen, 12)) return _services[*s].name + "\n" + _services[*s].label;
  for (size_t i : _in_rect(_marker_cells, screen - Vector2(10, 10), screen + Vector2(10, 10))) {
    const MapMarker& m = _markers[i];
    if (marker_clickable(m.kind, filters) && view.to_screen(m.tile).distance_to(screen) <= 10) return m.name;
  }
  return "";
}

// Counts every loaded service of the category, whether or not it is shown or matches the search.
std::string WorldMapModel::category_text(const MapCategory& c) const {
  const auto n = std::count_if(_services.begin(), _services.end(), [&](const MapService& s) { return s.kind == c.id; });
  return fmt::sprintf("%s (%d)", c.label, int(n));
}

}  // namespace client
