#pragma once
// The world map's drawing ("MapCanvas"): the overview image at the view's
// zoom, the markers, the services grouped with their badges, the party, the
// hero's arrow and the frame; wheel zoom about the cursor, drag to pan, a
// still click naming what is there, a double click centring on the hero.
// Redrawn only when the view, the filters, the categories or the search
// change; what it shows and names is the world map model's.
#include <optional>
#include <set>
#include <string>

#include "client/hud/world_overview.h"
#include "client/windows/map/world_map_model.h"
#include "engine/core/signal.h"
#include "engine/ui/control.h"

namespace client {

class MapCanvas : public engine::Control {
 public:
  static constexpr const char* NODE_NAME = "MapCanvas";
  static constexpr const char* NO_DATA = "Sem dados do mapa (tools/build_world_overview)";

  MapCanvas();
  std::string_view get_class() const override { return "MapCanvas"; }

  // Reads the overview (the map "world", its markers and services) again.
  void load();
  bool has_data() const { return _has_data; }

  void focus_player();
  void focus_tile(engine::Vector2 tile);
  void set_search(const std::string& text);
  void set_filters(const MapFilters& filters);
  // The shown categories changed (saved by the overview).
  void categories_changed();
  // Lets go of the overview's pictures (the map was closed): the next
  // drawing reads them again.
  void let_go_of_pictures() { _images = {}; }

  const WorldMapModel& model() const { return _model; }
  const MapView& view() const { return _model.view; }
  // The hero's tile, when there is a hero.
  std::optional<engine::Vector2> player_tile() const;

  engine::Signal<std::string> hover_text;

  std::string get_tooltip(engine::Vector2 local) const override;
  void _gui_input(engine::InputEvent& e) override;

 protected:
  void _ready() override;
  void _resized() override;
  void _draw(engine::DrawList& list) override;

 private:
  void _changed();
  engine::Node* _hero() const;

  WorldMapModel _model;
  MapDrag _drag;
  engine::Vector2 _drag_at;
  bool _has_data = false;
  bool _loaded = false;
  std::set<std::string> _kinds;  // every category id seen
  WorldOverview::MapImages _images;  // held from the first drawing on
};

}  // namespace client
