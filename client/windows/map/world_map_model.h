#pragma once
// What the world map shows and names, over plain records: the services and
// markers in view (found through bucket grids that keep file order), the
// grouped service entries, the search's hits and its result buttons, the
// hover text, the label of a click, and the category check boxes' texts.
// The view paints what this says and asks nothing of the world itself.
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "client/windows/map/map_view.h"
#include "engine/core/dict_value.h"

namespace client {

struct MapService {
  std::string name, kind, village, label;  // label: the category's
  engine::Vector2 tile;
  engine::Dict record;  // what the search reads
};

struct MapMarker {
  std::string kind, name;
  engine::Vector2 tile;
};

struct MapCategory {
  std::string id, label;
};

// One drawn service entry.
struct MapServiceDraw {
  size_t service = 0;  // its first service
  int count = 1;
  bool hit = true;  // drawn opaque; the others at 20 %
};

class WorldMapModel {
 public:
  static constexpr const char* NO_MATCH = "Nada encontrado.";

  MapView view;
  MapFilters filters;

  // Records that are not objects, or whose position is not a finite
  // number, are skipped with one warning; a category's label names it.
  void set_services(const engine::Dict& services, const std::vector<MapCategory>& categories);
  void set_markers(const engine::Dict& markers);
  void set_hidden_categories(std::set<std::string> hidden) { _hidden = std::move(hidden); }
  bool category_enabled(const std::string& id) const { return !_hidden.count(id); }

  const std::vector<MapService>& services() const { return _services; }
  const std::vector<MapMarker>& markers() const { return _markers; }

  // The trimmed text; the hits are worked out once here.
  void set_search(const std::string& text);
  const std::string& search() const { return _search; }
  bool is_hit(size_t service) const { return _search.empty() || (service < _hit.size() && _hit[service]); }
  // The result buttons: matching services of shown categories, file order, at most 8.
  std::vector<size_t> results() const;

  // Markers drawn now, in file order.
  std::vector<size_t> markers_drawn() const;
  // The service entries drawn now; `player` is the hero's tile, if any.
  std::vector<MapServiceDraw> service_entries(const std::optional<engine::Vector2>& player) const;

  // The info line's text for the pointer at a canvas point.
  std::string hover_text(engine::Vector2 screen) const;
  // What a click or a tooltip names at a canvas point ("" for nothing).
  std::string label_at(engine::Vector2 screen) const;

  // "%s (%d)": a category's label and how many services it holds.
  std::string category_text(const MapCategory& c) const;

 private:
  // Shown services within `px` screen pixels, in file order.
  std::optional<size_t> _service_near(engine::Vector2 screen, float px) const;
  std::vector<size_t> _in_rect(const MapBuckets& b, engine::Vector2 s0, engine::Vector2 s1) const;

  std::vector<MapService> _services;
  std::vector<MapMarker> _markers;
  MapBuckets _service_cells, _marker_cells;
  std::set<std::string> _hidden;
  std::string _search;
  std::vector<bool> _hit;
};

}  // namespace client
