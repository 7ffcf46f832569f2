/*
 * Builds the inspection window once and refills its rows for each record it is given. The rows
 * come from inspect_rows, and show_data turns each kind into a separator, an icon with text, or a
 * styled label before opening the window. The shown texts are read back from those same widgets,
 * so they depend on how the rows are built here.
 */
#include "client/windows/player/inspect_window.h"

#include "client/hud/item_icons.h"
#include "client/tokens/palette.h"
#include "client/ui_kit/hud_widgets.h"
#include "client/ui_kit/ui_kit.h"
#include "client/windows/player/inspect_model.h"
#include "engine/core/log.h"
#include "engine/ui/box_container.h"
#include "engine/ui/label.h"
#include "engine/ui/h_separator.h"
#include "engine/ui/texture_rect.h"

namespace client {

using namespace engine;

InspectWindow::InspectWindow() : DraggableWindow(NODE_NAME) {}

void InspectWindow::_ready() {
  title_bar_path = "Margin/VBox/TitleBar";
  can_minimize = false;
  min_window_size = {320, 360};
  set_custom_minimum_size(min_window_size);
  set_size({340, 420});
  WindowBody body = HudWidgets::window_body(this, inspect::TITLE);
  _rows = body.body->add_child<VBoxContainer>("Rows");
  _rows->add_theme_constant_override("separation", 6);
  // The base setup runs last, when the title bar path, the sizes and the body are already in
  // place.
  DraggableWindow::_ready();
}

void InspectWindow::show_data(const Dict& record) {
  // The row box exists only after _ready; until then a record is dropped and the window is not
  // opened.
  if (!_rows) return;
  // The old rows go first, so two players' data never mix.
  _rows->free_children();
  int skipped = 0;
  for (const inspect::InspectRow& r : inspect::inspect_rows(record, &skipped)) {
    switch (r.kind) {
      case inspect::RowKind::Separator: _rows->add_child(HudWidgets::hsep()); break;
      case inspect::RowKind::Item: {
        auto* row = _rows->add_child<HBoxContainer>("Item");
        // An item without a picture still gets its text label.
        if (auto tex = item_icons::for_item(r.item)) row->add_child(UiKit::icon(tex, 28));
        row->add_child(UiKit::label(r.text, "BodyLabel"));
        break;
      }
      default: {
        const bool title = r.kind == inspect::RowKind::Title;
        auto* l = _rows->add_child(UiKit::label(r.text, title || r.kind == inspect::RowKind::Heading ? "HeaderLabel"
                                                                                                     : "BodyLabel"));
        if (title) l->add_theme_color_override("font_color", Palette::GOLD_BRIGHT);
        if (r.kind == inspect::RowKind::Empty) l->add_theme_color_override("font_color", Palette::TEXT_DIM);
        break;
      }
    }
  }
  // One warning covers the whole record, however many entries were skipped.
  if (skipped > 0) log_warning("[InspectWindow] equipamento que não é registro ignorado");
  open();
}

std::vector<std::string> InspectWindow::texts() const {
  std::vector<std::string> out;
  if (!_rows) return out;
  for (int i = 0; i < _rows->get_child_count(); ++i) {
    Node* n = _rows->get_child(i);
    if (auto* l = dynamic_cast<Label*>(n)) {
      out.push_back(l->get_text());
    } else if (auto* row = dynamic_cast<HBoxContainer*>(n)) {
      // The last label in the row wins; an item row has one, after the optional icon.
      std::string t;
      for (int j = 0; j < row->get_child_count(); ++j)
        if (auto* l2 = dynamic_cast<Label*>(row->get_child(j))) t = l2->get_text();
      out.push_back(t);
    } else {
      // An empty string for a separator keeps each index equal to its row's position.
      out.push_back("");
    }
  }
  return out;
}

}  // namespace client
