#pragma once
// The touch world map's view without widgets: tiles to canvas points and
// back, the zoom and centre held inside the world, zooming about a point,
// focusing the hero or the first search hit, pins clustered at low zoom,
// what a tap picks and the info line it shows, and the gesture reducer
// that turns touches, the wheel and the pointer into pans, zooms and taps.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/dict_value.h"
#include "engine/core/math.h"

namespace client {

// A service or place as the canvas handles it, read once per draw.
struct MapPoint {
  engine::Vector2 tile;
  std::string kind, name, village;
  bool on = true;   // its category is shown (places: always)
  bool hit = true;  // a search hit (places: always)
};

struct MapPin {
  engine::Vector2 at;  // canvas point
  int service = 0;     // the first service it stands for
  int count = 1;
  bool hit = true;
};

struct MapPick {
  enum class Kind { NONE, CLUSTER, SERVICE, MARKER } kind = Kind::NONE;
  int index = -1;  // cluster, service or marker index
};

class MapCanvasModel {
 public:
  static constexpr double ZOOM_MAX = 8.0, ZOOM_STEP = 1.5, START_ZOOM = 0.5;
  static constexpr double PIN = 16, PIN_ICON = 12, PIN_HIT = 22.0, CLUSTER_ZOOM = 2.5, CLUSTER_OFF_ZOOM = 2.0;
  static constexpr double HALO_W = 2.0, CLUSTER_R = 18.0, DIM_ALPHA = 0.25, LABEL_ZOOM = 1.5;
  static constexpr double SERVICE_LABEL_ZOOM = 3.0, CHIPS_TAIL = 8.0, DOOR_ZOOM = 3.0;
  static constexpr double FOCUS_ZOOM = 1.5, MATCH_ZOOM = 3.0, MARKER_MARGIN = 20;
  static constexpr double WHEEL_IN = 1.25, WHEEL_OUT = 0.8, TAP_MOVE = 8.0;
  static constexpr double DEFAULT_SIDE = 2048;
  static constexpr int DEFAULT_HALF_SCALE = 4;
  static constexpr float NO_HERO_X = 1028, NO_HERO_Y = 1028;

  // `size_tiles` (or `half_scale`) of 0 or below reads as its default.
  static double side_of(const engine::Dict& map);
  static int half_scale_of(const engine::Dict& map);

  void set_side(double side) { _side = side > 0 ? side : DEFAULT_SIDE; }
  double side() const { return _side; }
  void set_size(engine::Vector2 size);
  engine::Vector2 size() const { return _size; }
  double zoom() const { return _zoom; }
  engine::Vector2 centre() const { return _centre; }
  void set_view(double zoom, engine::Vector2 centre);

  engine::Vector2 to_canvas(engine::Vector2 tile) const;
  engine::Vector2 to_tile(engine::Vector2 point) const;
  double min_zoom() const;
  void clamp();
  // About `point`, the canvas centre when none.
  void zoom_by(double factor, std::optional<engine::Vector2> point = std::nullopt);
  // (0, 0) is no hero: the fallback centre.
  void focus_player(engine::Vector2 own_tile);
  // The first shown hit, when the query is not empty; false keeps the view.
  bool focus_first_match(const std::vector<MapPoint>& services, bool query_empty);
  void pan(engine::Vector2 motion);

  // Visible tile rectangle (top-left, size).
  engine::Rect2 visible_tiles() const;
  bool clustering(bool query_empty) const { return _zoom < CLUSTER_OFF_ZOOM && query_empty; }
  // The pins of the shown services in order; those with a count above 1
  // are the cluster groups a tap may hit.
  std::vector<MapPin> pins(const std::vector<MapPoint>& services, bool query_empty) const;
  bool marker_drawn(const MapPoint& m) const;
  bool marker_labelled(const MapPoint& m) const;
  bool pin_labelled(const MapPin& p, bool query_empty, bool selected) const;
  MapPick pick(engine::Vector2 p, const std::vector<MapPin>& last_pins, const std::vector<MapPoint>& services,
               const std::vector<MapPoint>& markers) const;
  // The cluster tap: to 2.5 (or the clamp) with the group under the finger.
  void zoom_to_cluster(engine::Vector2 at);
  // The second line: the category label (unless empty or the kind itself),
  // then the village.
  static std::string info_line(const MapPoint& p, const std::string& label);

 private:
  engine::Vector2 _size{1, 1};
  double _side = DEFAULT_SIDE;
  double _zoom = START_ZOOM;
  engine::Vector2 _centre{1024, 1024};
};

// Touches, the wheel, a magnify and the pointer, to view changes and taps.
class MapGestures {
 public:
  struct Out {
    bool changed = false;
    std::optional<engine::Vector2> tap;
  };
  explicit MapGestures(MapCanvasModel& view) : _view(view) {}

  void reset();
  Out touch_down(int index, engine::Vector2 p);
  Out touch_up(int index, engine::Vector2 p);
  Out touch_move(int index, engine::Vector2 p);
  Out wheel(bool up, engine::Vector2 p);
  Out magnify(double factor, engine::Vector2 p);
  Out mouse_button(bool down, engine::Vector2 p);
  Out mouse_motion(engine::Vector2 p);
  bool dragging() const { return _dragging; }
  bool moved() const { return _moved; }
  size_t touches() const { return _touches.size(); }

 private:
  Out _pan_to(engine::Vector2 p);

  MapCanvasModel& _view;
  std::vector<std::pair<int, engine::Vector2>> _touches;  // in order of first contact
  double _pinch = 0;
  engine::Vector2 _press, _last;
  bool _moved = false, _dragging = false;
};

}  // namespace client
