/*
 * Makes the HUD's windows from catalogue ids and supplies a titled, empty window when the
 * catalogue cannot. An unknown id gives a window named and titled by the id itself; a known row
 * without a usable window lends its node name and title.
 */
#include "client/hud/plain_window.h"

#include "client/ui_kit/hud_widgets.h"
#include "client/windows/catalogue/window_catalogue.h"
#include "engine/core/log.h"

namespace client {

void PlainWindow::_ready() {
  title_bar_path = "Margin/VBox/TitleBar";
  set_custom_minimum_size({360, 240});
  set_size({360, 240});
  HudWidgets::window_body(this, _title);
  DraggableWindow::_ready();
}

std::unique_ptr<DraggableWindow> make_hud_window(std::string_view id) {
  const WindowRow* row = WindowCatalogue::find(id);
  if (!row) {
    engine::log_warning("[HUD] janela fora do catálogo: " + std::string(id));
    return std::make_unique<PlainWindow>(std::string(id), std::string(id));
  }
  if (std::unique_ptr<engine::Node> node = WindowCatalogue::current().make(id)) {
    if (auto* w = dynamic_cast<DraggableWindow*>(node.get())) {
      // Ownership passes from node to the typed pointer; without the release both would delete the
      // same window. When the cast fails, node still owns the object and destroys it.
      node.release();
      return std::unique_ptr<DraggableWindow>(w);
    }
    engine::log_warning("[HUD] a janela do catálogo não é arrastável: " + std::string(id));
  }
  return std::make_unique<PlainWindow>(row->node, row->title);
}

}  // namespace client
