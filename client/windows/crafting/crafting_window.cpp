/*
 * Builds the crafting window's controls once and afterwards redraws the parts its model reports as
 * changed. Presses, network messages, inventory updates and station requests all go into the
 * model, which marks what became stale; a sync then takes those marks and calls the matching build
 * functions. Most handlers queue that sync for later, so several changes end in one redraw, while
 * previews, station use and the per-frame update run it at once. The controls must exist before
 * the first sync, because the drawing code uses their pointers unchecked. Outgoing requests leave
 * through a small adapter over the network client, which the model holds by reference.
 */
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
#include "client/windows/crafting/craft_widgets.h"
#include "engine/core/deferred.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/io/dict.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/button_group.h"
#include "engine/ui/flow_container.h"
#include "engine/ui/gui.h"
#include "engine/ui/label.h"
#include "engine/ui/line_edit.h"
#include "engine/ui/margin_container.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/scroll_container.h"
#include "engine/ui/texture_rect.h"

namespace client {

using namespace engine;
using namespace craft_widgets;

// ---- sends

namespace {
// Looked up on each call instead of being stored, so the sends below follow whichever client is
// registered at that moment. The result may be null, and a request made then is dropped without
// telling the model.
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

// ---- the window

CraftingWindow::CraftingWindow() : CraftingWindow(std::make_unique<NetCraftRequests>(), std::make_unique<CraftTipFile>()) {}

// The model is built from references to *_requests and *_tips, so both must be filled first and
// must outlive it. The header declares them ahead of _model, which also makes the model the first
// of the three to be destroyed; keep that order.
CraftingWindow::CraftingWindow(std::unique_ptr<CraftRequests> requests, std::unique_ptr<CraftTipStore> tips)
    : DraggableWindow(NODE_NAME), _requests(std::move(requests)), _tips(std::move(tips)) {
  // Read once and handed to the model as well, so the window and its model agree on touch sizes
  // for their whole life.
  _compact = UIScaleManager::is_touch_compact();
  _model = std::make_unique<CraftWindowModel>(*_requests, *_tips, _compact);
}

// Both cases leave 24 units free in each direction, and only the upper limit differs. A wide
// 1920x1080 viewport gives 1500x780, a wide 1280x720 one gives 1256x696, and a compact 800x600 one
// gives 776x576.
Vector2 CraftingWindow::size_for(Vector2 vp, bool compact) {
  // The fixed size, held inside the visible area of a small screen.
  if (narrow_for(vp, compact))
    return {std::min(COMPACT_SIZE.x, vp.x - 24), std::min(COMPACT_SIZE.y, vp.y - 24)};
  return {std::min(MAX_SIZE.x, vp.x - 24), std::min(MAX_SIZE.y, vp.y - 24)};
}

// The limit itself counts as wide: a width of 899 is narrow, 900 is not, and a compact client is
// narrow at any width.
bool CraftingWindow::narrow_for(Vector2 vp, bool compact) { return compact || vp.x < NARROW_BELOW; }

// Runs in _ready and again at each opening, so a viewport that changed while the window was closed
// is picked up. Outside a tree there is no viewport to measure, and the size stays as it was.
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

// The order matters here: _narrow has to be known before _build, which picks the layout from it,
// and the base flags, the title bar path and the controls are in place before the base class's
// _ready runs. The signals are connected after that, so their handlers find the controls built.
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
  // The HUD, the network client and the session are each optional. Without one of them its
  // connections are skipped and the window still builds, as it does in a bare test scene.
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
  // The signal reports later changes, so the bag already held is handed to the model here. No sync
  // is queued for it, because the one at the end of this method draws it.
  if (auto* auth = services::get<AuthManager>()) {
    auth->inventory_updated.connect(this, [this](const Dict& items) { set_inventory(items); });
    _model->set_inventory(auth->get_inventory());
  }
  set_process(false);
  // The first draw is immediate. It ends by setting per-frame processing again from the model's
  // state, so the line above is just the starting value.
  _sync();
}

// Draws at once, so a caller can look at the controls right after it returns. Unlike
// on_craft_message it does not emit _crafts_changed.
void CraftingWindow::set_data(const Dict& data) {
  _model->set_data(data);
  _sync();
}

void CraftingWindow::set_inventory(const Dict& items) {
  // Accepts either the bare item array or a dictionary that carries it under "items".
  _model->set_inventory(items.is_array() ? items : engine::array_ref(items, "items"));
  _defer_sync();
}

// With the new mobile HUD and a registered crafting screen, the request goes to that screen and
// this window and its model stay untouched. Otherwise the model decides from the craft and the
// current open state whether the window has to flip between open and closed.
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

// The model takes the message first, so listeners of _crafts_changed receive the updated list.
// Just the two message types named below emit it; a redraw is queued for any type.
void CraftingWindow::on_craft_message(const std::string& type, const Dict& data) {
  _model->message(type, data);
  if (type == "craft_recipes" || type == "craft_result") _crafts_changed.emit(_model->crafts);
  _defer_sync();
}

// Merges requests: if a press and a network message both ask before the deferred call runs, the
// flag lets the first one through and a single _sync draws both. Deferring also lets a press
// handler return before the row that holds its button is cleared and rebuilt.
void CraftingWindow::_defer_sync() {
  if (_sync_queued) return;
  _sync_queued = true;
  // The window may be gone when the deferred call runs, so it is reached through a Ref that is
  // checked there instead of a captured this.
  Ref<CraftingWindow> self(this);
  call_deferred([self] {
    if (CraftingWindow* w = self.get()) w->_sync();
  });
}

// Runs while _sync has processing switched on, that is while the model is busy or the progress bar
// is filling. The sync here is direct, and it switches processing off again once both have ended.
void CraftingWindow::_process(double) {
  _model->update();
  _sync();
}

// The wish is remembered even when another tab is showing. With mode 1 open, a call with true
// changes nothing visible, and the hosted page appears once the mode is back to 0.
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
    // The index passed to press_tab follows the order of names, and _build_tabs and _apply_mode
    // use the same numbers: 0 recipes, 1 enchanting, 2 disassembly. Reordering the names means
    // changing all of them.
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
    // Stacked, one flow container is both the part that gets hidden and the part that gets filled.
    // Side by side these are two nodes, the scroller and the column inside it, which is why
    // _build_crafts uses two pointers.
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
    // The model is told directly as well, so clearing does not depend on set_text emitting
    // text_changed.
    _search->set_text("");
    _model->set_search("");
    _defer_sync();
  });
  _group_box = rec_col->add_child<HFlowContainer>("Groups");
  // The stacked page already scrolls as a whole, so the recipes, and further down the detail and
  // the tree, get no scroller of their own there.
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
  // The bar runs from 0 to 1, so fill_value is shown as a fraction.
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
    // Fills the caller's three pointers through references, so both item pages share one
    // structure, and returns the page hidden. _apply_mode shows it when its mode is chosen.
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
  // Cleared before drawing, so a change that arrives during the redraw can queue another sync
  // instead of being swallowed.
  _sync_queued = false;
  const uint32_t d = _model->take_dirty();
  // The notice has no dirty bit and is checked on every sync. It is cleared even without a HUD, so
  // it is dropped instead of popping up late.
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
  // A new detail always redraws the actions too, while DIRTY_ACTIONS alone leaves the detail and
  // the material tree standing.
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

// Combines the model's mode with _hosted_on. In mode 0 the hosted page takes the place of the
// recipes page while the result line stays; in modes 1 and 2 the flag has no effect.
void CraftingWindow::_apply_mode() {
  const int m = _model->mode;
  const bool hosted = _hosted_on && m == 0;
  _recipes_page->set_visible(m == 0 && !hosted);
  _hosted->set_visible(hosted);
  _result->set_visible(m == 0);
  // In the stacked layout this header is a child of the recipes page, so it also disappears with
  // that page while a hosted page is shown.
  _station_head->set_visible(m == 0);
  _enchant_page->set_visible(m == 1);
  _disasm_page->set_visible(m == 2);
  _gold->set_visible(_model->gold_line_visible());
  _mode_head->set_visible(_model->mode_header_visible());
}

// Appends to the parent without clearing it; the mode header, the station header and the recipe
// detail each clear their own box first. The icon and the bar are left out when the row has none.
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

}  // namespace client
