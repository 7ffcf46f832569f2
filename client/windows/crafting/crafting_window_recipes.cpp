// The crafting window's recipes page: the station's header, the crafts,
// the groups and recipes, the chosen recipe's detail and its actions.
#include "client/windows/crafting/crafting_window.h"

#include <algorithm>

#include "client/tokens/palette.h"
#include "client/ui_kit/hud_widgets.h"
#include "client/ui_kit/ui_kit.h"
#include "client/windows/crafting/craft_widgets.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/flow_container.h"
#include "engine/ui/h_separator.h"
#include "engine/ui/label.h"
#include "engine/ui/margin_container.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/scroll_container.h"
#include "engine/ui/texture_rect.h"

namespace client {

using namespace engine;
using namespace craft_widgets;

// The hint, the header, the gathering cells, the tools and the tip are independent: each appears
// when the model supplies it, and a station with none of them leaves just the empty row container.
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
    // Flow and box containers read their spacing from differently named theme constants, so the
    // name has to follow the container type chosen above.
    g->add_theme_constant_override(_narrow ? "h_separation" : "separation", 8);
    text(g, "Coleta:", Palette::TEXT_DIM, "SmallLabel");
    for (const GatherCell& c : h.gather) {
      auto* cell = g->add_child<HBoxContainer>("Gather_" + c.id);
      cell->set_tooltip_text(c.tooltip);
      if (!c.icon.empty()) icon(cell, craft_icon(c.icon), 20);
      auto* v = column(cell, "Text");
      v->add_theme_constant_override("separation", 2);
      text(v, c.line, Palette::GOLD, "SmallLabel");
      // The minimum width keeps the thin bar visible next to short texts, as the cell would
      // otherwise shrink to its label.
      xp_bar(v, c.bar, 4, c.tooltip)->set_custom_minimum_size({90, 4});
      const std::string id = c.id;
      // The window opens nothing itself. It passes the id on through the signal it offers as
      // CraftGatherHost, and whoever listens can then ask for the hosted page with
      // show_hosted_page.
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
      // Fades the icon alone through its alpha; the label shows the tool's state by its colour
      // instead.
      i->set_modulate(Color(1, 1, 1, c.opacity));
      text(cell, c.label, c.gold ? Palette::GOLD_BRIGHT : Palette::TEXT_DIM, "SmallLabel");
    }
  }
  if (h.tip) {
    auto* panel = _station_head->add_child<PanelContainer>("Tip");
    panel->set_theme_type_variation("RaisedPanel");
    auto* row = panel->add_child<HBoxContainer>("Row");
    text(row, CraftWindowModel::TIP_TEXT, Palette::TEXT, "SmallLabel", true);
    // The text was added without a name, so it is named through its position. This relies on it
    // being the row's first child.
    row->get_child(0)->set_name("TipText");
    Button* ok = button(row, "Entendi", "GoldButton", _compact ? 44 : 30, "TipOk");
    ok->pressed.connect(this, [this] {
      _model->dismiss_tip();
      _defer_sync();
    });
  }
}

// The visibility goes to the outer part and the clearing to the inner one; in the stacked layout
// they are the same node. Hidden or not, the buttons are rebuilt, so the list is current when it
// reappears.
void CraftingWindow::_build_crafts() {
  _craft_column->set_visible(_model->craft_list_visible());
  clear(_craft_box);
  auto group = std::make_shared<ButtonGroup>();
  for (const CraftButtonRow& r : _model->craft_list()) {
    // In the flow layout a craft needs a width of its own, or the wrapped buttons would be as
    // uneven as their labels.
    auto* v = column(_craft_box, "Craft_" + r.id, _narrow ? 160 : 0);
    auto* b = v->add_child(UiKit::tab(r.label, group));
    b->set_name("Button");
    b->set_custom_minimum_size({0, _compact ? 44.0f : 36.0f});
    b->set_button_icon(craft_icon(r.icon));
    b->set_icon_max_width(24);
    b->set_pressed_no_signal(r.pressed);
    // A copy, because the row belongs to the list being walked and is gone by the time the button
    // is pressed.
    const std::string id = r.id;
    b->pressed.connect(this, [this, id] {
      _model->press_craft(id);
      _defer_sync();
    });
    xp_bar(v, r.bar, 4);
  }
}

// Drawn together with the recipes under one dirty bit, so the pressed group and the cards below it
// come from the same state of the model.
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

// Compares the ids of the new cards with those drawn last to choose between restyling and
// rebuilding. Drawn as a, b, c and again a, b, c with b now selected, the cards are kept and just
// their panels change; with a, c the whole list is rebuilt. The order counts as well, since a
// restyle matches cards by position.
void CraftingWindow::_build_recipes(bool) {
  const auto& cards = _model->recipe_cards();
  std::vector<std::string> ids;
  for (const auto& c : cards) ids.push_back(c.id);
  // An empty list never takes the shortcut. _card_ids starts empty, so the first draw of an empty
  // list would otherwise match and return before its text was added.
  if (ids == _card_ids && !ids.empty()) {
    // Same rows: a selection only restyles the cards.
    size_t i = 0;
    // The index advances on panels alone, so another kind of child would not shift the cards
    // against their panels, and the bound stops it from reading past the last card.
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
    // Darkens the icon of a locked recipe to 40 percent and makes it partly transparent. The card
    // still takes presses, so its detail can be looked at.
    if (c.locked) i->set_modulate(Color(0.4f, 0.4f, 0.4f, 0.6f));
    auto* v = column(row, "Text");
    v->set_h_size_flags(SIZE_EXPAND_FILL);
    cut_text(v, c.name, c.name_color);
    cut_text(v, c.status, c.status_color, "SmallLabel");
    text(row, c.level, c.level_color, "SmallLabel");
    // cards refers to data held outside this function, and a later press may change it, so the
    // handler keeps its own copy of the id.
    const std::string id = c.id;
    on_press(this, static_cast<Control*>(row->get_parent()), [this, id] {
      _model->press_recipe(id);
      _defer_sync();
    });
  }
}

// Fills two columns, the detail and the material tree, from one model. Both are cleared before the
// empty check, so losing the selection also removes the old tree.
void CraftingWindow::_build_detail() {
  clear(_detail_box);
  clear(_tree_box);
  RecipeDetailModel& dm = _model->detail();
  const DetailView& v = dm.view();
  // Comes before the empty check, so the craft's header can be shown while no recipe is chosen.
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
  // The tree arrives flattened into rows in drawing order. Nesting is expressed by depth alone,
  // and each row becomes a direct child of _tree_box.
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
        // Depth starts at 1 for the outermost materials, which get the base margin of 4. A row at
        // depth 3 gets 4 plus two indents.
        margin->add_theme_constant_override("margin_left", 4 + CraftTree::INDENT * (r.depth - 1));
        auto* panel = margin->add_child(UiKit::slot_panel({0, 0}, false));
        panel->set_h_size_flags(SIZE_EXPAND_FILL);
        auto* nv = column(panel, "Body");
        auto* line = nv->add_child<HBoxContainer>("Line");
        if (r.has_kids) {
          Button* t = button(line, r.open ? "-" : "+", "PrimaryButton", bh, "Toggle");
          t->set_custom_minimum_size({_compact ? 44.0f : 28.0f, _compact ? 44.0f : 28.0f});
          // The key names the row across redraws, while its position shifts as soon as a branch
          // above it opens or closes. The open state is the model's; the press asks for a change
          // and the redraw shows it.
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
        // A material with a recipe gets the recipe line and its buttons, one without gets its
        // source text if there is any. The two never appear on the same row.
        if (!r.recipe_id.empty()) {
          text(nv, r.recipe_line, r.level_short ? Palette::NEGATIVE : Palette::TEXT_DIM, "SmallLabel", true);
          auto* btns = nv->add_child<HBoxContainer>("Buttons");
          Button* go = button(btns, "Ver receita", "PrimaryButton", bh, "Goto");
          const std::string id = r.recipe_id;
          go->pressed.connect(this, [this, id] {
            _model->detail().goto_recipe(id);
            _defer_sync();
          });
          // A step of 0 or less offers nothing to craft, so the row keeps just the button that
          // leads to the recipe. The step is copied, so the amount sent is the one on the label:
          // "Fabricar x3" passes 3 even if the model has moved on since the draw.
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

// Has its own box and dirty bit, so choosing another count need not rebuild the detail and the
// tree. When the area is not visible the box is left empty; the progress bar sits outside it and
// is unaffected.
void CraftingWindow::_build_actions() {
  clear(_action_box);
  const ActionArea a = _model->detail().actions();
  if (!a.visible) return;
  auto* counts = _action_box->add_child<HBoxContainer>("Counts");
  auto group = std::make_shared<ButtonGroup>();
  for (const CountButtonRow& c : a.counts) {
    auto* b = counts->add_child(UiKit::tab(c.label, group));
    b->set_name("Count_" + std::to_string(c.count));
    // Overrides the tab look, so the chosen count stands out by its button style and font colour
    // as well as by its pressed state.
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
  // The model decides whether crafting is possible. The hint below is drawn independently of that,
  // so it can accompany an enabled button too.
  create->set_disabled(!a.create_enabled);
  // The queued sync does more than redraw: it ends by switching on per-frame processing if the
  // model is now busy or filling, and without that the progress bar would not move.
  create->pressed.connect(this, [this] {
    _model->detail().create();
    _defer_sync();
  });
  if (!a.hint.empty()) text(_action_box, a.hint, a.hint_color, "SmallLabel", true, "Hint");
}

}  // namespace client
