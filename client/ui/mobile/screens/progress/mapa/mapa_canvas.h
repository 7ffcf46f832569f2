#pragma once
// The touch world map's drawing control: the overview picture (the reduced
// one below zoom 1), places by kind, service pins with halo, dimming and
// cluster badges, party dots and the hero arrow, over MapCanvasModel. It
// redraws only after a change of view, query, chips or pick, or a resize,
// and turns touches, the wheel and the pointer into the model's gestures.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/ui/mobile/screens/progress/mapa/map_canvas_model.h"
#include "engine/core/dict_value.h"
#include "engine/ui/control.h"

namespace engine {
class Texture;
}

namespace client {

class MapPresenter;

class MapaCanvas : public engine::Control {
 public:
  MapaCanvas();
  std::string_view get_class() const override { return "MapaCanvas"; }

  void setup(MapPresenter* presenter);
  // The screen's own tile when the presenter has none.
  void set_fallback_tile(engine::Vector2 tile) { _fallback = tile; }
  engine::Vector2 own_tile() const;
  void set_query(const std::string& query);
  const std::string& query() const { return _query; }
  void zoom_by(double factor, std::optional<engine::Vector2> point = std::nullopt);
  void focus_player();
  bool focus_first_match();
  void refresh();  // after a chip

  MapCanvasModel& view() { return _view; }
  const MapCanvasModel& view() const { return _view; }
  bool has_map() const { return !_map.empty() && _presenter; }
  const std::vector<MapPin>& last_pins() const { return _pins; }
  const std::vector<MapPoint>& services() const { return _services; }
  const std::vector<MapPoint>& markers() const { return _markers; }
  const std::string& picked_name() const { return _picked; }
  int draws() const { return _draws; }
  // The canvas point of a service, for tests and the screen.
  engine::Vector2 point_of_service(int i) const { return _view.to_canvas(_services[size_t(i)].tile); }

  // A pick's info: title and line, or an empty title to hide the panel.
  std::function<void(const std::string&, const std::string&)> show_info;

 protected:
  void _gui_input(engine::InputEvent& e) override;
  void _draw(engine::DrawList& list) override;
  void _resized() override;

 private:
  void _snapshot();
  void _pick(engine::Vector2 p);
  void _redraw() { queue_redraw(); }

  MapPresenter* _presenter = nullptr;
  engine::Dict _map = engine::Dict::object();
  int _pad = 64, _half_scale = 4;
  std::shared_ptr<engine::Texture> _full, _half;
  MapCanvasModel _view;
  MapGestures _gestures{_view};
  std::string _query;
  std::string _picked;
  engine::Vector2 _fallback;
  std::vector<MapPoint> _services, _markers;
  std::string _hits_for;
  std::vector<bool> _hits;
  std::vector<MapPin> _pins;
  int _draws = 0;
};

}  // namespace client
