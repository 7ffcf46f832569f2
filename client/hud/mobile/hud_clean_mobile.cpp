/*
 * Restyles and rearranges the HUD's existing widgets for a phone, on top of what the HudClean base
 * does. A timer and the base's own placement call both lead to _layout, which creates the overlay
 * layers, takes widgets out of their docks, applies the table of places, centres the target frame
 * and then settles what the chat window covers. Positions are worked out again on each pass, while
 * most looks and inner sizes are fitted once per widget, tracked by marks stored on the widgets
 * themselves. The geometry comes from HudMobileModel; the code here finds the widgets and applies
 * it. Widgets and their parts may be absent on a pass, so nearly every step tests for null and
 * leaves the work to a later pass.
 */
#include "client/hud/mobile/hud_clean_mobile.h"

#include <algorithm>

#include "client/faces/chat_face.h"
#include "client/faces/quest_face.h"
#include "client/faces/hud_place_views.h"
#include "client/hud/desktop/hud_placeholders.h"
#include "client/hud/top/menu_bar.h"
#include "client/hud/bars/xp_bar.h"
#include "client/hud/frames/player_profile.h"
#include "client/hud/frames/target_frame.h"
#include "client/tokens/ui_tokens.h"
#include "client/ui_kit/flat_box.h"
#include "client/ui_kit/hud_theme.h"
#include "client/ui_kit/kit_textures.h"
#include "client/ui_kit/line_icon.h"
#include "client/util/node_cache.h"
#include "engine/app/app.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/core/timer.h"
#include "engine/os/platform.h"
#include "engine/render/canvas_layer.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/gui.h"
#include "engine/ui/label.h"
#include "engine/ui/line_edit.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/scroll_container.h"
#include "engine/ui/style_box.h"

namespace client {

using engine::Color;
using engine::Control;
using engine::Vector2;
using M = HudMobileModel;

namespace {

Control* path(Control* c, const char* p) { return c ? c->get_node_or_null<Control>(p) : nullptr; }

// A once-per-widget mark on the widget itself.
bool first_time(Control* c, const char* what) {
  // Each `what` has its own mark, so one widget can be themed on one pass and fitted on a later
  // one. The call sets the mark as it answers, so ask only when the work can really be done.
  const std::string key = std::string(M::MARK) + "_" + what;
  if (!c || c->has_meta(key)) return false;
  c->set_meta(key, engine::Dict(true));
  return true;
}

void font(Control* c, int size) {
  if (c) c->add_theme_font_size_override("font_size", size);
}

void min_h(Control* c, float h) {
  // Changes the height alone; the minimum width the widget already has is kept.
  if (c) c->set_custom_minimum_size({c->get_custom_minimum_size().x, h});
}

// Top-left anchoring at `at` (HUD units), growing right and down.
void place_at(Control* c, Vector2 at) {
  c->set_anchors_preset(engine::LayoutPreset::TopLeft);
  c->set_h_grow_direction(engine::GrowDirection::End);
  c->set_v_grow_direction(engine::GrowDirection::End);
  c->set_global_position(at);
}

}  // namespace

HudCleanMobile::HudCleanMobile() = default;

M::Frame HudCleanMobile::frame() const {
  engine::Gui* g = engine::Gui::find(get_tree());
  // Without a Gui this passes a zero size, which Frame replaces with its default HUD size, so
  // callers always get a usable scale.
  return M::Frame(g ? g->viewport_rect().size : Vector2());
}

engine::ThemePtr HudCleanMobile::_mobile_theme() {
  // Only a non-null theme counts as cached. While the base theme is missing the result is null and
  // the next call tries again; without the phone font the plain base theme is used.
  if (_theme) return _theme;
  engine::ThemePtr base = HudTheme::get();
  auto face = KitTextures::font(M::FONT, 16);
  _theme = face && base ? base->duplicate_with_font(face) : base;
  return _theme;
}

std::shared_ptr<engine::text::Font> HudCleanMobile::mono(int size) {
  auto it = _mono.find(size);
  if (it != _mono.end()) return it->second;
  // A failed load is stored as well, so each size is asked for once and callers must be ready for
  // null.
  return _mono[size] = KitTextures::font(M::MONO_FONT, size);
}

std::shared_ptr<engine::StyleBoxFlat> HudCleanMobile::wire_panel(float opacity) {
  // Radius and margins are plain HUD units here, not scaled by the frame as in wire_box. Each call
  // returns a new box, so a caller may recolour its copy without touching other panels.
  auto s = flat_box(UITokens::HUD_PANEL.with_alpha(opacity), UITokens::HUD_LINE, 10);
  s->set_content_margin_all(6);
  return s;
}

std::shared_ptr<engine::StyleBoxFlat> HudCleanMobile::wire_box(float left, float right, float vertical,
                                                               float opacity) const {
  const M::Frame f = frame();
  // Margins and radius are given in design units and scaled with the frame of this moment; the box
  // does not follow a later change of screen size.
  auto s = flat_box(UITokens::HUD_PANEL.with_alpha(opacity), UITokens::HUD_LINE, float(f.round(10)));
  s->set_content_margin(engine::SIDE_LEFT, f.ms(left));
  s->set_content_margin(engine::SIDE_RIGHT, f.ms(right));
  s->set_content_margin(engine::SIDE_TOP, f.ms(vertical));
  s->set_content_margin(engine::SIDE_BOTTOM, f.ms(vertical));
  return s;
}

void HudCleanMobile::flat_button(engine::Button* b, float side) const {
  if (!b) return;
  const M::Frame f = frame();
  auto s = flat_box(UITokens::HUD_PANEL.with_alpha(0.82f), Color(1, 1, 1, 0.28f), float(f.round(8)));
  // One box serves all five states, so the button looks the same when pressed or disabled. A
  // caller that wants another look must override it after this call, as _fit_chat does for the
  // send button.
  for (const char* state : {"normal", "hover", "pressed", "focus", "disabled"}) b->add_theme_stylebox_override(state, s);
  b->set_custom_minimum_size({f.ms(side), f.ms(side)});
}

void HudCleanMobile::line_icon(Control* host, const std::string& kind, float size, Color color) const {
  if (!host) return;
  // Looking up the host's entry creates an empty one on first use. On a repeat call the earlier
  // icon is taken out first, so that icons don't pile up on one host.
  engine::Ref<Control>& drawn = _icons[host->instance_id()];
  // The parent test matters because remove_child may only be asked for a node that is still a
  // child of this host.
  if (Control* old = drawn.get(); old && old->get_parent() == host) host->remove_child(old);
  const float s = frame().ms(size);
  auto* icon = host->add_child<LineIcon>(kind, color);
  drawn = icon;
  // The icon covers the middle of its button, so it must let the press through to the button
  // below.
  icon->set_mouse_filter(engine::MouseFilter::Ignore);
  icon->set_anchors_preset(engine::LayoutPreset::Center);
  // Half the size on each side of the centre: a scaled size of 18 gives offsets from -9 to 9.
  icon->set_offset(engine::SIDE_LEFT, -s / 2);
  icon->set_offset(engine::SIDE_RIGHT, s / 2);
  icon->set_offset(engine::SIDE_TOP, -s / 2);
  icon->set_offset(engine::SIDE_BOTTOM, s / 2);
}

// The overlay lives inside the canvas layer, so the layer is checked before the overlay is handed
// out.
HudMobileWire* HudCleanMobile::wire() const { return _wire_layer ? _wire.get() : nullptr; }

void HudCleanMobile::_start() {
  HudClean::_start();
  auto* tick = add_child<engine::Timer>(M::TICK_NAME);
  tick->set_wait_time(M::TICK_S);
  // The repeated pass puts widgets back after other code has moved or shown them, and picks up
  // widgets that appear later.
  tick->timeout.connect(this, [this] { _layout(); });
  tick->start();
}

void HudCleanMobile::_style() {
  HudClean::_style();
  // The base styling runs on every call, the part below only on the first. It is a first coat: the
  // one-time fits later replace several of these panels with scaled ones, once the widgets have
  // their parts.
  if (_start_styled) return;
  _start_styled = true;
  for (const char* name : {"PlayerProfile", "QuestTracker", "ChatWindow", "ChatFeed", "PortraitFrame"})
    if (auto* c = find(name)) c->add_theme_stylebox_override("panel", wire_panel());
  if (auto* target = _target_frame()) {
    auto s = wire_panel(0.62f);
    s->set_border_color(UITokens::DANGER.with_alpha(0.6f));
    target->add_theme_stylebox_override("panel", s);
  }
  _xp_bars();
  if (auto* bar = _ability_bar()) {
    auto s = wire_panel(0.7f);
    s->set_corner_radius_all(8);
    // The bar itself takes the box only if it is a PanelContainer; the panels inside it share the
    // same box, so a change to it shows on all of them.
    if (dynamic_cast<engine::PanelContainer*>(bar)) bar->add_theme_stylebox_override("panel", s);
    for (auto* p : bar->find_children_of<engine::PanelContainer>()) p->add_theme_stylebox_override("panel", s);
  }
}

void HudCleanMobile::place_top() {
  // Replaces the base's arrangement of the top band: only the target frame is centred. The flag is
  // shared with _place, so a call that arrives while either one is placing returns at once.
  if (_placing) return;
  _placing = true;
  _centre_target();
  _placing = false;
}

void HudCleanMobile::_place() {
  // The base places first so that the phone positions, applied afterwards, win. A nested call
  // still runs the base part and skips only the phone layout.
  HudClean::_place();
  if (_placing) return;
  _placing = true;
  _layout();
  _placing = false;
}

void HudCleanMobile::_place_ornaments() {
  HudClean::_place_ornaments();
  // The base may show the ring again whenever it places its ornaments, so it is hidden after each
  // such call.
  if (auto* r = ring()) r->set_visible(false);
}

void HudCleanMobile::_ensure_overlay() {
  HUD* h = hud();
  // Runs at the start of each layout pass and creates only what is missing. _layout has already
  // checked that the HUD exists.
  if (!_layer) {
    auto* layer = h->add_child<Control>(M::LAYER_NAME);
    layer->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
    // The layer spans the whole screen; if it took the mouse, it would swallow touches meant for
    // what lies below.
    layer->set_mouse_filter(engine::MouseFilter::Ignore);
    _layer = engine::Ref<Control>(layer);
  }
  // The overlay is added beside this node, under its parent, in a canvas layer of its own. With no
  // parent yet it is left for a later pass.
  if (!_wire_layer && get_parent()) {
    auto* wl = get_parent()->add_child<engine::CanvasLayer>(M::WIRE_LAYER_NAME);
    wl->set_layer(M::WIRE_LAYER);
    auto w = std::make_unique<HudMobileWire>();
    w->set_host(this);
    _wire = engine::Ref<HudMobileWire>(wl->add_child(std::move(w)));
    _wire_layer = engine::Ref<engine::CanvasLayer>(wl);
  }
}

void HudCleanMobile::_free_docked() {
  Control* layer = _layer.get();
  for (const char* name : {"QuestTracker", "ChatFeed"}) {
    Control* c = find(name);
    // Widgets already moved are skipped, which makes repeated passes cheap. The layer must exist
    // by now, so _ensure_overlay has to run first.
    if (!c || c->get_parent() == layer) continue;
    // The screen position is read before the move and set again after it, since the new parent has
    // a different origin.
    const Vector2 at = c->get_global_position();
    if (engine::Node* p = c->get_parent()) layer->add_child(p->remove_child(c));
    c->set_global_position(at);
  }
}

bool HudCleanMobile::_party_test() const {
  Control* frames = find("PartyFrames");
  if (!frames || !frames->is_visible_in_tree()) return false;
  // A visible but empty frame doesn't count: at least one row has to be shown.
  for (auto* child : frames->get_children())
    if (auto* row = dynamic_cast<Control*>(child); row && row->is_visible()) return true;
  return false;
}

void HudCleanMobile::_layout() {
  if (!hud() || !get_tree()) return;
  // The order matters. The layer must exist before widgets move into it, _party must be set before
  // the table is chosen, the fits inside _place_table can change the target's height before it is
  // centred, and the chat rule comes last to decide on what the open chat covers.
  _ensure_overlay();
  _free_docked();
  _party = _party_test();
  _place_table();
  _centre_target();
  _chat_rule();
  _xp_bars();
}

void HudCleanMobile::_place_table() {
  const M::Frame f = frame();
  Control* chat = find("ChatWindow");
  ChatFace* chat_view = chat ? engine::services::get<ChatFace>() : nullptr;
  // When the chat service is missing, a visible window counts as open.
  const bool chat_open = chat && chat->is_visible() && !(chat_view && chat_view->chat_minimized());
  bool fitted = false;
  for (const M::Place& p : M::places(_party)) {
    Control* c = find(p.name);
    if (!c) continue;
    if (p.hidden) {
      c->set_visible(false);
      continue;
    }
    place_at(c, f.m(p.at.x, p.at.y));
    // A zero width in the table means the widget keeps its own minimum size.
    if (p.min_size.x > 0) c->set_custom_minimum_size(f.ms(p.min_size));
    // These three follow the chat on every pass. The feed and the tracker are left to _chat_rule,
    // which acts on the tracker only if it was showing, so one that was closed before stays
    // closed.
    if (p.name == "PlayerProfile" || p.name == "BuffBar" || p.name == "PartyFrames") c->set_visible(!chat_open);
    // The one-time fits run once the buff bar is placed, before its scale.
    if (p.name == "BuffBar") {
      _fit_widgets();
      fitted = true;
    }
    if (p.scale != 1) c->set_scale({p.scale, p.scale});
  }
  // With no buff bar in the HUD the fits still run, after the whole table instead of in the middle
  // of it.
  if (!fitted) _fit_widgets();
  if (auto* bar = engine::services::get<MenuBar>()) {
    // Moved far off screen and made transparent rather than hidden, so its visible flag stays as
    // it was.
    bar->set_position({-4000, -4000});
    Color m = bar->get_modulate();
    m.a = 0;
    bar->set_modulate(m);
  }
  if (auto* feed = dynamic_cast<ChatFeedFace*>(find("ChatFeed"))) {
    // The first child of the feed's left column and the toggle button are hidden on each pass, in
    // case they have been shown again.
    if (Control* left = feed->_left(); left && left->get_child_count() > 0)
      if (auto* chips = dynamic_cast<Control*>(left->get_children().front())) chips->set_visible(false);
    if (auto* t = feed->_toggle_btn()) t->set_visible(false);
  }
  _minimap();
}

void HudCleanMobile::_fit_widgets() {
  for (const char* name : {"PlayerProfile", "TargetFrame", "QuestTracker", "PartyFrames", "ChatFeed", "ChatWindow", "BuffBar"})
    if (Control* c = find(name); c && first_time(c, "theme")) c->set_theme(_mobile_theme());
  // first_time stands last in these conditions on purpose: it sets the mark, so asking it before
  // the parts exist would mark the widget as fitted and the fit would never run.
  if (PlayerProfile* p = _profile(); p && p->parts().health && first_time(p, "fit")) _fit_profile(p);
  if (TargetFrame* t = _target_frame(); t && t->hp_bar() && first_time(t, "fit")) _fit_target(t);
  if (QuestTracker* q = hud() ? hud()->quest_tracker() : nullptr)
    if (q->_header() && first_time(q, "fit")) _fit_quest(q);
  if (Control* feed = find("ChatFeed")) {
    auto* view = dynamic_cast<ChatFeedFace*>(feed);
    // The feed waits for its first rows, because the fit styles the row parts directly.
    if (view && !view->_rows().empty() && first_time(feed, "fit")) _fit_feed(feed);
  }
}

void HudCleanMobile::_fit_profile(PlayerProfile* p) {
  const M::Frame f = frame();
  const PlayerProfile::Parts parts = p->parts();
  p->add_theme_stylebox_override("panel", wire_box(8, 8, 5));
  if (auto* row = parts.row) row->add_theme_constant_override("separation", f.round(10));
  if (auto* info = parts.info) info->add_theme_constant_override("separation", f.round(2));
  if (auto* portrait = parts.portrait_frame) {
    portrait->set_custom_minimum_size(f.ms(Vector2(58, 58)));
    portrait->add_theme_stylebox_override(
        "panel",
        flat_box(UITokens::HUD_PORTRAIT_FILL, UITokens::HUD_PORTRAIT_FILL.with_alpha(0), float(f.round(8)), 0));
    // The icon drawn next takes the placeholder's spot in the portrait.
    if (auto* ph = parts.placeholder) ph->set_visible(false);
    line_icon(portrait, "person", 30, UITokens::TEXT_200);
  }
  min_h(parts.health, f.ms(14));
  min_h(parts.mana, f.ms(12));
  if (auto* xp = parts.xp) xp->set_visible(false);
  font(parts.name, f.font(15));
  font(parts.level, f.font(13));
  font(parts.health_text, f.font(10));
  font(parts.mana_text, f.font(9));
}

void HudCleanMobile::_fit_target(TargetFrame* t) {
  const M::Frame f = frame();
  auto box = wire_box(14, 8, 8);
  box->set_border_color(UITokens::DANGER.with_alpha(0.5f));
  t->add_theme_stylebox_override("panel", box);
  Control* col = t->column();
  if (col) col->add_theme_constant_override("separation", f.round(6));
  if (auto* row = t->name_row()) row->add_theme_constant_override("separation", f.round(10));
  if (auto* hp = t->hp_bar()) {
    min_h(hp, f.ms(12));
    hp->add_theme_stylebox_override("fill",
                                    flat_box(UITokens::HUD_HP, UITokens::HUD_HP.with_alpha(0), float(f.round(4)), 0));
    hp->add_theme_stylebox_override("background",
                                    flat_box(UITokens::HP_900, UITokens::HP_900.with_alpha(0), float(f.round(4)), 0));
  }
  font(t->name_label(), f.font(14));
  font(t->level_label(), f.font(11));
  font(t->rank_label(), f.font(11));
  font(t->hp_label(), f.font(9));
  engine::Button* close = t->close_button();
  if (close) {
    flat_button(close, 44);
    // The text goes because the drawn icon replaces it; otherwise both would show on top of each
    // other.
    close->set_text("");
    line_icon(close, "close", 18);
  }
  // The column and the close button side by side, the button centred at
  // the right. The frame finds its labels by their paths, so the column
  // stays where it is: it takes the width the button leaves, and the
  // button moves to a holder laid over the frame's content.
  if (!col || !close) return;
  auto* holder = t->add_child<Control>("WireClose");
  // The holder lies over the frame's content, so it ignores the mouse and only the button inside
  // it reacts.
  holder->set_mouse_filter(engine::MouseFilter::Ignore);
  if (engine::Node* p = close->get_parent()) holder->add_child(p->remove_child(close));
  const float side = f.ms(44);
  close->set_anchors_preset(engine::LayoutPreset::CenterRight);
  // Flush with the right edge and centred on its height: a scaled side of 44 gives offsets of -44
  // to 0 across and -22 to 22 down.
  close->set_offset(engine::SIDE_LEFT, -side);
  close->set_offset(engine::SIDE_RIGHT, 0);
  close->set_offset(engine::SIDE_TOP, -side / 2);
  close->set_offset(engine::SIDE_BOTTOM, side / 2);
  col->set_h_size_flags(engine::SIZE_SHRINK_BEGIN);
  col->set_v_size_flags(engine::SIZE_SHRINK_CENTER);
  // The frame's 320 units less the left and right margins of 14 and 8, the button's 44 and a gap
  // of 10 leave 244 for the column. Change the margins in wire_box above and this sum must follow.
  col->set_custom_minimum_size({f.ms(320 - 14 - 8 - 44 - 10), 0});
}

void HudCleanMobile::_fit_quest(QuestTracker* q) {
  const M::Frame f = frame();
  q->set_compact(true, 300);
  q->add_theme_stylebox_override("panel", wire_box(12, 6, 6));
  QuestTrackerFace* parts = q;
  if (auto* h = parts->_header()) h->set_visible(false);
  font(parts->title_label(), f.font(10));
  font(parts->objective_label(), f.font(13));
  font(parts->progress_label(), f.font(13));
  if (auto* close = parts->_close_btn()) {
    flat_button(close, 44);
    close->set_text("");
    line_icon(close, "chev_up", 18);
  }
}

void HudCleanMobile::_fit_feed(Control* feed) {
  const M::Frame f = frame();
  auto* view = dynamic_cast<ChatFeedFace*>(feed);
  const auto rows = view->_rows();
  // Only the front row is hidden, which leaves the others for the small phone feed.
  if (!rows.empty() && rows.front().row) rows.front().row->set_visible(false);
  auto face = mono(f.font(12));
  for (const auto& r : rows) {
    min_h(r.row, f.ms(18));
    for (Control* part : {r.tag, r.who, r.text}) {
      if (!part) continue;
      font(part, f.font(12));
      // If the monospaced font could not be loaded, the rows keep their own font and only the size
      // changes.
      if (face) part->add_theme_font_override("font", face);
    }
  }
  feed->add_theme_stylebox_override("panel", wire_box(12, 6, 6, 0.45f));
  if (auto* b = view->_chat_btn()) {
    flat_button(b, 44);
    b->set_text("");
    line_icon(b, "chat", 20);
  }
}

void HudCleanMobile::_minimap() {
  Control* panel = _minimap_panel();
  if (!panel) return;
  const M::Frame f = frame();
  // The look is set once; position and size below are applied on each pass.
  if (first_time(panel, "minimap")) {
    auto s = flat_box(UITokens::HUD_MINIMAP_FILL, Color(1, 1, 1, 0.3f), 999, 2);
    panel->add_theme_stylebox_override("panel", s);
    panel->set_clip_contents(true);
    // Clips the content to the same rounded shape as the panel's box, so the map's square corners
    // don't stick out.
    panel->set_clip_corner_radius(999);
    if (auto* bg = path(panel, "MinimapBG")) {
      bg->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect, engine::LayoutPresetMode::Minsize, 2);
      if (auto* pc = dynamic_cast<engine::PanelContainer*>(bg))
        pc->add_theme_stylebox_override("panel",
                                        flat_box(UITokens::HUD_MINIMAP_FILL, UITokens::HUD_MINIMAP_FILL, 999, 0));
    }
  }
  const Vector2 d = f.ms(Vector2(144, 144));
  // On the 1300-wide design frame 1132 + 144 leaves 24 units at the right, the same margin the
  // profile has at the left.
  place_at(panel, f.m(1132, 20));
  panel->set_custom_minimum_size(d);
  panel->set_size(d);
  // The zoom buttons follow the panel to its new place.
  if (Control* zoom = find("MinimapZoom")) {
    // Must come after the panel has its new position and size, because the buttons' place is
    // derived from its rectangle.
    const engine::Rect2 z = HudCleanModel::zoom_rect(panel->get_global_rect(), true);
    zoom->set_global_position(z.position);
    zoom->set_size(z.size);
  }
}

void HudCleanMobile::_centre_target() {
  Control* t = _target_frame();
  if (!t) return;
  const M::Frame f = frame();
  // The content's minimum height lets a tall frame grow past 60 units. The minimum set below
  // equals the model's own floor, so feeding it back on the next pass doesn't make the frame creep
  // taller.
  const M::Centred c = M::target(f, t->get_combined_minimum_size().y);
  t->set_anchors_preset(engine::LayoutPreset::CenterTop);
  t->set_h_grow_direction(engine::GrowDirection::Both);
  t->set_custom_minimum_size({f.ms(320), f.ms(60)});
  t->set_global_position({c.left, c.top});
  t->set_size({c.right - c.left, c.bottom - c.top});
}

void HudCleanMobile::_chat_rule() {
  Control* chat = find("ChatWindow");
  ChatFace* view = chat ? engine::services::get<ChatFace>() : nullptr;
  const bool open = chat && !(view && view->chat_minimized()) && chat->is_visible();
  Control* quest = _quest();
  // The tracker's visibility is read before anything is hidden, so the cover can remember whether
  // there is a tracker to bring back.
  const auto step = _cover.layout(open, quest && quest->is_visible());
  if (auto* touch = get_tree() ? TouchControlsView::find(*get_tree()) : nullptr)
    touch->set_joy_hidden(step.joy_hidden);
  // The model never sets both flags in one step, so restore_group alone gives the value: false
  // hides the group, true shows it again.
  if (step.hide_group || step.restore_group)
    for (const char* name : {"PlayerProfile", "PartyFrames", "BuffBar", "ChatFeed"})
      if (Control* c = find(name)) c->set_visible(step.restore_group);
  if (quest && step.hide_tracker) quest->set_visible(false);
  if (quest && step.restore_tracker) quest->set_visible(true);
  if (!chat) return;
  if (view && view->chat_minimized()) {
    // A minimised chat window is hidden completely, and its geometry is left alone until it is
    // open again.
    chat->set_visible(false);
    return;
  }
  if (!open) return;
  const M::Frame f = frame();
  // The keyboard's height is in window pixels.
  int window_w = 0, window_h = 0;
  // The window's height is needed to convert the keyboard's pixels to HUD units; the viewport's
  // height stands in when there is no app.
  if (engine::App* app = engine::App::current()) app->window_size(window_w, window_h);
  else if (engine::Gui* g = engine::Gui::find(get_tree())) window_h = int(g->viewport_rect().size.y);
  const M::ChatFit fit = M::chat(f, engine::platform().virtual_keyboard_height(), window_h);
  place_at(chat, fit.at);
  chat->set_custom_minimum_size({fit.right - fit.at.x, fit.min_height});
  chat->set_size({fit.right - fit.at.x, fit.bottom - fit.at.y});
  // The fit runs once, on the first pass with an open chat. The tabs are checked on each open pass
  // because the selected one can change.
  if (first_time(chat, "chat")) _fit_chat(chat);
  _chat_tabs(chat);
}

void HudCleanMobile::_fit_chat(Control* chat) {
  const M::Frame f = frame();
  ChatFace* view = chat ? engine::services::get<ChatFace>() : nullptr;
  chat->add_theme_stylebox_override("panel", wire_box(12, 12, 12, 0.9f));
  Control* col = path(chat, "VBox");
  if (col) col->add_theme_constant_override("separation", f.round(10));
  if (auto* title = path(chat, "VBox/TitleBar")) title->set_visible(false);
  if (!view) return;
  if (col) {
    auto* top = col->add_child<engine::HBoxContainer>("WireTopRow");
    top->add_theme_constant_override("separation", f.round(8));
    // The new row goes to the top of the column. Its order from left to right is the order of
    // adding: tab strip, preferences, minimise button.
    col->move_child(top, 0);
    if (auto* strip = view->_tab_scroll()) {
      if (engine::Node* p = strip->get_parent()) top->add_child(p->remove_child(strip));
      // The strip takes the spare width, which pushes the two buttons to the right end.
      strip->set_h_size_flags(engine::SIZE_EXPAND_FILL);
      strip->set_horizontal_scroll_mode(engine::ScrollMode::NeverShow);
    }
    auto* prefs = top->add_child<engine::Button>("WirePrefs");
    flat_button(prefs, 44);
    line_icon(prefs, "sliders", 18);
    prefs->pressed.connect(this, [this] {
      // The service is looked up at the moment of the press, so the handler keeps no pointer to a
      // chat view that may be gone by then.
      if (auto* v = engine::services::get<ChatFace>()) v->open_prefs();
    });
    if (auto* min = view->_minimize_button()) {
      if (engine::Node* p = min->get_parent()) top->add_child(p->remove_child(min));
      min->set_text("");
      flat_button(min, 44);
      line_icon(min, "close", 18);
    }
  }
  if (auto* history = dynamic_cast<engine::PanelContainer*>(path(chat, "VBox/History"))) {
    auto s = flat_box(Color(1, 1, 1, 0.03f), Color(1, 1, 1, 0), float(f.round(8)), 0);
    s->set_content_margin_all(f.ms(12));
    history->add_theme_stylebox_override("panel", s);
  }
  if (auto* emoji = view->_emoji_btn()) emoji->set_visible(false);
  if (auto* send = view->send_button()) {
    flat_button(send, 44);
    // flat_button has just set a 44-unit square; this widens it to at least 56 by 48 and has to
    // come after it.
    send->set_custom_minimum_size({std::max(send->get_custom_minimum_size().x, f.ms(56)),
                                   std::max(send->get_custom_minimum_size().y, f.ms(48))});
    send->set_text("");
    line_icon(send, "send", 20, UITokens::ON_GOLD);
    auto gold = flat_box(UITokens::GOLD_500, UITokens::GOLD_500, float(f.round(8)));
    // Only three states turn gold; focus and disabled keep the dark box from flat_button.
    for (const char* state : {"normal", "hover", "pressed"}) send->add_theme_stylebox_override(state, gold);
  }
  if (auto* input = view->input_field()) {
    auto s = flat_box(Color(1, 1, 1, 0.05f), Color(1, 1, 1, 0.22f), float(f.round(8)));
    s->set_content_margin_all(f.ms(14));
    input->add_theme_stylebox_override("normal", s);
    input->add_theme_stylebox_override("focus", s);
    min_h(input, f.ms(48));
    font(input, f.font(14));
  }
}

void HudCleanMobile::_chat_tabs(Control* chat) {
  ChatFace* view = chat ? engine::services::get<ChatFace>() : nullptr;
  if (!view) return;
  const M::Frame f = frame();
  // Cleared on every pass, so the drawn icon stays alone even if the text is set again.
  if (auto* min = view->_minimize_button()) min->set_text("");
  const std::string current = view->_tab();
  for (const auto& [id, button] : view->_tab_buttons()) {
    if (!button) continue;
    const bool on = id == current;
    auto it = _tab_on.find(id);
    // Tabs whose state hasn't changed since the last styling are skipped, so new boxes are built
    // only when the selection moves.
    if (it != _tab_on.end() && it->second == on) continue;
    _tab_on[id] = on;
    const M::TabLook look = M::tab_look(on);
    auto s = flat_box(look.fill, look.border, float(f.round(8)));
    // An unselected tab draws just its border, with no fill.
    s->draw_center = look.filled;
    s->set_content_margin(engine::SIDE_LEFT, f.ms(6));
    s->set_content_margin(engine::SIDE_RIGHT, f.ms(6));
    for (const char* state : {"normal", "hover", "pressed", "focus"}) button->add_theme_stylebox_override(state, s);
    button->add_theme_color_override("font_color", look.text);
    font(button, f.font(12));
  }
  if (auto* input = view->input_field()) input->set_placeholder(M::placeholder(current, view->TABS()));
}

void HudCleanMobile::_xp_bars() {
  HUD* h = hud();
  if (!h) return;
  const M::Frame f = frame();
  for (auto* child : h->get_children()) {
    auto* xp = dynamic_cast<XpBar*>(child);
    if (!xp) continue;
    // Scaled by height alone: 10 units on a HUD 600 high, 12 on one 720 high.
    const float height = 10.0f * f.hud().y / M::FRAME.y;
    xp->set_anchors_preset(engine::LayoutPreset::BottomWide);
    xp->set_offset(engine::SIDE_LEFT, 0);
    xp->set_offset(engine::SIDE_RIGHT, 0);
    xp->set_offset(engine::SIDE_TOP, -height);
    xp->set_offset(engine::SIDE_BOTTOM, 0);
    engine::ProgressBar* bar = xp->_bar();
    if (!bar) continue;
    if (first_time(xp, "xp")) {
      bar->add_theme_stylebox_override("fill", flat_box(UITokens::GOLD_500, UITokens::GOLD_500, 0, 0));
      bar->add_theme_stylebox_override("background", flat_box(Color(0, 0, 0, 0.55f), Color(0, 0, 0, 0), 0, 0));
    }
    if (engine::Label* label = xp->label()) {
      // Written again on each pass, so the label follows the bar's value without a signal of its
      // own.
      label->set_text(M::exp_label(bar->get_value(), bar->get_max()));
      label->set_anchors_preset(engine::LayoutPreset::BottomLeft);
      label->set_offset(engine::SIDE_LEFT, f.ms(24));
      label->set_offset(engine::SIDE_TOP, -f.ms(18));
      label->set_offset(engine::SIDE_RIGHT, f.ms(400));
      label->set_offset(engine::SIDE_BOTTOM, 0);
      label->set_horizontal_alignment(engine::HAlignment::Left);
      font(label, M::exp_font(f));
    }
  }
}

}  // namespace client
