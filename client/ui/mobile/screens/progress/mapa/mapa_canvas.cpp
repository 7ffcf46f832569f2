/*
 * Draws the world map with its places, service pins, party members and the player's arrow, and
 * turns input into view changes and picks. The presenter supplies the data, _snapshot turns it
 * into plain points, and the view model decides where they go and which are drawn or labelled.
 * Input passes through the gesture reducer first: a change asks for a redraw, a tap goes to _pick.
 * Drawing and picking share state, since _draw leaves its pins in _pins and _pick tests the tap
 * against them. setup must run before the map can show, and again when the map data is to be
 * reread.
 */
#include "client/ui/mobile/screens/progress/mapa/mapa_canvas.h"

#include <algorithm>
#include <cmath>

#include "client/hud/world_overview.h"
#include "client/tokens/ui_tokens.h"
#include "client/ui/shared/presenters/world_presenters.h"
#include "client/ui/shared/theme/mobile_theme.h"
#include "client/ui_kit/kit_textures.h"
#include "engine/core/input_event.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/io/dict.h"
#include "engine/render/draw_list.h"
#include "engine/render/texture.h"
#include "engine/text/font.h"

namespace client {

using engine::Color;
using engine::Dict;
using engine::Vector2;
using M = MapCanvasModel;
using T = UITokens;

namespace {

// A record's tile, or none when it has no coordinates.
std::optional<Vector2> tile_of(const Dict& d) {
  const Dict* x = engine::find(d, "x");
  const Dict* y = engine::find(d, "y");
  // Both coordinates must be numbers; text such as "12" counts as having none, and the caller
  // skips the record.
  if (!x || !y || !x->is_number() || !y->is_number()) return std::nullopt;
  return Vector2(float(x->get<double>()), float(y->get<double>()));
}

void dot(engine::DrawList& list, Vector2 p, float r, Color c, float a = 1) {
  // A dark disc one point larger goes first and shows as an outline around the coloured one.
  list.draw_circle(p, r + 1, T::INK_900.with_alpha(a));
  list.draw_circle(p, r, c.with_alpha(a));
}

void square(engine::DrawList& list, Vector2 p, float side, Color c) {
  // The outline again comes from a larger shape beneath: side 12 is drawn over a dark square of
  // 14.
  list.draw_rect({p - Vector2(side / 2 + 1, side / 2 + 1), {side + 2, side + 2}}, T::INK_900);
  list.draw_rect({p - Vector2(side / 2, side / 2), {side, side}}, c);
}

}  // namespace

MapaCanvas::MapaCanvas() : engine::Control("MapaCanvas") {
  set_mouse_filter(engine::MouseFilter::Stop);
  set_clip_contents(true);
  // A finger lifted while the canvas is hidden may not be reported here. Left in the list, it
  // would make the next single touch count as a pinch.
  visibility_changed.connect(this, [this] { _gestures.reset(); });
}

void MapaCanvas::setup(MapPresenter* presenter) {
  _presenter = presenter;
  _map = presenter ? presenter->map("world") : Dict::object();
  // Anything but an object becomes an empty one, so the side and half scale fall back to their
  // defaults and the textures below are dropped.
  if (!_map.is_object()) _map = Dict::object();
  _pad = presenter ? presenter->map_pad() : WorldOverview::PAD;
  _half_scale = M::half_scale_of(_map);
  _view.set_side(M::side_of(_map));
  const WorldOverview::MapImages& images = WorldOverview::map_images("world");
  _full = _map.empty() ? nullptr : images.full_tex;
  _half = _map.empty() ? nullptr : images.half_tex;
  // A control character that typed text would not hold, so the next _snapshot sees a different
  // query and matches again even if the new data has as many services as the old.
  _hits_for = "\x01";  // the search cache is made anew
  _gestures.reset();
  _redraw();
}

Vector2 MapaCanvas::own_tile() const {
  // (0, 0) stands for no known position. The fallback may be (0, 0) too; then _draw leaves out the
  // arrow and focusing uses the model's fixed centre.
  const Vector2 t = _presenter ? _presenter->player_tile() : Vector2();
  return t == Vector2() ? _fallback : t;
}

void MapaCanvas::set_query(const std::string& query) {
  _query = query;
  _redraw();
}

void MapaCanvas::zoom_by(double factor, std::optional<Vector2> point) {
  _view.zoom_by(factor, point);
  _redraw();
}

void MapaCanvas::focus_player() {
  _view.focus_player(own_tile());
  _redraw();
}

bool MapaCanvas::focus_first_match() {
  if (!_presenter) return false;
  // The points are read again here so that a query or chip changed since the last draw is taken
  // into account.
  _snapshot();
  const bool moved = _view.focus_first_match(_services, _query.empty());
  if (moved) _redraw();
  return moved;
}

void MapaCanvas::refresh() { _redraw(); }

void MapaCanvas::_resized() {
  _view.set_size(get_size());
  _redraw();
}

// The services and places as the view reads them, with the chips' state
// and the search hits (remade when the query or the count changes).
void MapaCanvas::_snapshot() {
  _services.clear();
  _markers.clear();
  if (!_presenter) return;
  std::vector<std::string> cats;
  const Dict categories = _presenter->categories();
  if (categories.is_array())
    for (const Dict& c : categories) cats.push_back(engine::get_str(c, "id"));
  const Dict services = _presenter->services();
  bool skipped = false;
  // Kept in step with _services: a record without a tile enters neither list, so index i means the
  // same service in raw, _services and _hits.
  std::vector<Dict> raw;
  if (services.is_array())
    for (const Dict& s : services) {
      const auto t = s.is_object() ? tile_of(s) : std::nullopt;
      if (!t) {
        skipped = true;
        continue;
      }
      MapPoint p;
      p.tile = *t;
      p.kind = engine::get_str(s, "kind");
      p.name = engine::get_str(s, "name");
      p.village = engine::get_str(s, "village");
      // A kind missing from the category list stays shown; the stored switch is asked just for
      // listed kinds.
      p.on = std::find(cats.begin(), cats.end(), p.kind) == cats.end() || _presenter->cat_enabled(p.kind);
      _services.push_back(std::move(p));
      raw.push_back(s);
    }
  const std::string lower = engine::to_lower_ascii(_query);
  // Matching is the costly part, so a pan or zoom reuses the last result. The lowered text is the
  // key, which makes "For" and "for" share it.
  if (_hits_for != lower || _hits.size() != _services.size()) {
    _hits_for = lower;
    _hits.assign(_services.size(), true);
    if (!lower.empty())
      for (size_t i = 0; i < raw.size(); ++i) _hits[i] = _presenter->service_matches(raw[i], lower);
  }
  for (size_t i = 0; i < _services.size(); ++i) _services[i].hit = i >= _hits.size() || _hits[i];
  const Dict markers = _presenter->markers("world");
  if (markers.is_array())
    for (const Dict& m : markers) {
      const auto t = m.is_object() ? tile_of(m) : std::nullopt;
      if (!t) {
        skipped = true;
        continue;
      }
      MapPoint p;
      p.tile = *t;
      p.kind = engine::get_str(m, "kind");
      p.name = engine::get_str(m, "name");
      _markers.push_back(std::move(p));
    }
  if (skipped) engine::log_warning_once("mobile map skipped", "[Mapa] lugares ou serviços sem coordenadas ignorados");
}

void MapaCanvas::_draw(engine::DrawList& list) {
  ++_draws;
  const Vector2 size = get_size();
  list.draw_rect({{}, size}, T::SURFACE_100);
  // Cleared before the early return, so that a tap on a canvas without a map cannot hit a group
  // from an earlier draw.
  _pins.clear();
  if (!has_map()) return;
  _snapshot();
  const engine::Rect2 vis = _view.visible_tiles();
  // Below zoom 1 the reduced image is enough. Its source rectangle is the visible one divided by
  // the scale: at scale 4, tile 400 is read from 100. Without that image the full one serves at
  // low zoom as well.
  if (_view.zoom() < 1.0 && _half) {
    const float k = float(_half_scale);
    list.draw_texture_rect_region(_half, {{}, size}, {vis.position / k, vis.size / k});
  } else if (_full) {
    // The full image has one pixel per tile and a border of _pad pixels before tile (0, 0), hence
    // the offset.
    list.draw_texture_rect_region(_full, {{}, size},
                                  {vis.position + Vector2(float(_pad), float(_pad)), vis.size});
  }
  auto font = KitTextures::font(MobileTheme::FONT_MEDIUM, MobileTheme::SIZE_LABEL);
  auto num = KitTextures::font(MobileTheme::FONT_NUM, MobileTheme::SIZE_MICRO);
  auto text = [&](Vector2 at, const std::string& s, Color c, float a = 1) {
    if (font && !s.empty()) list.draw_text(font, at, s, MobileTheme::SIZE_LABEL, c.with_alpha(a), 3, T::INK_900);
  };

  // Paint order sets what covers what: places lie lowest, then pins, party members and the
  // player's arrow on top.
  for (const MapPoint& m : _markers) {
    if (!_view.marker_drawn(m)) continue;
    const Vector2 p = _view.to_canvas(m.tile);
    if (m.kind == "capital")
      square(list, p, 12, T::GOLD_300);
    else if (m.kind == "village")
      square(list, p, 10, T::GOLD_500);
    else if (m.kind == "door" || m.kind == "trapdoor")
      dot(list, p, 3, T::INFO);
    else if (m.kind == "boss")
      dot(list, p, 4, T::NP_BOSS);
    else if (m.kind == "reserved")
      list.draw_rect({p - Vector2(4, 4), {8, 8}}, T::TEXT_300, false, 1);
    else
      dot(list, p, 2, T::GOLD_500);
    if (_view.marker_labelled(m)) text(p + Vector2(8, 4), m.name, T::TEXT_100);
  }

  // Stored in the member, not a local, because _pick needs the groups exactly as drawn. An empty
  // query also permits clustering at low zoom.
  _pins = _view.pins(_services, _query.empty());
  const float r = float(M::PIN / 2);
  for (const MapPin& pin : _pins) {
    const MapPoint& s = _services[size_t(pin.service)];
    // A service that misses the search is faded to a quarter, not removed, so the map keeps its
    // context.
    const float a = pin.hit ? 1.0f : float(M::DIM_ALPHA);
    // The selection is held by name because _services is rebuilt for each draw and an index could
    // then point elsewhere. Services sharing the name are highlighted together.
    const bool selected = !_picked.empty() && s.name == _picked;
    if (!_query.empty() && pin.hit) list.draw_ring(pin.at, r + 3, T::GOLD_500, float(M::HALO_W));
    list.draw_circle(pin.at, r + 1, T::INK_900.with_alpha(a));
    list.draw_circle(pin.at, r, T::SURFACE_200.with_alpha(a));
    list.draw_ring(pin.at, r - 0.5f, (selected ? T::GOLD_300 : T::TEXT_100).with_alpha(a), 1);
    if (auto icon = WorldOverview::category_icon(s.kind)) {
      const float h = float(M::PIN_ICON / 2);
      list.draw_texture_rect(icon, {pin.at - Vector2(h, h), {2 * h, 2 * h}}, false, Color(1, 1, 1, a));
    }
    if (pin.count > 1) {
      // The count badge sits on the pin's upper right corner, and its text is centred by its
      // measured width and rounded to a whole point.
      const Vector2 b = pin.at + Vector2(r, -r);
      list.draw_circle(b, 7, T::INK_900);
      list.draw_circle(b, 6, T::GOLD_500);
      if (num) {
        const std::string n = std::to_string(pin.count);
        const float w = num->string_width_utf8(n);
        list.draw_text(num, {std::round(b.x - w / 2), b.y + 4}, n, MobileTheme::SIZE_MICRO, T::ON_GOLD);
      }
    } else if (_view.pin_labelled(pin, _query.empty(), selected)) {
      text(pin.at + Vector2(r + 3, 4), s.name, T::TEXT_100);
    }
  }

  const Dict party = _presenter->party_tiles();
  if (party.is_object())
    for (const auto& [user, rec] : party.items()) {
      const Dict& t = engine::array_ref(rec, "tile");
      if (!t.is_array() || t.size() < 2) continue;
      const Vector2 p = _view.to_canvas({float(engine::as_float(t[0])), float(engine::as_float(t[1]))});
      dot(list, p, 3, T::NP_PARTY);
      // The member's key in the party data serves as the label when the record has no name.
      text(p + Vector2(7, 4), engine::get_str(rec, "name", user), T::NP_PARTY);
    }

  const Vector2 own = own_tile();
  if (own != Vector2()) {
    const Vector2 c = _view.to_canvas(own);
    const double h = _presenter->heading();
    const float cs = float(std::cos(h)), sn = float(std::sin(h));
    std::vector<Vector2> pts;
    // The arrow is set out pointing up, with a notch at (0, 3), and turned by the heading. As y
    // grows downwards, a positive angle turns it clockwise: at a quarter turn the tip (0, -9) goes
    // to (9, 0), pointing right.
    for (Vector2 q : {Vector2(0, -9), Vector2(7, 7), Vector2(0, 3), Vector2(-7, 7)})
      pts.push_back(c + Vector2(q.x * cs - q.y * sn, q.x * sn + q.y * cs));
    list.draw_colored_polygon(pts, T::GOLD_300);
    // Repeating the first point closes the outline; the filled polygon above was drawn without it.
    pts.push_back(pts.front());
    list.draw_polyline(pts, T::INK_900, 1.5f);
  }
}

void MapaCanvas::_pick(Vector2 p) {
  if (!_presenter) return;
  // Services and places are read afresh so the returned index fits the lists used below, while
  // _pins stays as last drawn.
  _snapshot();
  const MapPick pick = _view.pick(p, _pins, _services, _markers);
  if (pick.kind == MapPick::Kind::CLUSTER) {
    _picked.clear();
    if (show_info) show_info("", "");
    // The group's own point, not the finger's, is the fixed point of the zoom, so its first
    // service stays in place unless the world's edge shifts the view.
    _view.zoom_to_cluster(_pins[size_t(pick.index)].at);
    _redraw();
    return;
  }
  _picked.clear();
  // The pointer leads into a list that the next snapshot clears, so the name is copied into
  // _picked before the redraw is asked for.
  const MapPoint* hit = pick.kind == MapPick::Kind::SERVICE  ? &_services[size_t(pick.index)]
                        : pick.kind == MapPick::Kind::MARKER ? &_markers[size_t(pick.index)]
                                                             : nullptr;
  if (!hit) {
    if (show_info) show_info("", "");
  } else {
    _picked = hit->name;
    if (show_info) show_info(hit->name, M::info_line(*hit, _presenter->category_label(hit->kind)));
  }
  _redraw();
}

void MapaCanvas::_gui_input(engine::InputEvent& e) {
  using engine::InputType;
  const Vector2 p{e.local_x, e.local_y};
  MapGestures::Out out;
  switch (e.type) {
    case InputType::Touch:
      out = e.pressed ? _gestures.touch_down(e.finger, p) : _gestures.touch_up(e.finger, p);
      break;
    case InputType::TouchDrag: out = _gestures.touch_move(e.finger, p); break;
    case InputType::MouseButton:
      if (e.from_touch) return;  // the finger's own events carry it
      if (e.button == engine::MOUSE_WHEEL_UP || e.button == engine::MOUSE_WHEEL_DOWN) {
        // A wheel notch counts on its press; the release is ignored so one notch zooms once.
        if (e.pressed) out = _gestures.wheel(e.button == engine::MOUSE_WHEEL_UP, p);
      } else if (e.button == engine::MOUSE_LEFT) {
        out = _gestures.mouse_button(e.pressed, p);
      }
      break;
    case InputType::MouseMotion:
      if (e.from_touch) return;
      out = _gestures.mouse_motion(p);
      break;
    default: return;
  }
  // Reached by the handled event types even when nothing came of them, such as a pointer move
  // without a drag. Events made from touches have returned earlier and are not accepted here.
  e.accept();
  if (out.changed) _redraw();
  if (out.tap) _pick(*out.tap);
}

}  // namespace client
