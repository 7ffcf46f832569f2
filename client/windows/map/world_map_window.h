#pragma once
// The desktop "Mapa do mundo": the map canvas beside a column of search,
// results, marker filters and service categories, an info line under it
// naming what the pointer is over. On a phone the column is a pane over the
// map behind the "Filtros" button. Every opening centres on the hero.
#include <map>
#include <string>
#include <vector>

#include "client/ui_kit/draggable_window.h"
#include "client/windows/map/map_view.h"

namespace engine {
class Button;
class CheckBox;
class Control;
class Label;
class LineEdit;
class VBoxContainer;
}  // namespace engine

namespace client {

class MapCanvas;

class WorldMapWindow : public DraggableWindow {
 public:
  static constexpr const char* NODE_NAME = "WorldMapWindow";
  static constexpr const char* TITLE = "Mapa do mundo";
  static constexpr const char* SEARCH_PLACEHOLDER = "Buscar (ferreiro, taberna...)";

  WorldMapWindow();
  std::string_view get_class() const override { return "WorldMapWindow"; }

  MapCanvas* canvas() const { return _canvas; }
  engine::LineEdit* search_box() const { return _search; }
  engine::VBoxContainer* results() const { return _results; }
  // The result buttons shown now.
  std::vector<engine::Button*> result_buttons() const;
  engine::Label* info_line() const { return _info; }
  engine::Button* filters_button() const { return _filters_button; }
  engine::Control* side_pane() const { return _pane; }
  engine::CheckBox* filter_box(const std::string& id) const;
  engine::CheckBox* category_box(const std::string& id) const;

  void _ready() override;

 private:
  void _build();
  void _build_column(engine::VBoxContainer* col, bool compact);
  void _on_search(const std::string& text);

  MapFilters _filters;
  MapCanvas* _canvas = nullptr;
  engine::LineEdit* _search = nullptr;
  engine::VBoxContainer* _results = nullptr;
  engine::VBoxContainer* _column = nullptr;
  // The column's boxes by filter and by category id, as built.
  std::map<std::string, engine::CheckBox*, std::less<>> _filter_boxes, _category_boxes;
  engine::Label* _info = nullptr;
  engine::Button* _filters_button = nullptr;
  engine::Control* _pane = nullptr;
  bool _built = false;
};

}  // namespace client
