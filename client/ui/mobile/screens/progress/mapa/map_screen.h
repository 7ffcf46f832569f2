#pragma once
// The touch world map screen: the canvas filling the content, the search
// field and a strip of category chips over it, the zoom and centre buttons
// and the info panel that lets touches through. It sends nothing: the map
// presenter reads the world overview, and the chips save their state.
#include <string>
#include <vector>

#include "client/ui/mobile/kit/m_screen.h"
#include "engine/core/math.h"

namespace engine {
class Label;
class PanelContainer;
class ScrollContainer;
}  // namespace engine

namespace client {

class MapaCanvas;
class MapPresenter;
class MButton;
class MField;
class MTabs;

class MapScreen : public MScreen {
 public:
  static constexpr const char* PATH = "ui/mobile/screens/Mapa/mapa_screen";
  static constexpr const char* CONTEXT = "Mundo";
  static constexpr const char* SEARCH_HINT = "Buscar lugar";
  static constexpr const char* TIPS[3] = {"Aproximar", "Afastar", "Centralizar em mim"};
  static constexpr const char* ICONS[3] = {"assets/ui/mobile/icons/plus.png", "assets/ui/mobile/icons/minus.png",
                                           "assets/ui/mobile/icons/center.png"};
  static constexpr float CHIPS_WIDE = 4000;

  explicit MapScreen(MapPresenter* presenter);
  std::string_view get_class() const override { return "MapScreen"; }
  // Shown by a preview: a category chip's toggle is not stored.
  bool preview = false;

  void open_with(const engine::Dict& args) override;
  void show_info(const std::string& title, const std::string& line);
  engine::Vector2 player_tile() const;

  MapaCanvas& canvas() const { return *_canvas; }
  MField& search() const { return *_search; }
  MTabs& chips() const { return *_chips; }
  const std::vector<std::string>& chip_ids() const { return _chip_ids; }
  MButton& button(int i) const { return *_buttons[size_t(i)]; }
  engine::PanelContainer& info_panel() const { return *_info; }
  engine::Label& info_title() const { return *_info_title; }
  engine::Label& info_line() const { return *_info_line; }

 private:
  void _build_chips();

  MapPresenter* _presenter;
  MapaCanvas* _canvas = nullptr;
  MField* _search = nullptr;
  engine::ScrollContainer* _chip_scroll = nullptr;
  MTabs* _chips = nullptr;
  std::vector<std::string> _chip_ids;
  std::vector<MButton*> _buttons;
  engine::PanelContainer* _info = nullptr;
  engine::Label* _info_title = nullptr;
  engine::Label* _info_line = nullptr;
};

}  // namespace client
