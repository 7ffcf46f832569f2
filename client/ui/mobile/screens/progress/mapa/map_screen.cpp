/*
 * Builds the map screen around one canvas and wires the controls to it: the search field sets its
 * query, the chips switch categories in the presenter, and the buttons zoom or centre the view.
 * Information flows back through the show_info callback, which the canvas calls after a tap to
 * fill or hide the panel. The constructor does the wiring and loads no map data. That happens in
 * open_with, which sets up the canvas, builds the chips from the presenter's categories and then
 * places the view.
 */
#include "client/ui/mobile/screens/progress/mapa/map_screen.h"

#include <algorithm>

#include "client/tokens/ui_tokens.h"
#include "client/ui/mobile/kit/m_button.h"
#include "client/ui/mobile/kit/m_field.h"
#include "client/ui/mobile/kit/m_tabs.h"
#include "client/ui/mobile/screens/progress/mapa/mapa_canvas.h"
#include "client/ui/shared/presenters/world_presenters.h"
#include "client/ui_kit/kit_textures.h"
#include "engine/core/text.h"
#include "engine/core/wait.h"
#include "engine/io/dict.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/line_edit.h"
#include "engine/ui/margin_container.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/scroll_container.h"

namespace client {

using engine::Dict;
using engine::Vector2;
using T = UITokens;

MapScreen::MapScreen(MapPresenter* presenter) : _presenter(presenter) {
  set_name("MapaScreen");
  set_title("Mapa");
  set_context(CONTEXT);
  _canvas = content().add_child<MapaCanvas>();
  _canvas->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
  _canvas->show_info = [this](const std::string& t, const std::string& l) { show_info(t, l); };

  auto* top = content().add_child<engine::HBoxContainer>("Top");
  top->set_anchors_and_offsets_preset(engine::LayoutPreset::TopWide, engine::LayoutPresetMode::Minsize, T::SPACE_2);
  top->add_theme_constant_override("separation", T::SPACE_2);
  // The row spans the top of the map, so it ignores the pointer itself and leaves the gaps between
  // its controls to the canvas.
  top->set_mouse_filter(engine::MouseFilter::Ignore);
  _search = top->add_child<MField>();
  _search->set_placeholder(SEARCH_HINT);
  _search->set_custom_minimum_size({140, 0});
  // Trimming makes a field holding just spaces count as no query, which keeps clustering on and
  // dims nothing.
  _search->text_changed.connect(this, [this](const std::string& t) { _canvas->set_query(engine::trim(t)); });
  _search->text_submitted.connect(this, [this](const std::string&) { _canvas->focus_first_match(); });
  _chip_scroll = top->add_child<engine::ScrollContainer>("ChipStrip");
  _chip_scroll->set_h_size_flags(engine::SIZE_EXPAND_FILL);
  _chip_scroll->set_vertical_scroll_mode(engine::ScrollMode::Disabled);
  _chip_scroll->set_horizontal_scroll_mode(engine::ScrollMode::NeverShow);
  _chip_scroll->set_custom_minimum_size({0, 44});
  _chips = _chip_scroll->add_child<MTabs>(MTabs::Kind::CHIPS);
  // The chip's position is its index in _chip_ids. The canvas reads the enabled state from the
  // presenter when it takes its snapshot, so a refresh is enough to show the change.
  _chips->toggled_chip.connect(this, [this](int i, bool on) {
    if (i < 0 || i >= int(_chip_ids.size()) || !_presenter || preview) return;
    _presenter->set_cat_enabled(_chip_ids[size_t(i)], on);
    _canvas->refresh();
  });

  auto* buttons = content().add_child<engine::VBoxContainer>("Buttons");
  buttons->set_h_grow_direction(engine::GrowDirection::Begin);
  buttons->set_v_grow_direction(engine::GrowDirection::Begin);
  buttons->set_anchors_and_offsets_preset(engine::LayoutPreset::BottomRight, engine::LayoutPresetMode::Minsize,
                                          T::SPACE_2);
  buttons->add_theme_constant_override("separation", T::SPACE_2);
  // The order of ICONS and TIPS ties in with the connections below: 0 zooms in, 1 zooms out, 2
  // centres on the player.
  for (int i = 0; i < 3; ++i) {
    auto* b = buttons->add_child<MButton>("", MButton::Variant::ICON, MButton::Height::MD);
    b->set_button_icon(KitTextures::get(ICONS[i]));
    b->set_icon_alignment(engine::HAlignment::Center);
    b->set_tooltip_text(TIPS[i]);
    _buttons.push_back(b);
  }
  _buttons[0]->pressed.connect(this, [this] { _canvas->zoom_by(MapCanvasModel::ZOOM_STEP); });
  // The reciprocal undoes one step in exactly, up to rounding, as long as neither step meets a
  // zoom limit.
  _buttons[1]->pressed.connect(this, [this] { _canvas->zoom_by(1 / MapCanvasModel::ZOOM_STEP); });
  _buttons[2]->pressed.connect(this, [this] { _canvas->focus_player(); });

  _info = content().add_child<engine::PanelContainer>("Info");
  _info->set_theme_type_variation("MCard");
  _info->set_v_grow_direction(engine::GrowDirection::Begin);
  _info->set_anchors_and_offsets_preset(engine::LayoutPreset::BottomLeft, engine::LayoutPresetMode::Minsize,
                                        T::SPACE_2);
  _info->set_mouse_filter(engine::MouseFilter::Ignore);
  auto* col = _info->add_child<engine::VBoxContainer>("Col");
  col->set_mouse_filter(engine::MouseFilter::Ignore);
  _info_title = col->add_child<engine::Label>("Title");
  _info_title->set_theme_type_variation("MBodyStrong");
  _info_title->set_mouse_filter(engine::MouseFilter::Ignore);
  _info_line = col->add_child<engine::Label>("Line");
  _info_line->set_theme_type_variation("MLabel");
  _info_line->set_mouse_filter(engine::MouseFilter::Ignore);
  _info->set_visible(false);
}

Vector2 MapScreen::player_tile() const { return _canvas->own_tile(); }

void MapScreen::show_info(const std::string& title, const std::string& line) {
  // An empty title is the signal to hide the panel; the canvas sends one when a tap finds nothing
  // or opens a group.
  _info->set_visible(!title.empty());
  _info_title->set_text(title);
  _info_line->set_text(line);
  _info_line->set_visible(!line.empty());
}

void MapScreen::open_with(const Dict& args) {
  // This tile stands in when the presenter reports (0, 0) for the player. It is set ahead of
  // focus_player, which reads it; an array with fewer than two entries is ignored.
  if (const Dict* t = engine::find(args, "player_tile"); t && t->is_array() && t->size() >= 2)
    _canvas->set_fallback_tile({float(engine::as_float((*t)[0])), float(engine::as_float((*t)[1]))});
  if (const Dict* q = engine::find(args, "search"); q && q->is_string()) {
    _search->set_text(q->get<std::string>());
    _canvas->set_query(q->get<std::string>());
  }
  // Setup must come before the focus calls, because they clamp the centre to the world side it
  // reads from the map.
  _canvas->setup(_presenter);
  _build_chips();
  _canvas->focus_player();
  // Runs after centring on the player, so a search without a shown hit leaves the view there.
  if (!_canvas->query().empty()) _canvas->focus_first_match();
}

void MapScreen::_build_chips() {
  _chip_ids.clear();
  std::vector<Dict> items;
  if (_presenter) {
    const Dict services = _presenter->services();
    const Dict categories = _presenter->categories();
    if (categories.is_array())
      for (const Dict& c : categories) {
        const std::string id = engine::get_str(c, "id");
        // A category gets a chip when at least one service has its id as kind, so no chip stands
        // for an empty group.
        bool used = false;
        if (services.is_array())
          for (const Dict& s : services) used = used || engine::get_str(s, "kind") == id;
        if (!used) continue;
        // Both lists grow together and skip the same categories, which is what lets a chip index
        // be used in _chip_ids.
        _chip_ids.push_back(id);
        items.push_back(Dict{{"text", _presenter->category_label(id)}});
      }
  }
  _chips->set_items(items, -1);
  // Without a presenter _chip_ids is empty, so the loop body, which uses the pointer, does not
  // run.
  for (int i = 0; i < int(_chip_ids.size()); ++i) _chips->set_chip(i, _presenter->cat_enabled(_chip_ids[size_t(i)]));
  // Laid out on one line first, then cut to the last chip's edge.
  _chips->set_custom_minimum_size({CHIPS_WIDE, 0});
  // The chips have their positions after a layout pass, hence the wait of one frame. A last chip
  // at 300 with width 90 gives a strip of 300 + 90 + 8 = 398; with no chips it is 8.
  engine::wait_frames(this, 1, [this] {
    float right = 0;
    for (engine::Button* b : _chips->buttons()) right = std::max(right, b->get_position().x + b->get_size().x);
    _chips->set_custom_minimum_size({right + float(MapCanvasModel::CHIPS_TAIL), 0});
  });
}

}  // namespace client
