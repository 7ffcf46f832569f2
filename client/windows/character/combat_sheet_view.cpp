/*
 * Shows the combat sheet by turning the sections that CombatSheetModel::build makes from a record
 * into labels in a vertical box. Each show_data call drops the previous children and builds anew;
 * the constructor already runs it once with an empty record. The same pass writes _lines, which
 * lines() hands out as a copy.
 */
#include "client/windows/character/combat_sheet_view.h"

#include "client/hud/ui_scale_manager.h"
#include "client/tokens/palette.h"
#include "client/ui_kit/hud_widgets.h"
#include "engine/ui/grid_container.h"
#include "engine/ui/label.h"
#include "engine/ui/h_separator.h"

namespace client {

using namespace engine;

CombatSheetView::CombatSheetView() : VBoxContainer("CombatSheet") {
  add_theme_constant_override("separation", 4);
  show_data(Dict::object());
}

void CombatSheetView::show_data(const Dict& record) {
  for (Node* c : get_children()) c->queue_free();
  _lines.clear();
  for (const SheetSection& s : CombatSheetModel::build(record)) {
    if (!s.heading.empty()) {
      add_child(HudWidgets::hsep());
      auto* h = add_child(HudWidgets::label(s.heading, "HeaderLabel"));
      h->add_theme_color_override("font_color", Palette::GOLD);
    }
    Container* into = this;
    if (s.grid) {
      auto* grid = add_child<GridContainer>("Grid");
      grid->set_columns(UIScaleManager::is_touch_compact() ? 1 : 3);
      // Rows of a grid section go into the grid, the rest straight into this box.
      into = grid;
    }
    for (const SheetRow& r : s.rows) {
      // A row with caption "HP" and value "120" is listed as "HP: 120"; one without a caption
      // lists and shows its value alone.
      _lines.push_back(r.caption.empty() ? r.value : r.caption + ": " + r.value);
      if (r.caption.empty()) {
        auto* l = into->add_child(HudWidgets::label(r.value, "BodyLabel"));
        l->add_theme_color_override("font_color", r.color);
        continue;
      }
      auto* row = into->add_child<HBoxContainer>("Row");
      auto* cap = row->add_child(HudWidgets::label(r.caption, "SmallLabel", 260));
      cap->add_theme_color_override("font_color", Palette::TEXT_DIM);
      auto* val = row->add_child(HudWidgets::label(r.value, "BodyLabel"));
      val->set_h_size_flags(SIZE_EXPAND_FILL);
      val->set_autowrap_mode(text::Autowrap::WordSmart);
      val->add_theme_color_override("font_color", r.color);
    }
  }
}

std::vector<std::string> CombatSheetView::lines() const { return _lines; }

}  // namespace client
