/*
 * Builds the phone HUD's own controls on a full-screen layer and keeps them in step with the
 * game's services. The first entry into the tree builds everything once from the host's frame, and
 * a timed refresh then re-places the controls and fills in bag count, ping, quest, mail and
 * quick-slot state. Ally chips are updated every frame instead, because they follow moving
 * members. Presses go outward: menu actions through the menu bar's signal, potions and quick item
 * to their services, member entries to chat, session or HUD. Services are looked up at each use
 * and may be absent.
 */
#include "client/hud/mobile/hud_mobile_wire.h"

#include <algorithm>
#include <cmath>

#include "client/faces/chat_face.h"
#include "client/faces/hero_face.h"
#include "client/faces/hud_place_views.h"
#include "client/faces/mail_face.h"
#include "client/faces/party_face.h"
#include "client/hud/hud_manager.h"
#include "client/hud/item_icons.h"
#include "client/hud/items/potion_slots.h"
#include "client/hud/items/quick_use_bar.h"
#include "client/hud/top/menu_bar.h"
#include "client/net/network_client.h"
#include "client/session/auth_manager.h"
#include "client/session/bag_count.h"
#include "client/tokens/palette.h"
#include "client/tokens/ui_tokens.h"
#include "client/hud/ui_layers.h"
#include "client/ui_kit/flat_box.h"
#include "client/ui_kit/line_icon.h"
#include "engine/app/app.h"
#include "engine/core/input_event.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/core/utf8.h"
#include "engine/io/dict.h"
#include "engine/render/draw_list.h"
#include "engine/render/node_2d.h"
#include "engine/render/texture_cache.h"
#include "engine/render/viewport.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/grid_container.h"
#include "engine/ui/gui.h"
#include "engine/ui/label.h"
#include "engine/ui/line_edit.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/style_box.h"
#include "engine/ui/texture_rect.h"

namespace client {

using engine::Color;
using engine::Control;
using engine::Rect2;
using engine::Vector2;
using W = HudMobileWireModel;
using MM = HudMobileModel;

namespace {

// One style box serves all five states, so these buttons look the same when hovered, pressed or
// disabled. A later change to the box would show in every state, so a state that should differ
// needs a box of its own.
void all_states(engine::Button* b, const std::shared_ptr<engine::StyleBoxFlat>& s) {
  for (const char* state : {"normal", "hover", "pressed", "focus", "disabled"}) b->add_theme_stylebox_override(state, s);
}

engine::Label* label(engine::Node* parent, const char* name, const std::string& text, int size, Color color) {
  auto* l = parent->add_child<engine::Label>(name, text);
  l->add_theme_font_size_override("font_size", size);
  l->add_theme_color_override("font_color", color);
  // Labels often lie on top of buttons here. Ignoring the mouse lets a press on the text reach the
  // button below.
  l->set_mouse_filter(engine::MouseFilter::Ignore);
  return l;
}

// The three-bar latency glyph.
class PingGlyph : public Control {
 public:
  PingGlyph() : Control("PingGlyph") { set_mouse_filter(engine::MouseFilter::Ignore); }
  void set_colour(Color c) {
    // refresh passes the colour on each run, changed or not. Leaving early on an equal colour
    // avoids a redraw each time.
    if (c == _c) return;
    _c = c;
    queue_redraw();
  }

 protected:
  void _draw(engine::DrawList& list) override {
    // The bars depend on the width alone, so the glyph's height only matters to the row that
    // centres it.
    for (const Rect2& r : W::ping_bars(get_size().x)) list.draw_rect(r, _c);
  }

 private:
  Color _c = UITokens::ALERT;
};

// The dashed outline of the empty quick-use button.
class DashedOutline : public Control {
 public:
  DashedOutline(float dash, float width) : Control("Dashes"), _dash(dash), _width(width) {
    set_mouse_filter(engine::MouseFilter::Ignore);
  }

 protected:
  void _draw(engine::DrawList& list) override {
    // The rectangle is drawn in by one stroke width on each side, which keeps the line inside the
    // button. With a stroke of 1, a 37 × 37 control gets its outline at (1, 1) with size 35 × 35.
    list.draw_dashed_rect(Rect2({}, get_size()).grow(-_width), UITokens::HUD_MUTED.with_alpha(0.9f), _width, _dash,
                          _dash);
  }

 private:
  float _dash, _width;
};

// The arrow of an ally chip, turned toward the member.
class ChipArrow : public Control {
 public:
  explicit ChipArrow(float unit) : Control("Arrow"), _u(unit) { set_mouse_filter(engine::MouseFilter::Ignore); }

 protected:
  void _draw(engine::DrawList& list) override {
    const Vector2 c = get_size() * 0.5f;
    // At rotation 0 the tip is at (7, 0), so the arrow points right and the angle set on the
    // control is measured from there. The farthest corner, (-5, 5), lies about 7.1 units from the
    // centre, so in the 16-unit box update_allies gives it the arrow stays inside at any angle.
    std::vector<Vector2> pts = {{7, 0}, {-5, -5}, {-2, 0}, {-5, 5}};
    for (auto& p : pts) p = c + p * _u;
    list.draw_colored_polygon(pts, UITokens::INFO);
  }

 private:
  float _u;
};

}  // namespace

HudMobileWire::HudMobileWire() : Control(W::NODE_NAME) {
  set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
  // The layer covers the whole screen, so it must let presses through. Otherwise it would take the
  // touches meant for whatever lies under its empty areas.
  set_mouse_filter(engine::MouseFilter::Ignore);
}

// Entering the tree again only installs the service and stops at _built, so neither the children
// nor the inventory connection are made twice. _built is set before the host is needed, which
// means the host must already be reachable on the first entry.
void HudMobileWire::_enter_tree() {
  Control::_enter_tree();
  set_name(W::NODE_NAME);
  engine::services::install<HudMobileWire>(this);
  if (_built) return;
  _built = true;
  if (MobileWireHost* m = host()) set_theme(m->_mobile_theme());
  _build();
  if (auto* auth = engine::services::get<AuthManager>())
    auth->inventory_updated.connect(this, [this](const engine::Dict& items) {
      // The count is kept in a member because refresh also runs from the timer, where no inventory
      // is at hand. The label then shows the number from the last inventory update.
      _bag_items = bag_slots_used(items, W::BAG_SLOTS);
      refresh();
    });
  _layout();
  refresh();
  set_process(true);
  set_process_input(true);
}

// Takes a rectangle in design-frame units and converts it through the host. A null control or a
// missing host leaves everything as it was, so callers pass their references unchecked. The pivot
// is set from the size read back after set_size, and it goes to the centre so that _scale_touch
// enlarges the control in place.
void HudMobileWire::_place(Control* c, float x, float y, float w, float h) {
  MobileWireHost* m = host();
  if (!c || !m) return;
  c->set_position(m->_m(x, y));
  c->set_size({m->_ms(w), m->_ms(h)});
  c->set_pivot_offset(c->get_size() * 0.5f);
}

// Applies the player's touch-control scale on top of the placed size. Without a tree or touch
// controls the factor is 1, and it is written even then, so an earlier factor does not linger. The
// pivot is the centre: a 56-unit button at 1.25 becomes 70 units and grows by 7 on every side.
void HudMobileWire::_scale_touch(Control* c) {
  if (!c) return;
  float s = 1;
  if (engine::SceneTree* tree = get_tree())
    if (auto* touch = TouchControlsView::find(*tree)) s = float(touch->ui_scale());
  c->set_scale({s, s});
}

// Creates the children and wires their presses; positions come later from _layout. Icon sizes,
// fonts, radii and margins are computed here from one copy of the frame: on a HUD 853.33 wide,
// f.ms(22) is 22 × 853.33 / 1300, about 14.4. The three helpers at the end use the host without a
// check, relying on the one made here, so they must not be called from elsewhere without it.
void HudMobileWire::_build() {
  MobileWireHost* m = host();
  if (!m) return;
  const MM::Frame f = m->frame();
  auto panel_button = [&](const char* name, float radius, Color border) {
    auto* b = add_child<engine::Button>(name);
    all_states(b, flat_box(UITokens::HUD_PANEL.with_alpha(0.82f), border, float(f.round(radius))));
    b->set_focus_mode(engine::FocusMode::None);
    return b;
  };
  // Bag and menu, with the dot.
  _bag = panel_button("Bag", 12, UITokens::HUD_LINE);
  auto* bag_col = _bag->add_child<engine::VBoxContainer>("Col");
  bag_col->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
  bag_col->set_alignment(engine::BoxAlignment::Center);
  bag_col->set_mouse_filter(engine::MouseFilter::Ignore);
  auto* bag_icon = bag_col->add_child<LineIcon>("bag", UITokens::TEXT_100);
  bag_icon->set_custom_minimum_size({f.ms(22), f.ms(22)});
  bag_icon->set_mouse_filter(engine::MouseFilter::Ignore);
  bag_icon->set_h_size_flags(engine::SIZE_SHRINK_CENTER);
  _bag_count = label(bag_col, "Count", W::bag_text(0), f.font(9), UITokens::TEXT_200);
  _bag_count->set_horizontal_alignment(engine::HAlignment::Center);
  if (auto face = m->mono(f.font(9))) _bag_count->add_theme_font_override("font", face);
  _bag->pressed.connect(this, [this] { emit_action("equipment"); });

  _menu = panel_button("Menu", 12, UITokens::HUD_LINE);
  m->line_icon(_menu.get(), "menu", 22);
  _menu->pressed.connect(this, [this] { toggle_grid(); });
  // The dot is a sibling of the menu button, not its child, so the touch scale set on the button
  // does not affect it. _layout puts it on the button's corner, and being added later it is drawn
  // above it.
  auto* dot = add_child<engine::PanelContainer>("MailDot");
  dot->add_theme_stylebox_override("panel", flat_box(UITokens::ALERT, UITokens::HUD_RIM, 999, 2));
  dot->set_mouse_filter(engine::MouseFilter::Ignore);
  dot->set_visible(false);
  _dot = engine::Ref<Control>(dot);

  // Ping.
  auto* ping = add_child<engine::HBoxContainer>("Ping");
  ping->set_alignment(engine::BoxAlignment::Center);
  ping->set_mouse_filter(engine::MouseFilter::Ignore);
  ping->add_theme_constant_override("separation", f.round(4));
  auto* glyph = ping->add_child(std::make_unique<PingGlyph>());
  glyph->set_custom_minimum_size({f.ms(14), f.ms(12)});
  glyph->set_v_size_flags(engine::SIZE_SHRINK_CENTER);
  _glyph = engine::Ref<Control>(glyph);
  _ping = label(ping, "Label", "-- ms", f.font(10), UITokens::HUD_MUTED);
  if (auto face = m->mono(f.font(10))) _ping->add_theme_font_override("font", face);
  _ping_row = engine::Ref<Control>(ping);

  // Quest chip.
  _chip = add_child<engine::Button>("QuestChip");
  all_states(_chip.get(), flat_box(UITokens::HUD_PANEL.with_alpha(0.78f), UITokens::HUD_LINE, float(f.round(10))));
  _chip->set_focus_mode(engine::FocusMode::None);
  _chip->set_visible(false);
  auto* row = _chip->add_child<engine::HBoxContainer>("Row");
  row->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect, engine::LayoutPresetMode::Minsize, f.ms(8));
  row->add_theme_constant_override("separation", f.round(10));
  row->set_mouse_filter(engine::MouseFilter::Ignore);
  _chip_title = label(row, "Title", "", f.font(10), UITokens::GOLD_500);
  _chip_title->set_v_size_flags(engine::SIZE_SHRINK_CENTER);
  _chip_objective = label(row, "Objective", "", f.font(13), UITokens::TEXT_100);
  _chip_objective->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  // Clipping lets the objective shrink below its text width. With the expand flag it takes just
  // the space left over, so a long objective is cut off and does not push progress and chevron out
  // of the chip.
  _chip_objective->set_clip_text(true);
  _chip_objective->set_v_size_flags(engine::SIZE_SHRINK_CENTER);
  _chip_progress = label(row, "Progress", "", f.font(12), UITokens::TEXT_100);
  _chip_progress->set_v_size_flags(engine::SIZE_SHRINK_CENTER);
  if (auto face = m->mono(f.font(12))) _chip_progress->add_theme_font_override("font", face);
  auto* chev = row->add_child<engine::TextureRect>("Chevron");
  chev->set_texture(engine::texture_cache().get(W::tile_image("chev_right")));
  chev->set_custom_minimum_size({f.ms(18), f.ms(18)});
  chev->set_expand_mode(engine::ExpandMode::IgnoreSize);
  chev->set_mouse_filter(engine::MouseFilter::Ignore);
  chev->set_v_size_flags(engine::SIZE_SHRINK_CENTER);
  _chip->pressed.connect(this, [this] { emit_action("quests"); });

  _build_grid();
  _build_member_menu();
  _build_quick();
}

void HudMobileWire::_build_grid() {
  MobileWireHost* m = host();
  const MM::Frame f = m->frame();
  auto* grid = add_child<Control>("MenuGrid");
  grid->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
  // While visible, the grid takes every press over the full screen, so the HUD beneath it cannot
  // be used until it closes.
  grid->set_mouse_filter(engine::MouseFilter::Stop);
  grid->set_visible(false);
  _grid = engine::Ref<Control>(grid);
  auto* dim = grid->add_child<engine::PanelContainer>("Backdrop");
  dim->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
  dim->add_theme_stylebox_override("panel", flat_box(UITokens::SCRIM, UITokens::SCRIM.with_alpha(0), 0, 0));
  // The backdrop covers the grid, so it has to ignore the mouse. If it took the press, the grid's
  // handler would never see it and a tap outside would not close the menu.
  dim->set_mouse_filter(engine::MouseFilter::Ignore);
  // A press that reaches the grid itself fell outside the panel.
  grid->gui_input.connect(this, [this](const engine::InputEvent& e) {
    if ((e.type == engine::InputType::MouseButton || e.type == engine::InputType::Touch) && e.pressed) close_grid();
  });
  auto* panel = grid->add_child<engine::PanelContainer>("Panel");
  auto ps = flat_box(UITokens::HUD_GRID_PANEL, UITokens::GOLD_500.with_alpha(0.4f), float(f.round(16)));
  ps->set_content_margin(engine::SIDE_LEFT, f.ms(24));
  ps->set_content_margin(engine::SIDE_RIGHT, f.ms(24));
  ps->set_content_margin(engine::SIDE_TOP, f.ms(20));
  ps->set_content_margin(engine::SIDE_BOTTOM, f.ms(24));
  panel->add_theme_stylebox_override("panel", ps);
  // The panel stops presses that hit its gaps and captions. Passed on to the grid, they would
  // count as taps outside and close the menu.
  panel->set_mouse_filter(engine::MouseFilter::Stop);
  _grid_panel = engine::Ref<Control>(panel);
  auto* col = panel->add_child<engine::VBoxContainer>("Col");
  col->add_theme_constant_override("separation", f.round(14));
  auto* head = col->add_child<engine::HBoxContainer>("Header");
  head->add_theme_constant_override("separation", f.round(12));
  label(head, "Title", "MENU", f.font(22), UITokens::TEXT_100)->set_v_size_flags(engine::SIZE_SHRINK_CENTER);
  auto* hint = label(head, "Hint", "toque fora para fechar", f.font(11), UITokens::HUD_MUTED);
  hint->set_v_size_flags(engine::SIZE_SHRINK_CENTER);
  if (auto face = m->mono(f.font(11))) hint->add_theme_font_override("font", face);
  auto* spacer = head->add_child<Control>("Spacer");
  spacer->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  spacer->set_mouse_filter(engine::MouseFilter::Ignore);
  auto* close = head->add_child<engine::Button>("Close");
  m->flat_button(close, 44);
  m->line_icon(close, "close", 18);
  close->set_focus_mode(engine::FocusMode::None);
  close->pressed.connect(this, [this] { close_grid(); });
  _grid_close = engine::Ref<engine::Button>(close);
  // Each section becomes a caption and a six-column grid. The panel is 800 units wide: less 2 × 24
  // of margin that leaves 752, less five gaps of 12 it leaves 692, so a tile is about 115 units
  // wide against a minimum height of 112.
  for (const W::Section& s : W::sections()) {
    auto* caption = label(col, "Caption", s.caption, f.font(11), UITokens::HUD_MUTED);
    if (auto face = m->mono(f.font(11))) caption->add_theme_font_override("font", face);
    auto* tiles = col->add_child<engine::GridContainer>("Tiles");
    tiles->set_columns(6);
    tiles->add_theme_constant_override("h_separation", f.round(12));
    tiles->add_theme_constant_override("v_separation", f.round(12));
    for (const W::Entry& e : s.tiles) {
      auto* t = tiles->add_child<engine::Button>("Tile_" + e.id);
      all_states(t, flat_box(Color(1, 1, 1, 0.04f), Color(1, 1, 1, 0.10f), float(f.round(10))));
      t->set_focus_mode(engine::FocusMode::None);
      t->set_h_size_flags(engine::SIZE_EXPAND_FILL);
      t->set_custom_minimum_size({0, f.ms(112)});
      auto* inner = t->add_child<engine::VBoxContainer>("Inner");
      inner->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
      inner->set_alignment(engine::BoxAlignment::Center);
      inner->set_mouse_filter(engine::MouseFilter::Ignore);
      auto* box = inner->add_child<engine::PanelContainer>("IconBox");
      auto bs = flat_box(UITokens::HUD_ICON_BOX, UITokens::GOLD_500.with_alpha(0.45f), float(f.round(10)));
      bs->set_content_margin_all(f.ms(8));
      box->add_theme_stylebox_override("panel", bs);
      box->set_custom_minimum_size({f.ms(52), f.ms(52)});
      box->set_h_size_flags(engine::SIZE_SHRINK_CENTER);
      box->set_mouse_filter(engine::MouseFilter::Ignore);
      auto* img = box->add_child<engine::TextureRect>("Image");
      img->set_texture(engine::texture_cache().get(W::tile_image(e.id), engine::TextureFilter::Nearest));
      img->set_expand_mode(engine::ExpandMode::IgnoreSize);
      img->set_stretch_mode(engine::StretchMode::KeepAspectCentered);
      img->set_mouse_filter(engine::MouseFilter::Ignore);
      auto* text = label(inner, "Text", e.text, f.font(13), UITokens::TEXT_100);
      text->set_horizontal_alignment(engine::HAlignment::Center);
      // The id is copied because the handler outlives this loop and must not hold a reference to
      // its entry.
      const std::string id = e.id;
      t->pressed.connect(this, [this, id] {
        // The grid closes before the action goes out, so whatever the action opens is not left
        // behind a layer that takes all presses.
        close_grid();
        emit_action(id);
      });
      // The map has one key space for all sections, so an id must be unique across them. A
      // repeated one would replace the earlier button in tile().
      _tiles[e.id] = engine::Ref<engine::Button>(t);
    }
  }
}

// Builds the menu once, empty of any name; open_member_menu fills in the header and pick_member
// acts on the remembered user. The entries touch each other, and the thin top border of each
// serves as the divider. Four entries would need 30 + 4 × 44 = 206 units of height before the
// panel's own margins, which fits the 240 that open_member_menu passes for its placement. Check
// that figure when adding entries.
void HudMobileWire::_build_member_menu() {
  MobileWireHost* m = host();
  const MM::Frame f = m->frame();
  auto* menu = add_child<engine::PanelContainer>("MemberMenu");
  menu->add_theme_stylebox_override(
      "panel", flat_box(UITokens::HUD_GRID_PANEL, UITokens::GOLD_500.with_alpha(0.5f), float(f.round(10))));
  menu->set_visible(false);
  _member = engine::Ref<engine::PanelContainer>(menu);
  auto* col = menu->add_child<engine::VBoxContainer>("Col");
  col->add_theme_constant_override("separation", 0);
  _member_header = label(col, "Header", "", f.font(11), UITokens::HUD_MUTED);
  _member_header->set_custom_minimum_size({0, f.ms(30)});
  _member_header->set_vertical_alignment(engine::VAlignment::Center);
  auto pad = std::make_shared<engine::StyleBoxEmpty>();
  pad->set_content_margin(engine::SIDE_LEFT, f.ms(12));
  pad->set_content_margin(engine::SIDE_RIGHT, f.ms(8));
  _member_header->add_theme_stylebox_override("normal", pad);
  if (auto face = m->mono(f.font(11))) _member_header->add_theme_font_override("font", face);
  for (const W::Entry& e : W::member_entries()) {
    auto* b = col->add_child<engine::Button>("Entry_" + e.id, e.text);
    b->set_custom_minimum_size({0, f.ms(44)});
    b->set_text_alignment(engine::HAlignment::Left);
    b->set_focus_mode(engine::FocusMode::None);
    b->add_theme_font_size_override("font_size", f.font(14));
    b->add_theme_color_override("font_color", e.id == "kick" ? UITokens::DANGER : UITokens::TEXT_100);
    auto normal = std::make_shared<engine::StyleBoxFlat>();
    normal->draw_center = false;
    normal->border_width[engine::SIDE_TOP] = 1;
    normal->set_border_color(Color(1, 1, 1, 0.08f));
    normal->set_content_margin(engine::SIDE_LEFT, f.ms(12));
    // Hover needs its own copy, because the other four states share the normal box and would get
    // the hover fill too. The copy is made after border and margin are set, so the text does not
    // shift on hover.
    auto hover = std::static_pointer_cast<engine::StyleBoxFlat>(normal->duplicate());
    hover->draw_center = true;
    hover->set_bg_color(Color(1, 1, 1, 0.06f));
    for (const char* state : {"normal", "pressed", "focus", "disabled"}) b->add_theme_stylebox_override(state, normal);
    b->add_theme_stylebox_override("hover", hover);
    const std::string id = e.id;
    b->pressed.connect(this, [this, id] { pick_member(id); });
    _entries[e.id] = engine::Ref<engine::Button>(b);
  }
}

// Builds three buttons whose index has a fixed meaning throughout: 0 and 1 are the potion slots, 2
// is the first slot of the quick-use bar. Only the first two have a fixed picture; the third gets
// its image from _refresh_quick, and the dashes and the plus sign belong to it alone.
void HudMobileWire::_build_quick() {
  MobileWireHost* m = host();
  const MM::Frame f = m->frame();
  const Color borders[3] = {UITokens::HUD_HP.with_alpha(0.7f), UITokens::HUD_MP.with_alpha(0.8f),
                            Color(1, 1, 1, 0.28f)};
  const char* images[2] = {W::POTION_HP_IMAGE, W::POTION_MP_IMAGE};
  for (int i = 0; i < 3; ++i) {
    auto* b = add_child<engine::Button>("Quick" + std::to_string(i));
    all_states(b, flat_box(UITokens::HUD_PANEL.with_alpha(0.82f), borders[i], float(f.round(10))));
    b->set_focus_mode(engine::FocusMode::None);
    if (i == 2) {
      // The stroke is kept at 1 or more. On a HUD 853.33 wide, 1.5 frame units come to about 0.98,
      // which the lower bound raises to 1.
      auto* dashes = b->add_child(std::make_unique<DashedOutline>(f.ms(5), std::max(1.0f, f.ms(1.5f))));
      dashes->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
    }
    auto* img = b->add_child<engine::TextureRect>("Image");
    img->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect, engine::LayoutPresetMode::Minsize, f.ms(12));
    img->set_expand_mode(engine::ExpandMode::IgnoreSize);
    img->set_stretch_mode(engine::StretchMode::KeepAspectCentered);
    img->set_texture_filter(engine::TextureFilter::Nearest);
    img->set_mouse_filter(engine::MouseFilter::Ignore);
    if (i < 2) img->set_texture(engine::texture_cache().get(images[i], engine::TextureFilter::Nearest));
    auto* count = label(b, "Count", "", f.font(10), UITokens::TEXT_100);
    count->set_anchors_and_offsets_preset(engine::LayoutPreset::BottomRight, engine::LayoutPresetMode::Minsize, f.ms(4));
    // The count is anchored to the bottom right corner and grows left and up, so a longer number
    // stays inside the button.
    count->set_h_grow_direction(engine::GrowDirection::Begin);
    count->set_v_grow_direction(engine::GrowDirection::Begin);
    if (auto face = m->mono(f.font(10))) count->add_theme_font_override("font", face);
    if (i == 2) {
      auto* plus = b->add_child<LineIcon>("plus", UITokens::HUD_MUTED);
      const float s = f.ms(18);
      plus->set_anchors_preset(engine::LayoutPreset::Center);
      plus->set_offset(engine::SIDE_LEFT, -s / 2);
      plus->set_offset(engine::SIDE_RIGHT, s / 2);
      plus->set_offset(engine::SIDE_TOP, -s / 2);
      plus->set_offset(engine::SIDE_BOTTOM, s / 2);
      plus->set_mouse_filter(engine::MouseFilter::Ignore);
      _plus = engine::Ref<Control>(plus);
    }
    // The slot is looked up at the press, not at build time, so the third button uses whatever
    // item is there now. With an empty slot it opens the equipment window, where the player can
    // choose one.
    b->pressed.connect(this, [this, i] {
      if (i < 2) {
        if (auto* p = engine::services::get<PotionSlots>()) p->use(i);
        return;
      }
      auto* q = engine::services::get<QuickUseBar>();
      if (!q) return;
      if (!q->_slots()[0].empty()) q->use_slot(0);
      else emit_action("equipment");
    });
    // The position in _quick is the index that quick(), _layout and _refresh_quick rely on, so the
    // order of this loop must stay.
    _quick.push_back({engine::Ref<engine::Button>(b), engine::Ref<engine::TextureRect>(img),
                      engine::Ref<engine::Label>(count)});
  }
}

// Rectangles are in units of the 1300 × 600 frame. The dot spans x 1094 to 1104 and y 82 to 92,
// across the top edge of the menu button, which starts at y 86. The quick buttons start at 560,
// 626 and 692, a step of 66 for a width of 56, leaving gaps of 10. The grid panel runs from 250 to
// 1050 and from 70 to 530, centred both ways. Moving a button means moving what sits on it as
// well.
void HudMobileWire::_layout() {
  MobileWireHost* m = host();
  if (!m) return;
  _place(_bag.get(), 1060, 20, 56, 56);
  _place(_menu.get(), 1060, 86, 56, 56);
  _place(_dot.get(), 1094, 82, 10, 10);
  _place(_chip.get(), 490, 88, 320, 44);
  _place(_ping_row.get(), 1150, 170, 108, 14);
  for (int i = 0; i < int(_quick.size()); ++i) _place(_quick[size_t(i)].button.get(), 560 + 66.0f * float(i), 512, 56, 56);
  _scale_touch(_bag.get());
  _scale_touch(_menu.get());
  for (auto& q : _quick) _scale_touch(q.button.get());
  _place(_grid_panel.get(), 250, 70, 800, 460);
}

// Safe to run at any time and repeatedly: every value is read afresh and every reference checked.
// It lays out first, so a changed HUD size or touch scale is picked up here without a separate
// signal.
void HudMobileWire::refresh() {
  _layout();
  if (auto* l = _bag_count.get()) {
    l->set_text(W::bag_text(_bag_items));
    l->add_theme_color_override("font_color", W::bag_colour(_bag_items));
  }
  auto* net = engine::services::get<NetworkClient>();
  // Without a network client the round trip is passed as -1, and the model chooses label and
  // colour for that as for any other value.
  const W::Ping ping = W::ping(net ? net->rtt_ms : -1.0);
  _ping_colour = ping.colour;
  if (auto* g = dynamic_cast<PingGlyph*>(_glyph.get())) g->set_colour(ping.colour);
  if (auto* l = _ping.get()) l->set_text(ping.label);
  if (auto* chip = _chip.get()) {
    W::Chip c;
    if (auto* hub = engine::services::get<HUDManager>())
      c = W::quest_chip(host() && host()->in_party(), hub->active_quests, hub->current_quest_title,
                        hub->current_quest_objective, hub->current_quest_progress);
    chip->set_visible(c.shown);
    if (auto* l = _chip_title.get()) l->set_text(c.title);
    if (auto* l = _chip_objective.get()) l->set_text(c.objective);
    if (auto* l = _chip_progress.get()) l->set_text(c.progress);
  }
  if (auto* dot = _dot.get()) {
    auto* mail = engine::services::get<MailFace>();
    dot->set_visible(mail && mail->unread_total() > 0);
  }
  _refresh_quick();
  // A window can also be opened without using a tile, for example by another part of the HUD. The
  // menu gives way to it at the next refresh.
  if (_grid && _grid->is_visible() && get_tree() && UiLayers::window_open(*get_tree())) close_grid();
}

// The desktop potion and quick-use bars stay hidden but still own the items: this layer reads
// their counts and calls them on a press. Hiding is repeated on each refresh, which also covers a
// bar that was not there before.
void HudMobileWire::_refresh_quick() {
  auto* potions = engine::services::get<PotionSlots>();
  auto* quick = engine::services::get<QuickUseBar>();
  // Hidden through their own switch, so their placement timers keep them hidden.
  if (potions) potions->set_hidden_by_chat(true);
  if (quick) quick->set_hidden_by_chat(true);
  for (int i = 0; i < 2 && i < int(_quick.size()); ++i) {
    const W::Quick q = W::potion(potions ? potions->_count(i) : 0);
    if (auto* l = _quick[size_t(i)].count.get()) l->set_text(q.count);
    if (auto* b = _quick[size_t(i)].button.get()) {
      // Only the alpha is replaced, so a tint set on the button elsewhere is kept.
      Color mod = b->get_modulate();
      mod.a = q.opacity;
      b->set_modulate(mod);
    }
  }
  // The list is empty if nothing has been built, so the third button must not be indexed before
  // this check.
  if (_quick.size() < 3) return;
  const std::string id = quick ? quick->_slots()[0] : std::string();
  const W::Quick q = W::quick_item(id, quick && !id.empty() ? quick->_count(id) : 0);
  if (auto* l = _quick[2].count.get()) l->set_text(q.count);
  if (auto* p = _plus.get()) p->set_visible(q.plus);
  if (auto* img = _quick[2].image.get()) {
    // The texture starts out null and is set even then. That clears the old picture when the slot
    // has been emptied or its item is no longer found.
    std::shared_ptr<engine::Texture> icon;
    if (!id.empty() && quick) {
      const engine::Dict entry = quick->_find(id);
      if (!entry.empty())
        icon = item_icons::for_item(entry);
    }
    img->set_texture(icon);
  }
}

void HudMobileWire::toggle_grid() {
  Control* g = _grid.get();
  if (!g) return;
  if (g->is_visible()) {
    close_grid();
    return;
  }
  g->set_visible(true);
  // The quick buttons are added after the grid and would otherwise lie above it. As the last child
  // the grid covers them and gets the press first.
  move_child(g, get_child_count() - 1);
}

void HudMobileWire::close_grid() {
  if (Control* g = _grid.get()) g->set_visible(false);
}

// Gives null for an unknown id, as the similar lookups below do for an unknown key or an index out
// of range, so callers must check the result.
engine::Button* HudMobileWire::tile(const std::string& id) const {
  auto it = _tiles.find(id);
  return it == _tiles.end() ? nullptr : it->second.get();
}

engine::Button* HudMobileWire::member_entry(const std::string& id) const {
  auto it = _entries.find(id);
  return it == _entries.end() ? nullptr : it->second.get();
}

engine::Button* HudMobileWire::quick(int i) const {
  return i >= 0 && i < int(_quick.size()) ? _quick[size_t(i)].button.get() : nullptr;
}
engine::Label* HudMobileWire::quick_count(int i) const {
  return i >= 0 && i < int(_quick.size()) ? _quick[size_t(i)].count.get() : nullptr;
}
engine::TextureRect* HudMobileWire::quick_image(int i) const {
  return i >= 0 && i < int(_quick.size()) ? _quick[size_t(i)].image.get() : nullptr;
}

// A chip stays in the map while it is hidden, so a result that is not null does not mean the
// member is on screen.
engine::Control* HudMobileWire::ally_chip(const std::string& user) const {
  auto it = _allies.find(user);
  return it == _allies.end() ? nullptr : it->second.chip.get();
}

// Actions take the menu bar's own signal, so its listeners serve both the bar and this layer.
// Without a menu bar the press does nothing.
void HudMobileWire::emit_action(const std::string& id) {
  if (auto* bar = engine::services::get<MenuBar>()) bar->action_requested.emit(id);
}

// Opens the menu for one member, or moves it if it is already open. The user is remembered for
// pick_member, while the name only goes into the header. A height of 0 leaves the real height to
// the content, so the placement works with an assumed 240 units and the HUD height instead of a
// measured size.
void HudMobileWire::open_member_menu(const std::string& u, const std::string& name_, float y) {
  auto* menu = _member.get();
  MobileWireHost* m = host();
  if (!menu || !m) return;
  _member_user = u;
  if (auto* h = _member_header.get()) h->set_text(W::member_header(name_));
  menu->set_custom_minimum_size({m->_ms(196), 0});
  menu->set_size({m->_ms(196), 0});
  menu->set_visible(true);
  menu->set_position({m->_m(276, 0).x, W::member_menu_y(y, m->_vhud().y, m->_ms(240))});
  move_child(menu, get_child_count() - 1);
}

void HudMobileWire::pick_member(const std::string& entry) {
  if (auto* menu = _member.get()) menu->set_visible(false);
  // Works on a copy, so the chosen user stays the same even if one of the calls below opens the
  // menu for someone else.
  const std::string user = _member_user;
  auto* auth = engine::services::get<AuthManager>();
  if (entry == "whisper") {
    ChatFace* view = engine::services::get<ChatFace>();
    auto* chat = dynamic_cast<Control*>(view);  // the chat window serves its own face
    if (!view || !chat) return;
    // The chat has to be open and visible before its input can usefully take the focus. The text
    // is set before the caret, since the column refers to the new text.
    view->set_chat_minimized(false);
    chat->set_visible(true);
    if (engine::LineEdit* input = view->input_field()) {
      const std::string text = W::whisper_text(user);
      input->set_text(text);
      input->grab_focus();
      // The caret counts characters, not bytes: "José" is 5 bytes in UTF-8 but 4 characters, and
      // the byte length would point past the end.
      input->set_caret_column(int(engine::utf8_length(text)));
    }
  } else if (entry == "profile") {
    if (auth) auth->inspect_request(user);
  } else if (entry == "leader") {
    if (auto* hub = engine::services::get<HUDManager>()) hub->notify(W::LEADER_NOTICE, Palette::TEXT_DIM, false);
  } else if (entry == "kick") {
    if (auth) auth->party_kick(user);
  }
}

// Closes the member menu on a press outside it. Releases and moves are skipped, and a press inside
// is left to the entry buttons. The event is not marked as handled, so the same press can still
// act on what it hits.
void HudMobileWire::_input(engine::InputEvent& e) {
  auto* menu = _member.get();
  if (!menu || !menu->is_visible()) return;
  if (!((e.type == engine::InputType::MouseButton || e.type == engine::InputType::Touch) && e.pressed)) return;
  if (!menu->get_global_rect().has_point({e.x, e.y})) menu->set_visible(false);
}

void HudMobileWire::_process(double delta) {
  update_allies();
  _clock += delta;
  if (_clock < W::REFRESH_S) return;
  // The clock restarts at 0 and drops any overshoot, so a refresh comes at the first frame at or
  // after REFRESH_S, and a long stall causes one refresh, not several.
  _clock = 0;
  refresh();
}

// Shows one chip for each listed member the model wants shown. Chips are created on first need,
// keyed by username, then reused and merely hidden, so members going in and out of view do not
// rebuild controls every frame.
void HudMobileWire::update_allies() {
  engine::SceneTree* tree = get_tree();
  MobileWireHost* m = host();
  if (!tree || !m) return;
  auto* party = engine::services::get<PartyFace>();
  std::vector<std::string> seen;
  if (party && party->has_party()) {
    const MM::Frame f = m->frame();
    const Vector2 hud = f.hud();
    engine::Transform2D canvas;
    if (engine::App* app = engine::App::current()) canvas = app->viewport().get_canvas_transform();
    Vector2 ref;
    if (auto hero = local_hero_position())
      ref = *hero;
    else
      ref = canvas.affine_inverse().xform(hud * 0.5f);
    const std::string own = [] {
      auto* net = engine::services::get<NetworkClient>();
      return net ? net->get_username() : std::string();
    }();
    const engine::Dict members = party->get_members();
    if (members.is_array())
      for (const auto& member : members) {
        if (!W::member_listed(member, own)) continue;
        const std::string user = engine::get_str(member, "username");
        const Vector2 world(float(engine::get_float(member, "x")), float(engine::get_float(member, "y")));
        const Vector2 screen = canvas.xform(world);
        const W::Ally a = W::ally(member, screen, hud, f.ms(18), {f.ms(80), f.ms(22)}, (world - ref).length(),
                                  party->get_member_char(user));
        // Skipping a member here leaves the name out of seen, and the loop at the end then hides
        // any chip it had.
        if (!a.shown) continue;
        Control* chip = ally_chip(user);
        if (!chip) {
          auto* panel = add_child<engine::PanelContainer>("Ally_" + user);
          auto s = flat_box(UITokens::HUD_PANEL.with_alpha(0.7f), UITokens::INFO_BORDER, float(f.round(14)));
          s->set_content_margin(engine::SIDE_LEFT, f.ms(6));
          s->set_content_margin(engine::SIDE_RIGHT, f.ms(10));
          s->set_content_margin(engine::SIDE_TOP, f.ms(4));
          s->set_content_margin(engine::SIDE_BOTTOM, f.ms(4));
          panel->add_theme_stylebox_override("panel", s);
          panel->set_mouse_filter(engine::MouseFilter::Ignore);
          auto* row = panel->add_child<engine::HBoxContainer>("Row");
          row->add_theme_constant_override("separation", f.round(6));
          row->set_mouse_filter(engine::MouseFilter::Ignore);
          auto* arrow = row->add_child(std::make_unique<ChipArrow>(f.ms(1)));
          arrow->set_custom_minimum_size({f.ms(16), f.ms(16)});
          // The pivot is the middle of the 16-unit box, so the arrow turns on the spot. At the
          // default corner pivot it would swing out of the chip.
          arrow->set_pivot_offset({f.ms(8), f.ms(8)});
          engine::Label* text = label(row, "Label", "", f.font(11), UITokens::INFO_TEXT);
          _allies[user] = {engine::Ref<Control>(panel), engine::Ref<Control>(arrow), engine::Ref<engine::Label>(text)};
          chip = panel;
        }
        const AllyChip& parts = _allies[user];
        if (auto* l = parts.text.get()) l->set_text(a.text);
        if (auto* arrow = parts.arrow.get()) arrow->set_rotation(a.angle);
        // The text must be set before this, because the chip's size follows from it. Position
        // comes last, as it centres that size: a chip 60 wide with its centre at x 100 starts at x
        // 70.
        chip->set_size(chip->get_combined_minimum_size());
        chip->set_position(a.centre - chip->get_size() * 0.5f);
        chip->set_visible(true);
        seen.push_back(user);
      }
  }
  // Without a party seen is empty, so this also hides all chips once the party has ended.
  for (auto& [user, parts] : _allies)
    if (Control* c = parts.chip.get(); c && std::find(seen.begin(), seen.end(), user) == seen.end()) c->set_visible(false);
}

}  // namespace client
