/*
 * Builds the map window once: a canvas beside a column with the search, filters, categories and
 * centring button, or on touch a canvas with that column in a pane over it. The canvas owns the
 * model; the controls pass changes to it and read counts and results back. Filter flags live in
 * this window, while category switches live in WorldOverview. The canvas must have loaded before
 * the column is built, because the check box texts count its services.
 */
#include "client/windows/map/world_map_window.h"

#include <algorithm>

#include "client/hud/ui_scale_manager.h"
#include "client/hud/world_overview.h"
#include "client/tokens/palette.h"
#include "client/ui_kit/hud_widgets.h"
#include "client/windows/map/map_canvas.h"
#include "engine/core/scene_tree.h"
#include "engine/io/dict.h"
#include "engine/render/texture.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/check_box.h"
#include "engine/ui/grid_container.h"
#include "engine/ui/gui.h"
#include "engine/ui/label.h"
#include "engine/ui/line_edit.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/scroll_container.h"
#include "engine/ui/texture_rect.h"

namespace client {

using namespace engine;

namespace {

// The desktop canvas of 660 px and the side column of 200 leave 80 px of the width for the frame
// and gaps.
constexpr Vector2 DESKTOP_SIZE{940, 600};
constexpr Vector2 CANVAS_MIN{660, 500};

// One marker filter; the member pointer lets a single loop read and write a different flag for
// each row.
struct FilterRow {
  const char* id;
  const char* text;
  Color colour;
  bool MapFilters::*flag;
};
const FilterRow FILTER_ROWS[] = {
    {"town", "Vilas e portas", Palette::GOLD_BRIGHT, &MapFilters::town},
    {"cave", "Cavernas e esgotos", Palette::TEXT, &MapFilters::cave},
    {"poi", "Pontos de interesse", Palette::GOLD, &MapFilters::poi},
    {"party", "Grupo", Palette::MP_BLUE_BRT, &MapFilters::party},
};

// Sets the normal, hover, pressed and hover-pressed colours alike, so the text keeps its colour as
// the box is used.
void colour_text(Button* b, Color c) {
  for (const char* k : {"font_color", "font_hover_color", "font_pressed_color", "font_hover_pressed_color"})
    b->add_theme_color_override(k, c);
}

Label* heading(Control* into, const std::string& text, Color c = Palette::GOLD) {
  auto* l = into->add_child(HudWidgets::label(text, "BodyLabel"));
  l->add_theme_color_override("font_color", c);
  return l;
}

// Old result buttons may be under the pointer: they go at the end of the
// frame, renamed so their successors keep the names.
void clear(Control* c) {
  // The number keeps the new names apart when several children go at once. Children already queued
  // are skipped, so a second search in the same frame does not rename them again.
  int n = 0;
  for (Node* child : c->get_children()) {
    if (child->is_queued_for_deletion()) continue;
    if (auto* item = dynamic_cast<CanvasItem*>(child)) item->set_visible(false);
    child->set_name("Gone" + std::to_string(n++) + "_" + std::string(child->get_name()));
    child->queue_free();
  }
}

}  // namespace

WorldMapWindow::WorldMapWindow() : DraggableWindow(NODE_NAME) {
  can_minimize = false;
  can_resize = false;
  auto_scroll = false;
  min_window_size = DESKTOP_SIZE;
}

// The base's _ready comes last, once _build has set title_bar_path and made the nodes. Each
// opening centres the view on the hero, and each closing lets the canvas drop its pictures.
void WorldMapWindow::_ready() {
  WorldOverview::hook();
  _build();
  window_opened.connect(this, [this] {
    if (_canvas) _canvas->focus_player();
  });
  window_closed.connect(this, [this] {
    if (_canvas) _canvas->let_go_of_pictures();
  });
  DraggableWindow::_ready();
}

void WorldMapWindow::_build() {
  // A second call would add every child again.
  if (_built) return;
  _built = true;
  const bool compact = UIScaleManager::is_touch_compact();
  Vector2 canvas_size = CANVAS_MIN;
  if (compact) {
    // Without a tree a 960 by 540 viewport is assumed. That gives a canvas of 820 by 412 and a
    // window of 940 by 524, the width held by the desktop size and the height by the viewport.
    const Vector2 vp = get_tree() ? Gui::of(*get_tree()).viewport_rect().size : Vector2(960, 540);
    canvas_size = {std::max(200.0f, vp.x - 140), std::max(160.0f, vp.y - 128)};
    min_window_size = {std::min(DESKTOP_SIZE.x, vp.x - 16), std::min(DESKTOP_SIZE.y, vp.y - 16)};
  }
  title_bar_path = "Margin/VBox/TitleBar";
  set_custom_minimum_size(min_window_size);
  set_size(min_window_size);
  WindowBody body = HudWidgets::window_body(this, TITLE);
  auto* row = body.body->add_child<HBoxContainer>("Row");
  row->set_v_size_flags(SIZE_EXPAND_FILL);
  // The canvas sits in an area of its own so the phone's pane can lie over it.
  auto* area = row->add_child<Control>("MapArea");
  area->set_custom_minimum_size(canvas_size);
  area->set_h_size_flags(SIZE_EXPAND_FILL);
  area->set_v_size_flags(SIZE_EXPAND_FILL);
  // The filters are handed over before loading, so the canvas starts with the same flags the check
  // boxes will show.
  _canvas = area->add_child<MapCanvas>();
  _canvas->set_anchors_and_offsets_preset(LayoutPreset::FullRect);
  _canvas->set_filters(_filters);
  _canvas->load();  // the category counts below read it

  if (compact) {
    auto* pane = area->add_child<PanelContainer>("FiltersPane");
    pane->set_anchors_and_offsets_preset(LayoutPreset::LeftWide);
    // The pane ends 112 px short of the canvas's width and the button starts 104 px from its right
    // edge, so the open pane never covers the button that closes it.
    pane->set_offset(SIDE_RIGHT, canvas_size.x - 112);
    pane->set_visible(false);
    _pane = pane;
    auto* scroll = pane->add_child<ScrollContainer>("Scroll");
    scroll->set_horizontal_scroll_mode(ScrollMode::Disabled);
    _column = scroll->add_child<VBoxContainer>("Column");
    // 28 px narrower than the pane, which leaves room beside the column inside the scroll area.
    _column->set_custom_minimum_size({canvas_size.x - 140, 0});
    _filters_button = area->add_child<Button>("FiltersButton", "Filtros");
    _filters_button->set_toggle_mode(true);
    // Only the anchors are preset here; the four offsets then make a button 96 px wide and 44
    // high, 8 px from the corner.
    _filters_button->set_anchors_preset(LayoutPreset::TopRight);
    _filters_button->set_offset(SIDE_LEFT, -104);
    _filters_button->set_offset(SIDE_TOP, 8);
    _filters_button->set_offset(SIDE_RIGHT, -8);
    _filters_button->set_offset(SIDE_BOTTOM, 52);
    _filters_button->toggled.connect(this, [this](bool on) {
      if (_pane) _pane->set_visible(on);
    });
  } else {
    auto* scroll = row->add_child<ScrollContainer>("Side");
    scroll->set_custom_minimum_size({200, 0});
    scroll->set_horizontal_scroll_mode(ScrollMode::Disabled);
    _column = scroll->add_child<VBoxContainer>("Column");
    _column->set_custom_minimum_size({190, 0});
  }
  _build_column(_column, compact);
  // The desktop column is narrow: its texts go a size down to fit it.
  if (!compact)
    for (Control* c : _column->find_children_of<Control>(true)) c->add_theme_font_size_override("font_size", 14);

  // The info line lies along the canvas's foot: under it, 600 px cannot
  // hold the title, the 500 px canvas and the line inside the frame.
  _info = area->add_child(HudWidgets::label("", "SmallLabel"));
  _info->set_name("Info");
  // The line lies over the canvas, so it must let the pointer through or dragging and hovering
  // would stop at the foot of the map.
  _info->set_mouse_filter(MouseFilter::Ignore);
  _info->set_anchors_and_offsets_preset(LayoutPreset::BottomWide);
  _info->set_offset(SIDE_LEFT, 8);
  _info->set_offset(SIDE_TOP, -24);
  _info->set_offset(SIDE_BOTTOM, -4);
  _info->add_theme_color_override("font_color", Palette::TEXT);
  _info->add_theme_color_override("font_outline_color", Color::black());
  _info->add_theme_constant_override("outline_size", 4);
  _info->set_visible(!compact);
  _canvas->hover_text.connect(this, [this](const std::string& t) {
    if (_info) _info->set_text(t);
  });
}

// Fills the column from top to bottom for both layouts; touch gets taller controls, two columns of
// filter boxes and no mouse help.
void WorldMapWindow::_build_column(VBoxContainer* col, bool compact) {
  col->add_theme_constant_override("separation", 6);
  _search = col->add_child<LineEdit>("Search");
  _search->set_placeholder(SEARCH_PLACEHOLDER);
  _search->set_clear_button_enabled(true);
  _search->set_custom_minimum_size({0, compact ? 44.0f : 30.0f});
  _search->text_changed.connect(this, [this](const std::string& t) { _on_search(t); });
  _results = col->add_child<VBoxContainer>("Results");

  // Makes the holder for a set of check boxes: a plain column on the desktop, a grid of two
  // columns on touch.
  auto boxes = [&](const char* name) -> Control* {
    if (!compact) return col->add_child<VBoxContainer>(name);
    auto* grid = col->add_child<GridContainer>(name);
    grid->set_columns(2);
    return grid;
  };
  heading(col, "Mostrar");
  Control* filters = boxes("Filters");
  for (const FilterRow& f : FILTER_ROWS) {
    auto* b = filters->add_child<CheckBox>(std::string("Filter_") + f.id, f.text);
    _filter_boxes[f.id] = b;
    b->set_pressed_no_signal(_filters.*(f.flag));
    colour_text(b, f.colour);
    if (compact) b->set_custom_minimum_size({0, 40});
    // The member pointer is captured by value, so each box changes its own flag in _filters; the
    // canvas is then given the whole set.
    b->toggled.connect(this, [this, flag = f.flag](bool on) {
      _filters.*flag = on;
      _canvas->set_filters(_filters);
  _canvas->load();  // the category counts below read it
    });
  }
  heading(col, "Serviços");
  Control* cats = boxes("Categories");
  for (const auto& c : WorldOverview::categories()) {
    const std::string id = engine::get_str(c, "id");
    auto* line = cats->add_child<HBoxContainer>("Cat_" + id);
    // A category without an icon gets only its check box. A narrow icon keeps its own width, a
    // wide one is held to 18 px.
    if (auto icon = WorldOverview::category_icon(id)) {
      auto* t = line->add_child<TextureRect>("Icon");
      t->set_texture(icon);
      t->set_expand_mode(ExpandMode::IgnoreSize);
      t->set_stretch_mode(StretchMode::KeepAspectCentered);
      t->set_custom_minimum_size({std::min(18.0f, float(icon->width())), 18});
    }
    auto* b = line->add_child<CheckBox>("Check", _canvas->model().category_text({id, WorldOverview::category_label(id)}));
    _category_boxes[id] = b;
    b->set_pressed_no_signal(WorldOverview::cat_enabled(id));
    colour_text(b, WorldOverview::category_color(id));
    if (compact) b->set_custom_minimum_size({0, 40});
    // The switch is stored first, then the canvas is told, and the search runs last, because
    // results() leaves out hidden categories and the buttons must be made afresh.
    b->toggled.connect(this, [this, id](bool on) {
      WorldOverview::set_cat_enabled(id, on);
      _canvas->categories_changed();
      _on_search(_search->get_text());
    });
  }
  heading(col, "Você: seta dourada", Palette::GOLD_BRIGHT);
  if (!compact)
    for (const char* help : {"Roda: zoom", "Arrastar: mover", "Duplo clique: centrar em você"})
      col->add_child(HudWidgets::label(help, "SmallLabel"));
  auto* centre = col->add_child<Button>("CentreButton", "Centrar em mim");
  centre->set_custom_minimum_size({0, compact ? 44.0f : 30.0f});
  centre->pressed.connect(this, [this] { _canvas->focus_player(); });
}

// Runs for each change of the text and after a category switch. Old buttons are cleared before any
// return, so emptying the field also empties the list.
void WorldMapWindow::_on_search(const std::string& text) {
  _canvas->set_search(text);
  clear(_results);
  // The model's trimmed text is tested, not the typed one, so a field with only spaces shows no
  // results and no message.
  if (_canvas->model().search().empty()) return;
  const auto found = _canvas->model().results();
  if (found.empty()) {
    auto* none = _results->add_child(HudWidgets::label(WorldMapModel::NO_MATCH, "SmallLabel"));
    none->set_name("NoMatch");
    return;
  }
  int n = 0;
  for (size_t i : found) {
    const MapService& s = _canvas->model().services()[i];
    auto* b = _results->add_child<Button>("Result" + std::to_string(n++), s.name);
    b->set_text_alignment(HAlignment::Left);
    b->set_clip_text(true);
    b->set_custom_minimum_size({0, 26});
    // A click on a result then leaves the keyboard focus where it was, such as in the search
    // field.
    b->set_focus_mode(FocusMode::None);
    // These buttons are made after _build has set the column's font sizes, so each needs its own.
    if (!UIScaleManager::is_touch_compact()) b->add_theme_font_size_override("font_size", 14);
    if (auto icon = WorldOverview::category_icon(s.kind)) {
      b->set_button_icon(icon);
      b->set_icon_max_width(16);
    }
    // The tile is copied into the handler, since s refers into the model's list, which a reload
    // replaces.
    const Vector2 tile = s.tile;
    b->pressed.connect(this, [this, tile] { _canvas->focus_tile(tile); });
  }
}

// Cleared buttons stay in the tree until the end of the frame, so those queued for deletion are
// left out; the cast drops the label shown when nothing matches. Empty before the window is built.
std::vector<Button*> WorldMapWindow::result_buttons() const {
  std::vector<Button*> out;
  if (!_results) return out;
  for (Node* c : _results->get_children())
    if (auto* b = dynamic_cast<Button*>(c); b && !c->is_queued_for_deletion()) out.push_back(b);
  return out;
}

// Null for an unknown id, and for every id before the column is built.
CheckBox* WorldMapWindow::filter_box(const std::string& id) const {
  auto it = _filter_boxes.find(id);
  return it == _filter_boxes.end() ? nullptr : it->second;
}

// Found by the category's id, not by its node name or label; null when there is no such box.
CheckBox* WorldMapWindow::category_box(const std::string& id) const {
  auto it = _category_boxes.find(id);
  return it == _category_boxes.end() ? nullptr : it->second;
}

}  // namespace client
