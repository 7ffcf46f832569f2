/*
 * Keeps the map view as a centre in tiles and a zoom in canvas points per tile, and works out
 * positions, pins and picks from them. The functions here that change the view end in clamp(), so
 * the const ones read a view already held to the world. Pins go out to the caller and come back
 * into pick(), which lets a tap be tested against the groups as they were drawn. The gesture half
 * holds finger and pointer state, drives the same model by reference through zoom_by and pan, and
 * hands back whether the view changed and where a tap fell.
 */
#include "client/ui/mobile/screens/progress/mapa/map_canvas_model.h"

#include <algorithm>
#include <cmath>

#include "engine/io/dict.h"

namespace client {

using engine::Vector2;

double MapCanvasModel::side_of(const engine::Dict& map) {
  const engine::Dict& size = engine::array_ref(map, "size_tiles");
  // The first entry alone gives the side, as the world is treated as square. A missing, empty or
  // non-array value gives 2048.
  const double side = size.is_array() && !size.empty() ? engine::as_float(size[0], DEFAULT_SIDE) : DEFAULT_SIDE;
  return side > 0 ? side : DEFAULT_SIDE;
}

int MapCanvasModel::half_scale_of(const engine::Dict& map) {
  const int s = engine::get_int(map, "half_scale", DEFAULT_HALF_SCALE);
  return s > 0 ? s : DEFAULT_HALF_SCALE;
}

void MapCanvasModel::set_size(Vector2 size) {
  // At least one point on both axes keeps min_zoom() above zero, and with it the divisions by the
  // zoom finite.
  _size = {std::max(1.0f, size.x), std::max(1.0f, size.y)};
  clamp();
}

void MapCanvasModel::set_view(double zoom, Vector2 centre) {
  _zoom = zoom;
  _centre = centre;
  clamp();
}

// With a canvas 400 wide, the centre at x 1000 and zoom 2, tile x 1010 lands at 200 + 10 * 2 =
// 220.
Vector2 MapCanvasModel::to_canvas(Vector2 tile) const { return _size / 2 + (tile - _centre) * float(_zoom); }

Vector2 MapCanvasModel::to_tile(Vector2 point) const { return _centre + (point - _size / 2) / float(_zoom); }

// The longer canvas side must be filled by the world: 400 by 800 over 2048 tiles gives about 0.39.
// The cap matters for tiny worlds, since std::clamp needs its low bound at or under the high one.
double MapCanvasModel::min_zoom() const {
  // A side read as its default keeps the minimum at or under the maximum.
  return std::min(double(std::max(_size.x, _size.y)) / _side, ZOOM_MAX);
}

void MapCanvasModel::clamp() {
  _zoom = std::clamp(_zoom, min_zoom(), ZOOM_MAX);
  // Half the visible span in tiles, taken after the zoom is settled because it depends on it. The
  // inner max keeps the bounds in order when the world is smaller than the view: side 50, canvas
  // 800 and zoom 8 give a half span of 50, which pins the centre at 50.
  const double hx = _size.x / (2 * _zoom), hy = _size.y / (2 * _zoom);
  _centre.x = float(std::clamp(double(_centre.x), hx, std::max(hx, _side - hx)));
  _centre.y = float(std::clamp(double(_centre.y), hy, std::max(hy, _side - hy)));
}

void MapCanvasModel::zoom_by(double factor, std::optional<Vector2> point) {
  const Vector2 p = point.value_or(_size / 2);
  const Vector2 before = to_tile(p);
  // The zoom is limited before the second to_tile, so the shift fits the zoom really reached.
  // Canvas 400 wide, centre 1000, point 300, zoom 1 to 2: the tile there goes from 1100 to 1050,
  // the centre moves by 50, and 1100 is back under the point.
  _zoom = std::clamp(_zoom * factor, min_zoom(), ZOOM_MAX);
  _centre += before - to_tile(p);
  clamp();
}

void MapCanvasModel::focus_player(Vector2 own) {
  _centre = own == Vector2() ? Vector2(NO_HERO_X, NO_HERO_Y) : own;
  _zoom = std::max(_zoom, FOCUS_ZOOM);
  clamp();
}

bool MapCanvasModel::focus_first_match(const std::vector<MapPoint>& services, bool query_empty) {
  // An empty query leaves services marked as hits, so without this the view would jump to the
  // first shown one.
  if (query_empty) return false;
  for (const MapPoint& s : services)
    if (s.on && s.hit) {
      _centre = s.tile;
      _zoom = std::max(_zoom, MATCH_ZOOM);
      clamp();
      return true;
    }
  return false;
}

void MapCanvasModel::pan(Vector2 motion) {
  _centre -= motion / float(_zoom);
  clamp();
}

engine::Rect2 MapCanvasModel::visible_tiles() const {
  const Vector2 span = _size / float(_zoom);
  return {_centre - span / 2, span};
}

std::vector<MapPin> MapCanvasModel::pins(const std::vector<MapPoint>& services, bool query_empty) const {
  const bool merge = clustering(query_empty);
  std::vector<MapPin> out;
  for (int i = 0; i < int(services.size()); ++i) {
    // The pin stores the index in the full list, hidden services included, so it must be read
    // against the same list.
    const MapPoint& s = services[size_t(i)];
    if (!s.on) continue;
    const Vector2 at = to_canvas(s.tile);
    if (at.x < -PIN || at.y < -PIN || at.x > _size.x + PIN || at.y > _size.y + PIN) continue;
    bool joined = false;
    // A group stays at its first member's point and is not averaged. Points at 0, 15 and 30 in a
    // row give two pins: 15 joins 0, but 30 is beyond 18 from it and starts its own.
    if (merge)
      for (MapPin& p : out)
        if (p.at.distance_to(at) < CLUSTER_R) {
          ++p.count;  // the first pin near enough takes it
          joined = true;
          break;
        }
    if (!joined) out.push_back({at, i, 1, s.hit});
  }
  return out;
}

bool MapCanvasModel::marker_drawn(const MapPoint& m) const {
  if (m.kind == "door" && _zoom < DOOR_ZOOM) return false;
  const Vector2 at = to_canvas(m.tile);
  return at.x >= -MARKER_MARGIN && at.y >= -MARKER_MARGIN && at.x <= _size.x + MARKER_MARGIN &&
         at.y <= _size.y + MARKER_MARGIN;
}

bool MapCanvasModel::marker_labelled(const MapPoint& m) const {
  if (m.kind == "capital" || m.kind == "village" || m.kind == "reserved") return true;
  return _zoom >= LABEL_ZOOM;
}

bool MapCanvasModel::pin_labelled(const MapPin& p, bool query_empty, bool selected) const {
  if (p.count > 1 || !p.hit) return false;
  return !query_empty || _zoom >= SERVICE_LABEL_ZOOM || selected;
}

MapPick MapCanvasModel::pick(Vector2 p, const std::vector<MapPin>& last_pins, const std::vector<MapPoint>& services,
                             const std::vector<MapPoint>& markers) const {
  // Groups come first, then services, then places, so a service in reach wins over a nearer place.
  // Groups are tested where they were last drawn, the others through the current view.
  for (int i = 0; i < int(last_pins.size()); ++i)
    if (last_pins[size_t(i)].count > 1 && last_pins[size_t(i)].at.distance_to(p) < PIN_HIT)
      return {MapPick::Kind::CLUSTER, i};
  auto nearest = [&](const std::vector<MapPoint>& list, bool services_list) {
    int best = -1;
    double best_d = PIN_HIT;
    for (int i = 0; i < int(list.size()); ++i) {
      const MapPoint& m = list[size_t(i)];
      if (services_list ? !m.on : m.kind == "door") continue;
      const double d = to_canvas(m.tile).distance_to(p);
      if (d < best_d) {  // strictly: an equal distance keeps the earlier
        best_d = d;
        best = i;
      }
    }
    return best;
  };
  if (const int s = nearest(services, true); s >= 0) return {MapPick::Kind::SERVICE, s};
  if (const int m = nearest(markers, false); m >= 0) return {MapPick::Kind::MARKER, m};
  return {};
}

// zoom_by takes a factor, so the target is divided by the current zoom: from 0.5 it is 2.5 / 0.5 =
// 5. The max keeps the target at or past the zoom where clustering ends.
void MapCanvasModel::zoom_to_cluster(Vector2 at) { zoom_by(std::max(CLUSTER_ZOOM, CLUSTER_OFF_ZOOM) / _zoom, at); }

std::string MapCanvasModel::info_line(const MapPoint& p, const std::string& label) {
  std::string out;
  if (!label.empty() && label != p.kind) out = label;
  if (!p.village.empty()) out += (out.empty() ? "" : " · ") + p.village;
  return out;
}

// ---- gestures

void MapGestures::reset() {
  _touches.clear();
  _pinch = 0;
  _moved = _dragging = false;
}

MapGestures::Out MapGestures::touch_down(int index, Vector2 p) {
  // A finger already listed gets its position updated, so the list size stays the number of
  // fingers down.
  auto it = std::find_if(_touches.begin(), _touches.end(), [&](const auto& t) { return t.first == index; });
  if (it == _touches.end())
    _touches.emplace_back(index, p);
  else
    it->second = p;
  _dragging = _touches.size() == 1;
  _moved = false;
  _press = _last = p;
  _pinch = 0;
  return {};
}

MapGestures::Out MapGestures::touch_up(int index, Vector2 p) {
  std::erase_if(_touches, [&](const auto& t) { return t.first == index; });
  // Zero means no reference distance. After a third finger lifts, the next move measures the
  // remaining pair afresh instead of jumping.
  _pinch = 0;
  Out out;
  if (_touches.size() == 1) {
    // A pinch that loses a finger goes on as a pan, never as a tap.
    _dragging = _moved = true;
    _press = _last = _touches.front().second;
  } else if (_touches.empty()) {
    if (_dragging && !_moved) out.tap = p;
    _dragging = false;
  }
  return out;
}

MapGestures::Out MapGestures::touch_move(int index, Vector2 p) {
  auto it = std::find_if(_touches.begin(), _touches.end(), [&](const auto& t) { return t.first == index; });
  if (it == _touches.end()) return {};
  it->second = p;
  Out out;
  if (_touches.size() >= 2) {
    const Vector2 a = _touches[0].second, b = _touches[1].second;
    const double d = a.distance_to(b);
    // The first move of a pair just records its distance. Going from 100 to 150 points then zooms
    // by 1.5 about the midpoint.
    if (_pinch > 0 && d > 0) {
      _view.zoom_by(d / _pinch, (a + b) / 2);
      out.changed = true;
    }
    _pinch = d;
    return out;
  }
  if (_dragging) return _pan_to(p);
  return out;
}

MapGestures::Out MapGestures::_pan_to(Vector2 p) {
  Out out;
  // Distance is taken from the press, not the last point, so slow drags add up: steps of 3 points
  // cross the limit of 8 on the third.
  if (!_moved && p.distance_to(_press) > MapCanvasModel::TAP_MOVE) {
    _moved = true;
    _last = p;  // motion up to the threshold never moves the map
    return out;
  }
  if (_moved) {
    _view.pan(p - _last);
    out.changed = true;
  }
  _last = p;
  return out;
}

MapGestures::Out MapGestures::wheel(bool up, Vector2 p) {
  _view.zoom_by(up ? MapCanvasModel::WHEEL_IN : MapCanvasModel::WHEEL_OUT, p);
  return {true, std::nullopt};
}

MapGestures::Out MapGestures::magnify(double factor, Vector2 p) {
  _view.zoom_by(factor, p);
  return {true, std::nullopt};
}

MapGestures::Out MapGestures::mouse_button(bool down, Vector2 p) {
  Out out;
  if (down) {
    _dragging = true;
    _moved = false;
    _press = _last = p;
  } else {
    if (_dragging && !_moved) out.tap = p;
    _dragging = false;
  }
  return out;
}

MapGestures::Out MapGestures::mouse_motion(Vector2 p) { return _dragging ? _pan_to(p) : Out{}; }

}  // namespace client
