/*
 * Keeps one pill for each ally that TopoRules wants shown, and reuses it from one update to the
 * next. Each set_allies call is a full list: the first pass makes or updates pills and notes their
 * keys, and the second removes those whose key was not met. The map holds plain pointers to panels
 * that are children of this control, so a panel and its entry have to go together.
 */
#include "client/ui/mobile/hud/topo/offscreen_allies.h"

#include <cmath>
#include <memory>
#include <set>

#include "client/tokens/ui_tokens.h"
#include "client/ui/mobile/hud/topo/topo_glyph.h"
#include "client/ui/mobile/hud/topo/topo_rules.h"
#include "engine/ui/box_container.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_container.h"

namespace client {

using T = UITokens;
using engine::Rect2;
using engine::Vector2;

MOffscreenAllies::MOffscreenAllies() {
  set_name("MOffscreenAllies");
  set_mouse_filter(engine::MouseFilter::Ignore);
}

// Builds the pill with its arrow, name and distance; text, rotation and place are left to
// set_allies.
MOffscreenAllies::Pill MOffscreenAllies::_make() {
  Pill p;
  p.panel = add_child<engine::PanelContainer>();
  p.panel->set_theme_type_variation("MHudGlass");
  p.panel->set_mouse_filter(engine::MouseFilter::Ignore);
  auto* row = p.panel->add_child<engine::HBoxContainer>();
  row->add_theme_constant_override("separation", T::SPACE_1);
  row->set_mouse_filter(engine::MouseFilter::Ignore);
  p.arrow = row->add_child(std::make_unique<TopoGlyph>(TopoGlyph::Kind::ARROW, 10));
  p.arrow->set_color(T::NP_PARTY);
  p.arrow->set_v_size_flags(engine::SIZE_SHRINK_CENTER);
  p.name = row->add_child<engine::Label>();
  p.name->set_theme_type_variation("MHudName");
  p.name->add_theme_color_override("font_color", T::NP_PARTY);
  p.name->set_mouse_filter(engine::MouseFilter::Ignore);
  p.distance = row->add_child<engine::Label>();
  p.distance->set_theme_type_variation("MNum");
  p.distance->set_mouse_filter(engine::MouseFilter::Ignore);
  return p;
}

void MOffscreenAllies::set_allies(const std::vector<AllyEntry>& allies) {
  const Rect2 own({}, get_size());
  // Bounds limit where the pills are placed, while the test for showing one and the centre use the
  // layer's own rectangle.
  const Rect2 area = bounds.size.x > 0 ? bounds : own;
  const Vector2 centre = own.size * 0.5f;
  std::set<std::string, std::less<>> met;
  for (const AllyEntry& a : allies) {
    // The name stands in when there is no user name. Entries with the same key share one pill, and
    // the later one decides what it shows.
    const std::string key = a.username.empty() ? a.name : a.username;
    if (!TopoRules::ally_pill_shown(a.tiles, a.pos, own)) continue;
    met.insert(key);
    auto it = _pills.find(key);
    // _make adds a panel to the tree, so it is called only when the key has no pill yet.
    if (it == _pills.end()) it = _pills.emplace(key, _make()).first;
    Pill& p = it->second;
    p.name->set_text(a.name);
    p.distance->set_text(TopoRules::ally_distance(a.tiles));
    p.panel->set_visible(true);
    // Both texts must be set before measuring, as the size goes into the position.
    const Vector2 size = p.panel->get_combined_minimum_size();
    p.panel->set_size(size);
    const Vector2 d = a.pos - centre;
    // The angle from the layer's centre to the ally, with y growing downwards: an offset of (10,
    // 0) gives 0 and (0, 10) gives a quarter turn.
    p.arrow->set_rotation(std::atan2(d.y, d.x));
    p.panel->set_position(TopoRules::ally_pill_position(area, centre, a.pos, size));
  }
  for (auto it = _pills.begin(); it != _pills.end();) {
    if (met.count(it->first)) {
      ++it;
      continue;
    }
    // Freeing is deferred, so the panel is hidden at once; erase then returns the next entry to go
    // on from.
    it->second.panel->queue_free();
    it->second.panel->set_visible(false);
    it = _pills.erase(it);
  }
}

// The pointer stays valid while other pills come and go, but not after a set_allies call that
// drops this key.
const MOffscreenAllies::Pill* MOffscreenAllies::pill(const std::string& key) const {
  auto it = _pills.find(key);
  return it == _pills.end() ? nullptr : &it->second;
}

}  // namespace client
