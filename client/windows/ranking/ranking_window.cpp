/*
 * Builds the window once and afterwards redraws it from the model. A press on a tab, period, list
 * entry or pager button changes the model, sends the request it returns and redraws at once; the
 * network client's ranking_message signal later brings the answer to on_message(), which redraws
 * again. Rows and pager are thrown away and rebuilt on each full redraw, while the tab and filter
 * rows are rebuilt only by the choices that change their look. The containers made by _build()
 * must exist first, which _built guards in _redraw().
 */
#include "client/windows/ranking/ranking_window.h"

#include <algorithm>

#include "client/hud/hud_manager.h"
#include "client/hud/ui_scale_manager.h"
#include "client/net/network_client.h"
#include "client/tokens/palette.h"
#include "client/ui_kit/class_icon.h"
#include "client/ui_kit/hud_widgets.h"
#include "engine/core/scene_tree.h"
#include "engine/core/services.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/flow_container.h"
#include "engine/ui/gui.h"
#include "engine/ui/label.h"
#include "engine/ui/option_button.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/scroll_container.h"
#include "engine/ui/texture_rect.h"

namespace client {

using namespace engine;

namespace {

bool compact() { return UIScaleManager::is_touch_compact(); }
float row_height() { return compact() ? 48.0f : 40.0f; }

Color medal_colour(int medal) {
  switch (medal) {
    case 1:
      return Palette::GOLD_BRIGHT;
    case 2:
      return Palette::RANK_SILVER;
    case 3:
      return Palette::RANK_BRONZE;
    default:
      return Palette::TEXT_DIM;
  }
}

Button* choice(Control* into, const std::string& name, const std::string& text, bool on) {
  auto* b = into->add_child<Button>(name, text);
  b->set_theme_type_variation(on ? "GoldButton" : "PrimaryButton");
  b->set_custom_minimum_size({0, 40});
  return b;
}

// The old controls may hold the button being pressed: they go at the end of
// the frame, renamed so that their successors keep the names.
void clear(Control* c) {
  int n = 0;
  for (Node* child : c->get_children()) {
    // Children queued by an earlier clear() in the same frame may still be in the list; skipping
    // them avoids renaming and freeing them twice.
    if (child->is_queued_for_deletion()) continue;
    // Hidden now, because freeing waits and the old controls would otherwise share the frame with
    // the new ones.
    if (auto* item = dynamic_cast<CanvasItem*>(child)) item->set_visible(false);
    child->set_name("Gone" + std::to_string(n++) + "_" + std::string(child->get_name()));
    child->queue_free();
  }
}

}  // namespace

RankingWindow::RankingWindow() : DraggableWindow(NODE_NAME) {
  can_minimize = false;
  auto_scroll = false;
  min_window_size = {560, 440};
}

void RankingWindow::_enter_tree() {
  DraggableWindow::_enter_tree();
  // A window may enter the tree more than once, and a second connection would handle each message
  // twice. With no client yet, _hooked stays false and the next entry tries again.
  if (_hooked) return;
  if (auto* net = services::get<NetworkClient>()) {
    _hooked = true;
    net->ranking_message.connect(this, [this](const std::string& type, const Dict& msg) { on_message(type, msg); });
  }
}

void RankingWindow::_ready() {
  _build();
  if (SceneTree* tree = get_tree()) {
    const Vector2 view = Gui::of(*tree).viewport_rect().size;
    // A 1280 by 720 view gives 793.6 by 576; at 1920 by 1080 both values hit their caps, 860 by
    // 640.
    set_size({std::clamp(0.62f * view.x, 560.0f, 860.0f), std::clamp(0.80f * view.y, 440.0f, 640.0f)});
  }
  DraggableWindow::_ready();
}

void RankingWindow::_build() {
  if (_built) return;
  _built = true;
  title_bar_path = "Margin/VBox/TitleBar";
  set_custom_minimum_size(min_window_size);
  set_size(min_window_size);
  WindowBody body = HudWidgets::window_body(this, RankingModel::TITLE);
  body.close->set_theme_type_variation("DangerButton");
  _tab_row = body.body->add_child<HBoxContainer>("Tabs");
  _filter_row = body.body->add_child<HFlowContainer>("Filters");
  _info = body.body->add_child(HudWidgets::label("", "BodyLabel"));
  _info->set_name("Info");
  _week = body.body->add_child(HudWidgets::label("", "SmallLabel"));
  _week->set_name("Week");
  auto* scroll = body.body->add_child<ScrollContainer>("List");
  scroll->set_v_size_flags(SIZE_EXPAND_FILL);
  scroll->set_horizontal_scroll_mode(ScrollMode::Disabled);
  _rows = scroll->add_child<VBoxContainer>("Rows");
  _rows->set_h_size_flags(SIZE_EXPAND_FILL);
  _rows->add_theme_constant_override("separation", 4);
  _pager = body.body->add_child<HBoxContainer>("Pager");
  _pager->set_alignment(BoxAlignment::Center);
  _tabs();
  _filters();
  _redraw();
}

void RankingWindow::open() {
  DraggableWindow::open();
  // Each opening asks again with the choices kept from before. Rows from an earlier answer stay
  // visible until the new one arrives.
  _send(_model.request());
  _redraw();
}

void RankingWindow::_send(const Dict& msg) {
  if (auto* net = services::get<NetworkClient>()) net->send_ranking(msg);
}

void RankingWindow::on_message(const std::string& type, const Dict& msg) {
  const auto error = _model.on_message(type, msg);
  if (error)
    if (auto* hub = services::get<HUDManager>()) hub->notify(*error, Palette::HP_YELLOW, true);
  // Needed after an error too: the waiting flag has dropped, so a loading text must give way.
  _redraw();
}

void RankingWindow::_tabs() {
  clear(_tab_row);
  for (const RankingModel::Choice& t : RankingModel::TABS) {
    Button* b = choice(_tab_row, std::string("Tab_") + t.id, t.label, _model.category() == t.id);
    b->set_h_size_flags(SIZE_EXPAND_FILL);
    const std::string id = t.id;
    b->pressed.connect(this, [this, id] {
      // choose_tab() runs before the rebuilds, which read the new category to pick the highlighted
      // button and the filters. _tabs() discards the very button whose signal is running, which
      // clear() allows for by deferring the free.
      _send(_model.choose_tab(id));
      _tabs();
      _filters();
      _redraw();
    });
  }
}

void RankingWindow::_filters() {
  clear(_filter_row);
  const std::string& cat = _model.category();
  // Guild rankings get no filter controls: the row has just been cleared and stays empty. The
  // model still sends the period last chosen.
  if (cat == "guild") return;
  for (const RankingModel::Choice& p : RankingModel::PERIODS) {
    Button* b = choice(_filter_row, std::string("Period_") + p.id, p.label, _model.period() == p.id);
    const std::string id = p.id;
    b->pressed.connect(this, [this, id] {
      _send(_model.choose_period(id));
      _filters();
      _redraw();
    });
  }
  // Makes one drop-down from a choice table and selects the current id. pick is copied into the
  // handler because the handler runs after this function has returned; what is captured by
  // reference is used only during the call.
  const auto list = [&](const char* name, auto& table, const std::string& current, auto pick) {
    auto* o = _filter_row->add_child<OptionButton>(name);
    o->set_custom_minimum_size({200, 40});
    int index = 0;
    for (const RankingModel::Choice& c : table) {
      o->add_item(c.label);
      if (current == c.id) o->select(index);
      ++index;
    }
    o->item_selected.connect(this, [this, pick](const int& i) {
      _send(pick(i));
      // The filters need no rebuild here, unlike after a period button, whose gold or plain look
      // is set when it is made.
      _redraw();
    });
  };
  // The clamp to 0..10 matches the eleven crafts, and 0..8 below the nine classes. A longer table
  // needs a larger bound, or its added entries would send the id at the old limit.
  if (cat == "lifeskill")
    list("Craft", RankingModel::CRAFTS, _model.craft(),
         [this](int i) { return _model.choose_craft(RankingModel::CRAFTS[std::clamp(i, 0, 10)].id); });
  list("Class", RankingModel::CLASSES, _model.class_filter(),
       [this](int i) { return _model.choose_class(RankingModel::CLASSES[std::clamp(i, 0, 8)].id); });
}

void RankingWindow::_redraw() {
  if (!_built) return;
  const bool wide = !compact() && get_size().x >= 640;
  _last = _model.draw(wide);
  _info->set_text(_last.info);
  _week->set_text(_last.week_line);
  _week->set_visible(!_last.week_line.empty());
  clear(_rows);
  clear(_pager);
  if (_last.loading_only) return;
  if (_last.rows.empty()) {
    _rows->add_child(HudWidgets::label(_last.empty_text, "SmallLabel"));
  }
  for (const RankingRowView& r : _last.rows) {
    auto* panel = _rows->add_child<PanelContainer>("Row");
    panel->set_theme_type_variation(r.is_me ? "SlotPanelSelected" : "SlotPanel");
    panel->set_custom_minimum_size({0, row_height()});
    auto* h = panel->add_child<HBoxContainer>("Cells");
    h->add_theme_constant_override("separation", HudWidgets::GAP);
    Label* pos = h->add_child(HudWidgets::label(r.position, r.medal ? "HeaderLabel" : "BodyLabel", 44,
                                                HAlignment::Center));
    pos->add_theme_color_override("font_color", medal_colour(r.medal));
    pos->set_vertical_alignment(VAlignment::Center);
    if (r.class_icon) h->add_child(ClassIcon::make(r.class_id, 28));
    Label* name = h->add_child(HudWidgets::label(r.name, "BodyLabel"));
    // The name takes the spare width and is cut with an ellipsis, so a long one does not push the
    // level and value out of the row.
    name->set_h_size_flags(SIZE_EXPAND_FILL);
    name->set_text_overrun_behavior(TextOverrun::Ellipsis);
    name->set_clip_text(true);
    name->set_vertical_alignment(VAlignment::Center);
    if (r.is_me) name->add_theme_color_override("font_color", Palette::GOLD_BRIGHT);
    if (!r.extra.empty()) {
      Label* extra = h->add_child(HudWidgets::label(r.extra, "SmallLabel"));
      extra->set_vertical_alignment(VAlignment::Center);
    }
    if (!r.level.empty()) {
      Label* level = h->add_child(HudWidgets::label(r.level, "BodyLabel", 64));
      level->add_theme_color_override("font_color", Palette::GOLD);
      level->set_vertical_alignment(VAlignment::Center);
    }
    Label* value = h->add_child(HudWidgets::label(r.value, "BodyLabel", 120, HAlignment::Right));
    value->add_theme_color_override("font_color", r.medal ? medal_colour(r.medal) : Palette::TEXT);
    value->set_vertical_alignment(VAlignment::Center);
  }
  if (_last.pager) {
    Button* prev = choice(_pager, "Prev", "<", false);
    prev->set_custom_minimum_size({44, 40});
    prev->set_disabled(!_last.prev_enabled);
    prev->pressed.connect(this, [this] {
      _send(_model.prev_page());
      _redraw();
    });
    _pager->add_child(HudWidgets::label(_last.page_label, "BodyLabel"))->set_vertical_alignment(VAlignment::Center);
    Button* next = choice(_pager, "Next", ">", false);
    next->set_custom_minimum_size({44, 40});
    next->set_disabled(!_last.next_enabled);
    next->pressed.connect(this, [this] {
      // The model moves its page before the answer comes: pressing this on page 2 of 3 redraws the
      // label as 3 / 3 with the button disabled, while the rows are still those of page 2.
      _send(_model.next_page());
      _redraw();
    });
  }
}

}  // namespace client
