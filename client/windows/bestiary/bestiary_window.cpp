/*
 * Builds the widget tree once and then keeps it in step with _model, which holds the filters, the
 * rows and the detail page as data. Filter signals write to the model and end in _refiltered,
 * while network messages, row presses and claims return a BestiaryEffects that _apply turns into
 * sends, notices and redraws. The list works by slot number: _list asks _make_row for widgets and
 * _bind_row to fill them, and both share _rows. Widgets exist only after _build, so the refresh
 * methods test a pointer first and return when it is null.
 */
#include "client/windows/bestiary/bestiary_window.h"

#include <algorithm>

#include "client/hud/hud_manager.h"
#include "client/hud/ui_scale_manager.h"
#include "client/net/network_client.h"
#include "client/tokens/palette.h"
#include "client/ui_kit/hud_widgets.h"
#include "client/ui_kit/monster_body.h"
#include "client/windows/bestiary/monster_portraits.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/flow_container.h"
#include "engine/ui/gui.h"
#include "engine/ui/h_separator.h"
#include "engine/ui/label.h"
#include "engine/ui/line_edit.h"
#include "engine/ui/option_button.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/scroll_container.h"
#include "engine/ui/spin_box.h"
#include "engine/ui/style_box.h"
#include "engine/ui/texture_rect.h"

namespace client {

using namespace engine;

namespace {
// Hands back the label it was given, so the colour can be set in the middle of a chain such as
// colored(r.name, c)->set_text(...).
Label* colored(Label* l, Color c) {
  l->add_theme_color_override("font_color", c);
  return l;
}
}  // namespace

BestiaryWindow::BestiaryWindow() : BestiaryWindow(UIScaleManager::is_touch_compact()) {}

// _model must stay declared before _list in the class: members are initialised in declaration
// order, and _list takes its row height from the finished model.
BestiaryWindow::BestiaryWindow(bool mobile)
    : DraggableWindow(NODE_NAME), _model(mobile), _list(static_cast<float>(_model.row_height())) {
  can_minimize = false;
  auto_scroll = false;
  min_window_size = {640, 440};
  _list.make_row = [this](size_t slot) { _make_row(slot); };
  _list.bind = [this](size_t slot, std::optional<size_t> pos, float y) { _bind_row(slot, pos, y); };
}

// Gives null for any other key, and also before _build, when both fields are still null.
Button* BestiaryWindow::state_toggle(const std::string& key) const {
  return key == "incomplete" ? _incomplete : (key == "ready" ? _ready_toggle : nullptr);
}

void BestiaryWindow::_enter_tree() {
  DraggableWindow::_enter_tree();
  // A window can enter the tree more than once; a second connection would handle each message
  // twice. With no NetworkClient the flag stays false, so the next entry tries again.
  if (_wired) return;
  if (auto* net = services::get<NetworkClient>()) {
    _wired = true;
    net->bestiary_message.connect(this,
                                  [this](const std::string& type, const Dict& msg) { on_message(type, msg); });
  }
}

// The size is set after _build, which would otherwise overwrite it with min_window_size. The base
// _ready comes last, when title_bar_path and the widgets are in place.
void BestiaryWindow::_ready() {
  _build();
  if (SceneTree* tree = get_tree()) {
    const Vector2 view = Gui::of(*tree).viewport_rect().size;
    // A 1280 by 720 view gives 921.6 by 676.8. A 1920 by 1080 view would give 1382.4 by 1015.2 and
    // is held to 1000 by 700.
    set_size({std::clamp(0.72f * view.x, 640.0f, 1000.0f), std::clamp(0.94f * view.y, 380.0f, 700.0f)});
  }
  DraggableWindow::_ready();
}

// The list is requested again at each opening, not just the first.
void BestiaryWindow::open() {
  DraggableWindow::open();
  _send(_model.list_request());
}

// Without a NetworkClient the request is dropped silently; nothing is queued for later.
void BestiaryWindow::_send(const Dict& msg) {
  if (auto* net = services::get<NetworkClient>()) net->send_bestiary(msg);
}

void BestiaryWindow::_build() {
  // Both _ready and on_message come here, because a message may arrive before the window is ready.
  // The first call builds and the later ones return.
  if (_built) return;
  _built = true;
  title_bar_path = "Margin/VBox/TitleBar";
  set_custom_minimum_size(min_window_size);
  set_size(min_window_size);
  WindowBody body = HudWidgets::window_body(this, BestiaryModel::TITLE);
  body.close->set_theme_type_variation("DangerButton");
  const bool mobile = _model.mobile();

  // Header.
  auto* header = body.body->add_child<VBoxContainer>("Header");
  _header_box = header;
  auto* top = header->add_child<HBoxContainer>("Totals");
  _header = top->add_child(HudWidgets::label(_model.header_text(), "BodyLabel", 160));
  _header->set_name("Done");
  _header_bar = top->add_child(HudWidgets::bar("GoldBar", 16));
  _header_bar->set_h_size_flags(SIZE_EXPAND_FILL);
  _hint = header->add_child(HudWidgets::label(_model.hint(), "SmallLabel"));
  _hint->set_name("Hint");
  _hint->set_autowrap_mode(text::Autowrap::WordSmart);
  _hint->set_visible(!mobile);

  // Filters.
  if (mobile) {
    // On a phone the row keeps the search, the sort and the button that unfolds the box with the
    // other filters. On the desktop one flow container is passed for both roles.
    auto* row = body.body->add_child<HBoxContainer>("FilterRow");
    auto* box = body.body->add_child<HFlowContainer>("FilterBox");
    box->set_visible(false);
    _filter_row = row;
    _filter_box = box;
    _build_filters(row, box);
    _filters_button = row->add_child<Button>("FiltersButton", "Filtros");
    _filters_button->pressed.connect(this, [this] { _filter_box->set_visible(!_filter_box->is_visible()); });
  } else {
    auto* flow = body.body->add_child<HFlowContainer>("Filters");
    _filter_row = flow;
    _build_filters(flow, flow);
  }

  // Main: the list column and the detail panel.
  auto* main = body.body->add_child<HBoxContainer>("Main");
  main->set_v_size_flags(SIZE_EXPAND_FILL);
  auto* column = main->add_child<VBoxContainer>("ListColumn");
  column->set_h_size_flags(SIZE_EXPAND_FILL);
  column->set_stretch_ratio(1.15f);
  _list_column = column;
  _count = column->add_child(HudWidgets::label(_model.count_text(), "SmallLabel"));
  _count->set_name("Count");
  _scroll = column->add_child<ScrollContainer>("List");
  _scroll->set_v_size_flags(SIZE_EXPAND_FILL);
  _scroll->set_horizontal_scroll_mode(ScrollMode::Disabled);
  _content = _scroll->add_child<Control>("Rows");
  _content->set_h_size_flags(SIZE_EXPAND_FILL);
  _detail_scroll = main->add_child<ScrollContainer>("Detail");
  _detail_scroll->set_h_size_flags(SIZE_EXPAND_FILL);
  _detail_scroll->set_horizontal_scroll_mode(ScrollMode::Disabled);
  _detail = _detail_scroll->add_child<VBoxContainer>("Page");
  _detail->set_h_size_flags(SIZE_EXPAND_FILL);
  // First fill, now that the widgets exist. If the scroll area gets its real height later,
  // _process sees that it differs from _last_area and lays the rows out again.
  _update_header();
  _refiltered();
  _render_detail();
  _show_views();
}

// Search and sort go to `row`, everything else to `rest`; the two may be the same container. Each
// handler updates the model before calling _refiltered, which reads the new count from it.
void BestiaryWindow::_build_filters(Control* row, Control* rest) {
  _search = row->add_child<LineEdit>("Search");
  _search->set_placeholder("Buscar por nome...");
  _search->set_clear_button_enabled(true);
  _search->set_custom_minimum_size({220, 0});
  _search->set_h_size_flags(SIZE_EXPAND_FILL);
  _search->text_changed.connect(this, [this](const std::string& t) {
    _model.set_search(t);
    _refiltered();
  });
  _sort = row->add_child<OptionButton>("Sort");
  // Items are added in the order of SORTS, so the selected index can go to set_sort unchanged.
  for (const BestiarySort& s : BestiaryModel::SORTS) _sort->add_item(std::string(s.label));
  _sort->select(0);
  _sort->set_custom_minimum_size({210, 0});
  _sort->item_selected.connect(this, [this](const int& i) {
    _model.set_sort(i);
    _refiltered();
  });
  rest->add_child(HudWidgets::label("Nível", "SmallLabel"));
  auto level_field = [&](const char* name, double value) {
    auto* f = rest->add_child<SpinBox>(name);
    f->set_min(0);
    f->set_max(100);
    f->set_value(value);
    f->set_custom_minimum_size({80, 0});
    // Connected after set_value on purpose: the handler reads both fields, and while MinLevel is
    // being made _max_level is still null. Changing either field sends the whole range to the
    // model.
    f->value_changed.connect(this, [this](const double&) {
      _model.set_level_range(static_cast<int>(_min_level->get_value()), static_cast<int>(_max_level->get_value()));
      _refiltered();
    });
    return f;
  };
  _min_level = level_field("MinLevel", 0);
  rest->add_child(HudWidgets::label("a", "SmallLabel"));
  _max_level = level_field("MaxLevel", 100);
  // Chips are stored in the order of RANKS. _chips_changed pairs _chips[i] with RANKS[i], so the
  // two must keep the same order and length.
  for (const BestiaryRank& r : BestiaryModel::RANKS) {
    auto* chip = rest->add_child<Button>("Rank_" + std::string(r.id), std::string(r.name));
    chip->set_toggle_mode(true);
    chip->add_theme_color_override("font_color", r.color);
    chip->add_theme_color_override("font_pressed_color", r.color);
    chip->toggled.connect(this, [this](const bool&) { _chips_changed(); });
    _chips.push_back(chip);
  }
  _biome = rest->add_child<OptionButton>("Biome");
  _biome->set_custom_minimum_size({190, 0});
  // Filled before the handler is connected, so the first selection does not come back as a filter
  // change.
  _rebuild_biomes();
  _biome->item_selected.connect(this, [this](const int& i) {
    const auto& choices = _model.biome_choices();
    // An index outside the choices, such as -1, becomes an empty biome id instead of an
    // out-of-range read.
    _model.set_biome(i >= 0 && static_cast<size_t>(i) < choices.size() ? choices[i].first : "");
    _refiltered();
  });
  _incomplete = rest->add_child<Button>("Incomplete", "Incompletos");
  _ready_toggle = rest->add_child<Button>("Ready", "Prontos p/ resgatar");
  for (auto [button, key] : {std::pair{_incomplete, "incomplete"}, std::pair{_ready_toggle, "ready"}}) {
    button->set_toggle_mode(true);
    // The handler runs long after this loop has ended, so it captures its own copy of the key.
    const std::string k = key;
    button->toggled.connect(this, [this, k](const bool& on) { _state_toggled(k, on); });
  }
}

// The set is rebuilt from all the chips on every toggle, so it cannot drift from what the buttons
// show. With no chip pressed the model receives an empty set.
void BestiaryWindow::_chips_changed() {
  std::set<std::string> ranks;
  for (size_t i = 0; i < _chips.size(); ++i)
    if (_chips[i]->is_pressed()) ranks.insert(std::string(BestiaryModel::RANKS[i].id));
  _model.set_ranks(std::move(ranks));
  _refiltered();
}

void BestiaryWindow::_state_toggled(const std::string& key, bool on) {
  const std::string& state = _model.toggle_state(key, on);
  Button* other = key == "incomplete" ? _ready_toggle : _incomplete;
  // The two state filters exclude each other on screen. Releasing the other button without its
  // signal keeps _state_toggled from running again for that key, after the model has already taken
  // the new one.
  if (on && other->is_pressed()) other->set_pressed_no_signal(false);
  (void)state;
  _refiltered();
}

void BestiaryWindow::on_message(const std::string& type, const Dict& msg) {
  // The effects below touch widgets, so the tree has to exist even if the window was never opened.
  _build();
  _apply(_model.on_message(type, msg));
}

// Carries out the model's answer. Data-bound widgets are refreshed only where a flag asks for it,
// but _show_views runs every time, so a switch between list and detail needs no flag.
void BestiaryWindow::_apply(const BestiaryEffects& fx) {
  for (const Dict& m : fx.sends) _send(m);
  if (auto* hub = services::get<HUDManager>())
    for (const BestiaryNotice& n : fx.notices) hub->notify(n.text, n.color, true);
  if (fx.biomes) _rebuild_biomes();
  if (fx.header) _update_header();
  // _refiltered already ends in _layout_rows, so a relayout requested together with it needs no
  // second pass.
  if (fx.refiltered)
    _refiltered();
  else if (fx.relayout)
    _layout_rows();
  if (fx.render) _render_detail();
  _show_views();
}

// Items follow the order of biome_choices, which the selection handler indexes. Clearing drops the
// selection, so it is restored from the model at the end.
void BestiaryWindow::_rebuild_biomes() {
  if (!_biome) return;
  _biome->clear();
  for (const auto& [id, label] : _model.biome_choices()) _biome->add_item(label);
  _biome->select(_model.biome_index());
}

void BestiaryWindow::_update_header() {
  if (!_header) return;
  _header->set_text(_model.header_text());
  // The maximum goes in before the value, so the new count is set against the new range.
  _header_bar->set_max(_model.header_max());
  _header_bar->set_value(_model.header_done());
  _hint->set_text(_model.hint());
}

void BestiaryWindow::_refiltered() {
  // _count is created after the filters and just before _scroll and _content, so this one test
  // covers all three.
  if (!_count) return;
  _count->set_text(_model.count_text());
  // The content is as tall as the whole filtered list, although only pooled rows exist as widgets;
  // this gives the scroll bar its full range.
  _content->set_custom_minimum_size({0, _list.content_height(_model.filtered_count())});
  // Positions now refer to a different list, so the old offset has no meaning and the view returns
  // to the top.
  _scroll->set_v_scroll(0);
  _layout_rows();
}

void BestiaryWindow::_layout_rows() {
  if (!_scroll) return;
  // Records the offset and height this layout used. _process compares against them, and without
  // the update it would lay out again every frame.
  _last_scroll = _scroll->get_v_scroll();
  _last_area = _scroll->get_size().y;
  _list.layout(static_cast<float>(_last_scroll), _last_area, _model.filtered_count());
}

// Nothing is compared while the window is hidden. The recorded values stay, so a change made
// meanwhile is caught in the first frame after it shows.
void BestiaryWindow::_process(double delta) {
  // Scrolling and resizing re-bind the pool; nothing else runs per frame.
  if (_scroll && is_visible() && (_scroll->get_v_scroll() != _last_scroll || _scroll->get_size().y != _last_area))
    _layout_rows();
}

// Rows are appended to _rows at the end, so slots must be made in order from 0: binding and the
// press handler both use the slot as the index.
void BestiaryWindow::_make_row(size_t slot) {
  Row r;
  const float h = static_cast<float>(_model.row_height());
  r.button = _content->add_child<Button>("Row" + std::to_string(slot));
  r.button->set_toggle_mode(true);
  r.button->set_visible(false);
  const size_t index = slot;
  // Captures the index and not a pointer to the Row, because _rows may move its elements as it
  // grows. An empty id marks a slot bound to no species, and its press is ignored.
  r.button->pressed.connect(this, [this, index] {
    if (index >= _rows.size() || _rows[index].id.empty()) return;
    _apply(_model.choose(_rows[index].id));
  });
  auto* box = r.button->add_child<HBoxContainer>("Box");
  box->set_anchors_and_offsets_preset(LayoutPreset::FullRect);
  box->set_offset(SIDE_LEFT, 4);
  box->set_offset(SIDE_RIGHT, -8);
  // The contents cover the whole button. They ignore the mouse, as do the parts below, so that
  // clicks reach the button.
  box->set_mouse_filter(MouseFilter::Ignore);
  auto* cell = box->add_child<Control>("Portrait");
  // A row height of 46 gives a portrait cell of 38 by 38.
  cell->set_custom_minimum_size({h - 8, h - 8});
  cell->set_mouse_filter(MouseFilter::Ignore);
  // The image, the drawn body and the "?" are stacked in the same cell; _set_portrait leaves one
  // of them visible.
  r.portrait = cell->add_child<TextureRect>("Image");
  r.portrait->set_anchors_and_offsets_preset(LayoutPreset::FullRect);
  r.portrait->set_expand_mode(ExpandMode::IgnoreSize);
  r.portrait->set_stretch_mode(StretchMode::KeepAspectCentered);
  r.portrait->set_mouse_filter(MouseFilter::Ignore);
  r.body = cell->add_child<MonsterBodyView>(Palette::TEXT);
  r.body->set_anchors_and_offsets_preset(LayoutPreset::FullRect);
  r.unknown = cell->add_child(HudWidgets::label("?", "BodyLabel", 0, HAlignment::Center));
  r.unknown->set_anchors_and_offsets_preset(LayoutPreset::FullRect);
  r.unknown->set_vertical_alignment(VAlignment::Center);
  r.unknown->set_mouse_filter(MouseFilter::Ignore);
  auto* texts = box->add_child<VBoxContainer>("Texts");
  texts->set_h_size_flags(SIZE_EXPAND_FILL);
  texts->set_mouse_filter(MouseFilter::Ignore);
  texts->set_alignment(BoxAlignment::Center);
  texts->add_theme_constant_override("separation", 0);
  r.name = texts->add_child(HudWidgets::label("", "BodyLabel"));
  r.name->set_text_overrun_behavior(TextOverrun::Ellipsis);
  r.name->set_clip_text(true);
  r.line = texts->add_child(HudWidgets::label("", "SmallLabel"));
  // Two lines inside a row of 46 px.
  r.name->add_theme_font_size_override("font_size", 17);
  r.line->add_theme_font_size_override("font_size", 15);
  auto* side = box->add_child<VBoxContainer>("Side");
  side->set_custom_minimum_size({150, 0});
  side->set_alignment(BoxAlignment::Center);
  side->set_mouse_filter(MouseFilter::Ignore);
  r.status = side->add_child(HudWidgets::label("", "SmallLabel", 0, HAlignment::Right));
  r.status->add_theme_font_size_override("font_size", 15);
  r.bar = side->add_child(HudWidgets::bar("XPBar", 8));
  for (Control* c : {static_cast<Control*>(r.name), static_cast<Control*>(r.line), static_cast<Control*>(r.status),
                     static_cast<Control*>(r.bar)})
    c->set_mouse_filter(MouseFilter::Ignore);
  _rows.push_back(r);
}

void BestiaryWindow::_set_portrait(TextureRect* rect, MonsterBodyView* body, Label* unknown,
                                   const std::string& visual, int stage, Color color) {
  std::shared_ptr<Texture> tex;
  // Before stage 1 no texture is requested. Outside the tree the portraits cannot be reached, so a
  // met species falls back to the drawn body.
  if (stage >= 1 && get_tree()) tex = MonsterPortraits::of(*get_tree()).texture(visual);
  const Color shade = stage == 1 ? Palette::BG_DEEPEST : Color::white();
  rect->set_texture(tex);
  rect->set_visible(tex != nullptr);
  rect->set_self_modulate(shade);
  body->set_color(color);
  body->set_self_modulate(shade);
  // Exactly one of the three shows: stage 0 gives "?", stage 2 with a texture gives the image, and
  // stage 2 without one gives the body.
  body->set_visible(stage >= 1 && tex == nullptr);
  unknown->set_visible(stage < 1);
}

void BestiaryWindow::_bind_row(size_t slot, std::optional<size_t> position, float y) {
  if (slot >= _rows.size()) return;
  Row& r = _rows[slot];
  if (!position) {
    r.button->set_visible(false);
    // Clearing the id along with hiding the row keeps the press handler from choosing the species
    // shown here before.
    r.id.clear();
    return;
  }
  const BestiaryRow row = _model.row(*position);
  r.id = row.id;
  r.button->set_visible(true);
  r.button->set_position({0, y});
  // Two pixels less than the row height, so a height of 46 draws a button of 44 and leaves a gap
  // before the next row.
  r.button->set_size({_content->get_size().x, static_cast<float>(_model.row_height() - 2)});
  // A click flips the toggle button by itself; the model's value overrides that, and no signal is
  // sent for it.
  r.button->set_pressed_no_signal(row.pressed);
  _set_portrait(r.portrait, r.body, r.unknown, row.visual, row.stage, row.name_color);
  colored(r.name, row.name_color)->set_text(row.name);
  r.line->set_text(row.line);
  r.bar->set_max(row.bar_max);
  r.bar->set_value(row.bar_value);
  colored(r.status, row.status_color)->set_text(row.status);
}

void BestiaryWindow::_render_detail() {
  if (!_detail) return;
  // The old page may hold the button being pressed: it leaves the page now
  // and is freed at the end of the frame.
  if (!_trash) _trash = add_child<Node>("Trash");
  Node* trash = _trash;
  for (Node* c : _detail->get_children()) {
    trash->add_child(_detail->remove_child(c));
    c->queue_free();
  }
  // The old buttons are on their way to being freed and the new page may have neither, so the
  // accessors must not keep returning them.
  _claim = nullptr;
  _back = nullptr;
  for (const DetailItem& item : _model.detail()) {
    switch (item.kind) {
      case DetailItem::Back:
        _back = _detail->add_child<Button>("Back", item.text);
        // Only the view changes; the page stays built as it was.
        _back->pressed.connect(this, [this] {
          _model.show_list_view();
          _show_views();
        });
        break;
      case DetailItem::Head: {
        auto* head = _detail->add_child<HBoxContainer>("Head");
        auto* cell = head->add_child<Control>("Portrait");
        cell->set_custom_minimum_size({88, 88});
        auto* img = cell->add_child<TextureRect>("Image");
        img->set_anchors_and_offsets_preset(LayoutPreset::FullRect);
        img->set_expand_mode(ExpandMode::IgnoreSize);
        img->set_stretch_mode(StretchMode::KeepAspectCentered);
        auto* body = cell->add_child<MonsterBodyView>(item.color);
        body->set_anchors_and_offsets_preset(LayoutPreset::FullRect);
        auto* unknown = cell->add_child(HudWidgets::label("?", "HeaderLabel", 0, HAlignment::Center));
        unknown->set_anchors_and_offsets_preset(LayoutPreset::FullRect);
        unknown->set_vertical_alignment(VAlignment::Center);
        _set_portrait(img, body, unknown, item.visual, item.stage, item.color);
        auto* texts = head->add_child<VBoxContainer>("Texts");
        texts->set_h_size_flags(SIZE_EXPAND_FILL);
        colored(texts->add_child(HudWidgets::label(item.text, "HeaderLabel")), item.color)->set_name("Name");
        Label* sub = colored(texts->add_child(HudWidgets::label(item.sub, "SmallLabel")), Palette::TEXT_DIM);
        sub->set_autowrap_mode(text::Autowrap::WordSmart);
        break;
      }
      case DetailItem::Header:
        colored(_detail->add_child(HudWidgets::label(item.text, "HeaderLabel")), item.color);
        break;
      case DetailItem::Text: {
        Label* l = colored(_detail->add_child(HudWidgets::label(item.text, "BodyLabel")), item.color);
        l->set_autowrap_mode(text::Autowrap::WordSmart);
        break;
      }
      case DetailItem::Bar: {
        const BarRow row = HudWidgets::bar_row(_detail, item.text, "XPBar", 80, 80);
        HudWidgets::set_bar(row, item.value, item.max);
        // Written after set_bar so that the model's own text is what remains beside the bar.
        row.value->set_text(item.sub);
        break;
      }
      case DetailItem::Separator:
        _detail->add_child(HudWidgets::hsep());
        break;
      case DetailItem::ClaimButton:
        _claim = _detail->add_child<Button>("Claim", item.text);
        _claim->set_theme_type_variation("GoldButton");
        _claim->set_disabled(!item.enabled);
        _claim->set_custom_minimum_size({0, static_cast<float>(_model.claim_button_height())});
        // _apply may render the page again while this press is still being handled, which is why
        // old pages go through _trash.
        _claim->pressed.connect(this, [this] { _apply(_model.claim()); });
        break;
    }
  }
}

void BestiaryWindow::_show_views() {
  // The desktop shows list and detail side by side, so there is nothing to switch.
  if (!_model.mobile() || !_detail_scroll) return;
  const bool detail = _model.detail_view();
  _detail_scroll->set_visible(detail);
  _list_column->set_visible(!detail);
  _header_box->set_visible(!detail);
  _filter_row->set_visible(!detail);
  // Opening the detail also folds the filter box. Returning to the list does not unfold it; the
  // filters button does.
  if (detail) _filter_box->set_visible(false);
}

}  // namespace client
