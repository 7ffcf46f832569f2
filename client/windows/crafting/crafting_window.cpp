#include "client/windows/crafting/crafting_window.h"

#include <algorithm>

#include "client/hud/hud_manager.h"
#include "client/hud/item_icons.h"
#include "client/hud/ui_scale_manager.h"
#include "client/net/network_client.h"
#include "client/session/auth_manager.h"
#include "client/tokens/palette.h"
#include "client/ui_kit/hud_widgets.h"
#include "client/ui_kit/ui_kit.h"
#include "client/ui_kit/ui_router_link.h"
#include "engine/core/deferred.h"
#include "engine/core/input_event.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/button_group.h"
#include "engine/ui/check_box.h"
#include "engine/ui/flow_container.h"
#include "engine/ui/gui.h"
#include "engine/ui/h_separator.h"
#include "engine/ui/label.h"
#include "engine/ui/line_edit.h"
#include "engine/ui/margin_container.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/scroll_container.h"
#include "engine/ui/texture_rect.h"

namespace client {

using namespace engine;

// ---- sends

namespace {
NetworkClient* net() { return services::get<NetworkClient>(); }
}  // namespace

void NetCraftRequests::recipes_request() {
  if (auto* n = net()) n->send_craft_recipes_request("");
}
void NetCraftRequests::path_request(const std::vector<std::string>& ids) {
  if (auto* n = net()) n->send_craft_path_request(ids);
}
void NetCraftRequests::craft_start(const std::string& id, int count) {
  if (auto* n = net()) n->send_craft_start(id, count);
}
void NetCraftRequests::enchant(const std::string& id, bool protect) {
  if (auto* n = net()) n->send_enchant_item(id, protect);
}
void NetCraftRequests::imbue(const std::string& id, const std::string& element) {
  if (auto* n = net()) n->send_imbue_item(id, element);
}
void NetCraftRequests::disassemble(const std::string& id) {
  if (auto* n = net()) n->send_disassemble_item(id);
}

// ---- small builders

namespace {

Label* text(Control* parent, const std::string& t, Color c, const char* variation = "BodyLabel", bool wrap = false,
            const std::string& name = {}) {
  auto* l = parent->add_child(HudWidgets::label(t, variation));
  l->add_theme_color_override("font_color", c);
  if (wrap) l->set_autowrap_mode(text::Autowrap::WordSmart);
  if (wrap) l->set_h_size_flags(SIZE_EXPAND_FILL);
  if (!name.empty()) l->set_name(name);
  return l;
}

Label* cut_text(Control* parent, const std::string& t, Color c, const char* variation = "BodyLabel") {
  Label* l = text(parent, t, c, variation);
  l->set_text_overrun_behavior(TextOverrun::Ellipsis);
  l->set_clip_text(true);
  l->set_h_size_flags(SIZE_EXPAND_FILL);
  return l;
}

Button* button(Control* parent, const std::string& t, const char* kind, float h, const std::string& name = {}) {
  auto* b = parent->add_child(UiKit::button(t, kind, h));
  if (!name.empty()) b->set_name(name);
  return b;
}

TextureRect* icon(Control* parent, const std::shared_ptr<Texture>& tex, float size) {
  return parent->add_child(UiKit::icon(tex, size));
}

std::shared_ptr<Texture> item_icon(const std::string& template_id) {
  Dict d = Dict::object();
  d["id"] = template_id;
  d["templateId"] = template_id;
  return item_icons::for_item(d);
}

std::shared_ptr<Texture> craft_icon(const std::string& path) {
  return path.empty() ? nullptr : item_icons::load(path);
}

ProgressBar* xp_bar(Control* parent, const CraftXpBar& b, float h, const std::string& tooltip = {}) {
  auto* bar = parent->add_child(HudWidgets::bar("XPBar", h));
  bar->set_max(double(b.max));
  bar->set_value(double(b.value));
  if (!tooltip.empty()) bar->set_tooltip_text(tooltip);
  return bar;
}

void clear(Control* c) {
  if (c) c->free_children();
}

// A press on a card (mouse or finger) runs `fn`.
void on_press(Node* owner, Control* card, std::function<void()> fn) {
  card->set_mouse_filter(MouseFilter::Stop);
  card->set_default_cursor_shape(CursorShape::PointingHand);
  card->gui_input.connect(owner, [fn = std::move(fn)](const InputEvent& e) {
    if (e.is_mouse_press(MOUSE_LEFT) || (e.type == InputType::Touch && e.pressed)) fn();
  });
}

HBoxContainer* card(Control* parent, bool selected, float min_h, const std::string& name = {}) {
  auto* p = parent->add_child(UiKit::slot_panel({0, min_h}, selected));
  p->set_h_size_flags(SIZE_EXPAND_FILL);
  if (!name.empty()) p->set_name(name);
  auto* row = p->add_child<HBoxContainer>("Row");
  row->add_theme_constant_override("separation", 8);
  row->set_mouse_filter(MouseFilter::Pass);
  return row;
}

VBoxContainer* column(Control* parent, const std::string& name, float min_w = 0) {
  auto* v = parent->add_child<VBoxContainer>(name);
  v->add_theme_constant_override("separation", 6);
  if (min_w > 0) v->set_custom_minimum_size({min_w, 0});
  return v;
}

ScrollContainer* scroller(Control* parent, const std::string& name, float min_w, bool expand) {
  auto* s = parent->add_child<ScrollContainer>(name);
  s->set_horizontal_scroll_mode(ScrollMode::Disabled);
  s->set_v_size_flags(SIZE_EXPAND_FILL);
  if (min_w > 0) s->set_custom_minimum_size({min_w, 0});
  if (expand) s->set_h_size_flags(SIZE_EXPAND_FILL);
  return s;
}

}  // namespace

// ---- the window

CraftingWindow::CraftingWindow() : CraftingWindow(std::make_unique<NetCraftRequests>(), std::make_unique<CraftTipFile>()) {}

CraftingWindow::CraftingWindow(std::unique_ptr<CraftRequests> requests, std::unique_ptr<CraftTipStore> tips)
    : DraggableWindow(NODE_NAME), _requests(std::move(requests)), _tips(std::move(tips)) {
  _compact = UIScaleManager::is_touch_compact();
  _model = std::make_unique<CraftWindowModel>(*_requests, *_tips, _compact);
}

Vector2 CraftingWindow::size_for(Vector2 vp, bool compact) {
  // The fixed size, held inside the visible area of a small screen.
  if (narrow_for(vp, compact))
    return {std::min(COMPACT_SIZE.x, vp.x - 24), std::min(COMPACT_SIZE.y, vp.y - 24)};
  return {std::min(MAX_SIZE.x, vp.x - 24), std::min(MAX_SIZE.y, vp.y - 24)};
}

bool CraftingWindow::narrow_for(Vector2 vp, bool compact) { return compact || vp.x < NARROW_BELOW; }

void CraftingWindow::_resize_for_viewport() {
  SceneTree* t = get_tree();
  if (!t) return;
  const Vector2 vp = Gui::of(*t).viewport_rect().size;
  const Vector2 s = size_for(vp, _compact);
  set_custom_minimum_size(s);
  set_size(s);
}

void CraftingWindow::_enter_tree() {
  DraggableWindow::_enter_tree();
  // The gathering window it hosts reaches it typed.
  services::install<CraftGatherHost>(this);
}

void CraftingWindow::_ready() {
  can_minimize = false;
  can_resize = false;
  auto_scroll = false;
  title_bar_path = "Margin/VBox/TitleBar";
  if (SceneTree* t = get_tree()) _narrow = narrow_for(Gui::of(*t).viewport_rect().size, _compact);
  _resize_for_viewport();
  _build();
  DraggableWindow::_ready();
  window_opened.connect(this, [this] {
    _resize_for_viewport();
    _model->opened();
    _defer_sync();
  });
  window_closed.connect(this, [this] {
    _model->closed();
    _defer_sync();
  });
  if (auto* hud = services::get<HUDManager>())
    hud->craft_station_requested.connect(this, [this](const std::string& c) { _on_station(c); });
  if (auto* n = net()) {
    n->craft_message_received.connect(this, [this](const std::string& type, const Dict& d) { on_craft_message(type, d); });
    n->connected.connect(this, [this] {
      _model->connection_changed();
      _defer_sync();
    });
    n->disconnected.connect(this, [this] {
      _model->connection_changed();
      _defer_sync();
    });
  }
  if (auto* auth = services::get<AuthManager>()) {
    auth->inventory_updated.connect(this, [this](const Dict& items) { set_inventory(items); });
    _model->set_inventory(auth->get_inventory());
  }
  set_process(false);
  _sync();
}

void CraftingWindow::set_data(const Dict& data) {
  _model->set_data(data);
  _sync();
}

void CraftingWindow::set_inventory(const Dict& items) {
  _model->set_inventory(items.is_array() ? items : engine::array_ref(items, "items"));
  _defer_sync();
}

void CraftingWindow::_on_station(const std::string& c) {
  if (UIRouterLink::new_mobile_hud())
    if (auto* screens = services::get<CraftMobileScreens>(); screens && screens->has_mobile_screen("crafting")) {
      screens->open_panel("crafting", c);
      return;
    }
  if (_search) _search->set_text("");
  if (_model->station_use(c, is_open())) toggle();
  _sync();
}

void CraftingWindow::on_craft_message(const std::string& type, const Dict& data) {
  _model->message(type, data);
  if (type == "craft_recipes" || type == "craft_result") _crafts_changed.emit(_model->crafts);
  _defer_sync();
}

void CraftingWindow::_defer_sync() {
  if (_sync_queued) return;
  _sync_queued = true;
  Ref<CraftingWindow> self(this);
  call_deferred([self] {
    if (CraftingWindow* w = self.get()) w->_sync();
  });
}

void CraftingWindow::_process(double) {
  _model->update();
  _sync();
}

void CraftingWindow::show_hosted_page(bool on) {
  _hosted_on = on;
  _apply_mode();
}

// ---- building

void CraftingWindow::_build() {
  WindowBody body = HudWidgets::window_body(this, TITLE);
  VBoxContainer* b = body.body;
  b->add_theme_constant_override("separation", 6);
  // The gold line and the tabs share a row: the page below needs the height.
  auto* top = b->add_child<HBoxContainer>("TopRow");
  _gold = text(top, "Seu ouro: 0 cobre", Palette::GOLD_BRIGHT, "BodyLabel");
  _gold->set_name("Gold");
  _gold->set_h_size_flags(SIZE_EXPAND_FILL);
  _gold->set_v_size_flags(SIZE_SHRINK_CENTER);
  if (_narrow) _gold->set_autowrap_mode(text::Autowrap::WordSmart);

  _tab_row = top->add_child<HBoxContainer>("Tabs");
  auto group = std::make_shared<ButtonGroup>();
  const char* names[] = {"Receitas", "Encantamento", "Desmontar"};
  for (int i = 0; i < 3; ++i) {
    _tabs[i] = _tab_row->add_child(UiKit::tab(names[i], group));
    _tabs[i]->set_name(std::string("Tab_") + names[i]);
    _tabs[i]->set_custom_minimum_size({_narrow ? 0.0f : 140.0f, _compact ? 44.0f : 36.0f});
    _tabs[i]->pressed.connect(this, [this, i] {
      _model->press_tab(i);
      _defer_sync();
    });
  }
  _tabs[0]->set_pressed_no_signal(true);
  _tab_row->hide();
  _mode_head = column(b, "ModeHeader");
  _mode_head->hide();
  if (!_narrow) _station_head = column(b, "StationHeader");

  const float btn_h = _compact ? 44 : 30;
  // The recipes page: four columns side by side, or stacked in one scroll.
  Control* page;
  if (_narrow) {
    auto* outer = scroller(b, "RecipesPage", 0, true);
    outer->set_v_size_flags(SIZE_EXPAND_FILL);
    _recipes_page = outer;
    auto* stack = column(outer, "Stack");
    stack->set_h_size_flags(SIZE_EXPAND_FILL);
    page = stack;
    // Stacked, the header scrolls with the page.
    _station_head = column(stack, "StationHeader");
    auto* flow = page->add_child<HFlowContainer>("CraftList");
    _craft_column = flow;
    _craft_box = flow;
  } else {
    auto* row = b->add_child<HBoxContainer>("RecipesPage");
    row->set_v_size_flags(SIZE_EXPAND_FILL);
    row->add_theme_constant_override("separation", 10);
    _recipes_page = row;
    page = row;
    auto* s = scroller(row, "CraftList", 170, false);
    _craft_column = s;
    _craft_box = column(s, "Crafts", 166);
  }
  auto* rec_col = column(page, "RecipeColumn", _narrow ? 0 : 250);
  if (!_narrow) rec_col->set_h_size_flags(SIZE_EXPAND_FILL);
  if (!_narrow) rec_col->set_stretch_ratio(1.5f);
  auto* search_row = rec_col->add_child<HBoxContainer>("SearchRow");
  _search = search_row->add_child(UiKit::line_edit("Buscar receita..."));
  _search->set_name("Search");
  _search->set_h_size_flags(SIZE_EXPAND_FILL);
  _search->text_changed.connect(this, [this](const std::string& t) {
    _model->set_search(t);
    _defer_sync();
  });
  Button* clear_btn = button(search_row, "X", "PrimaryButton", 44, "ClearSearch");
  clear_btn->pressed.connect(this, [this] {
    _search->set_text("");
    _model->set_search("");
    _defer_sync();
  });
  _group_box = rec_col->add_child<HFlowContainer>("Groups");
  if (_narrow) {
    _recipe_box = column(rec_col, "Recipes");
  } else {
    auto* s = scroller(rec_col, "RecipeScroll", 0, true);
    _recipe_box = column(s, "Recipes");
    _recipe_box->set_h_size_flags(SIZE_EXPAND_FILL);
  }
  VBoxContainer* det_col;
  if (_narrow) {
    det_col = column(page, "DetailColumn");
  } else {
    auto* s = scroller(page, "DetailColumn", 280, true);
    det_col = column(s, "Column");
    det_col->set_h_size_flags(SIZE_EXPAND_FILL);
  }
  _detail_box = column(det_col, "Detail");
  _action_box = column(det_col, "Actions");
  _progress = det_col->add_child(HudWidgets::bar("XPBar", 12));
  _progress->set_name("Progress");
  _progress->set_max(1);
  _progress->set_value(0);
  if (_narrow) {
    _tree_box = column(page, "Tree");
  } else {
    auto* s = scroller(page, "TreeColumn", 260, true);
    s->set_stretch_ratio(1.2f);
    _tree_box = column(s, "Tree");
    _tree_box->set_h_size_flags(SIZE_EXPAND_FILL);
  }
  (void)btn_h;

  // The two other pages: a list on the left, status and detail on the right.
  auto page_of = [&](const char* name, VBoxContainer*& list, Label*& status, VBoxContainer*& detail) {
    auto* row = b->add_child<HBoxContainer>(name);
    row->set_v_size_flags(SIZE_EXPAND_FILL);
    row->add_theme_constant_override("separation", 10);
    auto* s = scroller(row, "List", _compact ? 230 : 300, false);
    list = column(s, "Cards", _compact ? 226 : 296);
    auto* panel = row->add_child<PanelContainer>("Panel");
    panel->set_theme_type_variation("RaisedPanel");
    panel->set_h_size_flags(SIZE_EXPAND_FILL);
    auto* pad = panel->add_child<MarginContainer>("Pad");
    for (const char* side : {"margin_left", "margin_right", "margin_top", "margin_bottom"})
      pad->add_theme_constant_override(side, _compact ? 8 : 16);
    auto* v = column(pad, "Body");
    status = text(v, "", Palette::TEXT, "SmallLabel", true, "Status");
    auto* ds = scroller(v, "DetailScroll", 0, true);
    detail = column(ds, "Detail");
    detail->set_h_size_flags(SIZE_EXPAND_FILL);
    row->hide();
    return row;
  };
  _enchant_page = page_of("EnchantPage", _enchant_list, _enchant_status, _enchant_detail);
  _disasm_page = page_of("DisassemblyPage", _disasm_list, _disasm_status, _disasm_detail);
  _hosted = column(b, "HostedPage");
  _hosted->set_v_size_flags(SIZE_EXPAND_FILL);
  _hosted->hide();
  _result = text(b, "", Palette::TEXT, "SmallLabel", true, "Result");
}

void CraftingWindow::_sync() {
  _sync_queued = false;
  const uint32_t d = _model->take_dirty();
  if (!_model->pending_notice.empty()) {
    if (auto* hud = services::get<HUDManager>()) hud->notify(_model->pending_notice, Palette::HP_YELLOW, false);
    _model->pending_notice.clear();
  }
  if (d & DIRTY_GOLD) _gold->set_text(_model->gold_line());
  if (d & DIRTY_SEARCH) _search->set_text(_model->search_text);
  if (d & DIRTY_TABS) _build_tabs();
  if (d & DIRTY_MODE) {
    _build_mode_header();
    _apply_mode();
  }
  if (d & DIRTY_STATION_HEAD) _build_station_head();
  if (d & DIRTY_CRAFTS) _build_crafts();
  if (d & DIRTY_RECIPES) {
    _build_groups();
    _build_recipes(false);
  }
  if (d & DIRTY_DETAIL) _build_detail();
  if (d & (DIRTY_DETAIL | DIRTY_ACTIONS)) _build_actions();
  if (d & DIRTY_FILL) _progress->set_value(_model->detail().fill_value());
  if (d & DIRTY_RESULT) {
    _result->set_text(_model->result_text);
    _result->add_theme_color_override("font_color", _model->result_color());
  }
  if (d & DIRTY_ENCHANT) _build_enchant();
  if (d & DIRTY_DISASSEMBLY) _build_disassembly();
  // Only the fill and the busy time-out run per frame.
  set_process(_model->busy || _model->detail().filling());
}

void CraftingWindow::_build_tabs() {
  const WindowTabs t = _model->tabs();
  _tab_row->set_visible(t.row);
  _tabs[1]->set_visible(t.enchant);
  _tabs[2]->set_visible(t.disassembly);
  for (int i = 0; i < 3; ++i) _tabs[i]->set_pressed_no_signal(i == t.pressed);
}

void CraftingWindow::_apply_mode() {
  const int m = _model->mode;
  const bool hosted = _hosted_on && m == 0;
  _recipes_page->set_visible(m == 0 && !hosted);
  _hosted->set_visible(hosted);
  _result->set_visible(m == 0);
  _station_head->set_visible(m == 0);
  _enchant_page->set_visible(m == 1);
  _disasm_page->set_visible(m == 2);
  _gold->set_visible(_model->gold_line_visible());
  _mode_head->set_visible(_model->mode_header_visible());
}

void CraftingWindow::_add_craft_header(Control* parent, const CraftHeader& h) {
  auto* row = parent->add_child<HBoxContainer>("CraftHeader");
  row->add_theme_constant_override("separation", 8);
  if (!h.icon.empty()) icon(row, craft_icon(h.icon), 32);
  auto* v = column(row, "Text");
  v->set_h_size_flags(SIZE_EXPAND_FILL);
  text(v, h.line, Palette::GOLD, "HeaderLabel");
  if (h.has_bar) xp_bar(v, h.bar, 10, h.tooltip);
}

void CraftingWindow::_build_mode_header() {
  clear(_mode_head);
  if (_model->mode_header_visible()) _add_craft_header(_mode_head, _model->mode_header());
}

void CraftingWindow::_build_station_head() {
  clear(_station_head);
  const StationHead h = _model->station_head();
  if (!h.hint.empty()) text(_station_head, h.hint, Palette::HP_YELLOW, "BodyLabel", true, "Hint");
  // The station's header and its description side by side keep the page tall.
  if (h.has_header) {
    auto* top = _station_head->add_child<HBoxContainer>("Top");
    top->add_theme_constant_override("separation", 16);
    auto* head = column(top, "Head", 220);
    _add_craft_header(head, h.header);
    if (!h.description.empty()) text(top, h.description, Palette::TEXT_DIM, "SmallLabel", true, "Description");
  }
  auto* rows = _station_head->add_child<HFlowContainer>("Rows");
  rows->add_theme_constant_override("h_separation", 24);
  if (!h.gather.empty()) {
    // Stacked, the cells wrap; side by side, they keep one line.
    Container* g = _narrow ? static_cast<Container*>(rows->add_child<HFlowContainer>("Gather"))
                           : static_cast<Container*>(rows->add_child<HBoxContainer>("Gather"));
    g->add_theme_constant_override(_narrow ? "h_separation" : "separation", 8);
    text(g, "Coleta:", Palette::TEXT_DIM, "SmallLabel");
    for (const GatherCell& c : h.gather) {
      auto* cell = g->add_child<HBoxContainer>("Gather_" + c.id);
      cell->set_tooltip_text(c.tooltip);
      if (!c.icon.empty()) icon(cell, craft_icon(c.icon), 20);
      auto* v = column(cell, "Text");
      v->add_theme_constant_override("separation", 2);
      text(v, c.line, Palette::GOLD, "SmallLabel");
      xp_bar(v, c.bar, 4, c.tooltip)->set_custom_minimum_size({90, 4});
      const std::string id = c.id;
      on_press(this, cell, [this, id] { _gather_requested.emit(id); });
    }
  }
  if (!h.tools.empty()) {
    Container* t = _narrow ? static_cast<Container*>(rows->add_child<HFlowContainer>("Tools"))
                           : static_cast<Container*>(rows->add_child<HBoxContainer>("Tools"));
    t->add_theme_constant_override(_narrow ? "h_separation" : "separation", 8);
    text(t, "Minhas ferramentas:", Palette::TEXT_DIM, "SmallLabel");
    for (const ToolCell& c : h.tools) {
      auto* cell = t->add_child<HBoxContainer>("Tool_" + c.kind);
      cell->set_tooltip_text(c.tooltip);
      auto* i = icon(cell, item_icon(c.icon_item), 20);
      i->set_modulate(Color(1, 1, 1, c.opacity));
      text(cell, c.label, c.gold ? Palette::GOLD_BRIGHT : Palette::TEXT_DIM, "SmallLabel");
    }
  }
  if (h.tip) {
    auto* panel = _station_head->add_child<PanelContainer>("Tip");
    panel->set_theme_type_variation("RaisedPanel");
    auto* row = panel->add_child<HBoxContainer>("Row");
    text(row, CraftWindowModel::TIP_TEXT, Palette::TEXT, "SmallLabel", true);
    row->get_child(0)->set_name("TipText");
    Button* ok = button(row, "Entendi", "GoldButton", _compact ? 44 : 30, "TipOk");
    ok->pressed.connect(this, [this] {
      _model->dismiss_tip();
      _defer_sync();
    });
  }
}

void CraftingWindow::_build_crafts() {
  _craft_column->set_visible(_model->craft_list_visible());
  clear(_craft_box);
  auto group = std::make_shared<ButtonGroup>();
  for (const CraftButtonRow& r : _model->craft_list()) {
    auto* v = column(_craft_box, "Craft_" + r.id, _narrow ? 160 : 0);
    auto* b = v->add_child(UiKit::tab(r.label, group));
    b->set_name("Button");
    b->set_custom_minimum_size({0, _compact ? 44.0f : 36.0f});
    b->set_button_icon(craft_icon(r.icon));
    b->set_icon_max_width(24);
    b->set_pressed_no_signal(r.pressed);
    const std::string id = r.id;
    b->pressed.connect(this, [this, id] {
      _model->press_craft(id);
      _defer_sync();
    });
    xp_bar(v, r.bar, 4);
  }
}

void CraftingWindow::_build_groups() {
  clear(_group_box);
  auto group = std::make_shared<ButtonGroup>();
  for (const GroupButtonRow& g : _model->group_buttons()) {
    auto* b = _group_box->add_child(UiKit::tab(g.label, group));
    b->set_name("Group_" + g.id);
    b->set_custom_minimum_size({0, _compact ? 44.0f : 28.0f});
    if (!_compact) b->add_theme_font_size_override("font_size", 13);
    b->set_pressed_no_signal(g.pressed);
    if (g.gold) b->add_theme_color_override("font_color", Palette::GOLD_BRIGHT);
    const std::string id = g.id;
    b->pressed.connect(this, [this, id] {
      _model->press_group(id);
      _defer_sync();
    });
  }
}

void CraftingWindow::_build_recipes(bool) {
  const auto& cards = _model->recipe_cards();
  std::vector<std::string> ids;
  for (const auto& c : cards) ids.push_back(c.id);
  if (ids == _card_ids && !ids.empty()) {
    // Same rows: a selection only restyles the cards.
    size_t i = 0;
    for (Node* n : _recipe_box->get_children())
      if (auto* p = dynamic_cast<PanelContainer*>(n); p && i < cards.size())
        p->set_theme_type_variation(cards[i++].selected ? "SlotPanelSelected" : "SlotPanel");
    return;
  }
  _card_ids = ids;
  clear(_recipe_box);
  if (cards.empty()) {
    text(_recipe_box, _model->empty_text(), Palette::TEXT_DIM, "BodyLabel", true, "Empty");
    return;
  }
  for (const RecipeCardRow& c : cards) {
    HBoxContainer* row = card(_recipe_box, c.selected, _compact ? 56 : 48, "Card_" + c.id);
    auto* i = icon(row, item_icon(c.icon), 36);
    if (c.locked) i->set_modulate(Color(0.4f, 0.4f, 0.4f, 0.6f));
    auto* v = column(row, "Text");
    v->set_h_size_flags(SIZE_EXPAND_FILL);
    cut_text(v, c.name, c.name_color);
    cut_text(v, c.status, c.status_color, "SmallLabel");
    text(row, c.level, c.level_color, "SmallLabel");
    const std::string id = c.id;
    on_press(this, static_cast<Control*>(row->get_parent()), [this, id] {
      _model->press_recipe(id);
      _defer_sync();
    });
  }
}

void CraftingWindow::_build_detail() {
  clear(_detail_box);
  clear(_tree_box);
  RecipeDetailModel& dm = _model->detail();
  const DetailView& v = dm.view();
  if (v.craft_header) _add_craft_header(_detail_box, _model->craft_header(_model->craft, ""));
  if (v.empty) {
    text(_detail_box, "Selecione uma receita da lista.", Palette::TEXT_DIM, "BodyLabel", true, "EmptyDetail");
    return;
  }
  auto* head = _detail_box->add_child<HBoxContainer>("Head");
  auto* frame = head->add_child(UiKit::slot_panel({52, 52}, true));
  icon(frame, item_icon(v.icon), 44);
  auto* hv = column(head, "Text");
  hv->set_h_size_flags(SIZE_EXPAND_FILL);
  text(hv, v.name, Palette::GOLD_BRIGHT, "HeaderLabel", true, "Name");
  text(hv, v.tier_line, Palette::TEXT_DIM, "SmallLabel", true);
  if (!v.tool_note.empty()) text(_detail_box, v.tool_note, Palette::GOLD, "SmallLabel", true, "ToolNote");
  _detail_box->add_child(HudWidgets::hsep());
  auto* info = _detail_box->add_child<HBoxContainer>("Info");
  text(info, v.xp_line, Palette::TEXT_DIM, "SmallLabel");
  if (!v.fee_line.empty()) text(info, v.fee_line, Palette::GOLD, "SmallLabel");
  if (!v.blocked.empty()) text(_detail_box, v.blocked, Color(1.0f, 0.4f, 0.4f), "SmallLabel", true, "Blocked");

  // The tree, computed once for this draw.
  const float bh = _compact ? 44 : 26;
  for (const TreeRow& r : dm.tree_rows()) {
    switch (r.kind) {
      case TreeRow::Kind::Header:
      case TreeRow::Kind::TotalsHeader:
        text(_tree_box, r.text, r.color, "BodyLabel");
        break;
      case TreeRow::Kind::Separator:
        _tree_box->add_child(HudWidgets::hsep());
        break;
      case TreeRow::Kind::Loading:
      case TreeRow::Kind::Text:
        text(_tree_box, r.text, r.color, "SmallLabel", true);
        break;
      case TreeRow::Kind::Button: {
        Button* b = button(_tree_box, r.text, "GoldButton", _compact ? 44 : 30, "CraftAll");
        b->pressed.connect(this, [this] {
          _model->detail().craft_all();
          _defer_sync();
        });
        break;
      }
      case TreeRow::Kind::Node: {
        auto* margin = _tree_box->add_child<MarginContainer>("Node_" + r.key);
        margin->add_theme_constant_override("margin_left", 4 + CraftTree::INDENT * (r.depth - 1));
        auto* panel = margin->add_child(UiKit::slot_panel({0, 0}, false));
        panel->set_h_size_flags(SIZE_EXPAND_FILL);
        auto* nv = column(panel, "Body");
        auto* line = nv->add_child<HBoxContainer>("Line");
        if (r.has_kids) {
          Button* t = button(line, r.open ? "-" : "+", "PrimaryButton", bh, "Toggle");
          t->set_custom_minimum_size({_compact ? 44.0f : 28.0f, _compact ? 44.0f : 28.0f});
          const std::string key = r.key;
          t->pressed.connect(this, [this, key] {
            _model->detail().toggle_row(key);
            _defer_sync();
          });
        }
        icon(line, item_icon(r.icon), 24);
        cut_text(line, r.name, Palette::TEXT);
        text(line, r.need, r.color, "BodyLabel");
        text(nv, r.line, r.color, "SmallLabel", true);
        if (!r.recipe_id.empty()) {
          text(nv, r.recipe_line, r.level_short ? Palette::NEGATIVE : Palette::TEXT_DIM, "SmallLabel", true);
          auto* btns = nv->add_child<HBoxContainer>("Buttons");
          Button* go = button(btns, "Ver receita", "PrimaryButton", bh, "Goto");
          const std::string id = r.recipe_id;
          go->pressed.connect(this, [this, id] {
            _model->detail().goto_recipe(id);
            _defer_sync();
          });
          if (r.step > 0) {
            const int step = r.step;
            Button* s = button(btns, "Fabricar x" + std::to_string(step), "GoldButton", bh, "Step");
            s->pressed.connect(this, [this, id, step] {
              _model->detail().craft_step(id, step);
              _defer_sync();
            });
          }
        } else if (!r.source.empty()) {
          text(nv, r.source, Palette::TEXT_DIM, "SmallLabel", true);
        }
        break;
      }
    }
  }
}

void CraftingWindow::_build_actions() {
  clear(_action_box);
  const ActionArea a = _model->detail().actions();
  if (!a.visible) return;
  auto* counts = _action_box->add_child<HBoxContainer>("Counts");
  auto group = std::make_shared<ButtonGroup>();
  for (const CountButtonRow& c : a.counts) {
    auto* b = counts->add_child(UiKit::tab(c.label, group));
    b->set_name("Count_" + std::to_string(c.count));
    b->set_theme_type_variation(c.pressed ? "GoldButton" : "PrimaryButton");
    if (c.pressed) b->add_theme_color_override("font_color", Palette::GOLD_BRIGHT);
    b->set_custom_minimum_size({52, _compact ? 44.0f : 30.0f});
    b->set_pressed_no_signal(c.pressed);
    const int n = c.count;
    b->pressed.connect(this, [this, n] {
      _model->detail().press_count(n);
      _defer_sync();
    });
  }
  Button* create = button(_action_box, a.create_label, "GoldButton", _compact ? 48 : 40, "Create");
  create->set_disabled(!a.create_enabled);
  create->pressed.connect(this, [this] {
    _model->detail().create();
    _defer_sync();
  });
  if (!a.hint.empty()) text(_action_box, a.hint, a.hint_color, "SmallLabel", true, "Hint");
}

void CraftingWindow::_build_enchant() {
  EnchantPageModel& p = _model->enchant();
  _enchant_status->set_text(p.status());
  _enchant_status->set_visible(!p.status().empty());
  _enchant_status->add_theme_color_override("font_color", p.status_warn() ? Palette::HP_YELLOW : Palette::TEXT);
  clear(_enchant_list);
  const auto cards = p.gear_cards();
  if (cards.empty()) text(_enchant_list, EnchantPageModel::EMPTY_LIST, Palette::TEXT_DIM, "BodyLabel", true, "Empty");
  for (const GearCardRow& c : cards) {
    HBoxContainer* row = card(_enchant_list, c.selected, 48, "Row_" + c.id);
    icon(row, item_icons::for_item(c.item), 40);
    cut_text(row, c.name, c.name_color);
    Label* lvl = text(row, c.level, Palette::GOLD_BRIGHT, "SmallLabel");
    lvl->set_custom_minimum_size({48, 0});
    const std::string id = c.id;
    on_press(this, static_cast<Control*>(row->get_parent()), [this, id] {
      _model->enchant().select(id);
      _model->mark(DIRTY_ENCHANT);
      _defer_sync();
    });
  }
  clear(_enchant_detail);
  const EnchantDetail d = p.detail();
  if (!d.chosen) {
    text(_enchant_detail, EnchantPageModel::NOTHING_CHOSEN, Palette::TEXT_DIM, "BodyLabel", true, "Nothing");
    return;
  }
  text(_enchant_detail, d.title, Palette::GOLD_BRIGHT, "HeaderLabel", true, "Title");
  text(_enchant_detail, "Encantar", Palette::GOLD, "BodyLabel");
  if (d.at_max) {
    text(_enchant_detail, d.max_text, Palette::TEXT, "BodyLabel", true, "Max");
  } else {
    text(_enchant_detail, d.chance_line, Palette::TEXT, "BodyLabel", false, "Chance");
    text(_enchant_detail, d.fail_line, d.fail_warn ? Palette::HP_YELLOW : Palette::TEXT, "SmallLabel", true, "Fail");
    text(_enchant_detail, d.scroll_line, Palette::TEXT_DIM, "SmallLabel", false, "Scrolls");
    auto* box = _enchant_detail->add_child<CheckBox>("Protect", EnchantPageModel::PROTECT_TEXT);
    box->set_pressed_no_signal(d.protect_checked);
    box->set_disabled(!d.protect_enabled);
    box->toggled.connect(this, [this](bool on) {
      _model->enchant().set_protect(on);
      _model->mark(DIRTY_ENCHANT);
      _defer_sync();
    });
    Button* go = button(_enchant_detail, "Encantar", "GoldButton", _compact ? 48 : 40, "Enchant");
    go->set_disabled(!d.enchant_enabled);
    go->pressed.connect(this, [this] { _model->enchant().press_enchant(); });
  }
  _enchant_detail->add_child(HudWidgets::hsep());
  text(_enchant_detail, "Imbuir elemento", Palette::GOLD, "BodyLabel");
  auto* flow = _enchant_detail->add_child<HFlowContainer>("Elements");
  for (const ElementButtonRow& e : d.elements) {
    Button* b = button(flow, e.label, "PrimaryButton", _compact ? 44 : 32, "Element_" + e.id);
    b->set_disabled(!e.enabled);
    const std::string id = e.id;
    b->pressed.connect(this, [this, id] { _model->enchant().press_element(id); });
  }
}

void CraftingWindow::_build_disassembly() {
  DisassemblyPageModel& p = _model->disassembly();
  _disasm_status->set_text(p.status());
  _disasm_status->set_visible(!p.status().empty());
  _disasm_status->add_theme_color_override("font_color", p.status_warn() ? Palette::HP_YELLOW : Palette::TEXT);
  clear(_disasm_list);
  const auto cards = p.cards();
  if (cards.empty()) text(_disasm_list, DisassemblyPageModel::EMPTY_LIST, Palette::TEXT_DIM, "BodyLabel", true, "Empty");
  for (const GearCardRow& c : cards) {
    HBoxContainer* row = card(_disasm_list, c.selected, 48, "Row_" + c.id);
    icon(row, item_icons::for_item(c.item), 40);
    cut_text(row, c.name, c.name_color);
    Label* lvl = text(row, c.level, Palette::GOLD_BRIGHT, "SmallLabel");
    lvl->set_custom_minimum_size({40, 0});
    const std::string id = c.id;
    on_press(this, static_cast<Control*>(row->get_parent()), [this, id] {
      _model->disassembly().select(id);
      _model->mark(DIRTY_DISASSEMBLY);
      _defer_sync();
    });
  }
  clear(_disasm_detail);
  const DisassemblyDetail d = p.detail();
  auto again = [this] {
    _model->mark(DIRTY_DISASSEMBLY);
    _defer_sync();
  };
  if (!d.chosen) {
    text(_disasm_detail, DisassemblyPageModel::NOTHING_CHOSEN, Palette::TEXT_DIM, "BodyLabel", true, "Nothing");
    Button* b = button(_disasm_detail, "Desmontar", "DangerButton", 44, "DisassembleBtn");
    b->set_disabled(true);
    text(_disasm_detail, d.reason, Palette::HP_YELLOW, "SmallLabel", true, "Reason");
  } else {
    text(_disasm_detail, d.title, d.title_color, "HeaderLabel", true, "Title");
    text(_disasm_detail, "Você recupera:", Palette::TEXT, "BodyLabel");
    text(_disasm_detail, d.recover, Palette::GOLD_BRIGHT, "BodyLabel", true, "Recover");
    if (!d.warning.empty()) text(_disasm_detail, d.warning, Palette::HP_YELLOW, "SmallLabel", true, "Warn");
    if (!d.confirm) {
      Button* b = button(_disasm_detail, "Desmontar", "DangerButton", 44, "DisassembleBtn");
      b->pressed.connect(this, [this, again] {
        _model->disassembly().press_disassemble();
        again();
      });
    } else {
      auto* row = _disasm_detail->add_child<HBoxContainer>("ConfirmRow");
      Button* yes = button(row, "Confirmar: desmontar", "DangerButton", 44, "ConfirmYes");
      yes->set_h_size_flags(SIZE_EXPAND_FILL);
      yes->pressed.connect(this, [this, again] {
        _model->disassembly().press_confirm();
        again();
      });
      Button* no = button(row, "Cancelar", "PrimaryButton", 44, "ConfirmNo");
      no->pressed.connect(this, [this, again] {
        _model->disassembly().press_cancel();
        again();
      });
    }
  }
  text(_disasm_detail, DisassemblyPageModel::INFO, Palette::TEXT_DIM, "SmallLabel", true, "Info");
}

}  // namespace client
