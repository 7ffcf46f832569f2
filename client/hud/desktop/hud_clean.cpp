/*
 * Restyles the HUD's panels and lays out the top of the screen: it gathers the rectangles of what
 * is shown, lets HudCleanModel work out the places and writes them back to the controls. The first
 * entry into the tree queues the steps in order: style, interior signals, minimap ring, placing,
 * watching. From then on, a viewport change runs the whole of _place, while size and visibility
 * changes of the watched panels go through _schedule_top to place_top. Entering an interior swaps
 * the minimap and its ring for a label with the place's name.
 */
#include "client/hud/desktop/hud_clean.h"

#include <algorithm>
#include <initializer_list>

#include "client/faces/chat_face.h"
#include "client/hud/bars/ability_bar.h"
#include "client/hud/bars/effect_row.h"
#include "client/hud/desktop/hud_docks.h"
#include "client/faces/hud_place_views.h"
#include "client/hud/frames/target_extras.h"
#include "client/hud/frames/target_frame.h"
#include "client/hud/top/menu_bar.h"
#include "client/hud/ui_scale_manager.h"
#include "client/hud/frames/player_profile.h"
#include "client/hud/ui_layers.h"
#include "client/util/node_cache.h"
#include "engine/core/deferred.h"
#include "engine/core/services.h"
#include "engine/core/scene_tree.h"
#include "engine/render/draw_list.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "engine/ui/box_container.h"
#include "engine/ui/flow_container.h"
#include "engine/ui/button.h"
#include "engine/ui/gui.h"
#include "engine/ui/label.h"
#include "engine/ui/line_edit.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/style_box.h"

namespace client {

using engine::Control;
using engine::Rect2;
using engine::Vector2;
using M = HudCleanModel;

namespace {

// The minimap's ring: the shipped image at its natural size, or a drawn
// gold ring of the minimap's size when the image is missing.
class MinimapRing : public Control {
 public:
  MinimapRing() : Control(HudClean::RING_NAME) {
    set_mouse_filter(engine::MouseFilter::Ignore);
    set_z_index(1);
    _tex = engine::texture_cache().get(M::RING_IMAGE);
    // The natural size is kept for the ring's whole life; _place_ornaments fits it to the minimap
    // by scale, not by size.
    const Vector2 natural = _tex ? _tex->size() : Vector2(172, 172);
    set_size(natural);
    set_pivot_offset(natural * 0.5f);
  }
  std::string_view get_class() const override { return "MinimapRing"; }

 protected:
  void _draw(engine::DrawList& list) override {
    const Vector2 s = get_size();
    if (_tex) {
      list.draw_texture_rect(_tex, Rect2({}, s));
      return;
    }
    // Pulled in by 2 px to keep the line inside the control: a 172 px ring has a half width of 86
    // and is drawn at radius 84.
    const float r = std::min(s.x, s.y) / 2;
    list.draw_ring(s * 0.5f, r - 2, M::GOLD_LINE, 2, 64);
  }

 private:
  std::shared_ptr<engine::Texture> _tex;
};

// Sets the overrides on the labels that exist at the time of the call; a label added later does
// not get them. A null root is allowed, so the result of a lookup can be passed straight in.
void label_rule(engine::Node* root, int size) {
  if (!root) return;
  for (auto* l : root->find_children_of<engine::Label>()) {
    l->add_theme_font_size_override("font_size", size);
    l->add_theme_color_override("font_outline_color", engine::Color(0, 0, 0, 0.9f));
    l->add_theme_constant_override("outline_size", 3);
  }
}

Control* child_control(Control* c, const char* path) { return c ? c->get_node_or_null<Control>(path) : nullptr; }

}  // namespace

HudClean::HudClean() : engine::Node(NODE_NAME) {}

// Makes a new style box on each call, so a caller may change its own without touching another
// panel's, as _style does with the minimap's border.
std::shared_ptr<engine::StyleBoxFlat> HudClean::box(float alpha, engine::Color border, int radius) {
  auto s = std::make_shared<engine::StyleBoxFlat>();
  s->set_bg_color(engine::Color(M::BASE.r, M::BASE.g, M::BASE.b, alpha));
  s->set_border_color(border);
  s->set_border_width_all(1);
  s->set_corner_radius_all(float(radius));
  s->set_content_margin_all(6);
  return s;
}

Rect2 HudClean::below(Rect2 r, const std::vector<Rect2>& obstacles) { return M::below(r, obstacles); }

// Gives null outside the tree and also when the node of that name is not a Control, so callers
// test the result.
Control* HudClean::find(std::string_view name) const {
  engine::SceneTree* tree = get_tree();
  return tree ? dynamic_cast<Control*>(NodeCache::find(*tree, name)) : nullptr;
}

// Both frames serve themselves while in the tree.
PlayerProfile* HudClean::_profile() const { return get_tree() ? engine::services::get<PlayerProfile>() : nullptr; }

TargetFrame* HudClean::_target_frame() const { return get_tree() ? engine::services::get<TargetFrame>() : nullptr; }

Control* HudClean::_minimap_panel() const { return _hud ? _hud->minimap_panel() : nullptr; }
Control* HudClean::_gold() const { return _hud ? _hud->gold_panel() : nullptr; }
Control* HudClean::_quest() const { return _hud ? _hud->quest_tracker() : nullptr; }
Control* HudClean::_ability_bar() const { return _hud ? _hud->ability_bar() : nullptr; }

Control* HudClean::_right_dock() const {
  auto* docks = engine::services::get<HudDocks>();
  return docks ? docks->dock(HudDocksModel::RIGHT) : nullptr;
}

engine::CanvasItem* HudClean::_touch_layer() const {
  return get_tree() ? dynamic_cast<engine::CanvasItem*>(TouchControlsView::find(*get_tree())) : nullptr;
}

// The fixed size gives the layout sums something to work with while no Gui is found.
Vector2 HudClean::viewport() const {
  if (engine::Gui* g = engine::Gui::find(get_tree())) return g->viewport_rect().size;
  return {1280, 720};
}

void HudClean::_enter_tree() {
  set_name(NODE_NAME);
  // The one restyling pass (desktop or phone): the panels that hide the
  // HUD ask it typed.
  engine::services::install<HudClean>(this);
  // The service is installed at each entry, but the start happens once; a second start would
  // connect the viewport signal again.
  if (_started) return;
  _started = true;
  _start();
}

void HudClean::_start() {
  // Fetched before the queued steps run, because _minimap_panel, _gold, _quest and _ability_bar
  // read it. Without a HUD these give null and the steps leave those panels out.
  _hud = engine::Ref<HUD>(engine::services::get<HUD>());
  engine::Ref<HudClean> self(this);
  if (engine::Gui* g = engine::Gui::find(get_tree()))
    g->viewport_size_changed.connect(this, [this] { _place(); });
  // Each step deferred, in order: the frames it styles may still be on
  // their way into the tree.
  engine::call_deferred([self] {
    if (auto* c = self.get(); c && c->get_tree()) c->_style();
  });
  engine::call_deferred([self] {
    if (auto* c = self.get(); c && c->get_tree()) c->_hook_interiors();
  });
  engine::call_deferred([self] {
    if (auto* c = self.get(); c && c->get_tree()) c->_make_ornaments();
  });
  engine::call_deferred([self] {
    if (auto* c = self.get(); c && c->get_tree()) c->_place();
  });
  engine::call_deferred([self] {
    if (auto* c = self.get(); c && c->get_tree()) c->_watch_top();
  });
  // _process is needed for the place label, which it fades out while a window is open.
  set_process(true);
}

// Sets the look that is applied only once, such as boxes, outlines and hidden titles. The sizes
// that must be set again after a viewport change are in _apply_mode_sizes.
void HudClean::_style() {
  if (_styled) return;
  _styled = true;
  const bool touch = UIScaleManager::is_touch_compact();
  if (PlayerProfile* profile = _profile()) {
    const PlayerProfile::Parts parts = profile->parts();
    profile->add_theme_stylebox_override("panel", box());
    if (auto* frame = parts.portrait_frame) {
      frame->set_v_size_flags(engine::SIZE_SHRINK_CENTER);
      frame->add_theme_stylebox_override("panel", box(0.5f, LINE, 2));
    }
    if (auto* status = parts.status) status->set_visible(false);
    label_rule(profile, 13);
    for (engine::Label* l : {parts.health_text, parts.mana_text, parts.xp_text})
      if (l) l->add_theme_color_override("font_color", engine::Color(1, 1, 1));
  }
  if (auto* quest = _quest()) {
    quest->add_theme_stylebox_override("panel", box(0.6f));
    label_rule(quest, touch ? 15 : 14);
  }
  if (Control* target = _target_frame()) target->add_theme_stylebox_override("panel", box(0.62f, M::TARGET_BORDER));
  if (auto* gold = _gold()) {
    gold->set_visible(false);
    engine::Ref<Control> g(gold);
    // Keeps the gold panel hidden even when other code shows it. The visibility test ends the
    // chain if hiding the panel raises the same signal again.
    gold->visibility_changed.connect(this, [g] {
      if (auto* p = g.get(); p && p->is_visible()) p->set_visible(false);
    });
  }
  if (auto* chat = find("ChatWindow")) {
    if (auto* title = child_control(chat, "VBox/TitleBar/TitleLabel")) title->set_visible(false);
    if (auto* view = engine::services::get<ChatFace>()) view->set_title_hidden(true);
    label_rule(chat, 14);
    for (auto* b : chat->find_children_of<engine::Button>()) b->add_theme_font_size_override("font_size", 14);
    for (auto* e : chat->find_children_of<engine::LineEdit>()) e->add_theme_font_size_override("font_size", 14);
    // Only raises the button's minimum size: 24 × 40 becomes 32 × 40, and a side that is already
    // larger stays.
    if (!touch)
      if (auto* min = child_control(chat, "VBox/TitleBar/MinimizeButton"))
        min->set_custom_minimum_size({std::max(min->get_custom_minimum_size().x, 32.0f),
                                      std::max(min->get_custom_minimum_size().y, 30.0f)});
  }
  if (auto* minimap = _minimap_panel()) {
    auto round = _hud ? box(0.85f, engine::Color(0, 0, 0, 0), 80) : box(0.8f, GOLD_LINE, 80);
    // With a HUD the panel has no border of its own, since the MinimapRing drawn around it is the
    // edge.
    round->set_border_width_all(_hud ? 0 : 2);
    minimap->add_theme_stylebox_override("panel", round);
    minimap->set_clip_contents(true);
    // The same radius as the box above, so the map's content follows the panel's rounded corners.
    minimap->set_clip_corner_radius(80);
    if (auto* bg = _hud ? _hud->minimap_bg() : nullptr) bg->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
    if (auto* title = _hud ? _hud->minimap_title() : nullptr) title->set_visible(false);
  }
}

// Runs again on each _place and from the zoom retry. It sets sizes from the mode's table instead
// of adding to the present ones, so repeated runs do not build up.
void HudClean::_apply_mode_sizes() {
  const bool touch = UIScaleManager::is_touch_compact();
  const M::ModeSizes s = M::mode_sizes(touch);
  if (auto* chat = find("ChatWindow")) chat->add_theme_stylebox_override("panel", box(s.chat_alpha));
  if (PlayerProfile* profile = _profile()) {
    const PlayerProfile::Parts parts = profile->parts();
    profile->set_custom_minimum_size({s.profile_min_w, profile->get_custom_minimum_size().y});
    if (auto* frame = parts.portrait_frame) frame->set_custom_minimum_size({s.portrait, s.portrait});
    auto height = [&](Control* bar, float h) {
      // A negative height means that the mode leaves this bar's minimum as it is.
      if (h < 0) return;
      if (bar) bar->set_custom_minimum_size({bar->get_custom_minimum_size().x, h});
    };
    height(parts.health, s.health_h);
    height(parts.mana, s.mana_h);
    height(parts.xp, s.xp_h);
    if (auto* info = parts.info) info->add_theme_constant_override("separation", s.info_separation);
    if (auto* row = parts.row) row->add_theme_constant_override("separation", s.row_separation);
    auto font = [&](Control* l, int size) {
      if (!l) return;
      // A negative size takes the override off, also one that label_rule has put there, and the
      // theme's size applies again.
      if (size < 0) l->remove_theme_override(engine::ThemeDataType::FontSize, "font_size");
      else l->add_theme_font_size_override("font_size", size);
    };
    font(parts.name, s.name_size);
    font(parts.level, s.level_size);
  }
  Control* minimap = _minimap_panel();
  if (!minimap) return;
  minimap->set_custom_minimum_size({s.minimap, s.minimap});
  if (minimap->get_anchor(engine::SIDE_LEFT) == 1.0f && minimap->get_anchor(engine::SIDE_RIGHT) == 1.0f) {
    // Anchored to its area's right edge: by offsets, right whatever the
    // area's size is before its first layout.
    const float top = minimap->get_offset(engine::SIDE_TOP);
    // Both offsets count from the area's right edge: with a margin of 10 and a 150 px map they are
    // -160 and -10. The top offset stays and the bottom follows from it, so a size change grows
    // the map downwards.
    minimap->set_offset(engine::SIDE_LEFT, -M::MARGIN - s.minimap);
    minimap->set_offset(engine::SIDE_RIGHT, -M::MARGIN);
    minimap->set_offset(engine::SIDE_BOTTOM, top + s.minimap);
  } else {
    Control* area = minimap->get_parent_control();
    // An area without a parent or still 0 wide gives no usable right edge, so the viewport's width
    // stands in.
    const float area_right = area && area->get_size().x > 0 ? area->get_size().x : viewport().x;
    const Rect2 r = M::minimap_rect(minimap->get_rect(), area_right, touch);
    minimap->set_position(r.position);
    minimap->set_size(r.size);
  }
  if (auto* gold = _gold())
    gold->set_global_position({gold->get_global_position().x, minimap->get_global_rect().end().y + 4});
  Control* zoom = find("MinimapZoom");
  if (!zoom) {
    // The minimap's zoom buttons come later; try again until they exist.
    if (_zoom_retry || !get_tree()) return;
    // The flag allows one waiting timer at a time, however often _place runs meanwhile. It is
    // cleared before the new try, so that try can set the next timer if the buttons are still
    // absent.
    _zoom_retry = true;
    engine::Ref<HudClean> self(this);
    get_tree()->create_timer(M::ZOOM_RETRY_S)->timeout.connect(this, [self] {
      if (auto* c = self.get()) {
        c->_zoom_retry = false;
        c->_apply_mode_sizes();
      }
    });
    return;
  }
  // Read after the minimap has its new size, so the buttons follow the size of the current mode.
  const Rect2 z = M::zoom_rect(minimap->get_global_rect(), touch);
  zoom->set_global_position(z.position);
  zoom->set_size(z.size);
}

// Sizes come first, because the positions below and in place_top are worked out from them. The
// ring is fitted in a deferred call, after this pass has set the minimap's rectangle.
void HudClean::_place() {
  _apply_mode_sizes();
  engine::Ref<HudClean> self(this);
  engine::call_deferred([self] {
    if (auto* c = self.get(); c && c->get_tree()) c->_place_ornaments();
  });
  Control* profile = _profile();
  if (profile) profile->set_global_position({12, 12});
  // A quest tracker inside a box container is left alone, since the container sets its children's
  // positions. Without a profile, quest_at gets no height.
  if (auto* quest = _quest(); quest && !dynamic_cast<engine::BoxContainer*>(quest->get_parent())) {
    std::optional<float> h;
    if (profile) h = profile->get_size().y;
    quest->set_global_position(M::quest_at(h));
  }
  place_top();
}

// Folds a burst of signals into one pass: if three panels change size before the deferred call
// runs, place_top runs once. Being deferred, it also runs after the code that raised the signal
// has finished.
void HudClean::_schedule_top() {
  if (_top_queued) return;
  _top_queued = true;
  engine::Ref<HudClean> self(this);
  engine::call_deferred([self] {
    if (auto* c = self.get()) {
      // Cleared before the tree test and the pass, so a node that has left the tree is not stuck
      // with a set flag, and a change raised during the pass can queue the next one.
      c->_top_queued = false;
      if (c->get_tree()) c->place_top();
    }
  });
}

void HudClean::_watch_top() {
  // Follows an item's visibility and, when `size` is set, its size too. A null item is skipped, so
  // panels that do not exist at this moment are not watched.
  auto watch = [this](engine::CanvasItem* item, bool size) {
    if (!item) return;
    item->visibility_changed.connect(this, [this] { _schedule_top(); });
    if (auto* c = dynamic_cast<Control*>(item); c && size) c->resized.connect(this, [this] { _schedule_top(); });
  };
  for (Control* c : std::initializer_list<Control*>{_profile(), _target_frame(), _minimap_panel()}) watch(c, true);
  if (auto* bar = engine::services::get<MenuBar>()) bar->item_rect_changed.connect(this, [this] { _schedule_top(); });
  if (auto* x = engine::services::get<TargetExtras>()) {
    watch(x->_tot_frame, false);
    watch(x->_boss, false);
  }
  watch(_touch_layer(), false);
  if (auto* bar = _ability_bar()) bar->resized.connect(this, [this] { _place_ornaments(); });
  // Takes in what changed between the first placing and these connections.
  _schedule_top();
}

// Collects the rectangles that the top pieces must keep clear of. Hidden controls take no room,
// and in touch mode the menu row and the right dock are left out. The interior's place label
// counts while it is set visible.
std::vector<Rect2> HudClean::top_obstacles() const {
  std::vector<Rect2> obs;
  auto visible = [](Control* c) -> Control* { return c && c->is_visible_in_tree() ? c : nullptr; };
  for (Control* c : std::initializer_list<Control*>{_profile(), _minimap_panel(), find("MinimapZoom"), _gold(), _label.get()})
    if (visible(c)) obs.push_back(c->get_global_rect());
  const bool touch = UIScaleManager::is_touch_compact();
  if (MenuBar* bar = engine::services::get<MenuBar>(); bar && bar->is_visible_in_tree()) {
    if (Control* bag_row = bar->bag_row()) obs.push_back(bag_row->get_global_rect());
    if (Control* row = bar->_row(); row && row->is_visible_in_tree() && !touch) {
      // The flow row keeps an earlier, taller size after it rewraps into
      // one line; what it shows is its content's height.
      Rect2 r = row->get_global_rect();
      r.size.y = std::min(r.size.y, row->get_combined_minimum_size().y);
      obs.push_back(r);
    }
  }
  if (Control* dock = visible(_right_dock()); dock && !touch) {
    const Rect2 r = dock->get_global_rect();
    // Only the dock's top edge blocks: a dock at (1000, 80) of 240 × 400 counts as (1000, 80) of
    // 240 × 1, so its long body does not push pieces below it.
    obs.push_back(Rect2(r.position.x, r.position.y, r.size.x, 1));
  }
  return obs;
}

// Gives the left and right edges of the free strip at the top, in that order; place_top takes
// second minus first as its width. Unlike top_obstacles, it passes on the dock's full rectangle.
std::pair<float, float> HudClean::band() const {
  M::BandInput in;
  in.viewport = viewport();
  in.touch_compact = UIScaleManager::is_touch_compact();
  auto visible = [](Control* c) -> Control* { return c && c->is_visible_in_tree() ? c : nullptr; };
  if (Control* p = visible(_profile())) in.profile = p->get_global_rect();
  for (Control* c : std::initializer_list<Control*>{find("MinimapZoom"), _minimap_panel(), _gold()})
    if (visible(c)) in.right_items.push_back(c->get_global_rect());
  if (Control* dock = visible(_right_dock())) in.dock = dock->get_global_rect();
  return M::band(in);
}

// Depends on _top_used, which the last finished place_top left behind, so the answer is only as
// fresh as that pass. In touch mode place_top returns early and does not renew it.
Vector2 HudClean::slot(Vector2 size, float y) const {
  return M::slot(size, y, viewport(), band(), UIScaleManager::is_touch_compact(), _top_used);
}

// Measures the top pieces, has the model place them and writes the result back. It needs both the
// profile and the target frame; without either, nothing moves. _placing turns away a call that
// comes back in while the controls are being moved, so new returns between here and the end must
// clear it.
void HudClean::place_top() {
  if (!get_tree() || UIScaleManager::is_touch_compact() || _placing) return;
  Control* profile = _profile();
  TargetFrame* frame = _target_frame();
  if (!profile || !frame) return;
  _placing = true;
  auto* extras = engine::services::get<TargetExtras>();
  if (engine::Button* close = frame->close_button()) {
    engine::CanvasItem* touch = _touch_layer();
    // The close button gives way while the touch layer is shown.
    close->set_visible(!(touch && touch->is_visible_in_tree()));
  }
  M::TopInput in;
  in.viewport = viewport();
  in.obstacles = top_obstacles();
  in.profile = profile->get_global_rect();
  // The minimum width must be raised before the combined minimum is read below, or the model would
  // get the narrower size.
  frame->set_custom_minimum_size({std::max(frame->get_custom_minimum_size().x, M::TARGET_MIN_W),
                                  frame->get_custom_minimum_size().y});
  in.target = {frame->get_combined_minimum_size(), frame->is_visible_in_tree()};
  auto item = [](Control* c) -> std::optional<M::Item> {
    if (!c) return std::nullopt;
    // A hidden piece is still passed with its size and a false flag, while a piece that does not
    // exist is passed as none.
    return M::Item{c->get_combined_minimum_size(), c->is_visible_in_tree()};
  };
  EffectRow* player_row = extras ? extras->_player_row : nullptr;
  EffectRow* target_row = extras ? extras->_target_row : nullptr;
  Control* tot = extras ? extras->_tot_frame : nullptr;
  BossBar* boss = extras ? extras->_boss : nullptr;
  in.tot = item(tot);
  in.band = band();
  // The rows take their width before their size is read.
  const Rect2 tr_guess = below(Rect2(in.profile.end().x + 10, 12, in.target.size.x, in.target.size.y), in.obstacles);
  if (target_row) target_row->set_max_width(int(tr_guess.size.x));
  if (player_row) player_row->set_max_width(int(in.profile.size.x));
  in.target_row = item(target_row);
  in.player_row = item(player_row);
  in.boss = item(boss);
  if (boss) {
    // A band from 400 to 900 allows at most 500 px, or BOSS_MAX_W if that is less.
    const float w = std::min(M::BOSS_MAX_W, in.band.second - in.band.first);
    boss->set_width(w);
  }
  const M::TopResult out = M::place_top(in);
  frame->set_global_position(out.target.position);
  frame->set_size(out.target.size);
  // A piece for which the model returns no place stays where it was.
  if (tot && out.tot) tot->set_global_position(out.tot->position);
  if (target_row && out.target_row_at) target_row->set_global_position(*out.target_row_at);
  if (player_row && out.player_row_at) player_row->set_global_position(*out.player_row_at);
  if (boss && out.boss) {
    boss->set_global_position(out.boss->position);
    boss->set_size(out.boss->size);
  }
  // Stored before the docks are placed, so that a slot() call made from there sees this pass and
  // not the one before. Without docks, the HUD fits its notifications itself.
  _top_used = out.used;
  if (auto* docks = engine::services::get<HudDocks>())
    docks->_place();
  else if (HUD* h = _hud.get())
    h->_fit_notifications();
  _placing = false;
}

// Without an interior source, no signal is connected and no label is made; the other methods then
// find _label empty and pass over it. The label is a child of the HUD and starts hidden.
void HudClean::_hook_interiors() {
  InteriorSource* source = _loader.get();
  if (!source) return;
  source->interior_entered.connect(
      this, [this](const std::string& interior, const std::string& floor, const std::string&) { _on_entered(interior, floor); });
  source->interior_exited.connect(this, [this](const std::string&) { _on_exited(); });
  if (HUD* h = _hud.get()) {
    auto* label = h->add_child<engine::Label>(PLACE_LABEL);
    label->add_theme_color_override("font_color", M::PLACE_GOLD);
    label->add_theme_color_override("font_outline_color", engine::Color(0, 0, 0));
    label->add_theme_constant_override("outline_size", 6);
    label->set_mouse_filter(engine::MouseFilter::Ignore);
    label->set_visible(false);
    _label = engine::Ref<engine::Label>(label);
  }
}

void HudClean::_on_entered(const std::string& interior, const std::string& floor) {
  if (auto* minimap = _minimap_panel()) minimap->set_visible(false);
  // The ring is a child of the HUD and not of the minimap panel, so it has to be hidden on its
  // own.
  if (auto* r = _ring.get()) r->set_visible(false);
  auto* label = _label.get();
  if (!label) return;
  const bool touch = UIScaleManager::is_touch_compact();
  // Stays empty when the source is gone; the text is then made from the interior's name and the
  // mode alone.
  engine::Dict data;
  if (InteriorSource* source = _loader.get()) data = source->get_interior_data(floor);
  label->set_text(M::place_label(interior, data, touch));
  const M::LabelLayout l = M::label_layout(touch);
  label->add_theme_font_size_override("font_size", l.font_size);
  if (l.centred) {
    label->set_anchors_preset(engine::LayoutPreset::CenterTop);
    label->set_horizontal_alignment(engine::HAlignment::Center);
    label->set_h_grow_direction(engine::GrowDirection::Both);
    // Equal left and right offsets give a rectangle without width, and the grow direction decides
    // where the text spreads from it. Here that is to both sides of the middle. In the other case
    // a margin of 20 sets both to -20, and a text 120 px wide reaches from 140 to 20 px before the
    // right edge.
    label->set_offset(engine::SIDE_LEFT, 0);
    label->set_offset(engine::SIDE_RIGHT, 0);
  } else {
    label->set_anchors_preset(engine::LayoutPreset::TopRight);
    label->set_horizontal_alignment(engine::HAlignment::Right);
    label->set_h_grow_direction(engine::GrowDirection::Begin);
    label->set_offset(engine::SIDE_LEFT, -l.right_margin);
    label->set_offset(engine::SIDE_RIGHT, -l.right_margin);
  }
  label->set_offset(engine::SIDE_TOP, l.top);
  // Same as the top, so the height comes from the text itself.
  label->set_offset(engine::SIDE_BOTTOM, l.top);
  label->set_visible(true);
}

// Reverses only the visibility changes of _on_entered. The label keeps its text and anchors, which
// the next entry sets anew.
void HudClean::_on_exited() {
  if (auto* minimap = _minimap_panel()) minimap->set_visible(true);
  if (auto* r = _ring.get()) r->set_visible(true);
  if (auto* label = _label.get()) label->set_visible(false);
}

void HudClean::_make_ornaments() {
  HUD* h = _hud.get();
  // One ring is enough, so a second call does nothing. The HUD takes ownership of the node; _ring
  // only refers to it.
  if (!h || _ring) return;
  _ring = engine::Ref<Control>(h->add_child(std::make_unique<MinimapRing>()));
}

void HudClean::_place_ornaments() {
  Control* ring = _ring.get();
  if (!ring) return;
  Control* minimap = _minimap_panel();
  if (!minimap) {
    ring->set_visible(false);
    return;
  }
  const Rect2 r = minimap->get_global_rect();
  // The ring is scaled by the minimap's width alone: a map 1.5 times as wide as RING_BASE gives a
  // scale of 1.5 on both axes.
  const float scale = r.size.x / M::RING_BASE;
  const Vector2 size = ring->get_size();
  ring->set_pivot_offset(size * 0.5f);
  ring->set_scale({scale, scale});
  // The pivot is the ring's middle, so scaling leaves that point in place and the unscaled half
  // size is the right one to subtract: a 172 px ring around (500, 100) is put at (414, 14).
  ring->set_global_position(r.center() - size * 0.5f);
  // Copied by hand, because hiding the minimap does not hide a ring that is not its child.
  ring->set_visible(minimap->is_visible_in_tree());
}

void HudClean::_process(double) {
  auto* label = _label.get();
  if (!label || !label->is_visible() || !get_tree()) return;
  const bool window = UiLayers::window_open(*get_tree());
  engine::Color m = label->get_modulate();
  // The label is faded by alpha and not hidden. If it were set invisible, the test at the top
  // would return early and it would not come back when the window closes; its visible flag also
  // keeps telling that an interior was entered.
  const float a = window ? 0.0f : 1.0f;
  // Writes the colour only when the window state has changed, not on each frame.
  if (m.a != a) {
    m.a = a;
    label->set_modulate(m);
  }
}

}  // namespace client
